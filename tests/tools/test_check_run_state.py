#!/usr/bin/env python3
"""The run-state checker, on small trees of its own."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-run-state.py')

HEADERS = {
    'link/wire/faerslur.h': 'extern int gMalsnr;      // case number\nextern QString gNotandi;\n',
    'link/shared/oracle.h': 'extern QString gXhnit;\n',
    'owners/eigendastada.h': 'extern QPointer<SpreadGrid> gYfirlitsgrid;\nextern QString gKodar[10];\n',
}
DOC = ('| value | holds | start | set by | cleared | kind |\n|---|---|---|---|---|---|\n'
       '| `gMalsnr` | case | 0 | x | y | action |\n| `gNotandi` (faerslur.h) | name | x | x | x | run |\n'
       '| `gXhnit` | x | x | x | x | kept |\n| `gYfirlitsgrid`, `gKodar` | x | x | x | x | kept |\n')
RESET = 'void other() { gNotandi = 1; }\nvoid resetRunState()\n{\n    gMalsnr = 0; // and so on\n}\n'


def check(headers=None, doc=DOC, reset=RESET):
    with tempfile.TemporaryDirectory() as root:
        for path, text in (headers or HEADERS).items():
            full = os.path.join(root, 'src', path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
        with open(os.path.join(root, 'run-state.md'), 'w', encoding='utf-8') as f:
            f.write(doc)
        with open(os.path.join(root, 'linkfixture.cpp'), 'w', encoding='utf-8') as f:
            f.write(reset)
        run = subprocess.run([sys.executable, CHECKER, os.path.join(root, 'src'), os.path.join(root, 'run-state.md'),
                              os.path.join(root, 'linkfixture.cpp')], capture_output=True, text=True)
        return run.returncode, run.stdout


class RunStateCheck(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('whole: link values set back, shared and subsystem values only listed', {}, 0, ''),
            ('a global missing from the list',
             {'headers': {**HEADERS, 'land/landnumber.h': 'extern QString gSidastaHeiti;\n'}}, 1,
             'land/landnumber.h: gSidastaHeiti is not listed'),
            ('an action value the fresh start leaves',
             {'reset': 'void resetRunState()\n{\n    // gMalsnr = 0;\n}\nvoid x() { gMalsnr = 0; }\n'}, 1,
             'gMalsnr (action) is not set back in resetRunState()'),
            ('a listed name no header declares',
             {'doc': DOC + '| `gHorfinn` | x | x | x | x | kept |\n'}, 1, 'gHorfinn is listed but no header declares it'),
            ('a row without a kind does not count',
             {'doc': DOC.replace('| action |', '| |')}, 1, 'gMalsnr is not listed'),
        ]
        for name, args, code, text in cases:
            with self.subTest(name):
                got, out = check(**args)
                self.assertEqual(got, code, out)
                self.assertIn(text, out)


if __name__ == '__main__':
    unittest.main()
