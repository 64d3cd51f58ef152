// The merger's confirmation against the fake server: what it refuses, what it sends in
// which order, and the parcel form it leaves for the merged parcel.
#include "parcelmergerfixture.h"

#include "faerslur.h"
#include "frmstofn2.h"
#include "maskededit.h"
#include "numberedit.h"
#include "spreadgrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using samruni::Rad;
using samruni::rad;

namespace {

// Adds nothing to the fixture, so the suite has its own name while opna, setjaRadir, stadfesta,
// server, boxes and window all come from the shared base.
class ParcelMerger : public samruni::ParcelMergerTest
{
};

// The expected 787 line. The count is the length in characters of the list, not the number of
// parcels, and takes in the "#" that closes each number: "310101#310102#" is 14 long and gives
// "1;14;310101#310102#;".
QString upload(const QString &list)
{
    return QStringLiteral("787\t0\t1;%1;%2;").arg(list.size()).arg(list);
}
const QString k788 = QStringLiteral("788\t0\t");
// The expected 893 line of one member. The fields are the kept land number (empty when none is
// kept), the member's own, 1 when all properties merge, and 1 on the first member sent, 0 on the
// others. That last mark follows the row order and not the keep mark: with the second of two rows
// kept, "310102;310101;0;1" still comes first.
QString reg(const QString &fields)
{
    return QStringLiteral("893\t1\t") + fields;
}

// A row that also carries its holdings and properties, the two values that can stop a merger by
// register staff. Both are passed as text, as the grid holds them.
Rad med(const char *landnr, const char *eignir, const char *fasteignir, bool haldid = false)
{
    Rad r = rad(landnr, haldid);
    r.eignir = QString::fromLatin1(eignir);
    r.fasteignir = QString::fromLatin1(fasteignir);
    return r;
}

} // namespace

// The confirmation as request logs: the refusals send nothing, the registrations and
// the comment are a building official's, and a refused upload stops there, told once,
// with no parcel form; a refused 788 is told once and stops only on 99, any other
// answer going on with the registrations and the parcel form.
TEST_F(ParcelMerger, ConfirmationSendsTheMergerInOrder)
{
    // Both refusals name L310102, so the cases that expect them put the holdings or properties on
    // the second row and leave it without the keep mark.
    const QString holdings =
        QStringLiteral("Eignir verður að flytja af landeign L310102 sem á að eyða áður en þessi aðgerð er keyrð");
    const QString properties = QStringLiteral(
        "Fasteignir verður að sameina/eyða af landeign L310102 sem á að eyða áður en þessi aðgerð er keyrð");
    const QString onlyOne = QStringLiteral("Aðeins ein lóð. Samruni ekki framkvæmdur");
    const struct
    {
        const char *name;
        // In grid order, which is also the order of the numbers in the upload and of the
        // registrations.
        QList<Rad> rows;
        bool official;
        bool allMerge;
        // Empty when the case needs no answers beyond the common ones.
        std::function<void(korvall::fake::FakeServer &)> rules;
        // The whole log of the confirmation, in order: 787, 788, one 893 for each member and,
        // where a building official keeps a number and all properties merge, 655. An empty list
        // means the refusal came before the first request.
        QStringList sent;
        QStringList boxes;
        bool confirmed; // hidden, the parcel form in merge mode
        // What skodad holds afterwards: the kept number and 565 when a merger with a kept parcel
        // goes through, otherwise nothing. The expected Halda is derived from it too, so a
        // confirmed case with a kept row must fill it.
        QStringList viewed;
    } cases[] = {
        {"two parcels, none kept", {rad("310101"), rad("310102")}, false, false, {},
         {upload("310101#310102#"), k788}, {}, true, {}},
        {"holdings on a parcel to delete", {rad("310101"), med("310102", "3", "0")}, false, false, {}, {},
         {holdings}, false, {}},
        {"properties on a parcel to delete", {rad("310101"), med("310102", "0", "2")}, false, false, {}, {},
         {properties}, false, {}},
        {"the kept parcel is never checked",
         {med("310101", "4", "5", true), rad("310102")}, false, false, {},
         {upload("310101#310102#"), k788}, {}, true, {"310101 565"}},
        {"a building official: holdings do not stop, every member registered",
         {rad("310101"), med("310102", "3", "2")}, true, false, {},
         {upload("310101#310102#"), k788, reg(";310101;0;1"), reg(";310102;0;0")}, {}, true, {}},
        {"a row without a land number is left out",
         {rad("310101"), rad(""), rad("310102")}, true, false, {},
         {upload("310101#310102#"), k788, reg(";310101;0;1"), reg(";310102;0;0")}, {}, true, {}},
        {"one row without a land number", {rad("")}, false, false, {}, {}, {onlyOne}, false, {}},
        {"two rows, one land number", {rad("310101"), rad("")}, false, false, {}, {}, {onlyOne}, false, {}},
        {"two rows, no land number", {rad(""), rad("")}, true, false, {}, {}, {onlyOne}, false, {}},
        {"a building official keeps the first of three, all properties merge",
         {rad("310101", true), rad("310102"), rad("310103")}, true, true, {},
         {upload("310101#310102#310103#"), k788, reg("310101;310101;1;1"), reg("310101;310102;1;0"),
          reg("310101;310103;1;0"),
          "655\t1\t310101;321;Fasteignir af L310102,L310103 sameinast á L310101;0;"},
         {}, true, {"310101 565"}},
        {"kept but the properties not merging: no comment",
         {rad("310101"), rad("310102", true)}, true, false, {},
         {upload("310101#310102#"), k788, reg("310102;310101;0;1"), reg("310102;310102;0;0")}, {}, true,
         {"310102 565"}},
        {"788 answers 99: the merger stops", {rad("310101"), rad("310102")}, true, false,
         [](auto &s) { s.on(788).result(99).line("Læst"); }, {upload("310101#310102#"), k788},
         {"Villa: Læst (99)"}, false, {}},
        {"788 answers 5: told, and the merger goes on", {rad("310101"), rad("310102", true)}, true, true,
         [](auto &s) { s.on(788).result(5).line("Athugið"); },
         {upload("310101#310102#"), k788, reg("310102;310101;1;1"), reg("310102;310102;1;0"),
          "655\t1\t310102;321;Fasteignir af L310101 sameinast á L310102;0;"},
         {"Villa: Athugið (5)"}, true, {"310102 565"}},
        {"788 answers 5 to register staff: told, and the parcel form opens", {rad("310101"), rad("310102")}, false,
         false, [](auto &s) { s.on(788).result(5).line("Athugið"); }, {upload("310101#310102#"), k788},
         {"Villa: Athugið (5)"}, true, {}},
        {"788 refused with an SQL code: told, and the merger goes on", {rad("310101"), rad("310102")}, true, false,
         [](auto &s) { s.on(788).sql(239); }, {upload("310101#310102#"), k788, reg(";310101;0;1"), reg(";310102;0;0")},
         {"Tókst ekki að uppfæra færslu, sqlvilla: 239 (beiðni 788)"}, true, {}},
        {"a failed registration stops", {rad("310101"), rad("310102")}, true, false,
         [](auto &s) { s.on(893, ";310101;").prefix().result(4); }, {upload("310101#310102#"), k788,
                                                                     reg(";310101;0;1")},
         {"Tókst ekki að skrá samruna"}, false, {}},
        {"a failed upload stops, told", {rad("310101"), rad("310102")}, false, false,
         [](auto &s) { s.on(787).sql(-1); }, {upload("310101#310102#")}, {"Tókst ekki að skrá samruna"}, false,
         {}},
        // Land numbers come from the server: each is checked before anything goes.
        {"a \"#\" in a land number would split the list", {rad("310101"), rad("310102#310103")}, false, false, {},
         {}, {"Reitur „Lnr“ inniheldur óleyfilegt tákn"}, false, {}},
        {"a separator in a land number", {rad("310101"), rad("310102;1")}, false, false, {}, {},
         {"Reitur „Lnr“ inniheldur óleyfilegt tákn"}, false, {}},
        {"a control character in a building official's kept number",
         {rad("310101"), rad("310102\x01", true)}, true, true, {}, {}, {"Reitur „Lnr“ inniheldur óleyfilegt tákn"},
         false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rules would otherwise carry over from one case to the next, and a 788 answering 99 would
        // stop the mergers after it. The common rules go back in first, then the case's own.
        server.clearRules();
        grunnreglur();
        // Calling an empty std::function throws, so cases without rules are passed over.
        if (c.rules)
            c.rules(server);
        // Set before the window opens, because the window takes its caption, its text and the
        // state of its box from the role.
        gZuzeraduraui = c.official ? -1 : 0;
        // Back to 0, so that the 1 expected below can only come from this confirmation and not
        // from the case before.
        gMaBreytaGognum = 0;
        skodad.clear();
        opna();
        setjaRadir(c.rows);
        // The loop variable c hides the fixture's lookup template of the same name, which is why
        // it is reached through this.
        this->c<QCheckBox>("ChkSameinafasteignir")->setChecked(c.allMerge);
        // Cleared only now, so that nothing sent or shown while the window opened and the rows
        // were filled counts towards the confirmation.
        server.clearLog();
        boxes->clear();
        stadfesta();
        EXPECT_EQ(sent(), c.sent);
        EXPECT_EQ(boxes->texts(), c.boxes);
        // A confirmed merger hides the window and does not unload it, since the parcel form still
        // reads its rows. After a refusal or a failure it stays up.
        EXPECT_EQ(window->isVisible(), !c.confirmed);
        EXPECT_EQ(skodad, c.viewed);
        frmStofn2 *form = frmStofn2::loaded();
        EXPECT_EQ(form != nullptr, c.confirmed);
        // The check above does not end the test when it fails, so the pointer is tested again
        // before use.
        if (c.confirmed && form) {
            EXPECT_TRUE(form->Samruni);
            EXPECT_EQ(form->Halda, !c.viewed.isEmpty());
            EXPECT_FALSE(form->BuidAdVista);
            EXPECT_EQ(gMaBreytaGognum, 1);
            EXPECT_EQ(gStofnHamur, -1);
        }
        frmSamruni::unloadWindow();
        frmStofn2::unloadWindow();
        // No event loop runs between the cases, so pending deletions are carried out here; the
        // next case then starts without the old windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The fixture's pointer would otherwise point at the deleted window.
        window = nullptr;
    }
}

// Register staff without a kept number: the parcel form starts a new parcel, land
// number "0", with the summed area; hectare rows count 10000 m² each, the form's
// hectares divide, and a row without a land number in between does not end the sum.
TEST_F(ParcelMerger, ANewParcelGetsTheSummedArea)
{
    // Fills only the number, the size and the unit. The size is text with a decimal comma, and
    // "m²" is not ASCII, hence fromUtf8.
    auto area = [](const char *landnr, const char *size, const char *unit) {
        Rad r;
        r.landnr = QString::fromLatin1(landnr);
        r.staerd = QString::fromUtf8(size);
        r.eining = QString::fromUtf8(unit);
        return r;
    };
    const struct
    {
        const char *name;
        QList<Rad> rows;
        bool formInHectares;
        bool official;
        // Worked through: 812,5 + 640 = 1452,5. 1,5 ha is 15000 m², and with 2500 m² that makes
        // 17500, or 1,75 once divided for a form in hectares. 100 m² and 1 ha give 10100, with the
        // empty row adding nothing. The building official's total stays in square metres, 17500.
        const char *area; // txtFFlmal, or gStaerdLodar for a building official
    } cases[] = {
        {"square metres", {area("310101", "812,5", "m²"), area("310102", "640", "m²")}, false, false, "1452,5"},
        {"hectares into a form in hectares", {area("310101", "1,5", "ha"), area("310102", "2500", "m²")}, true,
         false, "1,75"},
        {"an empty row in between", {area("310101", "100", "m²"), area("", "", "m²"), area("310102", "1", "ha")},
         false, false, "10100"},
        {"a building official's total", {area("310101", "1,5", "ha"), area("310102", "2500", "m²")}, false, true,
         "17500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gZuzeraduraui = c.official ? -1 : 0;
        opna();
        setjaRadir(c.rows);
        // Set by hand, as the window is not opened through the parcel form's door here; the form
        // must show the same value in txtSvfnb.
        window->sveitarfelag = QStringLiteral("9100-00");
        // The form of the merged parcel is loaded already when it is in hectares.
        if (c.formInHectares)
            frmStofn2::instance()->findChild<QRadioButton *>(QStringLiteral("optHa"))->setChecked(true);
        stadfesta();
        frmStofn2 *form = frmStofn2::loaded();
        // Ends the whole test when there is no form, since the lines below dereference it.
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->landnrLykill(), "0");
        EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("intLandnr"))->text(), "0");
        EXPECT_EQ(form->findChild<korvall::MaskedEdit *>(QStringLiteral("txtSvfnb"))->displayedText(), "9100-00");
        if (c.official) {
            EXPECT_EQ(korvall::groups::doors().gStaerdLodar(), c.area);
        } else {
            EXPECT_EQ(form->findChild<korvall::NumberEdit *>(QStringLiteral("txtFFlmal"))->text(), c.area);
        }
        // The form reads the rows, columns 2 to 8, while the window is hidden.
        const QList<QStringList> rows = korvall::groups::doors().SamrunaListi();
        // Rows without a land number are listed too, so the three rows of the third case give
        // three entries. The assertion also guards the first() below.
        ASSERT_EQ(rows.size(), c.rows.size());
        // Columns 2 to 8 become indexes 0 to 6, so index 5 is column 7, the land number without
        // its "L".
        EXPECT_EQ(rows.first().at(5), "310101");
        // The form's unload takes the window with it.
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmSamruni::loaded(), nullptr);
        // With the window gone the door answers with an empty list.
        EXPECT_TRUE(korvall::groups::doors().SamrunaListi().isEmpty());
        window = nullptr;
    }
}

// A building official's window is a request for a merger: its caption, the box of all
// properties open to a tick, and the lower text saying the properties must be decided.
TEST_F(ParcelMerger, BuildingOfficialsGetARequestWindow)
{
    const struct
    {
        // The value for gZuzeraduraui itself: -1 for a building official, 0 for register staff.
        int official;
        const char *caption;
        // Whether the box can be ticked, not whether it is ticked.
        bool boxOpen;
        const char *textPart;
    } cases[] = {
        {0, "Samruni landeigna", false, "Ath að eignir sem eru á lóðum sem á að eyða þurfa að flytjast"},
        {-1, "Beiðni um samruna landeigna", true, "Taka verður afstöðu til þess hvort fasteignirnar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        gZuzeraduraui = c.official;
        opna();
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(this->c<QCheckBox>("ChkSameinafasteignir")->isEnabled(), c.boxOpen);
        const QString text = this->c<QLabel>("lblSkyring")->text();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.textPart))) << text.toStdString();
        // The hint on adding rows closes the text in both roles, after two spaces.
        EXPECT_TRUE(text.endsWith("  Til að fá nýja línu ýtið á píla niður eða tab út línuna."));
        // Nothing was confirmed, so there is no parcel form to unload, only the window.
        frmSamruni::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
    }
}
