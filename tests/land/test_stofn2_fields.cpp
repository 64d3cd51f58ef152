// The fields of the parcel window as the user types in them, against the fake server:
// the location key's lookups and the allocation button, the usage picker and lookup,
// the settlement picker, the Enter order, the recall key, the letter and description
// rules, the designator choice, the activation and the land-number allocation.
#include "stofn2fixture.h"

#include "faerslur.h"
#include "frmnotk.h"
#include "inputedit.h"
#include "landnumber.h"
#include "mathead.h"
#include "notandarettindi.h"
#include "sharedstate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using stofn2::Stofn2Test;
using stofn2::WhenShown;

namespace {

// The lookups of location key 1000-01: municipality, district and two designators.
void scriptLocationKey(korvall::fake::FakeServer &server)
{
    // 851 takes the key in one piece, 100001; 200 and 852 take it split at the settlement,
    // 1000;01.
    server.on(200, "1000;01;S;").reply({"Kópavogur"});
    server.on(851, "100001;").reply({"5;"});
    // The second field is the designator number and the third its kind, 1 a street name and 2 a
    // farm name. Name parts are joined for the combo, as in "Fífuhvammur II syðri". The "&&&" line
    // gives no item, so three lines make two entries.
    server.on(852, "1000;01;")
        .reply({"5;12;1;Hamraborg;;;3;Hamraborg;Hamraborg;Hamraborgar;Hamrab;",
                "5;13;2;Fífuhvammur;II;syðri;0;Fífuhvamm;Fífuhvammi;Fífuhvamms;Fífuh;", "&&&"});
}

// Gives the first item whose text begins with start, or null when none does, so callers check the
// result before they select it.
QListWidgetItem *itemStarting(QListWidget *list, const QString &start)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(start))
            return list->item(i);
    return nullptr;
}

} // namespace

TEST_F(Stofn2Test, Stofn2LocationKeyDecidesTheAllocationButton)
{
    const struct
    {
        const char *name;
        const char *typed;
        bool known;       // the server knows the municipality
        bool landNumber;  // the parcel has one already
        // -1 is the mode in which the user types; 0 means an opener is filling the form, and then
        // even a complete key sends no lookups and leaves the button disabled.
        int stofnHamur;
        bool enabled;
        QList<int> sent;
    } cases[] = {
        {"a complete, known head", "100001", true, false, -1, true, {200, 851, 852}},
        {"settlement 00", "100000", true, false, -1, false, {200, 851, 852}},
        {"an unknown municipality", "100001", false, false, -1, false, {200, 851, 852}},
        {"a land number already", "100001", true, true, -1, false, {200, 851, 852}},
        {"an incomplete head", "10000", true, false, -1, false, {}},
        {"while an opener fills", "100001", true, false, 0, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        baseRules();
        if (c.known)
            scriptLocationKey(server);
        // Scripted for all cases so that the municipality of 100000 is known as well. The button
        // then stays disabled because of settlement 00 and not because the lookup found nothing.
        server.on(200, "1000;00;S;").reply({"Kópavogur"});
        openNew();
        ASSERT_TRUE(window);
        if (c.landNumber)
            giveLandNumber();
        // Set after openNew(), so the form opens in its normal mode and just the typing below runs
        // under the case's mode.
        gStofnHamur = c.stofnHamur;
        server.clearLog();
        typeInto("txtSvfnb", QString::fromUtf8(c.typed));
        EXPECT_EQ(server.requestCodes(), c.sent);
        // The loop variable c hides the fixture's c<>() finder, hence this->.
        EXPECT_EQ(this->c<QPushButton>("butLandnr_0")->isEnabled(), c.enabled);
        EXPECT_GT(frmStofn2::loaded()->reitBreytt(), 0);
        // The mode is a global that outlives the window; left at 0 it would carry over into the
        // next case.
        gStofnHamur = -1;
        frmStofn2::unloadWindow();
    }
}

TEST_F(Stofn2Test, Stofn2LocationKeyFillsBothTabs)
{
    scriptLocationKey(server);
    openNew();
    ASSERT_TRUE(window);
    server.clearLog();
    typeInto("txtSvfnb", "100001");
    // Six digits are typed one after the other, yet each lookup goes out once: the first five
    // leave the key incomplete and ask nothing.
    EXPECT_EQ(requests(), QStringList({"200\t1\t1000;01;S;", "851\t1\t100001;", "852\t40\t1000;01;"}));
    EXPECT_EQ(c<QLabel>("labSveitarfelag")->text(), "Kópavogur");
    EXPECT_EQ(c<QLabel>("labsveit")->text(), "Kópavogur");
    EXPECT_EQ(c<QComboBox>("cmbHverfi")->currentText(), "5");
    EXPECT_EQ(c<QLineEdit>("txtHverfi")->text(), "5");
    EXPECT_EQ(c<QLineEdit>("txtsveitarfelag")->text(), "1000-01");
    auto *gotur = c<QComboBox>("cboGotur");
    ASSERT_EQ(gotur->count(), 2);
    EXPECT_EQ(gotur->itemText(1), "Fífuhvammur II syðri");
    // Loading the designators must not choose one for the user, so the combo has entries but no
    // current item.
    EXPECT_EQ(gotur->currentIndex(), -1);
    EXPECT_TRUE(c<QPushButton>("butLandnr_0")->isEnabled());

    // Deleting one digit disables the allocation at once, without a request.
    server.clearLog();
    QTest::keyClick(c<QWidget>("txtSvfnb"), Qt::Key_Backspace);
    EXPECT_FALSE(c<QPushButton>("butLandnr_0")->isEnabled());
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(Stofn2Test, Stofn2UsagePickerThenLookupOnLeaving)
{
    // A picker line is a three-digit code followed by the text padded with blanks:
    // "021Sumarhúsalóð   " becomes usage 21 without its leading zero and the text without its
    // padding.
    server.on(170, "0;99;").reply({"015Íbúðarhúsalóð         ", "021Sumarhúsalóð          "});
    // Worded differently from the picker's line on purpose, so the checks can tell which of the
    // two sources filled the fields.
    server.on(171, "21;1;").reply({"Sumarhús (skráð)"});
    openNew();
    ASSERT_TRUE(window);
    // Puts the change mark at its unchanged value, so the positive value checked after the pick
    // can come only from the pick.
    frmStofn2::loaded()->setReitBreytt(-1);
    server.clearLog();
    // Has to exist before the click that opens the picker, since it is what chooses a line and
    // confirms it once the picker shows.
    WhenShown<frmNotk> choose([](frmNotk &picker) {
        QListWidgetItem *item = itemStarting(picker.lstNotk(), "021");
        ASSERT_TRUE(item);
        picker.lstNotk()->setCurrentItem(item);
        picker.confirmLine();
    });
    c<QPushButton>("butLNotk")->click();
    ASSERT_TRUE(choose.shown());
    EXPECT_EQ(requests(), QStringList({"170\t40\t0;99;"})) << "the picked text needs no lookup";
    EXPECT_EQ(c<QLineEdit>("txtINotk")->text(), "21");
    EXPECT_EQ(c<QLabel>("labNotkun")->text(), "Sumarhúsalóð");
    EXPECT_EQ(c<QLineEdit>("txtHTexti")->text(), "Sumarhúsalóð");
    EXPECT_GT(frmStofn2::loaded()->reitBreytt(), 0);
    // The code and the receiver used for the pick are globals, and both must be cleared afterwards
    // so that no later picker finds them set.
    EXPECT_EQ(gValidKodi, 0);
    EXPECT_TRUE(gVidtakandi.isNone());

    // Entering and leaving the field asks the server for the text.
    activateMain();
    c<QWidget>("txtINotk")->setFocus(Qt::MouseFocusReason);
    // The pick left the field marked as changed, so leaving it sends 171. The reply replaces the
    // picked text in both the label and the description, and the mark returns to -1.
    QTest::keyClick(c<QWidget>("txtINotk"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c<QWidget>("txtHTexti"));
    EXPECT_EQ(requestsOf(171), QStringList({"171\t1\t21;1;"}));
    EXPECT_EQ(c<QLabel>("labNotkun")->text(), "Sumarhús (skráð)");
    EXPECT_EQ(c<QLineEdit>("txtHTexti")->text(), "Sumarhús (skráð)");
    EXPECT_EQ(frmStofn2::loaded()->reitBreytt(), -1);

    // Left again with nothing changed since: no request.
    server.clearLog();
    // With the mark at -1, leaving the field again must cost no request.
    c<QWidget>("txtINotk")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(c<QWidget>("txtINotk"), Qt::Key_Tab);
    EXPECT_TRUE(requestsOf(171).isEmpty());
}

TEST_F(Stofn2Test, Stofn2SettlementPickerFromKeyAndButton)
{
    server.on(167).reply({"1000;01;Kópavogur;", "1000;02;Kópavogur, Vatnsendi;", "1400;01;Hafnarfjörður;"});
    scriptLocationKey(server);
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "a \"?\" typed" : "the \"...\" button");
        openNew();
        ASSERT_TRUE(window);
        server.clearLog();
        WhenShown<frmNotk> choose([](frmNotk &picker) {
            QListWidgetItem *item = itemStarting(picker.lstNotk(), "1000-01");
            ASSERT_TRUE(item);
            picker.lstNotk()->setCurrentItem(item);
            picker.confirmLine();
        });
        if (byKey)
            typeInto("txtSvfnb", "?");
        else
            c<QPushButton>("cmdsveitarfelog")->click();
        ASSERT_TRUE(choose.shown());
        EXPECT_EQ(c<QLineEdit>("txtSvfnb")->text(), "1000-01") << "the \"?\" is not entered";
        // The picked key goes through the same lookups as a typed one, once each, after 167 has
        // fetched the list.
        EXPECT_EQ(server.requestCodes(), QList<int>({167, 200, 851, 852}));
        EXPECT_EQ(c<QLabel>("labSveitarfelag")->text(), "Kópavogur");
        frmStofn2::unloadWindow();
    }
}

TEST_F(Stofn2Test, Stofn2EnterAndTabFollowTheFixedOrder)
{
    // The tab column is the page both fields stand on; it is made current first, because a field
    // on a hidden page cannot take the focus.
    const struct
    {
        const char *from;
        const char *to;
        int tab;
    } cases[] = {
        {"intLandnr", "txtINotk", 0},     {"intNotandi", "txtSvfnb", 0}, {"txtSvfnb", "txtLodnr", 0},
        {"txtLodnr", "txtINotk", 0},      {"txtINotk", "txtHTexti", 0},  {"txtHTexti", "cmbGerd", 0},
        {"txtIHnum", "txtPAukaHnum", 1}, {"txtPAukaHnum", "cmbNumok", 1}, {"cmbNumok", "txtThnr", 1},
    };
    openNew();
    ASSERT_TRUE(window);
    giveLandNumber();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.from) + (key == Qt::Key_Tab ? " Tab" : " Enter"));
            this->c<QTabWidget>("tabStofnhluti")->setCurrentIndex(c.tab);
            boxes.clear();
            auto *from = this->c<QWidget>(c.from);
            from->setFocus(Qt::MouseFocusReason);
            // Without this stop, a field that refused the focus would make the check of the next
            // field meaningless.
            ASSERT_EQ(QApplication::focusWidget(), from);
            QTest::keyClick(from, key);
            EXPECT_EQ(QApplication::focusWidget(), this->c<QWidget>(c.to));
        }
    }
}

TEST_F(Stofn2Test, Stofn2RecallKeyFillsAnEmptyField)
{
    scriptLocationKey(server);
    gSidastiStadgreinir = QStringLiteral("1000-01");
    gSidastaHeiti = QStringLiteral("Hamraborg 3");
    // Alt+U recalls into an empty field alone, and with no further modifier: tab 0 takes the last
    // location key, tab 1 the last name. A filled field keeps its text.
    const struct
    {
        const char *name;
        int tab;
        const char *before;
        Qt::KeyboardModifiers modifiers;
        const char *field;
        const char *after;
    } cases[] = {
        {"tab 0, empty", 0, "", Qt::AltModifier, "txtSvfnb", "1000-01"},
        {"tab 0, filled", 0, "1400-01", Qt::AltModifier, "txtSvfnb", "1400-01"},
        {"with Shift", 0, "", Qt::AltModifier | Qt::ShiftModifier, "txtSvfnb", ""},
        {"with Ctrl", 0, "", Qt::AltModifier | Qt::ControlModifier, "txtSvfnb", ""},
        {"tab 1, empty", 1, "", Qt::AltModifier, "txtHeita", "Hamraborg 3"},
        {"tab 1, filled", 1, "Borgarholt", Qt::AltModifier, "txtHeita", "Borgarholt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gStofnHamur = 0; // the field's own text is no lookup
        openNew();
        ASSERT_TRUE(window);
        giveLandNumber();
        auto *field = this->c<QLineEdit>(c.field);
        field->setText(QString::fromUtf8(c.before));
        // An InputEdit is asked for its displayed text, so the comparison is with what the user
        // sees; a plain line edit has just its text().
        const auto shown = [field] {
            auto *edit = qobject_cast<korvall::InputEdit *>(field);
            return edit ? edit->displayedText() : field->text();
        };
        // Back to the typing mode before the key press, or the recalled location key would count
        // as an opener's fill and would not be looked up.
        gStofnHamur = -1;
        this->c<QTabWidget>("tabStofnhluti")->setCurrentIndex(c.tab);
        server.clearLog();
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_U, c.modifiers);
        EXPECT_EQ(shown(), QString::fromUtf8(c.after));
        if (QString::fromUtf8(c.name) == "tab 0, empty") {
            EXPECT_EQ(server.requestCodes(), QList<int>({200, 851, 852})) << "the recalled key is looked up";
        }
        frmStofn2::unloadWindow();
    }
}

TEST_F(Stofn2Test, Stofn2AddressFieldsMarkTheAddressChanged)
{
    openNew();
    ASSERT_TRUE(window);
    giveLandNumber();
    c<QTabWidget>("tabStofnhluti")->setCurrentIndex(1);
    // The property must start true; otherwise the check that typing turns it false would prove
    // nothing.
    ASSERT_TRUE(window->property("BuidAdVista").toBool());
    typeInto("txtPAukaHnum", "b");
    // The house letter is turned into a capital while it is typed.
    EXPECT_EQ(c<QLineEdit>("txtPAukaHnum")->text(), "B");
    EXPECT_FALSE(window->property("BuidAdVista").toBool());
    for (const char *name : {"txtIHnum", "txtLysing", "txtThnr", "txtSerNf", "txtSerTo", "txtSerTa", "txtSerEi"}) {
        SCOPED_TRACE(name);
        // Raised again for each field, since the field before has already lowered it and would let
        // this one pass without doing anything.
        window->setProperty("BuidAdVista", true);
        typeInto(name, "1");
        EXPECT_FALSE(window->property("BuidAdVista").toBool());
    }
}

TEST_F(Stofn2Test, Stofn2DescriptionCharacterRule)
{
    // The rule is applied on leaving the field. Digits, blanks, hyphen, point and Icelandic
    // letters pass. A text with several forbidden characters names the first: "A#B,C" reports the
    // # and not the comma.
    const struct
    {
        const char *typed;
        const char *message; // "" passes
    } cases[] = {
        {"Við Ána 3-5. þæö ÐÍÓ", ""},
        {"A#B,C", "Tákn ( # ) ekki leyfileg í viðskeyti:A#B,C"},
        {"A,B", "Tákn ( , ) ekki leyfileg í viðskeyti:A,B"},
        {"1/2", "Tákn ( / ) ekki leyfileg í viðskeyti:1/2"},
    };
    openNew();
    ASSERT_TRUE(window);
    giveLandNumber();
    c<QTabWidget>("tabStofnhluti")->setCurrentIndex(1);
    auto *lysing = c<QLineEdit>("txtLysing");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        lysing->clear();
        typeInto("txtLysing", QString::fromUtf8(c.typed));
        boxes.clear();
        QTest::keyClick(lysing, Qt::Key_Tab);
        // All box texts are joined, so a second box for the same text would fail the comparison
        // too.
        EXPECT_EQ(boxes.texts().join('|'), QString::fromUtf8(c.message));
        EXPECT_EQ(lysing->text(), QString::fromUtf8(c.typed)) << "the text is not changed";
        if (*c.message) {
            EXPECT_EQ(QApplication::focusWidget(), lysing) << "the focus goes back";
        }
    }
}

TEST_F(Stofn2Test, Stofn2ChoosingADesignatorSetsItsKind)
{
    scriptLocationKey(server);
    openNew();
    ASSERT_TRUE(window);
    // The complete key loads the combo with the two scripted designators; without it there would
    // be nothing to choose below.
    typeInto("txtSvfnb", "100001");
    giveLandNumber();
    c<QTabWidget>("tabStofnhluti")->setCurrentIndex(1);
    auto *gotur = c<QComboBox>("cboGotur");
    auto *numok = c<QComboBox>("cmbNumok");
    gotur->setCurrentIndex(1); // Fífuhvammur, a farm name
    EXPECT_EQ(numok->currentText(), "2: Bæjarheiti");
    gotur->setCurrentIndex(0); // Hamraborg, a street name
    EXPECT_EQ(numok->currentText(), "1: Götuheiti");
    // A street name has no use for txtRomv, which is hidden, and txtLysing stands at its matching
    // position.
    EXPECT_FALSE(c<QWidget>("txtRomv")->isVisibleTo(window));
    EXPECT_EQ(c<QWidget>("txtLysing")->x(), 161);

    // The kind is the designator's, never typed.
    numok->setFocus(Qt::MouseFocusReason);
    // Down would normally move a combo to its next entry; here it must leave the kind as the
    // designator set it.
    QTest::keyClick(numok, Qt::Key_Down);
    EXPECT_EQ(numok->currentText(), "1: Götuheiti");

    // Free texts go to the records as typed: each record cleans its own fields.
    typeInto("txtSerNf", "Hús;2");
    const korvall::land::Landeignargogn g = window->gogn();
    // The semicolon also separates fields in the server's lines, yet gogn() hands it on untouched.
    EXPECT_EQ(g.serNf, "Hús;2");
    EXPECT_EQ(g.gataTexti, "Hamraborg");
    EXPECT_TRUE(g.gataValin);
    EXPECT_EQ(g.gataNr, 12);
    // The record gets the bare code, "1" from the shown "1: Götuheiti".
    EXPECT_EQ(g.numok, "1");
}

TEST_F(Stofn2Test, Stofn2HefurStodu)
{
    const struct
    {
        // Result 88 alone means yes; the neighbouring 87 and a plain 0 both mean no.
        int result;
        bool expected;
    } cases[] = {{88, true}, {0, false}, {87, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        server.clearRules();
        server.on(854, "123456;").result(c.result);
        server.clearLog();
        EXPECT_EQ(HefurStodu(QStringLiteral("123456")), c.expected);
        EXPECT_EQ(requests(), QStringList({"854\t40\t123456;"}));
    }
}

TEST_F(Stofn2Test, Stofn2ActivationLoadsDesignatorsAndShowsTheCase)
{
    scriptLocationKey(server);
    openNew();
    ASSERT_TRUE(window);
    EXPECT_TRUE(c<QLabel>("txtMalsnr")->isHidden()) << "no case yet";
    gStofnHamur = 0; // an opener writes the head: no lookups
    c<QLineEdit>("txtSvfnb")->setText("1000-01");
    gStofnHamur = -1;
    // A case another road makes current while the form is open is not the form's: it
    // shows the case it works under, none until its allocation opens one.
    korvall::test::setShared(gMalsnr, 77);
    server.clearLog();
    // Takes the activation away first, so that synaGlugga() really activates the window again and
    // its activation work runs.
    mdi->setActiveSubWindow(nullptr);
    window->synaGlugga();
    // Activation asks for the designators alone. The key was written in mode 0, so the combo was
    // still empty, and 200 and 851 are not made up for here.
    EXPECT_EQ(requests(), QStringList({"852\t40\t1000;01;"}));
    EXPECT_EQ(c<QComboBox>("cboGotur")->count(), 2);
    EXPECT_EQ(c<QLabel>("txtMalsnr")->text(), "0");
    EXPECT_TRUE(c<QLabel>("txtMalsnr")->isHidden());
    EXPECT_TRUE(c<QLabel>("lblMalsnr")->isHidden());

    // With designators in the combo, the next activation asks for none.
    server.clearLog();
    mdi->setActiveSubWindow(nullptr);
    window->synaGlugga();
    EXPECT_TRUE(requestsOf(852).isEmpty());
}

TEST_F(Stofn2Test, Stofn2MergeKeepingALandNumberConfirmsOnActivation)
{
    openNew();
    ASSERT_TRUE(window);
    giveLandNumber();
    const struct
    {
        // Of these rows only a merge that keeps its land number and still has an unsaved address
        // confirms; changing any one of the three flags stops it.
        bool samruni, halda, buidAdVista;
        bool confirms;
    } cases[] = {
        {true, true, false, true},
        {true, true, true, false},
        {true, false, false, false},
        {false, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.samruni << c.halda << c.buidAdVista);
        window->setProperty("Samruni", c.samruni);
        window->setProperty("Halda", c.halda);
        window->setProperty("BuidAdVista", c.buidAdVista);
        server.clearLog();
        boxes.clear();
        mdi->setActiveSubWindow(nullptr);
        window->synaGlugga();
        // The confirmation starts in the working database and stops at its first check.
        EXPECT_EQ(server.requestCodes().contains(109), c.confirms);
        EXPECT_EQ(boxes.count() > 0, c.confirms);
    }
}

TEST_F(Stofn2Test, Stofn2AllocatesALandNumber)
{
    scriptLocationKey(server);
    server.on(171, "15;1;").reply({"Íbúðarhúsalóð"});
    server.on(796).reply({"4711;"});
    // The rule matches one exact line: key 1000 and 01, plot number 12, user 321, two zeros and
    // case 4711. The case number comes from the 796 reply, so the allocation gets its answer only
    // if the case was opened first.
    server.on(637, "1000;01;12;321;0;0;4711;").reply({"123456;L123456;"});
    openNew();
    ASSERT_TRUE(window);
    typeInto("txtSvfnb", "100001");
    typeInto("txtLodnr", "12");
    typeInto("txtINotk", "15");
    // Leaving the usage field fetches the text for 15, which the gogn() check below expects in
    // texti.
    QTest::keyClick(c<QWidget>("txtINotk"), Qt::Key_Return);
    typeInto("txtFFlmal", "812,5");
    ASSERT_TRUE(c<QPushButton>("butLandnr_0")->isEnabled());

    // Read before the allocation, to show what the form hands over from typing alone: the key
    // without its dash, and the area with its comma as typed.
    const korvall::land::Landeignargogn g = window->gogn();
    EXPECT_EQ(g.svfnb, "100001");
    EXPECT_EQ(g.texti, "Íbúðarhúsalóð");
    EXPECT_EQ(g.gerd, "L");
    EXPECT_EQ(g.flatarmal, "812,5");
    EXPECT_EQ(g.eining, "m²");
    EXPECT_EQ(g.notandi, "321");
    EXPECT_EQ(g.notandaheiti, "Jón Jónsson");
    EXPECT_EQ(g.sveitarfelag, "Kópavogur");

    server.clearLog();
    boxes.clear();
    c<QPushButton>("butLandnr_0")->click();
    // Comparing the texts instead of a count makes a failure print what the box said.
    EXPECT_EQ(boxes.texts(), QStringList());
    const QList<int> codes = server.requestCodes();
    ASSERT_FALSE(codes.isEmpty());
    EXPECT_EQ(codes.first(), 109);
    EXPECT_EQ(requestsOf(796).size(), 1);
    EXPECT_EQ(requestsOf(637), QStringList({"637\t1\t1000;01;12;321;0;0;4711;"}));
    EXPECT_EQ(window->landnrLykill(), "123456");
    EXPECT_EQ(c<QLineEdit>("intLandnr")->text(), "L123456");
    EXPECT_EQ(window->windowTitle(), "Ný lóð/jörð L123456");
    // Once the parcel has its number the button must go dead, or a second click would allocate
    // another.
    EXPECT_FALSE(c<QPushButton>("butLandnr_0")->isEnabled());
    EXPECT_FALSE(c<QLabel>("txtMalsnr")->isHidden());
    // The form now works under the case it opened itself, so the label that was hidden while there
    // was none appears with its number.
    EXPECT_EQ(c<QLabel>("txtMalsnr")->text(), "4711");

    // The name tab may now be reached.
    boxes.clear();
    clickTab(1);
    EXPECT_EQ(tab(), 1);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(c<QPushButton>("butLandnr_1")->isVisibleTo(window));
}
