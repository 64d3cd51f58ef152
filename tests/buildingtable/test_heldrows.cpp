// A row the user typed and the window refused where it stands (held: the change kept,
// not stored) is a typed change of its window. Every road that ends the window, fills
// it again or reads over it stores it, asks about it, or names it on the status line as
// not stored; none lets it go untold. Each grid that holds a refused row (the garage's
// table: floors, space sizes, comments, space descriptions, shares of some, ownership
// parts; the usage units' lines) against each road out: "Til baka" clicked and
// by Alt+B, the frame's close box, Esc, another sub-window and back then "Til baka", the
// register view opened and closed then "Til baka", the table filled again for its part
// from the hub, a tab's reload, "Skrifa skráningu" (saved, and its dialog cancelled)
// and "E&xcel gögn" with the garage's own workbook; the usage units' units and
// valuation pages filled again for the same part and for another, and closed.
#include "garagedemo.h"

#include "hubdemowalk.h"

#include "closing.h"
#include "demofolder.h"
#include "dud.h"
#include "faerslur.h"
#include "frmbrein.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmleit.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "maindoors.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "notandarettindi.h"
#include "registerviewdoors.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tofludalkar.h"
#include "typing.h"
#include "xkeys.h"
#include "usageunitsdoors.h"
#include "workbookwalk.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

using korvall::SpreadGrid;
namespace bt = korvall::buildingtable;

namespace {

class HeldRows : public GarageTableDemo
{
protected:
    void prepare() override
    {
        m_view = korvall::registerview::doors();
        m_units = korvall::usageunits::doors();
        m_main = korvall::main::doors();
        korvall::registerview::registerDoors();
        korvall::usageunits::registerDoors();
        korvall::main::registerDoors();
        demo = std::make_unique<korvall::test::DemoFolder>();
        user = std::make_unique<korvall::test::WorkbookUser>();
    }
    void restore() override
    {
        frmNyRein2::unloadWindow();
        frmBRein::unloadWindow();
        korvall::registerview::doors() = m_view;
        korvall::usageunits::doors() = m_units;
        korvall::main::doors() = m_main;
        user.reset();
        demo.reset();
    }

public:
    using GarageTableDemo::openTable;
    using GarageTableDemo::settle;
    using GarageTableDemo::server;
    using GarageTableDemo::boxes;
    using GarageTableDemo::dud;
    using GarageTableDemo::click;
    // Types text into the cell (col, row) as the user does, then leaves it with the key.
    void typeAndLeave(SpreadGrid *g, int col, int row, const QString &text, Qt::Key key)
    {
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(col, row);
        korvall::test::typeText(g, text.left(1));
        if (text.size() > 1)
            korvall::test::typeText(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }
    QMdiSubWindow *frameOf(QWidget *w) const { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }
    // "Skrifa skráningu" pressed, its save dialog answered by saving or cancelling.
    void writeOut(frmNyRein *w, bool cancel)
    {
        front(w);
        user->dialogs.clear();
        user->cancelSave = cancel;
        auto *skrifa = w->findChild<QPushButton *>(QStringLiteral("cmdSkrifaExcel"));
        ASSERT_TRUE(skrifa && skrifa->isVisible());
        QTest::mouseClick(skrifa, Qt::LeftButton);
        settle();
        user->cancelSave = false;
        EXPECT_EQ(user->dialogs.size(), 1) << boxes->texts().join(QLatin1String(" | ")).toStdString();
        // The next export saves afresh, with no question about a file there.
        for (const QString &d : std::as_const(user->dialogs))
            QFile::remove(d.section(u'|', 1));
    }
    // The "&Gluggar" list's entry of the window w, chosen as the user chooses it.
    void chooseFromWindowList(QWidget *w)
    {
        auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuGluggar"));
        QMdiSubWindow *frame = frameOf(w);
        ASSERT_TRUE(menu && frame);
        QMenuBar *bar = dud->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QString shown = QString(frame->windowTitle()).replace(u'&', QStringLiteral("&&"));
        QAction *item = nullptr;
        for (QAction *a : menu->actions())
            if (a->objectName().startsWith(QLatin1String("mnuGluggaListi")) && !a->isSeparator()
                && a->text().endsWith(QLatin1Char(' ') + shown))
                item = a;
        ASSERT_NE(item, nullptr) << frame->windowTitle().toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        settle();
    }
    void front(QWidget *w)
    {
        if (QMdiSubWindow *sub = frameOf(w))
            dud->mdiArea()->setActiveSubWindow(sub);
        settle();
    }
    // The usage units of the garage's parcel's part mhl, as the building part's button opens them.
    frmBRein *usageUnits(const QString &mhl)
    {
        server.on(421).result(0);
        korvall::usageunits::doors().OpnaNotaeiningar(QStringLiteral("200102"), mhl,
                                                      QStringLiteral("9100-00 00000102-") + mhl,
                                                      QStringLiteral("Lyngvíkurvegur 14"));
        settle();
        return frmBRein::loaded();
    }

    // The user of the file dialogs, over the boxes' answers; the workbook chosen is handed
    // to no desktop here.
    std::unique_ptr<korvall::test::WorkbookUser> user;
    // Made once the test's windows folder is there.
    std::unique_ptr<korvall::test::DemoFolder> demo;

private:
    korvall::registerview::RegisterViewDoors m_view;
    korvall::usageunits::UsageUnitsDoors m_units;
    korvall::main::MainDoors m_main;
};

// A row refused where it stands: the grid, the row, the cell and what was typed in it.
struct Held
{
    SpreadGrid *grid = nullptr;
    int row = 0;
    int col = 0;
    QString typed;
};

// A grid that holds a refused row: its caption as the table names it, and how the
// user gets the refusal. The structures hold none: their first row stores whatever is
// typed (no text takes "Matshluti"), and their second is locked.
struct HeldGrid
{
    const char *caption;
    std::function<Held(HeldRows &, frmNyRein *)> hold;
};

std::vector<HeldGrid> heldGrids()
{
    return {
        // "Ris" in the empty last floor row, no floor number: "Vantar hæðarnúmer".
        {"Hæðir",
         [](HeldRows &t, frmNyRein *w) {
             t.click(w->tabLysing(), 1);
             SpreadGrid *g = w->sprHaed();
             const int row = g->maxRows();
             t.typeAndLeave(g, bt::HaedCol::Heiti, row, QStringLiteral("Ris"), Qt::Key_Up);
             EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Vantar hæðarnúmer"));
             return Held{g, row, bt::HaedCol::Heiti, g->text(bt::HaedCol::Heiti, row)};
         }},
        // A size in the empty last space row, no space number.
        {"Rými - stærðir",
         [](HeldRows &t, frmNyRein *w) {
             t.click(w->tabLysing(), 2);
             t.click(w->tabEin(), 0);
             SpreadGrid *g = w->sprEiningar(0);
             const int row = g->maxRows();
             t.typeAndLeave(g, bt::EinCol::Botnflotur, row, QStringLiteral("12"), Qt::Key_Up);
             EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Vantar hæðarnúmer"));
             return Held{g, row, bt::EinCol::Botnflotur, g->text(bt::EinCol::Botnflotur, row)};
         }},
        // The first comment's text typed over with a blank: a comment without text waits.
        {"Rými - athugasemdir",
         [](HeldRows &t, frmNyRein *w) {
             t.click(w->tabLysing(), 2);
             t.click(w->tabEin(), 1);
             SpreadGrid *g = w->sprAth();
             t.typeAndLeave(g, bt::AthCol::Texti, 1, QStringLiteral(" "), Qt::Key_Down);
             return Held{g, 1, bt::AthCol::Texti, g->text(bt::AthCol::Texti, 1)};
         }},
        // An area class no class is: "Ógild flokkun flatarmáls".
        {"Rými - lýsing",
         [](HeldRows &t, frmNyRein *w) {
             t.click(w->tabLysing(), 2);
             t.click(w->tabEin(), 2);
             SpreadGrid *g = w->sprRlys();
             t.typeAndLeave(g, bt::RlysCol::Ibflm, 1, QStringLiteral("8"), Qt::Key_Down);
             EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Ógild flokkun flatarmáls"));
             return Held{g, 1, bt::RlysCol::Ibflm, g->text(bt::RlysCol::Ibflm, 1)};
         }},
        // A share in the empty last row, no space: "Vantar hæð og einingu".
        {"Sameign sumra",
         [](HeldRows &t, frmNyRein *w) {
             t.click(w->tabLysing(), 3);
             SpreadGrid *g = w->sprSumir();
             const int row = g->maxRows();
             t.typeAndLeave(g, bt::SumCol::Hlutur, row, QStringLiteral("50"), Qt::Key_Up);
             EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Vantar hæð og einingu"));
             return Held{g, row, bt::SumCol::Hlutur, g->text(bt::SumCol::Hlutur, row)};
         }},
        // A row "&Reikna" made for a unit not yet numbered (its number empty until
        // "&Nýtt matsnr."): "Útigeymsla" typed for its usage and the row left: "Ólöglegt
        // matsnúmer", nothing stored.
        {"Eignarhlutar",
         [](HeldRows &t, frmNyRein *w) {
             t.front(w);
             QTest::mouseClick(w->Command3(), Qt::LeftButton);
             t.settle();
             t.click(w->tabLysing(), 5);
             SpreadGrid *g = w->sprEignir();
             EXPECT_GE(g->maxRows(), 2) << "no part computed";
             g->setText(bt::EignCol::Matsnumer, 1, QString());
             t.typeAndLeave(g, bt::EignCol::Texti, 1, QStringLiteral("Útigeymsla"), Qt::Key_Down);
             EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Ólöglegt matsnúmer"));
             return Held{g, 1, bt::EignCol::Texti, g->text(bt::EignCol::Texti, 1)};
         }},
        // A row the workbook's import made: its space number typed out, and the row left.
        {"Rými - stærðir",
         [](HeldRows &t, frmNyRein *w) {
             t.user->toOpen = t.demo->workbookPath();
             t.front(w);
             QTest::mouseClick(w->Command1(0), Qt::LeftButton);
             t.settle();
             t.front(w);
             QTest::mouseClick(w->Command1(1), Qt::LeftButton);
             t.settle();
             t.click(w->tabLysing(), 2);
             t.click(w->tabEin(), 0);
             SpreadGrid *g = w->sprEiningar(0);
             t.typeAndLeave(g, bt::EinCol::Rymi, 1, QStringLiteral(" "), Qt::Key_Down);
             EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Vantar hæðarnúmer"));
             return Held{g, 1, bt::EinCol::Rymi, g->text(bt::EinCol::Rymi, 1)};
         }},
        // A usage code the register does not know, over the first part's.
        {"Eignarhlutar",
         [](HeldRows &t, frmNyRein *w) {
             t.click(w->tabLysing(), 5);
             SpreadGrid *g = w->sprEignir();
             t.typeAndLeave(g, bt::EignCol::Notk, 1, QStringLiteral("999"), Qt::Key_Tab);
             EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Notkunarkódi 999 ekki til"));
             return Held{g, 1, bt::EignCol::Notk, g->text(bt::EignCol::Notk, 1)};
         }},
    };
}

// A road out of the table, or over it.
struct TableRoad
{
    const char *name;
    std::function<void(HeldRows &, frmNyRein *)> walk;
};

std::vector<TableRoad> tableRoads()
{
    const auto tilBaka = [](HeldRows &t, frmNyRein *w) {
        t.front(w);
        QTest::mouseClick(w->Command2(), Qt::LeftButton);
        t.settle();
    };
    return {
        {"\"Til baka\" clicked", tilBaka},
        {"Alt+B through the window system",
         [](HeldRows &t, frmNyRein *w) {
             QTest::keyClick(w->window()->windowHandle(), Qt::Key_B, Qt::AltModifier);
             t.settle();
         }},
        {"the frame's close box",
         [](HeldRows &t, frmNyRein *w) {
             t.frameOf(w)->close();
             t.settle();
         }},
        {"Esc",
         [](HeldRows &t, frmNyRein *) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             t.settle();
         }},
        {"another sub-window and back, then \"Til baka\"",
         [tilBaka](HeldRows &t, frmNyRein *w) {
             if (QWidget *hub = korvall::worklists::doors().frmVMhl ? dynamic_cast<QWidget *>(korvall::worklists::doors().frmVMhl()) : nullptr)
                 t.front(hub);
             t.front(w);
             tilBaka(t, w);
         }},
        {"the register view opened and closed, then \"Til baka\"",
         [tilBaka](HeldRows &t, frmNyRein *w) {
             QTest::mouseClick(w->skraningILF(), Qt::LeftButton);
             t.settle();
             if (frmNyRein2 *view = frmNyRein2::loaded()) {
                 t.front(view);
                 QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
                 t.settle();
             }
             tilBaka(t, w);
         }},
        {"the hub's \"&Skráning\" on the garage again", [](HeldRows &t, frmNyRein *) { t.openTable(); }},
        {"another tab and back",
         [](HeldRows &t, frmNyRein *w) {
             // The tab the held grid stands on, and another of the same tabs.
             QTabWidget *tabs = w->tabLysing()->currentIndex() == 2 ? w->tabEin() : w->tabLysing();
             const int here = tabs->currentIndex();
             t.click(tabs, here == 0 ? 1 : 0);
             t.click(tabs, here);
         }},
        // The land-parcel list brought to the front closes the working data's windows as
        // the user closes them; its own reads follow at once.
        {"the land-parcel list brought to the front in the workspace",
         [](HeldRows &t, frmNyRein *) { t.front(frmVLand::loaded()); }},
        {"the land-parcel list chosen from \"&Gluggar\"",
         [](HeldRows &t, frmNyRein *) { t.chooseFromWindowList(frmVLand::loaded()); }},
        {"\"&Reikna\"",
         [](HeldRows &t, frmNyRein *w) {
             t.front(w);
             QTest::mouseClick(w->Command3(), Qt::LeftButton);
             t.settle();
         }},
        // The export reads the table again before its save dialog; the workbook is saved
        // where the dialog proposes, or the dialog is cancelled.
        {"\"Skrifa skráningu\"", [](HeldRows &t, frmNyRein *w) { t.writeOut(w, false); }},
        {"\"Skrifa skráningu\", its save dialog cancelled", [](HeldRows &t, frmNyRein *w) { t.writeOut(w, true); }},
        {"\"E&xcel gögn\" with the garage's own workbook",
         [](HeldRows &t, frmNyRein *w) {
             t.user->toOpen = t.demo->workbookPath();
             QTest::mouseClick(w->Command1(0), Qt::LeftButton);
             t.settle();
             t.front(w);
             t.server.clearLog();
             QTest::mouseClick(w->Command1(1), Qt::LeftButton);
             t.settle();
             // The workbook went in: its floors stored.
             EXPECT_FALSE(t.server.requestLines({613}).isEmpty()) << t.boxes->texts().join(QLatin1String(" | ")).toStdString();
         }},
    };
}

// Whether the held row is still there as typed, in a window still open.
bool stillHeld(const QPointer<frmNyRein> &w, const Held &h)
{
    return w && w->isVisible() && h.row <= h.grid->maxRows() && h.grid->text(h.col, h.row) == h.typed;
}

} // namespace

TEST_F(HeldRows, EveryRoadOutOfTheTableStoresAsksAboutOrNamesAHeldRow)
{
    Notandarettindi.SKR_SKRANINGARTOFLU = -1;
    for (const HeldGrid &grid : heldGrids()) {
        for (const TableRoad &road : tableRoads()) {
            SCOPED_TRACE(std::string(grid.caption) + " × " + road.name);
            frmNyRein::unloadWindow();
            settle();
            // A road that brought the list to the front closed the hub with the table.
            if (!frmVMhl::loaded()) {
                // The user types over the number the search field kept.
                frmLeit::Birta();
                korvall::MaskedEdit *field = frmLeit::loaded()->txtPLandnr();
                field->setFocus();
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Delete);
                ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
            }
            QPointer<frmNyRein> w = openTable();
            ASSERT_TRUE(w);
            SkrifaStodulinu(QString());
            const Held held = grid.hold(*this, w);
            ASSERT_TRUE(stillHeld(w, held)) << "not held; status: " << korvall::statusLineText().toStdString()
                                            << "; the cell: \"" << held.grid->text(held.col, held.row).toStdString()
                                            << "\" of " << held.grid->maxRows() << " rows";
            boxes->clear();
            server.clearLog();
            road.walk(*this, w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QString named = QStringLiteral("%1: breyting í línu %2 var ekki vistuð")
                                      .arg(QString::fromUtf8(grid.caption))
                                      .arg(held.row);
            // Where the user reads it when the road has ended (the reads that follow it
            // done): the status line, or a box that asked about it.
            const QString line = korvall::statusLineText();
            const QString boxed = boxes->texts().join(QLatin1Char('\n'));
            const qsizetype onLine = line.count(named, Qt::CaseInsensitive);
            const qsizetype inBoxes = boxed.count(named, Qt::CaseInsensitive);
            const bool asked = boxed.contains(QStringLiteral("geyma breytingar"));
            const std::string seen = "; the status line: " + line.toStdString() + "; boxes: "
                + boxes->texts().join(QLatin1String(" | ")).toStdString();
            if (stillHeld(w, held)) {
                // Never named as not saved while it still stands on the screen.
                EXPECT_EQ(onLine, 0) << "named while it stands" << seen;
            } else {
                EXPECT_TRUE(onLine + inBoxes == 1 || (onLine + inBoxes == 0 && asked))
                    << "gone, named " << onLine + inBoxes << " times; the window " << (w ? "open" : "closed")
                    << seen;
            }
        }
    }
}

// The quit with a held row: the status line goes with the main window, so a box asks
// about the row, named, before anything closes; kept (No), the table stays open with the
// row and the quit stops. Let go (Yes), the run ends.
TEST_F(HeldRows, TheQuitAsksAboutAHeldRowBeforeTheMainWindowGoes)
{
    Notandarettindi.SKR_SKRANINGARTOFLU = -1;
    for (const HeldGrid &grid : heldGrids()) {
        SCOPED_TRACE(grid.caption);
        frmNyRein::unloadWindow();
        settle();
        QPointer<frmNyRein> w = openTable();
        ASSERT_TRUE(w);
        SkrifaStodulinu(QString());
        const Held held = grid.hold(*this, w);
        ASSERT_TRUE(stillHeld(w, held));
        boxes->clear();
        boxes->answer(7);
        try {
            dud->close();
        } catch (const korvall::ProgramEnded &) {
            FAIL() << "the run ended; boxes: " << boxes->texts().join(QLatin1String(" | ")).toStdString()
                   << "; the status line of the main window gone: " << korvall::statusLineText().toStdString();
        }
        settle();
        const QString named = QStringLiteral("%1: breyting í línu %2 var ekki vistuð")
                                  .arg(QString::fromUtf8(grid.caption))
                                  .arg(held.row);
        EXPECT_EQ(boxes->texts().join(QLatin1Char('\n')).count(named), 1)
            << boxes->texts().join(QLatin1String(" | ")).toStdString();
        EXPECT_TRUE(stillHeld(w, held));
        EXPECT_TRUE(dud->isVisible());
    }
    // Let go: the run ends after the box.
    boxes->clear();
    boxes->answer(6);
    EXPECT_THROW(dud->close(), korvall::ProgramEnded);
    EXPECT_EQ(boxes->count(), 1) << boxes->texts().join(QLatin1String(" | ")).toStdString();
}

// A usage units' line held where it stands on each of their pages: line 1's area class
// "8" on the units' page ("Ógild flokkun flatarmáls"), line 1's yes-or-no field "X" on
// the valuation page; then the window filled again for its part,
// for another part, or closed.
TEST_F(HeldRows, EveryRoadOverTheUsageUnitsStoresAsksAboutOrNamesAHeldLine)
{
    const struct
    {
        const char *name;
        std::function<void(HeldRows &, frmBRein *)> walk;
    } roads[] = {
        {"filled again for the same part", [](HeldRows &t, frmBRein *) { t.usageUnits(QStringLiteral("01")); }},
        {"filled again for another part", [](HeldRows &t, frmBRein *) { t.usageUnits(QStringLiteral("02")); }},
        {"closed",
         [](HeldRows &t, frmBRein *w) {
             t.frameOf(w)->close();
             t.settle();
         }},
    };
    const struct
    {
        const char *name;
        int page;
        std::function<SpreadGrid *(frmBRein *)> grid;
        int col;
        const char *text;
        bool refused; // the line's store refused by the server
        const char *says; // the refusal on the status line, when it is there
    } pages[] = {
        {"the units' page", 0, [](frmBRein *w) { return w->sprVNot(); }, frmBRein::VN_IBFLAT, "8", false,
         "Ógild flokkun flatarmáls"},
        {"the valuation page", 1, [](frmBRein *w) { return w->sprBMat(); }, frmBRein::BM_SAMTH, "X", false, nullptr},
    };
    for (const auto &page : pages) {
        for (const auto &road : roads) {
            SCOPED_TRACE(std::string(page.name) + " × " + road.name);
            frmBRein::unloadWindow();
            settle();
            QPointer<frmBRein> w = usageUnits(QStringLiteral("01"));
            ASSERT_TRUE(w);
            if (page.page != 0)
                click(w->tabRein(), page.page);
            SpreadGrid *g = page.grid(w);
            ASSERT_GE(g->maxRows(), 1);
            SkrifaStodulinu(QString());
            if (page.refused)
                server.script().refuseNth([](int code) { return code == 421; }, 1, 692, 0);
            typeAndLeave(g, page.col, 1, QString::fromUtf8(page.text), Qt::Key_Down);
            server.script().refuseNth({}, 0, 0, 0);
            if (page.says) {
                ASSERT_EQ(korvall::statusLineText(), QString::fromUtf8(page.says));
            }
            const QString typed = g->text(page.col, 1);
            ASSERT_EQ(typed, QString::fromUtf8(page.text));
            ASSERT_EQ(g->activeRow(), 1) << "not held; the status line: " << korvall::statusLineText().toStdString();
            boxes->clear();
            // The server refuses the line again as the road leaves it.
            if (page.refused)
                server.script().refuseNth([](int code) { return code == 421; }, 1, 692, 0);
            road.walk(*this, w);
            server.script().refuseNth({}, 0, 0, 0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Named once where the user reads it when the road has ended, and never while
            // the line still stands on the screen as typed.
            const qsizetype named = korvall::statusLineText().count(
                QStringLiteral("breyting í línu 1 var ekki vistuð"), Qt::CaseInsensitive);
            const bool kept = w && w->isVisible() && g->text(page.col, 1) == typed;
            EXPECT_EQ(named, kept ? 0 : 1) << (kept ? "kept" : "gone") << "; the status line: "
                                           << korvall::statusLineText().toStdString() << "; boxes: "
                                           << boxes->texts().join(QLatin1String(" | ")).toStdString() << "; the line: "
                                           << (w ? g->text(page.col, 1).toStdString() : "gone");
        }
    }
}

// The description changed and "Skrifa skráningu" pressed by its access key while the
// focus stays in the count typed: the export reads the table again, so the change is
// asked about first as the close asks ("Færslu breytt, geyma breytingar ?"), once; No
// lets it go and the export goes on.
TEST_F(HeldRows, TheExportAsksAboutAChangedDescriptionAsTheCloseDoes)
{
    Notandarettindi.SKR_SKRANINGARTOFLU = -1;
    QPointer<frmNyRein> w = openTable();
    ASSERT_TRUE(w);
    click(w->tabLysing(), 0);
    click(w->tabBygg(), 1);
    auto *count = w->findChild<QLineEdit *>(QStringLiteral("txtIFjib"));
    ASSERT_TRUE(count && count->isVisible());
    count->setFocus(Qt::MouseFocusReason);
    count->selectAll();
    korvall::test::typeText(count, QStringLiteral("3"));
    settle();
    boxes->clear();
    boxes->answer(7);
    user->dialogs.clear();
    auto *skrifa = w->findChild<QPushButton *>(QStringLiteral("cmdSkrifaExcel"));
    ASSERT_TRUE(skrifa && skrifa->isVisible());
    QMetaObject::invokeMethod(skrifa, &QPushButton::click);
    settle();
    EXPECT_EQ(boxes->texts().filter(QStringLiteral("Færslu breytt")), QStringList{"Færslu breytt, geyma breytingar ?"});
    for (const QString &d : std::as_const(user->dialogs))
        QFile::remove(d.section(u'|', 1));
}

// A floor row typed and not yet left when another tab of the table is clicked: the
// name typed over the first floor's, and a name in the empty last row without a floor
// number (refused where it stands). The row is typed into the floors' grid of w.
namespace {
struct RowInHand
{
    const char *name;
    bool lastRow;
    QString typed;
    QString refusal; // what the status line says of a row refused where it stands
};
const RowInHand kRowsInHand[] = {
    {"the first floor's name", false, QStringLiteral("Kjallari"), QString()},
    {"a name in the last row, no number", true, QStringLiteral("Ris"), QStringLiteral("Vantar hæðarnúmer")},
};

int typeRowInHand(frmNyRein *w, const RowInHand &c)
{
    SpreadGrid *g = w->sprHaed();
    const int row = c.lastRow ? g->maxRows() : 1;
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(bt::HaedCol::Heiti, row);
    korvall::test::typeText(g, c.typed.left(1));
    korvall::test::typeText(QApplication::focusWidget(), c.typed.mid(1));
    QCoreApplication::processEvents();
    return row;
}

// After the click: the row stored once, or named once, or refused where it stands with
// the tab held; never kept unsaid.
void expectRowInHandLeft(frmNyRein *w, const RowInHand &c, int row, const QStringList &stores)
{
    QTabBar *bar = w->tabLysing()->tabBar();
    const QString status = korvall::statusLineText();
    qsizetype stored = 0;
    for (const QString &line : stores)
        stored += line.count(c.typed);
    const bool standsRefused = bar->currentIndex() == 1 && w->sprHaed()->text(bt::HaedCol::Heiti, row) == c.typed
                               && !c.refusal.isEmpty() && status == c.refusal;
    const QString named = QStringLiteral("Hæðir: breyting í línu %1 var ekki vistuð").arg(row);
    const qsizetype onLine = status.count(named, Qt::CaseInsensitive);
    EXPECT_TRUE(stored + onLine == 1 || (stored + onLine == 0 && standsRefused))
        << "stored " << stored << " times, named " << onLine << " times; the tab shown " << bar->currentIndex()
        << "; the status line: " << status.toStdString();
}
} // namespace

// The register view open beside the table on a real X display (QT_QPA_PLATFORM=xcb,
// under Xvfb; skipped elsewhere): the row typed, the keyboard given to the view, then
// another tab of the table clicked on the display. The floors' page is hidden while the
// keyboard is in the other window, where the grid hears of no departure.
TEST_F(HeldRows, ARowInHandIsLeftByAClickOnAnotherTabFromTheRegisterViewOnTheDisplay)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    if (!keys)
        GTEST_SKIP() << "clicks on an X display (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    Notandarettindi.SKR_SKRANINGARTOFLU = -1;
    server.on(613).result(0);
    for (const RowInHand &c : kRowsInHand) {
        SCOPED_TRACE(c.name);
        frmNyRein2::unloadWindow();
        frmNyRein::unloadWindow();
        settle();
        QPointer<frmNyRein> w = openTable();
        ASSERT_TRUE(w);
        click(w->tabLysing(), 1);
        QTest::mouseClick(w->skraningILF(), Qt::LeftButton);
        settle();
        QPointer<frmNyRein2> view = frmNyRein2::loaded();
        ASSERT_TRUE(view && view->isVisible());

        // Back in the table the name is typed, the cell not left.
        ASSERT_TRUE(keys->reach(dud.get()));
        front(w);
        SkrifaStodulinu(QString());
        server.clearLog();
        ASSERT_EQ(w->tabLysing()->currentIndex(), 1);
        const int row = typeRowInHand(w, c);

        // The keyboard to the register view, which is moved off the table's tab strip.
        QTabBar *bar = w->tabLysing()->tabBar();
        const QPoint tab = bar->mapToGlobal(bar->tabRect(3).center());
        if (view->frameGeometry().contains(tab))
            view->move(tab.x() + 40, view->y());
        ASSERT_TRUE(keys->reach(view));

        // Another tab of the table clicked on the display (no settle(): it would make the
        // main window active).
        keys->makeAtPace({{0, {"click", std::to_string(tab.x()), std::to_string(tab.y())}}});
        ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 10000));
        // The click comes in from the display: the tab turns, or the row holds it.
        (void)QTest::qWaitFor([bar] { return bar->currentIndex() != 1; }, 2000);
        QCoreApplication::processEvents();
        expectRowInHandLeft(w, c, row, sent({613}));
    }
}

// The same offscreen, the keyboard left in the floors' grid: a click on another tab of
// the table takes no focus, so the row in hand is left by the turn itself, or refused
// where it stands and holds the tab.
TEST_F(HeldRows, ARowInHandIsLeftByAClickOnAnotherTab)
{
    Notandarettindi.SKR_SKRANINGARTOFLU = -1;
    server.on(613).result(0);
    for (const RowInHand &c : kRowsInHand) {
        SCOPED_TRACE(c.name);
        frmNyRein::unloadWindow();
        settle();
        QPointer<frmNyRein> w = openTable();
        ASSERT_TRUE(w);
        click(w->tabLysing(), 1);
        front(w);
        SkrifaStodulinu(QString());
        server.clearLog();
        ASSERT_EQ(w->tabLysing()->currentIndex(), 1);
        const int row = typeRowInHand(w, c);

        QTabBar *bar = w->tabLysing()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        QCoreApplication::processEvents();
        expectRowInHandLeft(w, c, row, sent({613}));
    }
}
