// The surface-part window: opening a found or a missing part, the rights, the save with
// its appraiser rule, the delete and the server's refusal while units remain, method "G",
// Enter, the page keys through the hub, the close question and the unit button.
#include "partwindowfixture.h"

#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "frmsplan.h"
#include "matshlutiflotur.h"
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

using namespace partwindow;

namespace {

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TEST_F(SurfacePart, OpensAFoundPartAndOffersAMissingOne)
{
    const struct
    {
        const char *name;
        bool found;
        bool replyLine; // a found part's reply has its line
        int answer;     // to the offer; 0 when none is made
        int passed;     // the opener's code
        bool shown;
        int16_t code;
        QStringList fields; // txtPMhl, txtFFlm, cmbEining, cmbTegmat, txtFGrunnmat, fplFnum, datSdags
    } cases[] = {
        {"found", true, true, 0, 583, true, 583, {"01", "2,5", "ha", "G: Grunnmat", "1500", "0", "05.03.2024"}},
        {"found, the page keys' code", true, true, 0, 582, true, 583,
         {"01", "2,5", "ha", "G: Grunnmat", "1500", "0", "05.03.2024"}},
        {"found without a line", true, false, 0, 583, false, 583, {}},
        {"missing, Yes", false, false, 6, 583, true, 582, {"01", "0", "", "", "0", "0", today()}},
        {"missing, No", false, false, 7, 583, false, 0, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        server.clearLog();
        boxes->clear();
        gVistunarkodiFlotur = 0;
        if (k.found && k.replyLine)
            serve(Reply662());
        else if (k.found)
            server.on(662, partwindow::kLandnr + ";01;").once();
        if (k.answer)
            boxes->answer(k.answer);
        openPart(QStringLiteral("01"), k.passed);
        EXPECT_EQ(sent({662}), QStringList{"662\t1\t123456;01;"});
        EXPECT_EQ(boxes->texts(),
                  k.answer ? QStringList{"Færsla fannst ekki,\nskrá nýjan flöt ?"} : QStringList());
        if (k.answer) {
            EXPECT_EQ(boxes->last().style, 4);
        }
        EXPECT_EQ(open(), k.shown);
        EXPECT_EQ(gVistunarkodiFlotur, k.code);
        if (!k.shown)
            continue;
        EXPECT_EQ((QStringList{c<QLineEdit>("txtPMhl")->text(), c<QLineEdit>("txtFFlm")->text(),
                               c<QComboBox>("cmbEining")->currentText(), c<QComboBox>("cmbTegmat")->currentText(),
                               c<QLineEdit>("txtFGrunnmat")->text(), c<QLineEdit>("fplFnum")->text(),
                               c<QLineEdit>("datSdags")->text()}),
                  k.fields);
        EXPECT_EQ(c<QLineEdit>("txtPLandnr")->text(), kBirtLandnr);
        EXPECT_EQ(c<QLineEdit>("txtPStadgr")->text(), "1000-01 00000010");
        // A new part is not in the register yet: closing it asks to save it.
        EXPECT_EQ(frmSPlan::loaded()->faerslaBreytt(), k.found ? 0 : -1);
    }
}

// Save and delete only in the working database for a user who may change the parcel;
// in another user's working data the whole window is view-only.
TEST_F(SurfacePart, TheRightsDecideWhatCanBeChanged)
{
    const struct
    {
        const char *name;
        int database, mayChange, mayChangeData;
        bool buttons, fields;
    } cases[] = {
        {"working database, may change", 1, 1, 1, true, true},
        {"register", 0, 1, 1, false, false},
        {"may not change the parcel", 1, 0, 1, false, false},
        {"another user's working data", 1, 0, 0, false, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        korvall::test::setShared(gGagnagrunnur, k.database);
        gMaBreyta = k.mayChange;
        gMaBreytaGognum = k.mayChangeData;
        ASSERT_NE(openPart(Reply662().set(6, "M")), nullptr);
        EXPECT_EQ(c<QPushButton>("butSam")->isEnabled(), k.buttons);
        EXPECT_EQ(c<QPushButton>("butEyda")->isEnabled(), k.buttons);
        EXPECT_EQ(c<QPushButton>("Command1")->isEnabled(), k.fields);
        for (const char *field : {"txtFFlm", "cmbEining", "cmbTegmat", "txtIAfsk", "txtFGrunnmat", "txtFEst", "txtFAest"})
            EXPECT_EQ(editable(field), k.fields) << field;
        EXPECT_TRUE(c<QPushButton>("butTilbaka")->isEnabled());
        if (!k.fields) {
            EXPECT_EQ(focused(), "butTilbaka");
        }
    }
}

// The save sends what the window shows; the appraiser is the acting user only when the
// base value, EST or AEST differ from what was loaded.
TEST_F(SurfacePart, SaveSendsWhatTheWindowShows)
{
    const struct
    {
        const char *name;
        Reply reply;
        std::function<void()> edit;
        QString saved;
    } cases[] = {
        {"the Part's example", Reply662().set(9, "105"), nullptr, "583\t0\t123456;01;ha;2,5;G;0;105;105;0;0;1500;"},
        {"nothing valued: the loaded appraiser", Reply662(), nullptr,
         "583\t0\t123456;01;ha;2,5;G;0;105;23;0;0;1500;"},
        {"area and unit changed", Reply662(),
         [this] {
             type("txtFFlm", "3200");
             choose("cmbEining", "m2");
         },
         "583\t0\t123456;01;m2;3200;G;0;105;23;0;0;1500;"},
        {"base value typed", Reply662(), [this] { type("txtFGrunnmat", "1600"); },
         "583\t0\t123456;01;ha;2,5;G;0;105;105;0;0;1600;"},
        {"base value typed back as it was", Reply662(),
         [this] { type("txtFGrunnmat", "1500"); }, "583\t0\t123456;01;ha;2,5;G;0;105;105;0;0;1500;"},
        {"EST changed", Reply662().set(6, "M"), [this] { type("txtFEst", "12,5"); },
         "583\t0\t123456;01;ha;2,5;M;0;105;105;12,5;0;1500;"},
        {"AEST changed", Reply662().set(6, "M"), [this] { type("txtFAest", "7"); },
         "583\t0\t123456;01;ha;2,5;M;0;105;105;0;7;1500;"},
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
        EXPECT_EQ(sent({582, 583}), QStringList{k.saved});
        // Straight through the link: the idle timer off for the call only.
        EXPECT_EQ(idleSwitches, (QStringList{"off", "on"}));
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
        // Saved, the window closes: nothing of it is pending.
        EXPECT_FALSE(open());
        EXPECT_EQ(boxes->count(), 0);
    }
}

TEST_F(SurfacePart, APastedValueNeverMovesTheActingUser)
{
    using korvall::test::Entry;
    const QStringList saved = QStringLiteral("123456;01;ha;2,5;G;0;105;23;0;0;1500;").split(QLatin1Char(';'));
    const struct
    {
        const char *field;
        int position;
        QString text;
        Entry how;
        QString kept; // what the save sends of the field
    } cases[] = {
        // A paste or a drop holding ";" is refused whole (the field keeps what it held);
        // typed, the ";" alone is left out.
        {"txtIAfsk", 6, "1;0", Entry::Pasted, "0"}, {"txtIAfsk", 6, "1;0", Entry::Dropped, "0"},
        {"txtIAfsk", 6, "1;0", Entry::Typed, "10"},  {"txtFFlm", 4, "3;200", Entry::Pasted, "2,5"},
        {"txtFFlm", 4, "3;200", Entry::Dropped, "2,5"}, {"txtFFlm", 4, "3;200", Entry::Typed, "3200"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + korvall::test::entryName(k.how));
        unloadWindow();
        ASSERT_NE(openPart(Reply662()), nullptr);
        enter(k.field, k.text, k.how);
        server.clearLog();
        c<QPushButton>("butSam")->click();
        settle();
        QStringList expected = saved;
        expected[k.position - 1] = k.kept;
        // Eleven fields, the acting user (105) in the seventh.
        EXPECT_EQ(savedFields({582, 583}), expected);
        EXPECT_EQ(boxes->count(), 0);
    }
}

TEST_F(SurfacePart, ANewPartIsSavedAsNew)
{
    boxes->answer(6);
    ASSERT_NE(openPart(QStringLiteral("03")), nullptr);
    type("txtFFlm", "12,5");
    choose("cmbEining", "m2");
    choose("cmbTegmat", "B");
    type("txtIAfsk", "2");
    server.clearLog();
    c<QPushButton>("butSam")->click();
    EXPECT_EQ(sent({582, 583}), QStringList{"582\t0\t123456;03;m2;12,5;B;2;105;0;0;0;0;"});
}

TEST_F(SurfacePart, ARefusedOrFailedSaveKeepsTheWindow)
{
    const struct
    {
        const char *name;
        bool linkFails;
        int result; // in the result field, with SQL code 0
        QString status;
        QString box;
    } cases[] = {
        {"refused", false, 0, "Færsla til með sama lykil", ""},
        // The link passes it as a completed exchange: still a refusal, told once.
        {"refused in the result field", false, 4, "Tókst ekki að uppfæra færslu, svarkóði 4 (beiðni 583)",
         "Tókst ekki að uppfæra færslu, svarkóði 4 (beiðni 583)"},
        {"link fails", true, 0, "", "Þjónninn svarar ekki"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        if (!korvall::linkIsOpen(gTengi))
            openLink();
        server.clearRules();
        if (k.linkFails)
            server.on(583).linkFail(QStringLiteral("Þjónninn svarar ekki"));
        else if (k.result != 0)
            server.on(583).result(k.result);
        else
            server.on(583).sql(239);
        ASSERT_NE(openPart(Reply662()), nullptr);
        type("txtFFlm", "3");
        boxes->clear();
        SkrifaStodulinu(QString());
        c<QPushButton>("butSam")->click();
        korvall::test::endUserAction();
        EXPECT_EQ(korvall::statusLineText().left(k.status.size()), k.status);
        EXPECT_EQ(boxes->count(), k.box.isEmpty() ? 0 : 1);
        if (!k.box.isEmpty()) {
            EXPECT_TRUE(boxes->last().text.contains(k.box));
            EXPECT_EQ(boxes->last().style, k.result != 0 ? 48 : 16);
        }
        EXPECT_TRUE(open());
        EXPECT_EQ(c<QLineEdit>("txtFFlm")->text(), "3");
        EXPECT_EQ(frmSPlan::loaded()->faerslaBreytt(), -1);
    }
}

// 581 carries land number and part number run together, without a question. The link
// reports any completed exchange alike: the server's 99 is its application result.
TEST_F(SurfacePart, DeleteSendsTheKeyRunTogether)
{
    const struct
    {
        const char *name;
        int result, sql;
        QString status;
        QStringList boxes;
        bool open;
    } cases[] = {
        {"deleted", 0, 0, "Færslu eytt", {}, false},
        {"units first", 99, 0, "", {"Ath það þarf að eyða matseiningum fyrst!"}, true},
        {"refused", 0, 692, "Tókst ekki að eyða færslu", {}, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        server.clearRules();
        server.on(581, partwindow::kLandnr + "01").result(k.result).sql(k.sql);
        ASSERT_NE(openPart(Reply662()), nullptr);
        korvall::test::endUserAction(); // the press is an action of its own
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        c<QPushButton>("butEyda")->click();
        settle();
        EXPECT_EQ(sent({581, 582, 583}), QStringList{"581\t0\t12345601"});
        EXPECT_EQ(korvall::statusLineText().left(k.status.size()), k.status);
        EXPECT_EQ(boxes->texts(), k.boxes);
        if (!k.boxes.isEmpty()) {
            EXPECT_EQ(boxes->last().style, 64);
        }
        EXPECT_EQ(open(), k.open);
    }
}

// Method "G" values the base only: EST and AEST go with their labels, and Enter turns
// back after the base value.
TEST_F(SurfacePart, MethodGHidesEstAndAest)
{
    hub({{"01", "P"}, {"02", "P"}});
    serve(Reply662().set(2, "02").set(6, "M"));
    ASSERT_NE(openPart(Reply662()), nullptr);
    auto shown = [this] {
        QWidget *w = windowWidget();
        return QList<bool>{c<QWidget>("txtFEst")->isVisibleTo(w), c<QWidget>("txtFAest")->isVisibleTo(w),
                           c<QLabel>("Label8")->isVisibleTo(w), c<QLabel>("Label7")->isVisibleTo(w)};
    };
    const QList<bool> none{false, false, false, false}, all{true, true, true, true};
    EXPECT_EQ(shown(), none);
    focus(c<QWidget>("txtFGrunnmat"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), "fplFnum");

    // The next part, valued by the market, shows them again.
    key(Qt::Key_PageDown);
    EXPECT_EQ(c<QLineEdit>("txtPMhl")->text(), "02");
    EXPECT_EQ(shown(), all);
    // Leaving the method list decides anew.
    choose("cmbTegmat", "G");
    EXPECT_EQ(shown(), none);
    choose("cmbTegmat", "H");
    EXPECT_EQ(shown(), all);
}

TEST_F(SurfacePart, EnterCyclesThroughTheValuationFields)
{
    const struct
    {
        QString method;
        QStringList cycle;
    } cases[] = {
        {"M", {"txtFFlm", "cmbEining", "cmbTegmat", "txtIAfsk", "txtFGrunnmat", "txtFEst", "txtFAest", "fplFnum"}},
        {"G", {"txtFFlm", "cmbEining", "cmbTegmat", "txtIAfsk", "txtFGrunnmat", "fplFnum"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.method.toStdString());
        unloadWindow();
        ASSERT_NE(openPart(Reply662().set(6, k.method)), nullptr);
        focus(c<QWidget>("fplFnum"));
        QStringList walked;
        for (int i = 0; i < k.cycle.size(); ++i) {
            key(Qt::Key_Return);
            walked << focused();
        }
        EXPECT_EQ(walked, k.cycle);
    }
}

// Page Down and Page Up pass the hub's parts of other kinds, each becoming the active
// row in turn; past the last filled row or before the first, "Ekki fleiri færslur".
TEST_F(SurfacePart, PageKeysPassPartsOfOtherKinds)
{
    hub({{"01", "P"}, {"02", "M"}, {"03", "O"}, {"04", "P"}, {"05", "R"}});
    serve(Reply662());
    serve(Reply662().set(2, "04"));
    serve(Reply662().set(2, "04"));
    serve(Reply662());
    ASSERT_NE(openPart(QStringLiteral("01")), nullptr);
    const struct
    {
        Qt::Key key;
        QStringList fetched;
        int activeRow;
        QString status;
    } steps[] = {
        {Qt::Key_PageDown, {"662\t1\t123456;04;"}, 4, ""},
        {Qt::Key_PageDown, {}, 5, "Ekki fleiri færslur"},
        {Qt::Key_PageUp, {"662\t1\t123456;04;"}, 4, ""},
        {Qt::Key_PageUp, {"662\t1\t123456;01;"}, 1, ""},
        {Qt::Key_PageUp, {}, 1, "Ekki fleiri færslur"},
    };
    int n = 0;
    for (const auto &s : steps) {
        SCOPED_TRACE(n++);
        server.clearLog();
        SkrifaStodulinu(QString());
        focus(c<QWidget>("txtFFlm"));
        key(s.key);
        EXPECT_EQ(sent({662}), s.fetched);
        EXPECT_EQ(hubGrid()->activeRow(), s.activeRow);
        EXPECT_EQ(korvall::statusLineText(), s.status);
        EXPECT_EQ(boxes->count(), 0);
    }
    // A part that is found by paging is an existing one.
    EXPECT_EQ(gVistunarkodiFlotur, UPPFAERA_RAEKTUN);
}

TEST_F(SurfacePart, ClosingAsksOnlyAfterAChange)
{
    const struct
    {
        const char *name;
        bool change;
        int mayChangeData;
        int answer;  // 0: no question
        bool saved;
        bool open;
    } cases[] = {
        {"unchanged", false, 1, 0, false, false},
        {"changed, No", true, 1, 7, false, false},
        {"changed, Yes", true, 1, 6, true, false},
        {"changed in another user's working data", true, 0, 0, false, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unloadWindow();
        gMaBreytaGognum = k.mayChangeData;
        gMaBreyta = k.mayChangeData;
        ASSERT_NE(openPart(Reply662()), nullptr);
        if (k.change)
            frmSPlan::loaded()->setjaBreytt(true);
        server.clearLog();
        boxes->clear();
        if (k.answer)
            boxes->answer(k.answer);
        // Esc is the close button.
        focus(c<QWidget>("butTilbaka"));
        key(Qt::Key_Escape);
        settle();
        EXPECT_EQ(boxes->texts(), k.answer ? QStringList{"Færslu breytt, geyma breytingar ?"} : QStringList());
        if (k.answer) {
            EXPECT_EQ(boxes->last().style, 36);
        }
        EXPECT_EQ(sent({583}).size(), k.saved ? 1 : 0);
        EXPECT_EQ(open(), k.open);
    }
}

// "&Matseining": a part without a unit prepares a new one for it; one with a unit reads
// it. A unit closed after a change opens the part again.
TEST_F(SurfacePart, TheUnitButtonPreparesOrReadsTheUnit)
{
    server.on(684, QStringLiteral("4455;")).reply({QStringLiteral("Sandvellir")});
    server.on(200, QStringLiteral("L123456; ;L;")).reply({QStringLiteral("Hafnarbyggð")});
    ASSERT_NE(openPart(Reply662().set(2, "03")), nullptr);
    server.clearLog();
    c<QPushButton>("Command1")->click();
    settle();
    FastMynd *unit = FastMynd::loaded();
    ASSERT_NE(unit, nullptr);
    auto text = [unit](const char *name) {
        if (auto *edit = unit->findChild<QLineEdit *>(QLatin1String(name)))
            return edit->text();
        auto *label = unit->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    };
    const QStringList names{"NotKodi", "NotTexti", "txtPEpilog", "txtPFepilog", "fpMMhl", "fpMHaed", "fpMEin",
                            "labHeinum", "HeTexti", "Landnr", "sveit", "HeimTexti", "FnrTexti"};
    QStringList shown;
    for (const QString &n : names)
        shown << text(n.toLatin1().constData());
    EXPECT_EQ(shown, (QStringList{"0", "", "03", "03", "03", "", "", "4455", "Sandvellir", kBirtLandnr, "Hafnarbyggð",
                                  "105", "0000000"}));
    EXPECT_EQ(unit->findChild<QLabel *>(QStringLiteral("Landnr"))->property("tag").toString(), partwindow::kLandnr);
    EXPECT_EQ(unit->kallari(), "Plan");
    EXPECT_FALSE(unit->findChild<QWidget *>(QStringLiteral("BrTengi"))->isVisibleTo(unit));
    // Its municipality by the land number as shown.
    EXPECT_EQ(sent({200}), QStringList{"200\t1\tL123456; ;L;"});

    // Closed after a change, the unit window opens the part again.
    serve(Reply662().set(2, "03").set(13, "2301500"));
    server.clearLog();
    unit->setFaerslaBreytt(-1);
    QTest::mouseClick(unit->findChild<QPushButton *>(QStringLiteral("HaettaCMD")), Qt::LeftButton);
    settle();
    EXPECT_EQ(sent({662}), QStringList{"662\t1\t123456;03;"});
    EXPECT_EQ(c<QLineEdit>("fplFnum")->text(), "2301500");

    // Now it has a unit: the button reads it.
    server.clearLog();
    c<QPushButton>("Command1")->click();
    settle();
    EXPECT_EQ(sent({661}), QStringList{"661\t1\tF;123456;03;* ;* ;2301500;"});
}

// How the window shows a figure of the record: at most the pattern's decimals, with a
// decimal comma; a text that is no number as it stands.
TEST(SurfaceFigures, AreShownByTheirPattern)
{
    const struct
    {
        QString value;
        int decimals;
        QString shown;
    } cases[] = {
        {"2,5", 1, "2,5"},   {"2.5", 1, "2,5"},   {"2", 1, "2"},         {"0,0", 1, "0"},
        {"1234,56", 1, "1234,6"}, {"1500", 0, "1500"}, {"1500.4", 0, "1500"}, {"0,0700", 4, "0,07"},
        {"", 0, ""},          {"abc", 0, "abc"},    {"-0,01", 1, "0"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(korvall::valuation::taltexti(k.value, k.decimals), k.shown) << k.value.toStdString();
}
