// Executing the pending list, its rules apart from the window: the target parcel taken
// into the working database (520, 740, 107, 741), the main unit, the text of 727
// within its 250 characters, what 727 answers, and the text of 728.
#include "faerslur.h"
#include "propertyfixture.h"
#include "sharedstate.h"
#include "tengjaframkvaemd.h"

#include <gtest/gtest.h>

using eignir::Properties;
namespace fp = korvall::properties;

namespace {

// The text of a payload that may not be made (too long).
std::optional<QString> textOf(const std::optional<korvall::Payload> &p)
{
    return p ? std::optional<QString>(p->toString()) : std::nullopt;
}

class UnitLinkExecution : public Properties
{
};

fp::Tengilina bold(const QString &n, const QString &tag = "2301403;1")
{
    return {n, tag, true, false};
}
fp::Tengilina grey(const QString &n, const QString &tag = "2301403;2")
{
    return {n, tag, false, true};
}
fp::Tengilina pending(const QString &n, const QString &tag = "0;2")
{
    return {n, tag, false, false};
}

TEST_F(UnitLinkExecution, TheTargetIsTakenIntoTheUsersWorkingDatabaseWithItsLinkedParcels)
{
    const QString holder = "520\t1\t100220;";
    const QString linked = "740\t0\t100220;";
    const QString take = "107\t0\t5;100220;";
    const struct
    {
        const char *name;
        QString state;          // the line of 520; empty: no working database knows it (100)
        QStringList links;      // the lines of 740; none: nothing is linked (100)
        int answer = 0;         // to the question about the linked parcels
        int refuse107 = 0;      // the take that is refused (1 the target), with SQL 244
        bool goesOn;
        QStringList requests;   // 520, 740, 107, 741
        QStringList messages;
        bool inResultField = false; // refused with result 5 (SQL code 0) in place of SQL 244
    } cases[] = {
        {"held by the user", "5;x;A;4;;", {}, 0, 0, true, {holder}, {}},
        {"held by another",
         "7;x;A;4;;",
         {},
         0,
         0,
         false,
         {holder},
         {"Vinsamlegast athugið að lóðin er þegar í vinnugrunni.\nSjö(7) hefur lóðina í vinnugrunni. Tenging verður "
          "ekki framkvæmd"}},
        {"free, nothing linked", "", {}, 0, 0, true, {holder, linked, take}, {}},
        {"free with two linked parcels",
         "",
         {"100221;0;0;;0;;", "100222;0;0;;0;;", "&&&"},
         1,
         0,
         true,
         {holder, linked, take, "107\t0\t5;100221;", "107\t0\t5;100222;", "741\t0\t100220;100221;5;3;",
          "741\t0\t100220;100222;5;3;"},
         {"Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \nLnr : 100221\nLnr : 100222\n\nATH þessar "
          "landeignir verða einnig teknar í þinn vinnugrunn."}},
        {"free with linked parcels, cancelled",
         "",
         {"100221;0;0;;0;;", "&&&"},
         2,
         0,
         false,
         {holder, linked},
         {"Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \nLnr : 100221\n\nATH þessar landeignir "
          "verða einnig teknar í þinn vinnugrunn."}},
        {"a linked parcel refused",
         "",
         {"100221;0;0;;0;;", "100222;0;0;;0;;", "&&&"},
         1,
         2,
         false,
         {holder, linked, take, "107\t0\t5;100221;"},
         {"Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \nLnr : 100221\nLnr : 100222\n\nATH þessar "
          "landeignir verða einnig teknar í þinn vinnugrunn.",
          // Told once, by the frame's box; the window's words stand on the status line.
          "sqlvilla 244"}},
        {"a linked parcel refused in the result field",
         "",
         {"100221;0;0;;0;;", "100222;0;0;;0;;", "&&&"},
         1,
         2,
         false,
         {holder, linked, take, "107\t0\t5;100221;"},
         {"Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \nLnr : 100221\nLnr : 100222\n\nATH þessar "
          "landeignir verða einnig teknar í þinn vinnugrunn.",
          // The SQL code beside it is 0: told by its result.
          "Villa: svarkóði 5 flytja lóð í vinnugrunn"},
         true},
    };
    gNotandi = "jon";
    // The ties go into the case of the window's own parcel (L100300), not the current one.
    korvall::test::setShared(gMalsnr, 9);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        server.clearLog();
        boxes->clear();
        server.on(291, "7;jon;").reply({"Sjö"});
        server.on(311, "100300;").reply({"A;ESK;;;0;;3;"});
        if (k.state.isEmpty())
            server.on(520, "100220;").sql(100);
        else
            server.on(520, "100220;").reply({k.state});
        if (k.links.isEmpty())
            server.on(740, "100220;").sql(100);
        else
            server.on(740, "100220;").reply(k.links);
        if (k.answer)
            boxes->answer(k.answer);
        for (const QString &land : {QString("100220"), QString("100221"), QString("100222")}) {
            const bool refused = (k.refuse107 == 1 && land == "100220") || (k.refuse107 == 2 && land == "100221");
            if (refused && k.inResultField)
                server.on(107, "5;" + land + ";").result(5);
            else if (refused)
                server.on(107, "5;" + land + ";").sql(244);
            else
                server.on(107, "5;" + land + ";");
        }
        server.on(741).prefix();
        int busy = 0;
        EXPECT_EQ(fp::takaIVinnugrunn(" 100220", "100300", "L100300", [&] { ++busy; }), k.goesOn);
        EXPECT_EQ(sent({520, 740, 107, 741}), k.requests);
        EXPECT_EQ(boxes->texts(), k.messages);
        // The hourglass only once the takes begin.
        EXPECT_EQ(busy, sent({107}).isEmpty() ? 0 : 1);
    }
    korvall::test::setShared(gMalsnr, 0);
}

TEST_F(UnitLinkExecution, TheMainUnitAndTheTextOf727)
{
    const struct
    {
        const char *name;
        QList<fp::Tengilina> list;
        int main; // -1: none, the user must choose
        QString text;
    } cases[] = {
        {"one pending unit is the main unit and nothing follows", {pending("1234567")}, 0, "5;2301403;1234567;1;"},
        {"the bold unit is main; only pending units follow, grey ones are linked already",
         {grey("1000001"), bold("1000002"), grey("1000003"), pending("1300001"), pending("1300002")},
         1,
         "5;2301403;1000002;1;1300001;1300002;"},
        {"a bold pending unit is the main unit", {pending("1300001"), bold("1300002", "0;2")}, 1,
         "5;2301403;1300002;1;1300001;"},
        {"several, none bold", {pending("1300001"), pending("1300002")}, -1, ""},
        {"empty", {}, -1, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const int main = fp::adaleining(k.list);
        EXPECT_EQ(main, k.main);
        if (main >= 0) {
            EXPECT_EQ(textOf(fp::tengitexti(5, "2301403", k.list.at(main).numer, k.list)).value_or("too long"), k.text);
        }
    }

    // 27 pending seven-digit units stay within 250 characters; two more pass it and
    // nothing may be sent.
    QList<fp::Tengilina> many{bold("1299999", "0;1")};
    for (int i = 0; i < 27; ++i)
        many << pending(QString::number(1300000 + i));
    EXPECT_EQ(textOf(fp::tengitexti(5, "2301403", "1299999", many)).value_or("").size(), 20 + 27 * 8);
    many << pending("1300027") << pending("1300028");
    EXPECT_FALSE(fp::tengitexti(5, "2301403", "1299999", many).has_value());
}

TEST_F(UnitLinkExecution, WhatTheAnswersOf727Mean)
{
    const struct
    {
        int result;
        bool linked;
        QString message;
    } cases[] = {
        {0, true, ""},
        {99, true, "Of margir eigendur til að flytja"},
        {-1, false, "Færsla fannst ekki"},
        {1, false, "Tókst ekki að flytja eigendur"},
        {2, false, "Tókst ekki að breyta aðaleign í aukaeign"},
        {3, false, "Aðaleign er upptekin í breytingu"},
        {7, false, "Eignin hefur áður verið tengd! Takið það aftur fyrst ef tengja á eignina eitthvað annað"},
        {5, false, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.result);
        const fp::Tengisvar s = fp::tengisvar(k.result);
        EXPECT_EQ(s.tengt, k.linked);
        EXPECT_EQ(s.skilabod, k.message);
    }
}

TEST_F(UnitLinkExecution, TheRecomputationNamesEveryUnitNotGreyWithItsProperty)
{
    EXPECT_EQ(fp::endurmatstexti(5, "2301403",
                                 {bold("1000002"), grey("1000003"), pending("1300001", "0;2"), pending("1300002", "")})
                  .toString(),
              "2301403,1000002,2301403,1300001,0,1300002;5;");
    EXPECT_EQ(fp::endurmatstexti(5, "2301403", {}).toString(), "2301403;5;");
}

} // namespace
