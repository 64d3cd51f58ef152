#!/usr/bin/env python3
"""The content-fit list checker and its finder of cases, on small trees of their own."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-content-fit.py')

SRC = {
    'src/link/wire/useraction.cpp': '',
    'src/units/frmlist.h': 'class frmList : public QDialog\n{\n};\n',
    'src/units/frmpart.h': 'class frmPart : public PartWindow\n{\n};\n',
    'src/units/partwindow.h': 'class PartWindow : public QWidget\n{\n};\n',
    'src/main/dud.h': 'class Dud : public QMainWindow\n{\n};\n',
}
TESTS = {
    # A case that checks directly (in a loop), one through a helper of its file, one
    # through a fixture's method in a header, and one that only loops.
    'tests/units/test_list.cpp': (
        '#include "unitfixture.h"\n'
        '// frmList as it opens.\n'
        'TEST_F(ListDemo, Opens)\n{\n    frmList w;\n    for (int i = 0; i < 2; ++i) {\n'
        '        korvall::test::expectNothingCut(&w);\n    }\n}\n'
        'void skoda(QWidget *w)\n{\n    korvall::test::expectNothingCut(w);\n}\n'
        'TEST(ListDemo, ThroughAHelper)\n{\n    frmList w;\n    skoda(&w);\n}\n'
        'TEST_F(PartDemo, ThroughTheFixture)\n{\n    openPart();\n}\n'
        'TEST(ListDemo, Loops)\n{\n    for (int i = 0; i < 2; ++i) {\n        frmList w;\n    }\n}\n'),
    'tests/units/unitfixture.h': (
        'class PartDemo : public Test\n{\n    void openPart()\n    {\n        frmPart p;\n'
        '        korvall::test::expectNothingCut(&p);\n    }\n};\n'),
    'tests/main/test_main.cpp': '// Dud\nTEST(Main, Shows)\n{\n    korvall::test::expectNothingCut(dud);\n}\n',
    'tests/support/nothingcut.h': 'void expectNothingCut(QWidget *window);\n',
}
HEAD = '| window | checked by | picture |\n|---|---|---|\n'
ROWS = {
    'Dud': '| `Dud` | main: Main.Shows | main.png |',
    'PartWindow': '| `PartWindow` | none: the base of frmPart | |',
    'frmList': '| `frmList` | units: ListDemo.Opens; units: ListDemo.ThroughAHelper | |',
    'frmPart': '| `frmPart` | units: PartDemo.ThroughTheFixture | |',
}


def doc(**change):
    rows = dict(ROWS, **change)
    return HEAD + ''.join(r + '\n' for r in rows.values() if r)


def run(*args, tree=None, text=None, pictures=('main.png',)):
    with tempfile.TemporaryDirectory() as root:
        write_files(root, dict(SRC, **TESTS, **(tree or {})))
        write_files(root, {os.path.join('docs', 'content-fit.md'): doc() if text is None else text})
        for picture in pictures:
            open(os.path.join(root, 'docs', picture), 'wb').close()
        argv = [a.replace('@', root + '/') for a in args]
        return run_checker(CHECKER, *argv)


def check(**kw):
    return run('@src', '@tests', '@docs/content-fit.md', **kw)


class ContentFitCheck(unittest.TestCase):
    def test_cases_found(self):
        code, out = run('--cases', '@tests/units')
        self.assertEqual(code, 0, out)
        self.assertEqual(out.strip().split(':'),
                         ['ListDemo.Opens', 'ListDemo.ThroughAHelper', 'PartDemo.ThroughTheFixture'])

    def test_list(self):
        cases = [
            ('whole', {}, 0, ''),
            ('a window missing', {'text': doc(frmPart='')}, 1, 'frmPart is a window and is not in'),
            ('a row of no window', {'text': doc() + '| `frmGone` | units: ListDemo.Opens | |\n'}, 1,
             'frmGone is no window of'),
            ('a case that does not check', {'text': doc(frmList='| `frmList` | units: ListDemo.Loops | |')}, 1,
             'units: ListDemo.Loops is no content-fit case'),
            ('a case whose file does not name the window',
             {'text': doc(frmPart='| `frmPart` | main: Main.Shows | |')}, 1,
             '(Main.Shows) does not name the window'),
            ('no case and no reason', {'text': doc(PartWindow='| `PartWindow` | none: | |')}, 1,
             'PartWindow: no case checks it and the row says not why'),
            ('a picture missing', {'pictures': ()}, 1, 'the picture main.png is not in'),
            ('a picture of no window', {'pictures': ('main.png', 'other.png')}, 1,
             'the picture other.png is the picture of no window'),
        ]
        run_cases(self, check, cases)


class DisplayRunnerCases(unittest.TestCase):
    """tools/run-on-display.py runs the window-order cases beside the content-fit ones:
    a case named ...OnTheDisplay, and no other."""

    def test_window_order_cases_found(self):
        import importlib.util
        spec = importlib.util.spec_from_file_location(
            'run_on_display', os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'run-on-display.py'))
        runner = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(runner)
        with tempfile.TemporaryDirectory() as root:
            write_files(root, {'tests/main/test_quit.cpp': (
                'TEST_F(Quit, ComesAboveTheMessagesOnTheDisplay)\n{\n}\n'
                'TEST_F(Quit, ComesAboveTheMessages)\n{\n}\n'
                'TEST(Quit, OnTheDisplayIsNotTheEnd)\n{\n}\n'
                'TEST( Other , AlsoOnTheDisplay )\n{\n}\n')})
            self.assertEqual(runner.display_cases(os.path.join(root, 'tests', 'main')),
                             ['Quit.ComesAboveTheMessagesOnTheDisplay', 'Other.AlsoOnTheDisplay'])


if __name__ == '__main__':
    unittest.main()
