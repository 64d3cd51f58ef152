// The benefits-part window: opening a found or a missing part, the record as the working
// copy and its save, the delete through the request frame, the part number taken only
// for a new part, the rights, the page keys, Enter, the close question and the unit
// button.
#include "partwindowfixture.h"

#include "faerslur.h"
#include "fastmynd.h"
#include "frmshlun.h"
#include "matshlutihlunnindi.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

using namespace partwindow;

namespace {

// The boxes of a refusal: these, of which a last one with the wire's words of a refusal
// is the wire's own at the end of the action, which it may have written to its log
// instead.
testing::Matcher<QStringList> toldOnce(const QStringList &kassar)
{
    if (kassar.isEmpty() || !kassar.last().startsWith(QStringLiteral("Tókst ekki að uppfæra færslu, ")))
        return testing::ElementsAreArray(kassar);
    return testing::AnyOf(testing::ElementsAreArray(kassar), testing::ElementsAreArray(kassar.first(kassar.size() - 1)));
}

} // namespace

TEST_F(BenefitsPart, OpensAFoundPartAndOffersAMissingOne)
{
    const struct
    {
        const char *name;
        bool found;
        int answer; // to the offer; 0 when none is made
        int mayChangeData;
        bool shown;
        int16_t code;
        bool locked;
        QStringList fields; // txtPMhl, cmbTegmat, txtFNettot, txtFAkrafa, txtFGrunmat, fplFnum, datDags
    } cases[] = {
        {"found", true, 0, 1, true, 568, false, {"02", "M: Markaðsaðferð", "50000", "0,07", "750", "0", "05.03.2024"}},
        {"found, view only", true, 0, 0, true, 568, true,
         {"02", "M: Markaðsaðferð", "50000", "0,07", "750", "0", "05.03.2024"}},
        {"missing, Yes", false, 6, 1, true, 567, false,
         {"02", "", "0", "0", "0", "0", QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))}},
        // Only a found part is locked.
        {"missing, Yes, view only", false, 6, 0, true, 567, false,
         {"02", "", "0", "0", "0", "0", QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))}},
        {"missing, No", false, 7, 1, false, 0, false, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        server.clearLog();
        boxes->clear();
        gVistunarkodiHlunnindi = 0;
        gMaBreytaGognum = k.mayChangeData;
        if (k.found)
            serve(Reply663());
        if (k.answer)
            boxes->answer(k.answer);
        openPart(QStringLiteral("02"), 568);
        EXPECT_EQ(sent({663}), QStringList{"663\t1\t123456;02;"});
        EXPECT_EQ(boxes->texts(),
                  k.answer ? QStringList{"Færsla fannst ekki,\nskrá ný hlunnindi ?"} : QStringList());
        EXPECT_EQ(open(), k.shown);
        EXPECT_EQ(gVistunarkodiHlunnindi, k.code);
        if (!k.shown)
            continue;
        EXPECT_EQ((QStringList{c<QLineEdit>("txtPMhl")->text(), c<QComboBox>("cmbTegmat")->currentText(),
                               c<QLineEdit>("txtFNettot")->text(), c<QLineEdit>("txtFAkrafa")->text(),
                               c<QLineEdit>("txtFGrunmat")->text(), c<QLineEdit>("fplFnum")->text(),
                               c<QLineEdit>("datDags")->text()}),
                  k.fields);
        EXPECT_EQ(c<QComboBox>("cmbTegmat")->count(), 8);
        EXPECT_EQ(c<QPushButton>("butEyda")->isEnabled(), !k.locked);
        EXPECT_EQ(frmSHlun::loaded()->faerslaBreytt(), k.found ? 0 : -1);
    }
}

// The record is the working copy: a field writes into it as it is left, and the save
// sends the record with the acting user as the source.
TEST_F(BenefitsPart, SaveSendsTheRecord)
{
    const struct
    {
        const char *name;
        Reply reply;
        std::function<void()> edit;
        QString saved;
    } cases[] = {
        {"the Part's example", Reply663().set(8, "105"), nullptr, "568\t0\t123456;02;M;50000;0,0700;105;105;750;"},
        {"nothing valued: the loaded appraiser", Reply663(), nullptr,
         "568\t0\t123456;02;M;50000;0,0700;105;23;750;"},
        {"a yield with a decimal point", Reply663(), [this] { type("txtFAkrafa", "0.0700"); },
         "568\t0\t123456;02;M;50000;0,0700;105;23;750;"},
        {"a yield with a comma", Reply663(), [this] { type("txtFAkrafa", "0,0650"); },
         "568\t0\t123456;02;M;50000;0,0650;105;23;750;"},
        {"method and income", Reply663(),
         [this] {
             choose("cmbTegmat", "H");
             type("txtFNettot", "42000");
         },
         "568\t0\t123456;02;H;42000;0,0700;105;23;750;"},
        // Leaving the base value makes the acting user the appraiser, changed or not.
        {"base value left unchanged", Reply663(), [this] { type("txtFGrunmat", "750"); },
         "568\t0\t123456;02;M;50000;0,0700;105;105;750;"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        ASSERT_NE(openPart(k.reply), nullptr);
        if (k.edit)
            k.edit();
        server.clearLog();
        idleSwitches.clear();
        c<QPushButton>("butSam")->click();
        settle();
        EXPECT_EQ(sent({567, 568}), QStringList{k.saved});
        EXPECT_EQ(idleSwitches, (QStringList{"off", "on"}));
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
        EXPECT_FALSE(open());
    }
}

TEST_F(BenefitsPart, APastedValueNeverMovesTheActingUser)
{
    using korvall::test::Entry;
    const QStringList saved = QStringLiteral("123456;02;M;50000;0,0700;105;23;750;").split(QLatin1Char(';'));
    const struct
    {
        const char *field;
        int position;
        QString text;
        Entry how;
        QString kept; // what the save sends of the field
    } cases[] = {
        // A paste or a drop holding ";" is refused whole (the field keeps the loaded
        // figure, the yield as it shows it); typed, the ";" alone is left out.
        {"txtFNettot", 4, "42;000", Entry::Pasted, "50000"},
        {"txtFNettot", 4, "42;000", Entry::Dropped, "50000"},
        {"txtFNettot", 4, "42;000", Entry::Typed, "42000"},
        {"txtFAkrafa", 5, "0,0;65", Entry::Pasted, "0,07"},
        {"txtFAkrafa", 5, "0,0;65", Entry::Dropped, "0,07"},
        {"txtFAkrafa", 5, "0,0;65", Entry::Typed, "0,065"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + korvall::test::entryName(k.how));
        unloadWindow();
        ASSERT_NE(openPart(Reply663()), nullptr);
        enter(k.field, k.text, k.how);
        server.clearLog();
        c<QPushButton>("butSam")->click();
        settle();
        QStringList expected = saved;
        expected[k.position - 1] = k.kept;
        // Eight fields, the acting user (105) in the sixth.
        EXPECT_EQ(savedFields({567, 568}), expected);
        EXPECT_EQ(boxes->count(), 0);
    }
}

// 566 goes through the request frame with land number and part number, each followed by
// ";". The server refuses with 99 while the part has valuation units.
TEST_F(BenefitsPart, DeleteGoesThroughTheRequestFrame)
{
    const struct
    {
        const char *name;
        int result, sql;
        QString status;
        QStringList boxes;
        int beeps;
        bool open;
    } cases[] = {
        {"deleted", 0, 0, "Færslu eytt", {}, 1, false},
        // The window's own box tells the refusal; the status line keeps it.
        {"units first", 99, 0, "Tókst ekki að uppfæra færslu, svarkóði 99 (beiðni 566)",
         {"Ath það þarf að eyða matseiningum fyrst!"}, 0, true},
        // Nothing of the window's own tells it: the wire does, at the end of the press.
        {"another result", 5, 0, "Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni 566)",
         {"Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni 566)"}, 1, false},
        {"refused", 0, 692, "Tókst ekki að uppfæra færslu, sqlvilla: 692 (beiðni 566)",
         {"Tókst ekki að eyða færslu, undirfærslur til"}, 2, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        server.clearRules();
        server.on(566, partwindow::kLandnr + ";02;").result(k.result).sql(k.sql);
        ASSERT_NE(openPart(Reply663()), nullptr);
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        const int beeps = korvall::beepCount();
        QTest::mouseClick(c<QPushButton>("butEyda"), Qt::LeftButton);
        settle();
        EXPECT_EQ(sent({566, 567, 568}), QStringList{"566\t0\t123456;02;"});
        EXPECT_EQ(korvall::statusLineText(), k.status);
        EXPECT_THAT(boxes->texts(), toldOnce(k.boxes));
        EXPECT_EQ(korvall::beepCount() - beeps, k.beeps);
        EXPECT_EQ(open(), k.open);
    }
}

// The part number takes typing only while a new part is shown, however the window was
// painted before: an existing part's save and delete act on the part shown.
TEST_F(BenefitsPart, OnlyANewPartTakesANumber)
{
    hub({{"02", "O"}, {"04", "O"}});
    // A new part first, then Page Down to an existing one.
    boxes->answer(6);
    ASSERT_NE(openPart(QStringLiteral("02")), nullptr);
    EXPECT_TRUE(editable("txtPMhl"));
    type("txtPMhl", "06", "cmbTegmat");
    serve(Reply663().set(2, "04"));
    focus(c<QWidget>("txtFNettot"));
    key(Qt::Key_PageDown);
    EXPECT_EQ(c<QLineEdit>("txtPMhl")->text(), "04");
    EXPECT_FALSE(editable("txtPMhl"));
    server.clearLog();
    c<QPushButton>("butSam")->click();
    EXPECT_EQ(sent({567, 568}), QStringList{"568\t0\t123456;04;M;50000;0,0700;105;23;750;"});

    // An existing part first, then a missing one in the same window.
    ASSERT_NE(openPart(Reply663()), nullptr);
    EXPECT_FALSE(editable("txtPMhl"));
    boxes->answer(6);
    openPart(QStringLiteral("07"));
    EXPECT_TRUE(editable("txtPMhl"));
    type("txtPMhl", "08", "cmbTegmat");
    server.clearLog();
    c<QPushButton>("butSam")->click();
    EXPECT_EQ(sent({567, 568}), QStringList{"567\t0\t123456;08;;0;0,0;105;0;0;"});
}

// Save and delete only in the working database for a user who may change the parcel,
// as in the surface window.
TEST_F(BenefitsPart, SaveAndDeleteFollowTheRights)
{
    const struct
    {
        int database, mayChange;
        bool buttons;
    } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << k.database << k.mayChange);
        unloadWindow();
        korvall::test::setShared(gGagnagrunnur, k.database);
        gMaBreyta = k.mayChange;
        ASSERT_NE(openPart(Reply663()), nullptr);
        EXPECT_EQ(c<QPushButton>("butSam")->isEnabled(), k.buttons);
        EXPECT_EQ(c<QPushButton>("butEyda")->isEnabled(), k.buttons);
        EXPECT_EQ(editable("txtFNettot"), k.mayChange != 0);
    }
}

// Page keys pass other kinds; past the last filled row the hub's cell goes to the row
// above, before the first row the message comes at once.
TEST_F(BenefitsPart, PageKeysStopAtTheLastPart)
{
    const struct
    {
        const char *name;
        int start;
        Qt::Key key;
        QStringList fetched;
        int activeRow;
        QString status;
    } cases[] = {
        {"next benefits", 1, Qt::Key_PageDown, {"663\t1\t123456;04;"}, 4, ""},
        {"past the last part", 4, Qt::Key_PageDown, {}, 5, "Ekki fleiri færslur"},
        {"before the first part", 1, Qt::Key_PageUp, {}, 1, "Ekki fleiri færslur"},
        {"back over other kinds", 4, Qt::Key_PageUp, {"663\t1\t123456;01;"}, 1, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        hub({{"01", "O"}, {"02", "P"}, {"03", "M"}, {"04", "O"}, {"05", "R"}}, k.start);
        ASSERT_NE(openPart(Reply663().set(2, k.start == 1 ? "01" : "04")), nullptr);
        serve(Reply663().set(2, k.fetched.isEmpty() ? "xx" : k.fetched.first().right(3).left(2)));
        server.clearLog();
        SkrifaStodulinu(QString());
        focus(c<QWidget>("txtFNettot"));
        key(k.key);
        EXPECT_EQ(sent({663}), k.fetched);
        EXPECT_EQ(hubGrid()->activeRow(), k.activeRow);
        EXPECT_EQ(korvall::statusLineText(), k.status);
    }
}

TEST_F(BenefitsPart, EnterCyclesThroughTheValuationFields)
{
    const struct
    {
        const char *name;
        bool found;
        QStringList cycle;
    } cases[] = {
        {"existing", true,
         {"txtFNettot", "txtFAkrafa", "txtIHeimd", "txtIMmadur", "txtFGrunmat", "cmbTegmat", "txtFNettot"}},
        {"new", false, {"txtFNettot", "txtFAkrafa", "txtIHeimd", "txtIMmadur", "txtFGrunmat", "txtPMhl", "cmbTegmat"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        if (k.found)
            serve(Reply663());
        else
            boxes->answer(6);
        ASSERT_NE(openPart(QStringLiteral("02")), nullptr);
        focus(c<QWidget>("cmbTegmat"));
        QStringList walked;
        for (int i = 0; i < k.cycle.size(); ++i) {
            key(Qt::Key_Return);
            walked << focused();
        }
        EXPECT_EQ(walked, k.cycle);
    }
}

TEST_F(BenefitsPart, ClosingAsksOnlyAfterAChange)
{
    const struct
    {
        const char *name;
        std::function<void()> change;
        int answer; // 0: no question
        bool saved;
    } cases[] = {
        {"unchanged", nullptr, 0, false},
        {"income changed, No", [this] { type("txtFNettot", "1"); }, 7, false},
        {"method chosen, Yes", [this] { choose("cmbTegmat", "H"); }, 6, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        ASSERT_NE(openPart(Reply663()), nullptr);
        if (k.change)
            k.change();
        server.clearLog();
        boxes->clear();
        if (k.answer)
            boxes->answer(k.answer);
        c<QPushButton>("butTilbaka")->click();
        settle();
        EXPECT_EQ(boxes->texts(), k.answer ? QStringList{"Færslu breytt, geyma breytingar ?"} : QStringList());
        EXPECT_EQ(sent({568}).size(), k.saved ? 1 : 0);
        EXPECT_FALSE(open());
    }
}

// A part without a unit prepares a new one for it, tagged "Hlun", its municipality by
// the land-number key.
TEST_F(BenefitsPart, TheUnitButtonPreparesANewUnit)
{
    server.on(684, QStringLiteral("4455;")).reply({QStringLiteral("Sandvellir")});
    server.on(200, partwindow::kLandnr + "; ;L;").reply({QStringLiteral("Hafnarbyggð")});
    ASSERT_NE(openPart(Reply663()), nullptr);
    server.clearLog();
    c<QPushButton>("Command1")->click();
    settle();
    FastMynd *unit = FastMynd::loaded();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->kallari(), "Hlun");
    EXPECT_EQ(sent({200}), QStringList{"200\t1\t123456; ;L;"});
    EXPECT_EQ(unit->findChild<QLabel *>(QStringLiteral("sveit"))->text(), "Hafnarbyggð");
    EXPECT_EQ(unit->findChild<QLineEdit *>(QStringLiteral("fpMMhl"))->text(), "02");
    EXPECT_EQ(unit->findChild<QLabel *>(QStringLiteral("FnrTexti"))->text(), "0000000");
}
