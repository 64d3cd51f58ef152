#!/usr/bin/env python3
"""The run-state checker, on small trees of its own."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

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
# A function's static, a static member, a file static in an unnamed namespace.
GROUPS = ('struct Eydingarstada\n{\n    bool hladinn = false;\n};\n\n'
          'inline Eydingarstada &gEydingarstada()\n{\n    static Eydingarstada s;\n    return s;\n}\n')
HUB = ('class frmVMhl : public QWidget\n{\n    Q_OBJECT\npublic:\n    static frmVMhl *loaded();\n'
       'private:\n    static QPointer<frmVMhl> s_instance;\n    int m_rad{0};\n};\n')
HOST = ('namespace {\nLandGridHost *s_listWindow = nullptr;\n}\n\n'
        'QPointer<frmVMhl> frmVMhl::s_instance;\n'
        'LandGridHost *LandGridHost::listWindow()\n{\n    return s_listWindow;\n}\n')
# Nothing here is a store: constants, a function declared with a default argument, a
# member initialiser list, a brace in a text.
CONSTANTS = ('namespace {\nconstexpr int kSidasti = 58;\nconst QString kTitill = QStringLiteral("{");\n'
             'static const int kTab[] = {1, 2};\nvoid syna(QWidget *w, Qt::WindowFlags extra = {});\n}\n'
             'frmLand::frmLand(QWidget *p) : QWidget(p), m_a{1}, m_b(2)\n{\n'
             '    static const QRegularExpression rx(QStringLiteral("^}"));\n    char c = \'{\';\n}\n')
# A global everyone reads through a read-only view, over its file's own store.
VIEW = 'namespace {\nint s_malsnr = 0;\n}\n\nconst int &gMalsnr = s_malsnr;\n'
DOORS = 'inline Doors &doors()\n{\n    static Doors d;\n    return d;\n}\n'
ACTION = ('struct UserActionState\n{\n    bool running = false;\n    static UserActionState &the()\n    {\n'
          '        static UserActionState s;\n        return s;\n    }\n};\n\nnamespace {\n'
          'UserActionState &state()\n{\n    return UserActionState::the();\n}\n}\n\n'
          'void reset()\n{\n    state().running = false;\n}\n')
STORE_ROWS = ('| `gEydingarstada()::s` | x | x | x | x | action |\n'
              '| `frmVMhl::s_instance`, `s_listWindow` (landgridhost.cpp) | x | x | x | x | window |\n')


def check(headers=None, doc=DOC, reset=RESET):
    with tempfile.TemporaryDirectory() as root:
        write_files(root, {os.path.join('src', path): text for path, text in (headers or HEADERS).items()})
        write_files(root, {'run-state.md': doc, 'linkfixture.cpp': reset})
        return run_checker(CHECKER, os.path.join(root, 'src'), os.path.join(root, 'run-state.md'),
                           os.path.join(root, 'linkfixture.cpp'))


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
             {'doc': DOC + '| `gHorfinn` | x | x | x | x | kept |\n'}, 1, 'gHorfinn is listed but the code declares no such store'),
            ('a row without a kind does not count',
             {'doc': DOC.replace('| action |', '| |')}, 1, 'gMalsnr is not listed'),
            ("a function's static that keeps state",
             {'headers': {**HEADERS, 'groups/doors/groupsdoors.h': GROUPS}}, 1,
             "groups/doors/groupsdoors.h: gEydingarstada()::s (a function's static) is not listed"),
            ('a static member and a file static',
             {'headers': {**HEADERS, 'worklists/frmvmhl.h': HUB, 'worklists/landgridhost.cpp': HOST}}, 1,
             'worklists/frmvmhl.h: frmVMhl::s_instance (a static member) is not listed'),
            ('a file static in an unnamed namespace',
             {'headers': {**HEADERS, 'worklists/landgridhost.cpp': HOST}}, 1,
             "worklists/landgridhost.cpp: s_listWindow (a file's variable) is not listed"),
            ('constants, functions and parameters are no stores',
             {'headers': {**HEADERS, 'land/frmland.cpp': CONSTANTS}}, 0, ''),
            ('stores of the subsystems listed',
             {'headers': {**HEADERS, 'groups/doors/groupsdoors.h': GROUPS, 'worklists/frmvmhl.h': HUB,
                          'worklists/landgridhost.cpp': HOST},
              'doc': DOC + STORE_ROWS}, 0, ''),
            ('a name several files declare is named with its files',
             {'headers': {**HEADERS, 'land/doors/landdoors.h': DOORS, 'main/doors/maindoors.h': DOORS},
              'doc': DOC + '| `doors()::d` (landdoors.h) | x | x | x | x | run |\n'}, 1,
             'main/doors/maindoors.h: doors()::d is declared in several files'),
            ('... and passes with both',
             {'headers': {**HEADERS, 'land/doors/landdoors.h': DOORS, 'main/doors/maindoors.h': DOORS},
              'doc': DOC + '| `doors()::d` (landdoors.h, maindoors.h) | x | x | x | x | run |\n'}, 0, ''),
            ("a link action store the fresh start reaches through its file's routine",
             {'headers': {**HEADERS, 'link/wire/useraction.cpp': ACTION},
              'doc': DOC + '| `UserActionState::the()::s` | x | x | x | x | action |\n',
              'reset': RESET.replace('gMalsnr = 0;', 'gMalsnr = 0;\n    korvall::useraction::reset();')}, 0, ''),
            ('... and one it does not reach',
             {'headers': {**HEADERS, 'link/wire/useraction.cpp': ACTION},
              'doc': DOC + '| `UserActionState::the()::s` | x | x | x | x | action |\n'}, 1,
             'UserActionState::the()::s (action) is not set back in resetRunState()'),
            ("the store behind a global's read-only view is that global",
             {'headers': {**HEADERS, 'link/wire/faerslur.h': HEADERS['link/wire/faerslur.h'].replace(
                 'extern int gMalsnr;', 'extern const int &gMalsnr;'),
                          'link/wire/faerslur.cpp': VIEW}}, 0, ''),
            ('... but a store beside it, or behind a view of no global, is a store',
             {'headers': {**HEADERS, 'link/wire/faerslur.cpp': VIEW + 'namespace {\nint s_onnur = 0;\n}\n'
                          'const int &lokal = s_onnur;\n'}}, 1,
             "link/wire/faerslur.cpp: s_onnur (a file's variable) is not listed"),
            ('a listed store the code no longer has',
             {'doc': DOC + '| `gHeitiSafn()::safn` | x | x | x | x | action |\n'}, 1,
             'gHeitiSafn()::safn is listed but the code declares no such store'),
        ]
        run_cases(self, check, cases)


if __name__ == '__main__':
    unittest.main()
