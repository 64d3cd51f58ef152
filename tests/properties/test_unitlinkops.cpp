// The property operations of the unit-linking window apart from the window: the
// records of 541 they send, the origins registered again (787, 842, 446) and a
// property made for a unit (787, 842, 541), each in one transaction, and which
// entries the property menu offers.
#include "boxloop.h"
#include "faerslur.h"
#include "fasteignaadgerdir.h"
#include "propertyfixture.h"
#include "statusline.h"
#include "useraction.h"

#include <gtest/gtest.h>

#include <optional>

using eignir::Properties;
namespace fp = korvall::properties;

namespace {

// Runs each operation against the fixture's server with no window open, so a case can compare
// three things a user or the register would notice: the requests in the order they went, the texts
// of the boxes and the words left on the status line. A test calls serve() to set the answers,
// runs the operation inside asPress() and then reads log().
class UnitLinkOperations : public Properties
{
protected:
    void SetUp() override
    {
        Properties::SetUp();
        // Created after the base fixture is set up and dropped before the base is torn down, so
        // the boxes' own loop exists only while the fixture does. That is why the member is an
        // optional: it can start here and not with the test object.
        inTheirLoop.emplace();
    }
    void TearDown() override
    {
        inTheirLoop.reset();
        Properties::TearDown();
    }
    // The boxes' answers are no new tries of the operation that raised them.
    std::optional<korvall::test::BoxesInTheirOwnLoop> inTheirLoop;

    // The transaction's requests answer; the ones given are refused with SQL 244.
    void serve(const QList<int> &refused = {}, int code446 = 244)
    {
        // Each case of a table calls serve() again on the same fixture, so rules, logged requests,
        // boxes, the open-transaction count and the status line must all be reset here. Otherwise
        // a refusal or a text of one case would be counted in the next.
        server.clearRules();
        server.clearLog();
        boxes->clear();
        gFaerslaOpin = 0;
        SkrifaStodulinu(QString());
        // 446 is refused through its result code, which the case chooses, because the operation
        // words its message by that code; the other requests are refused with an SQL error. A code
        // left out of the refused list gets the plain answer, so code446 has no effect unless 446
        // is listed.
        for (int c : {501, 502, 503, 787, 842, 541, 446}) {
            if (!refused.contains(c))
                server.on(c);
            else if (c == 446)
                server.on(c).result(code446);
            else
                server.on(c).sql(244);
        }
    }
    QStringList log() const { return sent({501, 502, 503, 787, 842, 541, 446}); }
    // The operation as the handling of one press of the window, as it runs there: the
    // boxes it raises and their answers belong to it.
    template<typename F>
    auto asPress(F &&f)
    {
        // The scope has to live until f() has returned, so it is a named local; an unnamed
        // temporary would end before the operation ran.
        const korvall::UserInputScope press(true, nullptr, false);
        return f();
    }
};

// The focused property the tests start from. The parcel goes in twice, plain in landnr and with
// "L" in front in birtLandnr: origin("100221") gives "100221" and "L100221". Tests change single
// fields of the copy they get back.
fp::Eignarval origin(const QString &landnr = "100220")
{
    fp::Eignarval e;
    e.fastanumer = "2320001";
    e.birtNumer = "F2320001";
    e.Merking = "010001";
    e.birtLandnr = "L" + landnr;
    e.ist120 = "1110";
    e.flokkun = "Einbýlishús";
    e.heinum = "5000220";
    e.stodutexti = "Staðfest";
    e.landnr = landnr;
    return e;
}

// A logged request is its code, a number and its body, separated by tabs. These three have an
// empty body, so the line ends with the second tab.
const QString kBegin = "501\t0\t";
const QString kCommit = "502\t0\t";
const QString kRollback = "503\t0\t";

// Compares the whole text of the record, blanks included, since the fields are told apart by their
// place between semicolons. The fourth field holds the origin's number when there is one origin
// and 0 when there are two; the third, 5000220, is blank when the focused origin lies on a parcel
// other than the one given.
TEST_F(UnitLinkOperations, TheRecordsOf541)
{
    const struct
    {
        const char *name;
        fp::Fasteignarfaersla record;
        QString text;
    } cases[] = {
        {"a unit's property from one origin",
         fp::einingarfaersla("1300001", "100220", {"2320001"}, origin()),
         "1300001;100220;5000220;2320001;  ;1110;Einbýlishús;0; ;"},
        {"from two origins", fp::einingarfaersla("1300001", "100220", {"2320001", "2320002"}, origin()),
         "1300001;100220;5000220;0;  ;1110;Einbýlishús;0; ;"},
        {"the focused origin on another parcel: no name number",
         fp::einingarfaersla("1300001", "100220", {"2320001"}, origin("100221")),
         "1300001;100220;  ;2320001;  ;1110;Einbýlishús;0; ;"},
        {"deactivation: the number from the shown one, status 2",
         fp::ovirkjunarfaersla(origin(), "100220"), "2320001;100220;5000220; ;010001;1110;Einbýlishús;2; ;"},
        {"deactivation without Merking", fp::ovirkjunarfaersla([] {
             fp::Eignarval e = origin();
             e.Merking.clear();
             return e;
         }(),
                                                                 "100220"),
         "2320001;100220;5000220; ; ;1110;Einbýlishús;2; ;"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(fp::fasteignarfaerslaTexti(k.record).toString(), k.text);
    }
}

// Each refusal must leave the same trail: the requests up to and including the refused one, then
// the rollback. With 842 refused that is 501, 787, 842, 503. A refused 501 is the exception, as no
// transaction was opened that could be rolled back.
TEST_F(UnitLinkOperations, OriginsRegisteredAgainInOneTransaction)
{
    // The second field of the body equals the length of the list after it: each number has seven
    // digits and a "#", so two origins give 16.
    const QString upload = "787\t0\t1;16;2320001#2320002#;";
    const QString reg = "842\t0\t2320003;NYF;";
    const QString owners = "446\t0\t2320003;";
    const struct
    {
        const char *name;
        bool fetchOwners;
        QList<int> refused;
        // Used by serve() only when 446 is among the refused: 99 brings the words for too many
        // owners, while 12 is shown in brackets in the general message.
        int code446 = 244;
        bool done;
        QStringList requests;
        QStringList boxes;
        QString status;
        // The number the origins are registered under. A case overrides it with a tab inside, the
        // character that separates the parts of a request line.
        QString fastanumer = "2320003";
    } cases[] = {
        {"without owners", false, {}, 0, true, {kBegin, upload, reg, kCommit}, {}, ""},
        // Checked before the transaction opens: nothing goes, and only the field's box.
        {"a number no key may hold", true, {}, 0, false, {}, {"Reitur „Fastanúmer“ inniheldur óleyfilegt tákn"},
         "Reitur „Fastanúmer“ inniheldur óleyfilegt tákn", "23200\t3"},
        {"with owners", true, {}, 0, true, {kBegin, upload, reg, owners, kCommit}, {}, ""},
        // A refusal is told once, by the frame's box or the window's words, and its cause
        // stays on the status line.
        {"no transaction", true, {501}, 0, false, {kBegin}, {"sqlvilla 244"},
         "Tókst ekki að uppfæra færslu, sqlvilla: 244 (beiðni 501)"},
        {"the upload refused", true, {787}, 0, false, {kBegin, upload, kRollback},
         {"Tókst ekki að skrá uppruna fasteignar. 244     "}, "Tókst ekki að uppfæra færslu, sqlvilla: 244 (beiðni 787)"},
        {"842 refused", true, {842}, 0, false, {kBegin, upload, reg, kRollback}, {"sqlvilla 244"},
         "Tókst ekki að skrá uppruna fasteignar. 244     "},
        // The origins registered by 842 go back with the owners.
        {"too many owners", true, {446}, 99, false, {kBegin, upload, reg, owners, kRollback}, {},
         "Ekki tókst að sækja eigendur. Of margir!!!!"},
        {"the owners refused", true, {446}, 12, false, {kBegin, upload, reg, owners, kRollback}, {},
         "Ekki tókst að sækja eigendur aftur!!!(12)"},
        // A refused commit registered nothing: rolled back and told.
        {"the commit refused", true, {502}, 0, false, {kBegin, upload, reg, owners, kCommit, kRollback},
         {"sqlvilla 244"}, "Tókst ekki að skrá uppruna fasteignar. 244     "},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        serve(k.refused, k.code446);
        EXPECT_EQ(asPress([&] { return fp::SkraUppruna({"2320001", "2320002"}, k.fastanumer, k.fetchOwners); }),
                  k.done);
        EXPECT_EQ(log(), k.requests);
        EXPECT_EQ(boxes->texts(), k.boxes);
        // Box and status line are compared separately because they divide the telling differently:
        // with 787 refused the box has the window's words and the status line the request's error,
        // with 842 refused it is the other way round.
        EXPECT_EQ(korvall::statusLineText(), k.status);
        // Holds after success and after each refusal alike; a count left above 0 would mean that
        // the operation returned with its transaction still open.
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

// Follows the same trail as registering the origins, with the record of 541 sent last before the
// commit. The property counts as made only when the commit is answered, so a refused 502 gives
// false and a rollback even though each request before it went through.
TEST_F(UnitLinkOperations, AUnitsPropertyIsMadeInOneTransactionOrNotAtAll)
{
    const QString upload = "787\t0\t1;8;2320001#;";
    const QString reg = "842\t0\t1300001;NYF;";
    const QString rec = "541\t0\t1300001;100220;5000220;2320001;  ;1110;Einbýlishús;0; ;";
    const struct
    {
        const char *name;
        QList<int> refused;
        // Tells a caller whether the transaction was opened, apart from whether the property was
        // made. It stays false when a field is rejected beforehand or 501 is refused, and is true
        // for each later refusal, although everything is then rolled back.
        bool begun;
        bool made;
        QStringList requests;
        QStringList boxes;
        QString flokkun = "Einbýlishús"; // the focused origin's
        QString numer = "1300001";       // the unit's
    } cases[] = {
        {"made", {}, true, true, {kBegin, upload, reg, rec, kCommit}, {}},
        // Checked before the transaction opens: nothing goes, and only the field's box.
        {"a class text the register cannot hold", {}, false, false, {},
         {"Reitur „Flokkun texti“ inniheldur stafinn „☃“ sem ekki er hægt að senda í skrána"}, "Hús ☃"},
        {"a unit number no key may hold", {}, false, false, {}, {"Reitur „Fastanúmer“ inniheldur óleyfilegt tákn"},
         "Einbýlishús", "13000\t1"},
        {"no transaction", {501}, false, false, {kBegin}, {"sqlvilla 244"}},
        // A refusal is told once: the upload in the window's words, a request by the
        // frame's box.
        {"the upload refused", {787}, true, false, {kBegin, upload, kRollback},
         {"Tókst ekki að skrá uppruna fasteignar, fasteign ekki stofnuð. 244"}},
        {"842 refused", {842}, true, false, {kBegin, upload, reg, kRollback}, {"sqlvilla 244"}},
        {"541 refused", {541}, true, false, {kBegin, upload, reg, rec, kRollback}, {"sqlvilla 244"}},
        {"the commit refused", {502}, true, false, {kBegin, upload, reg, rec, kCommit, kRollback}, {"sqlvilla 244"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        serve(k.refused);
        // Starts as false in each case, so a true read afterwards was set by the operation itself.
        bool begun = false;
        fp::Eignarval fokus = origin();
        fokus.flokkun = k.flokkun;
        // The record is built from the changed copy of the origin, so the class text and the unit
        // number under test reach the operation as they would from a focused property.
        EXPECT_EQ(asPress([&] {
                      return fp::StofnaFasteignEiningar(
                          {"2320001"}, fp::einingarfaersla(k.numer, "100220", {"2320001"}, fokus), &begun);
                  }),
                  k.made);
        EXPECT_EQ(begun, k.begun);
        EXPECT_EQ(log(), k.requests);
        EXPECT_EQ(boxes->texts(), k.boxes);
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

// Merge, deactivate and origins vary with the case; the other three entries are expected in each
// one. Merging needs a second property, a parcel that is not a farm ("J") and a property shown on
// the current parcel. A confirmed property can be deactivated only with the right and without
// units, and its origins cannot be set.
TEST_F(UnitLinkOperations, TheMenuOffersByParcelStatusAndRight)
{
    const QString nyr = "Óstaðfest/Ný";
    const struct
    {
        const char *name;
        QString shownLand;
        QString status;
        QString type;
        int count;
        bool unitsEmpty;
        bool official;
        bool right;
        // Whether the right was looked up at all. For a new property on its own parcel that is no
        // farm the status decides, and the lookup must not happen.
        bool rightAsked;
        bool merge, deactivate, origins;
    } cases[] = {
        {"a new property", "L100220", nyr, "L", 2, false, false, false, false, true, true, true},
        {"one property: no merge", "L100220", nyr, "L", 1, false, false, false, false, false, true, true},
        {"a confirmed property without units, with the right", "L100220", "Staðfest", "L", 2, true, false, true, true,
         true, true, false},
        {"a confirmed property with units", "L100220", "Staðfest", "L", 2, false, false, true, true, true, false,
         false},
        {"a confirmed property without the right", "L100220", "Staðfest", "L", 2, true, false, false, true, true,
         false, false},
        {"a farm offers no merge, no deactivation by status, no origins", "L100220", nyr, "J", 3, true, false, false,
         true, false, false, false},
        {"a farm, with the right and no units", "L100220", nyr, "J", 3, true, false, true, true, false, true, false},
        {"a building official sets no origins", "L100220", nyr, "L", 2, false, true, false, false, true, true, false},
        {"shown on another parcel", "L100221", nyr, "L", 2, false, false, false, true, false, false, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        fp::Valmyndarforsendur f;
        f.eign = origin();
        // Compared with landnr below without its "L": "L100220" belongs to parcel 100220,
        // "L100221" is the case shown on another parcel.
        f.eign.birtLandnr = k.shownLand;
        f.eign.stodutexti = k.status;
        f.landnr = "100220";
        f.gerdLands = k.type;
        f.fjoldiFasteigna = k.count;
        f.tilTomur = k.unitsEmpty;
        f.byggingarfulltrui = k.official;
        bool asked = false;
        // The right is passed as a function and not as a value, so that the test can see if it was
        // asked for.
        const fp::Valmyndarsyn s = fp::valmyndarsyn(f, [&] {
            asked = true;
            return k.right;
        });
        EXPECT_EQ(asked, k.rightAsked);
        EXPECT_EQ((QList<bool>{s.breyta, s.sameina, s.ovirkja, s.uppruni, s.skodaskannad, s.skodauppruna}),
                  (QList<bool>{true, k.merge, k.deactivate, k.origins, true, true}));
    }
}

} // namespace
