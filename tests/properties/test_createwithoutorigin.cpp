// Properties made without origin, one pass each: a new number (877), a transaction
// (501) and the record (541) with class 9999, committed (502) or rolled back (503).
#include "faerslur.h"
#include "propertyfixture.h"
#include "stofnaanuppruna.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using eignir::Properties;

namespace {

class CreateWithoutOrigin : public Properties
{
};

// One pass as the server answers it: the number 877 gives ("" when it refuses), the
// SQL code of the transaction's beginning and of the record, and the record's result.
struct Pass
{
    QString numer;
    int hefja = 0;
    int vista = 0;
    int vistaSvar = 0;
};

TEST_F(CreateWithoutOrigin, OnlyPassesWhoseRecordWasTakenCount)
{
    const QString n = "877\t1\t100200;";
    const QString b = "501\t0\t";
    const QString c = "502\t0\t";
    const QString r = "503\t0\t";
    auto rec = [](const QString &numer, const QString &merking = "  ") {
        return "541\t0\t" + numer + ";100200;0;0;" + merking + ";9999; ;0; ;";
    };
    const struct
    {
        const char *name;
        QString merking;
        QList<Pass> passes;
        bool made;
        QStringList requests;
        QStringList boxes;
    } cases[] = {
        {"the second of two refused",
         "  ",
         {{"2301410"}, {"2301411", 0, 555}},
         true,
         {n, b, rec("2301410"), c, n, b, rec("2301411"), r},
         {"Tókst ekki að búa til fasteign F2301411  villa 555     "}},
        {"the first refused ends the passes",
         "  ",
         {{"2301410", 0, 555}},
         false,
         {n, b, rec("2301410"), r},
         {"Tókst ekki að búa til fasteign F2301410  villa 555     "}},
        // The SQL code beside a refusal in the result field is 0: told by the result.
        {"the first refused in the result field",
         "  ",
         {{"2301410", 0, 0, 5}},
         false,
         {n, b, rec("2301410"), r},
         {"Tókst ekki að búa til fasteign F2301410  villa svarkóði 5"}},
        {"a number 0 skips its pass", "  ", {{"0"}, {"2301411"}}, true, {n, n, b, rec("2301411"), c}, {}},
        // The number request failed: nothing is saved under an empty number.
        {"no number", "  ", {{""}}, false, {n}, {}},
        // No transaction, nothing sent: no property made.
        {"no transaction", "  ", {{"2301410", 100}}, false, {n, b}, {}},
        {"made without owners", "  ", {{"2301410", 0, 99}}, true, {n, b, rec("2301410"), c},
         {"Ekki tókst að setja eigendur á fasteign F2301410"}},
        {"a designation with semicolons", "02;a;b", {{"2301410"}}, true, {n, b, rec("2301410", "02 a,b"), c}, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // Each case is a user action of its own: the one before ends first.
        QCoreApplication::processEvents();
        server.clearRules();
        server.clearLog();
        boxes->clear();
        gFaerslaOpin = 0;
        for (const Pass &p : k.passes) {
            if (p.numer.isEmpty())
                server.on(877, "100200;").once().sql(100);
            else
                server.on(877, "100200;").once().reply({p.numer});
            if (p.numer.isEmpty() || p.numer == "0")
                continue;
            server.on(501, "").once().sql(p.hefja);
            server.on(541, p.numer + ";").prefix().once().sql(p.vista).result(p.vistaSvar);
        }
        server.on(502, "");
        server.on(503, "");
        EXPECT_EQ(StofnaAnUppruna("0", eignir::kLandnr, k.merking, int(k.passes.size())), k.made);
        EXPECT_EQ(sent({877, 501, 502, 503, 541}), k.requests);
        EXPECT_EQ(boxes->texts(), k.boxes);
        for (const auto &box : boxes->shown())
            EXPECT_EQ(box.style, 0);
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

} // namespace
