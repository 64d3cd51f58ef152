// The README's demo roads walked one after the other in ONE program run, as a new user
// does after logging in as demo/demo: what an earlier road leaves behind (the run
// state, the open windows, what the demo register stored) must not change what a
// later road shows. After each road: no box shows a raw failure of a request, and the
// status line does not say "Fann ekki færslu" where the road finds what it looks for.
// The roads' own tests walk each road in a fresh run and check it in detail; this one
// checks that they still hold in a row.
#include "allroads.h"
#include "boxes.h"
#include "demoroads.h"
#include "demoscenarios.h"
#include "hubreleasewalk.h"
#include "linkfixture.h"
#include "partdeletionwalk.h"
#include "sharedstate.h"
#include "typing.h"
#include "whenmodal.h"
#include "workbookwalk.h"
#include "xlsxreader.h"

#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "afhendingalistimodel.h"
#include "frmafhendingar.h"
#include "frmfyrirspurnir.h"
#include "frmeydafast.h"
#include "frmeydamhl.h"
#include "frmhopur.h"
#include "frmsbygg.h"
#include "frmsmhl.h"
#include "frmstillingar.h"
#include "frmskilabod.h"
#include "dateedit.h"
#include "frmskodabstig.h"
#include "frmskodun.h"
#include "frmskyrslur.h"
#include "frmtilkynning.h"
#include "fyrirspurnabreytur.h"
#include "fyrirspurnarlisti.h"
#include "frmleit.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tilkynningar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>


using korvall::SpreadGrid;
using namespace korvall::test;

// Loads the demo replies and registers the doors before the main window exists, because
// MDIForm_Load already talks to the server and the program around it. A failed assertion here
// keeps the test body from running, so the walk does not start on a half-built program.
void AllRoads::SetUp()
{
    LinkTest::SetUp();
    QString error;
    ASSERT_TRUE(loadDemoScenarios(server, &error)) << error.toStdString();
    boxes = std::make_unique<BoxAnswers>();
    shownOnly = std::make_unique<ShownPressesOnly>();
    korvall::registerAllDoors();
    dud = std::make_unique<Dud>();
    dud->setCommandLine(QString());
    dud->resize(1280, 860);
    status = std::make_unique<StatusAtShow>();
    // Declared before MDIForm_Load and alive until SetUp returns, so it covers the load and the
    // first showing of the window. The test then expects to be user 2001.
    DemoLogin login;
    ASSERT_NO_THROW(dud->MDIForm_Load());
    dud->show();
    QApplication::setActiveWindow(dud.get());
}

// Takes the program down from the inside out: child windows first, then the hook pointer, then the
// main window they lived in. The deferred deletions are flushed after dud is gone and before the
// box answers are released.
void AllRoads::TearDown()
{
    shownOnly.reset();
    // The preview is one shared instance that is hidden and not unloaded, here and between the
    // roads.
    frmskyrslur::instance()->hide();
    frmskodun::unloadWindow();
    frmSkodaBstig::unloadWindow();
    frmTilkynning::unloadWindow();
    frmSBygg::unloadWindow();
    frmSMhl::unloadWindow();
    frmVMhl::unloadWindow();
    frmVLand::unloadWindow();
    // Roads that take a parcel leave this at 1, so it is set back for whichever test runs next.
    korvall::test::setShared(gGagnagrunnur, 0);
    status.reset();
    korvall::setMainWindowHooks(nullptr);
    dud.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

// Gives the main window the focus again after a step. Waiting events are handled first, since a
// closing window may still be handing over activation; only if another window is active after that
// is the change forced, and a second pass delivers it.
void AllRoads::backToMain()
{
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != dud.get()) {
        QApplication::setActiveWindow(dud.get());
        QCoreApplication::processEvents();
    }
}

// Brings the MDI window that holds w to the front. The match is on the inner widget, not on its
// frame, and a widget that is not in the area leaves the order of windows as it was.
void AllRoads::toFront(QWidget *w)
{
    backToMain();
    for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
        if (sub->widget() == w)
            dud->mdiArea()->setActiveSubWindow(sub);
}

namespace {

// Finds a visible action by its caption, with the mnemonic marks taken out of both sides, so
// "&Skrár" and "Skrár" match. The rest must be equal, letter case included. The first match wins,
// and null means that there is none.
QAction *captioned(const QList<QAction *> &actions, const QString &caption)
{
    for (QAction *a : actions)
        if (a->isVisible() && QString(a->text()).remove(u'&') == QString(caption).remove(u'&'))
            return a;
    return nullptr;
}

} // namespace

// Chooses a menu entry by clicking where the title and the entry are drawn, so a hidden or missing
// entry fails the road as it would stop a user. An empty item stops after the title, for a title
// that acts by itself, such as "&Tilkynningar". Call it inside ASSERT_NO_FATAL_FAILURE: a failed
// assertion leaves only this function.
void AllRoads::chooseFromMenuBar(const QString &menu, const QString &item)
{
    backToMain();
    QMenuBar *bar = dud->menuBar();
    QAction *title = captioned(bar->actions(), menu);
    ASSERT_NE(title, nullptr) << menu.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    if (item.isEmpty())
        return;
    QMenu *popup = title->menu();
    // The click on the title must have opened the popup, since the next click uses positions
    // inside it.
    ASSERT_TRUE(popup && popup->isVisible()) << menu.toStdString();
    QAction *entry = captioned(popup->actions(), item);
    ASSERT_NE(entry, nullptr) << item.toStdString();
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());
    // Closes a popup that is still open, so that it does not catch the clicks of the next step.
    popup->hide();
}

// Column 1 of the hub's grid, top to bottom, or an empty list when no hub is loaded. The blank row
// at the bottom is included as an empty string, and the tests rely on that to reach it.
QStringList AllRoads::hubParts() const
{
    return frmVMhl::loaded() ? rowsOf(frmVMhl::loaded()->sprVMhl(), {1}) : QStringList();
}

// The grid's row number for a part, counted from 1. With the parts 00, 01, 02, "01" has index 1
// and gives row 2. An unknown part has index -1 and gives 0, which callers test for.
int AllRoads::hubRow(const QString &part) const
{
    return int(hubParts().indexOf(part)) + 1;
}

// Searches for the parcel, opens its hub from the first row and takes it into the working
// database. linked tells whether the question about a linked parcel will come; a wrong value
// leaves the box without its answer or the answer unused.
void AllRoads::takeHub(const QString &landnr, bool linked)
{
    ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), landnr));
    frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
    QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    if (linked)
        boxes->answer(1);
    QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
    // A queued answer that is still waiting means that the question never came.
    EXPECT_EQ(boxes->pending(), 0);
    ASSERT_EQ(gGagnagrunnur, 1);
    backToMain();
}

// One long test on purpose: the roads share the program, the server and the stored data, so their
// order is part of what is checked. Each block ends with roadEnds or fails on its own
// expectations. A failed ASSERT ends the whole walk, because later roads would start from a state
// that was never reached.
TEST_F(AllRoads, EveryWalkedRoadHoldsAfterTheOnesBeforeIt)
{
    ASSERT_EQ(gNotandanr, 2001);
    ASSERT_EQ(dud->findChild<QLabel *>(QStringLiteral("panNot"))->text(), QStringLiteral("Demó Notandason"));
    stepEnds("the login");

    {
        const DemoRoad road = demoRoad("Heiti");
        frmLeit::Birta();
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtHeiti(), road.input(0), false));
        frmVHeiti *names = frmVHeiti::loaded();
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(rowsOf(names->sprHeiti(), {1}).size(), 4);
        // Column 1, row 3: the third of the four names, which must lead to a single parcel.
        names->sprHeiti()->setActiveCell(1, 3);
        QTest::mouseClick(names->VeljaCMD(), Qt::LeftButton);
        EXPECT_EQ(parcels(), QStringList{"L200103|Lyngvíkurvegur 16a"});
        roadEnds("Heiti");
    }
    {
        const DemoRoad road = demoRoad("Auðkenni");
        // The road lists several ways to write one parcel's identity, and each of them has to find
        // the same single row.
        for (const QString &number : road.inputs) {
            ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), number));
            EXPECT_EQ(parcels(), QStringList{"L200101|Lyngvíkurvegur 12"}) << number.toStdString();
        }
        roadEnds("Auðkenni");
    }
    {
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPStadgr(), demoRoad("Greinitölur").input(0)));
        EXPECT_EQ(parcels().size(), 3);
        QTest::mouseClick(frmVLand::loaded()->butMeira(), Qt::LeftButton);
        // The first three rows were counted above, so mid(3) looks only at what "butMeira" added:
        // two more parcels, five in all.
        EXPECT_EQ(parcels().mid(3), (QStringList{"L200110|Fjörustígur 1", "L200111|Fjörustígur 3"}));
        roadEnds("Greinitölur");
    }
    {
        // "Vinnugögn" and "Afh.gögn": four and five parcels.
        const DemoRoad road = demoRoad("Vinnugögn and Afh.gögn");
        EXPECT_TRUE(road.says(QStringLiteral("working data (four parcels)")) && road.says(QStringLiteral("(five parcels")));
        frmLeit::Birta();
        QTest::mouseClick(leit()->butVinnug(0), Qt::LeftButton);
        EXPECT_EQ(frmVLand::loaded()->sprLand()->maxRows(), 4);
        QTest::mouseClick(leit()->butVinnug(1), Qt::LeftButton);
        EXPECT_EQ(frmVLand::loaded()->sprLand()->maxRows(), 5);
        roadEnds("Vinnugögn and Afh.gögn");
    }
    {
        // The valuation-part hub: the take with the linked parcel, the release
        // through the group window, and "Til baka".
        const DemoRoad road = demoRoad("The valuation-part hub");
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), road.input(0)));
        frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
        QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
        frmVMhl *hub = frmVMhl::loaded();
        ASSERT_NE(hub, nullptr);
        // Each entry is column 1 and column 5 joined by a bar, so "01|M" is part 01 with M beside
        // it. The last entry, a lone bar, is the blank row used for creating a part.
        EXPECT_EQ(rowsOf(hub->sprVMhl(), {1, 5}),
                  (QStringList{"00|", "01|M", "02|M", "03|P", "04|O", "05|R", "|"}));
        boxes->answer(1); // the linked parcel L200101 is taken along
        QTest::mouseClick(hub->butVinnug(), Qt::LeftButton);
        EXPECT_EQ(gGagnagrunnur, 1);
        roadEnds("The valuation-part hub: the take");

        // 200102 is linked in group 3105: its window opens on the way, once.
        EXPECT_EQ(releaseHubParcel(*boxes), 1);
        QTest::mouseClick(hub->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        // The hub is deleted later, not inside its own click handler, so loaded() is asked only
        // after the posted deletion has been carried out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
        roadEnds("The valuation-part hub");
    }
    {
        // The parcel menu on the working-data list: "Ath. vinnugrunn" names who holds it.
        frmLeit::Birta();
        QTest::mouseClick(leit()->butVinnug(0), Qt::LeftButton);
        SpreadGrid *list = frmVLand::loaded()->sprLand();
        ASSERT_GE(list->maxRows(), 1);
        const QPoint at = list->cellRect(5, 1).center();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
        auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        // Counted before the click, so that the check below proves exactly one new box and last()
        // cannot be one from an earlier road.
        const int before = boxes->count();
        QAction *check = dud->menuAction("mnuAthVinnugrunn");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(check).center());
        menu->hide();
        ASSERT_EQ(boxes->count(), before + 1);
        EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("Notandi Demó Notandason er með lóðina")))
            << boxes->last().text.toStdString();
        roadEnds("The parcel menu");
    }
    {
        // Queries: the report entry of "&Skrár", "Sækja gögn" (Alt+F), a total of "Stærð
        // (ha)", "Setja í Excel" (Alt+E) and "Prenta" (Alt+P).
        const DemoRoad road = demoRoad("Queries");
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuBar(QStringLiteral("&Skrár"), QStringLiteral("Landeignir eftir sveitarfélögum")));
        EXPECT_TRUE(road.quotes(QStringLiteral("Landeignir eftir sveitarfélögum")));
        auto *w = dud->findChild<korvall::reports::frmFyrirspurnir *>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Landeignir eftir sveitarfélögum"));
        // Fills in the query's parameters, which are the child widgets whose names begin with
        // Gildi. A combo box without a selection gets its second entry, or its first when it has
        // just one. This comes before the erTom check, so a combo filled here is not counted as
        // empty.
        for (QObject *o : w->children()) {
            auto *field = qobject_cast<QWidget *>(o);
            if (!field || !field->objectName().startsWith(QLatin1String("Gildi")))
                continue;
            if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->currentIndex() < 0 && combo->count() > 0)
                combo->setCurrentIndex(combo->count() > 1 ? 1 : 0);
            // One answer is queued for each field still empty, before Alt+F, because the fetch
            // asks its questions while the key press is being handled.
            if (korvall::reports::erTom(field))
                boxes->answer(6);
        }
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(server.requestLines({447}).size(), 1);
        EXPECT_EQ(w->listi()->rowCount(), 5);
        // The head of "Stærð (ha)" clicked, a number right-clicked, "Samtala" chosen.
        QTableView *view = w->lstvutlistunView();
        QHeaderView *head = view->horizontalHeader();
        // Model columns count from 0, so 3 is the fourth column, which is column D in the workbook
        // below. The heading is checked first, so a changed column order fails here and not in the
        // total.
        ASSERT_EQ(w->listi()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Stærð (ha)"));
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, QPoint(head->sectionViewportPosition(3) + 5, head->height() / 2));
        const QPoint number = view->visualRect(w->listi()->index(0, 3)).center();
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, number);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, number);
        auto *format = dud->findChild<QMenu *>(QStringLiteral("mnusnið"));
        ASSERT_TRUE(format && format->isVisible());
        // Queued before "Samtala" is clicked, since the confirmation box opens during that click.
        boxes->answer(6);
        QTest::mouseClick(format, Qt::LeftButton, {}, format->actionGeometry(captioned(format->actions(), QStringLiteral("Samtala"))).center());
        format->hide();
        EXPECT_EQ(boxes->last().text, QStringLiteral("Setja samtölu á dálk Stærð (ha)"));
        {
            // Receives the workbook that Alt+E hands over. It lives in this block only, so it is
            // gone before the printing that follows.
            WorkbookUser user;
            QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
            ASSERT_EQ(user.handedOver.size(), 1);
            korvall::XlsxReader book;
            ASSERT_TRUE(book.open(user.handedOver.first())) << book.errorString().toStdString();
            const auto sheet = book.sheet(QStringLiteral("Landeignir eftir sveitarfélögum"));
            ASSERT_TRUE(sheet && sheet->cell(8, 4));
            // The five data rows fill sheet rows 3 to 7, so the total stands in row 8, column 4,
            // and its formula must cover D3 to D7: no heading row and no row left out.
            EXPECT_EQ(sheet->cell(8, 4)->formula, QStringLiteral("SUM(D3:D7)"));
            EXPECT_TRUE(road.says(QStringLiteral("the status line says \"Prentun lokið\"")));
            EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Prentun lokið"));
        }
        QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
        EXPECT_TRUE(frmskyrslur::instance()->isVisible());
        // Left open, the shared preview would let the next road's isVisible check pass without a
        // new report.
        frmskyrslur::instance()->hide();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        roadEnds("Queries");
    }
    {
        // Building-stage reports: the changes from history records, then the stage status.
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuBar(QStringLiteral("&Skrár"), QStringLiteral("Skoða Breytingar á byggingarstigi")));
        frmskodun *breytt = frmskodun::loaded();
        ASSERT_NE(breytt, nullptr);
        breytt->fpDagFra()->setText(QStringLiteral("01/12/2026"));
        breytt->fpDagTil()->setText(QStringLiteral("13/12/2026"));
        breytt->chksaga()->setChecked(true);
        QTest::mouseClick(breytt->cmdPrenta(), Qt::LeftButton);
        // The request carries the user number and the two dates as they were typed, day first, so
        // a change in how the date fields read their text shows up here.
        EXPECT_EQ(server.requestLines({443}), QStringList{"443\t40\t2001;01/12/2026;13/12/2026;2;"});
        EXPECT_TRUE(frmskyrslur::instance()->isVisible());
        frmskyrslur::instance()->hide();
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuBar(QStringLiteral("&Skrár"), QStringLiteral("Skoða stöðu byggingarstigs í LF")));
        frmSkodaBstig *stada = frmSkodaBstig::loaded();
        ASSERT_NE(stada, nullptr);
        QTest::mouseClick(stada->cmdSkoda(), Qt::LeftButton);
        EXPECT_EQ(server.requestLines({444}).size(), 1);
        // The second report uses the same preview, so it is hidden again before the two windows
        // are unloaded.
        frmskyrslur::instance()->hide();
        frmskodun::unloadWindow();
        frmSkodaBstig::unloadWindow();
        roadEnds("Building-stage reports");
    }
    {
        // Notifications: five on L340101 to L340105; a double click shows the parcel.
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuBar(QStringLiteral("&Tilkynningar")));
        auto *w = frmTilkynning::loaded();
        ASSERT_NE(w, nullptr);
        korvall::SpreadGrid *g = w->SprTilkynningar();
        ASSERT_EQ(g->maxRows(), 5);
        EXPECT_EQ(g->text(korvall::delivery::SkradDags, 1), QStringLiteral("2026/11/12"));
        // Row 3 of the five is the notification on 340103, so the request and the parcel list
        // below must name that one and no neighbour.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(korvall::delivery::Heiti, 3).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(korvall::delivery::Heiti, 3).center());
        EXPECT_EQ(server.requestLines({646}), QStringList{"646\t40\t340103; ;"});
        ASSERT_NE(frmVLand::loaded(), nullptr);
        ASSERT_EQ(frmVLand::loaded()->sprLand()->maxRows(), 1);
        // Reads the whole of row 1, from the first column to the last, so the check does not
        // depend on which column shows the parcel.
        EXPECT_TRUE(frmVLand::loaded()->sprLand()->clipText(1, 1, frmVLand::loaded()->sprLand()->maxCols(), 1)
                        .contains(QStringLiteral("L340103")));
        frmTilkynning::unloadWindow();
        roadEnds("Notifications");
    }
    {
        // Deliveries: this year's period and "&Sækja".
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuBar(QStringLiteral("&Skrár"), QStringLiteral("Skoða afhendingar")));
        auto *w = frmAfhendingar::loaded();
        ASSERT_NE(w, nullptr);
        // The expected period is worked out from the clock, as the window's own is: on 13 December
        // 2026 it runs from 01/01/2026 to 13/12/2026.
        const QDate today = QDate::currentDate();
        const QString fra = QDate(today.year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
        const QString til = today.toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(w->fpDagFra()->text(), fra);
        QTest::mouseClick(w->CmdSaekja(), Qt::LeftButton);
        EXPECT_EQ(server.requestLines({709}), QStringList{"709\t40\t2001;" + fra + ";" + til + ";"});
        EXPECT_EQ(w->listi()->count(), 10);
        // The form sits inside another widget in the workspace, and closing that parent takes the
        // form away with its frame.
        w->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        roadEnds("Deliveries");
    }
    {
        // Messages: "Skilaboð" of "&Annað" pages through two messages and sends one.
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuBar(QStringLiteral("&Annað"), QStringLiteral("Skilaboð")));
        auto *w = dud->findChild<frmSkilabod *>();
        ASSERT_NE(w, nullptr);
        // Events are handled before each press, so that a button shown or enabled by the step
        // before is ready to be clicked.
        auto press = [w](const char *name) {
            QCoreApplication::processEvents();
            clickShown(w->findChild<QPushButton *>(QString::fromUtf8(name)));
        };
        auto nr = [w] { return w->findChild<QLabel *>(QStringLiteral("labNr"))->text(); };
        press("Command1");
        EXPECT_EQ(nr(), QStringLiteral("1"));
        // The first message is already on show, so the count starts at 1. The next press shows
        // another number and makes it 2, and the one after shows 0, which ends the loop. The limit
        // of five presses keeps a window that never reaches 0 from hanging the test.
        int messages = 1;
        for (int i = 0; i < 5 && nr() != QLatin1String("0"); ++i) {
            press("Command1");
            if (nr() != QLatin1String("0"))
                ++messages;
        }
        EXPECT_EQ(messages, 2);
        press("butHreinsa");
        auto *text = w->findChild<QPlainTextEdit *>(QStringLiteral("fpText1"));
        text->setFocus(Qt::MouseFocusReason);
        typeText(text, QStringLiteral("Prófun á skilaboðum"));
        press("butSenda");
        EXPECT_TRUE(server.requestLines().contains(QStringLiteral("248\t0\tdemo;Prófun á skilaboðum;")))
            << server.requestLines().join(u'\n').toStdString();
        press("butTilbaka");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        roadEnds("Messages");
    }
    {
        // Settings: "Stillingar" of "&Skrár" opens the settings window; "Hnappa&lína"
        // of "&Annað" hides the button bar and shows it again.
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuBar(QStringLiteral("&Skrár"), QStringLiteral("Stillingar")));
        auto *settings = dud->findChild<frmStillingar *>();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->isVisible());
        settings->reject();
        QAction *bar = dud->menuAction("mnuLina");
        // The bar's state is remembered and not assumed. The entry is chosen twice, once to change
        // the state and once to restore it, so later roads find the button bar as it was.
        const bool shown = bar->isChecked();
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuBar(QStringLiteral("&Annað"), QStringLiteral("Hnappa&lína")));
        EXPECT_NE(bar->isChecked(), shown);
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuBar(QStringLiteral("&Annað"), QStringLiteral("Hnappa&lína")));
        EXPECT_EQ(bar->isChecked(), shown);
        roadEnds("Settings");
    }
    {
        // The valuation windows, from the hub of L200102 taken into the working database:
        // "Stofn" of part 01 changed and confirmed, "Skráning" of part 01 confirmed, and
        // "Stofn" on the empty row creating part 06.
        // The linked parcel L200101 is taken along.
        ASSERT_NO_FATAL_FAILURE(takeHub(demoRoad("The valuation-part hub").input(0), true));
        roadEnds("The valuation windows: the take");

        // Selects a part in the hub and presses one of its buttons. The hub is brought forward
        // first, as another window may cover it, and the row is looked up each time because the
        // list changes: the blank row is 7 before part 06 exists and 8 afterwards.
        auto press = [&](const char *part, const char *button) {
            toFront(frmVMhl::loaded());
            ASSERT_GT(hubRow(QLatin1String(part)), 0) << part;
            frmVMhl::loaded()->sprVMhl()->setActiveCell(1, hubRow(QLatin1String(part)));
            QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
            backToMain();
        };
        auto retype = [](QLineEdit *field, const QString &text) {
            field->setFocus();
            field->selectAll();
            typeText(field, text);
        };
        // The empty string selects the blank row at the bottom of the hub.
        const char *Hus = "01", *Tom = "";

        server.clearLog();
        press(Hus, "butBreyta");
        frmSMhl *stofn = frmSMhl::loaded();
        ASSERT_NE(stofn, nullptr);
        EXPECT_EQ(stofn->findChild<QLineEdit *>(QStringLiteral("txtTexti"))->text(), QStringLiteral("Einbýlishús"));
        // Cleared again once the window is open, so that the check sees only what the confirmation
        // sends and not the reads made on opening.
        server.clearLog();
        retype(stofn->findChild<QLineEdit *>(QStringLiteral("txtTexti")), QStringLiteral("Einbýlishús með bílskúr"));
        QTest::mouseClick(stofn->findChild<QPushButton *>(QStringLiteral("butNyskra")), Qt::LeftButton);
        backToMain();
        // Only the parcel and the part are compared; the fields after them are left open. value(0)
        // gives an empty string when nothing was sent, so a missing request fails the check
        // without a crash.
        EXPECT_TRUE(server.requestLines({559}).value(0).startsWith(QStringLiteral("559\t0\t200102;01;")))
            << server.requestLines().join(u'\n').toStdString();
        EXPECT_EQ(frmSMhl::loaded(), nullptr);
        roadEnds("The valuation windows: the base record");

        server.clearLog();
        press(Hus, "butSkra");
        frmSBygg *bygg = frmSBygg::loaded();
        ASSERT_NE(bygg, nullptr);
        QTest::mouseClick(bygg->findChild<QPushButton *>(QStringLiteral("butBreyta")), Qt::LeftButton);
        backToMain();
        EXPECT_EQ(server.requestLines({422}).size(), 1);
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
        roadEnds("The valuation windows: the building part");
        // Unlike the base-record window, which is gone once it is confirmed, this one is unloaded
        // by the test itself.
        frmSBygg::unloadWindow();

        server.clearLog();
        // The Yes to the question whether to create a part, queued first because the box opens
        // during the press.
        boxes->answer(6);
        press(Tom, "butBreyta");
        stofn = frmSMhl::loaded();
        ASSERT_NE(stofn, nullptr);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Færsla fannst ekki,\nskrá nýjan matshluta ?"));
        // The hub lists 00 to 05, so the new part is offered the next number, 06.
        EXPECT_EQ(stofn->findChild<QLineEdit *>(QStringLiteral("txtPMhl"))->text(), QStringLiteral("06"));
        server.clearLog();
        retype(stofn->findChild<QLineEdit *>(QStringLiteral("txtIGerd")), QStringLiteral("4"));
        QTest::mouseClick(stofn->findChild<QPushButton *>(QStringLiteral("butNyskra")), Qt::LeftButton);
        backToMain();
        // A new part goes out as 558, where the change to the existing part 01 above went out as
        // 559.
        EXPECT_TRUE(server.requestLines({558}).value(0).startsWith(QStringLiteral("558\t0\t200102;06;")))
            << server.requestLines().join(u'\n').toStdString();
        EXPECT_EQ(frmSMhl::loaded(), nullptr);
        EXPECT_EQ(gGagnagrunnur, 1);
        // The hub, read again, lists the new part.
        EXPECT_TRUE(demoRoad("The valuation windows").says(QStringLiteral("Yes creates part 06; type a type code and \"Staðfesta\": the hub lists 06.")));
        EXPECT_EQ(hubParts(), (QStringList{"00", "01", "02", "03", "04", "05", "06", ""}));
        roadEnds("The valuation windows: part 06", {QStringLiteral("frmBodBox")});

        // (The farm record's unit, "Skráning" on row 00, is walked first thing in
        // walkValuationParts, from the hub that routine takes.)
        const char *Bilskur = "02";

        // The garage: "Stofn" on part 02, "Eyða færslu", its unit deleted ("Rifin"),
        // then "Eyða mhl".
        press(Bilskur, "butBreyta");
        stofn = frmSMhl::loaded();
        ASSERT_NE(stofn, nullptr);
        server.clearLog();
        const int before = boxes->count();
        // The part still has a unit, which must go first. The helper reports what it saw on the
        // way: one window shown, one unit listed and none left.
        const PartDeletionSeen del = deletePartWithItsUnit(*stofn);
        backToMain();
        EXPECT_EQ(del.shown, 1);
        EXPECT_EQ(del.listed, 1);
        EXPECT_EQ(del.left, 0);
        EXPECT_EQ(del.municipality, QStringLiteral("Lyngvíkurbær"));
        // Both codes are asked for in one call, so the order is checked too: the unit is deleted
        // with 592 before its part goes with 388.
        EXPECT_EQ(server.requestLines({592, 388}),
                  (QStringList{"592\t0\t200102;2301403;0;Rifin;", "388\t40\t02;200102;"}));
        ASSERT_EQ(boxes->count(), before + 1);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Mhl 02 eytt"));
        // The hub, read again, lists the garage no more.
        EXPECT_TRUE(demoRoad("The valuation windows").says(QStringLiteral("\"Mhl 02 eytt\", and the hub lists the garage no more")));
        // The remaining parts keep their numbers: 02 leaves a gap and 06 stays 06.
        EXPECT_EQ(hubParts(), (QStringList{"00", "01", "03", "04", "05", "06", ""}));
        roadEnds("The valuation windows");
    }

    // The longer roads go on in the same run, with part 06 added and part 02 gone. Each call is
    // wrapped because a fatal failure inside a routine leaves only that routine; without the
    // wrapper the next would start from a broken state.
    ASSERT_NO_FATAL_FAILURE(walkValuationParts());
    ASSERT_NO_FATAL_FAILURE(walkOwners());
    ASSERT_NO_FATAL_FAILURE(walkDelivery());
    ASSERT_NO_FATAL_FAILURE(walkGroups());
    ASSERT_NO_FATAL_FAILURE(walkRegisterAndPapers());
}
