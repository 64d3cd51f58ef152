// The ÍST 120 class picker: its tree from gIst120Safn, and choosing as a user would.
#include "boxes.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frmist120.h"
#include "ist120tre.h"
#include "mathead.h"
#include "spreadgrid.h"
#include "upphafsstada.h"
#include "whenshown.h"
#include "nothingcut.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using korvall::SpreadGrid;
using korvall::test::BoxAnswers;
using korvall::test::WhenShown;

namespace {

// Both long texts are derived from the arguments, so a text box shows which class and which field
// filled it: class 1100 gives "Lýsing 1100" and "Birt Einbýli". A leyfd of 1 marks a class that
// may be chosen, 0 one that may not.
clsist120 cls(const QString &code, const QString &heiti, int leyfd)
{
    clsist120 c;
    c.ist120 = code;
    c.heiti = heiti;
    c.lysing = "Lýsing " + code;
    c.birtheiti = "Birt " + heiti;
    c.leyfd = leyfd;
    return c;
}

// The colon makes the whole code count: "110" would not find "1100:Einbýli". The walk covers
// collapsed branches too, and the result is null when no node has the code.
QTreeWidgetItem *nodeOf(QTreeWidget *tree, const QString &code)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0).startsWith(code + ":"))
            return *it;
    }
    return nullptr;
}

// Scrolls first because the item's rectangle is in viewport coordinates, and a click on a row out
// of view would miss it. A null node ends the helper before it is used, but the calling test goes
// on.
void doubleClick(QTreeWidget *tree, QTreeWidgetItem *node)
{
    ASSERT_NE(node, nullptr);
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// The picker reads its classes from the global collection, so this fixture fills that directly and
// needs no server. As in the other picker tests, -7 and "fyrra" stand for values nobody has
// written.
class ClassPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gIst120Safn.clear();
        // A class listed before its main class still finds it; 3100 has none.
        const clsist120 classes[] = {
            cls("1000", "Íbúðarhúsnæði", 1), cls("1100", "Einbýli", 1),  cls("1110", "Einbýlishús", 1),
            cls("1120", "Parhús", 0),        cls("2100", "Skrifstofur", 1), cls("2000", "Atvinnuhúsnæði", 0),
            cls("3100", "Skólar", 1),
        };
        // The collection is keyed by "K" and the full code, as in "K1000". The tree keys its main
        // classes differently, by "K" and the first digit.
        for (const clsist120 &c : classes)
            gIst120Safn.add("K" + c.ist120, c);
        gVidtakandi = PickerTarget();
        gValidKodi = -7;
        gValidTexti = "fyrra";
    }
    void TearDown() override
    {
        gVidtakandi = PickerTarget();
        // The collection is global, so classes left in it would turn up in later tests that read
        // it.
        gIst120Safn.clear();
    }
    BoxAnswers boxes;
};

} // namespace

TEST_F(ClassPicker, TheTreeHasMainClassesAsRootsAndOnlyClassesThatMayBeChosen)
{
    QTemporaryDir dir;
    korvall::setDebugLogPath(dir.filePath("BGLOG.TXT"));
    // Debug logging is on only while the tree is built, and the log goes to a temporary folder.
    // The flag and the path are both put back before the checks, so a failing assertion cannot
    // leave them set.
    gRofiDebug = -1;
    frmist120 picker;
    picker.ByggjaIst120Tre();
    gRofiDebug = 0;
    korvall::setDebugLogPath(QString());

    QTreeWidget *tree = picker.viewIst120();
    // Seven classes go in and five nodes come out. 1120 is dropped because its leyfd is 0, and
    // 3100 because there is no main class 3000 to hang it under.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *one = tree->topLevelItem(0);
    QTreeWidgetItem *two = tree->topLevelItem(1);
    EXPECT_EQ(one->text(0), "1000:Íbúðarhúsnæði");
    EXPECT_EQ(two->text(0), "2000:Atvinnuhúsnæði");
    EXPECT_NE(one->foreground(0).color(), QColor(255, 0, 0));
    // A main class that may not be chosen still has to be in the tree to carry its subclasses,
    // here 2100. Red marks it as not for choosing.
    EXPECT_EQ(two->foreground(0).color(), QColor(255, 0, 0));
    ASSERT_EQ(one->childCount(), 2);
    EXPECT_EQ(one->child(0)->text(0), "1100:Einbýli");
    EXPECT_EQ(one->child(1)->text(0), "1110:Einbýlishús");
    ASSERT_EQ(two->childCount(), 1);
    EXPECT_EQ(two->child(0)->text(0), "2100:Skrifstofur");

    EXPECT_TRUE(ErTilHnutur(tree, "K1"));
    EXPECT_TRUE(ErTilHnutur(tree, "K1110"));
    // The class 1000 is in the tree, but under the key "K1", so a search by its full code finds
    // nothing.
    EXPECT_FALSE(ErTilHnutur(tree, "K1000"));
    EXPECT_FALSE(ErTilHnutur(tree, "K1120"));
    EXPECT_FALSE(ErTilHnutur(tree, "K3100"));

    QFile log(dir.filePath("BGLOG.TXT"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // A class left out for want of a main class is named in the log, which is the only trace of it
    // when the tree is built.
    EXPECT_TRUE(log.readAll().contains("3100"));
}

TEST_F(ClassPicker, APreselectedClassShowsNoTextsUntilClicked)
{
    QLineEdit edit("1110");
    gVidtakandi = PickerTarget::control(&edit);
    frmist120 picker;
    // The preselection is set after construction and before exec, so the picker cannot rely on it
    // in its constructor.
    picker.validIst120 = "1110";
    WhenShown<frmist120> user([](frmist120 &p) {
        EXPECT_EQ(p.windowTitle(), "Listi yfir Ist120 flokkun");
        korvall::test::expectNothingCut(&p);
        QTreeWidget *tree = p.viewIst120();
        ASSERT_EQ(tree->selectedItems().size(), 1);
        QTreeWidgetItem *chosen = tree->selectedItems().first();
        EXPECT_EQ(chosen->text(0), "1110:Einbýlishús");
        EXPECT_TRUE(chosen->parent()->isExpanded());
        // The selected row has to be within the visible part of the tree, not only selected under
        // an opened parent.
        EXPECT_TRUE(tree->viewport()->rect().intersects(tree->visualItemRect(chosen)));
        // Selecting the node in code leaves both text boxes empty. The click on 1100 below is what
        // fills them.
        EXPECT_EQ(p.txtbirt()->toPlainText(), "");
        EXPECT_EQ(p.txtlysing()->toPlainText(), "");
        const QPoint at = tree->visualItemRect(nodeOf(tree, "1100")).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(p.txtbirt()->toPlainText(), "Birt Einbýli");
        EXPECT_EQ(p.txtlysing()->toPlainText(), "Lýsing 1100");
        doubleClick(tree, nodeOf(tree, "2100"));
    });
    picker.exec();
    ASSERT_TRUE(user.shown());
    // The target gets the code, gValidTexti the class name, and gValidKodi only the 1 that says a
    // choice was made. All three come from the double-clicked 2100, not from the preselected 1110.
    EXPECT_EQ(edit.text(), "2100");
    EXPECT_EQ(gValidTexti, "Skrifstofur");
    EXPECT_EQ(gValidKodi, 1);
    EXPECT_TRUE(gVidtakandi.isNone());
}

TEST_F(ClassPicker, WithoutAPreselectionTheFirstNodeIsSelectedWithItsTexts)
{
    QLabel label("óbreytt");
    gVidtakandi = PickerTarget::control(&label);
    frmist120 picker;
    // A main class's own code selects nothing: its node is keyed by its digit.
    picker.validIst120 = "1000";
    WhenShown<frmist120> user([](frmist120 &p) {
        QTreeWidget *tree = p.viewIst120();
        ASSERT_EQ(tree->selectedItems().size(), 1);
        EXPECT_EQ(tree->selectedItems().first(), tree->topLevelItem(0));
        EXPECT_EQ(p.txtbirt()->toPlainText(), "Birt Íbúðarhúsnæði");
        EXPECT_EQ(p.txtlysing()->toPlainText(), "Lýsing 1000");
        // Expanding shows the texts of the selected node, whichever is expanded.
        tree->setCurrentItem(nodeOf(tree, "2000"));
        // Emptied by hand, so the text checked after the expanding can only have come from the
        // expanding.
        p.txtlysing()->clear();
        tree->topLevelItem(0)->setExpanded(true);
        EXPECT_EQ(p.txtlysing()->toPlainText(), "Lýsing 2000");
        // A main class that may be chosen is chosen by its code d000.
        doubleClick(tree, tree->topLevelItem(0));
    });
    picker.exec();
    ASSERT_TRUE(user.shown());
    // The node is keyed "K1", yet the target gets the full four-digit code "1000".
    EXPECT_EQ(label.text(), "1000");
    EXPECT_EQ(gValidTexti, "Íbúðarhúsnæði");
    EXPECT_EQ(gValidKodi, 1);
}

// A refused choice shows a message and changes neither the target nor the result variables. The
// picker stays open so that the user can pick another class.
TEST_F(ClassPicker, ARedMainClassIsRefusedAndTheWindowStays)
{
    QLineEdit edit("óbreytt");
    gVidtakandi = PickerTarget::control(&edit);
    frmist120 picker;
    WhenShown<frmist120> user([this](frmist120 &p) {
        doubleClick(p.viewIst120(), nodeOf(p.viewIst120(), "2000"));
        EXPECT_TRUE(p.isVisible());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, "Ekki hægt að velja þennan yfirflokk");
        EXPECT_EQ(boxes.last().title, "Ath");
        EXPECT_EQ(boxes.last().style, 16);
        // The double click still selects the node, so its texts show although the choice is
        // refused.
        EXPECT_EQ(p.txtlysing()->toPlainText(), "Lýsing 2000");
        p.cmdTilBaka()->click();
    });
    picker.exec();
    ASSERT_TRUE(user.shown());
    EXPECT_EQ(edit.text(), "óbreytt");
    EXPECT_EQ(gValidKodi, -7);
    EXPECT_EQ(gValidTexti, "fyrra");
    // The target is still set after the refusal and the way out through cmdTilBaka, as nothing was
    // written to it.
    EXPECT_FALSE(gVidtakandi.isNone());
}

TEST_F(ClassPicker, AGridCellGetsTheCodeAndTheTextIsLeft)
{
    SpreadGrid grid;
    grid.setMaxCols(4);
    grid.setMaxRows(3);
    grid.setActiveCell(4, 2);
    gVidtakandi = PickerTarget::activeCell(&grid);
    frmist120 picker;
    // The preselected class differs from the one double-clicked, so the cell shows that the
    // clicked node was used.
    picker.validIst120 = "1100";
    WhenShown<frmist120> user([](frmist120 &p) { doubleClick(p.viewIst120(), nodeOf(p.viewIst120(), "1110")); });
    picker.exec();
    ASSERT_TRUE(user.shown());
    EXPECT_EQ(grid.text(4, 2), "1110");
    // With a grid cell as target the class name is not stored, while a label or an edit target
    // does set gValidTexti.
    EXPECT_EQ(gValidTexti, "fyrra");
    EXPECT_EQ(gValidKodi, 1);
    EXPECT_TRUE(gVidtakandi.isNone());
}

TEST_F(ClassPicker, NodesInAnyCollectionOrder)
{
    const QList<Ist120Hnutur> nodes = korvall::ist120Hnutar(gIst120Safn);
    QStringList keys;
    for (const Ist120Hnutur &n : nodes)
        keys << n.key + ">" + n.parentKey;
    // Main classes come first and then the subclasses, each naming its parent's key, so a tree
    // built in this order has every parent before its children. 2100 stands before 2000 in the
    // collection, and K2 still precedes K2100.
    EXPECT_EQ(keys, QStringList({"K1>", "K2>", "K1100>K1", "K1110>K1", "K2100>K2"}));
    Ist120Safn odd;
    odd.add("K12A0", cls("12A0", "Villa", 1));
    odd.add("K", cls("", "Tómt", 1));
    QStringList leftOut;
    // Codes that give no node are reported through the optional list in the collection's order,
    // the empty code included.
    EXPECT_TRUE(korvall::ist120Hnutar(odd, &leftOut).isEmpty());
    EXPECT_EQ(leftOut, QStringList({"12A0", ""}));
}
