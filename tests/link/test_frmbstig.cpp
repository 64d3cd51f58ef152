// The stage picker, filled from a code table and driven as a user would.
#include "boxes.h"
#include "typing.h"
#include "frmbstig.h"
#include "kodalisti.h"
#include "linkfixture.h"
#include "mathead.h"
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

class StagePicker : public LinkTest
{
protected:
    // The values -7 and "fyrra" act as markers: no choice in this file produces them, so a test
    // that still finds them afterwards knows the picker wrote nothing.
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Each reply line is a code and its text. The filler puts a blank line ahead of them, so
        // the rows are 0 blank, 1 "1: Grunnur", 2 "4: Fokhelt" and 3 "7: Fullgert", and a row
        // number is not a code.
        server.on(315, "BSTIG2;").reply({"1;Grunnur;", "4;Fokhelt;", "7;Fullgert;"});
        gVidtakandi = PickerTarget();
        gValidKodi = -7;
        gValidTexti = "fyrra";
    }
    void TearDown() override
    {
        // Tests that cancel leave the target set, so it is cleared here and does not reach the
        // next test.
        gVidtakandi = PickerTarget();
        LinkTest::TearDown();
    }
    // Fills the picker as its callers do and shows it modally.
    void openPicker(frmBstig &picker)
    {
        // A failed assertion returns from this helper only. The modal call is then skipped, and
        // the caller notices through its check on shown().
        ASSERT_TRUE(FyllaKodalista(picker.lstBstig(), Kodatafla::BSTIG2, 2, 1));
        picker.exec();
    }
    BoxAnswers boxes;
};

} // namespace

TEST_F(StagePicker, DoubleClickOrEnterWritesTheStageCodeAndLetsGoOfTheTarget)
{
    enum class How { DoubleClick, Enter };
    struct Case
    {
        How how;
        bool grid;
        int row;
        QString written;
    };
    const Case cases[] = {
        {How::DoubleClick, false, 2, "4"},
        {How::Enter, false, 3, "7"},
        {How::DoubleClick, true, 1, "1"},
        {How::Enter, true, 2, "4"},
        // The blank first line writes a blank, which callers take as a choice.
        {How::DoubleClick, false, 0, " "},
    };
    for (const Case &c : cases) {
        // An accepted choice in the pass before has set this to 1, so without the reset the check
        // after the picker closes would pass on a stale value.
        gValidKodi = -7;
        QLineEdit edit("óbreytt");
        SpreadGrid grid;
        grid.setMaxCols(6);
        grid.setMaxRows(4);
        grid.setActiveCell(6, 3);
        // activeCell takes the cell that is active now, column 6 and row 3, so the grid's cursor
        // has to be set first.
        gVidtakandi = c.grid ? PickerTarget::activeCell(&grid) : PickerTarget::control(&edit);
        frmBstig picker;
        WhenShown<frmBstig> user([&](frmBstig &p) {
            EXPECT_EQ(p.windowTitle(), "Listi yfir byggingarstig");
            EXPECT_EQ(p.property("tag").toString(), "vg");
            EXPECT_EQ(p.lstBstig()->item(2)->text(), "4: Fokhelt");
            korvall::test::expectNothingCut(&p);
            if (c.how == How::Enter) {
                p.lstBstig()->setCurrentRow(c.row);
                QTest::keyClick(p.lstBstig(), Qt::Key_Return);
            } else {
                korvall::test::doubleClickRow(p.lstBstig(), c.row);
            }
        });
        openPicker(picker);
        ASSERT_TRUE(user.shown());
        EXPECT_EQ(c.grid ? grid.text(6, 3) : edit.text(), c.written) << c.row;
        // For this picker the number only says that a choice was made: it is 1 for the codes 1, 4
        // and 7 and for the blank line alike. The code itself goes to the target, and the text
        // variable is left alone.
        EXPECT_EQ(gValidKodi, 1);
        EXPECT_EQ(gValidTexti, "fyrra");
        EXPECT_TRUE(gVidtakandi.isNone());
    }
    // value(0) gives an empty string when nothing was logged, so a missing request fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(server.requestLines().value(0), "315\t40\tBSTIG2;");
}

TEST_F(StagePicker, NothingChosenWritesNothing)
{
    QLabel label("óbreytt");
    gVidtakandi = PickerTarget::control(&label);
    frmBstig picker;
    WhenShown<frmBstig> user([](frmBstig &p) {
        // Enter with no line chosen leaves the picker open.
        QTest::keyClick(p.lstBstig(), Qt::Key_Return);
        EXPECT_TRUE(p.isVisible());
        p.cmdTilBaka()->click();
    });
    openPicker(picker);
    ASSERT_TRUE(user.shown());
    EXPECT_EQ(label.text(), "óbreytt");
    EXPECT_EQ(gValidKodi, -7);
    // Leaving without a choice keeps the target, whereas an accepted choice releases it.
    EXPECT_FALSE(gVidtakandi.isNone());

    QLabel second("óbreytt");
    gVidtakandi = PickerTarget::control(&second);
    frmBstig again;
    WhenShown<frmBstig> esc([](frmBstig &p) {
        // A line is selected before Esc, so this half shows that a selection alone writes nothing.
        p.lstBstig()->setCurrentRow(1);
        QTest::keyClick(p.lstBstig(), Qt::Key_Escape);
    });
    openPicker(again);
    ASSERT_TRUE(esc.shown());
    EXPECT_EQ(second.text(), "óbreytt");
    EXPECT_EQ(gValidKodi, -7);
}

TEST_F(StagePicker, ALabelTargetShowsTheCode)
{
    QLabel label;
    gVidtakandi = PickerTarget::control(&label);
    frmBstig picker;
    // A caller may put its own title on the picker after construction, and showing the picker must
    // not put the default back.
    picker.setWindowTitle("Veldu það matsstig sem óskað er eftir");
    WhenShown<frmBstig> user([](frmBstig &p) {
        EXPECT_EQ(p.windowTitle(), "Veldu það matsstig sem óskað er eftir");
        korvall::test::doubleClickRow(p.lstBstig(), 3);
    });
    openPicker(picker);
    EXPECT_EQ(label.text(), "7");
    EXPECT_EQ(gValidKodi, 1);
}
