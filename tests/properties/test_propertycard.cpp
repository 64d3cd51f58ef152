// The property cards against the fake server: one 535 reply with every record kind
// read into both cards, the room filter, the opening protocol and its /f switch, the
// view-only mode, the change dialog and the one refill after it, the failures, and
// where the bottom buttons lead.
#include "faerslur.h"
#include "fasteignagluggar.h"
#include "frmfasteign.h"
#include "frmfasteigno.h"
#include "frmnyfasteign.h"
#include "notyetavailable.h"
#include "propertyfixture.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "typing.h"
#include "upphafsstada.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using korvall::SpreadGrid;
using korvall::properties::Fasteignaspjald;
using korvall::test::typeText;
using korvall::test::WhenModal;

namespace {

// The property number that the fixture's rule for 535, the cards and the heads of the replies
// share. It is the plain form; the breakdown card displays it as 230-1490 but still has to send
// 2301490.
const QString kNr = "2301490";
// The log line of one fill. The tests compare the whole list of 535 lines, so how often it occurs
// in an expected list is also the number of fills allowed.
const QString k535 = "535\t40\t2301490;";

// Builds the F record with the three fields the tests vary. The cards show the sum of two amounts
// in it: 41350000 + 7150000 comes out as 48.500.000 in lblFmat. A deed-register field of "0"
// brings up the warning label, while "1" or an empty field leaves it hidden.
QString headLine(const QString &merking = "010101", const QString &thinglyst = "0", const QString &stada = "1")
{
    return "F;2301490;Hlíðarbrekka 3;Lyngvíkurbær;52400000;224.6;41350000;7150000;" + thinglyst
        + ";1110;Einbýlishús;" + merking + ";x;5000210;" + stada + ";230-1490;";
}

// Every record kind, in an order that tries the reading: a room of a later unit and
// one without a unit before any M line, a kind no card knows, a usage unit, an owner
// after the units.
QStringList fullReply(const QString &merking = "010101")
{
    // Only the head follows merking; the units keep 010101 and 010102, so the rooms still find
    // their units. A second reply made with another merking can thus be told from the first by
    // lblMerking alone.
    return {headLine(merking),
            "L;100210;Íbúðarhúsalóð;812,5 m²;Í;L100210;",
            "E;1203654329;Jón Brandsson;50%;A;03.04.2004;15.04.2004;",
            "LE;55016922;Lyngvíkurbær;100%;L;;;",
            "R;0102-02;Geymsla;100;4.5;11.25;010102;",
            "R;S-01;Sameign;12;8.5;21.25;;",
            "N;1;184.8;Hlíðarbrekka 3;Íbúð;Íbúð á hæð;5000210;0101;",
            "M;010101;0101;Íbúð;Íbúð á hæð;1978;7;142.6;m²;4;a;b;Hlíðarbrekka 3;1;5000210;",
            "R;0101-01;Stofa;100;35.5;88.75;010101;",
            "Q;a kind no card knows;",
            "M;010102;0102;Bílskúr;Bílskúr;1980;7;39.8;m²;4;a;b;Hlíðarbrekka 3;1;5000210;",
            "R;0101-02;Eldhús;100;12.25;30.6;010101;",
            "E;2304764419;Guðrún Hallsdóttir;50%;A;03.04.2004;15.04.2004;"};
}

// Gives the text of every cell, hidden rows and columns included, with rows and columns counted
// from 1. An empty cell still yields its separator, so a line beginning with "|" has nothing in
// column 1.
QStringList rows(SpreadGrid *g)
{
    QStringList t;
    for (int row = 1; row <= g->maxRows(); ++row) {
        QStringList cells;
        for (int col = 1; col <= g->maxCols(); ++col)
            cells << g->text(col, row);
        t << cells.join('|');
    }
    return t;
}

// The identifiers of the rooms shown.
QStringList shownRooms(SpreadGrid *g)
{
    // The room filter hides rows and does not remove them, so maxRows() stays the same whatever
    // unit is chosen and each row has to be asked whether it is hidden.
    QStringList t;
    for (int row = 1; row <= g->maxRows(); ++row)
        if (!g->isRowHidden(row))
            t << g->text(1, row);
    return t;
}

// A label that does not exist gives a text such as "<no lblSveit>", so the comparison fails with
// the name in its message and no null pointer is followed.
QString label(QWidget &w, const char *name)
{
    auto *l = w.findChild<QLabel *>(name);
    return l ? l->text() : QStringLiteral("<no %1>").arg(name);
}

// The buttons the card shows, top to bottom and left to right.
QStringList shownButtons(QWidget &w)
{
    // isVisibleTo asks whether the button would show if the card did, so this also works on a card
    // that has not been shown.
    QList<QPushButton *> b;
    for (QPushButton *p : w.findChildren<QPushButton *>())
        if (p->isVisibleTo(&w))
            b << p;
    // findChildren follows the object tree, not the layout. Positions are mapped to the card
    // because buttons may have different parents, and x decides only when two buttons have exactly
    // the same y.
    std::sort(b.begin(), b.end(), [&](QPushButton *x, QPushButton *y) {
        const QPoint px = x->mapTo(&w, QPoint()), py = y->mapTo(&w, QPoint());
        return px.y() != py.y() ? px.y() < py.y() : px.x() < py.x();
    });
    QStringList t;
    for (QPushButton *p : b)
        t << p->text();
    return t;
}

// Gives object names in object-tree order, unsorted, so compare it with a list of several names
// only if that order is known. A button inside a disabled parent counts as disabled.
QStringList enabledButtons(QWidget &w)
{
    QStringList t;
    for (QPushButton *p : w.findChildren<QPushButton *>())
        if (p->isEnabled() && p->isVisibleTo(&w))
            t << p->objectName();
    return t;
}

// A missing button ends only this helper, not the test that called it. When the button opens a
// modal window, whatever is to act in that window must be set up before this call, as the
// WhenModal objects below are.
void click(QWidget &w, const char *button)
{
    auto *b = w.findChild<QPushButton *>(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The column must be a visible one: a hidden column has no width, and the centre of its rectangle
// would not lie on the wanted cell.
void clickRow(SpreadGrid *g, int col, int row)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
}

// Offers two ways to a card: card() fills one without showing it, for looking at its contents, and
// open() goes through the whole opening protocol, for what depends on the shown window, the switch
// or the result.
class PropertyCard : public eignir::Properties
{
protected:
    // Sets the decimal comma and the thousands point, so expected texts such as "184,80" and
    // "48.500.000" do not depend on what the globals held before. The old values are kept for
    // TearDown.
    void SetUp() override
    {
        Properties::SetUp();
        m_decSign = gDecSign;
        m_decSep = gDecSep;
        gDecSign = ",";
        gDecSep = ".";
    }
    void TearDown() override
    {
        // Tests leave the switch at -1 or 0; the next one has to start without it. The globals are
        // put back before the base class tears down, the reverse of SetUp.
        gRofiF = 0;
        gDecSign = m_decSign;
        gDecSep = m_decSep;
        Properties::TearDown();
    }
    // The rule has no once(), so it answers every fill in a test, for instance one for each of the
    // two cards.
    void serve(const QStringList &reply) { server.on(535, kNr + ";").reply(reply); }
    // A card of either kind, filled for the property; fill's result in *filled.
    static std::unique_ptr<Fasteignaspjald> card(bool f, bool *filled = nullptr)
    {
        std::unique_ptr<Fasteignaspjald> c;
        if (f)
            c = std::make_unique<FrmFasteign>();
        else
            c = std::make_unique<FrmFasteigno>();
        // The number has to be set before the fill, which makes its request from it. The card is
        // returned even when the fill fails; only *filled tells.
        c->fasteignnr = kNr;
        const bool ok = c->saekjaGognin();
        if (filled)
            *filled = ok;
        return c;
    }
    // The opening protocol with act run in the card it shows; act must close it.
    bool open(const std::function<void(Fasteignaspjald &)> &act, int *shown = nullptr)
    {
        // A card that act leaves open is closed here with its back button, so an empty act is
        // enough for a test that only asks whether a card appears.
        WhenModal<Fasteignaspjald> user([&](Fasteignaspjald &c) {
            act(c);
            if (c.isVisible())
                click(c, "cmdTilbaka");
        });
        // The result and the count of shown cards are kept apart, so a failed fill can be checked
        // for both: false returned, and no card shown even for a moment.
        const bool result = korvall::properties::OpnaFasteignaspjald(nullptr, kNr);
        if (shown)
            *shown = user.shown();
        return result;
    }

private:
    QString m_decSign, m_decSep;
};

// One reply is read into both cards and compared whole, grid by grid. Owners, land owners and
// rooms must come out alike; the land number, the heading of the units and the units themselves
// differ by card.
TEST_F(PropertyCard, EveryRecordKindIsReadIntoBothCards)
{
    serve(fullReply());
    const QStringList owners = {"120365-4329|Jón Brandsson|50%|A|03.04.2004|15.04.2004",
                                "230476-4419|Guðrún Hallsdóttir|50%|A|03.04.2004|15.04.2004"};
    const QStringList landOwners = {"550169-6922|Lyngvíkurbær|100%|L||"};
    // Rooms keep the order of the reply, not that of their units. The field before the two sizes
    // moves behind them, and the sizes get two decimals: "100;12.25;30.6" becomes
    // "12,25|30,60|100".
    const QStringList rooms = {"0102-02|Geymsla|4,50|11,25|100|010102", "S-01|Sameign|8,50|21,25|12|",
                               "0101-01|Stofa|35,50|88,75|100|010101", "0101-02|Eldhús|12,25|30,60|100|010101"};
    // The N record is a row only on the usage-unit card, where it comes first with no unit
    // identifier. Its cells 102 and 109 are bold: row 1, column 2 ("N1") and row 1, column 9
    // ("184,80"). The breakdown card passes over the record.
    const struct
    {
        const char *name;
        bool f;
        QString number; // after "Fasteignanúmer:"
        QString land;   // after the land-number heading
        QString landTag;
        QString landHead;
        QString frame;
        QStringList units;
        QList<int> hiddenCols;
        QList<int> boldCells; // row * 100 + column
    } cases[] = {
        {"the usage-unit card", true, "F2301490", "100210", "", "Landnúmer:", "Notkunareiningar",
         {"|N1|Hlíðarbrekka 3|0101|Íbúð|Íbúð á hæð|||184,80||",
          "010101||Hlíðarbrekka 3|0101|Íbúð|Íbúð á hæð|1978|7|142,60|m²|4",
          "010102||Hlíðarbrekka 3|0102|Bílskúr|Bílskúr|1980|7|39,80|m²|4"},
         {1},
         {102, 109}},
        {"the unit-breakdown card", false, "230-1490", "L100210", "100210", "Landeignanúmer:",
         "Sundurliðun matseininga",
         {"010101|0101|Íbúð|Íbúð á hæð|1978|7|142,60|m²|4|Hlíðarbrekka 3",
          "010102|0102|Bílskúr|Bílskúr|1980|7|39,80|m²|4|Hlíðarbrekka 3"},
         {},
         {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        bool filled = false;
        auto c = card(k.f, &filled);
        EXPECT_TRUE(filled);
        EXPECT_EQ(c->fasteignnr, kNr);
        EXPECT_EQ(label(*c, "lblFastnr"), k.number);
        EXPECT_EQ(QStringList({label(*c, "lblMerking"), label(*c, "lblHeiti"), label(*c, "lblSveit"),
                               label(*c, "lblFlokkun")}),
                  QStringList({"010101", "Hlíðarbrekka 3", "Lyngvíkurbær", "1110  Einbýlishús"}));
        EXPECT_EQ(QStringList({label(*c, "lblFmat"), label(*c, "lblBrmat"), label(*c, "lblLhmat")}),
                  QStringList({"48.500.000", "52.400.000", "7.150.000"}));
        EXPECT_FALSE(c->findChild<QLabel *>("lblThinglyst")->isHidden());
        EXPECT_EQ(label(*c, "lblThinglyst"), "Fasteign er ekki staðfest í þinglýsingarbók");
        EXPECT_EQ(QStringList({label(*c, "Label_Landnr"), label(*c, "lblLandnr"), label(*c, "lblLtegund"),
                               label(*c, "lblStaerd"), label(*c, "lblGerd")}),
                  QStringList({k.landHead, k.land, "Íbúðarhúsalóð", "812,5 m²", "Í"}));
        // Where the label shows the number with its letter, the tag holds the plain 100210; the
        // usage-unit card shows the plain number already and leaves the tag empty.
        EXPECT_EQ(c->findChild<QLabel *>("lblLandnr")->property("tag").toString(), k.landTag);
        EXPECT_EQ(c->findChild<QWidget *>("frEiningar")->property("title").toString(), k.frame);

        EXPECT_EQ(rows(c->sprEigendur()), owners);
        EXPECT_EQ(rows(c->sprLandeigendur()), landOwners);
        EXPECT_EQ(rows(c->sprEiningar()), k.units);
        EXPECT_EQ(rows(c->sprRymi()), rooms);
        // The first unit's rooms, and the room that belongs to none.
        EXPECT_EQ(shownRooms(c->sprRymi()), (QStringList{"S-01", "0101-01", "0101-02"}));
        for (int col = 1; col <= c->sprEiningar()->maxCols(); ++col)
            EXPECT_EQ(c->sprEiningar()->isColHidden(col), k.hiddenCols.contains(col)) << col;
        // Column 6 holds the identifier of the room's unit. It ties the room to a unit row but is
        // not for the user to see.
        EXPECT_TRUE(c->sprRymi()->isColHidden(6));
        for (int row = 1; row <= c->sprEiningar()->maxRows(); ++row)
            for (int col = 1; col <= c->sprEiningar()->maxCols(); ++col)
                EXPECT_EQ(c->sprEiningar()->isBold(col, row), k.boldCells.contains(row * 100 + col)) << row << col;
        for (SpreadGrid *g : {c->sprEigendur(), c->sprEiningar(), c->sprRymi(), c->sprLandeigendur()})
            EXPECT_TRUE(g->verticalHeader()->isHidden()) << g->objectName().toStdString();
    }
    // One request for each card: all the record kinds come from a single reply. That no box
    // appeared also shows that the unknown Q record is passed over silently.
    EXPECT_EQ(sent({535}), (QStringList{k535, k535}));
    EXPECT_EQ(boxes->texts(), QStringList());
}

// After a click the rooms must match the unit of the new row exactly. Row 1 of the usage-unit card
// has no identifier, so it leaves just S-01, the room without a unit; a row with an identifier
// hides S-01, although it showed right after the fill.
TEST_F(PropertyCard, LeavingAUnitRowShowsOnlyTheRoomsOfTheNewRow)
{
    serve(fullReply());
    const struct
    {
        const char *name;
        bool f;
        int col; // a visible column
        // Each row differs from the one clicked before it, and the first is not the top row,
        // because the filter is tested on moving from one row to another.
        QList<std::pair<int, QStringList>> clicks;
    } cases[] = {
        {"usage-unit card", true, 3,
         {{3, {"0102-02"}}, {1, {"S-01"}}, {2, {"0101-01", "0101-02"}}}},
        {"unit-breakdown card", false, 1, {{2, {"0102-02"}}, {1, {"0101-01", "0101-02"}}}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        auto c = card(k.f);
        // The clicks go to cell positions, which are dependable only once the window is shown and
        // laid out.
        c->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.get()));
        for (const auto &[row, shown] : k.clicks) {
            clickRow(c->sprEiningar(), k.col, row);
            EXPECT_EQ(shownRooms(c->sprRymi()), shown) << "row " << row;
        }
        c->close();
    }
}

// The switch alone decides the class of the card. Being a building official changes nothing on the
// usage-unit card; on the breakdown card it takes away both the class labels and "Breyta
// &fasteign".
TEST_F(PropertyCard, TheSwitchPicksTheCardAndTheOfficialLosesTheClassOnlyOnTheBreakdown)
{
    serve(fullReply());
    const QStringList breakdown = {"Breyta &fasteign", "Þinglýst skjöl", "Úrtekið", "Uppruni", "Sjá sögu",
                                   "Til &baka"};
    const struct
    {
        const char *name;
        int rofiF;
        int official;
        QString cls;
        QString caption;
        QStringList buttons;
        bool classShown;
    } cases[] = {
        {"/f", -1, 0, "FrmFasteign", "Fasteign  F2301490", {"Breyta &fasteign", "Skoða sögu", "Til &baka"}, true},
        {"/f, building official", -1, -1, "FrmFasteign", "Fasteign  F2301490",
         {"Breyta &fasteign", "Skoða sögu", "Til &baka"}, true},
        {"no switch", 0, 0, "FrmFasteigno", "Fasteign", breakdown, true},
        {"no switch, building official", 0, -1, "FrmFasteigno", "Fasteign",
         {"Þinglýst skjöl", "Úrtekið", "Uppruni", "Sjá sögu", "Til &baka"}, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        gRofiF = k.rofiF;
        gZuzeraduraui = k.official;
        server.clearLog();
        int shown = 0;
        const bool result = open(
            [&](Fasteignaspjald &c) {
                // The class is read from the object itself, since the act receives either card
                // through the common base type.
                EXPECT_EQ(c.metaObject()->className(), k.cls);
                EXPECT_EQ(c.windowTitle(), k.caption);
                EXPECT_EQ(shownButtons(c), k.buttons);
                korvall::test::expectNothingCut(&c);
                EXPECT_EQ(c.findChild<QLabel *>("Label_Flokkun")->isVisible(), k.classShown);
                EXPECT_EQ(c.findChild<QLabel *>("lblFlokkun")->isVisible(), k.classShown);
                // Only the breakdown card shows these two buttons, so the tooltips are checked
                // just where the buttons exist and one act serves all the cases.
                if (auto *b = c.findChild<QPushButton *>("cmdUppruni_0")) {
                    EXPECT_EQ(b->toolTip(), "Sjá uppruna fasteignar");
                }
                if (auto *b = c.findChild<QPushButton *>("cmdUppruni_1")) {
                    EXPECT_EQ(b->toolTip(), "Sjá úrteknar fasteignir");
                }
                // Escape is "Til &baka".
                QTest::keyClick(&c, Qt::Key_Escape);
                EXPECT_FALSE(c.isVisible());
            },
            &shown);
        // Leaving with Escape still counts as a successful opening; false is for a fill that
        // failed.
        EXPECT_TRUE(result);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(sent({535}), QStringList{k535});
    }
}

// Each failure is tried with and without the switch. The card must never show, and the one box
// must carry the general message, or the code from the V record when the refusal comes inside the
// rows.
TEST_F(PropertyCard, AFailedFillShowsItsMessageAndNoCard)
{
    const struct
    {
        const char *name;
        // A function rather than a finished rule, because the server's rules are cleared and set
        // again for each value of the switch.
        std::function<void()> rule;
        QStringList boxes;
    } cases[] = {
        {"the request refused", [&] { server.on(535, kNr + ";").result(5); }, {"Tókst ekki að sækja gögn"}},
        {"a silent SQL code", [&] { server.on(535, kNr + ";").sql(99); }, {"Tókst ekki að sækja gögn"}},
        {"a refusal after some rows",
         [&] {
             // Rows stand on both sides of the V record: what was read before it does not save the
             // opening, and the box takes its ORA code from the record.
             server.on(535, kNr + ";").reply({headLine(), "E;1203654329;Jón Brandsson;50%;A;;;", "V;ORA-01403;",
                                              "E;2304764419;Guðrún Hallsdóttir;50%;A;;;", "M;010101;0101;;;;;;;;;;;;;"});
         },
         {"Villa ORA-01403 við að sækja gögn"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        for (int rofiF : {0, -1}) {
            gRofiF = rofiF;
            server.clearRules();
            server.clearLog();
            boxes->clear();
            k.rule();
            int shown = 0;
            EXPECT_FALSE(open([](Fasteignaspjald &) {}, &shown));
            EXPECT_EQ(shown, 0);
            EXPECT_EQ(boxes->texts(), k.boxes);
            if (boxes->count() > 0) {
                EXPECT_EQ(boxes->last().style, 16);
            }
        }
    }
}

// A missing head is not a failure: the fill still returns true, with empty labels and "Breyta
// &fasteign" disabled. A status that is not a number disables that button too, but leaves the
// other labels filled.
TEST_F(PropertyCard, AReplyWithOnlyAHeadOrWithoutOneLeavesTheGridsEmpty)
{
    const struct
    {
        const char *name;
        QStringList reply;
        QString number; // fasteignnr after the fill
        QString heiti;
        bool warning;
        bool change; // "Breyta &fasteign" offered
    } cases[] = {
        {"only a head", {headLine("010101", "1")}, "2301490", "Hlíðarbrekka 3", false, true},
        {"an empty deed-register field", {headLine("010101", "")}, "2301490", "Hlíðarbrekka 3", false, true},
        {"a status that is no number", {headLine("010101", "0", "x")}, "2301490", "Hlíðarbrekka 3", true, false},
        {"no head", {"L;100210;Íbúðarhúsalóð;812,5 m²;Í;L100210;"}, "0002301490", "", false, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        // The number is asked for as it was given, zeros included, so the rule must be keyed on
        // the long form. Afterwards the card takes the number from the head, 2301490; without a
        // head it keeps 0002301490.
        server.on(535, "0002301490;").reply(k.reply);
        FrmFasteigno c;
        c.fasteignnr = "0002301490";
        EXPECT_TRUE(c.saekjaGognin());
        EXPECT_EQ(c.fasteignnr, k.number);
        EXPECT_EQ(label(c, "lblHeiti"), k.heiti);
        EXPECT_EQ(!c.findChild<QLabel *>("lblThinglyst")->isHidden(), k.warning);
        EXPECT_EQ(c.cmdBreyta()->isEnabled(), k.change);
        for (SpreadGrid *g : {c.sprEigendur(), c.sprEiningar(), c.sprRymi(), c.sprLandeigendur()})
            EXPECT_EQ(g->maxRows(), 0);
    }
}

TEST_F(PropertyCard, ViewOnlyLeavesOnlyTilBaka)
{
    serve(fullReply());
    // Set before the cards are made and filled, so that it is in force whenever they decide what
    // to enable.
    gMaBreytaGognum = 0;
    for (bool f : {true, false}) {
        SCOPED_TRACE(f ? "usage-unit card" : "unit-breakdown card");
        auto c = card(f);
        EXPECT_EQ(enabledButtons(*c), QStringList{"cmdTilbaka"});
        // Only the first cell of each grid is asked, which needs at least one row in each; the
        // full reply provides that.
        for (SpreadGrid *g : {c->sprEigendur(), c->sprEiningar(), c->sprRymi(), c->sprLandeigendur()})
            EXPECT_TRUE(g->isLocked(1, 1)) << g->objectName().toStdString();
    }
}

TEST_F(PropertyCard, TheChangeDialogIsFilledFromTheCardWhichRefillsOnceAfter)
{
    const struct
    {
        const char *name;
        int rofiF;
        QString uppruni; // the caption of the dialog's origin label
    } cases[] = {
        {"usage-unit card", -1, "2301490"},
        {"unit-breakdown card", 0, "230-1490"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        gRofiF = k.rofiF;
        server.clearRules();
        server.clearLog();
        // The first rule serves the opening fill and is then used up, so the refill falls to the
        // second. The label changing from 010101 to 010199 proves that the new reply was read, not
        // just asked for.
        server.on(535, kNr + ";").reply(fullReply()).once();
        server.on(535, kNr + ";").reply(fullReply("010199"));
        server.on(802, kNr + ";");
        server.on(501, "");
        server.on(541).prefix();
        server.on(502, "");
        QString after;
        open([&](Fasteignaspjald &c) {
            WhenModal<frmNyFasteign> user([&](frmNyFasteign &d) {
                // The dialog is made the active window and pending events are run first, so that
                // what it does on activation is done before its fields are read.
                QApplication::setActiveWindow(&d);
                QCoreApplication::processEvents();
                EXPECT_EQ(d.parentWidget(), &c);
                EXPECT_EQ(d.windowTitle(), "Breyta fasteign");
                EXPECT_EQ(d.OKButton()->text(), "Staðfesta");
                // The caption follows the form the card displays, 230-1490 on the breakdown card,
                // while the tag has the plain number on both.
                EXPECT_EQ(d.lbluppruni()->text(), k.uppruni);
                EXPECT_EQ(d.lbluppruni()->property("tag").toString(), kNr);
                EXPECT_EQ(QStringList({d.lblheiti()->text(), d.lblsveit()->text(), d.txtflokkun()->text(),
                                       d.txtmerking()->text(), d.FasteignHeinum(), d.FasteignLandnr,
                                       d.Fasteignist120}),
                          QStringList({"Hlíðarbrekka 3", "Lyngvíkurbær", "Einbýlishús", "010101", "5000210",
                                       "100210", "1110: Einbýlishús"}));
                EXPECT_EQ(d.FasteignBreyta, -1);
                EXPECT_EQ(d.FasteignStada, 1);
                // Emptied first, since typing would otherwise add to the 010101 that the card
                // filled in.
                d.txtmerking()->clear();
                typeText(d.txtmerking(), "010199");
                QTest::mouseClick(d.OKButton(), Qt::LeftButton);
            });
            click(c, "cmdBreyta");
            EXPECT_EQ(user.shown(), 1);
            // Read after the click has returned, when the dialog is closed and the refill done,
            // but still inside the act, while the card exists.
            after = label(c, "lblMerking");
        });
        EXPECT_EQ(after, "010199");
        // (802, the dialog's own question, is asked at each of its activations.)
        EXPECT_EQ(sent({535, 501, 541, 502}),
                  (QStringList{k535, "501\t0\t",
                               "541\t0\t2301490;100210;5000210;2301490;010199;1110;Einbýlishús;1; ;", "502\t0\t",
                               k535}));
    }
    EXPECT_EQ(boxes->texts(), QStringList());
}

TEST_F(PropertyCard, ARefillThatIsRefusedKeepsTheCardOpenWithWhatCameBefore)
{
    // The second reply breaks off at the V record after one owner. The card must then hold one
    // owner and no units: the old rows are gone, and those after the refusal are not read.
    server.on(535, kNr + ";").reply(fullReply()).once();
    server.on(535, kNr + ";").reply({headLine("010199"), "E;1203654329;Jón Brandsson;50%;A;;;", "V;ORA-01403;",
                                     "E;2304764419;Guðrún Hallsdóttir;50%;A;;;"});
    server.on(802, kNr + ";");
    bool stillOpen = false;
    // Starting values that cannot pass: if the act never ran, the checks below would fail.
    int owners = -1, units = -1;
    open([&](Fasteignaspjald &c) {
        WhenModal<frmNyFasteign> user(
            [](frmNyFasteign &d) { QTest::mouseClick(d.findChild<QPushButton *>("CancelButton"), Qt::LeftButton); });
        click(c, "cmdBreyta");
        stillOpen = c.isVisible();
        owners = c.sprEigendur()->maxRows();
        units = c.sprEiningar()->maxRows();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(owners, 1);
    EXPECT_EQ(units, 0);
    EXPECT_EQ(boxes->texts(), QStringList{"Villa ORA-01403 við að sækja gögn"});
    // The refill follows a cancelled dialog as well: two 535 requests, and no 541 between them.
    EXPECT_EQ(sent({535, 541}), (QStringList{k535, k535}));
}

TEST_F(PropertyCard, TheDocumentsOpenThroughTheReportsDoor)
{
    serve(fullReply());
    // A reference to the shared door, so that assigning to it changes what the card calls. The
    // saved value has to go back before the test ends, since the door set below also refers to a
    // local list.
    auto &door = korvall::reports::doors().frmskjalalisti;
    const auto saved = door;
    auto c = card(false);

    // Until the documents window is built, its door says so.
    door = nullptr;
    click(*c, "cmdSkjol");
    EXPECT_EQ(boxes->texts(), QStringList{korvall::notYetAvailableText("Þinglýst skjöl")});

    QStringList opened;
    door = [&](const QString &number, const QString &kind) { opened << number + " " + kind; };
    click(*c, "cmdSkjol");
    door = saved;
    // The door gets the plain number, not the 230-1490 on the label, and the kind "F".
    EXPECT_EQ(opened, QStringList{"2301490 F"});
}

// A case passes in either of two ways: the window's own request went out for this property, or the
// box said that the window is not yet available.
TEST_F(PropertyCard, HistoryAndLineageButtonsReachTheirWindowsForThisProperty)
{
    serve(fullReply());
    server.on(536).prefix();
    server.on(885).prefix();
    server.on(887).prefix();
    const struct
    {
        const char *name;
        bool f;
        const char *button;
        int code;       // the request of the window it opens
        QString window; // its name while it is not built
    } cases[] = {
        {"history of the usage-unit card", true, "cmdSaga", 536, "Saga fasteignar"},
        {"history of the breakdown card", false, "cmdSaga", 536, "Saga fasteignar"},
        {"origins", false, "cmdUppruni_0", 885, "Uppruni fasteignar"},
        {"parts taken out", false, "cmdUppruni_1", 887, "Uppruni fasteignar"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        auto c = card(k.f);
        c->show();
        // Two cases share code 536. Without clearing the log, the second would find the first
        // one's request and pass on it.
        server.clearLog();
        boxes->clear();
        // Whatever window the button opens is closed as soon as it shows.
        QTimer closer;
        // The click may not return while a modal window is open, so the closing must come from a
        // timer, which that window's event loop keeps running. The card itself is left alone.
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w != c.get())
                w->close();
        });
        closer.start();
        click(*c, k.button);
        closer.stop();
        const QStringList asked = sent({k.code});
        // section('\t', 2) drops the code and the field after it, leaving the data, which must
        // begin with the property's number.
        const bool reached = !asked.isEmpty() && asked.first().section('\t', 2).startsWith(kNr);
        const bool notYet = boxes->texts().contains(korvall::notYetAvailableText(k.window));
        EXPECT_TRUE(reached || notYet) << asked.join(", ").toStdString() << " / "
                                       << boxes->texts().join(", ").toStdString();
        c->close();
    }
}

} // namespace
