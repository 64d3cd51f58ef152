// The building-part window opened, painted, locked and walked with the keyboard.
#include "buildingpartfixture.h"

#include "dateedit.h"
#include "faerslur.h"
#include "frmsbygg.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "nothingcut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace buildingpart;

namespace {

// Gives the text a user would read off the control, whatever its class. The casts are tried in
// turn, and a check box answers "ticked" or "clear". A null pointer fails them all, since
// qobject_cast passes null through, and ends as "?", so a mismatch is reported under the control's
// name instead of crashing the run.
QString shown(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *check = qobject_cast<QCheckBox *>(w))
        return check->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
    return QStringLiteral("?");
}

} // namespace

// Opens the fixture's part once and compares three things with it: the requests sent, the global
// save code, and the text standing in the controls. The controls are reached by object name, so
// renaming one in the window breaks its row here.
TEST_F(BuildingPart, OpensAPartWithEveryFieldPainted)
{
    frmSBygg *w = open(Reply290());
    ASSERT_NE(w, nullptr);
    // The list is compared in order: the part's own read first, then the code lists, the 594 last.
    // BYGGEFNI is expected twice, so fetching that list once and sharing it would fail here and
    // needs this line changed too.
    EXPECT_EQ(sent({290, 315, 594}),
              (QStringList{"290\t1\t100200;01;", "315\t40\tBYGGEFNI;", "315\t40\tBYGGEFNI;", "315\t40\tBSTIG2;",
                           "315\t40\tTBSTIG;", "594\t1\t100200;01;"}));
    EXPECT_EQ(w->windowTitle(), "Byggingarmatshluti 01, Sandvellir 1");
    // Opening an existing part must leave the code at update. The save goes by it: with this value
    // the button sends 422, with the insert code 561.
    EXPECT_EQ(gVistunarkodiMannvirki, UPPFAERA_BYGGINGARHLUTA);
    // The text shows the land number with an L before it, L100200, while the tag keeps the bare
    // 100200.
    EXPECT_EQ(c<QLineEdit>("txtPLandNr")->property("tag").toString(), "100200");

    // The expected texts are the painted forms, not the forms on the wire. The gross area, for
    // one, goes back in an untouched save as 210.5 but is shown as 210,5, and a code is shown with
    // its description, as 7 becomes "7: Fullgert".
    const struct
    {
        const char *control;
        QString text;
    } cases[] = {
        {"txtPStadgr", "1000-01 00000010-01"},
        {"txtPLodNafn", "Sandvellir 1"},
        {"datDags1_1", "01.09.2020"},
        {"txtPBreytt", "05/03/2024 14:07"},
        {"txtPLandNr", "L100200"},
        {"txtPMhlnr", "01"},
        {"cmbAfst", "2: Miðja/Parh."},
        {"cmbEfnu", "1: Steinsteypa"},
        {"cmbEfnb", "2: Timbur"},
        {"cmbTskod", "E: Einbýlishús"},
        {"cmbflk1", "0: Með lóðarmat"},
        {"txtIFjhaed", "2"},
        {"txtIFjkjal", "1"},
        {"txtIFjser", "3"},
        {"txtIFjib", "2"},
        {"cmbBstig", "7: Fullgert"},
        {"datBdags", "12.06.1987"},
        {"cmbmBstig", ""},
        {"datMbdags", "20/02/2019"},
        {"txtPByggar", "1987"},
        {"chkBsaga", "ticked"},
        {"datDags", "01.09.2020"},
        {"txtISheimd", "17"},
        {"cmbThak_g", "2: Vandað"},
        {"cmbThak_a", "A: Í góðu lagi"},
        {"cmbUpph_v", "1: Hitaveita"},
        {"cmbUpph_k", "3: Geislahitun"},
        {"cmbUtv_g", "+: Gæði meiri"},
        {"cmbUtv_a", "B: Vel nothæfur"},
        {"cmbUtv_f", "1: Múrhúðað"},
        {"txtILyfta", "0"},
        {"txtIArinn", "1"},
        {"txtIFlokk", "3"},
        {"cmbUhus_g", ""},
        {"cmbUhus_a", "B. Snáð, en nothæft"},
        {"cmbEirett", "2: Ábúandi"},
        {"txtIFjgrip", "0"},
        {"cmbTegmat", "M: Markaðsaðferð"},
        {"cmbModel", "01: Fjölbýlishúsamódel"},
        {"cmbFlk2", "3. Eðlilegt viðhald"},
        {"cmbEinkun", "2. Viðunandi"},
        {"txtIAfskar", "1990"},
        {"datMdags", "15.01.2021"},
        {"txtFEst", "25400"},
        {"txtIMMadur", "23"},
        {"txtFLeidr", "1,05"},
        {"txtFAest", "3100"},
        {"cmbAfskr", "2: 1,00%"},
        {"txtFBrm2", "210,5"},
        {"txtFKjalm2", "80,2"},
        {"txtFSvalm2", "12"},
        {"txtFSerm2", "190"},
        {"txtFSamm2", "20,5"},
        {"txtFSamflm", "15,5"},
        {"txtFBrm3", "640"},
        {"txtFSerm3", "600"},
        {"txtFUmmal", "40"},
        {"txtFMhaed", "2,5"},
        {"txtFUtvm2", "99"},
        {"txtFSkflm", "205,5"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names each
    // control that is painted wrong.
    for (const auto &k : cases)
        EXPECT_EQ(shown(c<QWidget>(k.control)), k.text) << k.control;

    // What the usage-unit window reads of this one, by their tags.
    EXPECT_EQ(c<QLineEdit>("txtFBrm2")->property("tag").toString(), "Brúttó m2");
    EXPECT_EQ(c<QLineEdit>("txtFBrm3")->property("tag").toString(), "Brúttó m3");
    EXPECT_EQ(c<QLineEdit>("txtFUtvm2")->property("tag").toString(), "Útveggir m2");
    // Inspection type E shows the building frame, frm5, and hides the outbuilding frame, frm10.
    // isHidden() asks about the frame itself, so the answer holds even while the frame's tab is
    // not the one in front, where isVisible() would be false.
    EXPECT_FALSE(c<QGroupBox>("frm5")->isHidden());
    EXPECT_TRUE(c<QGroupBox>("frm10")->isHidden());
    EXPECT_TRUE(c<QPushButton>("butRein")->isEnabled());
    EXPECT_EQ(boxes->count(), 0);
}

// Three ways for the read to fail: a code for a missing row, another code, and success with no
// line to paint. In each of them open() gives null, and the record must stay empty.
TEST_F(BuildingPart, APartThatCannotBeReadOpensNothing)
{
    const struct
    {
        const char *name;
        int sql;
        bool line;
        QString box;
    } cases[] = {
        {"not found", 100, true, "Færsla fannst ekki, aðeins hægt að stofna nýjan matshluta með skráningartöflu."},
        {"other failure", 244, true, "Villa: leita að færslu"},
        {"found without a line", 0, false, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        boxes->clear();
        clearAnswers();
        // Set back by hand, so that an update code left by an earlier opening cannot pass for one
        // set in this case.
        gVistunarkodiMannvirki = 0;
        // The two refusals carry a full line along with their code. This proves that the code
        // alone decides: a window that painted whatever line arrived would open here. The last
        // case is the reverse, code 0 and nothing to read.
        if (k.line)
            server.on(290).sql(k.sql).reply({Reply290().line()});
        else
            server.on(290);
        EXPECT_EQ(open(), nullptr);
        if (k.box.isEmpty())
            EXPECT_EQ(boxes->count(), 0);
        else
            EXPECT_EQ(boxes->last().text, k.box);
        // The save code is set only by a read that went through.
        EXPECT_EQ(gVistunarkodiMannvirki, k.sql == 0 ? UPPFAERA_BYGGINGARHLUTA : 0);
        // The land number would be the first sign that the line sent with a refusal had been
        // unpacked into the shared record after all.
        EXPECT_TRUE(MatshlutiMannvirki.Landnr.isEmpty());
    }
}

// The inspection type chooses the outbuilding frame; the valuation method which
// valuation values take typing, by a rule of its own at each moment.
TEST_F(BuildingPart, OutbuildingFramesAndTheMethodRules)
{
    // The method rule is looked at in three moments, and the same method can give different
    // answers. With M the valuation date is closed when the window is painted, but open once M has
    // been chosen and left.
    enum Moment { Painted, LeftMethod, ValuationTab };
    const struct
    {
        const char *name;
        QString tskod;
        QString grade;  // fields 43 and 44
        QString method; // painted, or chosen and left
        Moment moment;
        bool outbuilding;
        QString gradeShown;
        bool est;  // EST and AEST
        bool date; // valuation date
    } cases[] = {
        {"outbuilding, hand valuation", "U", "1+", "H", Painted, true, "1+  Mjög, sérstaklega vandað", true, true},
        {"outbuilding grade without sign", "U", "2 ", "U", Painted, true, "2   Sæmilegt", true, true},
        {"market method painted", "E", "3 ", "M", Painted, false, "", true, false},
        {"no method painted", "E", "3 ", "", Painted, false, "", true, false},
        {"market method chosen", "E", "3 ", "M", LeftMethod, false, "", true, true},
        {"basic method chosen", "E", "3 ", "G", LeftMethod, false, "", false, false},
        {"outbuilding method, valuation tab", "E", "3 ", "U", ValuationTab, false, "", false, true},
        {"hand method, valuation tab", "E", "3 ", "H", ValuationTab, false, "", true, true},
    };
    // Each case gets a window of its own, since what is open to typing depends on the steps taken
    // since the painting and would otherwise carry over.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmSBygg::unloadWindow();
        clearAnswers();
        Reply290 reply;
        // The grade is cut into its digit and its sign for two fields of the reply: "1+" gives "1"
        // and "+", and "2 " gives "2" and a blank. The blank matters, as the item shown for it is
        // the one without a sign.
        reply.set(33, k.tskod).set(43, k.grade.left(1)).set(44, k.grade.mid(1)).set(49, k.method);
        // For the two later moments the window is painted with H, under which EST, AEST and the
        // date all take typing. Whatever is closed afterwards was therefore closed by the choice
        // or by the return to the tab.
        if (k.moment != Painted)
            reply.set(49, QStringLiteral("H"));
        ASSERT_NE(open(reply), nullptr);
        if (k.moment == LeftMethod)
            choose("cmbTegmat", k.method);
        if (k.moment == ValuationTab) {
            choose("cmbTegmat", k.method);
            // Away and back to the tab, as a click on it after the choice.
            c<QTabWidget>("tabBygg")->setCurrentIndex(0);
            c<QTabWidget>("tabBygg")->setCurrentIndex(2);
        }
        // One flag drives both frames, so exactly one of them is expected to show in each case.
        // The outbuilding grade stays empty whenever its frame is hidden, even though the reply
        // carries a grade.
        EXPECT_EQ(c<QGroupBox>("frm10")->isHidden(), !k.outbuilding);
        EXPECT_EQ(c<QGroupBox>("frm5")->isHidden(), k.outbuilding);
        EXPECT_EQ(c<QComboBox>("cmbUhus_g")->currentText(), k.gradeShown);
        // EST and AEST share one expectation because they open and close together. The date
        // follows a rule of its own: method U closes the two values on the valuation tab and
        // leaves the date open.
        EXPECT_EQ(editable("txtFEst"), k.est);
        EXPECT_EQ(editable("txtFAest"), k.est);
        EXPECT_EQ(editable("datMdags"), k.date);
    }
}

// Two global rights and the answer to 594 together decide what is open. The fields and the save
// buttons follow gMaBreyta in these rows. The usage-unit button is closed by marker "1" when
// gMaBreytaGognum is 1, but in the first row, where that is 0, the same marker leaves it open.
TEST_F(BuildingPart, ViewOnlyLeavesOnlyTheUsageUnitsAndClosing)
{
    // A sample taken from all three tabs, with combos, figures, dates and the check box among
    // them, so that a lock which misses a tab or a kind of control is noticed.
    const char *const fields[] = {"cmbAfst",  "cmbEfnu", "txtIFjhaed", "datBdags", "txtPByggar", "chkBsaga",
                                  "txtFBrm2", "datDags", "cmbThak_g",  "cmbTegmat", "txtFEst",   "datMdags"};
    const struct
    {
        const char *name;
        int maBreytaGognum;
        int maBreyta;
        QString marker;
        bool fields;
        bool saveButtons;
        bool usageUnits;
    } cases[] = {
        {"another user's working data", 0, 0, "1", false, false, true},
        {"no right to change the parcel", 1, 0, "1", false, false, false},
        {"the user's own working data", 1, 1, "0", true, true, true},
        {"usage units marked", 1, 1, "1", true, true, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmSBygg::unloadWindow();
        clearAnswers();
        // The rights and the marker are put in place before open(), because the locking is checked
        // straight after it with nothing done in between.
        gMaBreytaGognum = k.maBreytaGognum;
        gMaBreyta = k.maBreyta;
        server.on(594).prefix().reply({k.marker});
        // Method H is needed here: under some other methods EST or the valuation date is closed
        // anyway, and the rows that expect open fields would fail for a reason unrelated to the
        // rights.
        ASSERT_NE(open(Reply290().set(49, QStringLiteral("H"))), nullptr);
        for (const char *f : fields)
            EXPECT_EQ(editable(f), k.fields) << f;
        for (const char *b : {"butBreyta", "butEyda"})
            EXPECT_EQ(c<QPushButton>(b)->isHidden(), !k.saveButtons) << b;
        EXPECT_EQ(c<QPushButton>("butRein")->isEnabled(), k.usageUnits);
        EXPECT_TRUE(c<QPushButton>("butTilbaka")->isEnabled());
        // With the fields locked, the closing button is where the keyboard should start, so Enter
        // or Space has something to act on. With open fields the focus is not checked here.
        if (!k.fields) {
            EXPECT_TRUE(c<QPushButton>("butTilbaka")->hasFocus());
        }
    }
}

// A missing stage list is not fatal. A refused request gives two messages, first the general one
// naming the table and then the one about stages; an answer without rows gives only the second.
TEST_F(BuildingPart, BuildingStagesThatCannotBeFetchedAreSaidButTheWindowOpens)
{
    const struct
    {
        const char *name;
        int sql;
        QStringList boxes;
    } cases[] = {
        {"request refused", 100, {"Tókst ekki að sækja kóða BSTIG2", "Tókst ekki að sækja byggingarstig"}},
        {"empty table", 0, {"Tókst ekki að sækja byggingarstig"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmSBygg::unloadWindow();
        boxes->clear();
        clearAnswers();
        // Only the BSTIG2 request gets this answer, and no rows are given with it. With code 0 it
        // therefore stands for an empty table.
        server.on(315, QStringLiteral("BSTIG2;")).sql(k.sql);
        ASSERT_NE(open(Reply290()), nullptr);
        EXPECT_EQ(boxes->texts(), k.boxes);
        EXPECT_EQ(boxes->last().style, 48);
        // The part has stage 7, but an empty list has no item to match it, so nothing at all is
        // selected.
        EXPECT_EQ(c<QComboBox>("cmbBstig")->currentIndex(), -1);
        EXPECT_TRUE(window()->isVisible());
    }
}

// Enter follows the order of the fields within a group and wraps at its end: from the last field
// of the inspection tab back to datDags, from the last of the valuation back to the method. Which
// field is last depends on the painted type and method, which is why the cases set both.
TEST_F(BuildingPart, EnterMovesToTheNextFieldWithItsExceptions)
{
    const struct
    {
        const char *name;
        QString tskod;
        QString method;
        int tab;
        const char *from; // null: the tab control
        const char *to;
    } cases[] = {
        {"ordinary field", "E", "H", 0, "cmbAfst", "cmbEfnu"},
        {"over the stage and its date", "E", "H", 0, "datBdags", "txtPByggar"},
        {"tab control, description", "E", "H", 0, nullptr, "cmbAfst"},
        {"tab control, inspection", "E", "H", 1, nullptr, "datDags"},
        {"tab control, valuation", "E", "H", 2, nullptr, "cmbTegmat"},
        {"end of the description", "E", "H", 0, "chkBsaga", "txtFBrm2"},
        {"mean height", "E", "H", 0, "txtFMhaed", "txtFBrm2"},
        {"last of the building frame", "E", "H", 1, "txtIFlokk", "datDags"},
        {"last of the outbuilding frame", "U", "H", 1, "txtIFjgrip", "datDags"},
        {"inspector in an outbuilding", "U", "H", 1, "txtISheimd", "cmbUhus_g"},
        {"last of the valuation", "E", "H", 2, "txtFAest", "cmbTegmat"},
        {"AEST out of the tab order", "E", "G", 2, "txtFLeidr", "cmbTegmat"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmSBygg::unloadWindow();
        clearAnswers();
        ASSERT_NE(open(Reply290().set(33, k.tskod).set(49, k.method)), nullptr);
        auto *tabs = c<QTabWidget>("tabBygg");
        // The page must be in front before the focus is set, since a widget on a hidden page
        // cannot take it. For the tab control the key goes to the tab bar, which is what holds the
        // keyboard focus for a QTabWidget.
        tabs->setCurrentIndex(k.tab);
        QWidget *from = k.from ? c<QWidget>(k.from) : tabs->tabBar();
        focus(from);
        // Stops the test when the starting field has no focus; where the key leads would tell
        // nothing after that.
        ASSERT_TRUE(from->hasFocus());
        QTest::keyClick(from, Qt::Key_Return);
        QCoreApplication::processEvents();
        QWidget *to = c<QWidget>(k.to);
        // The message names the widget that did get the focus, with a guard for the case that none
        // has it, as focusWidget() may be null.
        EXPECT_TRUE(to->hasFocus()) << "focus on "
                                    << qPrintable(QApplication::focusWidget()
                                                      ? QApplication::focusWidget()->objectName()
                                                      : QStringLiteral("nothing"));
    }
}

TEST_F(BuildingPart, TabsSetTheirHelpTopicAndFirstField)
{
    ASSERT_NE(open(Reply290()), nullptr);
    // The walk ends at tab 0, the one the window opens on, and does not begin there: Qt reports no
    // change when the current tab is set again, so a first step to 0 would test nothing.
    const struct
    {
        int tab;
        int topic;
        const char *first;
    } cases[] = {{1, 51, "datDags"}, {2, 52, "cmbTegmat"}, {0, 50, "cmbAfst"}};
    for (const auto &k : cases) {
        c<QTabWidget>("tabBygg")->setCurrentIndex(k.tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(window()->HelpContextID(), k.topic);
        EXPECT_TRUE(c<QWidget>(k.first)->hasFocus()) << k.first;
    }
}

// Page Down and Page Up walk the hub's building parts, passing parts of other kinds;
// at either end the window and the hub's row stay as they are.
TEST_F(BuildingPart, PageKeysWalkTheHubsBuildingParts)
{
    // Five parts, of which only 01 and 04 are given without a kind. The walk must pass 02, 03 and
    // 05, so Page Down from row 1 lands on row 4, and the next one finds nothing although row 5
    // exists.
    hub({{"01"}, {"02", "O"}, {"03", "P"}, {"04"}, {"05", "R"}});
    // One answer for each read that is expected, in the order of the reads: the opening of 01, the
    // step down to 04 and the step back up to 01. The two steps that hit an end send nothing and
    // so need no answer.
    serve(Reply290());
    serve(Reply290().set(2, QStringLiteral("04")));
    serve(Reply290());
    ASSERT_NE(open(), nullptr);
    const struct
    {
        Qt::Key key;
        QString opened; // the 290 sent, empty when none
        int row;
        QString status;
    } steps[] = {
        {Qt::Key_PageDown, "100200;04;", 4, ""},
        {Qt::Key_PageDown, "", 4, "Ekki fleiri færslur"},
        {Qt::Key_PageUp, "100200;01;", 1, ""},
        {Qt::Key_PageUp, "", 1, "Ekki fleiri færslur"},
    };
    for (const auto &s : steps) {
        // The log and the status line are both emptied before each key. Otherwise the reads of an
        // earlier step, or its message about no more records, would be counted for this one.
        server.clearLog();
        SkrifaStodulinu(QString());
        QWidget *field = c<QWidget>("cmbAfst");
        focus(field);
        QTest::keyClick(field, s.key);
        const QStringList reads = sent({290});
        EXPECT_EQ(reads, s.opened.isEmpty() ? QStringList() : QStringList{"290\t1\t" + s.opened});
        EXPECT_EQ(hubGrid()->activeRow(), s.row);
        EXPECT_EQ(korvall::statusLineText(), s.status);
        // The number in the window must agree with the hub's row, at the ends too, where neither
        // may move.
        EXPECT_EQ(c<QLineEdit>("txtPMhlnr")->text(), s.row == 4 ? "04" : "01");
        // Painted again in place: the window's lists are not fetched again.
        EXPECT_EQ(sent({315}), QStringList());
    }
}

// Makes a picture of the window with the fixture's house: run with
// KORVALL_BUILDINGPART_SCREENSHOT set to the PNG file to write, e.g. (one command line)
//   KORVALL_BUILDINGPART_SCREENSHOT=$PWD/docs/building-part.png
//   build/tests/valuation/tests_valuation --gtest_filter=BuildingPart.Screenshot
TEST_F(BuildingPart, Screenshot)
{
    ASSERT_NE(open(Reply290()), nullptr);
    focus(c<QWidget>("cmbAfst"));
    // A window placed inside another widget is checked and pictured together with that parent; one
    // without a parent stands for itself.
    QWidget *frame = window()->parentWidget() ? window()->parentWidget() : window();
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(frame);
    const QString shot = qEnvironmentVariable("KORVALL_BUILDINGPART_SCREENSHOT");
    // Without the variable the test ends here and writes no file, but the check that nothing is
    // cut has already run. Ordinary runs thus still guard the layout.
    if (shot.isEmpty())
        return;
    // Gives pending painting time to finish, so that the grabbed picture shows the window
    // complete.
    QTest::qWait(200);
    EXPECT_TRUE(frame->grab().save(shot));
}
