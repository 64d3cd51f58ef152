#!/usr/bin/env python3
"""The write-actions checker, on small trees of its own, and on the program's own tree
against the list as it stood before the check counted loops and followed doors."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

HERE = os.path.dirname(__file__)
CHECKER = os.path.join(HERE, '..', '..', 'tools', 'check-write-actions.py')
SRC = os.path.join(HERE, '..', '..', 'src')
# docs/write-actions.md as it stood while the check counted a send in a loop once and
# stopped at the doors.
STALE_LIST = os.path.join(HERE, 'fixtures', 'write-actions-before-loops-and-doors.md')
# ... and as it stood while the check saw no code handed as an argument, no code of the
# wire's own, no store of the closing rule, and credited a window's press to its opener.
BLIND_LIST = os.path.join(HERE, 'fixtures', 'write-actions-before-arguments-and-closing-stores.md')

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


def check(window=WINDOW, rows=ROWS, walks=None, more=None):
    with tempfile.TemporaryDirectory() as root:
        files = {'link/wire/useraction.cpp': WIRE, 'x/codes.h': CODES, 'x/frmx.cpp': window}
        files.update(more or {})
        write_files(root, {os.path.join('src', path): text for path, text in files.items()})
        doc = os.path.join(root, 'write-actions.md')
        write_files(root, {'write-actions.md': '# Actions\n\n' + HEAD + rows})
        args = [os.path.join(root, 'src'), doc]
        if walks is not None:
            write_files(root, {os.path.join('tests', 'x', 'test_refusalwalks.cpp'): walks})
            args += ['--walks', os.path.join(root, 'tests')]
        return run_checker(CHECKER, *args)


def one_routine(body, before=''):
    """A window whose "Senda" runs body, with a helper that sends one write."""
    return ('#include "codes.h"\n'
            'void frmX::vista(const QString &a)\n{\n    SendaBeidni(VISTA_HAED, Payload().key(a), 0);\n}\n'
            + before + 'void frmX::butSenda_Click()\n{\n' + body + '}\n')


SEND = 'SendaBeidni(VISTA_HAED, Payload().key(a), 0);'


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
            ('a save code the window copies from what its loader set: both codes it may send',
             {'window': WINDOW.replace('void frmX::vista(const QString &a)\n{\n',
                                       'void opna()\n{\n    gKodi = VISTA_HAED;\n}\n'
                                       'void frmX::syna()\n{\n    m_kodi = gKodi;\n}\n'
                                       'void frmX::vista(const QString &a)\n{\n'
                                       '    SendaBeidni(m_kodi, Payload(), 0);\n    m_kodi = VISTA_RYMI;\n')}, 1,
             'frmX::setup [lambda 2]: requests "613 787", the code reaches "613 614 787"'),
            ('a save code its loader takes from what a routine returns, not what it compares',
             {'window': WINDOW.replace('void frmX::vista(const QString &a)\n{\n    SendaBeidni(VISTA_HAED, Payload().key(a), 0);\n',
                                       'void opna(int k)\n{\n    gKodi = y::kodiFundins(k);\n}\n'
                                       'void frmX::syna()\n{\n    m_kodi = gKodi;\n}\n'
                                       'void frmX::vista(const QString &a)\n{\n'
                                       '    SendaBeidni(m_kodi, Payload().key(a), 0);\n'),
              'more': {'y/kodi.cpp': '#include "codes.h"\nnamespace y {\nint kodiFundins(int k)\n{\n'
                                     '    return k == VISTA_HAED ? VISTA_RYMI : k;\n}\n}\n'}}, 1,
             'frmX::setup [lambda 2]: requests "613 787", the code reaches "614 787"'),
            ('every row walked', {'walks': 'walkRefusals(s, b, "frmX::butVista_Click", p);\n'
                                            'walkRefusals(s, b, "frmX::setup [lambda 2]", p);\n'}, 0, ''),
            ('a row with no walk', {'walks': 'walkRefusals(s, b, "frmX::butVista_Click", p);\n'}, 1,
             'frmX::setup [lambda 2] has no refusal walk'),
            ('a row whose words say why no walk fits',
             {'walks': 'walkRefusals(s, b, "frmX::butVista_Click", p);\n',
              'rows': ROWS.replace('presses b', 'presses b; each road writes once')}, 0, ''),
        ]
        run_cases(self, check, cases)

    def test_a_send_in_a_loop_is_many(self):
        """One write in a loop is an action that writes twice or more: every kind of loop,
        and a call in a loop to a routine that sends. A send after the loop's body is
        sent once."""
        loops = [
            ('for', f'    for (int i = 0; i < 3; ++i)\n        {SEND}\n'),
            ('range-for with a block', f'    for (const QString &a : rows) {{\n        if (a.isEmpty())\n'
                                        f'            continue;\n        {SEND}\n    }}\n'),
            ('while', f'    while (more())\n        {SEND}\n'),
            ('do', f'    do {{\n        {SEND}\n    }} while (more());\n'),
            ('the else of an if the loop holds', f'    for (int i = 0; i < 3; ++i)\n        if (skip(i))\n'
                                                  f'            continue;\n        else\n            {SEND}\n'),
            ('a call in a loop to a routine that sends', '    for (const QString &a : rows)\n        vista(a);\n'),
            ('a lambda handed to a routine that calls it in a loop, through a lambda held in a variable',
             '    const auto lesa = [&](auto geyma) {\n        vistaLinur(3, geyma);\n    };\n'
             '    lesa([&](int r) { vista(a); });\n'),
            ('a lambda held in a variable before the loop, called in it',
             '    const auto skra = [&](const QString &a) { vista(a); };\n    for (const QString &a : rows)\n'
             '        skra(a);\n'),
            ('a call in a loop through a lambda made in it',
             '    for (const QString &a : rows) {\n        const auto v = [&] { vista(a); };\n        v();\n    }\n'),
        ]
        each_row = 'void vistaLinur(int n, const std::function<void(int)> &skra)\n{\n    for (int r = 1; r <= n; ++r)\n' \
                   '        skra(r);\n}\n'
        cases = [(name, {'window': one_routine(body, before=each_row), 'rows': ''}, 1,
                  'frmX::butSenda_Click writes 613×n and is not in') for name, body in loops]
        cases += [
            ('a send after the loop is sent once',
             {'window': one_routine(f'    for (int i = 0; i < 3; ++i)\n        count(i);\n    {SEND}\n'), 'rows': ''},
             0, ''),
            ('a send in the loop listed with its mark',
             {'window': one_routine(loops[0][1]),
              'rows': '| `frmX::butSenda_Click` (x/frmx.cpp) | frmX | "Senda": each row | 613×n | stops |\n'}, 0, ''),
            ('a row that says each road writes once of a send in a loop',
             {'window': one_routine(loops[0][1]),
              'rows': '| `frmX::butSenda_Click` (x/frmx.cpp) | frmX | "Senda"; each road writes once | 613×n | stops |\n'},
             1, 'says each road writes once, but a request is sent in a loop'),
        ]
        run_cases(self, check, cases)

    def test_a_call_through_a_door_is_followed(self):
        """A door another subsystem registers is followed to its lambda or routine: the
        caller's press writes what the door's routine writes, and the door's lambda is no
        action of its own."""
        saver = {'y/vista.cpp': '#include "codes.h"\nbool vistaAllt(const QString &a)\n{\n'
                                '    return SendaBeidni(VISTA_HAED, Payload().key(a), 0) == 0;\n}\n'}
        lambda_door = {'y/doors/ydoors.cpp': 'namespace korvall::y {\nvoid registerDoors()\n{\n'
                                             '    doors().Vista = [](const QString &a) { return ::vistaAllt(a); };\n}\n}\n'}
        routine_door = {'y/doors/ydoors.cpp': 'namespace korvall::y {\nvoid registerDoors()\n{\n'
                                              '    doors().Vista = &vistaAllt;\n}\n}\n'}
        caller = ('#include "codes.h"\nvoid frmX::butSenda_Click()\n{\n    SendaBeidni(VISTA_RYMI, Payload(), 0);\n'
                  '    korvall::askDoor(korvall::y::doors().Vista, false, a);\n}\n')
        held = ('#include "codes.h"\nvoid frmX::butSenda_Click()\n{\n    auto &y = korvall::y::doors();\n'
                '    for (const QString &a : rows)\n        korvall::askDoor(y.Vista, false, a);\n}\n')
        row = '| `frmX::butSenda_Click` (x/frmx.cpp) | frmX | "Senda" | 614 613 | stops |\n'
        cases = [
            ('a door set to a lambda', {'window': caller, 'rows': '', 'more': {**saver, **lambda_door}}, 1,
             'frmX::butSenda_Click writes 614 613 and is not in'),
            ('a door set to a routine', {'window': caller, 'rows': '', 'more': {**saver, **routine_door}}, 1,
             'frmX::butSenda_Click writes 614 613 and is not in'),
            ('a door named through the doors held, in a loop', {'window': held, 'rows': '',
                                                                'more': {**saver, **lambda_door}}, 1,
             'frmX::butSenda_Click writes 613×n and is not in'),
            ('the caller listed, the door no row of its own',
             {'window': caller, 'rows': row, 'more': {**saver, **lambda_door}}, 0, ''),
            ('a row for the door itself',
             {'window': caller, 'more': {**saver, **lambda_door},
              'rows': row + '| `registerDoors [lambda 1]` (y/doors/ydoors.cpp) | - | (a door) | 613 | stops |\n'}, 1,
             'registerDoors [lambda 1] is no action that writes more than once'),
        ]
        run_cases(self, check, cases)

    def test_words_that_name_another_road_fail(self):
        """A row's words say the road the code runs it on: a closing step is no key, a key
        is no close; it is the same action as another row only when it runs that row with
        the same requests."""
        closing = ('#include "codes.h"\n'
                   'bool frmX::vistaAllt()\n{\n    SendaBeidni(VISTA_HAED, Payload(), 0);\n'
                   '    return SendaBeidni(VISTA_RYMI, Payload(), 0) == 0;\n}\n'
                   'frmX::frmX(QWidget *parent)\n{\n    korvall::setClosingStep(this, [this] { return vistaAllt(); });\n}\n'
                   'void frmX::butVista_Click()\n{\n    vistaAllt();\n}\n'
                   'void frmX::Text1_KeyDown(int key)\n{\n    if (key == 13)\n        vistaAllt();\n'
                   '    SendaBeidni(VISTA_HAED, Payload(), 0);\n}\n'
                   'void frmX::butAftur_Click()\n{\n    butVista_Click();\n    vistaAllt();\n}\n')

        def rows(step, key='Enter in Text1: saves', again='"Aftur": as "Vista"'):
            return (f'| `frmX::frmX [lambda 1]` (x/frmx.cpp) | frmX | {step} | 613 614 | stops |\n'
                    f'| `frmX::Text1_KeyDown` (x/frmx.cpp) | frmX | {key} | 613 614 | stops |\n'
                    f'| `frmX::butAftur_Click` (x/frmx.cpp) | frmX | {again} | 613 614 | stops |\n'
                    '| `frmX::butVista_Click` (x/frmx.cpp) | frmX | "Vista" | 613 614 | stops |\n')
        closes = 'closes the window with a change, answers yes: saves'
        cases = [
            ('each row says its own road', {'window': closing, 'rows': rows(closes)}, 0, ''),
            ('a closing step said to be a key', {'window': closing, 'rows': rows('Enter on its last field: saves')}, 1,
             'its words name key ("Enter on its last field"), the code runs it on close (setClosingStep)'),
            ('a closing step whose words name no road', {'window': closing, 'rows': rows('saves the record')}, 1,
             'do not name its road: close'),
            ('a key said to be a close', {'window': closing, 'rows': rows(closes, key='closes the window: saves')}, 1,
             'its words ("closes the window") do not name its road: key'),
            ('the same action as a row it runs with the same requests',
             {'window': closing, 'rows': rows(closes, again='"Aftur"; the same action as `frmX::butVista_Click`')},
             0, ''),
            ('the same action as a row it does not run',
             {'window': closing, 'rows': rows(closes + '; the same action as `frmX::butVista_Click`')}, 1,
             'says it is the same action as frmX::butVista_Click, but it does not run it'),
            ('the same action as no row',
             {'window': closing, 'rows': rows(closes, again='"Aftur"; the same action as `frmX::butTil_Click`')},
             1, 'the same action as frmX::butTil_Click, which is no action'),
            ('a row that calls itself a door', {'window': closing, 'rows': rows(closes, again='(a door)')}, 1,
             'its words name door'),
        ]
        run_cases(self, check, cases)

    def test_what_a_press_sends_through_arguments_aliases_and_the_closing_rule(self):
        """A code handed to a routine that sends what it is handed (on through another),
        the wire's own code named by its constant in a member send, a call through a
        namespace alias to a name two namespaces define, and the line the closing rule
        stores as the window closes: each is what the press sends."""
        step = ('namespace korvall::y {\nbool skref(korvall::WholeAction &heild, int32_t beidni, const QString &a)\n'
                '{\n    return heild.send(beidni, Payload().key(a), 0) == 0;\n}\n'
                'bool tvo(korvall::WholeAction &heild, int32_t kodi)\n{\n'
                '    return skref(heild, std::move(kodi), QString());\n}\n}\n')
        handed = ('#include "codes.h"\nnamespace dl = korvall::y;\nvoid frmX::butSenda_Click()\n{\n'
                  '    korvall::WholeAction heild;\n    dl::skref(heild, VISTA_HAED, a);\n    dl::tvo(heild, VISTA_RYMI);\n}\n')
        wire = {'link/wire/useraction.cpp': WIRE.replace('613,', '611, 613,'),
                'link/wire/frame.h': 'constexpr int32_t FRAMKVAEMA_SQL = 611;\n'}
        sql = ('#include "frame.h"\nvoid frmX::butSenda_Click()\n{\n    korvall::WholeAction heild;\n'
               '    for (const QString &s : skipanir)\n        heild.send(FRAMKVAEMA_SQL, Payload().fixed(s), 0);\n}\n')
        two = {'y/a.cpp': '#include "codes.h"\nnamespace korvall::a {\nvoid vista()\n{\n'
                          '    SendaBeidni(VISTA_HAED, Payload(), 0);\n}\n}\n',
               'y/b.cpp': 'namespace korvall::b {\nvoid vista()\n{\n    skrifa();\n}\n}\n'}
        alias = ('#include "codes.h"\nnamespace bt = korvall::a;\nvoid frmX::butSenda_Click()\n{\n    bt::vista();\n'
                 '    SendaBeidni(VISTA_RYMI, Payload(), 0);\n}\n')
        window = ('#include "codes.h"\nfrmXLinur::frmXLinur(frmX *window) : m_w(window)\n{\n}\n'
                  'void frmXLinur::sprA_LeaveCell(int col, int row)\n{\n    SendaBeidni(VISTA_HAED, Payload(), 0);\n}\n'
                  'void frmXLinur::sprB_LeaveCell(int col, int row)\n{\n    SendaBeidni(VISTA_HAED, Payload(), 0);\n}\n'
                  'void frmX::closeEvent(QCloseEvent *event)\n{\n    Form_Unload();\n}\n'
                  'void frmX::Form_Unload()\n{\n    SendaBeidni(VISTA_RYMI, Payload(), 0);\n}\n')
        cases = [
            ('a code handed to a routine that sends it, and on through another',
             {'window': handed, 'rows': '', 'more': {'y/skref.cpp': step}}, 1,
             'frmX::butSenda_Click writes 613 614 and is not in'),
            ("the wire's own code, by its constant, sent by a member call in a loop",
             {'window': sql, 'rows': '', 'more': wire}, 1, 'frmX::butSenda_Click writes 611×n and is not in'),
            ('a call through a namespace alias to a name two namespaces define',
             {'window': alias, 'rows': '', 'more': two}, 1, 'frmX::butSenda_Click writes 613 614 and is not in'),
            ('the line in hand stored by the closing rule, then the close\'s own write, in the window\'s unload',
             {'window': window, 'rows': ''}, 1, 'frmX::Form_Unload writes 613 614 and is not in'),
            ('a close said to write once a road, that stores the line in hand before its own write',
             {'window': window, 'rows': '| `frmX::Form_Unload` (x/frmx.cpp) | frmX | closes the window; each road writes '
                                        'once | 613 614 | stops |\n'}, 1,
             'says each road writes once, but the closing rule stores the line in hand'),
            ('... unless its words say why the line and the close\'s own write are never both sent',
             {'window': window, 'rows': '| `frmX::Form_Unload` (x/frmx.cpp) | frmX | closes the window; the line and the '
                                        'record are never in hand together; each road writes once | 613 614 | stops |\n'},
             0, ''),
            ('the closing rule leaves one line: one write',
             {'window': window.replace('    SendaBeidni(VISTA_RYMI, Payload(), 0);\n', ''), 'rows': ''}, 0, ''),
        ]
        run_cases(self, check, cases)

    def test_a_window_opened_runs_its_own_press(self):
        """A routine handed to a window that keeps it to run in its own press (directly, or
        through a door held in a variable) is that press's write, not the opener's."""
        dialog = {'y/frmd.cpp': '#include "codes.h"\nvoid frmD::setjaVerk(std::function<bool()> verk)\n{\n'
                                '    m_verk = std::move(verk);\n}\n'
                                'void frmD::butOk_Click()\n{\n    const auto verk = std::exchange(m_verk, {});\n'
                                '    if (verk && !verk())\n        return;\n    SendaBeidni(VISTA_RYMI, Payload(), 0);\n}\n'
                                'void opnaD(const QString &a, std::function<bool()> verk)\n{\n    frmD d;\n'
                                '    d.setjaVerk(std::move(verk));\n    d.exec();\n}\n'}
        door = {'y/doors/ydoors.cpp': 'namespace korvall::y {\nvoid registerDoors()\n{\n'
                                      '    doors().OpnaD = [](const QString &a, std::function<bool()> verk) '
                                      '{ ::opnaD(a, std::move(verk)); };\n}\n}\n'}
        opener = one_routine('    opnaD(a, [&] { vista(a); return true; });\n')
        through_door = one_routine('    const auto skra = [&] {\n        vista(a);\n        return true;\n    };\n'
                                   '    const auto &opna = korvall::y::doors().OpnaD;\n    opna(a, skra);\n')
        row = '| `frmD::butOk_Click` (y/frmd.cpp) | frmD | "Í lagi": the opener\'s step, then its own | 613 614 | stops |\n'
        cases = [
            ('the opener\'s routine run in the window\'s press', {'window': opener, 'rows': '', 'more': dialog}, 1,
             'frmD::butOk_Click writes 613 614 and is not in'),
            ('handed through a door held in a variable',
             {'window': through_door, 'rows': '', 'more': {**dialog, **door}}, 1,
             'frmD::butOk_Click writes 613 614 and is not in'),
            ('the window\'s press listed, the opener no row', {'window': opener, 'rows': row, 'more': dialog}, 0, ''),
            ('a press that opens a window, then runs another press\'s branch, is an action of its own',
             {'window': WINDOW + 'void frmX::butStofna_Click()\n{\n    const QString a = lykill();\n    if (a.isEmpty())\n'
                                 '        return;\n    frmD d;\n    d.exec();\n    if (d.breytt())\n'
                                 '        butVista_Click();\n}\n'}, 1,
             'frmX::butStofna_Click writes 613 614 and is not in'),
        ]
        run_cases(self, check, cases)

    def test_work_closes_the_working_data_windows_first(self):
        """Work that takes the working data away closes the windows that show them as the
        user closes them (closeWorkingDataWindowsBeforeWork): a part window's closing
        step, which saves through a routine its kinds each define, is the work's write
        before its own; the working window itself and the hub are not closed."""
        part = {'y/part.h': 'class frmPart : public QWidget\n{\n    virtual bool vista() = 0;\n};\n'
                            'class frmHlun : public frmPart\n{\n};\n',
                'y/part.cpp': '#include "codes.h"\nvoid frmPart::tengja()\n{\n'
                              '    korvall::setWindowTag(this, QStringLiteral("vg"));\n'
                              '    korvall::setClosingStep(this, [this] { return maLoka(); });\n}\n'
                              'bool frmPart::maLoka()\n{\n    if (spyrja() != 6)\n        return true;\n'
                              '    return vista();\n}\n'
                              'bool frmHlun::vista()\n{\n    return SendaBeidni(VISTA_HAED, Payload(), 0) == 0;\n}\n',
                # The hub and the working window are working-data windows too; neither closes.
                'y/hub.h': 'class frmHub : public QWidget, public korvall::worklists::HubWindow\n{\n};\n',
                'y/hub.cpp': 'void frmHub::frmHub()\n{\n    korvall::setWindowTag(this, QStringLiteral("vg"));\n'
                             '    korvall::setClosingStep(this, [this] { uploadList(QString(), 250); return true; });\n}\n'}
        work = one_routine('    if (!korvall::worklists::closeWorkingDataWindowsBeforeWork(this))\n        return;\n'
                           '    SendaBeidni(VISTA_RYMI, Payload(), 0);\n',
                           before='void frmX::frmX()\n{\n    korvall::setWindowTag(this, QStringLiteral("vg"));\n'
                                  '    korvall::setClosingStep(this, [this] { uploadList(QString(), 250); return true; });\n}\n')
        row = ('| `frmX::butSenda_Click` (x/frmx.cpp) | frmX | "Senda": the part windows close first, a changed one '
               'saved | 613 614 | stops |\n')
        cases = [
            ('the part window\'s save is the work\'s, before its own', {'window': work, 'rows': '', 'more': part}, 1,
             'frmX::butSenda_Click writes 613 614 and is not in'),
            ('listed with it', {'window': work, 'rows': row, 'more': part}, 0, ''),
            ('a row without the part window\'s save',
             {'window': work, 'rows': row.replace('613 614', '614'), 'more': part}, 1,
             'frmX::butSenda_Click: requests "614", the code reaches "613 614"'),
        ]
        run_cases(self, check, cases)


class RecordedActions(unittest.TestCase):
    """What the test runs recorded (the wire's record under KORVALL_RECORD_WRITES): each
    action that wrote twice or more has a row that sends what it sent."""

    def recorded(self, lines, rows=ROWS):
        with tempfile.TemporaryDirectory() as root:
            folder = os.path.join(root, 'recorded')
            files = {'write-actions.md': '# Actions\n\n' + HEAD + rows}
            if lines is not None:
                files[os.path.join('recorded', 'writes-1.txt')] = ''.join(line + '\n' for line in lines)
            write_files(root, files)
            code, out = run_checker(CHECKER, os.path.join(root, 'src'), os.path.join(root, 'write-actions.md'),
                                    '--recorded', folder)
            # Read once: the recording is gone after the check.
            self.assertFalse(os.path.exists(os.path.join(folder, 'writes-1.txt')))
            return code, out

    def test_recorded_actions(self):
        cases = [
            ('an action of a listed window that sends what its row lists',
             {'lines': ['korvall::SpreadGrid,frmX,Dud\t613 614', 'frmX\t803 614 613 804']}, 0, ''),
            ('no window had the focus: the codes alone', {'lines': ['\t613 787']}, 0, ''),
            ('one write apart from the transactions is no action of the list', {'lines': ['frmY\t501 613 502']}, 0, ''),
            ('the focus in another window: the row that sends it all', {'lines': ['frmY,Dud\t614 613']}, 0, ''),
            ('a write the row does not list', {'lines': ['frmX\t613 614 615']}, 1,
             'an action (the focus in frmX) wrote 613 614 615; no row'),
            ('a write sent twice: two places of the code', {'lines': ['frmX\t613 614 613']}, 0, ''),
            ('a write sent three times that its row does not mark as sent in a loop',
             {'lines': ['frmX\t613 614 614 614']}, 1, 'wrote 613 614 614 614; no row'),
            ('nothing recorded', {'lines': None}, 77, 'nothing recorded'),
        ]
        run_cases(self, self.recorded, cases)

    def test_a_press_matches_its_own_row(self):
        """A press names the control it went to: its writes are held to the row of the
        routine it ran, not to any row that happens to send the same codes."""
        window = ',frmX:frmX,:QMdiSubWindow,Dud:Dud'
        cases = [
            ('the button of its row', {'lines': ['frmX\t613 614\tbutVista:QPushButton' + window]}, 0, ''),
            ('a lambda handed to a signal of the window, pressed on its control',
             {'lines': ['frmX\t613 787\tb:QPushButton' + window]}, 0, ''),
            ('a button whose own row is missing, another button\'s row holding its codes',
             {'lines': ['frmX\t613 614\tbutLesa:QPushButton' + window]}, 1,
             'a press on butLesa:QPushButton (the focus in frmX) wrote 613 614; no row of its own'),
            ('a window with no row, another window\'s row holding its codes',
             {'lines': ['frmY\t613 614\tbutVista:QPushButton,frmY:frmY,Dud:Dud']}, 1,
             'a press on butVista:QPushButton (the focus in frmY) wrote 613 614; no row of its own'),
            ('a menu\'s item, which the record does not name: any row that sends it all',
             {'lines': ['frmX\t613 614\t:QMenu' + window]}, 0, ''),
            ('a control of an array runs its array\'s routine',
             {'lines': ['frmX\t613 614\tbutVista_1:QPushButton' + window]}, 0, ''),
            ('a close on the window\'s frame is the window\'s',
             {'lines': ['\t613 787\tfrmXFrame:QMdiSubWindow,Dud:Dud']}, 0, ''),
            ('a window made on another class: the rows of the class it is made on',
             {'lines': ['frmZ\t613 614\tbutVista:QPushButton,frmZ:frmZ:frmX,Dud:Dud']}, 0, ''),
        ]
        run_cases(self, self.recorded, cases)


class StaleList(unittest.TestCase):
    def test_the_list_before_loops_and_doors_is_caught(self):
        """The list as it stood fails against the program: the actions whose writes are
        in a loop or behind a door are named, and the requests a door hid."""
        code, out = run_checker(CHECKER, SRC, STALE_LIST)
        self.assertEqual(code, 1, out)
        for missing in ('FrmTekklisti::cmdStadfesta_Click writes 899×n and is not in',
                        'FrmMhlEiningarLF::mnuBreytaBstig_Click writes 424×n and is not in',
                        'frmAfgrESK::cmdstadfesta_Click writes 880×n and is not in',
                        'frmEignaskipting::cmdsamthykkja_Click writes 850×n and is not in',
                        'frmTengjaFasteign::cmdTakaAf_Click writes 883×n and is not in',
                        'frmTengjaFasteign::cmdTengjaMarga_Click writes 296×n and is not in',
                        'frmVMhl::butVinnug_Click writes 107×n'):
            self.assertIn(missing, out)
        for hidden in ('frmNyRein::butMatsnr_Click: requests "616 595", the code reaches "166×n',
                       'frmStofn2::butLandnr_Click: requests "412 451',
                       'frmfluttmats::cmdFramkvaema_Click: requests "107", the code reaches "107×n 741×n 629×n 707×n"'):
            self.assertIn(hidden, out)
        self.assertRegex(out, r'frmStofn2::butLandnr_Click: .*the code reaches "412 784×n 722×n')
        self.assertIn('frmSMhl::frmSMhl [lambda 10]: its words name key', out)


    def test_the_list_blind_to_arguments_aliases_and_closing_stores_is_caught(self):
        """The list as it stood fails against the program: the rows it missed (Alt+D on the
        building table's rows, "Stofna lóðir", the saves of the land-rights and surface
        windows), the requests it did not see (723 and 722 handed to the pending-action
        step, the SQL statements of "Excel gögn", the line the closing rule stores), the
        openers credited with what a dialog's press sends, and a close that claimed one
        write a road."""
        code, out = run_checker(CHECKER, SRC, BLIND_LIST)
        self.assertEqual(code, 1, out)
        for grid in ('sprHaed', 'sprEiningar', 'sprAth', 'sprMannv', 'sprSumir', 'sprRlys'):
            self.assertIn(f'frmNyRein::{grid}_KeyDown writes 611×n and is not in', out)
        for missing in ('frmStofn2::cmdStofnaLodir_Click writes 412', 'frmLandRett::butSam_Click writes 756 755',
                        'frmSPlan::butSam_Click writes 582 583', 'frmNyRein::Form_Unload writes 613'):
            self.assertIn(missing, out)
        self.assertRegex(out, r'frmAfhenda::Command1_Click: requests "[^"]*", the code reaches "[^"]* 723×n 722 ')
        self.assertRegex(out, r'frmNyRein::Command1_Click: requests "[^"]*", the code reaches "[^"]* 611×n"')
        self.assertIn('frmBRein::Form_Unload: requests "584 422", the code reaches "421 590 587 584 422"', out)
        self.assertIn('frmBRein::Form_Unload: says each road writes once, but the closing rule stores', out)
        # The dialog's press forms the unit the opener handed it; the opener does not.
        self.assertIn('frmEydaFast::butSkyrr_Click: requests "592 595", the code reaches "616 570 592 595"', out)
        self.assertIn('FastMynd::OkCMD_Click: requests "166 570 576", the code reaches "166 576"', out)


if __name__ == '__main__':
    unittest.main()
