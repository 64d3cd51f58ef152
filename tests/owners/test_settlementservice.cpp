// The settlement services against the fake server: starting a settlement (322), the
// view's unit columns (790) and its rows placed by their codes (271), and a new
// reference number (214).
#include "test_settlementfixture.h"

#include "frame.h"
#include "messages.h"
#include "statusline.h"
#include "spreadgrid.h"
#include "uppgjorsthjonusta.h"
#include "whenmodal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMap>
#include <QTabWidget>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
namespace ow = korvall::owners;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class SettlementService : public uppgjor::SettlementTest
{
};

// The values of a placed line as "column=value", in order.
QStringList gildi(const ow::Uppgjorsrod &r)
{
    // A value "112,5" placed in column 3 becomes "3=112,5". The order of the line is kept, so the
    // comparison also catches values placed in the wrong order.
    QStringList l;
    for (const ow::Uppgjorsgildi &g : r.gildi)
        l << QStringLiteral("%1=%2").arg(g.dalkur).arg(g.gildi);
    return l;
}

} // namespace

// Each start is a user action of its own. Status 10 only beeps in the window: the
// status line then keeps the refusal's cause; an SQL refusal is told in words there.
TEST_F(SettlementService, StartingASettlementBeepsOnARefusal)
{
    // A refusal can come as the reply's status (result) or as an SQL code (sql). Both beep, but
    // they leave different texts in the status line.
    const struct
    {
        const char *name;
        int result, sql;
        bool beep;
        QString stada;
    } cases[] = {
        {"started", 0, 0, false, ""},
        {"status 10", 10, 0, true, "Tókst ekki að uppfæra færslu, svarkóði 10 (beiðni 322)"},
        {"refused", 0, 100, true, "Fann ekki færslu"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        SkrifaStodulinu(QString());
        boxes->clear();
        server.on(322).result(c.result).sql(c.sql);
        // The counter is a running total, so only the difference across the call tells whether
        // this case beeped.
        const int beeps = korvall::beepCount();
        // The blanks around the number and the letter are deliberate: the request must carry them
        // trimmed, "100230;J;".
        HefjaUppgjor(QStringLiteral(" 100230 "), QStringLiteral("J "), QStringLiteral("Lyngásvegur 3"),
                     QStringLiteral("Lyngvíkurbær"));
        EXPECT_EQ(sent({322}), QStringList{"322\t0\t100230;J;"});
        EXPECT_EQ(korvall::beepCount() > beeps, c.beep);
        EXPECT_EQ(korvall::statusLineText(), c.stada);
        EXPECT_EQ(boxes->count(), 0);
        QCoreApplication::processEvents();
    }
}

TEST_F(SettlementService, EachCodePlacesItsValue)
{
    // Unit keys and their columns, which start at 7 after the six fixed ones.
    const QMap<QString, int> einingar{{"2301401", 7}, {"2301402", 8}, {"9", 9}};
    // A key without a column gives 0, which makes the reader skip that value and go on:
    // "2301499;3;" places nothing, while the "L;8;" after it still lands in column 6.
    const auto dalkur = [&einingar](const QString &k) { return einingar.value(k, 0); };
    const struct
    {
        const char *name;
        // Decides which code gives the row's share. In the "part" case the share is the 35 of P
        // although L says 40; in the "parcel" case it is the 40 of L.
        bool hlutiMhl;
        QString lina;
        int sidastiFyrir; // the column written last before the line
        // After the unit and its place the line is pairs of code and value. In "parcel", Z, R, X
        // and L go to columns 3, 4, 5 and 6, and the key 2301401 goes to its column 7. In "part",
        // M and then P both write column 5.
        QStringList gildi;
        // V strikes the row out wherever it stands in the line. It places no value and leaves the
        // last column as it was.
        bool strikud;
        double hlutur;
        int sidastiEftir;
    } cases[] = {
        {"parcel", false, "2301401;01-0001;Z;112,5;R;10;X;12,5;L;40;2301401;1;", 0,
         {"3=112,5", "4=10", "5=12,5", "6=40", "7=1"}, false, 40, 7},
        {"part", true, "2301401;01-0001;S;10;M;30;L;40;P;35;", 0, {"4=10", "5=30", "6=40", "5=35"}, false, 35, 5},
        {"V first", false, "2301402;01-0002;V;;L;20;", 0, {"6=20"}, true, 20, 6},
        {"V last", false, "2301402;01-0002;L;5;V;;", 0, {"6=5"}, false, 5, 6},
        {"Q takes the last column of an earlier line", false, "2301402;01-0002;Q;0,75;", 8, {"8=0,75"}, false, 0, 8},
        {"Q before any", false, "2301402;01-0002;Q;0,75;L;3;", 0, {"6=3"}, false, 3, 6},
        {"unknown unit key skipped", false, "2301402;01-0002;2301499;3;L;8;", 0, {"6=8"}, false, 8, 6},
        {"a key past 9 ends the line", false, "2301402;01-0002;L;8;91;2;Z;1;", 0, {"6=8"}, false, 8, 6},
        {"unknown code ends the line", false, "2301402;01-0002;K;1;L;9;", 4, {}, false, 0, 4},
        {"empty code ends the line", false, "2301402;01-0002;;;L;9;", 0, {}, false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int sidasti = c.sidastiFyrir;
        // sidasti goes in as the last column written and comes out updated. Q has no column of its
        // own and writes to that one: with 8 from an earlier line it gives "8=0,75", with 0 its
        // value is dropped.
        const ow::Uppgjorsrod r = ow::lesaUppgjorslinu(c.lina, c.hlutiMhl, dalkur, sidasti);
        EXPECT_EQ(r.svid1, c.lina.section(';', 0, 0));
        EXPECT_EQ(gildi(r), c.gildi);
        EXPECT_EQ(r.yfirstrikud, c.strikud);
        EXPECT_DOUBLE_EQ(r.hlutur, c.hlutur);
        EXPECT_EQ(sidasti, c.sidastiEftir);
    }
}

TEST_F(SettlementService, TheViewOfAPartShowsItsUnitColumnsRowsAndTotal)
{
    server.on(790, "100230;01;M;").reply({"2301401;", "2301402;", "&&&&;"});
    server.on(271, "100230;01;M;")
        .reply({"2301401;01-0001;Z;112,5;X;62,5;2301401;1;", "2301402;01-0002;V;;X;37,5;2301402;1;"});
    QStringList hausar, rod1, stada;
    // The flags start at the opposite of what is expected, so a handler that never ran cannot
    // pass.
    bool strikud1 = true, strikud2 = false, laest = false;
    WhenModal<frmUppgj> gluggi([&](frmUppgj &w) {
        SpreadGrid *g = w.sprSkoda();
        for (int d = 1; d <= g->maxCols(); ++d)
            hausar << g->headText(d);
        // value() is read here, not text(): the line's "112,5" comes back as "112.5", with a
        // point.
        for (int d = 1; d <= g->maxCols(); ++d)
            rod1 << g->value(d, 1);
        strikud1 = g->gridModel()->isStrikeOut(1, 1);
        // The struck row is tested at its first and its last column, as the line must run across
        // the unit columns too.
        strikud2 = g->gridModel()->isStrikeOut(1, 2) && g->gridModel()->isStrikeOut(8, 2);
        // Two lines give three rows, so the grid keeps one beyond them.
        laest = g->isLocked(8, 2) && g->maxRows() == 3;
        stada << w.windowTitle() << w.lblSamt()->text() << w.lblSamtala()->text() << w.labMhlnr()->text()
              << (w.Label5()->isHidden() ? "hidden" : "shown") << QString::number(w.tabTengi()->currentIndex());
        w.reject();
    });
    SkodaUppgjor(QStringLiteral("100230"), QStringLiteral("01"), QStringLiteral("Lyngásvegur 3"),
                 QStringLiteral("Lyngvíkurbær"));
    ASSERT_EQ(gluggi.shown(), 1);
    EXPECT_EQ(sent({790, 271}), (QStringList{"790\t40\t100230;01;M;", "271\t40\t100230;01;M;"}));
    // The first six headings are fixed; two units make eight columns.
    EXPECT_EQ(hausar.mid(6), (QStringList{"Y2301401", "Y2301402"}));
    EXPECT_EQ(rod1, (QStringList{"2301401", "01-0001", "112.5", "", "62.5", "", "1", ""}));
    EXPECT_FALSE(strikud1);
    EXPECT_TRUE(strikud2);
    EXPECT_TRUE(laest);
    // The total of 100% is 62,5 + 37,5, the X values of both lines, so the struck row counts as
    // well.
    EXPECT_EQ(stada, (QStringList{"Uppgjör Lyngásvegur 3 L100230, matshluti 01", "Samt. Mhlprós.:", "100%", "01",
                                  "shown", "0"}));
}

TEST_F(SettlementService, TheParcelViewWithNoLinesShowsAnEmptyGridAndARefusalNothing)
{
    // An empty reply is a success without lines: the view still opens, with a bare "%" for its
    // total.
    server.on(790).reply({});
    server.on(271, "100230;%;L;").reply({});
    QStringList stada;
    WhenModal<frmUppgj> gluggi([&](frmUppgj &w) {
        stada << w.windowTitle() << w.lblSamt()->text() << w.lblSamtala()->text()
              << (w.labMhlnr()->isEnabled() ? "enabled" : "disabled") << (w.Label5()->isHidden() ? "hidden" : "shown")
              << QString::number(w.sprSkoda()->maxCols()) << w.sprSkoda()->text(1, 1);
        w.reject();
    });
    SkodaUppgjor(QStringLiteral("100230"), QStringLiteral("%"), QStringLiteral("Lyngásvegur 3"),
                 QStringLiteral("Lyngvíkurbær"));
    ASSERT_EQ(gluggi.shown(), 1);
    EXPECT_EQ(stada, (QStringList{"Uppgjör Lyngásvegur 3 L100230", "Samt. lóðarprós.:", "%", "disabled", "hidden",
                                  "7", ""}));

    server.clearRules();
    server.on(790).reply({});
    server.on(271).sql(100);
    SkodaUppgjor(QStringLiteral("100230"), QStringLiteral("%"), QStringLiteral("Lyngásvegur 3"), QString());
    // The same WhenModal is still waiting and its count runs on, so 1 means that the refused call
    // opened no second view.
    EXPECT_EQ(gluggi.shown(), 1);
}

TEST_F(SettlementService, ANewReferenceNumberOrSixZeros)
{
    // The refused case has a line in its reply as well, to show that the SQL code decides and the
    // line is not used.
    const struct
    {
        const char *name;
        QStringList svar; // reply lines
        int sql;
        QString numer;
    } cases[] = {
        {"given", {" 004711 "}, 0, "004711"},
        {"no line", {}, 0, "000000"},
        {"refused", {"004711"}, 100, "000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        server.on(214).reply(c.svar).sql(c.sql);
        // Blanks are trimmed on both sides: " 2301401 " is sent as "2301401", and the reply "
        // 004711 " comes back as "004711".
        EXPECT_EQ(SaekjaTilvisunarnumer(QStringLiteral(" 2301401 "), QStringLiteral("5")), c.numer);
        EXPECT_EQ(sent({214}), QStringList{"214\t1\t2301401;5;"});
    }
}
