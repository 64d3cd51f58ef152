// The valuation-unit window's save of an existing and of a new unit, what a refusal
// leaves, the deletion it starts, and the opener reloaded when it closes; driven as a
// user would against the fake server.
#include "valuationunitfixture.h"

#include "faerslur.h"
#include "fastmynd.h"
#include "frmeydafast.h"
#include "frmlheiti.h"
#include "statusline.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using valuationunit::Reply661;
using valuationunit::ValuationUnit;
using valuationunit::WhenModal;

namespace {

class ValuationUnitSave : public ValuationUnit
{
protected:
    // The reasons dialog shown modelessly by the delete button, or null.
    frmEydaFast *reasons() const
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<frmEydaFast *>(w); d && d->isVisible())
                return d;
        }
        return nullptr;
    }
};
class ValuationUnitClose : public ValuationUnit
{
};

const QString kHub = QStringLiteral("BirtaMatshluta;100200;1;0");

// The new unit of the fixture saved with number 2000123.
const QString k570 = QStringLiteral("2000123;100200;00;;;00;4455;0;Jörð;A; ;;;;;2001;;;");

} // namespace

TEST_F(ValuationUnitSave, ExistingUnit)
{
    struct Case
    {
        const char *name;
        int result, sql;
        bool closes;
        QString box;    // empty: none
        QString status; // the status line after
    };
    const Case cases[] = {
        {"saved", 0, 0, true, "", "Færslu breytt"},
        // The window's own box says why; the status line keeps the refusal.
        {"sub-property's name", 1, 0, false, "Ekki leyfilegt að breyta heiti undireignar!",
         "Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 576)"},
        // The request frame's SQL message, then status message 105.
        {"refused", 391, 391, false, "Vantar gildi í eitthvert sviðið", "Vantar gildi í eitthvert sviðið"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        clearAnswers();
        server.on(576).prefix().result(k.result).sql(k.sql);
        reloads.clear();
        ASSERT_NE(open(), nullptr);
        // A ";" in the Epilog or the usage text must not split the record. The fields
        // refuse a typed one; text put in by code meets only the request's cleaning.
        c<QLineEdit>("txtPEpilog")->setText(QStringLiteral("01;02;"));
        c<QLineEdit>("NotTexti")->setText(QStringLiteral("Íbúð; bílskúr"));
        server.clearLog();
        boxes->clear();
        click("OkCMD");
        EXPECT_EQ(sent({576, 166, 570}),
                  QStringList{"576\t0\t2001234;100200;01;02;03;01 02,;4455;310;Íbúð  bílskúr;A;4;S-77;12,5;50;"
                              "05/03/2024;17;0,5;33,3;"});
        EXPECT_EQ(boxes->texts(), k.box.isEmpty() ? QStringList() : QStringList{k.box});
        if (k.result == 1) {
            EXPECT_EQ(boxes->last().style, 48);
        }
        EXPECT_EQ(korvall::statusLineText(), k.status);
        EXPECT_EQ(window() == nullptr, k.closes);
        if (!k.closes) {
            // What was typed stays; the opener is reloaded when the window closes.
            EXPECT_EQ(text("txtPEpilog"), "01;02;");
            EXPECT_EQ(reloads, QStringList());
            click("HaettaCMD");
        }
        EXPECT_EQ(reloads, QStringList{kHub});
    }
}

TEST_F(ValuationUnitSave, ASeparatorPutInAnOpenFieldNeverAddsAField)
{
    using korvall::test::Entry;
    const QString saved = QStringLiteral(
        "2001234;100200;01;02;03;010203;4455;310;Íbúð;A;4;S-77;12,5;50;05/03/2024;17;0,5;33,3;");
    const struct
    {
        const char *field;
        int position;
        QString text;
        QString typed; // what the field keeps of the text typed over its own; a paste or a
                       // drop holding ";" is refused whole and leaves the field as loaded
    } fields[] = {
        {"LodPros", 13, "1;5", "15"},   {"MhlPros", 14, "1;5", "15"},   {"HusPros", 18, "1;5", "15"},
        {"HeimTexti", 16, "1;7", "17"}, {"GjaldFl", 11, "4;", "4"},     {"fpMMhl", 3, "0;1", "01"},
        {"fpMHaed", 4, "0;2", "02"},    {"fpMEin", 5, "0;3", "03"},
    };
    server.on(576).prefix();
    for (const auto &f : fields) {
        for (const Entry how : {Entry::Typed, Entry::Pasted, Entry::Dropped}) {
            SCOPED_TRACE(std::string(f.field) + " " + korvall::test::entryName(how));
            ASSERT_NE(open(), nullptr);
            auto *edit = c<QLineEdit>(f.field);
            focus(edit);
            edit->selectAll();
            korvall::test::enterText(edit, f.text, how);
            server.clearLog();
            boxes->clear();
            click("OkCMD");
            const QStringList lines = sent({576, 166, 570});
            ASSERT_EQ(lines.size(), 1);
            const QString payload = lines.first().section(QLatin1Char('\t'), 2);
            EXPECT_EQ(korvall::test::fieldCount(payload), 18);
            QStringList expected = saved.split(QLatin1Char(';'));
            if (how == Entry::Typed)
                expected[f.position - 1] = f.typed;
            EXPECT_EQ(payload.split(QLatin1Char(';')), expected);
            EXPECT_EQ(boxes->texts(), QStringList());
            if (window())
                click("HaettaCMD");
        }
    }
}

TEST_F(ValuationUnitSave, AnExistingUnitNumbered0000000IsSavedNotFormed)
{
    server.on(576).prefix();
    ASSERT_NE(open(Reply661().set(1, "0000000").set(11, "X")), nullptr);
    EXPECT_EQ(text("OkCMD"), "Nýtt matsnr");
    server.clearLog();
    click("OkCMD");
    // Exempt is saved as "0".
    EXPECT_EQ(sent({576, 166, 570}),
              QStringList{"576\t0\t0000000;100200;01;02;03;010203;4455;310;Íbúð;0;4;S-77;12,5;50;05/03/2024;17;0,5;"
                          "33,3;"});
}

TEST_F(ValuationUnitSave, AShareThatTookASeparatorByCodeTakesNoNewNumber)
{
    // Text put into a field by code passes no widget check: the save meets it before
    // a unit number is taken from the register for a record that cannot go.
    for (const bool ny : {true, false}) {
        SCOPED_TRACE(ny ? "new unit" : "existing unit");
        ASSERT_NE(ny ? openNew() : open(), nullptr);
        c<QLineEdit>("LodPros")->setText(QStringLiteral("12;5"));
        server.clearLog();
        boxes->clear();
        click("OkCMD");
        EXPECT_EQ(sent({576, 166, 570}), QStringList());
        EXPECT_EQ(boxes->texts(), QStringList{"Reitur „Lóða%“ inniheldur óleyfilegt tákn"});
        EXPECT_EQ(text("FnrTexti"), ny ? "0000000" : valuationunit::kFnum);
        ASSERT_NE(window(), nullptr);
        click("HaettaCMD");
    }
}

TEST_F(ValuationUnitSave, UnknownUsageCodeSendsNothing)
{
    ASSERT_NE(open(), nullptr);
    retype("NotKodi", "999");
    server.clearLog();
    click("OkCMD");
    EXPECT_EQ(boxes->texts(), QStringList{"Notkunarkódi 999 ekki til"});
    EXPECT_EQ(boxes->last().style, 16);
    EXPECT_EQ(sent({576, 166, 570}), QStringList());
    EXPECT_NE(window(), nullptr);
}

TEST_F(ValuationUnitSave, NewUnitIsNumberedFormedAndGivenItsReason)
{
    server.on(166, "445500").reply({"2000123xyz"});
    server.on(570).prefix();
    server.on(595).prefix();
    ASSERT_NE(openNew(), nullptr);
    EXPECT_EQ(window()->windowTitle(), "Mynda matseiningu");
    EXPECT_EQ(text("FnrTexti"), "0000000");
    EXPECT_EQ(text("OkCMD"), "Nýtt matsnr");
    EXPECT_FALSE(c("BrTengi")->isVisible());
    EXPECT_FALSE(c("DelFasteCMD")->isVisible());
    EXPECT_FALSE(c("Frame3")->isEnabled());
    EXPECT_TRUE(c<QRadioButton>("SkattFl_0")->isChecked());
    EXPECT_EQ(server.requests().size(), 0);

    QStringList dialog;
    WhenModal<frmEydaFast> reasons([&dialog](frmEydaFast &d) {
        dialog << d.windowTitle() << d.findChild<QLineEdit *>("txtPFnum")->text()
               << d.findChild<QLineEdit *>("txtMLandnr")->text()
               << d.findChild<QLineEdit *>("txtMLandnr")->property("tag").toString()
               << d.findChild<QLineEdit *>("txtPHeiti")->text() << d.findChild<QLineEdit *>("txtMNotTexti")->text()
               << d.findChild<QLineEdit *>("txtMSveitarf")->text();
        EXPECT_TRUE(d.findChild<QRadioButton *>("Option2_0")->isChecked());
        QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
    });
    click("OkCMD");
    EXPECT_EQ(reasons.shown(), 1);
    EXPECT_EQ(dialog, (QStringList{"Mynda fasteign", "2000123", "L100200", valuationunit::kLandnr, "Sandvellir",
                                   "Jörð", "Kópavogur"}));
    EXPECT_EQ(sent({166, 570, 595, 576}), (QStringList{"166\t1\t445500", "570\t0\t" + k570,
                                                       "595\t0\t100200;2000123;N;0;Nýbygging;"}));
    // 570 goes straight through the link, the idle timer off for it and on after it.
    const qsizetype on570 = idleSwitches.indexOf("on:570");
    ASSERT_GT(on570, 0);
    EXPECT_EQ(idleSwitches[on570 - 1], "off:166");
    EXPECT_TRUE(statusTexts.contains("Nýtt matseiningarnúmer 2000123"));
    EXPECT_TRUE(statusTexts.contains("Fasteign mynduð"));
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(reloads, QStringList{kHub});
}

// Esc in "Mynda fasteign" backs out of the forming: the number was given (166) for the
// dialog to show, but no unit is formed (570) and no reason recorded (595); the window
// stays, back at "0000000", so that confirming again asks for a number again.
TEST_F(ValuationUnitSave, EscInTheReasonsDialogFormsNoUnit)
{
    server.on(166, "445500").reply({"2000123"});
    server.on(570).prefix();
    server.on(595).prefix();
    ASSERT_NE(openNew(), nullptr);
    WhenModal<frmEydaFast> reasons([](frmEydaFast &d) {
        EXPECT_EQ(d.windowTitle(), "Mynda fasteign");
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
    });
    click("OkCMD");
    EXPECT_EQ(reasons.shown(), 1);
    EXPECT_EQ(sent({166, 570, 595, 576}), QStringList{"166\t1\t445500"});
    EXPECT_FALSE(statusTexts.contains("Fasteign mynduð"));
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(text("FnrTexti"), "0000000");
    EXPECT_EQ(text("OkCMD"), "Nýtt matsnr");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

TEST_F(ValuationUnitSave, WithoutANumberNothingMoreIsSent)
{
    struct Case
    {
        const char *name;
        int result;
        QStringList lines;
    };
    const Case cases[] = {{"refused", 1, {}}, {"no line", 0, {}}, {"blank line", 0, {"   "}}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        clearAnswers();
        server.on(166).prefix().result(k.result).reply(k.lines);
        reloads.clear();
        ASSERT_NE(openNew(), nullptr);
        click("OkCMD");
        EXPECT_EQ(sent({166, 570, 595, 576}).size(), 1);
        EXPECT_NE(window(), nullptr);
        EXPECT_EQ(text("FnrTexti"), "0000000");
        EXPECT_EQ(text("OkCMD"), "Nýtt matsnr");
        EXPECT_EQ(FastMynd::loaded()->faerslaBreytt(), 0);
        click("HaettaCMD");
        EXPECT_EQ(reloads, QStringList());
        server.clearLog();
    }
}

TEST_F(ValuationUnitSave, RefusedFormingKeepsTheWindowAndWhatWasTyped)
{
    struct Case
    {
        const char *name;
        bool linkFails;
        QString box;
    };
    const Case cases[] = {{"refused", false, ""}, {"link failure", true, "Tenging rofnaði"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        clearAnswers();
        server.on(166).prefix().reply({"2000123"});
        if (k.linkFails)
            server.on(570).prefix().linkFail("Tenging rofnaði");
        else
            server.on(570).prefix().result(1).sql(391);
        ASSERT_NE(openNew(), nullptr);
        retype("LodPros", "10,5");
        server.clearLog();
        boxes->clear();
        idleSwitches.clear();
        // The reason is confirmed; the forming that follows it is refused, so no reason
        // is recorded and the dialog closes.
        const auto confirm = [](frmEydaFast &d) {
            QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
        };
        WhenModal<frmEydaFast> reasons(confirm);
        click("OkCMD");
        EXPECT_EQ(sent({166, 570, 595}).size(), 2);
        EXPECT_EQ(reasons.shown(), 1);
        EXPECT_EQ(boxes->texts(), k.box.isEmpty() ? QStringList() : QStringList{k.box});
        EXPECT_TRUE(idleSwitches.contains("on:570"));
        // Back at "0000000": confirming again asks for a number again.
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(text("FnrTexti"), "0000000");
        EXPECT_EQ(text("LodPros"), "10,5");
        EXPECT_EQ(FastMynd::loaded()->faerslaBreytt(), -1);
        if (k.linkFails)
            break; // the link is gone
        server.clearLog();
        WhenModal<frmEydaFast> again(confirm);
        click("OkCMD");
        EXPECT_EQ(again.shown(), 1);
        EXPECT_EQ(sent({166, 570, 595}).size(), 2);
        EXPECT_EQ(sent({166}).size(), 1);
        click("HaettaCMD");
        EXPECT_EQ(reloads, QStringList{kHub});
    }
}

TEST_F(ValuationUnitSave, DeleteButtonHandsTheUnitToTheReasons)
{
    server.on(592).prefix();
    ASSERT_NE(open(), nullptr);
    boxes->answer(7);
    click("DelFasteCMD");
    EXPECT_EQ(boxes->last().text, "Eyða matseiningu");
    EXPECT_EQ(boxes->last().style, 36);
    EXPECT_EQ(reasons(), nullptr);
    EXPECT_EQ(FastMynd::loaded()->faerslaBreytt(), 0);

    boxes->answer(6);
    click("DelFasteCMD");
    frmEydaFast *d = reasons();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(FastMynd::loaded()->faerslaBreytt(), -1);
    EXPECT_EQ(d->windowTitle(), "Eyða matseiningu");
    QStringList frame;
    for (const char *name : {"txtPFnum", "txtMLandnr", "txtPEpilog", "txtPHeiti", "txtMNotTexti", "txtMSveitarf"})
        frame << d->findChild<QLineEdit *>(name)->text();
    EXPECT_EQ(frame, (QStringList{"2001234", "L100200", "010203", "Sandvellir 12", "Íbúð", "Kópavogur"}));

    choose(d->findChild<QRadioButton *>("Option1_0"));
    QTest::mouseClick(d->findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
    settle();
    EXPECT_EQ(sent({592}), QStringList{"592\t0\t100200;2001234;0;Rifin;"});
    EXPECT_EQ(korvall::statusLineText(), "Fasteign var eytt");
    // The unit window closes first, reloading its opener, then the dialog.
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(reasons(), nullptr);
    EXPECT_EQ(reloads, QStringList{kHub});
}

TEST_F(ValuationUnitClose, ReloadsTheOpenerByTag)
{
    struct Case
    {
        QString tag;
        bool changed;
        QStringList reloads;
        QStringList boxes;
    };
    const Case cases[] = {
        {"Matshlutar", true, {kHub}, {}},
        {"Plan", true, {"OpnaFlot;100200;01;583"}, {}},
        {"Hlun", true, {"OpnaHlunnindi;100200;01;568"}, {}},
        {"LandRett", true, {"OpnaLandrettindi;100200;01;756"}, {}},
        {"Yfirlit", true, {}, {"Glugginn Tengifærslur er ekki enn tiltækur."}},
        {"Annað", true, {}, {}},
        // Closing without a change reloads nothing.
        {"Matshlutar", false, {}, {}},
    };
    server.on(648, "100200;1;").reply({"Sandvellir 14;4460;"});
    for (const Case &k : cases) {
        SCOPED_TRACE(k.tag.toStdString());
        reloads.clear();
        ASSERT_NE(open(Reply661(), k.tag), nullptr);
        if (k.changed) {
            WhenModal<frmLHeiti> picker([](frmLHeiti &p) { korvall::test::doubleClickRow(p.lstHeiti(), 0); });
            click("EheitiCMD");
        }
        boxes->clear();
        click("HaettaCMD");
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(reloads, k.reloads);
        EXPECT_EQ(boxes->texts(), k.boxes);
    }
}
