#!/usr/bin/env python3
"""The number fields checker, on small trees of its own."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-number-fields.py')

FORM = ('<widget class="korvall::NumberEdit" name="txtIFjoldi">\n</widget>\n'
        '<widget class="korvall::MaskedEdit" name="txtIHnum"/>\n'
        '<widget class="korvall::NumberEdit" name="txtFSkoda">\n'
        '   <property name="readOnly">\n    <bool>true</bool>\n   </property>\n</widget>\n'
        '<widget class="QLineEdit" name="txtHeiti"/>\n')
FILES = {
    'src/units/frmunit.ui': FORM,
    'src/units/frmunit.cpp': 'frmUnit::frmUnit()\n{\n    ui->txtIHnum->setMask(QStringLiteral("9999"));\n}\n',
    # Fields made by the code, by the names a table hands its maker.
    'src/units/frmtable.cpp': ('const char *names[] = {"txtILyftur", "txtFFlatarmal"};\n'
                               'void build()\n{\n    auto *e = nytt<korvall::NumberEdit>(parent, name);\n'
                               '    m_lab = merki(QString(), QStringLiteral("intLandnr"), frame);\n}\n'),
}
HEAD = '| field | built in | form | built as |\n|---|---|---|---|\n'
DOC = (HEAD + '| `txtIFjoldi` | `units/frmunit.ui` | whole number | NumberEdit |\n'
       '| `txtIHnum` | `units/frmunit.ui` | digits | MaskedEdit "9999" |\n'
       '| `txtFSkoda` | `units/frmunit.ui` | number | NumberEdit, shown only |\n'
       '| `txtILyftur` | `units/frmtable.cpp` | whole number | NumberEdit |\n'
       '| `txtFFlatarmal` | `units/frmtable.cpp` | number | NumberEdit |\n')


def check(files=None, doc=DOC):
    with tempfile.TemporaryDirectory() as root:
        write_files(root, dict(files or FILES, **{'number-fields.md': doc}))
        return run_checker(CHECKER, os.path.join(root, 'src'), os.path.join(root, 'number-fields.md'))


def with_form(text):
    return dict(FILES, **{'src/units/frmunit.ui': text})


class NumberFieldsCheck(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('whole: every number field listed in its form', {}, 0, ''),
            ('a plain edit where a whole number stands',
             {'files': with_form(FORM.replace('"korvall::NumberEdit" name="txtIFjoldi"', '"QLineEdit" name="txtIFjoldi"'))},
             1, 'txtIFjoldi (units/frmunit.ui) is built as QLineEdit, its row says NumberEdit'),
            ('a plain edit listed as it is built',
             {'files': with_form(FORM.replace('"korvall::NumberEdit" name="txtIFjoldi"', '"QLineEdit" name="txtIFjoldi"')),
              'doc': DOC.replace('| whole number | NumberEdit |\n| `txtIHnum`', '| whole number | QLineEdit |\n| `txtIHnum`')},
             1, 'txtIFjoldi (units/frmunit.ui) is a whole number built as QLineEdit: it takes what is no number'),
            ('a new number field without its row',
             {'files': with_form(FORM + '<widget class="QLineEdit" name="txtIFjoldi2"/>\n')}, 1,
             'txtIFjoldi2 (QLineEdit, units/frmunit.ui) is a number field and has no row'),
            ('a mask that takes letters',
             {'files': dict(FILES, **{'src/units/frmunit.cpp': FILES['src/units/frmunit.cpp'].replace('9999', 'XXXX')}),
              'doc': DOC.replace('"9999"', '"XXXX"')}, 1,
             'txtIHnum (units/frmunit.ui) is a digits built as MaskedEdit: it takes what is no number'),
            ('a mask not the code\'s', {'doc': DOC.replace('"9999"', '"99999"')}, 1,
             'txtIHnum (units/frmunit.ui) has the mask "9999", its row says "99999"'),
            ('a field said shown only that takes typing',
             {'doc': DOC.replace('| whole number | NumberEdit |\n| `txtIHnum`',
                                 '| whole number | NumberEdit, shown only |\n| `txtIHnum`')}, 1,
             'txtIFjoldi (units/frmunit.ui) takes typing, its row says shown only'),
            ('a field the code makes with a class it does not build',
             {'doc': DOC.replace('| `txtILyftur` | `units/frmtable.cpp` | whole number | NumberEdit |',
                                 '| `txtILyftur` | `units/frmtable.cpp` | whole number | QSpinBox |')}, 1,
             'txtILyftur (units/frmtable.cpp): its row says QSpinBox, which units/frmtable.cpp does not build'),
            ('a row no window builds any more',
             {'doc': DOC + '| `txtIGamalt` | `units/frmunit.ui` | whole number | NumberEdit |\n'}, 1,
             'txtIGamalt (units/frmunit.ui) is no number field of the windows any more'),
            ('a form that is none', {'doc': DOC.replace('| digits |', '| figures |')}, 1, '"figures" is no form'),
        ]
        run_cases(self, check, cases)


if __name__ == '__main__':
    unittest.main()
