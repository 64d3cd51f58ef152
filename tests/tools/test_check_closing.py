#!/usr/bin/env python3
"""The closing checker, on small trees of its own."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-closing.py')

FILES = {
    'src/link/wire/useraction.cpp': 'const std::set<int> kWrites = {421, 584};\n',
    # A window that stores what is typed into its field.
    'src/units/frmtyped.h': 'class frmTyped : public QWidget\n{\n};\n',
    'src/units/frmtyped.cpp': ('frmTyped::frmTyped()\n{\n    m_edit = new QLineEdit(this);\n}\n'
                               'void frmTyped::txtFlatarmal_LostFocus()\n{\n    SendaBeidni(421, p, 0);\n}\n'),
    # One that asks before it drops a change, through a base of its own.
    'src/units/partwindow.h': 'class PartWindow : public QWidget\n{\n};\n',
    'src/units/partwindow.cpp': 'PartWindow::PartWindow()\n{\n    korvall::setClosingStep(this, [this] { return ask(); });\n}\n',
    'src/units/frmpart.h': 'class frmPart : public PartWindow\n{\n};\n',
    'src/units/frmpart.cpp': 'void frmPart::butVista_Click()\n{\n    SendaBeidni(584, p, 0);\n}\n',
    'src/units/frmpart.ui': '<widget class="QLineEdit" name="txtTexti"/>\n',
    # A list that writes nothing, and a window with no field that writes.
    'src/units/frmlist.h': 'class frmList : public QDialog\n{\n};\n',
    'src/units/frmlist.cpp': 'frmList::frmList()\n{\n    grid = new SpreadGrid(this);\n}\n',
    'src/units/frmbutton.h': 'class frmButton : public QDialog\n{\n};\n',
    'src/units/frmbutton.cpp': 'void frmButton::cmdEyda_Click()\n{\n    SendaBeidni(421, p, 0);\n}\n',
}
HEAD = '| window | files | closing | what the user can leave typed | walked by |\n|---|---|---|---|---|\n'
DOC = (HEAD + '| `frmPart` | units: frmpart.cpp, frmpart.ui, partwindow.cpp | asks | its text | x |\n'
       '| `frmTyped` | units: frmtyped.cpp | the rule | an area | x |\n')
WALKS = {'test_unitclosingroads.cpp': '// frmTyped, every road\nTEST(Roads, Each) { SCOPED_TRACE("frmPart"); }\n'}


def check(files=None, doc=DOC, walks=None, extra=()):
    with tempfile.TemporaryDirectory() as root:
        write_files(root, dict(files or FILES, **{'closing-roads.md': doc}))
        os.makedirs(os.path.join(root, 'tests', 'units'))
        write_files(root, {os.path.join('tests', 'units', name): text
                           for name, text in (WALKS if walks is None else walks).items()})
        args = [os.path.join(root, 'src'), os.path.join(root, 'closing-roads.md')]
        if 'walks' in extra:
            args += ['--walks', os.path.join(root, 'tests')]
        return run_checker(CHECKER, *args)


class ClosingCheck(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('whole: the two windows that can hold a typed change, nothing else', {}, 0, ''),
            ('a window missing from the list', {'doc': HEAD + DOC.split('\n')[2] + '\n'}, 1,
             'frmTyped can hold a change the user typed and is not in'),
            ('a window that asks listed as not asking', {'doc': DOC.replace('| asks |', '| the rule |')}, 1,
             'frmPart: closing "the rule", the code: "asks"'),
            ('a listed window that holds nothing any more',
             {'doc': DOC + '| `frmList` | units: frmlist.cpp | the rule | x | x |\n'}, 1,
             'frmList is no window that can hold a typed change any more'),
            ('a row that says not what can be left typed', {'doc': DOC.replace('| an area |', '|  |')}, 1,
             'frmTyped: what the user can leave typed is not said'),
            ('every row walked', {'extra': ('walks',)}, 0, ''),
            ('a row no walk names: code that uses the class walks nothing',
             {'extra': ('walks',), 'walks': {'test_unitclosingroads.cpp': '// frmPart\nfrmTyped::unload();\n'}}, 1,
             'frmTyped is walked by no test_*closingroads*.cpp'),
            ('a row that says why no walk fits',
             {'extra': ('walks',), 'walks': {'test_unitclosingroads.cpp': '// frmPart\n'},
              'doc': DOC.replace('| an area | x |', '| an area | no road of its own: the program closes it |')}, 0, ''),
        ]
        # The program's own closes of the working data's windows: each listed, with the
        # routine that asks before the work, or why nothing is asked.
        work = dict(FILES)
        work['src/units/frmwork.cpp'] = (
            'void frmWork::senda()\n{\n    if (!closeWorkingDataWindowsBeforeWork(this))\n        return;\n'
            '    ljuka();\n}\n'
            'void frmWork::ljuka()\n{\n    closeWorkingDataWindowsButHub(this);\n}\n'
            'void frmWork::henda()\n{\n    korvall::closeWorkingDataWindows(this);\n}\n')
        closes = ('\n## The program\'s own closes\n\n| routine | file | asked before the work |\n|---|---|---|\n'
                  '| `frmWork::ljuka` | units/frmwork.cpp | asked by `frmWork::senda` |\n'
                  '| `frmWork::henda` | units/frmwork.cpp | nothing asked: the work is given up and its data go |\n')
        cases += [
            ('every program close listed', {'files': work, 'doc': DOC + closes}, 0, ''),
            ('a program close missing', {'files': work, 'doc': DOC + closes.replace(closes.split('\n')[-2], '')},
             1, 'frmWork::henda closes the working data\'s windows unasked and is not in'),
            ('a routine named that does not ask',
             {'files': work, 'doc': DOC + closes.replace('asked by `frmWork::senda`', 'asked by `frmWork::henda`')},
             1, 'frmWork::ljuka: frmWork::henda does not ask'),
            ('a row that says nothing of asking',
             {'files': work, 'doc': DOC + closes.replace('nothing asked: the work is given up and its data go', 'x')},
             1, 'frmWork::henda: says neither who asks'),
        ]
        run_cases(self, check, cases)


if __name__ == '__main__':
    unittest.main()
