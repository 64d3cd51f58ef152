// The valuation-part hub driven as a user would, against the fake server: its parts
// cell by cell, the buttons of each mode, the division number, the take, the editing
// windows, the hand-over and the way out, asserted on the requests sent, the windows
// opened through the doors and what the hub shows.
#include "hubfixture.h"

#include "closing.h"
#include "colors.h"
#include "faerslur.h"
#include "feeframe.h"
#include "frmhopur.h"
#include "frmvmhl.h"
#include "hubrows.h"
#include "imagebox.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "mathead.h"
#include "messages.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "valinlandeign.h"
#include "windowhelpers.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using hub::Hamur;
using hub::kBirt;
using hub::kHeiti;
using hub::kLand;
using hub::Part;
using korvall::SpreadGrid;

namespace {

const QColor kRed = korvall::standardColor(12);
const QColor kBlue = korvall::standardColor(1);
const QColor kBlack = korvall::standardColor(0);

class HubWindow : public hub::HubTest
{
protected:
    void TearDown() override
    {
        frmHopur::unloadWindow();
        HubTest::TearDown();
    }

    void holdRight(const char *right, const QString &last = QStringLiteral("0"))
    {
        server.on(114, QStringLiteral("321;KORVALL;%1;L;%2;").arg(QLatin1String(right), last)).result(1);
    }
    static frmVMhl *hubw() { return frmVMhl::loaded(); }
    static SpreadGrid *grid() { return hubw()->sprVMhl(); }
    static QWidget *control(const char *name) { return hubw()->findChild<QWidget *>(QLatin1String(name)); }
    static void click(const char *name)
    {
        auto *b = qobject_cast<QPushButton *>(control(name));
        ASSERT_TRUE(b) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    static QStringList row(int r)
    {
        QStringList cells;
        for (int c = 1; c <= korvall::worklists::HubCol::Count; ++c)
            cells << grid()->text(c, r);
        return cells;
    }
    static void key(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    }
    // Types a new division number into the part's row and takes it in with Enter,
    // which moves the cursor on within the row.
    static void typeDivision(int r, const QString &text)
    {
        // A box shown before may have left no window active.
        grid()->activateWindow();
        grid()->setFocus();
        grid()->setActiveCell(korvall::worklists::HubCol::Skiptitala, r);
        QApplication::processEvents();
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        key(Qt::Key_Return);
    }
    // A stand-in window the hub may lock: its button goes disabled.
    QWidget *standIn()
    {
        m_standIns.push_back(std::make_unique<QWidget>());
        auto *b = new QPushButton(QStringLiteral("Vista"), m_standIns.back().get());
        b->setObjectName(QStringLiteral("cmdVista"));
        return m_standIns.back().get();
    }
    static bool locked(QWidget *w) { return !w->findChild<QPushButton *>(QStringLiteral("cmdVista"))->isEnabled(); }

    std::vector<std::unique_ptr<QWidget>> m_standIns;
};

// The parts of a parcel: its farm record without a property number on a farm with
// several, a building, a surface part with an address of its own, land rights by
// division number.
QList<Part> kindsOfParts()
{
    Part farm;
    farm.mhl = "00";
    farm.landnr = "0";
    farm.fjoleign = "2";
    farm.adferd = "0";
    farm.texti = "Jörð";
    Part building;
    Part surface;
    surface.mhl = "02";
    surface.teg = "P";
    surface.heinum = "4456";
    surface.husnr = "3a";
    surface.rummal = "-5.5";
    surface.skiptitala = "1234";
    surface.hlutfall = "100";
    Part rights;
    rights.mhl = "03";
    rights.teg = "R";
    rights.adferd = "2";
    rights.grunnur = "S";
    rights.landnr = "200001";
    return {farm, building, surface, rights};
}

TEST_F(HubWindow, ItsControlsAsDesigned)
{
    frmVMhl *w = frmVMhl::instance();
    struct Control
    {
        const char *name;
        const char *caption; // button, label or option text; "" none
        const char *tip;
        bool enabled;
        bool hidden;
    };
    const Control controls[] = {
        {"txtPStadgr", "", "Staðgreinir lóðar", true, false},
        {"txtPLandnr", "", "Landnúmer lóðar", true, false},
        {"txtPLodNafn", "", "Heiti lóðar", true, false},
        {"imFjoleign", "", "Ath jörð með  mörg fastanúmer", true, true},
        {"lblthinglyst", "Landeign er ekki staðfest í þinglýsingarbók", "", true, true},
        {"sprVMhl", "", "Matshlutar á landeign", true, false},
        {"butBreyta", "S&tofn", "Stofnfærsla matshluta", false, false},
        {"butMUppgj", "U&ppgjör", "Uppgjör matshluta", false, false},
        {"butSkra", "&Skráning", "Stærðir og notaeiningar í matshluta", false, false},
        {"butVelja", "Sk&oða", "Skoða uppgjörsfærslur", false, false},
        {"optTeg_0", "Brúttórúm.", "Skipta lóð eftir brúttórúmmáli matshluta", true, false},
        {"optTeg_1", "Skiptitala", "Skipta lóð eftir skiptitölu", true, false},
        {"butEtengi", "&Uppgjör", "Uppgjör landeignar", false, false},
        {"Command1", "Sko&ða", "Skoða uppgjör landeignar", true, false},
        {"butSMat", "S&kráning", "Skráning og breytingar innan landeignar", true, false},
        {"butStofnhl", "Stofn&uppl.", "Skráning og breytingar innan landeignar", true, false},
        {"butSenda_1", "&Afhenda", "Afhenda Hvelvang skráningu", true, true},
        {"butSenda_0", "Senda á&fram", "Senda skráningu í vinnugrunn ákveðins notanda", true, true},
        {"butVinnug", "&Vinnugrunnur", "Vinna með skráningu í vinnugrunni", false, false},
        {"butTilbaka", "Til &baka", "Loka glugga og vinnugrunni", true, false},
        {"butHenda", "&Hætta við skráningu",
         "Hætta við skráningu og eyða gögnum um landeignina sem eru í þínum vinnugrunni", true, true},
        {"butSaman", "Sa&meina/flytja",
         "Flytja matshluta innan eða milli landeigna & sameina mhl innan sömu landeignar", true, true},
        {"cmdFravisa", "Frávísa", "Frávísa til upprunaaðila", true, true},
    };
    for (const Control &c : controls) {
        SCOPED_TRACE(c.name);
        QWidget *x = w->findChild<QWidget *>(QLatin1String(c.name));
        ASSERT_TRUE(x);
        EXPECT_EQ(x->toolTip(), QString::fromUtf8(c.tip));
        if (auto *b = qobject_cast<QAbstractButton *>(x)) {
            EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
        }
        if (auto *l = qobject_cast<QLabel *>(x); l && !qobject_cast<korvall::ImageBox *>(x)) {
            EXPECT_EQ(l->text(), QString::fromUtf8(c.caption));
        }
        EXPECT_EQ(x->isEnabledTo(x->parentWidget()), c.enabled);
        EXPECT_EQ(x->isHidden(), c.hidden);
    }
    // The parcel's own actions stay out of sight until a working mode shows them.
    EXPECT_TRUE(w->framLod()->isHidden());
    EXPECT_EQ(w->framLod()->title(), "Landeign");
    EXPECT_EQ(korvall::windowTag(w), "vg");

    const QStringList heads{"Mhlnr", "Notkun/heiti", "Efj", "Uh.", "T", "Dags.", "Landnr.", "Heinum.", "Br.m³",
                            "Skiptitala", "% í landeign", "Aðf."};
    QStringList shownHeads;
    for (int c = 1; c <= w->sprVMhl()->maxCols(); ++c)
        shownHeads << w->sprVMhl()->headText(c);
    EXPECT_EQ(shownHeads, heads);
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(w->sprVMhl()->isColHidden(c), c == 4 || c == 7 || c == 8) << c;
}

TEST_F(HubWindow, HeadingsAndDatesFitTheirColumnsWhole)
{
    frmVMhl *w = open(Hamur::Skra, kindsOfParts());
    ASSERT_TRUE(w);
    SpreadGrid *g = grid();
    using korvall::worklists::HubCol::Dags;
    ASSERT_EQ(g->text(Dags, 1), "05.03.2024");
    // As the grid draws them: a heading inside two pixels each side, a cell's text
    // inside the style's text margin each side of the cell, cut short when it does
    // not fit.
    const QFontMetricsF head(g->horizontalHeader()->font());
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    int shown = 0;
    for (int c = 1; c <= g->maxCols(); ++c) {
        if (g->isColHidden(c))
            continue;
        shown += g->columnWidth(c - 1);
        EXPECT_GE(g->columnWidth(c - 1) - 4, head.horizontalAdvance(g->headText(c))) << g->headText(c).toStdString();
    }
    for (int r = 1; r <= 4; ++r) {
        const QString date = g->text(Dags, r);
        const int room = g->visualRect(g->model()->index(r - 1, Dags - 1)).width() - 2 * margin;
        EXPECT_GE(room, QFontMetricsF(g->font()).horizontalAdvance(date)) << date.toStdString();
        EXPECT_EQ(g->fontMetrics().elidedText(date, Qt::ElideRight, room), date);
    }
    // All of them in view: no scroll bar across the grid.
    EXPECT_LE(shown, g->viewport()->width());
}

TEST_F(HubWindow, ShowsEachKindOfPartCellByCell)
{
    frmVMhl *w = open(Hamur::Skra, kindsOfParts());
    ASSERT_TRUE(w);
    EXPECT_EQ(sent(), QStringList({"114\t0\t321;KORVALL;BREYTA_MANNVIRKI;L;123456;", "660\t40\t0;123456;"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(gFjoldiMhl, 4);
    ASSERT_EQ(grid()->maxRows(), 5); // one empty row after the parts
    EXPECT_EQ(row(1), QStringList({"00", "Jörð", "1", "310", "M", "05.03.2024", "0", "4455", "1.234,5", "12",
                                   "33,3333", "0"}));
    EXPECT_EQ(row(2), QStringList({"01", "Íbúðarhús", "1", "310", "M", "05.03.2024", "123456", "4455", "1.234,5",
                                   "12", "33,3333", "1"}));
    EXPECT_EQ(row(3), QStringList({"02", "Sandvellir 3a", "1", "310", "P", "05.03.2024", "123456", "4456", "-5,5",
                                   "1.234", "100,0000", "1"}));
    EXPECT_EQ(row(4), QStringList({"03", "Íbúðarhús", "1", "310", "R", "05.03.2024", "200001", "4455", "1.234,5",
                                   "12", "33,3333", "2"}));
    EXPECT_EQ(row(5), QStringList(12, QString()));
    // The farm record without a property number is red; the others as they were.
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(grid()->foreColor(c, 1), kRed) << c;
    EXPECT_NE(grid()->foreColor(1, 2), kRed);
    EXPECT_FALSE(w->imFjoleign()->isHidden());
    EXPECT_TRUE(w->optTeg(1)->isChecked()); // the last row's basis
    EXPECT_NE(gAdferdVantar, 0);
    EXPECT_TRUE(grid()->isLocked(10, 2)); // the register view edits nothing

    EXPECT_EQ(w->txtPStadgr()->text(), "1000-01 0012");
    EXPECT_EQ(w->txtPLandnr()->text(), kBirt);
    EXPECT_EQ(w->txtPLandnr()->property("tag").toString(), kLand);
    EXPECT_EQ(w->txtPLodNafn()->text(), kHeiti);
    EXPECT_EQ(w->windowTitle(), "Matshlutar - Sandvellir");

    // The multi-property image says what it means.
    QTest::mouseClick(w->imFjoleign(), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Ath jörð með mörg fastanúmer.");
    EXPECT_EQ(boxes.last().style, 48);

    // Another parcel in the same window: its farm record has a property number and
    // one property, so neither the red row nor the image of the first stays.
    Part farm;
    farm.mhl = "00";
    farm.landnr = "2001234";
    server.clearRules();
    server.setDefault("0", "0");
    server.on(660).reply(hub::lines({farm, Part()}));
    BirtaMatshluta(kLand, 0, false);
    EXPECT_EQ(grid()->maxRows(), 3);
    EXPECT_EQ(grid()->foreColor(1, 1), kBlack);
    EXPECT_TRUE(w->imFjoleign()->isHidden());
    EXPECT_TRUE(w->optTeg(0)->isChecked());
    EXPECT_EQ(gAdferdVantar, 0);
    server.clearRules();
    server.setDefault("0", "0");
    server.on(660).reply(hub::lines({Part()}));
    BirtaMatshluta(kLand, 0, false);
    EXPECT_TRUE(w->imFjoleign()->isHidden()); // no farm record: no image
}

TEST_F(HubWindow, AListWithoutPartsOrAFailedOne)
{
    struct Case
    {
        const char *name;
        int result;
        int sql;
        bool open;
        QString status; // the status line; "" not checked
        QString box;    // the last box; "" none
    };
    const Case cases[] = {
        {"no parts", 0, 100, true, FaInformixTexta("100"), ""},
        {"refused", 5, 0, false, "", FaInformixTexta("0")},
        {"an SQL code", 0, 244, false, "", FaInformixTexta("244")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(660).result(c.result).sql(c.sql);
        boxes.clear();
        SkrifaStodulinu(QString());
        const int beeps = korvall::beepCount();
        BirtaMatshluta(kLand, 0, false);
        QApplication::processEvents();
        frmVMhl *w = frmVMhl::loaded();
        EXPECT_EQ(w != nullptr, c.open);
        if (c.open) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->sprVMhl()->maxRows(), 1);
            EXPECT_EQ(row(1), QStringList(12, QString()));
            EXPECT_EQ(gFjoldiMhl, 0);
            EXPECT_EQ(korvall::statusLineText(), c.status);
            EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('/').toStdString();
        } else {
            ASSERT_GE(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, c.box);
            EXPECT_EQ(boxes.last().style, 16);
            EXPECT_GT(korvall::beepCount(), beeps);
        }
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(HubWindow, TheButtonsOfEachMode)
{
    // Each control's state after the load: visible or hidden, enabled or disabled,
    // from a window where every one was hidden and disabled before (the frame only
    // hidden), so that what a mode leaves as it was shows as "hd".
    const char *names[] = {"butBreyta", "butSkra",    "butVelja",   "butEtengi", "butMUppgj", "butHenda",
                           "butSaman",  "cmdFravisa", "framLod",    "butSenda_0", "butSenda_1", "butStofnhl",
                           "butSMat",   "Command1",   "butTilbaka", "butVinnug"};
    struct Case
    {
        const char *name;
        Hamur hamur;
        bool right;    // BREYTA_MANNVIRKI on the parcel
        bool notTaken; // taking it is not offered
        QStringList states;
        bool column10Locked;
        int maBreyta;
    };
    //                                        Breyta Skra  Velja Etengi MUppgj Henda Saman Fravisa framLod Senda0 Senda1 Stofnhl SMat Command1 Tilbaka Vinnug
    const Case cases[] = {
        {"register view, may take it", Hamur::Skra, true, false,
         {"hd", "hd", "hd", "hd", "hd", "hd", "hd", "hd", "he", "hd", "hd", "hd", "hd", "hd", "hd", "ve"}, true, 1},
        {"register view, not offered", Hamur::Skra, true, true,
         {"hd", "hd", "hd", "hd", "hd", "hd", "hd", "hd", "he", "hd", "hd", "hd", "hd", "hd", "hd", "vd"}, true, 1},
        {"register view without the right", Hamur::Skra, false, false,
         {"hd", "hd", "hd", "hd", "hd", "hd", "hd", "hd", "he", "hd", "hd", "hd", "hd", "hd", "hd", "hd"}, true, 0},
        {"working mode", Hamur::Vinnu, true, false,
         {"he", "he", "he", "he", "he", "ve", "he", "he", "ve", "vd", "vd", "ve", "hd", "hd", "hd", "vd"}, false, 7},
        {"working view", Hamur::Skodun, true, false,
         {"ve", "ve", "ve", "hd", "hd", "hd", "hd", "hd", "ve", "hd", "hd", "ve", "ve", "ve", "ve", "hd"}, true, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        if (c.right)
            holdRight("BREYTA_MANNVIRKI", kLand);
        server.on(660).reply(hub::lines({Part()}));
        server.clearLog();
        frmVMhl *w = frmVMhl::instance();
        for (const char *n : names) {
            QWidget *x = control(n);
            x->hide();
            x->setEnabled(qstrcmp(n, "framLod") == 0);
        }
        gMaBreyta = 7;
        korvall::test::setShared(gGagnagrunnur, c.hamur == Hamur::Skra ? 0 : 1);
        gMaBreytaGognum = c.hamur == Hamur::Skodun ? 0 : 1;
        BirtaMatshluta(kLand, c.hamur == Hamur::Skra ? 0 : 1, c.notTaken);
        QStringList states;
        for (const char *n : names) {
            QWidget *x = control(n);
            states << QString(x->isHidden() ? 'h' : 'v') + QString(x->isEnabledTo(x->parentWidget()) ? 'e' : 'd');
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(w->sprVMhl()->isLocked(10, 1), c.column10Locked);
        EXPECT_TRUE(w->sprVMhl()->isLocked(9, 1));
        EXPECT_EQ(gMaBreyta, c.maBreyta);
        // Only the register view asks for the right.
        EXPECT_EQ(sent({660}).size(), c.hamur == Hamur::Skra ? 1 : 0);
        EXPECT_EQ(sent({114}), QStringList{c.hamur == Hamur::Skra ? "660\t40\t0;123456;" : "660\t40\t1;123456;"});
    }
}

TEST_F(HubWindow, ChangingADivisionNumber)
{
    Part unsafe;
    unsafe.mhl = "A'"; // a part number no statement may carry
    Part third;
    third.mhl = "02";
    open(Hamur::Vinnu, {Part(), unsafe, third});
    struct Case
    {
        const char *name;
        int row;
        Qt::Key away; // the key that leaves the row
        int result;   // of 611
        QString statement; // "" none sent
        bool blue;
        QString status;
        QString box; // "" none
    };
    // A refused number stays red; the user is told once, when the key's action ends,
    // and the status line keeps the refusal's cause.
    const QString refused = QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni 611)");
    const Case cases[] = {
        {"saved", 1, Qt::Key_Down, 0, "Update tmat:mhl set skm3 = 77 where landnr= 123456 and mhlnr = '01'", true, "",
         ""},
        {"refused", 3, Qt::Key_Up, 5, "Update tmat:mhl set skm3 = 77 where landnr= 123456 and mhlnr = '02'", false,
         refused, refused},
        {"an unsafe part number", 2, Qt::Key_Down, 0, "", false, "Ekki hægt að vista skiptitölu", ""},
        {"the empty row", 4, Qt::Key_Up, 0, "", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.on(611).result(c.result).once();
        server.clearLog();
        boxes.clear();
        SkrifaStodulinu(QString());
        typeDivision(c.row, "77");
        // Within the row: the changed cell is red, nothing is sent yet.
        EXPECT_EQ(grid()->text(10, c.row), "77");
        EXPECT_EQ(grid()->activeRow(), c.row);
        EXPECT_EQ(grid()->foreColor(10, c.row), kRed);
        EXPECT_TRUE(sent().isEmpty()) << sent().join('\n').toStdString();
        EXPECT_EQ(frmVMhl::loaded()->faerslaBreytt(), 10);

        key(c.away);
        EXPECT_NE(grid()->activeRow(), c.row);
        EXPECT_EQ(sent(), c.statement.isEmpty() ? QStringList() : QStringList{"611\t0\t" + c.statement});
        EXPECT_EQ(grid()->foreColor(1, c.row) == kBlue, c.blue);
        EXPECT_EQ(grid()->foreColor(10, c.row), c.blue ? kBlue : kRed);
        EXPECT_EQ(frmVMhl::loaded()->faerslaBreytt(), 0);
        EXPECT_EQ(korvall::statusLineText(), c.status);
        EXPECT_EQ(boxes.texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
    }
}

// A number taken in with Enter stays in its row unsaved; "Sa&meina/flytja" by its key
// leaves the focus in the grid and reloads the hub. The number is saved first, as
// leaving the row saves it, and the row then shows what the register holds. Leaving
// the row afterwards writes nothing: nobody typed what it shows.
TEST_F(HubWindow, AReloadSavesANumberTypedFirst)
{
    // The move window, closed at once without a move.
    korvall::groups::doors().OpnaFlutningsglugga = [&](const QString &l) { record("OpnaFlutningsglugga", {l}); };
    Part second;
    second.mhl = "02";
    open(Hamur::Vinnu, {Part(), second})->butSaman()->show(); // shown by the take
    typeDivision(1, "77");
    ASSERT_EQ(grid()->foreColor(10, 1), kRed);
    server.clearLog();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(sent().contains("660\t40\t1;123456;"));
    EXPECT_EQ(calls, QStringList{"OpnaFlutningsglugga(123456)"});
    EXPECT_EQ(sent(), QStringList({"611\t0\tUpdate tmat:mhl set skm3 = 77 where landnr= 123456 and mhlnr = '01'",
                                   "660\t40\t1;123456;"}));
    EXPECT_EQ(grid()->text(10, 1), "12");
    EXPECT_NE(grid()->foreColor(10, 1), kRed);
    EXPECT_EQ(frmVMhl::loaded()->faerslaBreytt(), 0);

    server.clearLog();
    grid()->activateWindow();
    grid()->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Down);
    click("butSkra");
    EXPECT_EQ(sent({114}), QStringList());
}

TEST_F(HubWindow, TakingTheParcelIntoTheWorkingDatabase)
{
    struct Case
    {
        const char *name;
        int official;
        int landBook; // 118's answer after the take
        bool reject;  // cmdFravisa shown
        bool notInLandBook;
    };
    const Case cases[] = {
        {"a registrar, a parcel not in the land book", 0, 0, true, true},
        {"a building official, a parcel in it", -1, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        holdRight("BREYTA_MANNVIRKI", kLand);
        gZuzeraduraui = c.official;
        korvall::test::setShared(gMalsnr, 0);
        frmVMhl *w = open(Hamur::Skra, kindsOfParts());
        ASSERT_TRUE(w->butVinnug()->isEnabled());
        // The user holds the parcel already: it is taken again.
        server.on(520).reply({"321;x;V;0;0;"});
        server.on(311).reply({"V;x;x;x;0;x;55;"});
        server.on(118).result(c.landBook);
        server.clearLog();
        click("butVinnug");
        EXPECT_EQ(sent({291}), QStringList({"114\t0\t321;KORVALL;SKODA_VINNUGRUNN;L;123456;", "520\t1\t123456;",
                                       "311\t1\t123456;", "740\t0\t123456;", "107\t0\t321;123456;",
                                       "723\t0\t123456;*;Staðfesta hjá Sýslum;",
                                       "723\t0\t123456;*;Landupplýsingadeild;", "722\t0\t123456;*;Staðfesta;",
                                       "118\t1\t123456;", "660\t40\t1;123456;"}));
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('/').toStdString();
        for (const char *n : {"butHenda", "butSaman", "butSenda_0", "butSenda_1", "framLod", "butSkra", "butBreyta",
                              "butVelja", "butMUppgj", "butEtengi", "butStofnhl"}) {
            EXPECT_TRUE(control(n)->isVisible() && control(n)->isEnabled()) << n;
        }
        EXPECT_EQ(w->cmdFravisa()->isVisible(), c.reject);
        EXPECT_FALSE(w->butVinnug()->isEnabled());
        EXPECT_EQ(w->lblthinglyst()->isVisible(), c.notInLandBook);
        EXPECT_FALSE(grid()->isLocked(10, 2)); // the division number may be changed now
        EXPECT_EQ(panBas->text(), "Vinnugrunnur");
        EXPECT_EQ(gGagnagrunnur, 1);
        EXPECT_EQ(gMaBreytaGognum, 1);
        EXPECT_EQ(gMalsnr, 55);
        EXPECT_TRUE(w->butSenda(0)->property("tag").toString().isEmpty());
        korvall::test::setShared(gGagnagrunnur, 0);
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Landeign er ekki staðfest í þinglýsingarbók" is what the register said of the parcel
// just taken: it goes when the parcel is released, or when the hub loads another
// parcel, and stays while the hub reloads the same one.
TEST_F(HubWindow, TheLandBookNoticeBelongsToTheParcelTaken)
{
    struct Case
    {
        const char *name;
        std::function<void()> then;
        bool shown;
    };
    const Case cases[] = {
        {"reloaded", [] { BirtaMatshluta(kLand, 1, false); }, true},
        {"released",
         [this] {
             boxes.answer(6); // "Hætta við breytingar á lóðinni"
             click("butHenda");
         },
         false},
        {"another parcel", [] { BirtaMatshluta(QStringLiteral("654321"), 0, false); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        holdRight("BREYTA_MANNVIRKI", kLand);
        gZuzeraduraui = 0;
        korvall::test::setShared(gMalsnr, 0);
        frmVMhl *w = open(Hamur::Skra, kindsOfParts());
        server.on(520).reply({"321;x;V;0;0;"});
        server.on(311).reply({"V;x;x;x;0;x;55;"});
        server.on(118).result(0);
        click("butVinnug");
        ASSERT_TRUE(w->lblthinglyst()->isVisible());
        c.then();
        EXPECT_EQ(w->lblthinglyst()->isVisible(), c.shown);
        boxes.clear();
        korvall::test::setShared(gGagnagrunnur, 0);
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(HubWindow, ATakeStopsWhenTheHubCouldNotReloadAfterAPass)
{
    holdRight("BREYTA_MANNVIRKI", kLand);
    frmVMhl *w = open(Hamur::Skra, {Part()});
    ASSERT_TRUE(w->butVinnug()->isEnabled());
    server.clearRules();
    server.setDefault("0", "0");
    holdRight("BREYTA_MANNVIRKI", kLand);
    server.on(520).reply({"321;x;V;0;0;"});
    server.on(311).reply({"V;x;x;x;0;x;55;"});
    server.on(118).result(1);
    // One linked parcel, taken along once the hub's own is in.
    server.on(740).reply({"654321;0;0;;0;;"});
    // The reload after the first take fails: the hub unloads to the register.
    server.on(660).result(0).sql(244);
    panBas->setText(QString());
    server.clearLog();
    boxes.answer(1); // "ATH þessar landeignir verða einnig teknar í þinn vinnugrunn."
    click("butVinnug");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(sent({291}), QStringList({"114\t0\t321;KORVALL;SKODA_VINNUGRUNN;L;123456;", "520\t1\t123456;",
                                        "311\t1\t123456;", "740\t0\t123456;", "107\t0\t321;123456;",
                                        "723\t0\t123456;*;Staðfesta hjá Sýslum;",
                                        "723\t0\t123456;*;Landupplýsingadeild;", "722\t0\t123456;*;Staðfesta;",
                                        "118\t1\t123456;", "660\t40\t1;123456;", "109\t0\t0"}));
    // No hub is left, in working mode or any other, and the register is selected.
    EXPECT_EQ(frmVMhl::loaded(), nullptr);
    EXPECT_EQ(gGagnagrunnur, 0);
    EXPECT_EQ(panBas->text(), "Matsgrunnur");
    // The linked-parcel question, the failed reload's two (the request's and the
    // hub's), and the word that the take stopped.
    ASSERT_EQ(boxes.count(), 4) << boxes.texts().join('/').toStdString();
    EXPECT_EQ(boxes.shown().at(2).text, FaInformixTexta("244"));
    EXPECT_EQ(boxes.last().text, "Matshlutalisti landeignar opnaðist ekki í vinnugrunni. "
                                 "Hætt var við að taka í vinnugrunn: 654321");
    EXPECT_EQ(boxes.last().style, 48);
}

TEST_F(HubWindow, ViewingAnotherUsersWorkingData)
{
    holdRight("BREYTA_MANNVIRKI", kLand);
    holdRight("SKODA_VINNUGRUNN", kLand);
    holdRight("SENDA_NOTENDA", kLand);
    frmVMhl *w = open(Hamur::Skra, {Part()});
    server.on(520).reply({"400;x;V;0;0;"});
    server.on(291).reply({"Anna Jónsdóttir"});
    server.clearLog();
    boxes.answer(6);
    click("butVinnug");
    EXPECT_EQ(sent({291}), QStringList({"114\t0\t321;KORVALL;SKODA_VINNUGRUNN;L;123456;", "520\t1\t123456;",
                                        "116\t0\t321;123456;", "660\t40\t1;123456;",
                                        "114\t0\t321;KORVALL;SENDA_NOTENDA;L;123456;"}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Notandi Anna Jónsdóttir er með eignina í vinnugrunn, skoða vinnugrunn ?");
    EXPECT_EQ(panBas->text(), "Vinnugrunnur, skoða");
    EXPECT_EQ(gGagnagrunnur, 1);
    EXPECT_EQ(gMaBreytaGognum, 0);
    // Viewing only: the parts open, nothing changes.
    for (const char *n : {"butSkra", "butBreyta", "butVelja", "butStofnhl", "butSMat", "Command1", "butTilbaka"})
        EXPECT_TRUE(control(n)->isVisible() && control(n)->isEnabled()) << n;
    for (const char *n : {"butHenda", "butSaman", "cmdFravisa", "butSenda_1"})
        EXPECT_FALSE(control(n)->isVisible()) << n;
    EXPECT_FALSE(w->butVinnug()->isEnabled());
    EXPECT_FALSE(w->optTeg(0)->isEnabled());
    EXPECT_TRUE(grid()->isLocked(10, 1));
    // Sending on offers the holder.
    EXPECT_TRUE(w->butSenda(0)->isVisible() && w->butSenda(0)->isEnabled());
    EXPECT_EQ(w->butSenda(0)->property("tag").toString(), "400");
}

TEST_F(HubWindow, TheFarmRecordOpensItsValuationUnit)
{
    auto &mat = korvall::valuation::doors();
    mat.LesaMatseiningu = [this](const QString &l, const QString &m, const QString &h, const QString &e, int hamur,
                                 bool birta, const QString &f, const QString &k) {
        record("LesaMatseiningu", {l, m, h, e, QString::number(hamur), birta ? "1" : "0", f, k});
        return standIn();
    };
    mat.OpnaNyjaMatseiningu = [this](const korvall::valuation::NyMatseining &g) {
        record("OpnaNyjaMatseiningu", {g.notKodi, g.notTexti, g.mhlnr, g.heinum, g.heiti, g.birtLandnr, g.landnr,
                                       g.sveit, g.notandanr, g.fastanr, g.tag});
        return standIn();
    };
    struct Case
    {
        const char *name;
        QString fastanr;
        Hamur hamur;
        QString call;
        bool locked;
    };
    const QString unit = "LesaMatseiningu(123456|00|||0|1|2001234|Matshlutar)";
    const QString newUnit = "OpnaNyjaMatseiningu(310|Jörð|00|4455|Sandvellir 1|L123-456|123456|Kópavogur|321|"
                            "0000000|Matshlutar)";
    const Case cases[] = {
        {"an existing unit, read-only even in working mode", "2001234", Hamur::Vinnu, unit, true},
        {"a new unit", "0", Hamur::Vinnu, newUnit, false},
        {"a new unit of a record without any number, viewed", "", Hamur::Skodun, newUnit, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(684).reply({"Sandvellir 1"});
        server.on(200).reply({"Kópavogur"});
        Part farm;
        farm.mhl = "00";
        farm.texti = "Jörð";
        farm.landnr = c.fastanr;
        open(c.hamur, {farm});
        calls.clear();
        gValidHeitinr.clear();
        grid()->setActiveCell(3, 1);
        click("butSkra");
        ASSERT_EQ(calls, QStringList{c.call});
        EXPECT_EQ(locked(m_standIns.back().get()), c.locked);
        EXPECT_EQ(gValidHeitinr, "4455");
        EXPECT_EQ(boxes.count(), 0);
    }
}

TEST_F(HubWindow, EachKindOfPartOpensItsWindow)
{
    auto &mat = korvall::valuation::doors();
    mat.OpnaMannvirki = [this](const QString &l, const QString &m, int k) {
        record("OpnaMannvirki", {l, m, QString::number(k)});
    };
    mat.OpnaMatshluta = [this](const QString &l, const QString &m, int h) -> QWidget * {
        record("OpnaMatshluta", {l, m, QString::number(h)});
        return standIn();
    };
    korvall::buildingtable::doors().OpnaSkraningartoflu = [this](const QString &l, const QString &m) {
        record("OpnaSkraningartoflu", {l, m});
        return standIn();
    };
    holdRight("BREYTA_MANNVIRKI", kLand);
    Part building;
    building.adferd = "0";
    building.landnr = "200001";
    Part table;
    table.mhl = "02";
    Part odd;
    odd.mhl = "03";
    odd.teg = "X";
    Part farm;
    farm.mhl = "00";
    farm.landnr = "2001234";
    struct Case
    {
        const char *name;
        Hamur hamur;
        const char *button;
        int row;
        QString call; // "" none
        bool locked;
    };
    const Case cases[] = {
        {"a building part", Hamur::Vinnu, "butSkra", 1, "OpnaMannvirki(200001|01|422)", false},
        {"a building's registration table", Hamur::Vinnu, "butSkra", 2, "OpnaSkraningartoflu(123456|02)", false},
        {"the registration table, viewed", Hamur::Skodun, "butSkra", 2, "OpnaSkraningartoflu(123456|02)", true},
        {"a kind no window edits", Hamur::Vinnu, "butSkra", 3, "", false},
        {"the base record", Hamur::Vinnu, "butBreyta", 2, "OpnaMatshluta(123456|02|-1)", false},
        {"the base record, viewed", Hamur::Skodun, "butBreyta", 1, "OpnaMatshluta(123456|01|-1)", true},
        {"a new part from the empty row", Hamur::Vinnu, "butBreyta", 5, "OpnaMatshluta(123456||-1)", false},
        {"the farm record's base is its unit", Hamur::Vinnu, "butBreyta", 4, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.hamur, {building, table, odd, farm});
        calls.clear();
        const size_t standIns = m_standIns.size();
        server.clearLog();
        grid()->setActiveCell(2, c.row);
        click(c.button);
        if (QString::fromLatin1(c.name).startsWith("the farm record")) {
            // As "&Skráning" does: its unit, and no base record.
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, korvall::notYetAvailableText("Matseining"));
            boxes.clear();
            EXPECT_TRUE(calls.isEmpty());
            continue;
        }
        EXPECT_EQ(calls, c.call.isEmpty() ? QStringList() : QStringList{c.call});
        if (m_standIns.size() > standIns) {
            EXPECT_EQ(locked(m_standIns.back().get()), c.locked);
        }
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_NE(hubw()->cursor().shape(), Qt::WaitCursor);
        if (QLatin1String(c.button) == QLatin1String("butBreyta")) {
            // The right is asked again for the base record, only while working data may change.
            EXPECT_EQ(sent().contains("114\t0\t321;KORVALL;BREYTA_MANNVIRKI;L;123456;"), c.hamur == Hamur::Vinnu);
            EXPECT_EQ(gMaBreyta, c.hamur == Hamur::Vinnu ? 1 : 0);
            EXPECT_EQ(gEigendaLandnr, kLand);
        }
    }

    // A double click opens the part only in the hub's working mode, also when another
    // window holds the link on the working database under a hub in the register's view.
    struct Click
    {
        Hamur hamur;
        int database; // the link's, when the double click comes
        bool opens;
    };
    for (const Click &k : {Click{Hamur::Skra, 0, false}, Click{Hamur::Skra, 1, false}, Click{Hamur::Vinnu, 1, true}}) {
        SCOPED_TRACE(k.database);
        open(k.hamur, {building});
        korvall::test::setShared(gGagnagrunnur, k.database);
        calls.clear();
        grid()->setActiveCell(2, 1);
        const QRect cell = grid()->cellRect(2, 1);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        EXPECT_EQ(calls, k.opens ? QStringList{"OpnaMannvirki(200001|01|422)"} : QStringList());
    }
}

TEST_F(HubWindow, TheFirstPartIsTheChosenOneWhenTheHubOpens)
{
    korvall::valuation::doors().OpnaMannvirki = [this](const QString &l, const QString &m, int k) {
        record("OpnaMannvirki", {l, m, QString::number(k)});
    };
    Part building;
    building.adferd = "0";
    building.landnr = "200001";
    Part surface;
    surface.mhl = "02";
    surface.teg = "P";
    open(Hamur::Vinnu, {building, surface});
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);
    click("butSkra");
    EXPECT_EQ(calls, QStringList{"OpnaMannvirki(200001|01|422)"});
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('/').toStdString();
}

TEST_F(HubWindow, TheParcelsOwnWindows)
{
    QWidget *form = nullptr;
    korvall::land::doors().SaekjaStofnhluta = [&](const QString &l, const QString &h) {
        record("SaekjaStofnhluta", {l, h});
        form = standIn();
        new FeeFrame(form); // the fee frame the hub fills
        return form;
    };
    korvall::owners::doors().SaekjaTengifaerslur = [this](const QString &h, const QString &l, const QString &b) {
        record("SaekjaTengifaerslur", {h, l, b});
    };
    frmVMhl *w = open(Hamur::Vinnu, {Part()});
    server.clearLog();
    gAdgerdKodi = 665;
    click("butStofnhl");
    EXPECT_EQ(calls, QStringList{"SaekjaStofnhluta(123456|Sandvellir)"});
    ASSERT_TRUE(form);
    EXPECT_EQ(sent(), QStringList{"390\t0\t123456;00;"});
    EXPECT_TRUE(form->property("BuidAdVista").toBool());
    EXPECT_EQ(gAdgerdKodi, 0);
    EXPECT_EQ(w->faerslaBreytt(), 0);

    calls.clear();
    click("butSMat");
    EXPECT_EQ(calls, QStringList{"SaekjaTengifaerslur(Sandvellir|123456|L123-456)"});

    // The form that did not open gets nothing.
    korvall::land::doors().SaekjaStofnhluta = [](const QString &, const QString &) -> QWidget * { return nullptr; };
    server.clearLog();
    click("butStofnhl");
    EXPECT_TRUE(sent().isEmpty());

    // Windows not built yet say so, by the names the user knows.
    korvall::land::doors().SaekjaStofnhluta = {};
    korvall::owners::doors().SaekjaTengifaerslur = {};
    click("butStofnhl");
    click("butSMat");
    EXPECT_EQ(boxes.texts(), QStringList({korvall::notYetAvailableText("Breyta landeign"),
                                          korvall::notYetAvailableText("Tengifærslur")}));
    EXPECT_EQ(boxes.last().title, "Matshlutar");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(HubWindow, SendingOnAndDelivering)
{
    korvall::delivery::doors().AfhendaEdaSenda = [this](const QString &s, const QString &b, const QString &l,
                                                        const QString &h, int i, const QString &bl,
                                                        const QString &f) {
        record("AfhendaEdaSenda", {s, b, l, h, QString::number(i), bl, f});
    };
    frmVMhl *w = open(Hamur::Vinnu, {Part()});
    w->butSenda(0)->setProperty("tag", "400");
    click("butSenda_1");
    click("butSenda_0");
    EXPECT_EQ(calls, QStringList({"AfhendaEdaSenda(1000|01|123456|Sandvellir|1|L123-456|400)",
                                  "AfhendaEdaSenda(1000|01|123456|Sandvellir|0|L123-456|400)"}));
    EXPECT_TRUE(w->isVisible()); // the delivery windows reload the hub themselves
}

TEST_F(HubWindow, RejectingTheParcel)
{
    struct Case
    {
        const char *name;
        QString origin; // field 4 of 520: where the parcel came from
        int answer;     // to the question, 0 none
        bool rejected;  // the delivery window carried it out
        bool asked;
        bool closed;
    };
    const Case cases[] = {
        {"the user's own, not rejected after all", "321", 7, false, false, false},
        {"the user's own, rejected", "321", 6, true, true, true},
        {"another's, cancelled in the delivery window", "400", 0, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(200).reply({"Kópavogur"});
        calls.clear();
        korvall::delivery::doors().UndirbuaAfhendingu = [&](const QString &l, const QString &h, const QString &s,
                                                            int m, const QString &b) {
            record("UndirbuaAfhendingu", {l, h, s, QString::number(m), b});
            gAfgreitt = c.rejected ? -1 : 0;
        };
        korvall::worklists::doors().UppfaeraLandeignalista = [this](const QString &l) {
            record("UppfaeraLandeignalista", {l});
        };
        // Shown by the take.
        open(Hamur::Vinnu, {Part()})->cmdFravisa()->show();
        server.on(520).reply({"0;x;F;" + c.origin + ";0;"});
        server.clearLog();
        boxes.clear();
        gAfgreitt = -1;
        if (c.answer)
            boxes.answer(c.answer);
        click("cmdFravisa");
        EXPECT_EQ(boxes.count(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(boxes.last().text, "Þú ert upprunaaðli ætlar þú samt að frávísa?");
        }
        QStringList expected;
        if (c.asked)
            expected << "UndirbuaAfhendingu(123456|Sandvellir|Kópavogur|4|L123-456)";
        if (c.closed)
            expected << "UppfaeraLandeignalista(123456)";
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(frmVMhl::loaded() == nullptr, c.closed);
        // Closed, the hub has switched the server back to the register database.
        EXPECT_EQ(sent().contains("109\t0\t0"), c.closed);
        if (c.closed) {
            EXPECT_EQ(gGagnagrunnur, 0);
            EXPECT_EQ(panBas->text(), "Matsgrunnur");
        }
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(HubWindow, MovingPartsReloadsTheHub)
{
    QString area;
    korvall::groups::doors().OpnaFlutningsglugga = [&](const QString &l) {
        record("OpnaFlutningsglugga", {l});
        area = gValinSvfn;
    };
    open(Hamur::Vinnu, {Part()})->butSaman()->show(); // shown by the take
    server.clearLog();
    click("butSaman");
    EXPECT_EQ(calls, QStringList{"OpnaFlutningsglugga(123456)"});
    EXPECT_EQ(area, "100001*");
    EXPECT_EQ(gValinSvfn, "9100*");
    EXPECT_EQ(sent(), QStringList{"660\t40\t1;123456;"});
}

TEST_F(HubWindow, LeavingTheHub)
{
    struct Case
    {
        const char *name;
        Hamur hamur;
        bool switched; // 109 "0"
    };
    const Case cases[] = {
        {"from the working database", Hamur::Vinnu, true},
        {"from another's working data", Hamur::Skodun, true},
        {"from the register view", Hamur::Skra, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::worklists::doors().UppfaeraLandeignalista = [this](const QString &l) {
            record("UppfaeraLandeignalista", {l, QString::number(gGagnagrunnur)});
        };
        calls.clear();
        panBas->setText("Vinnugrunnur");
        open(c.hamur, {Part()});
        korvall::test::setShared(gMalsnr, 12);
        server.clearLog();
        click("butTilbaka");
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
        EXPECT_EQ(sent(), c.switched ? QStringList{"109\t0\t0"} : QStringList());
        // The list reloads after the switch back.
        EXPECT_EQ(calls, QStringList{"UppfaeraLandeignalista(123456|0)"});
        EXPECT_EQ(panBas->text(), c.switched ? "Matsgrunnur" : "Vinnugrunnur");
        EXPECT_EQ(gMalsnr, 0);
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(gMaBreytaGognum, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The server will not switch back: the program ends.
    frmVMhl *w = open(Hamur::Vinnu, {Part()});
    server.on(109).result(5);
    EXPECT_THROW(w->butTilbaka_Click(), korvall::ProgramEnded);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Villa: 5 loka vinnugrunni, loka forriti");
}

TEST_F(HubWindow, TheRightButtonRaisesTheAttachmentMenu)
{
    int popups = 0;
    QObject::connect(mnuVidhengi, &QMenu::aboutToShow, [&] { ++popups; });
    struct Case
    {
        const char *name;
        bool documents;   // SKJOL
        bool confirmer;   // STADFESTA_MANNVIRKI
        int database;
        bool eskBefore;
        bool popup;
        bool eskAfter;
    };
    const Case cases[] = {
        {"no right to documents", false, true, 1, false, false, false},
        {"a confirmer in the working database", true, true, 1, false, true, true},
        {"a confirmer in the register", true, true, 0, true, true, false},
        {"not a confirmer", true, false, 1, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        if (c.documents)
            holdRight("SKJOL");
        if (c.confirmer)
            holdRight("STADFESTA_MANNVIRKI");
        // The hub's mode, whatever the link's database: the register's view shows no
        // "Skrá Esk prósentur" while another window holds the working database.
        open(c.database == 1 ? Hamur::Vinnu : Hamur::Skra, {Part(), Part()});
        korvall::test::setShared(gGagnagrunnur, 1);
        mnuskraesk->setVisible(c.eskBefore);
        gValmyndListi = 0;
        popups = 0;
        grid()->setActiveCell(5, 1);
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, grid()->cellRect(3, 2).center());
        QApplication::processEvents();
        EXPECT_EQ(popups, c.popup ? 1 : 0);
        EXPECT_EQ(mnuskraesk->isVisible(), c.eskAfter);
        EXPECT_EQ(gValmyndListi, c.popup ? 2 : 0);
        EXPECT_EQ(grid()->activeRow(), c.popup ? 2 : 1);
        if (c.popup) {
            EXPECT_EQ(grid()->activeCol(), 1);
        }
        mnuVidhengi->hide();
    }
}

TEST_F(HubWindow, TheSettlementViewsReadTheParcelAndTheRow)
{
    korvall::owners::doors().SkodaUppgjor = [this](const QString &l, const QString &m, const QString &h,
                                                   const QString &s) { record("SkodaUppgjor", {l, m, h, s}); };
    server.on(200).reply({"Kópavogur"});
    server.on(684).reply({"Sandvellir 3"});
    Part other;
    other.mhl = "02";
    other.landnr = "200001";
    open(Hamur::Vinnu, {Part(), other});
    click("Command1");
    grid()->setActiveCell(1, 2);
    click("butVelja");
    EXPECT_EQ(calls, QStringList({"SkodaUppgjor(123456|%|Sandvellir|Kópavogur)",
                                  "SkodaUppgjor(200001|02|Sandvellir 3|Kópavogur)"}));
}

TEST_F(HubWindow, ReleasingReturnsToTheRegisterView)
{
    holdRight("BREYTA_MANNVIRKI", kLand);
    frmVMhl *w = open(Hamur::Vinnu, {Part()});
    for (QPushButton *b : {w->butHenda(), w->butSaman(), w->cmdFravisa(), w->butSenda(0), w->butSenda(1)})
        b->show();
    server.clearLog();
    boxes.answer(6); // "Hætta við breytingar á lóðinni"
    click("butHenda");
    const QStringList all = sent();
    // Released, the hub reloads in register view before the commit and the switch back.
    const qsizetype reload = all.indexOf("660\t40\t0;123456;");
    ASSERT_GE(reload, 0) << all.join('\n').toStdString();
    EXPECT_GT(all.indexOf("580\t0\t123456;321;1;"), -1);
    EXPECT_LT(all.indexOf("580\t0\t123456;321;1;"), reload);
    EXPECT_GT(all.lastIndexOf("109\t0\t0"), reload);
    EXPECT_EQ(boxes.count(), 1) << boxes.texts().join('/').toStdString();
    EXPECT_TRUE(w->butVinnug()->isVisible() && w->butVinnug()->isEnabled());
    for (QWidget *x : std::initializer_list<QWidget *>{w->butHenda(), w->butSaman(), w->cmdFravisa(), w->butSenda(0),
                                                       w->butSenda(1), w->framLod()})
        EXPECT_FALSE(x->isVisible()) << x->objectName().toStdString();
    for (QWidget *x : std::initializer_list<QWidget *>{w->butSkra(), w->butBreyta(), w->butEtengi(), w->butVelja(),
                                                       w->butMUppgj()})
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
    EXPECT_TRUE(grid()->isLocked(10, 1));
    EXPECT_EQ(gGagnagrunnur, 0);
}

// The list's selection moved on to another parcel while the hub stayed open: the hub's
// own roads reload its own parcel, with its own head, never the one selected since.
TEST_F(HubWindow, ItsReloadsKeepItsOwnParcelWhenTheSelectionMoves)
{
    holdRight("BREYTA_MANNVIRKI", kLand);
    frmVMhl *w = open(Hamur::Vinnu, {Part()});
    const QString head = w->windowTitle();
    const QString shown = control("txtPLandnr")->property("text").toString();
    w->butHenda()->show();
    korvall::test::setShared(gLandnr, QStringLiteral("300300"));
    gBirtLandnr = QStringLiteral("L300300");
    gLandeignHeiti = QStringLiteral("Önnur lóð");
    server.clearLog();
    boxes.answer(6); // "Hætta við breytingar á lóðinni"
    click("butHenda");
    const QStringList all = sent();
    EXPECT_GT(all.indexOf("580\t0\t123456;321;1;"), -1) << all.join('\n').toStdString();
    EXPECT_GT(all.indexOf("660\t40\t0;123456;"), -1) << all.join('\n').toStdString();
    for (const QString &line : all)
        EXPECT_FALSE(line.contains(QLatin1String("300300"))) << line.toStdString();
    EXPECT_EQ(w->landnr(), kLand);
    EXPECT_EQ(w->windowTitle(), head);
    EXPECT_EQ(control("txtPLandnr")->property("text").toString(), shown);
}

// The release closes what it released and nothing more: the released parcel's own
// windows go without a question, another parcel's window kept on the working database
// is asked as the user's close asks it, and one that stays keeps the release from
// starting, with a box that names it; another parcel's window shown while the link read
// the register is left alone.
TEST_F(HubWindow, AReleaseClosesOnlyWhatItReleased)
{
    struct Case
    {
        const char *name;
        QString parcel;
        bool shownOnWorking;
        bool letsGo; // its closing step's answer, when asked
        bool asked;
        bool released;
        bool openAfter;
    };
    const Case cases[] = {
        {"the released parcel's own window", kLand, true, false, false, true, false},
        {"another parcel's window, closed when asked", QStringLiteral("300300"), true, true, true, true, false},
        {"another parcel's window, kept when asked", QStringLiteral("300300"), true, false, true, false, true},
        {"another parcel's window on the register", QStringLiteral("300300"), false, false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        holdRight("BREYTA_MANNVIRKI", kLand);
        frmVMhl *w = open(Hamur::Vinnu, {Part()});
        ASSERT_EQ(gGagnagrunnur, 1);
        w->butHenda()->show();
        auto *other = new QWidget;
        other->setWindowTitle(QStringLiteral("Matshluti - stofn"));
        korvall::setWindowTag(other, QStringLiteral("vg"));
        korvall::setWindowParcel(other, c.parcel);
        int asked = 0;
        korvall::setClosingStep(other, [&asked, &c] {
            ++asked;
            return c.letsGo;
        });
        QPointer<QMdiSubWindow> frame = mdi->addSubWindow(other);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        if (!c.shownOnWorking)
            other->setProperty(korvall::kShownOnWorkingDatabase, false);
        QApplication::setActiveWindow(main.get());
        server.clearLog();
        boxes.clear();
        boxes.answer(6); // "Hætta við breytingar á lóðinni"
        click("butHenda");
        QCoreApplication::processEvents();
        const QStringList all = sent();
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_EQ(all.contains("580\t0\t123456;321;1;"), c.released) << all.join('\n').toStdString();
        EXPECT_EQ(all.contains("803\t0\t"), c.released) << all.join('\n').toStdString();
        EXPECT_EQ(frame && frame->isVisible(), c.openAfter);
        if (c.released) {
            EXPECT_EQ(gGagnagrunnur, 0);
            EXPECT_GT(all.indexOf("109\t0\t0"), -1);
            EXPECT_EQ(boxes.count(), 1) << boxes.texts().join('/').toStdString();
        } else {
            // Nothing written, the hub still in working mode on the working database.
            EXPECT_EQ(gGagnagrunnur, 1);
            EXPECT_TRUE(w->butHenda()->isVisible());
            EXPECT_EQ(boxes.texts().value(1), QStringLiteral("Glugginn „Matshluti - stofn“ er opinn á vinnugrunni. "
                                                            "Ljúktu við hann eða lokaðu honum áður en skipt er "
                                                            "yfir í matsgrunn."))
                << boxes.texts().join('/').toStdString();
        }
        if (frame) {
            korvall::ClosingByProgram byProgram;
            frame->close();
        }
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
