// The checks every new row goes through before "&Staðfesta" creates anything: the
// first refusal of a row, its message and the cell it leaves active.
#include "subdivisionfixture.h"

#include "frmstofnalodir2.h"
#include "nyjarlodir.h"
#include "spreadgrid.h"

#include <functional>

using korvall::land::gHeitiSafn;
using korvall::land::safnLykill;
using subdivision::SubdivisionWindow;

// A case starts from a window with two filled rows, spoils one thing about row 3 or has the server
// refuse it, and presses the confirm button. Row 4 is left as it was, so a creating request in the
// log would mean the run went past the fault. The last box must hold the case's message, and where
// a column is given the active cell must have moved there.
TEST_F(SubdivisionWindow, NewParcelCheckRefusesTheFirstFaultyRow)
{
    // Looked up when a case runs it, since the records are cleared and entered again for each
    // case. at() throws when row 3 has no record, so a case that erases the record cannot use
    // this.
    auto nafn = [] () -> korvall::land::clsHeiti & { return gHeitiSafn().at(safnLykill(3)); };
    const struct
    {
        const char *name;
        std::function<void()> make;
        const char *message;
        int activeCol; // 0: not moved by the check
        const char *title = "";
    } cases[] = {
        {"usage below 0", [&] { grid()->setText(5, 3, "-1"); }, "Notkunarkódi ekki réttur", 5},
        {"usage above 99", [&] { grid()->setText(5, 3, "100"); }, "Notkunarkódi ekki réttur", 5},
        {"empty usage is 0, unknown", [&] { grid()->setText(5, 3, ""); }, "Notkunarkódi ekki til", 5},
        {"unknown usage", [&] { grid()->setText(5, 3, "16"); }, "Notkunarkódi ekki til", 5},
        {"no type", [&] { grid()->setText(6, 3, ""); }, "Vantar gerð landeignar", 6},
        {"plot of four", [&] { grid()->setText(9, 3, "3010"); }, "Lóðarnúmer ekki ílagi!!!", 9},
        {"plot of one", [&] { grid()->setText(9, 3, "3"); }, "Lóðarnúmer ekki ílagi!!!", 9},
        {"the origin's plot", [&] { grid()->setText(9, 3, "30100"); },
         "Þú ert þegar búinn að nota þetta númer í línu 1", 9, "Ath landeignanúmer"},
        {"an earlier parcel's plot", [&] { grid()->setText(9, 3, "30099"); },
         "Þú ert þegar búinn að nota þetta númer í línu 2", 9, "Ath landeignanúmer"},
        {"the other new row's plot", [&] { grid()->setText(9, 3, "30102"); },
         "Þú ert þegar búinn að nota þetta númer í línu 4", 9, "Ath landeignanúmer"},
        {"plot in the register", [&] { server.on(860, "9100;01;30101;0;").sql(268); },
         "Villa: 268 staðgreinir 9100-01-30101 þegar til í Dirurozi", 0},
        {"plot in a working database", [&] { server.on(860, "9100;01;30101;0;").sql(239); },
         "Villa: 239 staðgreinir 9100-01-30101 þegar til í vinnugrunni", 0},
        {"plot check failed", [&] { server.on(860, "9100;01;30101;0;").result(5); },
         "Villa: 5 úthluta landeignanúmeri", 0},
        {"ratio above 99", [&] { grid()->setText(10, 3, "99,5"); }, "Nýtingarhlutfall of hátt!!", 10},
        {"place refused", [&] { server.on(293, "0;0;910001;;;;;;30101;").reply({"V;Staður ekki leyfður;"}); },
         "Staður ekki leyfður", 0},
        {"never named", [&] { gHeitiSafn().erase(safnLykill(3)); },
         "Villa í heiti eða heiti hefur ekki verið skráð", 0, "Villa í heiti"},
        {"blank name", [&] { nafn().setHeiti(" "); }, "Vantar heiti!!!", 0},
        {"no number kind", [&] { nafn().setNumok(""); }, "Vantar að velja skýringu með húsnúmeri", 0},
        {"no designator", [&] { nafn().setGata(""); }, "Ekki búið að velja götu", 0, "Innvíkurbraut 5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        gHeitiSafn().clear();
        // A refusal set up for 860 or 293 by one case must not answer the next one, so the rules
        // are dropped and the normal answers served again.
        server.clearRules();
        server.setDefault("0", "0");
        serveConfirmation();
        open();
        enterTwoRows();
        // Column 13 of row 4 is a place no case expects, so finding the cursor at column 5 of row
        // 3, say, proves that the check moved it.
        grid()->setActiveCell(13, 4);
        c.make();
        server.clearLog();
        boxes->clear();
        click("cmdStadfesta");
        // The request frame may show the server's code first; the check's own word is last.
        ASSERT_GE(messages().size(), 1);
        EXPECT_EQ(messages().last(), QString::fromUtf8(c.message)) << messages().join('\n').toStdString();
        if (*c.title) {
            EXPECT_EQ(boxes->last().title, QString::fromUtf8(c.title));
        }
        if (c.activeCol) {
            EXPECT_EQ(grid()->activeCol(), c.activeCol);
            EXPECT_EQ(grid()->activeRow(), 3);
        }
        // The lookups 171, 860 and 293 are left out of this list because the checks themselves may
        // send them.
        EXPECT_TRUE(server.requestLines({796, 412, 637, 638, 722, 784}).isEmpty()) << "nothing created";
        EXPECT_EQ(grid()->text(1, 3), "");
    }
}

// The empty cell is rewritten as "0" and the lookup carries that same value: 171 goes out with
// "0;1;" where a row of usage 15 sends "15;1;".
TEST_F(SubdivisionWindow, NewParcelCheckEmptyUsageBecomesZero)
{
    serveConfirmation();
    open();
    enterTwoRows();
    grid()->setText(5, 3, "");
    click("cmdStadfesta");
    EXPECT_EQ(grid()->text(5, 3), "0");
    EXPECT_EQ(server.requestLines({171}).first(), "171\t1\t0;1;");
}
