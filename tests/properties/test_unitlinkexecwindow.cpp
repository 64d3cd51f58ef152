// "&Framkvæma" in the unit-linking window, driven as the user drives it on the
// fixture's parcel: units added with ">>", the target's holder checked and the parcel
// taken (520, 740, 107, 741), the pending list sent (727), the lists reloaded and the
// valuation recomputed (728), and what each answer of 727 leaves.
#include "unitlinkingfixture.h"

#include "boxloop.h"
#include "faerslur.h"
#include "hubstandin.h"
#include "sharedstate.h"
#include "statusline.h"
#include "worklistsdoors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using tengja::UnitLinking;

namespace {

const QString kHeld = "520\t1\t100220;";

class UnitLinkExecutionWindow : public UnitLinking
{
protected:
    // A second unit without property under the first name key; no case is open.
    void SetUp() override
    {
        UnitLinking::SetUp();
        korvall::test::setShared(gMalsnr, 0);
        tengja::Eining e;
        e.eining = "01050001";
        e.hlutverk = "2";
        e.stadsetning = "0105";
        einingar << e;
    }
    // The user picks the unit in lstvFRA and presses ">>".
    void add(const QString &unit)
    {
        QTreeWidget *fra = list("lstvFRA");
        const int r = row(fra, unit);
        ASSERT_GE(r, 0) << unit.toStdString();
        click(fra, r);
        press(button("cmdBaetaVid"));
    }
    // The linked units of 2320001 as 538 answers them, with these units linked too
    // once the list has been executed.
    void linkedAfter(const QStringList &units)
    {
        QStringList before, after;
        for (const tengja::Tengd &t : tengdar.value("2320001"))
            before << t.lina();
        after = before;
        for (const QString &u : units) {
            tengja::Tengd t;
            t.eining = u;
            after << t.lina();
        }
        server.on(538, "2320001;").once().reply(before << "&;");
        server.on(538, "2320001;").reply(after << "&;");
    }
};

TEST_F(UnitLinkExecutionWindow, AddingUnitsExecutingAndReloadingSendsThisAndNothingElse)
{
    server.on(520, "100220;").reply({"5;;W;5;0;"});
    linkedAfter({"01030001", "01050001"});
    server.on(727, "5;2320001;01010001;1;01030001;01050001;");
    server.on(728, "2320001,01010001,2320001;5;");
    open();

    add("01030001");
    add("01050001");
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g", "01030001", "01050001"}));
    EXPECT_EQ(button("cmdhaetta")->text(), "&Hætta við");
    ASSERT_TRUE(button("cmdFramkvaema")->isEnabled());
    EXPECT_TRUE(server.requestLines().isEmpty());

    press(button("cmdFramkvaema"));
    EXPECT_EQ(server.requestLines(),
              (QStringList{kHeld, "291\t1\t5;Gestir;", "727\t0\t5;2320001;01010001;1;01030001;01050001;",
                           "538\t40\t2320001;", "537\t0\t100220;0;100220;", "726\t40\t5000220;",
                           "728\t0\t2320001,01010001,2320001;5;", "720\t0\t100220;1;"}));
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('|').toStdString();
    // The reloaded list holds what the server linked; nothing waits.
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g", "01030001g", "01050001g"}));
    EXPECT_EQ(button("cmdhaetta")->text(), "Til &baka");
    EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
    EXPECT_TRUE(button("cmdAdur")->isEnabled());
}

TEST_F(UnitLinkExecutionWindow, APropertyOfAnOriginParcelTakesNoUnits)
{
    fasteignir << eignir::Eign::of("2320009", "010109", "1", tengja::kTilLandnr);
    open();
    click(list("lstvFasteignir"), row(list("lstvFasteignir"), "F2320009"));
    add("01030001");
    server.clearLog();
    press(button("cmdFramkvaema"));
    EXPECT_EQ(boxes->texts(), QStringList{"þú ert reyna að tengja við fasteign á uppruna landeign"});
    EXPECT_EQ(boxes->last().style, 16);
    EXPECT_TRUE(server.requestLines().isEmpty());
    EXPECT_TRUE(button("cmdFramkvaema")->isEnabled());
}

// Who holds the target decides what is sent before the pending list, and whether it is.
struct HolderCase
{
    const char *name;
    QString state;        // the line of 520; empty: no working database knows it (100)
    int answer;           // to the question about the linked parcels; 0 none asked
    QStringList requests; // 520, 740, 107, 741, 727
    QString message;      // the last box
};

class UnitLinkExecutionHolder : public UnitLinkExecutionWindow, public ::testing::WithParamInterface<HolderCase>
{
};

TEST_P(UnitLinkExecutionHolder, DecidesWhatIsSent)
{
    const HolderCase &k = GetParam();
    if (k.state.isEmpty())
        server.on(520, "100220;").sql(100);
    else
        server.on(520, "100220;").reply({k.state});
    server.on(291, "7;Gestir;").reply({"Sjö"});
    server.on(740, "100220;").reply({"100221;0;0;;0;;", "100222;0;0;;0;;", "&&&"});
    server.on(107).prefix();
    server.on(741).prefix();
    server.on(727).prefix();
    server.on(728).prefix();
    if (k.answer)
        boxes->answer(k.answer);
    open();
    add("01030001");
    press(button("cmdFramkvaema"));
    EXPECT_EQ(server.requestLines({520, 740, 107, 741, 727}), k.requests);
    ASSERT_FALSE(boxes->texts().isEmpty());
    EXPECT_EQ(boxes->texts().constLast(), k.message);
    const bool sent = k.requests.constLast().startsWith("727");
    // Stopped before 727: the pending unit waits and can be executed again.
    EXPECT_EQ(button("cmdFramkvaema")->isEnabled(), !sent);
    EXPECT_EQ(rows(list("lstvTIL")).contains("01030001"), !sent);
}

const QString kLinkedQuestion = "Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \nLnr : 100221\nLnr : "
                                "100222\n\nATH þessar landeignir verða einnig teknar í þinn vinnugrunn.";

INSTANTIATE_TEST_SUITE_P(
    UnitLinkExecution, UnitLinkExecutionHolder,
    ::testing::Values(
        HolderCase{"another user",
                   "7;;W;5;0;",
                   0,
                   {kHeld},
                   "Vinsamlegast athugið að lóðin er þegar í vinnugrunni.\nSjö(7) hefur lóðina í vinnugrunni. Tenging "
                   "verður ekki framkvæmd"},
        HolderCase{"free, with two linked parcels",
                   "",
                   1,
                   {kHeld, "740\t0\t100220;", "107\t0\t5;100220;", "107\t0\t5;100221;", "107\t0\t5;100222;",
                    "741\t0\t100220;100221;5;3200;", "741\t0\t100220;100222;5;3200;",
                    "727\t0\t5;2320001;01010001;1;01030001;"},
                   kLinkedQuestion},
        HolderCase{"free, the linked parcels declined", "", 2, {kHeld, "740\t0\t100220;"}, kLinkedQuestion}),
    [](const ::testing::TestParamInfo<HolderCase> &i) {
        return QString::fromUtf8(i.param.name).replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
    });

// A free target with two linked parcels, each step refused in turn (-1 from the server
// among the codes): a refused tie (741) is told by its parcel and the execution goes on
// with the next parcel and the link; a refused link (727) or valuation (728) is told by
// the property it links to. The ties go into the case of the window's own parcel, not
// the one current as it opened or later.
TEST_F(UnitLinkExecutionWindow, EachRefusedStepIsNamedWithItsCauseAndTheRestGoesOn)
{
    const QString tieA = "741\t0\t100220;100221;5;4711;";
    const QString tieB = "741\t0\t100220;100222;5;4711;";
    const struct
    {
        const char *name;
        int code;
        QString payload; // the refused request's, at its start
        int sql;
        int result;
        QString item; // what the screen names it by
        QStringList sent; // the ties as sent, then the codes of 727 and 728
    } cases[] = {
        {"a tie by SQL -1", 741, "100220;100221;", -1, 0, "100221", {tieA, tieB, "727", "728"}},
        {"a tie in the result field", 741, "100220;100221;", 0, 5, "100221", {tieA, tieB, "727", "728"}},
        {"the link by SQL -1", 727, "5;2320001;", -1, 0, "F2320001", {tieA, tieB, "727"}},
        {"the link in the result field", 727, "5;2320001;", 0, 5, "F2320001", {tieA, tieB, "727"}},
        {"the valuation by SQL -1", 728, "2320001,", -1, 0, "F2320001", {tieA, tieB, "727", "728"}},
        {"the valuation in the result field", 728, "2320001,", 0, 5, "F2320001", {tieA, tieB, "727", "728"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetServer();
        malsnr = 4711;
        korvall::test::setShared(gMalsnr, 4822);
        if (c.sql != 0)
            server.on(c.code, c.payload).prefix().sql(c.sql);
        else
            server.on(c.code, c.payload).prefix().result(c.result);
        server.on(520, "100220;").sql(100);
        server.on(740, "100220;").reply({"100221;0;0;;0;;", "100222;0;0;;0;;", "&&&"});
        for (int code : {107, 741, 727, 728})
            server.on(code).prefix();
        open();
        // Another road makes another case current while the window is open.
        korvall::test::setShared(gMalsnr, 0);
        add("01030001");
        boxes->clear();
        boxes->answer(1);
        SkrifaStodulinu(QString());
        press(button("cmdFramkvaema"));
        QCoreApplication::processEvents();
        QStringList sent;
        for (const QString &line : server.requestLines({741, 727, 728}))
            sent << (line.startsWith("741") ? line : line.section('\t', 0, 0));
        EXPECT_EQ(sent, c.sent);
        // Its name, the refused request and the server's code, in one text on screen.
        const QString value = QString::number(c.sql != 0 ? c.sql : c.result);
        QStringList shown = boxes->texts();
        shown << korvall::statusLineText();
        const bool named = std::any_of(shown.cbegin(), shown.cend(), [&](const QString &t) {
            return t.contains(c.item) && t.contains(QString::number(c.code))
                && t.contains(QRegularExpression("(?<![0-9])" + QRegularExpression::escape(value) + "(?![0-9])"));
        });
        EXPECT_TRUE(named) << shown.join(" | ").toStdString();
        // A refusal is no record missing: an SQL code of the link or the valuation is
        // not told as "Færsla fannst ekki".
        EXPECT_TRUE(shown.filter("fannst ekki").isEmpty()) << shown.join(" | ").toStdString();
        window.reset();
    }
}

// The ties go under the case of the window's own parcel, whatever case is current (the
// window opened from link records whose hub, and its case, are gone, or another
// parcel's) and whatever case a hub on another parcel holds: its state record's; when
// that cannot be read, or names no case (0), nothing is taken or tied and the window
// names its parcel, once.
TEST_F(UnitLinkExecutionWindow, TheTiesGoUnderTheParcelsOwnCaseOrNotAtAll)
{
    struct HubWithCase : korvall::test::HubStandIn
    {
        bool vinnuhamur() const override { return true; }
        int malsnr() const override { return 4711; }
    };
    const struct
    {
        const char *name;
        int current; // gMalsnr as the window opens
        int record;  // the case the state record (311) of L100220 names
        int sql;     // of the state record
        int result;
        bool otherHub; // a hub holds L100300 in working mode under case 4711
        QStringList sent; // 107 and 741
    } cases[] = {
        {"another parcel's case current", 4822, 3201, 0, 0, false,
         {"107\t0\t5;100220;", "107\t0\t5;100221;", "741\t0\t100220;100221;5;3201;"}},
        {"no case current", 0, 3201, 0, 0, false,
         {"107\t0\t5;100220;", "107\t0\t5;100221;", "741\t0\t100220;100221;5;3201;"}},
        {"a hub on another parcel under its case", 4822, 3201, 0, 0, true,
         {"107\t0\t5;100220;", "107\t0\t5;100221;", "741\t0\t100220;100221;5;3201;"}},
        {"the state record names case 0", 0, 0, 0, 0, false, {}},
        {"the state record names case 0, a hub on another parcel", 4822, 0, 0, 0, true, {}},
        {"the case read refused by SQL 239", 4822, 3201, 239, 0, false, {}},
        {"the case read refused by SQL -1", 0, 3201, -1, 0, false, {}},
        {"the case read refused in the result field", 4822, 3201, 0, 5, false, {}},
    };
    HubWithCase hub;
    hub.txtPLandnr()->setProperty("tag", QStringLiteral("100300"));
    auto &wl = korvall::worklists::doors();
    const auto savedHub = wl.frmVMhl;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetServer();
        malsnr = c.record;
        wl.frmVMhl = c.otherHub ? std::function<korvall::worklists::HubWindow *()>([&hub] { return &hub; })
                                : savedHub;
        if (c.sql != 0)
            server.on(311, "100220;").sql(c.sql);
        else if (c.result != 0)
            server.on(311, "100220;").result(c.result);
        server.on(520, "100220;").sql(100);
        server.on(740, "100220;").reply({"100221;0;0;;0;;", "&&&"});
        for (int code : {107, 741, 727, 728})
            server.on(code).prefix();
        korvall::test::setShared(gMalsnr, c.current);
        boxes->clear();
        open();
        add("01030001");
        boxes->answer(1);
        server.clearLog();
        press(button("cmdFramkvaema"));
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requestLines({107, 741}), c.sent);
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(server.requestLines({727}).isEmpty());
            // Told once, naming the parcel: no bare box of the read's code before it.
            QStringList told = boxes->texts();
            told.removeAll(boxes->shown().value(0).text); // the execution's question
            EXPECT_EQ(told, QStringList{"Ekki fannst málsnúmer landeignar " + tengja::kBirtLandnr
                                        + ". Ekkert var sent sem skráist á málið."})
                << boxes->texts().join(" | ").toStdString();
        }
        window.reset();
    }
    wl.frmVMhl = savedHub;
}

TEST_F(UnitLinkExecutionWindow, WhatTheAnswerOf727Leaves)
{
    server.on(520, "100220;").reply({"5;;W;5;0;"});
    server.on(728).prefix();
    const struct
    {
        int result;
        QString message;
        QStringList after; // requests after 727
        QStringList til;
        QString cancel;
    } cases[] = {
        {7,
         "Eignin hefur áður verið tengd! Takið það aftur fyrst ef tengja á eignina eitthvað annað",
         {},
         {"01010001b", "01010002g", "01030001"},
         "&Hætta við"},
        {99,
         "Of margir eigendur til að flytja",
         {"538", "537", "726", "728", "720"},
         {"01010001b", "01010002g"},
         "Til &baka"},
    };
    // The answer to a box comes from the box's own loop, as in the program.
    const korvall::test::BoxesInTheirOwnLoop inTheirLoop;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.result);
        server.on(727, "5;2320001;01010001;1;01030001;").once().result(k.result);
        open();
        boxes->clear();
        add("01030001");
        press(button("cmdFramkvaema"));
        EXPECT_EQ(boxes->texts(), QStringList{k.message});
        EXPECT_EQ(boxes->last().style, 64);
        QStringList after;
        bool past = false;
        for (const QString &r : server.requestLines()) {
            if (past)
                after << r.section('\t', 0, 0);
            past = past || r.startsWith("727");
        }
        EXPECT_EQ(after, k.after);
        EXPECT_EQ(rows(list("lstvTIL")), k.til);
        EXPECT_EQ(button("cmdhaetta")->text(), k.cancel);
        EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
    }
}

} // namespace
