#!/usr/bin/env python3
"""The change marks checker, on small trees of its own."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-change-marks.py')

FILES = {
    'src/land/frmland.cpp': ('bool frmLand::maLoka()\n{\n    if (korvall::userChanged(this))\n        return ask();\n'
                             '    return true;\n}\n\nvoid frmLand::lesa()\n{\n    korvall::setUnchanged(this);\n}\n'),
    'src/land/frmleita.cpp': 'frmLeita::frmLeita(QWidget *parent) : QWidget(parent)\n{\n    korvall::setSearchOnly(m_leit);\n}\n',
}
HEAD = '| routine | file | what it does with the mark | why |\n|---|---|---|---|\n'
DOC = (HEAD + '| `frmLand::maLoka` | land/frmland.cpp | asks on it | its question |\n'
       '| `frmLand::lesa` | land/frmland.cpp | takes it back | read |\n'
       '| `frmLeita::frmLeita` | land/frmleita.cpp | searches only | the search field |\n')


def check(files=None, doc=DOC):
    with tempfile.TemporaryDirectory() as root:
        write_files(root, dict(files or FILES, **{'change-marks.md': doc}))
        return run_checker(CHECKER, os.path.join(root, 'src'), os.path.join(root, 'change-marks.md'))


class ChangeMarksCheck(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('whole: every place listed', {}, 0, ''),
            ('a question without its row', {'doc': DOC.replace('| `frmLand::maLoka` | land/frmland.cpp | asks on it | its question |\n', '')},
             1, 'land/frmland.cpp: frmLand::maLoka asks on it (korvall::userChanged) and has no row'),
            ('a pick written for the user without its row',
             {'files': dict(FILES, **{'src/land/frmpick.cpp': 'void frmPick::velja()\n{\n    korvall::markPicked(m_reitur);\n}\n'})},
             1, 'land/frmpick.cpp: frmPick::velja a pick (korvall::markPicked) and has no row'),
            ('a row whose call is gone', {'files': dict(FILES, **{'src/land/frmleita.cpp': 'frmLeita::frmLeita()\n{\n}\n'})},
             1, 'the row of frmLeita::frmLeita (land/frmleita.cpp, searches only) names no such call'),
        ]
        run_cases(self, check, cases)


if __name__ == '__main__':
    unittest.main()
