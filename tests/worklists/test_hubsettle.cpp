// Settlement from the hub against the fake server: the road each parcel and part
// takes, asserted on the requests sent, the settlement doors called (stand-ins that
// record their arguments), the boxes and the status line.
#include "boxes.h"
#include "faerslur.h"
#include "hubsettle.h"
#include "linkfixture.h"
#include "messages.h"
#include "notyetavailable.h"
#include "ownersdoors.h"
#include "sharedstate.h"
#include "statusline.h"
#include "textprinters.h"
#include "valinlandeign.h"

#include <QCoreApplication>

using namespace korvall::worklists;

namespace {

// The two land numbers differ on purpose: in a part's settlement 654321 goes into the part's own
// requests and its view, while 123456 goes only into 723. A swapped argument therefore shows up in
// the expected lines.
const QString kSettleLand = QStringLiteral("123456");
const QString kMhlLand = QStringLiteral("654321");
// The 200 lookup uses the first two pieces of this key, giving "1000;01;S;". The last piece, 99,
// appears in none of the expected requests.
const QString kStadgr = QStringLiteral("1000-01-99");
const QString kSettleHeiti = QStringLiteral("Hóll");
// What the stand-in lookups answer: the municipality of "1000-01" (kind "S"), of
// gLandnr (kind "L") and name number 55.
const QString kSvfn = QStringLiteral("Reykjavík");
const QString kSvfnL = QStringLiteral("Borgin");
const QString kHeinum = QStringLiteral("Hlíð");

class HubSettle : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Copied before standIns() overwrites the table, so that TearDown can put the program's
        // own doors back.
        saved = korvall::owners::doors();
        // Records the globals as they stand when the hook is called, not afterwards. script() sets
        // gFjoldiMhl to 7, so the entry "0/123456" shows that the count was cleared before the
        // reload was asked for, with gLandnr left as it was.
        krokar.endurhlada = [this] {
            reloads << QString::number(gFjoldiMhl) + QLatin1Char('/') + gLandnr;
        };
        // Keeps a balance rather than a flag: on adds one, off takes one away. Zero at the end of
        // a case means that whatever was switched on was switched off again, on the refusal and
        // cancel paths too.
        krokar.hourglass = [this](bool on) { hourglass += on ? 1 : -1; };
    }
    void TearDown() override
    {
        korvall::owners::doors() = saved;
        korvall::test::setShared(gLandnr, QString());
        gFjoldiMhl = 0;
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // Stand-in settlement doors that record their arguments.
    void standIns()
    {
        // A reference to the shared table: the assignments below take effect at once for the code
        // under test.
        auto &d = korvall::owners::doors();
        // Joins the door's name and its arguments into one line, such as "VeljaAdferd S|L|...", so
        // a single list comparison checks the doors called, their order and their arguments. Each
        // door keeps its own copy of this lambda, because the local one ends with standIns().
        const auto record = [this](const char *door, const QStringList &args) {
            calls << QLatin1String(door) + QLatin1Char(' ') + args.join(QLatin1Char('|'));
        };
        d.HefjaUppgjor = [record](const QString &l, const QString &a, const QString &h, const QString &s) {
            record("HefjaUppgjor", {l, a, h, s});
        };
        d.SkodaUppgjor = [record](const QString &l, const QString &m, const QString &h, const QString &s) {
            record("SkodaUppgjor", {l, m, h, s});
        };
        // Reads svar when the dialog is called, not when the door is installed, so a case may set
        // its answer after script() has run.
        d.VeljaAdferd = [this, record](const QString &a, const QString &t, const QString &s) {
            record("VeljaAdferd", {a, t, s});
            return svar;
        };
    }
    // A fresh server script with the lookups of the views and of the start, and fresh
    // stand-ins.
    void script()
    {
        // Puts back doors that the previous case set to null. A case must therefore call script()
        // first and only then remove a door or add its own server rules, since the rules are
        // cleared here too.
        standIns();
        server.clearRules();
        // The answer for requests without a rule, for example 721 in a case where nothing is
        // pending.
        server.setDefault("0", "0");
        server.on(200, "1000;01;S;").reply({kSvfn});
        server.on(200, kSettleLand + QStringLiteral("; ;L;")).reply({kSvfnL});
        server.on(684, "55;").reply({kHeinum});
        server.clearLog();
        calls.clear();
        reloads.clear();
        hourglass = 0;
        korvall::test::setShared(gLandnr, kSettleLand);
        // Any value but zero would do: it makes the clearing of the count visible in the reload
        // entry.
        gFjoldiMhl = 7;
        SkrifaStodulinu(QString());
    }
    // The requests sent, without the name lookups (seen in the doors' arguments).
    QStringList sent() const
    {
        QStringList out;
        // The tab is part of the prefix, so only requests numbered exactly 200 or 684 are dropped.
        for (const QString &l : server.requestLines())
            if (!l.startsWith(QLatin1String("200\t")) && !l.startsWith(QLatin1String("684\t")))
                out << l;
        return out;
    }
    // Each case's call is a user action of its own: it ends when control is back in
    // the event loop.
    static void endAction() { QCoreApplication::processEvents(); }

    // Checks the boxes shown since the count taken in before. An empty text means that no box may
    // have appeared, and style is then ignored. Otherwise exactly one new box is expected, and its
    // text needs only to begin with the given text.
    void expectBox(int before, const QString &text, int style)
    {
        if (text.isEmpty()) {
            EXPECT_EQ(boxes.count(), before) << boxes.texts().join('/').toStdString();
            return;
        }
        // A failed ASSERT leaves this helper only, before last() is read for a box that was not
        // shown. The calling test goes on with its remaining checks.
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_TRUE(boxes.last().text.startsWith(text)) << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().style, style);
    }

    korvall::test::BoxAnswers boxes;
    korvall::owners::OwnersDoors saved;
    UppgjorsKrokar krokar;
    int svar = 0; // the method dialog's gVal
    QStringList calls;
    QStringList reloads;
    int hourglass = 0;
};

const QString k721 = QStringLiteral("721\t0\t123456;");
const QString k593J = QStringLiteral("593\t1\t123456");
const QString k658 = QStringLiteral("658\t0\t123456;%;");
const QString k593L = QStringLiteral("593\t1\t123456;L;");
const QString k515R = QStringLiteral("515\t0\t123456;00;L;R;");
const QString k515S = QStringLiteral("515\t0\t123456;00;L;S;");
// The parcel's view has "%" in the place where a part's view has the part number, and it names the
// municipality found from the location key (kind "S").
const QString kSkodaLand = QStringLiteral("SkodaUppgjor 123456|%|Hóll|Reykjavík");
const QString kLokid = QStringLiteral("Uppgjöri lokið");

// Starting a settlement passes the municipality found for gLandnr (kind "L", Borgin), unlike the
// view, which passes Reykjavík. The different answers reveal a mix-up of the two lookups.
QString hefja(const char *adferd)
{
    return QStringLiteral("HefjaUppgjor 123456|") + QLatin1String(adferd) + QStringLiteral("|Hóll|Borgin");
}

// The dialog gets the current method's letter, "L" for a parcel, and the whole question. The
// wording comes in as UTF-8 because it holds Icelandic letters; the method is plain ASCII.
QString veljaL(const char *adferd, const char *ord)
{
    return QStringLiteral("VeljaAdferd ") + QLatin1String(adferd) + QStringLiteral("|L|Lóðin er ")
        + QString::fromUtf8(ord) + QStringLiteral(", reikna nýja skiptingu?");
}

// The rows follow the parcel's road in order. A pending part settlement stops it after 721, and a
// "J" as second character from 593 starts an equal division at once. Otherwise 658 and the chosen
// basis decide between recalculating with 515, the "Vantar" message and the method dialog.
TEST_F(HubSettle, ParcelSettlement)
{
    using G = SkiptiGrunnur;
    const QString notYet = korvall::notYetAvailableText(QStringLiteral("Aðferð"));
    struct Case
    {
        const char *name;
        QString bidandi;   // a 721 line, "" none pending
        QString jofn;      // 593's answer for the land number alone
        int r658;
        // With 658 answering 1, Bruttorum recalculates with "R" and Ekkert ends in the "Vantar"
        // message. With 658 answering 0, both lead to the dialog, while Skiptitala recalculates
        // with "S" without asking.
        G grunnur;
        QString adferdL;   // 593's answer for "landnr;L;"
        // Answer 0 ends the road with nothing more done. 1, 2 and 5 start a settlement with "F",
        // "R" and "M" and then open the view; 3 and 4 open the view alone.
        int svar;          // the dialog's answer, -1 no dialog built
        int r515;
        QStringList requests;
        QStringList doors;
        QString status;
        QString box;
        int style;
        bool reloaded;
    };
    // The requests of a parcel that gets as far as the dialog. No 515 follows, whatever the dialog
    // answers.
    const QStringList ask = {k721, k593J, k658, k593L};
    const Case cases[] = {
        {"pending part settlement", "Matshlutauppgjör;03;", "", 1, G::Bruttorum, "", 0, 0, {k721}, {}, "",
         "Eftirfarandi aðgerðir á eftir að framkvæma:\nMatshlutauppgjör fyrir mhl 03", 48, false},
        {"equally divided", "", "SJ", 1, G::Bruttorum, "", 0, 0, {k721, k593J}, {hefja("J"), kSkodaLand}, "", "",
         0, false},
        {"658 asks, gross volume", "", "S ", 1, G::Bruttorum, "", 0, 0, {k721, k593J, k658, k515R}, {kSkodaLand},
         kLokid, "", 0, true},
        {"division number, 658 does not ask", "", "", 0, G::Skiptitala, "", 0, 0, {k721, k593J, k658, k515S},
         {kSkodaLand}, kLokid, "", 0, true},
        {"658 asks, neither option", "", "", 1, G::Ekkert, "", 0, 0, {k721, k593J, k658}, {},
         "Vantar að velja aðferð!!!", "", 0, false},
        // A refused recalculation: the window's message tells it, the status line keeps
        // its cause.
        {"no settlement for the type", "", "", 1, G::Bruttorum, "", 0, 555, {k721, k593J, k658, k515R}, {},
         "Tókst ekki að uppfæra færslu, sqlvilla: 555 (beiðni 515)", "Óþekkt gerð landeignar!!", 0, false},
        {"515 refused", "", "", 0, G::Skiptitala, "", 0, 7, {k721, k593J, k658, k515S}, {},
         "Tókst ekki að uppfæra færslu, svarkóði 7 (beiðni 515)", "Villa í uppgjöri, 7", 36, false},
        {"dialog cancelled", "", "", 0, G::Bruttorum, "S", 0, 0, ask, {veljaL("S", "með skiptitölu")}, "", "", 0,
         false},
        {"dialog not built", "", "", 0, G::Bruttorum, "S", -1, 0, ask, {}, "", notYet, 64, false},
        {"dialog: division number", "", "", 0, G::Bruttorum, "H ", 3, 0, ask,
         {veljaL("H", "handskipt"), kSkodaLand}, "", "", 0, false},
        {"dialog: by hand", "", "", 0, G::Bruttorum, "F", 4, 0, ask,
         {veljaL("F", "flatarmáls skipt"), kSkodaLand}, "", "", 0, false},
        {"dialog: market", "", "", 0, G::Bruttorum, "R", 5, 0, ask,
         {veljaL("R", "rúmmáls skipt"), hefja("M"), kSkodaLand}, "", "", 0, false},
        {"dialog: area", "", "", 0, G::Ekkert, "M", 1, 0, ask,
         {veljaL("M", "markaðaðferð skipt"), hefja("F"), kSkodaLand}, "", "", 0, false},
        {"dialog: volume, no method", "", "", 0, G::Ekkert, "", 2, 0, ask,
         {veljaL(" ", "með ómerktri skiptingu"), hefja("R"), kSkodaLand}, "", "", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script();
        if (!c.bidandi.isEmpty())
            server.on(721).reply({c.bidandi});
        // No case fills both this and adferdL, so at most one 593 rule is in force at a time.
        if (!c.jofn.isEmpty())
            server.on(593, kSettleLand).reply({c.jofn});
        if (!c.adferdL.isEmpty())
            server.on(593, kSettleLand + QStringLiteral(";L;")).reply({c.adferdL});
        server.on(658).result(c.r658);
        // The status record's result field holds two characters: larger codes come in
        // the SQL field.
        if (c.r515 > 99)
            server.on(515).sql(c.r515);
        else
            server.on(515).result(c.r515);
        svar = c.svar;
        if (c.svar < 0)
            korvall::owners::doors().VeljaAdferd = nullptr;
        // Boxes and beeps are counted on from case to case, so only the difference from here
        // belongs to this one.
        const int before = boxes.count();
        const int beeps = korvall::beepCount();

        UppgjorLandeignar({kSettleLand, kSettleHeiti, kStadgr, c.grunnur}, krokar);
        endAction();

        EXPECT_EQ(sent(), c.requests);
        EXPECT_EQ(calls, c.doors);
        EXPECT_EQ(korvall::statusLineText(), c.status);
        expectBox(before, c.box, c.style);
        // Only an accepted 515 reloads the hub. The dialog's roads open the view without a reload.
        EXPECT_EQ(reloads, c.reloaded ? QStringList{QStringLiteral("0/123456")} : QStringList{});
        // One beep goes with the missing method message; the failures of 515 write to the status
        // line without a beep.
        EXPECT_EQ(korvall::beepCount() - beeps, c.status.startsWith(QLatin1String("Vantar")) ? 1 : 0);
        EXPECT_EQ(hourglass, 0);
    }
}

// Part "00" and a blank part number end in a box before anything is sent. Type "M" with a method
// other than "0" goes straight to 515; other parts ask 593 first and then compute with 572, unless
// the answer begins with "H", which brings up the dialog.
TEST_F(HubSettle, PartSettlement)
{
    const QString k515M = QStringLiteral("515\t0\t654321;02;M;");
    const QString k593M = QStringLiteral("593\t1\t654321;M;02;");
    // 572 takes the land number and the part number run together: 654321 and 02 give 65432102.
    const QString k572 = QStringLiteral("572\t0\t65432102");
    // Sent when the user leaves a part divided by hand as it is, with dialog answer 0 or 1. It
    // carries the parcel's number 123456, not the part's 654321. Without a dialog it is not sent
    // at all.
    const QString k723 = QStringLiteral("723\t0\t123456;02;Matshlutauppgjör;");
    const QString skoda = QStringLiteral("SkodaUppgjor 654321|02|Hlíð|Reykjavík");
    const QString velja = QStringLiteral("VeljaAdferd H|M|Matshluta 02 er handskipt, reikna nýja skiptingu?");
    const QString notYet = korvall::notYetAvailableText(QStringLiteral("Aðferð"));
    struct Case
    {
        const char *name;
        QString mhlnr;
        QString tegund;
        QString adferd;
        QString kodi;  // 593's answer for the part, "" none
        int svar;      // the dialog's answer, -1 no dialog built
        // Only a negative code is a refusal here: 3 goes on to the view, -5 stops. In the parcel's
        // settlement a positive 7 from the same request is refused.
        int r515;
        // Unlike 515 for a part, a refusal here may have either sign: both 4 and -2 stop before
        // the view and put the code in the status line and the box.
        int r572;
        QStringList requests;
        QStringList doors;
        QString status;
        QString box;
        int style;
    };
    const Case cases[] = {
        {"the farm record", "00", "M", "1", "", 0, 0, 0, {}, {}, "", "Ekkert matshlutauppgjör fyrir jarðarfærslu", 0},
        {"no row", "  ", "M", "1", "", 0, 0, 0, {}, {}, "", "Engin lína valin", 0},
        {"method set, building", "02", "M", "1", "", 0, 0, 0, {k515M}, {skoda}, kLokid, "", 0},
        {"515 positive counts as done", "02", "M", "1", "", 0, 3, 0, {k515M}, {skoda}, kLokid, "", 0},
        {"515 negative", "02", "M", "1", "", 0, -5, 0, {k515M}, {},
         "Tókst ekki að uppfæra færslu, svarkóði -5 (beiðni 515)", "Villa í uppgjöri, -5", 16},
        {"benefits", "02", "O", "1", "", 0, 0, 0, {k593M, k572}, {skoda}, kLokid, "", 0},
        {"surface", "02", "P", "1", "", 0, 0, 0, {k593M, k572}, {skoda}, kLokid, "", 0},
        {"no method", "02", "M", "0", "R ", 0, 0, 0, {k593M, k572}, {skoda}, kLokid, "", 0},
        {"by hand, cancelled", "02", "O", "1", "H ", 0, 0, 0, {k593M, k723}, {velja}, "", "", 0},
        {"by hand, kept", "02", "O", "1", "H ", 1, 0, 0, {k593M, k723}, {velja}, "", "", 0},
        {"by hand, recomputed", "02", "O", "1", "H ", 2, 0, 0, {k593M, k572}, {velja, skoda}, kLokid, "", 0},
        {"by hand, dialog not built", "02", "O", "1", "H ", -1, 0, 0, {k593M}, {}, "", notYet, 64},
        {"572 refused, positive", "02", "O", "1", "", 0, 0, 4, {k593M, k572}, {}, "Villa: (4) í uppgjöri",
         "Villa í uppgjöri, 4", 16},
        {"572 refused, negative", "02", "O", "1", "", 0, 0, -2, {k593M, k572}, {}, "Villa: (-2) í uppgjöri",
         "Villa í uppgjöri, -2", 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script();
        if (!c.kodi.isEmpty())
            server.on(593, QStringLiteral("654321;M;02;")).reply({c.kodi});
        server.on(515).result(c.r515);
        // The computed lines follow an accepted 572; they are read to the end.
        server.on(572).result(c.r572).reply({QStringLiteral("02;1;50,0;"), QStringLiteral("02;2;50,0;")});
        svar = c.svar;
        if (c.svar < 0)
            korvall::owners::doors().VeljaAdferd = nullptr;
        const int before = boxes.count();

        UppgjorMatshluta({c.mhlnr, c.tegund, kMhlLand, QStringLiteral("55"), c.adferd, kSettleLand, kStadgr}, krokar);
        endAction();

        EXPECT_EQ(sent(), c.requests);
        EXPECT_EQ(calls, c.doors);
        EXPECT_EQ(korvall::statusLineText(), c.status);
        expectBox(before, c.box, c.style);
        // A part's settlement does not ask for a reload, even when it succeeds.
        EXPECT_TRUE(reloads.isEmpty());
        EXPECT_EQ(hourglass, 0);
    }
}

// The views alone, with their lookups: the municipality from the location key and
// the part's name from its name number.
TEST_F(HubSettle, Views)
{
    struct Case
    {
        const char *name;
        // The call under test, given the fixture's hooks as an argument because the lambdas in the
        // table capture nothing.
        std::function<void(const UppgjorsKrokar &)> run;
        bool doorBuilt;
        QStringList requests;
        QStringList doors;
        QString box;
    };
    const QString k200 = QStringLiteral("200\t1\t1000;01;S;");
    const QString k684 = QStringLiteral("684\t1\t55;");
    const auto parcel = [](const UppgjorsKrokar &k) { SkodaUppgjorLandeignar(kSettleLand, kSettleHeiti, kStadgr, k); };
    const auto part = [](const UppgjorsKrokar &k) {
        SkodaUppgjorMatshluta(kMhlLand, QStringLiteral("02"), QStringLiteral("55"), kStadgr, k);
    };
    const Case cases[] = {
        {"parcel", parcel, true, {k200}, {kSkodaLand}, ""},
        {"part", part, true, {k684, k200}, {QStringLiteral("SkodaUppgjor 654321|02|Hlíð|Reykjavík")}, ""},
        {"no row", [](const UppgjorsKrokar &k) { SkodaUppgjorMatshluta(kMhlLand, QString(), QString(), kStadgr, k); },
         true, {}, {}, "Engin lína valin"},
        {"view not built", parcel, false, {k200},
         {}, korvall::notYetAvailableText(QStringLiteral("Skoða uppgjör"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script();
        // The municipality is still looked up when the door is missing: the expected list for that
        // row holds the 200 request.
        if (!c.doorBuilt)
            korvall::owners::doors().SkodaUppgjor = nullptr;
        const int before = boxes.count();
        c.run(krokar);
        // Compares the raw log, not sent(), which would drop the very lookups checked here. For a
        // part the name (684) comes before the municipality (200).
        EXPECT_EQ(server.requestLines(), c.requests);
        EXPECT_EQ(calls, c.doors);
        // A missing row gives a box of style 0, a missing door one of style 64. Where no box is
        // expected the value is not looked at.
        expectBox(before, c.box, c.box.isEmpty() ? 0 : c.doorBuilt ? 0 : 64);
        EXPECT_EQ(hourglass, 0);
    }
}

// The answer is compared with 1, not merely tested for being nonzero: 2, -1 and 100 all give
// false.
TEST_F(HubSettle, CheckIsTrueOnlyForOne)
{
    for (const int result : {0, 1, 2, -1, 100}) {
        SCOPED_TRACE(result);
        script();
        server.on(658).result(result);
        EXPECT_EQ(AthugaUppgjor(kSettleLand, QStringLiteral("03")), result == 1);
        // The part number stands where the parcel's settlement sends "%".
        EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("658\t0\t123456;03;")});
    }
}

} // namespace
