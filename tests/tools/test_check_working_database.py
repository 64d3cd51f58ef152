#!/usr/bin/env python3
"""The working-database checker, on small trees of its own."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-working-database.py')

SEARCH = ('void frmLeit::butLeita_Click()\n{\n    if (!korvall::workingDatabase::mayLeave(this))\n'
          '        return;\n    korvall::selectDatabase(0);\n}\n')
UNASKED = 'void frmLeit::butLeita_Click()\n{\n    korvall::selectDatabase(0);\n}\n'
# The switch stands before the question: it does not wait for it.
ASKED_AFTER = ('void frmLeit::butLeita_Click()\n{\n    korvall::selectDatabase(0);\n'
               '    korvall::workingDatabase::mayLeave(this);\n}\n')
VIEW = ('void frmNyRein2::Form_Activate()\n{\n    korvall::selectDatabase(0);\n}\n\n'
        'void frmNyRein2::Form_Deactivate()\n{\n    korvall::selectDatabase(1);\n}\n')
DELIVERY = ('void frmAfhenda::afhenda()\n{\n    if (!korvall::worklists::closeWorkingDataWindowsBeforeWork(this))\n'
            '        return;\n    ljuka();\n}\n\nvoid frmAfhenda::ljuka()\n{\n    SkiptaIMatsgrunn();\n}\n')
WINDOW = ('frmSMhl::frmSMhl(QWidget *parent) : QWidget(parent)\n{\n'
          '    korvall::setWindowTag(this, QStringLiteral("vg"));\n}\n')
FILES = {'worklists/frmleit.cpp': SEARCH, 'registerview/frmnyrein2.cpp': VIEW,
         'delivery/frmafhenda.cpp': DELIVERY, 'valuation/frmsmhl.cpp': WINDOW,
         # The owner of the switch itself is no switch.
         'link/windows/databaseowner.cpp': 'void selectDatabase(int d)\n{\n    SkiptaUmGrunn(d);\n}\n'}
SWITCHES = ('| routine | file | to | how |\n|---|---|---|---|\n'
            '| `frmLeit::butLeita_Click` | worklists/frmleit.cpp | register | asks first |\n'
            '| `frmNyRein2::Form_Activate` | registerview/frmnyrein2.cpp | register | '
            'back by `frmNyRein2::Form_Deactivate` |\n'
            '| `frmNyRein2::Form_Deactivate` | registerview/frmnyrein2.cpp | working | the view left |\n'
            '| `frmAfhenda::ljuka` | delivery/frmafhenda.cpp | register | windows closed first |\n')
WINDOWS = '| window | file | how |\n|---|---|---|\n| `frmSMhl` | valuation/frmsmhl.cpp | vg |\n'
DOC = '# Switches\n\n' + SWITCHES + '\n# Windows\n\n' + WINDOWS


def check(files=None, doc=DOC):
    with tempfile.TemporaryDirectory() as root:
        write_files(root, {os.path.join('src', path): text for path, text in (files or FILES).items()})
        write_files(root, {'working-database.md': doc})
        return run_checker(CHECKER, os.path.join(root, 'src'), os.path.join(root, 'working-database.md'))


class WorkingDatabaseCheck(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('whole: every switch and window listed, each as its code does', {}, 0, ''),
            ('the search switching without asking',
             {'files': {**FILES, 'worklists/frmleit.cpp': UNASKED}}, 1,
             'frmLeit::butLeita_Click (worklists/frmleit.cpp): the row says "asks first", the code does not'),
            ('the search asking only after it switched',
             {'files': {**FILES, 'worklists/frmleit.cpp': ASKED_AFTER}}, 1, 'the row says "asks first"'),
            ('a switch with no row',
             {'files': {**FILES, 'land/frmstofn2.cpp': 'void frmStofn2::Form_Unload()\n{\n'
                        '    korvall::workingDatabase::release(this);\n}\n'}}, 1,
             'frmStofn2::Form_Unload (land/frmstofn2.cpp): a switch to the register database has no row'),
            ('a row of a switch the code no longer makes',
             {'doc': DOC.replace('| `frmAfhenda::ljuka` |', '| `frmAfhenda::gamla` |')}, 1,
             'frmAfhenda::gamla (delivery/frmafhenda.cpp): the row names no switch'),
            ('the windows closed by no caller',
             {'files': {**FILES, 'delivery/frmafhenda.cpp': DELIVERY.replace(
                 'korvall::worklists::closeWorkingDataWindowsBeforeWork(this)', 'spurt()')}}, 1,
             'the row says "windows closed first", the code does not'),
            ('a look at the register that nothing switches back',
             {'doc': DOC.replace('back by `frmNyRein2::Form_Deactivate`', 'back by `frmNyRein2::Form_Unload`')}, 1,
             'the row says "back by `frmNyRein2::Form_Unload`", the code does not'),
            ('a working-data window with no row',
             {'files': {**FILES, 'owners/frmtengi.cpp': WINDOW.replace('frmSMhl', 'frmTengi')}}, 1,
             'frmTengi (owners/frmtengi.cpp): a window that keeps the working database has no row'),
            ('a window that holds it by hold, listed as a tag only',
             {'files': {**FILES, 'valuation/frmsmhl.cpp': WINDOW + '\nvoid frmSMhl::opna()\n{\n'
                        '    korvall::workingDatabase::hold(this);\n}\n'},
              'doc': DOC.replace('| `frmAfhenda::ljuka` |', '| `frmSMhl::opna` | valuation/frmsmhl.cpp | working | '
                                 'held |\n| `frmAfhenda::ljuka` |')}, 1,
             'frmSMhl: the row says valuation/frmsmhl.cpp vg, the code valuation/frmsmhl.cpp hold, vg'),
            ('a row of a window that keeps nothing',
             {'doc': DOC + '| `frmGamli` | land/frmgamli.cpp | vg |\n'}, 1,
             'frmGamli: the row names no window that keeps the working database'),
            ('a switch back that asks only who holds it, not who keeps it',
             {'files': {**FILES, 'worklists/hubrelease.cpp': 'bool HaettaVidSkraningu()\n{\n'
                        '    if (!korvall::workingDatabase::heldByOthers(nullptr))\n'
                        '        korvall::selectDatabase(0);\n}\n'},
              'doc': DOC.replace('| `frmAfhenda::ljuka` |', '| `HaettaVidSkraningu` | worklists/hubrelease.cpp | '
                                 'register | unless kept |\n| `frmAfhenda::ljuka` |')}, 1,
             'HaettaVidSkraningu (worklists/hubrelease.cpp): the row says "unless kept", the code does not'),
        ]
        run_cases(self, check, cases)

    def test_declared_databases_and_steps(self):
        view = 'frmNyRein2::frmNyRein2()\n{\n    korvall::setWindowDatabase(this, 0);\n}\n'
        release = ('bool HaettaVidSkraningu()\n{\n'
                   '    const korvall::DatabaseStep step("the release of the working data", 1);\n}\n')
        files = {**FILES, 'registerview/frmnyrein2view.cpp': view, 'worklists/hubrelease.cpp': release}
        declared = ('\n# Declared\n\n| window | file | database | why |\n|---|---|---|---|\n'
                    '| `frmNyRein2` | registerview/frmnyrein2view.cpp | register | the register\'s view |\n')
        steps = ('\n# Steps\n\n| step | file | database |\n|---|---|---|\n'
                 '| "the release of the working data" | worklists/hubrelease.cpp | working |\n')
        doc = DOC + declared + steps
        cases = [
            ('whole: the declared window and the step listed', {'files': files, 'doc': doc}, 0, ''),
            ('a window that declares its database with no row',
             {'files': {**files, 'delivery/frmafhenda2.cpp': 'frmAfhenda::frmAfhenda()\n{\n'
                        '    korvall::setWindowDatabase(this, 1);\n}\n'}, 'doc': doc}, 1,
             'frmAfhenda (delivery/frmafhenda2.cpp): a window that declares its database has no row'),
            ('a row that names another database than the code declares',
             {'files': files, 'doc': doc.replace('| register | the register', '| working | the register')}, 1,
             'frmNyRein2: the code declares the register'),
            ('a list window ("g") listed as working',
             {'files': {**files, 'worklists/frmvland.cpp': 'frmVLand::frmVLand()\n{\n'
                        '    korvall::setWindowTag(this, QStringLiteral("g"));\n}\n'},
              'doc': doc.replace('| `frmNyRein2` |', '| `frmVLand` | worklists/frmvland.cpp | working | a list |\n'
                                 '| `frmNyRein2` |')}, 1,
             'frmVLand: the code declares the register'),
            ('a step of one database with no row',
             {'files': files, 'doc': DOC + declared}, 1,
             '"the release of the working data" (worklists/hubrelease.cpp): a database step has no row'),
            ('a step listed on the other database',
             {'files': files, 'doc': doc.replace('hubrelease.cpp | working', 'hubrelease.cpp | register')}, 1,
             '"the release of the working data": the row says worklists/hubrelease.cpp register'),
        ]
        run_cases(self, check, cases)

    def test_steps_of_a_windows_own(self):
        pick = ('void frmVLand2::choose()\n{\n    if (gOpidForm) {\n'
                '        const korvall::WindowStep opener(gOpidForm);\n        skrifa();\n    }\n}\n')
        tracker = ('class FrontTracker : public QObject\n{\n    struct Step\n    {\n        int a;\n    };\n'
                   '    void runSteps()\n    {\n        const EventSender sender(r);\n    }\n};\n')
        files = {**FILES, 'worklists/frmvland2.cpp': pick, 'link/windows/activation.cpp': tracker,
                 # The application's input place makes the sender of every event.
                 'link/windows/application.cpp': 'bool Application::notify()\n{\n'
                                                 '    const EventSender sender(receiver);\n}\n'}
        table = ("\n# Steps of a window's own\n\n| routine | file | window | why |\n|---|---|---|---|\n"
                 '| `frmVLand2::choose` | worklists/frmvland2.cpp | the opener | its field |\n'
                 '| `FrontTracker` | link/windows/activation.cpp | the window | its activation |\n')
        # The fifth table stands after four others.
        doc = DOC + '\n# Declared\n\n| window | file | database | why |\n|---|---|---|---|\n' \
            + '\n# Steps\n\n| step | file | database |\n|---|---|---|\n' + table
        cases = [
            ('whole: each step of a window\'s own listed, in a routine or a class', {'files': files, 'doc': doc}, 0, ''),
            ('a step with no row',
             {'files': files, 'doc': doc.replace('| `frmVLand2::choose` | worklists/frmvland2.cpp | the opener | '
                                                 'its field |\n', '')}, 1,
             "frmVLand2::choose (worklists/frmvland2.cpp): a window's step run in another window's event has no row"),
            ('a row of a step the code no longer takes',
             {'files': {**files, 'worklists/frmvland2.cpp': pick.replace(
                 '        const korvall::WindowStep opener(gOpidForm);\n', '')}, 'doc': doc}, 1,
             "frmVLand2::choose (worklists/frmvland2.cpp): the row names no window's step in the code"),
        ]
        run_cases(self, check, cases)

    def test_windows_filled_again(self):
        form = ('bool frmStofn2::beginOpening(const QString &landnr)\n{\n    if (m_opened)\n'
                '        korvall::windowFilledAgain(this, landnr);\n}\n\n'
                'QWidget *frmStofn2::SaekjaStofnhluta(const QString &landnr)\n{\n'
                '    instance()->beginOpening(landnr);\n}\n')
        hub = ('void frmVMhl::butStofnhl_Click()\n{\n'
               '    korvall::openWindowDoor(korvall::land::doors().SaekjaStofnhluta, landnr());\n}\n')
        menu = 'void ParcelMenuItems::mnuBreytaLod_Click()\n{\n    auto &land = doors();\n' \
               '    openWindowDoor(land.SaekjaStofnhluta, row());\n}\n'
        # The doors' registration names the entry without filling anything.
        doors = 'void registerDoors()\n{\n    doors().SaekjaStofnhluta = [](const QString &l) {\n' \
                '        return frmStofn2::SaekjaStofnhluta(l);\n    };\n}\n'
        files = {**FILES, 'land/frmstofn2.cpp': form, 'worklists/frmvmhl.cpp': hub,
                 'main/parcelmenuitems.cpp': menu, 'land/doors/landdoors.cpp': doors}
        table = ('\n# Filled again\n\n| window | file | entries | openers |\n|---|---|---|---|\n'
                 '| `frmStofn2` | land/frmstofn2.cpp | `doors().SaekjaStofnhluta` | '
                 '`frmVMhl::butStofnhl_Click` (worklists/frmvmhl.cpp), '
                 '`ParcelMenuItems::mnuBreytaLod_Click` (main/parcelmenuitems.cpp) |\n')
        empty = ('\n# Declared\n\n| window | file | database | why |\n|---|---|---|---|\n'
                 '\n# Steps\n\n| step | file | database |\n|---|---|---|\n'
                 "\n# Own\n\n| routine | file | window | why |\n|---|---|---|---|\n")
        doc = DOC + empty + table
        cases = [
            ('whole: the window and both its openers listed', {'files': files, 'doc': doc}, 0, ''),
            ('a window filled again with no row', {'files': files, 'doc': DOC + empty}, 1,
             'frmStofn2::beginOpening (land/frmstofn2.cpp): a window filled again while open has no row'),
            ('an opener left out of its row',
             {'files': files, 'doc': doc.replace(', `ParcelMenuItems::mnuBreytaLod_Click` (main/parcelmenuitems.cpp)',
                                                 '')}, 1,
             'frmStofn2: `ParcelMenuItems::mnuBreytaLod_Click` (main/parcelmenuitems.cpp) fills it again and is '
             'not listed as its opener'),
            ('an opener listed that fills it no more',
             {'files': {**files, 'worklists/frmvmhl.cpp': 'void frmVMhl::butStofnhl_Click()\n{\n}\n'},
              'doc': doc}, 1,
             'frmStofn2: `frmVMhl::butStofnhl_Click` (worklists/frmvmhl.cpp) is listed as its opener and fills it '
             'by none of its entries'),
            ('a row of a window the code fills afresh no more',
             {'files': {**files, 'land/frmstofn2.cpp': form.replace(
                 '        korvall::windowFilledAgain(this, landnr);\n', '')}, 'doc': doc}, 1,
             'frmStofn2 (land/frmstofn2.cpp): the row names no window filled again in the code'),
        ]
        run_cases(self, check, cases)

    def test_windows_read_again_through_the_one_road(self):
        # The table's export reads it again through the one road; its button hands the
        # routine over, uncalled.
        export = ('void frmNyRein::cmdSkrifaExcel_Click()\n{\n    if (!korvall::mayFillAgain(this))\n'
                  '        return;\n    endurhlada();\n}\n')
        table = ('frmNyRein::frmNyRein(QWidget *parent)\n{\n'
                 '    connect(s.cmdSkrifaExcel, &QPushButton::clicked, this, &frmNyRein::cmdSkrifaExcel_Click);\n}\n')
        # Another window's routine of the same name is not this window's opener.
        view = ('frmNyRein2::frmNyRein2(QWidget *parent)\n{\n'
                '    connect(b, &QPushButton::clicked, this, &frmNyRein2::cmdSkrifaExcel_Click);\n}\n')
        files = {**FILES, 'buildingtable/frmnyrein_excel.cpp': export, 'buildingtable/frmnyrein.cpp': table,
                 'registerview/frmnyrein2_layout.cpp': view}
        empty = ('\n# Declared\n\n| window | file | database | why |\n|---|---|---|---|\n'
                 '\n# Steps\n\n| step | file | database |\n|---|---|---|\n'
                 "\n# Own\n\n| routine | file | window | why |\n|---|---|---|---|\n")
        row = ('| `frmNyRein` | buildingtable/frmnyrein_excel.cpp | `frmNyRein::cmdSkrifaExcel_Click` | '
               '`frmNyRein::frmNyRein` (buildingtable/frmnyrein.cpp) |\n')
        doc = DOC + empty + '\n# Filled again\n\n| window | file | entries | openers |\n|---|---|---|---|\n' + row
        cases = [
            ('whole: the export and the button that runs it listed', {'files': files, 'doc': doc}, 0, ''),
            ('a window read again through the one road with no row', {'files': files, 'doc': DOC + empty}, 1,
             'frmNyRein::cmdSkrifaExcel_Click (buildingtable/frmnyrein_excel.cpp): a window filled again while '
             'open has no row'),
            ('the button that hands the routine over left out',
             {'files': files, 'doc': doc.replace('`frmNyRein::frmNyRein` (buildingtable/frmnyrein.cpp)', '')}, 1,
             'frmNyRein: `frmNyRein::frmNyRein` (buildingtable/frmnyrein.cpp) fills it again and is not listed'),
        ]
        run_cases(self, check, cases)

    def test_the_earlier_search_fails_on_the_project(self):
        """The project's own list against its search as it was: switching unasked."""
        here = os.path.join(os.path.dirname(__file__), '..', '..')
        with open(os.path.join(here, 'docs', 'working-database.md'), encoding='utf-8') as f:
            doc = f.read()
        with open(os.path.join(here, 'src', 'worklists', 'frmleit.cpp'), encoding='utf-8') as f:
            search = f.read()
        earlier = search.replace('if (!korvall::workingDatabase::mayLeave(this))\n        return;\n', '')
        self.assertNotEqual(earlier, search)
        got, out = check({'worklists/frmleit.cpp': earlier},
                         '| routine | file | to | how |\n|---|---|---|---|\n'
                         + ''.join(line + '\n' for line in doc.splitlines()
                                   if line.startswith('| `frmLeit::butLeita_Click`')))
        self.assertEqual(got, 1, out)
        self.assertIn('the row says "asks first", the code does not', out)


if __name__ == '__main__':
    unittest.main()
