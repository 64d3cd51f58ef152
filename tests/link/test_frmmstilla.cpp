// The list dialog that sets one item on every line, driven as a user would.
#include "boxes.h"
#include "frmmstilla.h"
#include "whenshown.h"
#include "nothingcut.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

using korvall::test::BoxAnswers;
using korvall::test::WhenShown;

namespace {

// Shows the dialog filled as its callers fill it, lets the user act, and returns what
// the caller reads.
QString synaOgLesa(int16_t gerd, const std::function<void(frmMStilla &)> &act, QString *fyrirsogn = nullptr)
{
    frmMStilla dlg;
    // The kind has to be set before the dialog is read, as it decides the heading.
    dlg.setMStillaGerd(gerd);
    dlg.lstListi()->addItems({" ", "1: Grunnur", "4: Fokhelt"});
    WhenShown<frmMStilla> user([&](frmMStilla &d) {
        // The heading is copied while the dialog is open and before the act, which normally closes
        // it.
        if (fyrirsogn)
            *fyrirsogn = d.lblfyrirsogn()->text();
        act(d);
    });
    // Blocks until the act closes the dialog, so the act is registered above. The chosen value is
    // read afterwards, while the dialog object still exists.
    dlg.exec();
    EXPECT_TRUE(user.shown());
    return dlg.MStillaVal();
}

} // namespace

TEST(FrmMStilla, HeadingByKind)
{
    // Kinds 1 and 2 have headings of their own. 0 and 7 both give "Annað", so an unknown kind
    // falls back to a general heading.
    const struct
    {
        int16_t gerd;
        const char *fyrirsogn;
    } cases[] = {{1, "Byggingarstig"}, {2, "Eitthvað"}, {0, "Annað"}, {7, "Annað"}};
    for (const auto &c : cases) {
        QString fyrirsogn;
        synaOgLesa(
            c.gerd,
            [](frmMStilla &d) {
                korvall::test::expectNothingCut(&d);
                d.cmdhaettavid()->click();
            },
            &fyrirsogn);
        EXPECT_EQ(fyrirsogn, QString::fromUtf8(c.fyrirsogn)) << c.gerd;
    }
}

TEST(FrmMStilla, ConfirmedItemOrNothing)
{
    BoxAnswers boxes;
    // An empty result means that nothing was confirmed, and a single space means that the blank
    // item was. The three ways of leaving all have row 1 selected first, so their empty result
    // shows that a selection counts only once confirmed.
    const struct
    {
        const char *name;
        std::function<void(frmMStilla &)> act;
        QString val;
    } cases[] = {
        {"confirmed", [](frmMStilla &d) { d.lstListi()->setCurrentRow(2); d.cmdStadfesta()->click(); }, "4: Fokhelt"},
        // The blank item is a choice: the caller reads an empty stage from it.
        {"blank item", [](frmMStilla &d) { d.lstListi()->setCurrentRow(0); d.cmdStadfesta()->click(); }, " "},
        {"Hætta við after a selection",
         [](frmMStilla &d) { d.lstListi()->setCurrentRow(1); d.cmdhaettavid()->click(); }, ""},
        {"close box", [](frmMStilla &d) { d.lstListi()->setCurrentRow(1); d.close(); }, ""},
        {"Esc", [](frmMStilla &d) { d.lstListi()->setCurrentRow(1); QTest::keyClick(&d, Qt::Key_Escape); }, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(synaOgLesa(1, c.act), c.val) << c.name;
    // Neither a confirmed selection nor leaving the dialog brings up a message.
    EXPECT_EQ(boxes.count(), 0);
}

TEST(FrmMStilla, ConfirmWithoutSelectionSaysSoAndStaysOpen)
{
    BoxAnswers boxes;
    const QString val = synaOgLesa(1, [&](frmMStilla &d) {
        // No row is selected when the dialog opens, so this first confirm brings the message and
        // must leave the dialog open for a second try.
        d.cmdStadfesta()->click();
        EXPECT_TRUE(d.isVisible());
        d.lstListi()->setCurrentRow(1);
        d.cmdStadfesta()->click();
    });
    EXPECT_EQ(val, "1: Grunnur");
    // Two confirms and one message: the second, made with a row selected, goes through silently.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Ekkert valið");
    EXPECT_EQ(boxes.last().style, 0);
}
