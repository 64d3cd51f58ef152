// The parcel window hands its parcel to the subdivision and deletion windows: the
// checks before, what the subdivision window is given and what follows its close.
#include "test_stofn2_changefixture.h"

#include "faerslur.h"
#include "groupsdoors.h"
#include "notyetavailable.h"
#include "sharedstate.h"
#include "subdivision.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

using korvall::groups::StofnaLodirGogn;
using stofn2::Stofn2ChangeTest;

namespace {

namespace Col = korvall::land::LodirDalkur;

// One 862 line: land number key, type code and fee flag; the rest fixed.
QString takenLine(const QString &landnr, const QString &type, const QString &fee)
{
    // The blanks around 1000-01 are deliberate input: the finished row is expected to hold it
    // without them. The row also has another order than the line: Hvammur 2, tenth field here,
    // ends up in the fourth column.
    return landnr + QStringLiteral(";4455301; 1000-01 ;15;") + type
        + QStringLiteral(";800,0;m²;3;0,3;Hvammur 2;") + fee + QStringLiteral(";Skýring;");
}

// The doors are one table shared by the whole process, so the fixture saves it, empties it for the
// test and puts it back. A test therefore meets no subdivision or deletion window except the fake
// it sets up itself.
class SubdivisionTest : public Stofn2ChangeTest
{
protected:
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        m_groupsDoors = korvall::groups::doors();
        korvall::groups::doors() = {};
    }
    void TearDown() override
    {
        // The fakes capture this fixture or a test's locals, so they must be out of the shared
        // table before the fixture is gone.
        korvall::groups::doors() = m_groupsDoors;
        Stofn2ChangeTest::TearDown();
    }
    // The subdivision window: keeps what it was handed and leaves the origin's area as
    // given (null: as it was handed).
    void fakeSubdivision(const QString &areaLeft = QString())
    {
        // The return value is the origin's area as the subdivision leaves it, which the parcel
        // window compares with its own. The test is for a null string, not an empty one, so
        // QString() means "unchanged".
        korvall::groups::doors().OpnaStofnaLodir = [this, areaLeft](const StofnaLodirGogn &g) {
            handed << g;
            return areaLeft.isNull() ? g.gStaerdLodar : areaLeft;
        };
    }
    // A result of 1 lets the parcel through the land-book check; 0 makes the window refuse the
    // subdivision.
    void landBookConfirms() { server.on(118, "123456;").result(1); }
    // The parcel opened afresh; rules: those that go before the fixture's own.
    frmStofn2 *reopen(const std::function<void()> &rules)
    {
        // The window of the case before goes first and its rules with it, so a case starts from
        // baseRules() plus its own rules. Emptying the handed list lets a test expect exactly one
        // hand-over per case.
        frmStofn2::unloadWindow();
        server.clearRules();
        server.setDefault("0", "0");
        baseRules();
        rules();
        server.on(200, "1000;01;S;").reply({"Lyngvíkurbær"});
        handed.clear();
        return openParcel();
    }
    void click(const char *button)
    {
        // Boxes and requests from opening the parcel are dropped here, so what a test reads
        // afterwards comes from this press alone.
        boxes.clear();
        server.clearLog();
        c<QPushButton>(button)->click();
    }

    // Filled by the fake subdivision window and emptied by reopen(), so the last case's hand-over
    // can still be read after a loop has ended.
    QList<StofnaLodirGogn> handed;

private:
    korvall::groups::GroupsDoors m_groupsDoors;
};

} // namespace

TEST_F(SubdivisionTest, SubdivisionHandsOverTheOriginTakenParcelsAndTheEntryRow)
{
    const struct
    {
        const char *name;
        QStringList lines;
        // Row number of the blank entry row, counted from 1: the origin, then the taken parcels,
        // then the entry row. None taken gives 2; three taken give 1 + 3 + 1 = 5, as the fourth
        // line, "&&&", makes no row.
        int byrjairod;
    } cases[] = {
        {"none taken yet", {}, 2},
        {"three taken",
         {takenLine("700001", "J", "N"), takenLine("700002", "L", "n"), takenLine("700003", "X", ""),
          QStringLiteral("&&&")},
         5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fakeSubdivision();
        ASSERT_TRUE(reopen([&] {
            landBookConfirms();
            server.on(862, "123456;").reply(c.lines);
        }));
        click("cmdStofnaLodir");
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
        // The land-book check must come before the list of taken parcels is asked for.
        EXPECT_EQ(requestsAmong({118, 862}), QStringList({"118\t1\t123456;", "862\t0\t123456;"}));
        ASSERT_EQ(handed.size(), 1);
        const StofnaLodirGogn &g = handed.first();

        EXPECT_EQ(g.caption, "Stofna landeignir úr landeign nr L123456");
        EXPECT_EQ(g.Upprunaland, "123456");
        EXPECT_EQ(g.BirtUpprunaland, "L123456");
        EXPECT_EQ(g.HeitiLodar, "Álfhólsvegur");
        EXPECT_EQ(g.lbSveitarfelag, "1000-01");
        EXPECT_EQ(g.lblSveitarfelagHeiti, "Lyngvíkurbær");
        EXPECT_EQ(g.gerdir, QStringList({"A: Annað", "J: Jörð", "L: Lóð"}));
        EXPECT_EQ(g.gerdValin, 1);

        ASSERT_EQ(g.rows.size(), c.byrjairod);
        EXPECT_EQ(g.byrjairod, c.byrjairod);
        // The rows above the entry row, origin included: 4 when the entry row is the fifth.
        EXPECT_EQ(g.laestarRadir, c.byrjairod - 1);
        EXPECT_EQ(g.rows.first(), QStringList({"L123456", "4455201", "1000-01", "Álfhólsvegur", "15", "L: Lóð",
                                               g.gStaerdLodar, "ha", " 12 ", "0,2500", "", "", "", "123456"}));
        // The entry row starts with the origin's fifth column, type and unit and with "Já" for the
        // fee; the rest is blank, the key in the last column too.
        EXPECT_EQ(g.rows.last(),
                  QStringList({"", "", "", "", "15", "L: Lóð", "", "ha", "", "", "", "Já", "", ""}));
    }

    // The taken rows: type by its code's item (none for an unknown code), the fee
    // spared only by "N".
    const struct
    {
        int row;
        const char *type;
        const char *fee;
    } taken[] = {{2, "J: Jörð", "Nei"}, {3, "L: Lóð", "Já"}, {4, "", "Já"}};
    // Still the case with three taken parcels, the last one of the loop above. Its second line has
    // a small "n", which does not count as "N" and so gives "Já".
    const StofnaLodirGogn &g = handed.first();
    for (const auto &t : taken) {
        SCOPED_TRACE(t.row);
        const QStringList &row = g.rows.at(t.row - 1);
        // Row 2 holds the first taken parcel: 2 - 1 = 1 gives key 700001, and the same number is
        // its index in the list, which counts from 0.
        const QString key = QStringLiteral("70000") + QString::number(t.row - 1);
        EXPECT_EQ(row, QStringList({"L" + key, "4455301", "1000-01", "Hvammur 2", "15", QString::fromUtf8(t.type),
                                    "800,0", "m²", "3", "0,3", "", QString::fromUtf8(t.fee), "Skýring", key}));
    }
}

// Needs neither window nor server: the hand-over is built straight from an origin form and an
// empty list of taken lines.
TEST(Subdivision, SubdivisionAreaLabelCarriesTheUnit)
{
    const struct
    {
        const char *area;
        bool hectares;
        const char *unit;
        const char *label;
    } cases[] = {{"12,5", true, "ha", "12,5 ha"}, {"800", false, "m²", "800 m²"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        korvall::land::Upprunaform u;
        u.flatarmal = QString::fromUtf8(c.area);
        u.hektarar = c.hectares;
        const StofnaLodirGogn g = korvall::land::undirbuaStofnun(u, {});
        EXPECT_EQ(g.gStaerdLodar, QString::fromUtf8(c.area));
        EXPECT_EQ(g.gLodarEining, QString::fromUtf8(c.unit));
        EXPECT_EQ(g.lblStaerd, QString::fromUtf8(c.label));
        // The column constants count from 1, the list from 0.
        EXPECT_EQ(g.rows.first().at(Col::Eining - 1), QString::fromUtf8(c.unit));
    }
}

TEST_F(SubdivisionTest, SubdivisionRefusedOrNotAvailableOpensNothing)
{
    // The cases stop one after another along the path of the press: without designators nothing is
    // sent, a refused or failed check stops after 118, and a missing window shows only once 862
    // has been answered. An sql code of 100 stops the check, while 9999 lets it pass.
    const struct
    {
        const char *name;
        std::function<void(korvall::fake::FakeServer &)> rules; // before the parcel opens
        bool door;
        QStringList sent; // 118 and 862
        const char *message; // the last box; "" none of ours
        int style;
        bool enabledAfter;
    } cases[] = {
        {"no designators", [](auto &s) { s.on(852, "1000;01;").reply({}); }, true, {},
         "Ekki hægt að stofna nýjar landeignir þar sem staðvísaskrá (götuskrá) fyrir hverfi er tóm", 16, true},
        {"not in the land book", [](auto &s) { s.on(118, "123456;").result(0); }, true, {"118\t1\t123456;"},
         "Ekki hægt að stofna landeignir uppúr óþinglýstri landeign", 48, false},
        {"land-book check failed", [](auto &s) { s.on(118, "123456;").sql(100); }, true, {"118\t1\t123456;"}, "",
         0, true},
        {"window not built", [](auto &s) { s.on(118, "123456;").sql(9999); }, false,
         {"118\t1\t123456;", "862\t0\t123456;"}, "", 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the fake of the case before, which would otherwise still answer in the case
        // without a door.
        korvall::groups::doors() = {};
        if (c.door)
            fakeSubdivision();
        // The case label shows the case the parcel was opened under (its own, the hub's
        // take read it for it); the window that opens reads it from there.
        korvall::test::setCase(77, QStringLiteral("123456"));
        ASSERT_TRUE(reopen([&] { c.rules(server); }));
        // Zeroed after the parcel has opened, so the 77 found below can only have been set by the
        // press, also when the press ends in a refusal.
        korvall::test::setShared(gMalsnr, 0);
        click("cmdStofnaLodir");
        EXPECT_EQ(gMalsnr, 77);
        EXPECT_TRUE(handed.isEmpty());
        EXPECT_EQ(requestsAmong({118, 862}), c.sent);
        EXPECT_TRUE(requestsAmong({852}).isEmpty()) << "nothing shown, nothing to reload";
        // The loop variable hides the fixture's c<>(), hence this->. Of these cases, only the
        // parcel missing from the land book leaves the button disabled.
        EXPECT_EQ(this->c<QPushButton>("cmdStofnaLodir")->isEnabled(), c.enabledAfter);
        // Without a door the expected text is the general one for a window not yet available, so
        // that case's own message and style are not used.
        const QString message = c.door ? QString::fromUtf8(c.message)
                                       : korvall::notYetAvailableText(QStringLiteral("Stofna landeignir úr þessari"));
        // Left for the failed check alone: other boxes may show, but none of the refusals that
        // begin with "Ekki hægt".
        if (message.isEmpty()) {
            for (const auto &box : boxes.shown())
                EXPECT_FALSE(box.text.startsWith("Ekki hægt")) << box.text.toStdString();
        } else {
            ASSERT_GE(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, message);
            if (c.door) {
                EXPECT_EQ(boxes.last().style, c.style);
            }
        }
    }
}

TEST_F(SubdivisionTest, SubdivisionClosedReloadsDesignatorsAndConfirmsAChangedArea)
{
    const struct
    {
        const char *name;
        QString areaLeft; // null: as handed
        bool confirms;
    } cases[] = {
        {"nothing confirmed", QString(), false},
        {"new parcels confirmed", QStringLiteral("900,0"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fakeSubdivision(c.areaLeft);
        ASSERT_TRUE(reopen([this] { landBookConfirms(); }));
        const QString before = this->c<QLineEdit>("txtFFlmal")->text();
        click("cmdStofnaLodir");
        ASSERT_EQ(handed.size(), 1);
        EXPECT_EQ(handed.first().gStaerdLodar, before);
        // After the subdivision window closes, 852 must come first in both cases; 638 follows only
        // when the area came back changed.
        const QStringList after = requestsAmong({852, 638});
        ASSERT_FALSE(after.isEmpty());
        EXPECT_EQ(after.first(), "852\t40\t1000;01;");
        EXPECT_EQ(after.size() > 1, c.confirms) << boxes.texts().join(u'|').toStdString();
        if (c.confirms) {
            EXPECT_TRUE(after.last().startsWith("638\t1\t")) << after.last().toStdString();
            // Just the digits are looked for, so the test does not fix how 900,0 is written in the
            // request.
            EXPECT_TRUE(after.last().contains("900")) << after.last().toStdString();
        } else {
            EXPECT_EQ(this->c<QLineEdit>("txtFFlmal")->text(), before);
        }
    }
}

TEST_F(SubdivisionTest, SubdivisionDeletionHandsTheParcelOverAndCloses)
{
    const struct
    {
        const char *name;
        bool allocated;
        // Land number key, then the number as shown. An empty list means the deletion door was
        // never called.
        QStringList handedOver;
        bool closes;
    } cases[] = {
        {"no land number", false, {}, false},
        {"a parcel", true, {"123456", "L123456"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList got;
        // Set anew in each round, because it writes to that round's own list.
        korvall::groups::doors().UndirbuaEydingu = [&got](const QString &landnr, const QString &shown) {
            got << landnr << shown;
        };
        openNew();
        ASSERT_TRUE(window);
        if (c.allocated)
            giveLandNumber();
        auto *button = this->c<QPushButton>("butEydaStofnhl");
        // A disabled button ignores click(), so it is enabled by hand to reach the handler's own
        // check for a land number. Without a number the press does nothing: no box, and the window
        // stays open.
        button->setEnabled(true);
        click("butEydaStofnhl");
        EXPECT_EQ(got, c.handedOver);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(frmStofn2::loaded() != nullptr, !c.closes);
        // Closes the window that the case without a land number leaves open, before the next round
        // opens a new one.
        frmStofn2::unloadWindow();
    }
}
