// The README's roads from the surface, benefits and land-rights parts to the properties, walked in the one run of AllRoads.
#include "allroads.h"
#include "demofolder.h"
#include "hubdemowalk.h"
#include "whenmodal.h"
#include "workbookwalk.h"

#include "boxrunner.h"

#include "addtengi.h"
#include "fastmynd.h"
#include "frmeydafast.h"
#include "frmlandrett.h"
#include "frmshlun.h"
#include "frmsplan.h"
#include "frmbstig.h"
#include "frmlheiti.h"
#include "frmmstilla.h"
#include "frmnotk.h"
#include "frmprentun.h"
#include "frmprt.h"
#include "frmbrfnum.h"
#include "frmfasteignir.h"
#include "frmmhleiningarlf.h"
#include "frmnyrein.h"
#include "frmvmhl.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

namespace korvall::test {

namespace {

// The hub's parts by their numbers: which rows they are on depends on what the roads
// before made or deleted in the working database.
const char *const Jord = "00", *const Bilskur = "02", *const Flotur = "03", *const Hlunnindi = "04",
                  *const Landrett = "05";

// Looks through the whole tree of widgets under top for one with this object name and type. A null
// top or an unknown name records a test failure and gives back nullptr, so a caller that uses the
// result directly needs its window open first. T stays QWidget where the concrete class does not
// matter, as for "NotTexti", whose text is read as a property.
template <typename T = QWidget>
T *child(QWidget *top, const char *name)
{
    T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Sends a real mouse press and release to the button instead of calling its slot, so a disabled
// button does not react, as it would not for the user. A modal dialog opened by the button runs
// inside this call, which is why handlers and box answers are set up before it.
void click(QWidget *top, const char *button)
{
    QTest::mouseClick(child<QPushButton>(top, button), Qt::LeftButton);
}

// Types over a field, as the user does.
void retype(QWidget *top, const char *field, const QString &text)
{
    auto *edit = child<QLineEdit>(top, field);
    edit->setFocus(Qt::MouseFocusReason);
    // Selecting the old text first makes the typed text replace it; without this the new value
    // would be mixed into the one the window loaded.
    edit->selectAll();
    typeText(edit, text);
}

// Ticks the stage tree's node of this number, presses the button and double-clicks
// the stage in the picker that opens.
void pickStage(FrmMhlEiningarLF *tree, const QString &number, const char *button, const QString &stage)
{
    auto *nodes = child<QTreeWidget>(tree, "trvListi");
    // The iterator goes through child nodes too, and nodes that do not match are unticked, so a
    // tick left from before cannot add another unit to the request. The space after the number
    // keeps the match whole: "2301403" fits "2301403 ..." but not a longer number that begins the
    // same way.
    for (QTreeWidgetItemIterator it(nodes); *it; ++it)
        (*it)->setCheckState(0, (*it)->text(0).startsWith(number + u' ') ? Qt::Checked : Qt::Unchecked);
    // The handler must exist before the click, because the click does not come back until the
    // picker is closed; the double click on the stage is what closes it. The colon keeps stage "7"
    // from matching a stage such as "70:".
    WhenModal<frmBstig> picker([&](frmBstig &p) {
        for (int r = 0; r < p.lstBstig()->count(); ++r)
            if (p.lstBstig()->item(r)->text().startsWith(stage + u':'))
                doubleClickRow(p.lstBstig(), r);
    });
    click(tree, button);
    EXPECT_EQ(picker.shown(), 1) << button;
}

} // namespace

// Walks the roads in one fixed order, since later blocks read what earlier ones stored: the unit
// number and tax class given in the computing block are checked again in the properties block. The
// garage's table opened with "Skráning" stays open through three blocks and is closed in the last.
// A failed ASSERT in the body leaves the whole walk, while a failed EXPECT lets it go on.
void AllRoads::walkValuationParts()
{
    // The hub of L200102 taken into the working database, as the hub road takes it, and
    // released as it releases it, closed with "Til baka".
    auto take = [this] {
        // The linked parcel L200101 is taken along.
        ASSERT_NO_FATAL_FAILURE(takeHub(demoRoad("The valuation-part hub").input(0), true));
    };
    // The parcel is released while the hub is still open, and the hub is closed afterwards. The
    // window is deleted later through a posted event, so that event is sent by hand before
    // loaded() is expected to be null.
    auto release = [this] {
        toFront(frmVMhl::loaded());
        releaseHubParcel(*boxes);
        EXPECT_EQ(gGagnagrunnur, 0);
        click(frmVMhl::loaded(), "butTilbaka");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        backToMain();
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
    };
    ASSERT_NO_FATAL_FAILURE(take());
    roadEnds("The surface, benefits and land-rights parts: the take");

    // Selects a part's row of the hub, its frame the active one, and presses its button.
    auto press = [this](const char *part, const char *button) {
        if (!frmVMhl::loaded() || hubRow(QLatin1String(part)) == 0) {
            ADD_FAILURE() << "the hub is not open or has no part " << part << " for " << button;
            return;
        }
        toFront(frmVMhl::loaded());
        frmVMhl::loaded()->sprVMhl()->setActiveCell(1, hubRow(QLatin1String(part)));
        click(frmVMhl::loaded(), button);
        backToMain();
    };

    {
        // The valuation windows: "Skráning" on row 00 shows the farm record's unit
        // 2301400, view-only.
        server.clearLog();
        press(Jord, "butSkra");
        FastMynd *unit = FastMynd::loaded();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(child<QLabel>(unit, "FnrTexti")->text(), QStringLiteral("2301400"));
        EXPECT_FALSE(child<QPushButton>(unit, "OkCMD")->isEnabled());
        roadEnds("The valuation windows: the farm record's unit");
        click(unit, "HaettaCMD");
        // Sending the deferred deletion now makes loaded() null before the next road. The same
        // class opens again for the fishing right and the parking area, and a leftover window
        // would be taken for the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(FastMynd::loaded(), nullptr);
    }
    {
        const char *title = "The surface, benefits and land-rights parts";
        server.clearLog();
        press(Flotur, "butSkra");
        ASSERT_NE(frmSPlan::loaded(), nullptr);
        retype(frmSPlan::loaded(), "txtFFlm", QStringLiteral("125"));
        click(frmSPlan::loaded(), "butSam");
        backToMain();
        // Saving closes this window by itself, as it does the benefits window below. The
        // land-rights window stays open after its save and has to be closed with "butTilbaka".
        EXPECT_EQ(frmSPlan::loaded(), nullptr);

        press(Hlunnindi, "butSkra");
        ASSERT_NE(frmSHlun::loaded(), nullptr);
        retype(frmSHlun::loaded(), "txtFAkrafa", QStringLiteral("0,0700"));
        click(frmSHlun::loaded(), "butSam");
        backToMain();
        EXPECT_EQ(frmSHlun::loaded(), nullptr);

        // The answer is queued before the press, since the question comes up while the press is
        // still running.
        boxes->answer(6); // the land rights are not there yet: create them
        press(Landrett, "butSkra");
        ASSERT_NE(frmLandRett::loaded(), nullptr);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Færsla fannst ekki,\nskrá ný landréttindi ?"));
        retype(frmLandRett::loaded(), "txtFFlm", QStringLiteral("250"));
        click(frmLandRett::loaded(), "butSam");
        backToMain();
        // The log was cleared at the start of this block, so the three codes together must give
        // exactly three lines for the three saves made here. A further save or a clearLog placed
        // in between would change the count.
        EXPECT_EQ(server.requestLines({583, 568, 755}).size(), 3) << server.requestLines().join(u'\n').toStdString();
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
        // Read back as it was stored, and again when the part is opened anew.
        EXPECT_TRUE(demoRoad(title).says(QStringLiteral("each is saved, and opened again shows the value saved")));
        EXPECT_EQ(child<QLineEdit>(frmLandRett::loaded(), "txtFFlm")->text(), QStringLiteral("250,0"));
        click(frmLandRett::loaded(), "butTilbaka");
        backToMain();
        ASSERT_EQ(frmLandRett::loaded(), nullptr);
        // The number of boxes is noted before the part is opened again. An unchanged count
        // afterwards shows that the land rights were now found, since a missing record would have
        // brought up the question whether to create it. The typed "250" comes back as "250,0" in
        // both readings.
        const int asked = boxes->count();
        press(Landrett, "butSkra");
        ASSERT_NE(frmLandRett::loaded(), nullptr);
        EXPECT_EQ(boxes->count(), asked);
        EXPECT_EQ(child<QLineEdit>(frmLandRett::loaded(), "txtFFlm")->text(), QStringLiteral("250,0"));
        roadEnds("The surface, benefits and land-rights parts");
        click(frmLandRett::loaded(), "butTilbaka");
        backToMain();
        ASSERT_EQ(frmLandRett::loaded(), nullptr);
    }

    {
        const DemoRoad road = demoRoad("Linking and forming a unit by hand");
        // The fishing right's unit: the storage room linked, then unlinked.
        press(Hlunnindi, "butSkra");
        // This window stays open beneath the unit window that its "Command1" opens, and the
        // pointer is kept so that it can be closed after the unit window at the end of the link
        // road.
        frmSHlun *hlunnindi = frmSHlun::loaded();
        ASSERT_NE(hlunnindi, nullptr);
        click(hlunnindi, "Command1");
        backToMain();
        FastMynd *unit = FastMynd::loaded();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->windowTitle(), QStringLiteral("Breyta matseiningu"));
        EXPECT_EQ(child<QLabel>(unit, "FnrTexti")->text(), QStringLiteral("2301410"));
        // Fills the link dialog by keyboard alone: Tab leaves the first field, and Return in the
        // second finishes the dialog without a button. The handler is made before "cmdTengja" is
        // clicked, because that click waits for the dialog to close.
        WhenModal<AddTengi> add([&](AddTengi &w) {
            QApplication::setActiveWindow(&w);
            auto *mhl = child<QLineEdit>(&w, "fpMmhlnr");
            typeText(mhl, road.input(0));
            QTest::keyClick(mhl, Qt::Key_Tab);
            auto *field = child<QLineEdit>(&w, "MhlTxt");
            typeText(field, road.input(1));
            QTest::keyClick(field, Qt::Key_Return);
        });
        click(unit, "cmdTengja");
        backToMain();
        EXPECT_EQ(add.shown(), 1);
        SpreadGrid *links = child<SpreadGrid>(unit, "EinSpread");
        // Grid cells are addressed column first, then row, so this reads columns 1 and 2 of row 2,
        // where the new link appears.
        EXPECT_EQ(links->text(1, 2) + u'|' + links->text(2, 2), QStringLiteral("01  00 02|Geymsla"));
        server.clearLog();
        boxes->answer(6);
        // The active cell picks the link to be removed, and the queued answer confirms it. The
        // request joins the parcel, the link's numbers without their spaces and the unit: 200102,
        // then 01 00 02, then 2301410 give 2001020100022301410.
        links->setActiveCell(1, 2);
        click(unit, "Command1");
        backToMain();
        EXPECT_EQ(server.requestLines({575}), QStringList{"575\t0\t2001020100022301410"});
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færslu eytt"));
        roadEnds("Linking and forming a unit by hand: the link");
        click(unit, "HaettaCMD");
        click(hlunnindi, "butTilbaka");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(FastMynd::loaded(), nullptr);
        ASSERT_EQ(frmSHlun::loaded(), nullptr);

        // The parking area's new unit: its usage code, "Nýtt matsnr", "Breytt skipting".
        press(Flotur, "butSkra");
        frmSPlan *flotur = frmSPlan::loaded();
        ASSERT_NE(flotur, nullptr);
        click(flotur, "Command1");
        backToMain();
        unit = FastMynd::loaded();
        ASSERT_NE(unit, nullptr);
        // The same window class serves both cases, so the title tells them apart: "Breyta
        // matseiningu" for the benefits part, which has unit 2301410, and "Mynda matseiningu"
        // here, where a unit is being formed.
        EXPECT_EQ(unit->windowTitle(), QStringLiteral("Mynda matseiningu"));
        // The part's address and municipality, as the register names them.
        EXPECT_EQ(child<QLabel>(unit, "HeTexti")->text(), QStringLiteral("Lyngvíkurvegur 14b"));
        EXPECT_EQ(child<QLabel>(unit, "sveit")->text(), QStringLiteral("Lyngvíkurbær"));
        retype(unit, "NotKodi", road.input(2));
        EXPECT_EQ(child(unit, "NotTexti")->property("text").toString(), QStringLiteral("Bílastæði"));
        server.clearLog();
        // The chosen reason ends up in the stored line: this option gives "3;Breytt skipting". The
        // garage's table further down confirms the same dialog without choosing, and its line
        // carries "0;Nýbygging".
        WhenModal<frmEydaFast> reason([](frmEydaFast &d) {
            clickShown(child<QRadioButton>(&d, "Option2_3"));
            click(&d, "butSkyrr_1");
        });
        click(unit, "OkCMD");
        backToMain();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(reason.shown(), 1);
        EXPECT_EQ(server.requestLines({595}), QStringList{"595\t0\t200102;2301411;N;3;Breytt skipting;"});
        EXPECT_EQ(FastMynd::loaded(), nullptr);
        roadEnds("Linking and forming a unit by hand");
        click(frmSPlan::loaded(), "butTilbaka");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmSPlan::loaded(), nullptr);
    }
    // The stage tree is the land-parcel list's, whose activation closes the hub: the
    // parcel is released first and taken again for the building table after it.
    ASSERT_NO_FATAL_FAILURE(release());
    roadEnds("The stage tree: the release before it");
    {
        // The stage tree, from the land-parcel list's row L200102 and its parcel menu.
        auto openTree = [this](const char *item) -> FrmMhlEiningarLF * {
            toFront(frmVLand::loaded());
            SpreadGrid *list = frmVLand::loaded()->sprLand();
            EXPECT_EQ(list->text(18, 1), QStringLiteral("200102"));
            const QPoint at = list->cellRect(2, 1).center();
            QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
            auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
            EXPECT_TRUE(menu && menu->isVisible());
            if (!menu)
                return nullptr;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(dud->menuAction(item)).center());
            menu->hide();
            backToMain();
            return FrmMhlEiningarLF::loaded();
        };
        server.clearLog();
        FrmMhlEiningarLF *tree = openTree("mnuBstig");
        ASSERT_NE(tree, nullptr);
        pickStage(tree, QStringLiteral("2301403"), "cmdBstig", QStringLiteral("7"));
        EXPECT_EQ(server.requestLines({424}), QStringList{"424\t0\t02;200102;7;2001;1;1;"});
        EXPECT_EQ(server.requestLines({423}).size(), 2);
        click(tree, "cmdTilbaka");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The other menu entry opens the same class, so the first tree had to be deleted before
        // this call for loaded() to give the new one. Here the button sends a request in words,
        // 425, naming the ticked unit 2301402 and stage 7, where the first tree stored the stage
        // with 424.
        tree = openTree("mnuMstig");
        ASSERT_NE(tree, nullptr);
        pickStage(tree, QStringLiteral("2301402"), "cmdBeidni", QStringLiteral("7"));
        EXPECT_EQ(server.requestLines({425}), QStringList{"425\t0\t200102;MAT;01-2301402. Óskað eftir matstigi 7;;"});
        roadEnds("The stage tree");
        click(tree, "cmdTilbaka");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(FrmMhlEiningarLF::loaded(), nullptr);
    }
    ASSERT_NO_FATAL_FAILURE(take());
    roadEnds("The building registration table: the take");
    {
        // The garage's table: every tab visited, a comment typed in the empty last row
        // and Tab, the description confirmed.
        server.clearLog();
        press(Bilskur, "butSkra");
        frmNyRein *table = frmNyRein::loaded();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->windowTitle(), QStringLiteral("L200102-02 Rými - stærðir,Lyngvíkurvegur 14"));
        for (QTabWidget *tabs : {table->tabEin(), table->tabLysing(), table->tabBygg()}) {
            // A tab widget on a page of another is reached through that page's tab.
            showTabsHolding(tabs);
            backToMain();
            for (int i = 0; i < tabs->count(); ++i) {
                QTabBar *bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                backToMain();
            }
        }
        roadEnds("The building registration table: the tabs");

        SpreadGrid *ath = table->sprAth();
        showTabsHolding(ath);
        backToMain();
        int last = ath->maxRows();
        // Walks up from the bottom to the first empty row after the comments, stopping as soon as
        // the row above holds text. With five rows and comments in 1 and 2, last goes 5, 4, 3 and
        // stops there; in a grid without comments it stops at 1. The workbook road later finds the
        // new comment in row 3.
        while (last > 1 && ath->text(1, last).isEmpty() && ath->text(1, last - 1).isEmpty())
            --last;
        server.clearLog();
        ath->setFocus(Qt::MouseFocusReason);
        ath->setActiveCell(1, last);
        const QString comment = demoRoad("The building registration table").input(0);
        // The first letter goes to the grid and starts the editing of the cell; the rest goes to
        // whatever widget then has the focus. Tab leaves the cell, and the row is stored with 617.
        typeText(ath, comment.left(1));
        typeText(QApplication::focusWidget(), comment.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        backToMain();
        EXPECT_EQ(server.requestLines({617}).size(), 1) << server.requestLines().join(u'\n').toStdString();
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));

        showTabsHolding(table->butMannv());
        backToMain();
        server.clearLog();
        QTest::mouseClick(table->butMannv(), Qt::LeftButton);
        backToMain();
        EXPECT_EQ(server.requestLines({418}).size(), 1) << server.requestLines().join(u'\n').toStdString();
        roadEnds("The building registration table");
    }
    {
        // "Reikna": the storage room a part of its own, numbered with "Nýtt matsnr.".
        frmNyRein *table = frmNyRein::loaded();
        QTest::mouseClick(table->Command3(), Qt::LeftButton);
        backToMain();
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Reikningi lokið"));
        SpreadGrid *parts = table->sprEignir();
        ASSERT_GE(parts->maxRows(), 2);
        // After the computation row 2 is part 0102 with an empty first column, meaning it has no
        // number yet. Clicking a cell of that row puts the cursor there, and "butMatsnr" must then
        // be enabled; the number it fetches, 2301406, lands in the empty column.
        EXPECT_EQ(parts->text(1, 2) + u'|' + parts->text(3, 2), QStringLiteral("|0102"));
        QTest::mouseClick(parts->viewport(), Qt::LeftButton, {}, parts->cellRect(3, 2).center());
        backToMain();
        ASSERT_TRUE(table->butMatsnr()->isEnabled());
        server.clearLog();
        WhenModal<frmEydaFast> reason([](frmEydaFast &d) { click(&d, "butSkyrr_1"); });
        QTest::mouseClick(table->butMatsnr(), Qt::LeftButton);
        backToMain();
        EXPECT_EQ(reason.shown(), 1);
        EXPECT_EQ(parts->text(1, 2), QStringLiteral("2301406"));
        EXPECT_EQ(server.requestLines({595}), QStringList{"595\t0\t200102;2301406;N;0;Nýbygging;"});
        roadEnds("Computing the table and its workbook: the new number");

        // The tax class of 2301403, typed and the row left.
        server.clearLog();
        parts->setFocus(Qt::MouseFocusReason);
        // The cursor starts in column 9 so that Tab carries it into column 10, the tax class. Down
        // then leaves the row, and leaving it is what sends the single 616.
        parts->setActiveCell(9, 1);
        QTest::keyClick(parts, Qt::Key_Tab);
        typeText(parts, QStringLiteral("A"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        backToMain();
        EXPECT_EQ(parts->text(10, 1), QStringLiteral("A"));
        EXPECT_EQ(server.requestLines({616}).size(), 1) << server.requestLines().join(u'\n').toStdString();
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));

        // "?" in "Notk" lists the usage codes, a double click on the name number the
        // parcel's names; both pickers closed without a choice.
        server.clearLog();
        // Both pickers add to this one list, so the order of the two actions below matters: the
        // two usage codes come first, then the parcel's name. Both are closed with reject, so the
        // cells keep their values.
        QStringList listed;
        WhenModal<frmNotk> usage([&](frmNotk &p) {
            for (int r = 0; r < p.lstNotk()->count(); ++r)
                listed << p.lstNotk()->item(r)->text().simplified();
            p.reject();
        });
        WhenModal<frmLHeiti> names([&](frmLHeiti &p) {
            for (int r = 0; r < p.lstHeiti()->count(); ++r)
                listed << p.lstHeiti()->item(r)->text();
            p.reject();
        });
        parts->setFocus(Qt::MouseFocusReason);
        parts->setActiveCell(6, 1);
        QTest::keyClick(parts, Qt::Key_Question, Qt::ShiftModifier);
        backToMain();
        parts->setActiveCell(4, 1);
        QTest::mouseDClick(parts->viewport(), Qt::LeftButton, {}, parts->cellRect(4, 1).center());
        backToMain();
        EXPECT_EQ(usage.shown() + names.shown(), 2);
        EXPECT_EQ(listed, (QStringList{"330 Bílskúr", "340 Geymsla", "Lyngvíkurvegur 14"}));

        // "Rými" -> "Lýsing": a size of 0101 changed and Down stores the row.
        for (auto [tabs, index] : {std::pair{table->tabLysing(), 2}, std::pair{table->tabEin(), 2}}) {
            // The order of the pairs matters, because a bar can be clicked only once the page it
            // lies on is showing. Tab indexes count from 0, so index 2 is the third tab.
            QTabBar *bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
            backToMain();
        }
        SpreadGrid *desc = table->sprRlys();
        ASSERT_EQ(desc->text(1, 1), QStringLiteral("0101"));
        server.clearLog();
        desc->setFocus(Qt::MouseFocusReason);
        desc->setActiveCell(2, 1);
        typeText(desc, QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        backToMain();
        EXPECT_EQ(server.requestLines({419}).size(), 1) << server.requestLines().join(u'\n').toStdString();
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));

        // A right click on the "Bstig" heading: one stage on every row, each stored.
        server.clearLog();
        WhenModal<frmMStilla> stage([](frmMStilla &d) {
            for (int r = 0; r < d.lstListi()->count(); ++r)
                if (d.lstListi()->item(r)->text().startsWith(u'7'))
                    d.lstListi()->setCurrentRow(r);
            clickShown(d.cmdStadfesta());
        });
        QHeaderView *head = desc->horizontalHeader();
        // Checks that section 5 really is "Bstig" before clicking it, so that a moved column stops
        // the walk instead of setting values in another one. The point is half a section to the
        // right of the section's left edge, in the coordinates of the header's viewport.
        ASSERT_EQ(desc->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Bstig"));
        const QPoint at(head->sectionViewportPosition(5) + head->sectionSize(5) / 2, head->height() / 2);
        QTest::mousePress(head->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(head->viewport(), Qt::RightButton, {}, at);
        backToMain();
        EXPECT_EQ(stage.shown(), 1);
        // One confirmation in the dialog must give one 419 for each of the two rows, sent in row
        // order: 0101 first, then 0102.
        const QStringList stored = server.requestLines({419});
        ASSERT_EQ(stored.size(), 2);
        EXPECT_TRUE(stored.at(0).contains(u";0101;") && stored.at(1).contains(u";0102;") && stored.at(1).contains(u";7;"));
        roadEnds("Computing the table and its workbook: the stage");

        // "Skrifa skráningu" into a copy of the demo's template, saved where the save
        // dialog proposes and handed to the spreadsheet program; "Opna Excel" with the
        // garage's workbook given to the open dialog, and "Excel gögn".
        DemoFolder demo;
        WorkbookUser user;
        // Boxes shown before this point are left out by counting them here; the check at the end
        // of the block takes the texts from this position on and expects none.
        const int shown = boxes->count();
        QTest::mouseClick(table->cmdSkrifaExcel(), Qt::LeftButton);
        backToMain();
        const QString written = QDir(demo.files()).filePath(QStringLiteral("Lyng.xlsx"));
        EXPECT_EQ(user.dialogs, QStringList{QStringLiteral("Skrifa skráningartöflu Lyng.xlsx|") + written});
        korvall::XlsxReader book;
        ASSERT_TRUE(book.open(written)) << book.errorString().toStdString();
        using korvall::XlsxSheet;
        const XlsxSheet comments = book.sheet(QStringLiteral("Athugasemdir")).value_or(XlsxSheet());
        SpreadGrid *ath = table->sprAth();
        // The sheet is read row first and the grid column first, so sheet rows 8 and 9 in column 1
        // are compared with rows 1 and 2 of the grid's column 1. A missing sheet is replaced by an
        // empty one, which leaves the outcome to the comparison.
        EXPECT_EQ(comments.text(8, 1) + u'|' + comments.text(9, 1), ath->text(1, 1) + u'|' + ath->text(1, 2));
        EXPECT_EQ(ath->text(1, 3), demoRoad("The building registration table").input(0)); // read back as stored
        EXPECT_EQ(book.sheet(QStringLiteral("Forsíða")).value_or(XlsxSheet()).text(8, 5), QStringLiteral("L200102"));
        // The file must be set before the click, as the open dialog asks for it during the click.
        // Afterwards handedOver lists both workbooks in the order they were opened.
        user.toOpen = demo.workbookPath();
        QTest::mouseClick(table->Command1(0), Qt::LeftButton);
        backToMain();
        EXPECT_EQ(user.handedOver, (QStringList{written, demo.workbookPath()}));
        server.clearLog();
        QTest::mouseClick(table->Command1(1), Qt::LeftButton);
        backToMain();
        EXPECT_EQ(ath->text(1, 3), QStringLiteral("Mælt upp í september 2020."));
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
        EXPECT_EQ(boxes->texts().mid(shown), QStringList{});
        roadEnds("Computing the table and its workbook");
    }
    {
        // "Fasteignir" of the garage's table: all of the parcel's, then a new property;
        // "Afhending fasteignanúmera" (No), the printer the demo has not chosen yet set
        // as the road says: the allocated-number list.
        frmNyRein *table = frmNyRein::loaded();
        const DemoRoad road = demoRoad("Properties");
        EXPECT_TRUE(road.quotes(QStringLiteral("Stilla á prentara")));
        QString list;
        QStringList shown, buttons;
        WhenModal<frmPrentun> preview([&](frmPrentun &p) {
            list = p.texti();
            // The button texts are compared without the "&" that marks the shortcut letter. They
            // and the list are copied out here because the window is closed at the end of the
            // handler.
            for (const char *name : {"cmdPrenta", "cmdMail"})
                buttons << child<QPushButton>(&p, name)->text().remove(u'&');
            click(&p, "cmdTilBaka");
        });
        // The printer window is shown as the program's boxes are.
        int printer = 0;
        // Setting a null responder hands back the one in use, which is kept to answer the other
        // boxes and to be put back later. The temporary one refers to local variables of this
        // block, so it must be replaced before the block ends, which is done right after the click
        // on "buttVott".
        const BoxResponder answers = setBoxResponder(nullptr);
        setBoxResponder([&](QDialog &box) {
            auto *p = dynamic_cast<frmPrt *>(&box);
            if (!p) {
                answers(box);
                return;
            }
            ++printer;
            typeText(child<QLineEdit>(p, "Text1"), road.input(0));
            click(p, "Command1");
        });
        WhenModal<frmFasteignir> properties([&](frmFasteignir &w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Fasteignir fyrir mhl 02"));
            clickShown(w.chksjaadramhl());
            boxes->answer(6);
            QTest::mouseClick(w.cmdNyFasteign(), Qt::LeftButton);
            for (int i = 0; i < w.lstvFasteignir()->topLevelItemCount(); ++i)
                shown << w.lstvFasteignir()->topLevelItem(i)->text(0) + u' ' + w.lstvFasteignir()->topLevelItem(i)->text(7);
            // The two answers are used in the order they are queued, one for each question
            // "cmdvottord" asks; swapped, they would limit the list to new properties and refuse
            // the printer. The answer queued before "cmdNyFasteign" is for that button's own
            // question.
            boxes->answer(7); // not only the new properties
            boxes->answer(6); // set a printer
            click(&w, "cmdvottord");
            QTest::mouseClick(w.cmdtilbaka(), Qt::LeftButton);
        });
        // "Fasteignir" shows on "Eignarhlutar", where the road goes for it.
        EXPECT_TRUE(road.quotes(QStringLiteral("Eignarhlutar")));
        showTabsHolding(table->buttVott());
        backToMain();
        QTest::mouseClick(table->buttVott(), Qt::LeftButton);
        setBoxResponder(answers);
        backToMain();
        // The three counts add up to 3 when the properties window, the printer window and the
        // preview have each come up once.
        EXPECT_EQ(properties.shown() + printer + preview.shown(), 3);
        EXPECT_TRUE(shown.contains(QStringLiteral("F2301404 Óstaðfest/Ný"))) << shown.join(u'\n').toStdString();
        EXPECT_TRUE(list.contains(QStringLiteral("Landeignanúmer: L200102"))) << list.toStdString();
        EXPECT_EQ(buttons, (QStringList{"Prenta", "Póstur"}));
        roadEnds("Properties: the allocated numbers");

        // On "Eignarhlutar" the row of 2301403 clicked, right-clicked, and "Skipta út
        // fastanúmeri": the menu works on the row the cursor is on.
        QTabBar *bar = table->tabLysing()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
        backToMain();
        SpreadGrid *parts = table->sprEignir();
        ASSERT_EQ(parts->text(1, 1), QStringLiteral("2301403"));
        EXPECT_EQ(parts->text(1, 2), QStringLiteral("2301406")); // numbered with "Nýtt matsnr." above
        EXPECT_EQ(parts->text(10, 1), QStringLiteral("A")); // the tax class stored above
        const QPoint at = parts->cellRect(3, 1).center();
        QTest::mouseClick(parts->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(parts->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(parts->viewport(), Qt::RightButton, {}, at);
        auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuBrFnum"));
        ASSERT_TRUE(menu && menu->isVisible());
        server.clearLog();
        // Tries two numbers in one showing of the dialog. The first, 2301401, is already taken: a
        // box says so and the dialog stays open. The second, 2301405, is accepted and closes it.
        // Both tries reach the server, hence two lines of 391. The old number is selected before
        // each typing so that the new one replaces it.
        WhenModal<frmBrFnum> change([&](frmBrFnum &w) {
            EXPECT_EQ(child<QListWidget>(&w, "lstAstaeda")->currentItem()->text(), QStringLiteral("Breytt skipting"));
            auto *number = child<QLineEdit>(&w, "txtNfnum");
            for (int n : {1, 2}) {
                number->selectAll();
                typeText(number, road.input(n));
                click(&w, "butStadfesta");
            }
        });
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(dud->menuAction("mnuBreytaFnum")).center());
        backToMain();
        EXPECT_EQ(change.shown(), 1);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Fastanúmer 2301401 er þegar til!"));
        EXPECT_EQ(server.requestLines({391}).size(), 2);
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
        // The change touches the number alone: row 1 goes from 2301403 to 2301405 and keeps its
        // tax class "A", and row 2 keeps 2301406.
        EXPECT_EQ(parts->text(1, 1) + u'|' + parts->text(1, 2) + u'|' + parts->text(10, 1), QStringLiteral("2301405|2301406|A"));
        QStringList after;
        // Opens the properties window once more to see that its list follows the change: 2301405
        // stands in place of 2301403, next to 2301404, which was made earlier in this block. The
        // box for other parts is not ticked this time.
        WhenModal<frmFasteignir> again([&](frmFasteignir &w) {
            for (int i = 0; i < w.lstvFasteignir()->topLevelItemCount(); ++i)
                after << w.lstvFasteignir()->topLevelItem(i)->text(0);
            QTest::mouseClick(w.cmdtilbaka(), Qt::LeftButton);
        });
        QTest::mouseClick(table->buttVott(), Qt::LeftButton);
        backToMain();
        EXPECT_EQ(after, (QStringList{"F2301405", "F2301404"})) << "Fasteignir after the number change";
        roadEnds("Properties");
        // Closes the table that has been open since the garage's "Skráning", so that the hub
        // behind it can be brought forward and the parcel released.
        QTest::mouseClick(table->Command2(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        backToMain();
        ASSERT_EQ(frmNyRein::loaded(), nullptr);
    }

    ASSERT_NO_FATAL_FAILURE(release());
    roadEnds("Properties: the release");
}

} // namespace korvall::test

