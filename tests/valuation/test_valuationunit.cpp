// The valuation-unit window read from the server and shown, its pickers and its Enter
// key, driven as a user would against the fake server.
#include "valuationunitfixture.h"

#include "faerslur.h"
#include "fastmynd.h"
#include "frmlheiti.h"
#include "frmnotk.h"
#include "mathead.h"
#include "matseining.h"
#include "notandarettindi.h"
#include "statusline.h"
#include "valuationdoors.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using valuationunit::kFnum;
using valuationunit::Reply661;
using valuationunit::ValuationUnit;
using valuationunit::WhenModal;

namespace {

// The empty derived classes give each group of tests its own suite name while keeping the setup
// and helpers of ValuationUnit. They add no state, so a change to the shared fixture reaches every
// suite here.
class ValuationUnitRead : public ValuationUnit
{
};
class ValuationUnitKeys : public ValuationUnit
{
};
class ValuationUnitPicks : public ValuationUnit
{
};

} // namespace

// The keys are cleaned before they go into the payload: " 100200 " loses its blanks and the floor
// "02x" is cut to "02". A blank sub-property goes as a bare asterisk, while a blank floor or unit
// goes as an asterisk followed by a blank, and the two forms must not be mixed up.
TEST_F(ValuationUnitRead, PayloadsOf661AndARefusedRead)
{
    struct Case
    {
        QString landnr, mhl, haed, eining, payload;
    };
    const Case cases[] = {
        // As every caller reads: blank floor and unit go as an asterisk and a blank.
        {valuationunit::kLandnr, "01", "", "", "F;100200;01;* ;* ;2001234;"},
        {" 100200 ", " ", "  ", " ", "F;100200;*;* ;* ;2001234;"},
        {valuationunit::kLandnr, "01", "02x", "3", "F;100200;01;02;3;2001234;"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.payload.toStdString());
        // The log is emptied for each case because the check below compares it with a list of
        // exactly one request.
        server.clearLog();
        // Nothing is answered: the read is refused with 100.
        QWidget *w = korvall::valuation::doors().LesaMatseiningu(k.landnr, k.mhl, k.haed, k.eining, 0, true, kFnum,
                                                                  QStringLiteral("Matshlutar"));
        EXPECT_EQ(sent({661}), QStringList{"661\t1\t" + k.payload});
        // A refused read must give the caller a null pointer and leave no window open, so callers
        // have to test the result before using it.
        EXPECT_EQ(w, nullptr);
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(korvall::statusLineText(), "Villa: (100) lesa faste");
    }
}

TEST_F(ValuationUnitRead, FillsTheWindowFromTheReplyLine)
{
    // Fields 14 and 15 of the reply line carry the shares shown in LodPros and MhlPros; the other
    // fields keep the fixture's values.
    ASSERT_NE(open(Reply661().set(14, "12.5").set(15, "1.2.3")), nullptr);
    const std::pair<const char *, QString> shown[] = {
        {"FnrTexti", "2001234"},      {"Landnr", "L100200"},        {"fpMMhl", "01"},
        {"fpMHaed", "02"},            {"fpMEin", "03"},             {"labHeinum", "4455"},
        {"NotKodi", "310"},           {"NotTexti", "Íbúð"},         {"GjaldFl", "4"},
        {"labGerð", "Íbúð í fjölbýli"}, {"SkjalNr", "S-77"},         {"DagsTexti", "05/03/2024"},
        {"HeimTexti", "17"},          {"HeTexti", "Sandvellir 12"}, {"txtPEpilog", "010203"},
        {"txtPFepilog", "010101"},    {"sveit", "Kópavogur"},       {"OkCMD", "&Staðfesta"},
        // Only the first point of a share becomes a comma.
        {"LodPros", "12,5"},          {"MhlPros", "1,2.3"},         {"fpSkattpr", "0,5"},
        {"HusPros", "33,3"},          {"fastpros", "25"},           {"rMhlPros", "49,9"},
    };
    // EXPECT is used rather than ASSERT, with the widget name attached, so that one wrong field
    // does not hide the others.
    for (const auto &[name, value] : shown)
        EXPECT_EQ(text(name), value) << name;
    EXPECT_EQ(window()->windowTitle(), "Breyta matseiningu");
    // The field shows the land number as "L100200", but its tag keeps the bare number, the form in
    // which the requests carry it.
    EXPECT_EQ(c<QWidget>("Landnr")->property("tag").toString(), valuationunit::kLandnr);
    EXPECT_EQ((QStringList{gValinMhl, gValinHaed, gValinEining}), (QStringList{"01", "02", "03"}));
    EXPECT_TRUE(c<QWidget>("BrTengi")->isVisible());
    EXPECT_TRUE(c<QWidget>("DelFasteCMD")->isVisible());
    // The link units and the property-number check of the unit; no usage lookup.
    EXPECT_EQ(sent({269}), QStringList{"269\t40\t2001234;"});
    EXPECT_EQ(sent({176}).size(), 1);
    EXPECT_TRUE(sent({171}).isEmpty());
}

// A, B and C select options 0 to 2. Any other letter tried, and an empty field, falls through to
// SkattFl_3, so an unknown class still leaves one option chosen.
TEST_F(ValuationUnitRead, TaxClassByLetter)
{
    const std::pair<QString, const char *> cases[] = {
        {"A", "SkattFl_0"}, {"B", "SkattFl_1"}, {"C", "SkattFl_2"}, {"X", "SkattFl_3"}, {"", "SkattFl_3"},
    };
    for (const auto &[letter, option] : cases) {
        SCOPED_TRACE(letter.toStdString());
        ASSERT_NE(open(Reply661().set(11, letter)), nullptr);
        EXPECT_TRUE(c<QRadioButton>(option)->isChecked());
    }
}

// The tax class is open when 269 answers 88 and closed when it answers 0. Linking needs both a
// method of "0" in field 44 and a right other than 0; saving depends on neither. With
// gMaBreytaGognum at 0 all three are closed, whatever the other values are.
TEST_F(ValuationUnitRead, WhatMayBeChanged)
{
    struct Case
    {
        const char *name;
        int maBreytaGognum;
        int svar269;     // the property-number check's answer
        QString adferd;  // field 44
        int rettur;      // STADFESTA_MANNVIRKI
        bool skattur, vista, tengja;
    };
    const Case cases[] = {
        {"tax class open", 1, 88, "0", -1, true, true, true},
        {"tax class closed", 1, 0, "0", -1, false, true, true},
        {"no right to link", 1, 88, "0", 0, true, true, false},
        {"method other than 0", 1, 88, "2", -1, true, true, false},
        // Another user's working data: only "Til baka" is left.
        {"view only", 0, 88, "0", -1, false, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        clearAnswers();
        server.on(269).prefix().result(k.svar269);
        // Both globals are set before the window is opened, since the state of the buttons is
        // checked straight after opening.
        gMaBreytaGognum = k.maBreytaGognum;
        Notandarettindi.STADFESTA_MANNVIRKI = k.rettur;
        ASSERT_NE(open(Reply661().set(44, k.adferd)), nullptr);
        // A disabled frame closes its options and an option can be closed alone, so the tax class
        // counts as open when both are enabled.
        EXPECT_EQ(c<QGroupBox>("Frame3")->isEnabled() && c<QRadioButton>("SkattFl_0")->isEnabled(), k.skattur);
        EXPECT_EQ(c<QPushButton>("OkCMD")->isEnabled(), k.vista);
        EXPECT_TRUE(c<QPushButton>("HaettaCMD")->isEnabled());
        EXPECT_EQ(c<QPushButton>("cmdTengja")->isVisible() && c<QPushButton>("cmdTengja")->isEnabled(), k.tengja);
        // The property-number check is not even asked for in a view-only window, so the 88
        // prepared for that case goes unused.
        EXPECT_EQ(sent({269}).isEmpty(), k.maBreytaGognum == 0);
        // Without this a 269 from one case would still be in the log for the view-only case, which
        // expects none.
        server.clearLog();
    }
}

TEST_F(ValuationUnitKeys, EnterMovesAlongTheTabOrder)
{
    ASSERT_NE(open(), nullptr);
    focus(c("HeimTexti"));
    QStringList path;
    // Twelve presses lead from DagsTexti to GjaldFl, and the thirteenth shows the wrap back to
    // HeimTexti.
    for (int i = 0; i < 13; ++i) {
        // The key goes to whichever widget has the focus, so each step starts where the one before
        // ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        path << QApplication::focusWidget()->objectName();
    }
    // The hidden computed shares are passed over; from GjaldFl back to the start.
    EXPECT_EQ(path, (QStringList{"DagsTexti", "NotKodi", "NotTexti", "fpMMhl", "fpMHaed", "fpMEin", "txtPEpilog",
                                 "txtPFepilog", "LodPros", "MhlPros", "HusPros", "GjaldFl", "HeimTexti"}));

    struct Case
    {
        QString letter;
        const char *from, *to;
    };
    const Case cases[] = {
        {"C", "fpSkattpr", "SkattFl_2"},
        // Options not selected are passed over.
        {"A", "fpSkattpr", "SkattFl_0"},
        // Past the labels after the last option.
        {"A", "SkattFl_0", "SkjalNr"},
        {"A", "OkCMD", "HaettaCMD"},
        // The delete button's position counts as the first.
        {"A", "HaettaCMD", "HeimTexti"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.from);
        ASSERT_NE(open(Reply661().set(11, k.letter)), nullptr);
        focus(c(k.from));
        // A widget that is hidden or disabled does not take the focus; stopping here keeps the key
        // from being tried on some other widget.
        ASSERT_EQ(QApplication::focusWidget(), c(k.from));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), k.to);
        // Enter presses nothing.
        EXPECT_NE(window(), nullptr);
    }
}

// The list is asked for from the code in the field up to 999, and from 100 when the field is
// empty. Row 0, "320Bílskúr", yields the code 320 from its first three characters, and the text is
// then fetched with 171.
TEST_F(ValuationUnitPicks, UsagePickerFromTheCodeOr100)
{
    const std::pair<QString, QString> cases[] = {{"", "100;999;"}, {"310", "310;999;"}};
    server.on(170).prefix().reply({"320Bílskúr", "330Geymsla"});
    server.on(171, "320;3;").reply({"Bílskúr"});
    for (const auto &[kodi, payload] : cases) {
        SCOPED_TRACE(payload.toStdString());
        ASSERT_NE(open(), nullptr);
        retype("NotKodi", kodi);
        server.clearLog();
        // The handler is in place before the key is pressed, because a modal picker holds the test
        // until it is closed.
        WhenModal<frmNotk> picker([](frmNotk &p) { korvall::test::doubleClickRow(p.lstNotk(), 0); });
        QTest::keyClick(c("NotKodi"), '?');
        settle();
        EXPECT_EQ(picker.shown(), 1);
        EXPECT_EQ(sent({170}), QStringList{"170\t40\t" + payload});
        // The chosen code, and its text of kind 3.
        EXPECT_EQ(text("NotKodi"), "320");
        EXPECT_EQ(sent({171}), QStringList{"171\t1\t320;3;"});
        EXPECT_EQ(text("NotTexti"), "Bílskúr");
        // Moving the focus on must not disturb the code just picked.
        focus(c("NotTexti"));
        EXPECT_EQ(gValidKodi, 0);
        EXPECT_EQ(text("NotKodi"), "320");
    }
}

TEST_F(ValuationUnitPicks, NameAndTypeText)
{
    server.on(648, "100200;1;").reply({"Sandvellir 14;4460;", "Sandvellir 16;4461;"});
    ASSERT_NE(open(), nullptr);
    // The flag is checked before the pick as well, so that the -1 found later can only come from
    // picking the name.
    EXPECT_EQ(FastMynd::loaded()->faerslaBreytt(), 0);
    // Row 1 is "Sandvellir 16;4461;", which is split into the name for HeTexti and the number for
    // labHeinum.
    WhenModal<frmLHeiti> picker([](frmLHeiti &p) { korvall::test::doubleClickRow(p.lstHeiti(), 1); });
    click("EheitiCMD");
    EXPECT_EQ(picker.shown(), 1);
    EXPECT_EQ(text("labHeinum"), "4461");
    EXPECT_EQ(text("HeTexti"), "Sandvellir 16");
    EXPECT_EQ(gValidHeitinr, "4461");
    EXPECT_EQ(gValidKodi, 0);
    // Picking a name counts as a change.
    EXPECT_EQ(FastMynd::loaded()->faerslaBreytt(), -1);

    // The type text follows the code typed in GjaldFl: the 4 that was read gave "Íbúð í fjölbýli",
    // and 7 replaces it.
    retype("GjaldFl", "7");
    EXPECT_EQ(text("labGerð"), "Atvinnuhúsnæði");
}

namespace {
class ValuationUnitNumbers : public ValuationUnit
{
};
} // namespace

// For 166 the trimmed name number and the designation are joined without a separator; in "01;0;3"
// the first ";" becomes a blank and the second a comma. Whatever follows the seven digits of the
// answer is dropped, so "2000999abcdef" gives "2000999".
TEST_F(ValuationUnitNumbers, NewUnitAndPropertyNumbers)
{
    struct Case
    {
        const char *name;
        int code;
        QString heinum, merking; // 877: merking is the land number
        int result;
        QStringList lines;
        QString payload, number;
    };
    const Case cases[] = {
        {"name number and designation", 166, " 4455001 ", "010203", 0, {"2000123 xyz"}, "4455001010203", "2000123"},
        {"no name number", 166, "", "010203", 0, {"2000124"}, "010203", "2000124"},
        // Any character may stand in the Epilog; a ";" must not end the text.
        {"designation made safe", 166, "4455", "01;0;3", 0, {"2000125"}, "445501 0,3", "2000125"},
        {"refused", 166, "4455", "010203", 1, {}, "4455010203", ""},
        {"property number", 877, "", valuationunit::kLandnr, 0, {"2000999abcdef"}, "100200;", "2000999"},
        {"none given", 877, "", valuationunit::kLandnr, 0, {"0"}, "100200;", "0"},
        {"property refused", 877, "", valuationunit::kLandnr, 1, {}, "100200;", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Each number is asked for in an action of its own: the one before ends here.
        QCoreApplication::processEvents();
        clearAnswers();
        server.clearLog();
        server.on(k.code).prefix().result(k.result).reply(k.lines);
        // The status line is emptied first, so that text found on it afterwards belongs to this
        // request.
        SkrifaStodulinu(QString());
        const QString number = k.code == 166 ? FaNyttMatsnumer(k.heinum, k.merking) : FaFastanumer(k.merking);
        // A refusal gives an empty string, whereas an answer of "0" is handed back as "0"; a
        // caller has to tell the two apart.
        EXPECT_EQ(number, k.number);
        // Asking the log for both codes also shows that neither function sends the other's
        // request.
        EXPECT_EQ(sent({166, 877}), QStringList{QStringLiteral("%1\t1\t%2").arg(k.code).arg(k.payload)});
        // A refusal is told on the status line.
        EXPECT_EQ(korvall::statusLineText().isEmpty(), k.result == 0);
    }
}
