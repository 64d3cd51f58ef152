#!/usr/bin/env python3
"""The write-actions checker, on small trees of its own."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-write-actions.py')

WIRE = 'namespace {\nconstexpr std::array kWrites = {\n    501, 502, 503, 613, 614, 787, 803, 804};\n}\n'
CODES = 'constexpr int32_t VISTA_HAED = 613;\nconstexpr int32_t VISTA_RYMI = 614;\nconstexpr int32_t LISTA = 622;\n'
WINDOW = ('#include "codes.h"\n'
          'void frmX::vista(const QString &a)\n{\n    SendaBeidni(VISTA_HAED, Payload().key(a), 0);\n}\n'
          'void frmX::butVista_Click()\n{\n    if (SendaBeidni(LISTA, Payload(), 40) != 0)\n        return;\n'
          '    vista(QStringLiteral("a; SendaBeidni(614"));\n    // SendaBeidni(VISTA_RYMI, ...) in a comment\n'
          '    SendaBeidni(VISTA_RYMI, Payload(), 0);\n}\n'
          'void frmX::butLesa_Click()\n{\n    SendaBeidni(LISTA, Payload(), 40);\n    vista(QString());\n}\n'
          'void frmX::setup()\n{\n    connect(a, &B::clicked, this, [this] { butVista_Click(); });\n'
          '    connect(b, &B::clicked, this, [this] { vista(QString()); uploadList(QString(), 250); });\n}\n')
HEAD = '| routine | window | what the user does | requests | on a refusal |\n|---|---|---|---|---|\n'
ROWS = ('| `frmX::butVista_Click` (x/frmx.cpp) | frmX | presses "Vista" | 613 614 | stops |\n'
        '| `frmX::setup [lambda 2]` (x/frmx.cpp) | frmX | presses b | 613 787 | stops |\n')


def check(window=WINDOW, rows=ROWS, walks=None):
    with tempfile.TemporaryDirectory() as root:
        files = {'link/wire/useraction.cpp': WIRE, 'x/codes.h': CODES, 'x/frmx.cpp': window}
        write_files(root, {os.path.join('src', path): text for path, text in files.items()})
        doc = os.path.join(root, 'write-actions.md')
        write_files(root, {'write-actions.md': '# Actions\n\n' + HEAD + rows})
        args = [os.path.join(root, 'src'), doc]
        if walks is not None:
            write_files(root, {os.path.join('tests', 'x', 'test_refusalwalks.cpp'): walks})
            args += ['--walks', os.path.join(root, 'tests')]
        return run_checker(CHECKER, *args)


class WriteActionsCheck(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('whole: the button through its helper, the signal lambda, no comment or text counted', {}, 0, ''),
            ('an action missing from the list', {'rows': ROWS.split('\n', 1)[1]}, 1,
             'frmX::butVista_Click writes 613 614 and is not in'),
            ('a row of an action that no longer writes twice',
             {'window': WINDOW.replace('    SendaBeidni(VISTA_RYMI, Payload(), 0);\n', '')}, 1,
             'frmX::butVista_Click is no action that writes more than once'),
            ('requests that differ from the code', {'rows': ROWS.replace('613 614 |', '614 613 |')}, 1,
             'the code reaches "613 614"'),
            ('a kind that differs from the code',
             {'window': WINDOW.replace('void frmX::butVista_Click()\n{\n',
                                       'void frmX::butVista_Click()\n{\n    korvall::IndependentItems rows("x");\n')},
             1, '"stops" on a refusal, the code: "independent items"'),
            ('every row walked', {'walks': 'walkRefusals(s, b, "frmX::butVista_Click", p);\n'
                                            'walkRefusals(s, b, "frmX::setup [lambda 2]", p);\n'}, 0, ''),
            ('a row with no walk', {'walks': 'walkRefusals(s, b, "frmX::butVista_Click", p);\n'}, 1,
             'frmX::setup [lambda 2] has no refusal walk'),
            ('a row whose words say why no walk fits',
             {'walks': 'walkRefusals(s, b, "frmX::butVista_Click", p);\n',
              'rows': ROWS.replace('presses b', 'presses b; each road writes once')}, 0, ''),
        ]
        run_cases(self, check, cases)


if __name__ == '__main__':
    unittest.main()
