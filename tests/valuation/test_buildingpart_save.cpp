// Saving, deleting and closing the building-part window, its history menu and the
// windows it opens; and the record's own texts.
#include "buildingpartfixture.h"

#include "dud.h"
#include "faerslur.h"
#include "frmbsaga.h"
#include "frmsbygg.h"
#include "maskededit.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "qz.h"
#include "reportsdoors.h"
#include "statusline.h"
#include "typing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace buildingpart;

namespace {

// The fixture's part as the acting user 5 saves it.
const QString kSaved = QStringLiteral(
    "100200;01; ;20/02/2019; ;12.06.1987;7;J;1987;2;0;3;1;2;2;1;210.5;80,2;12;190;20.5;15,5;205,5;3;2;640;600;"
    "40;2.5;99;2;01.09.2020;5;E;1;+;B;1;3;2;A;0;1;3;;B;2;0;15.01.2021;M;2;1990;01;5;1,05;25400;3100;");

// Worked out at each call and written with dots, the form the date fields are given by the cases
// below.
QString tomorrow()
{
    return QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// The whole save text is compared, so a value that moves, a changed format or a lost blank shows
// up at once. The figures that were not touched go back just as they came, 210.5 with a point next
// to 80,2 with a comma; only leaving a field rewrites it.
TEST_F(BuildingPart, SaveSendsTheRecordInItsFiftySevenPositions)
{
    ASSERT_NE(open(Reply290()), nullptr);
    server.clearLog();
    idleSwitches.clear();
    c<QPushButton>("butBreyta")->click();
    settle();
    // The codes for reading and inserting are asked for as well, to show that the save neither
    // inserts nor reads the part again afterwards.
    EXPECT_EQ(sent({290, 422, 561}), QStringList{"422\t0\t" + kSaved});
    // A semicolon follows each value, the last one included, so the number of semicolons is the
    // number of positions.
    EXPECT_EQ(kSaved.count(QLatin1Char(';')), 57);
    // Straight through the link: the idle timer off for the call only.
    EXPECT_EQ(idleSwitches, (QStringList{"off", "on"}));
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(c<QWidget>("cmbAfst")->hasFocus());
}

TEST_F(BuildingPart, ASeparatorPutInAnAreaNeverShiftsTheSavePositions)
{
    using korvall::test::Entry;
    // The typed text arrives key by key: the semicolon is refused alone and the digits around it
    // make 1805. A pasted or dropped text is judged as one piece, so none of it goes in. The
    // positions count from 1.
    const struct
    {
        Entry how;
        const char *field;
        int position;
        QString kept; // what the field holds after "180;5" went over its text
    } cases[] = {
        // A paste or a drop holding ";" is refused whole: the loaded area stays.
        // (leaving the field gives its decimal comma)
        {Entry::Typed, "txtFBrm2", 17, "1805"},    {Entry::Pasted, "txtFBrm2", 17, "210,5"},
        {Entry::Dropped, "txtFBrm2", 17, "210,5"}, {Entry::Typed, "txtFKjalm2", 18, "1805"},
        {Entry::Pasted, "txtFKjalm2", 18, "80,2"}, {Entry::Dropped, "txtFKjalm2", 18, "80,2"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + korvall::test::entryName(k.how));
        frmSBygg::unloadWindow();
        ASSERT_NE(open(Reply290()), nullptr);
        auto *field = c<QLineEdit>(k.field);
        focus(field);
        // The whole text is selected first, so whatever is accepted replaces the old figure
        // instead of being added to it.
        field->selectAll();
        korvall::test::enterText(field, QStringLiteral("180;5"), k.how);
        leave(field);
        server.clearLog();
        c<QPushButton>("butBreyta")->click();
        settle();
        const QStringList lines = sent({422, 561});
        ASSERT_EQ(lines.size(), 1);
        // Cuts off the request code and the second column of the log line. What follows the second
        // tab is the payload.
        const QString payload = lines.first().section(QLatin1Char('\t'), 2);
        // One semicolon too many would push each later value one place along, and the server would
        // read them under the wrong names. That is why the count is checked apart from the
        // contents.
        EXPECT_EQ(korvall::test::fieldCount(payload), 57);
        QStringList expected = kSaved.split(QLatin1Char(';'));
        // Only this one position may differ from the ordinary save; positions start at 1 and the
        // list at 0.
        expected[k.position - 1] = k.kept;
        EXPECT_EQ(payload.split(QLatin1Char(';')), expected);
        EXPECT_EQ(boxes->count(), 0);
    }
}

TEST_F(BuildingPart, AFieldThatTookASeparatorByCodeRefusesTheSaveByName)
{
    // Text put into a field by code passes no widget check: the save meets it.
    const struct
    {
        const char *field;
        QString text;
        QString label;
    } cases[] = {
        {"txtFBrm2", "180;5", "Brúttó m2"},
        {"txtFSamflm", "15\n5", "Sk. flm. sameigna"},
        {"txtFAest", "31;00", "AEST"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.field);
        frmSBygg::unloadWindow();
        ASSERT_NE(open(Reply290()), nullptr);
        auto *field = c<QLineEdit>(k.field);
        focus(field);
        field->setText(k.text);
        // Leaving the field carries the bad text into the record, which is where the save finds
        // it.
        leave(field);
        server.clearLog();
        boxes->clear();
        idleSwitches.clear();
        c<QPushButton>("butBreyta")->click();
        settle();
        // The refusal comes before the link is touched: no request goes out, and the idle timer is
        // not even switched off.
        EXPECT_EQ(sent({422, 561}), QStringList());
        EXPECT_EQ(idleSwitches, QStringList());
        const QString message = "Reitur „" + k.label + "“ inniheldur óleyfilegt tákn";
        EXPECT_EQ(boxes->texts(), QStringList{message});
        EXPECT_EQ(boxes->last().style, 48);
        EXPECT_EQ(korvall::statusLineText(), message);
        // The code still says update, so a save after the field has been corrected goes out as an
        // ordinary 422.
        EXPECT_EQ(gVistunarkodiMannvirki, UPPFAERA_BYGGINGARHLUTA);
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(window()->isVisible());
    }
}

// The checks are of three kinds. A date ahead stops the save; a missing stage asks first, with 7
// stopping the save and 6 letting it through; a stage of 4 or more without a year only gives a
// notice and the save goes on. Year "0" and an empty year count alike, and stage 3 needs none.
TEST_F(BuildingPart, SaveChecksComeBeforeTheSave)
{
    const struct
    {
        const char *name;
        const char *dateAhead; // a date field holding tomorrow
        QString stage;         // field 6
        QString year;          // field 8
        bool blankStageItem;   // the blank item of cmbBstig chosen
        int answer;            // to the stage question; 0 none asked
        QStringList boxes;
        bool saved;
    } cases[] = {
        {"inspection date ahead", "datDags", "7", "1987", false, 0,
         {"Ath. færsla ekki skráð. Skoðunardagsetning of ný"}, false},
        {"building date ahead", "datBdags", "7", "1987", false, 0,
         {"Ath. færsla ekki skráð. Byggingadagsetning of ný"}, false},
        {"valuation date ahead", "datMdags", "7", "1987", false, 0,
         {"Ath. færsla ekki skráð. Matsdagsetning of ný"}, false},
        {"no stage, not meant", nullptr, "", "1987", false, 7, {"Er ætlunin að hafa ekkert byggingarstig?"}, false},
        {"no stage, meant", nullptr, "", "1987", false, 6, {"Er ætlunin að hafa ekkert byggingarstig?"}, true},
        {"blank stage chosen", nullptr, "", "1987", true, 0, {}, true},
        {"stage 5, year 0", nullptr, "5", "0", false, 0,
         {"Byggingarár verður að vera sett ef byggingarstig orðið >=4"}, true},
        {"stage 4, no year", nullptr, "4", "", false, 0,
         {"Byggingarár verður að vera sett ef byggingarstig orðið >=4"}, true},
        {"stage 3, no year", nullptr, "3", "", false, 0, {}, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmSBygg::unloadWindow();
        ASSERT_NE(open(Reply290().set(6, k.stage).set(8, k.year)), nullptr);
        // The date is put in by code, without typing and leaving the field, so it is the save's
        // own check that is met here.
        if (k.dateAhead)
            c<korvall::MaskedEdit>(k.dateAhead)->setFieldText(tomorrow());
        // Choosing the blank item is an answer in itself. The record holds no stage either way,
        // but the question is not asked again.
        if (k.blankStageItem)
            choose("cmbBstig", QStringLiteral(" "));
        server.clearLog();
        boxes->clear();
        // The answer must be waiting before the click, since the question comes up while the click
        // is still being handled.
        if (k.answer)
            boxes->answer(k.answer);
        c<QPushButton>("butBreyta")->click();
        settle();
        EXPECT_EQ(boxes->texts(), k.boxes);
        EXPECT_EQ(sent({422}).size(), k.saved ? 1 : 0);
        if (k.dateAhead) {
            EXPECT_EQ(boxes->last().style, 16);
            // The focus goes to the first field of the window, not to the date that was wrong; two
            // of the three dates are on other tabs.
            EXPECT_TRUE(c<QWidget>("cmbAfst")->hasFocus());
        }
        if (k.answer) {
            EXPECT_EQ(boxes->shown().first().style, 4);
            EXPECT_EQ(boxes->shown().first().title, "Byggingarstig");
        }
        // Picks out the rows with the notice about the year: a stage is set, something was shown,
        // and no date lies ahead. The last condition is needed because the date rows have stage 7
        // as well.
        if (!k.stage.isEmpty() && !k.boxes.isEmpty() && !k.dateAhead) {
            EXPECT_EQ(boxes->last().style, 64);
            EXPECT_EQ(boxes->last().title, "Villa");
        }
    }
}

// The first save of a new part is an insert, 561, and from then on the part exists, so the next
// click must send 422. A save code left at insert would send the same key a second time.
TEST_F(BuildingPart, AnInsertIsFollowedByUpdates)
{
    const struct
    {
        int16_t code;
        QList<int> sent;
    } cases[] = {{NYSKRA_BYGGINGARHLUTA, {561, 422}}, {UPPFAERA_BYGGINGARHLUTA, {422, 422}}};
    for (const auto &k : cases) {
        frmSBygg::unloadWindow();
        ASSERT_NE(open(Reply290(), k.code), nullptr);
        server.clearLog();
        c<QPushButton>("butBreyta")->click();
        c<QPushButton>("butBreyta")->click();
        EXPECT_EQ(server.requestCodes(), k.sent);
    }
}

// A refusal or a failed link leaves the window and the record as they were, and the
// idle timer running again.
TEST_F(BuildingPart, RefusalsAndLinkFailuresKeepTheWindow)
{
    // Each button is tried with a refusal by code and with a broken link. A refusal is told on the
    // status line without a box, a broken link in a box.
    const struct
    {
        const char *name;
        const char *button;
        int code;
        bool linkFails;
        int sql;
        QString status;
        QString box; // contained in the one box shown
    } cases[] = {
        {"save refused", "butBreyta", 422, false, 239, "Færsla til með sama lykil, sqlvilla: 239", ""},
        {"delete refused", "butEyda", 560, false, 692, "Tókst ekki að eyða færslu, undirfærslur til", ""},
        {"save, link fails", "butBreyta", 422, true, 0, "", "Þjónninn svarar ekki"},
        {"delete, link fails", "butEyda", 560, true, 0, "", "Þjónninn svarar ekki"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmSBygg::unloadWindow();
        // A failed link is opened anew, as the program's next start would.
        if (!korvall::linkIsOpen(gTengi))
            openLink();
        // Old answers are cleared before the new one is set, and the new one is in place before
        // the window opens; the other order would wipe it out.
        clearAnswers();
        if (k.linkFails)
            server.on(k.code).linkFail(QStringLiteral("Þjónninn svarar ekki"));
        else
            server.on(k.code).sql(k.sql);
        ASSERT_NE(open(Reply290()), nullptr);
        // A copy, not a reference: it has to keep the values from before the click for the
        // comparison at the end.
        const Mannvirkisfaersla before = window()->faersla();
        boxes->clear();
        idleSwitches.clear();
        hubReloads.clear();
        c<QPushButton>(k.button)->click();
        // The timer must be switched on again on the failing paths too, or the program would stop
        // watching for idleness after the first refusal.
        EXPECT_EQ(idleSwitches, (QStringList{"off", "on"}));
        EXPECT_TRUE(dud->adgerdarleysi().isActive());
        // Only the beginning is compared, as long as the text expected. The broken-link rows
        // expect no particular status text, and for them the box carries the check.
        EXPECT_EQ(korvall::statusLineText().left(k.status.size()), k.status);
        if (k.box.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0);
        } else {
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_TRUE(boxes->last().text.contains(k.box)) << qPrintable(boxes->last().text);
            EXPECT_EQ(boxes->last().style, 16);
        }
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(window()->isVisible());
        // The hub is reloaded only when something has changed, and neither a refused delete nor a
        // failed one has changed anything.
        EXPECT_TRUE(hubReloads.isEmpty());
        EXPECT_EQ(gVistunarkodiMannvirki, UPPFAERA_BYGGINGARHLUTA);
        // The two records are compared by their save texts, made for the same user, so a
        // difference in any position that would be sent is found without listing the members.
        EXPECT_EQ(korvall::valuation::mannvirkisfaersla(window()->faersla(), 5).toString(),
                  korvall::valuation::mannvirkisfaersla(before, 5).toString());
    }
}

// The key is the land number and the part number run together without a separator, 100200 and 01
// giving 10020001. The delete goes out at once, and no save is sent before it.
TEST_F(BuildingPart, DeleteSendsTheKeyWithoutQuestionAndReloadsTheHub)
{
    server.on(560, QStringLiteral("10020001"));
    ASSERT_NE(open(Reply290()), nullptr);
    server.clearLog();
    c<QPushButton>("butEyda")->click();
    EXPECT_EQ(sent({560, 422, 561}), QStringList{"560\t0\t10020001"});
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(korvall::statusLineText(), "Færslu eytt");
    EXPECT_EQ(hubReloads, QStringList{"100200;1;0"});
    // The window may be gone altogether or only hidden, and both count as closed. The null test
    // has to stand first.
    EXPECT_TRUE(!window() || !window()->isVisible());
}

// A button pressed while a field still has the focus (its shortcut, Esc, or a click
// from code) acts on what the field holds.
TEST_F(BuildingPart, ButtonsActAfterTheFocusedFieldHasStoredItsValue)
{
    // click() from code does not move the focus, so the field is never left in the ordinary way.
    // The button itself has to see to it that the typed value is stored before the record is sent.
    ASSERT_NE(open(Reply290()), nullptr);
    type(c<QWidget>("txtFMhaed"), QStringLiteral("3"));
    ASSERT_TRUE(c<QWidget>("txtFMhaed")->hasFocus());
    server.clearLog();
    c<QPushButton>("butBreyta")->click();
    const QStringList saved = sent({422});
    ASSERT_EQ(saved.size(), 1);
    const QStringList positions = saved.first().section(QLatin1Char('\t'), 2).split(QLatin1Char(';'));
    EXPECT_EQ(positions.at(28), "3");   // mean height
    // The derived area must be worked out in the same step: the loaded perimeter 40 times the
    // typed 3 gives 120. The list counts from 0, so index 28 is position 29.
    EXPECT_EQ(positions.at(29), "120"); // outer-wall area

    type(c<QWidget>("txtIFjhaed"), QStringLiteral("7"));
    server.clearLog();
    QTest::keyClick(c<QWidget>("txtIFjhaed"), Qt::Key_Escape);
    // Read from the global record, since the window is closing and its own copy should not be
    // asked any more.
    EXPECT_EQ(MatshlutiMannvirki.Fjhaed, 7);
    // Closing sends nothing: what was not saved is not sent.
    EXPECT_EQ(server.requestCodes(), QList<int>());
    EXPECT_EQ(hubReloads, QStringList{"100200;1;0"});
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(BuildingPart, TheHistoryMenuIsRaisedForTheWholePart)
{
    QStringList histories;
    // The door to the history is replaced by a recorder that joins its four arguments with bars,
    // which makes blank arguments visible in the comparison.
    korvall::reports::doors().SaekjaBsogu = [&histories](const QString &l, const QString &m, const QString &h,
                                                          const QString &e) {
        histories << QStringList{l, m, h, e}.join(QLatin1Char('|'));
    };
    ASSERT_NE(open(Reply290()), nullptr);
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuBygg"));
    ASSERT_NE(menu, nullptr);
    // The labels answer when the right button is released, the tab bar already when it is pressed,
    // so each row sends the event its control listens for.
    const struct
    {
        const char *name;
        std::function<void()> click;
    } cases[] = {
        {"a label", [this] { QTest::mouseRelease(c<QLabel>("Label1_0"), Qt::RightButton); }},
        {"a field's label", [this] { QTest::mouseRelease(c<QLabel>("Label1_4"), Qt::RightButton); }},
        {"the tab control", [this] { QTest::mousePress(c<QTabWidget>("tabBygg")->tabBar(), Qt::RightButton); }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        histories.clear();
        // All four are filled with a foreign value first, so that what an earlier row left there
        // cannot pass for the result of this click.
        gValinLandnr = gValinMhl = gValinHaed = gValinEining = QStringLiteral("x");
        k.click();
        // The floor and the unit are two blanks each, not empty texts. That is how the whole part
        // is meant and no single unit in it.
        EXPECT_EQ((QStringList{gValinLandnr, gValinMhl, gValinHaed, gValinEining}),
                  (QStringList{"100200", "01", "  ", "  "}));
        EXPECT_TRUE(menu->isVisible());
        dud->menuAction("mnuBsaga")->trigger();
        // Hidden again by hand, because triggering the action directly does not close the menu;
        // left open, it would satisfy the next row's check.
        menu->hide();
        EXPECT_EQ(histories, QStringList{"100200|01|  |  "});
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(BuildingPart, UsageUnitsAreNotYetAvailable)
{
    ASSERT_NE(open(Reply290()), nullptr);
    // Opening the window sends several requests, 594 among them, so the log is emptied to show
    // that the button sends none.
    server.clearLog();
    c<QPushButton>("butRein")->click();
    EXPECT_EQ(boxes->texts(), QStringList{"Glugginn Notaeiningar er ekki enn tiltækur."});
    EXPECT_EQ(server.requestCodes(), QList<int>());
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(BuildingPart, TheHistoryWindowShowsInTheWorkspaceAndClosesByItsButton)
{
    frmBSaga *saga = frmBSaga::instance();
    // The test fills the heading and the list itself, so no server answer is involved in showing
    // the window.
    saga->labLandnr()->setText(QStringLiteral("100200"));
    saga->lstBSaga()->addItems({QStringLiteral("3 Fokhelt 12.06.1987"), QStringLiteral("7 Fullgert 01.09.1988")});
    saga->synaGlugga();
    QCoreApplication::processEvents();
    ASSERT_TRUE(saga->isVisible());
    EXPECT_EQ(dud->mdiArea()->activeSubWindow()->widget(), saga);
    saga->lstBSaga()->setFocus();
    // The key goes to the list, not to a button, and must still close the window.
    QTest::keyClick(saga->lstBSaga(), Qt::Key_Return);
    EXPECT_FALSE(saga->isVisible());
}

// The record's own texts, without the window.
TEST(BuildingPartRecord, WholeNumbersModelStageAndActingUserInTheSaveText)
{
    // There is no fixture here to set the date sign, and one row depends on it: 12/06/1987 is to
    // be sent as 12.06.1987.
    gDateSign = QStringLiteral(".");
    // Fields count from 0 in the received line and positions from 1 in the sent one. Many differ
    // by just that, as 14 and 15, but fields 60 and 61 go out in positions 4 and 5, so one line
    // cannot be made from the other by a shift.
    const struct
    {
        int field;
        QString received;
        int position;
        QString sent;
    } cases[] = {
        {14, "40000", 15, "40000"},     // kept whole
        {15, "2.6", 16, "3"},           // rounded
        {23, "abc", 24, "0"},           // no number
        {41, "", 42, "0"},
        {52, "1", 53, "01"},            // a one-digit model
        {52, "21", 53, "21"},
        {61, "", 5, " "},               // no valuation stage
        {61, "2", 5, "2"},
        {60, "20/02/2019", 4, "20/02/2019"},
        {5, "12/06/1987", 6, "12.06.1987"}, // the user's date sign
        {32, "17", 33, "5"},            // the acting user, not the inspector
        {53, "23", 54, "5"},            // nor the valuer
        {21, " 15,5 ", 22, "15,5"},
        {3, "05/03/2024", 3, " "},      // not sent: a blank stands there
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.field);
        Mannvirkisfaersla record;
        korvall::valuation::greinaMannvirki(Reply290().set(k.field, k.received).line(), record);
        // The user passed here, 5, lands in positions 33 and 54 whatever inspector and valuer the
        // record came with, as the rows with 17 and 23 show.
        const QStringList positions =
            korvall::valuation::mannvirkisfaersla(record, 5).toString().split(QLatin1Char(';'));
        // The last value has its semicolon too, so 57 values split into 58 pieces with an empty
        // one at the end. ASSERT is used because the index below relies on the length.
        ASSERT_EQ(positions.size(), 58);
        EXPECT_EQ(positions.last(), "");
        EXPECT_EQ(positions.at(k.position - 1), k.sent);
    }
}

// The fillers add to what is in the list and do not clear it. The quality list has 7 items, so
// filling it twice gives 14, and "+" selects item 9, its place in the second copy. A caller that
// refills a list must clear it first.
TEST(BuildingPartRecord, CodeListFillersAppendAndSelectTheLastMatch)
{
    const struct
    {
        const char *name;
        void (*fill)(QComboBox *, const QString &);
        int times;
        QString code;
        int count;
        int selected;
    } cases[] = {
        {"quality twice", &FyllaGaedalista, 2, "+", 14, 9},
        {"condition, no code", &FyllaAstandslista, 1, "", 4, -1},
        {"condition, unknown code", &FyllaAstandslista, 1, "Z", 4, -1},
        {"method, blank code", &FyllaMatsadferdir, 1, " ", 8, 7},
        {"method once", &FyllaMatsadferdir, 1, "M", 8, 6},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        QComboBox list;
        for (int i = 0; i < k.times; ++i)
            k.fill(&list, k.code);
        EXPECT_EQ(list.count(), k.count);
        // An empty or unknown code leaves nothing selected, -1. A single blank is a real code for
        // the method list and selects its last item, 7.
        EXPECT_EQ(list.currentIndex(), k.selected);
    }
}
