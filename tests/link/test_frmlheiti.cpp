// The name picker and its filler VeljaHeitiLandeignar against the fake server.
#include "boxes.h"
#include "typing.h"
#include "frmlheiti.h"
#include "heitalisti.h"
#include "kodalisti.h"
#include "linkfixture.h"
#include "mathead.h"
#include "messages.h"
#include "spreadgrid.h"
#include "whenshown.h"
#include "nothingcut.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;
using korvall::test::WhenShown;

namespace {

// Opens the link to the fake server and answers request 648 for property 123. The result variables
// start from marker values, so the reset done by loading the picker can be seen.
class NamePicker : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Each line holds a name and its number. The second has only spaces for a name, which
        // gives the list a row that must not be choosable.
        server.on(648, "123;1;").reply({"Aðalgata 1;4455;", "       ;0;", "Bakki;4456;"});
        gVidtakandi = PickerTarget();
        gValidKodi = -7;
        gValidTexti = "fyrra";
    }
    void TearDown() override
    {
        gVidtakandi = PickerTarget();
        LinkTest::TearDown();
    }
    BoxAnswers boxes;
};

} // namespace

TEST_F(NamePicker, ADoubleClickedNameGoesIntoTheTargetAndTheTargetStays)
{
    enum class Target { Label, Text, Cell, None };
    for (Target target : {Target::Label, Target::Text, Target::Cell, Target::None}) {
        // The log is emptied for each target, so the check on the requests at the end of the pass
        // sees this pass alone.
        server.clearLog();
        QLabel label("óbreytt");
        QLineEdit edit("óbreytt");
        SpreadGrid grid;
        grid.setMaxCols(3);
        grid.setMaxRows(3);
        grid.setActiveCell(2, 3);
        switch (target) {
        case Target::Label: gVidtakandi = PickerTarget::control(&label); break;
        case Target::Text: gVidtakandi = PickerTarget::control(&edit); break;
        case Target::Cell: gVidtakandi = PickerTarget::activeCell(&grid); break;
        case Target::None: gVidtakandi = PickerTarget(); break;
        }
        frmLHeiti picker;
        // Loading the picker starts it with nothing chosen.
        EXPECT_EQ(gValidKodi, 0);
        // In the first pass this replaces "fyrra", and in later passes the "Bakki" left by the
        // pass before.
        EXPECT_EQ(gValidTexti, "");
        WhenShown<frmLHeiti> user([](frmLHeiti &p) {
            EXPECT_EQ(p.windowTitle(), "Leita að heiti");
            ASSERT_EQ(p.lstHeiti()->count(), 3);
            EXPECT_EQ(p.lstHeiti()->item(0)->text(), "Aðalgata 1");
            // The visible text holds the name alone. The number travels with the item as data, and
            // that is what a choice writes.
            EXPECT_EQ(p.lstHeiti()->item(0)->data(korvall::ItemDataRole).toInt(), 4455);
            korvall::test::expectNothingCut(&p);
            // A blank line and Enter choose nothing.
            korvall::test::doubleClickRow(p.lstHeiti(), 1);
            EXPECT_TRUE(p.isVisible());
            EXPECT_EQ(gValidKodi, 0);
            p.lstHeiti()->setCurrentRow(2);
            QTest::keyClick(p.lstHeiti(), Qt::Key_Return);
            EXPECT_TRUE(p.isVisible());
            EXPECT_EQ(gValidKodi, 0);
            korvall::test::doubleClickRow(p.lstHeiti(), 2);
        });
        // The filler shows the picker itself and returns once it is closed, so the user's actions
        // have to be set up before this call. It also trims the property number: " 123 " is sent
        // as "123;1;".
        VeljaHeitiLandeignar(picker.lstHeiti(), " 123 ");
        ASSERT_TRUE(user.shown());
        // Here gValidKodi carries the chosen number itself, not a mere sign that something was
        // chosen.
        EXPECT_EQ(gValidKodi, 4456);
        EXPECT_EQ(gValidTexti, "Bakki");
        EXPECT_EQ(label.text(), target == Target::Label ? "4456" : "óbreytt");
        EXPECT_EQ(edit.text(), target == Target::Text ? "4456" : "óbreytt");
        EXPECT_EQ(grid.text(2, 3), target == Target::Cell ? "4456" : "");
        // A choice does not release the target in this picker, so it is empty afterwards only in
        // the pass that never set one.
        EXPECT_EQ(gVidtakandi.isNone(), target == Target::None);
        EXPECT_EQ(server.requestLines(), QStringList({"648\t40\t123;1;"}));
    }
    EXPECT_EQ(boxes.count(), 0);
}

// A name is selected before leaving, so this shows that a selection alone is not a choice. The
// variables hold the 0 and the empty text from loading the picker, not the fixture's markers.
TEST_F(NamePicker, TilBakaLeavesNothingChosen)
{
    QLabel label("óbreytt");
    gVidtakandi = PickerTarget::control(&label);
    frmLHeiti picker;
    WhenShown<frmLHeiti> user([](frmLHeiti &p) {
        p.lstHeiti()->setCurrentRow(0);
        p.Command1()->click();
    });
    VeljaHeitiLandeignar(picker.lstHeiti(), "123");
    ASSERT_TRUE(user.shown());
    EXPECT_EQ(gValidKodi, 0);
    EXPECT_EQ(gValidTexti, "");
    EXPECT_EQ(label.text(), "óbreytt");
}

TEST_F(NamePicker, AFailedRequestOrACutReplyShowsNoPicker)
{
    struct Case
    {
        QString landnr;
        int boxes;
        QString status;
    };
    // The two rules fail in different ways. Property 200 gets an SQL code of 100, which brings a
    // message box and a status text. Property 300 gets a reply that is cut off, which brings the
    // status text alone.
    server.on(648, "200;1;").sql(100);
    server.on(648, "300;1;").reply({"Aðalgata 1;4455;", "Bakki;4456;"}).cut(1);
    const Case cases[] = {
        {"200", 1, "Fann ekki færslu"},
        {"300", 0, "Villa í lestri "},
    };
    for (const Case &c : cases) {
        // One BoxAnswers serves both cases, so it is emptied to make the count belong to this
        // case.
        boxes.clear();
        frmLHeiti picker;
        // No picker is expected. Should one appear, rejecting it lets the filler return, and the
        // test then fails on shown() instead of waiting on a modal window.
        WhenShown<frmLHeiti> user([](frmLHeiti &p) { p.reject(); });
        VeljaHeitiLandeignar(picker.lstHeiti(), c.landnr);
        EXPECT_FALSE(user.shown()) << c.landnr.toStdString();
        // The 0 comes from loading the picker. A list that could not be fetched in full must not
        // leave a number behind, even though the cut reply held usable lines.
        EXPECT_EQ(gValidKodi, 0);
        ASSERT_EQ(boxes.count(), c.boxes) << c.landnr.toStdString();
        if (c.boxes) {
            EXPECT_EQ(boxes.last().text, "Færsla fannst ekki");
            EXPECT_EQ(boxes.last().style, 64);
        }
        EXPECT_EQ(korvall::statusLineText(), c.status);
    }
}

TEST(NameLine, FieldsOfA648Line)
{
    struct Case
    {
        QString line;
        QString heiti;
        int heitinr;
    };
    // Both fields are trimmed, so " 1234567 " reads as 1234567. A number that is missing or not
    // numeric gives 0, and a line without any semicolon is all name.
    const Case cases[] = {
        {"Aðalgata 1;4455;", "Aðalgata 1", 4455},
        {"  Bakki  ; 1234567 ;", "Bakki", 1234567},
        {"Hóll;x;", "Hóll", 0},
        {"Einstakt", "Einstakt", 0},
    };
    for (const Case &c : cases) {
        const HeitiLandeignar h = korvall::heitiLandeignar(c.line);
        EXPECT_EQ(h.heiti, c.heiti) << c.line.toStdString();
        EXPECT_EQ(h.heitinr, c.heitinr) << c.line.toStdString();
    }
}
