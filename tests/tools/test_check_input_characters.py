#!/usr/bin/env python3
"""The field kinds checker, on small trees of its own."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-input-characters.py')

FILES = {
    # A field class of the program's own and a form that makes it beside a plain edit.
    'src/platform/ui/codeedit.h': 'class CodeEdit : public QLineEdit\n{\n};\n',
    'src/units/frmunit.ui': ('<widget class="korvall::CodeEdit" name="txtKodi"/>\n'
                             '<widget class="QLineEdit" name="txtHeiti"/>\n'
                             '<widget class="QLabel" name="lblHeiti"/>\n'),
    # A list edited in place, and one that only shows.
    'src/units/frmlist.cpp': ('frmList::frmList()\n{\n    m_list = new QTreeWidget(this);\n'
                              '    m_list->setEditTriggers(QAbstractItemView::SelectedClicked);\n}\n'),
    'src/units/frmshow.cpp': ('frmShow::frmShow()\n{\n    m_view = new QTableView(this);\n'
                              '    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);\n'
                              '    // new QSpinBox(this) in a comment makes nothing\n}\n'),
}
HEAD = '| kind | rule | the roads in | tested as |\n|---|---|---|---|\n'
DOC = (HEAD + '| `CodeEdit` | strict | every road | a code field |\n'
       '| `QLineEdit` | open | every road | a plain edit box |\n'
       '| `QTreeWidget` | open | its line editor | a list item |\n')
TEST = ('const Kind kinds[] = {\n    {"QLineEdit", false},\n    {"CodeEdit with a mask", true},\n'
        '    {"QTreeWidget", false},\n};\n')


def check(files=None, doc=DOC, test=None):
    with tempfile.TemporaryDirectory() as root:
        write_files(root, dict(files or FILES, **{'input-characters.md': doc}))
        args = [os.path.join(root, 'src'), os.path.join(root, 'input-characters.md')]
        if test is not None:
            write_files(root, {'test_inputcharacters.cpp': test})
            args += ['--tests', os.path.join(root, 'test_inputcharacters.cpp')]
        return run_checker(CHECKER, *args)


class InputCharactersCheck(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('whole: the three kinds, nothing else', {}, 0, ''),
            ('a kind missing from the list', {'doc': DOC.replace('| `CodeEdit` | strict | every road | a code field |\n', '')},
             1, 'CodeEdit is a field kind the windows make (units/frmunit.ui) and is not in'),
            ('an item view edited in place missing',
             {'doc': DOC.replace('| `QTreeWidget` | open | its line editor | a list item |\n', '')}, 1,
             'QTreeWidget is a field kind the windows make (units/frmlist.cpp)'),
            ('a row no window makes any more',
             {'doc': DOC + '| `QSpinBox` | digits | its own | a spin box |\n'}, 1,
             'QSpinBox is no field kind of the windows any more'),
            ('a row that says not its rule', {'doc': DOC.replace('| `QLineEdit` | open |', '| `QLineEdit` |  |')}, 1,
             'QLineEdit: its rule is not said'),
            ('every row tested', {'test': TEST}, 0, ''),
            ('a row the table test does not drive', {'test': TEST.replace('    {"QTreeWidget", false},\n', '')}, 1,
             'QTreeWidget is in no row of the table of kinds'),
        ]
        run_cases(self, check, cases)


if __name__ == '__main__':
    unittest.main()
