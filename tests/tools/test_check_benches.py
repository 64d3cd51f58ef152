#!/usr/bin/env python3
"""The speed-measurement list checker, on small trees of its own."""
import os
import tempfile
import unittest

from checkertree import run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-benches.py')

BENCHES = {
    'bench_list.cpp': 'std::printf("fill %.2f ms / raw read %.2f ms: median ratio %.2f (goal <= 1.5)\\n", f, r, q);\n',
    'bench_frame.cpp': ('std::printf("request: median ratio %.2f (goal <= 1.3)\\n", a);\n'
                        'std::printf("lines: median ratio %.2f (goal <= 1.5)\\n", b);\n'),
}
HEAD = '| program | what it times | goal | quick |\n|---|---|---|---|\n'
DOC = (HEAD + '| `bench_frame` | a request; lines | 1.3× (a request), 1.5× (lines) | no |\n'
       '| `bench_list` | a list filled | 1.5× | yes |\n')


def check(benches=None, doc=DOC):
    with tempfile.TemporaryDirectory() as root:
        bench_dir = os.path.join(root, 'bench')
        os.makedirs(bench_dir)
        write_files(bench_dir, BENCHES if benches is None else benches)
        doc_path = os.path.join(root, 'benches.md')
        write_files(root, {'benches.md': doc})
        return run_checker(CHECKER, bench_dir, doc_path)


class CheckBenches(unittest.TestCase):
    def test_a_whole_list_passes(self):
        self.assertEqual(check(), (0, ''))

    def test_each_fault_is_named(self):
        cases = {
            'a program with no row': (dict(BENCHES, **{'bench_new.cpp': BENCHES['bench_list.cpp']}), DOC,
                                      'bench_new: no row'),
            'a row with no goal': (BENCHES, DOC.replace('| 1.5× | yes |', '| soon | yes |'),
                                   'bench_list: a row with no goal'),
            'a goal the program does not print': (BENCHES, DOC.replace('1.3× (a request)', '2× (a request)'),
                                                  'bench_frame: the list gives the goals [1.5, 2.0]'),
            'a program that prints no goal': (dict(BENCHES, **{'bench_list.cpp': 'std::printf("fill %.2f");\n'}),
                                              DOC, 'bench_list: prints no ratio with its goal'),
            'a quick program without a median ratio': (
                dict(BENCHES, **{'bench_list.cpp': 'std::printf("= %.2f (goal <= 1.5)\\n", q);\n'}), DOC,
                'bench_list: in the quick list, but prints no "median ratio"'),
            'a row of a program that is gone': (
                {'bench_list.cpp': BENCHES['bench_list.cpp']}, DOC, 'bench_frame: listed, but no bench_frame.cpp'),
        }
        for name, (benches, doc, said) in cases.items():
            with self.subTest(name):
                code, out = check(benches, doc)
                self.assertEqual(code, 1, out)
                self.assertIn(said, out)


if __name__ == '__main__':
    unittest.main()
