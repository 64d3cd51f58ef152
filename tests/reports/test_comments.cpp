// The comments of a parcel (frmAthugasemd) opened through its door, against the fake
// server: current and older rows, high weight in blue, registering (655) with the text
// cleaned of ";", a refusal that keeps the comment, and the weight that is sent.
#include "athugasemd.h"
#include "frmathugasemd.h"
#include "parcelpapersfixture.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "typing.h"
#include "whenmodal.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
namespace kr = korvall::reports;

namespace {

const QColor kBlue(0, 0, 255);

const QStringList kComments = {
    "01.02.2024;Jón Jónsson;Fyrsta athugasemd;0;12;0;",
    "02.02.2024;Gunna;Mikilvæg;0;13;2;",
    "03.01.2020;Siggi;Gömul athugasemd;1;14;0;",
};

class Comments : public parcelpapers::ParcelPapers
{
protected:
    // Opens the window as the parcel menu does and acts in it; "Til baka" after.
    void open(const std::function<void(frmAthugasemd &)> &act)
    {
        WhenModal<frmAthugasemd> user([&](frmAthugasemd &w) {
            act(w);
            if (w.isVisible())
                w.Command1()->click();
        });
        kr::doors().frmAthugasemd(QStringLiteral("G330200"), QStringLiteral("L330200"));
        EXPECT_EQ(user.shown(), 1);
    }
    // The rows the grid shows, cells joined by "|", "*" in front of a blue row.
    static QStringList shownRows(const SpreadGrid *g)
    {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r) {
            if (g->isRowHidden(r))
                continue;
            QStringList cells;
            int blue = 0;
            for (int c = 1; c <= 4; ++c) {
                cells << g->text(c, r);
                blue += g->foreColor(c, r) == kBlue;
            }
            EXPECT_TRUE(blue == 0 || blue == 4) << "row " << r << " blue in part";
            out << (blue ? "*" : "") + cells.join(u'|');
        }
        return out;
    }
    static void clickRow(SpreadGrid *g, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, row).center());
    }
    // The weight option chosen: "0", "1" or "" for none.
    static QString weight(const frmAthugasemd &w)
    {
        return w.vaegi(0)->isChecked() ? "0" : w.vaegi(1)->isChecked() ? "1" : "";
    }
    static void expectViewing(const frmAthugasemd &w)
    {
        EXPECT_EQ(w.cmdskra()->text(), "Skrá nýja");
        EXPECT_EQ(w.Label1()->text(), "Athugasemd nánar");
        EXPECT_TRUE(w.txtAth()->isReadOnly());
        EXPECT_FALSE(w.vaegi(0)->isEnabled());
        EXPECT_FALSE(w.vaegi(1)->isEnabled());
    }
    static void expectEntering(const frmAthugasemd &w)
    {
        EXPECT_EQ(w.cmdskra()->text(), "Staðfesta");
        EXPECT_EQ(w.Label1()->text(), "Skráðu athugasemd");
        EXPECT_FALSE(w.txtAth()->isReadOnly());
        EXPECT_TRUE(w.vaegi(0)->isEnabled());
        EXPECT_TRUE(w.vaegi(1)->isEnabled());
    }
};

} // namespace

TEST(CommentsLines, ReplyLineAndPayload)
{
    const kr::Athugasemdalina a = kr::lesaAthugasemd(" 02.02.2024 ;Gunna; Mikilvæg ; 0 ;13;2;");
    EXPECT_EQ(a.reitir, QStringList({"02.02.2024", "Gunna", "Mikilvæg", "0"}));
    EXPECT_EQ(QStringList({a.skra.dags, a.skra.notandi, a.skra.text}), QStringList({"02.02.2024", "13", "Mikilvæg"}));
    EXPECT_EQ(a.skra.stada, 0);
    EXPECT_EQ(a.skra.vaegi, 2);
    EXPECT_EQ(kr::lesaAthugasemd("d;x;t;;;;").skra.stada, 0);
    EXPECT_EQ(kr::skraPayload("G330200", 5, "a;b;c", false).toString(), "330200;5;a b,c;0;");
    EXPECT_EQ(kr::skraPayload("330200", 5, "", true).toString(), "330200;5;;1;");
}

// Current comments in the grid, older ones hidden behind the box; the first current
// one in the field; high weight blue with "Hátt"; nothing to type while viewing.
TEST_F(Comments, CurrentRowsShowOlderBehindTheBoxHighInBlue)
{
    server.on(656, "330200;").reply(kComments);
    open([&](frmAthugasemd &w) {
        EXPECT_EQ(w.windowTitle(), "Athugasemdir fyrir  L330200");
        SpreadGrid *g = w.sprListi();
        EXPECT_EQ(shownRows(g), QStringList({"01.02.2024|Jón Jónsson|Fyrsta athugasemd|0", "*02.02.2024|Gunna|Mikilvæg|0"}));
        EXPECT_TRUE(w.SSCsjaeldri()->isVisible());
        EXPECT_FALSE(w.SSCsjaeldri()->isChecked());
        EXPECT_EQ(w.txtAth()->toPlainText(), "Fyrsta athugasemd");
        EXPECT_EQ(w.txtAth()->toolTip(), "Hér sést athugasemdin öll");
        EXPECT_EQ(weight(w), "0");
        expectViewing(w);

        clickRow(g, 2);
        EXPECT_EQ(w.txtAth()->toPlainText(), "Mikilvæg");
        EXPECT_EQ(weight(w), "1");

        w.SSCsjaeldri()->click();
        EXPECT_EQ(shownRows(g).size(), 3);
        EXPECT_EQ(w.txtAth()->toPlainText(), "Mikilvæg");
        clickRow(g, 3);
        EXPECT_EQ(w.txtAth()->toPlainText(), "Gömul athugasemd");
        EXPECT_EQ(weight(w), "0");
        w.SSCsjaeldri()->click();
        EXPECT_EQ(shownRows(g).size(), 2);
        EXPECT_EQ(w.txtAth()->toPlainText(), "");
    });
    EXPECT_EQ(sent({656}), QStringList{"656\t1\t330200;"});
    EXPECT_EQ(boxes->count(), 0);
}

// Nothing current to show: no row, the field and the weight left as they were.
TEST_F(Comments, NothingCurrentLeavesTheFieldEmpty)
{
    const struct
    {
        const char *name;
        QStringList reply;
        int sql;
        bool olderBox;
    } cases[] = {
        {"only older", {"03.01.2020;Siggi;Gömul;1;14;2;", "04.01.2020;Siggi;Eldri;-1;14;0;"}, 0, true},
        {"none", {}, 0, false},
        {"list fails", {}, 100, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(656, "330200;").sql(c.sql).reply(c.reply);
        open([&](frmAthugasemd &w) {
            EXPECT_TRUE(shownRows(w.sprListi()).isEmpty());
            EXPECT_EQ(w.SSCsjaeldri()->isVisible(), c.olderBox);
            EXPECT_EQ(w.txtAth()->toPlainText(), "");
            EXPECT_EQ(weight(w), "");
        });
    }
}

// "Skrá nýja" opens the field with "Venjulegt" chosen; "Staðfesta" sends the text with
// its ";" cleaned and the weight shown, then reloads, back to viewing.
TEST_F(Comments, RegisteringSendsWhatShowsAndReloads)
{
    const struct
    {
        const char *name;
        bool high;
        const char *payload;
    } cases[] = {
        {"normal", false, "330200;5;a b,c;0;"},
        {"high", true, "330200;5;a b,c;1;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        server.on(656, "330200;").once().reply(kComments);
        server.on(656, "330200;").reply(QStringList{QStringLiteral("05.02.2024;Notandi 5;a b,c;0;5;%1;").arg(c.high)} + kComments);
        server.on(655).result(0);
        open([&](frmAthugasemd &w) {
            w.SSCsjaeldri()->click();
            clickRow(w.sprListi(), 2);
            EXPECT_EQ(weight(w), "1");
            w.cmdskra()->click();
            expectEntering(w);
            EXPECT_EQ(w.txtAth()->toPlainText(), "");
            EXPECT_EQ(weight(w), "0");
            QTest::keyClicks(w.txtAth(), "a;b;c");
            if (c.high)
                w.vaegi(1)->click();
            w.cmdskra()->click();
            expectViewing(w);
            EXPECT_EQ(w.txtAth()->toPlainText(), "a b,c");
            EXPECT_EQ(weight(w), c.high ? "1" : "0");
            EXPECT_EQ(shownRows(w.sprListi()).value(0),
                      QString(c.high ? "*" : "") + "05.02.2024|Notandi 5|a b,c|0");
            // Once shown, the box stays; it is cleared for the reload.
            EXPECT_TRUE(w.SSCsjaeldri()->isVisible());
            EXPECT_FALSE(w.SSCsjaeldri()->isChecked());
        });
        EXPECT_EQ(sent({655}), QStringList{QStringLiteral("655\t1\t") + QString::fromUtf8(c.payload)});
        EXPECT_EQ(sent({656}).size(), 2);
        EXPECT_EQ(boxes->count(), 0);
    }
}

// While a new comment is typed, nothing in the grid takes its place: a click on another
// row or on the active one, an arrow key and the box of older comments leave the text,
// the weight and the active row as they were, and "Staðfesta" sends what was typed.
TEST_F(Comments, TheGridLeavesATypedCommentAlone)
{
    server.on(656, "330200;").reply(kComments);
    server.on(655).result(0);
    open([&](frmAthugasemd &w) {
        SpreadGrid *g = w.sprListi();
        // The grid has an active cell only once it had the focus or a click: one here.
        clickRow(g, 1);
        const int active = g->activeRow();
        ASSERT_EQ(active, 1);
        w.cmdskra()->click();
        korvall::test::typeText(w.txtAth(), QStringLiteral("Ný athugasemd"));
        w.vaegi(1)->click();
        const struct
        {
            const char *name;
            std::function<void()> act;
        } acts[] = {
            {"a click on another row", [&] { clickRow(g, 2); }},
            {"a click on the active row", [&] { clickRow(g, active); }},
            {"the arrow key down", [&] { QTest::keyClick(g, Qt::Key_Down); }},
            {"ticking older comments", [&] { w.SSCsjaeldri()->click(); }},
            {"a click on an older row", [&] { clickRow(g, 3); }},
            {"clearing older comments", [&] { w.SSCsjaeldri()->click(); }},
        };
        for (const auto &a : acts) {
            SCOPED_TRACE(a.name);
            a.act();
            expectEntering(w);
            EXPECT_EQ(w.txtAth()->toPlainText(), "Ný athugasemd");
            EXPECT_EQ(weight(w), "1");
            EXPECT_EQ(g->activeRow(), active);
        }
        w.cmdskra()->click();
        expectViewing(w);
    });
    EXPECT_EQ(sent({655}), QStringList{"655\t1\t330200;5;Ný athugasemd;1;"});
    EXPECT_EQ(boxes->count(), 0);
}

// A refused registration says so and keeps the comment open for another try, which
// then goes through.
TEST_F(Comments, ARefusedRegistrationKeepsTheComment)
{
    server.on(656, "330200;").reply(kComments);
    server.on(655).once().result(3);
    server.on(655).result(0);
    open([&](frmAthugasemd &w) {
        w.cmdskra()->click();
        korvall::test::typeText(w.txtAth(), QStringLiteral("Lóð; mæld"));
        w.vaegi(1)->click();
        w.cmdskra()->click();
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, "Tókst ekki að skrá færslu");
        EXPECT_EQ(boxes->last().style, 16);
        expectEntering(w);
        EXPECT_EQ(w.txtAth()->toPlainText(), "Lóð  mæld");
        EXPECT_EQ(weight(w), "1");
        EXPECT_EQ(sent({656}).size(), 1);
        korvall::test::endUserAction(); // the user presses again
        w.cmdskra()->click();
        expectViewing(w);
    });
    EXPECT_EQ(sent({655}), QStringList({"655\t1\t330200;5;Lóð  mæld;1;", "655\t1\t330200;5;Lóð  mæld;1;"}));
    EXPECT_EQ(sent({656}).size(), 2);
    EXPECT_EQ(boxes->count(), 1);
}
