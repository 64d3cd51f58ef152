/*
 * Checks how FyllaFlokkatre builds a two-level category tree from the reply to request 752 and
 * selects the node that the reply to 311 names. SetUp opens the link and installs a 752 list; a
 * test adds its own 311 rule, or clears the rules and sets both anew, before it fills a tree,
 * since both requests go out during the fill. The static helpers flatten a tree into strings, so
 * one comparison covers keys, kinds, texts, order and nesting.
 */
#include "boxes.h"
#include "faerslur.h"
#include "flokkatre.h"
#include "linkfixture.h"

#include <QTreeWidget>

using korvall::NodeKeyRole;
using korvall::NodeKindRole;
using korvall::test::LinkTest;

namespace {

class CategoryTree : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // The fourth field is the kind: -1 makes a root, 1 a sub-category, 2 one that shows only
        // when all are asked for, and 0 one that shows in neither fill. The last line has 35 first
        // and 34 third; the expected node "35|1|35:..." shows that key and text take the first
        // field.
        server.on(752, "").reply({
            "10;Stofnun;10;-1;",
            "11;Ný lóð;11;1;",
            "20;Breyting;20;-1;",
            "21;Skráning;21;1;",
            "22;Aðeins að beiðni;22;2;",
            "23;Falin;23;0;",
            "30;Eignaskipti;30;-1;",
            "35;Eignaskiptayfirlýsing;34;1;",
        });
    }

    // "key|kind|text" per node, children indented under their root.
    static QStringList shape(const QTreeWidget &tree)
    {
        QStringList out;
        // Two levels are walked; a grandchild would not appear in the result.
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            const QTreeWidgetItem *root = tree.topLevelItem(i);
            out << node(root);
            for (int j = 0; j < root->childCount(); ++j)
                out << "  " + node(root->child(j));
        }
        return out;
    }
    static QString node(const QTreeWidgetItem *n)
    {
        return n->data(0, NodeKeyRole).toString() + "|" + n->data(0, NodeKindRole).toString() + "|"
            + n->text(0);
    }
    static QString selectedKey(const QTreeWidget &tree)
    {
        const auto sel = tree.selectedItems();
        // None selected and several selected both give a null QString, which compares equal to "".
        return sel.size() == 1 ? sel.first()->data(0, NodeKeyRole).toString() : QString();
    }

    korvall::test::BoxAnswers boxes;
};

} // namespace

TEST_F(CategoryTree, LeavesOutTheOnRequestLinesUnlessAllAreAsked)
{
    server.on(311, "123456;").reply({"123456;21;x;"});
    QTreeWidget tree;
    ASSERT_TRUE(FyllaFlokkatre(&tree, "123456", 0));
    EXPECT_EQ(shape(tree), QStringList({
                               "K20|-1|Breyting",
                               "  21|1|21:Skráning",
                               "K30|-1|Eignaskipti",
                               "  35|1|35:Eignaskiptayfirlýsing",
                           }));
    EXPECT_EQ(selectedKey(tree), "21");
    // 311 goes out before 752, both with flag 40, and 752 carries no payload.
    EXPECT_EQ(server.requestLines(), QStringList({"311\t40\t123456;", "752\t40\t"}));

    // The same tree is filled again, so the exact list also shows that the nodes of the first fill
    // are gone. K10 comes in with this flag although its child 11 has kind 1, like 21 and 35.
    ASSERT_TRUE(FyllaFlokkatre(&tree, "123456", 1));
    EXPECT_EQ(shape(tree), QStringList({
                               "K10|-1|Stofnun",
                               "  11|1|11:Ný lóð",
                               "K20|-1|Breyting",
                               "  21|1|21:Skráning",
                               "  22|2|22:Aðeins að beiðni",
                               "K30|-1|Eignaskipti",
                               "  35|1|35:Eignaskiptayfirlýsing",
                           }));
    EXPECT_EQ(selectedKey(tree), "21");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CategoryTree, PreselectsOnlyASubCategory)
{
    QTreeWidget tree;
    // A main category's key carries "K", so its plain code finds no node.
    server.on(311).reply({"1;20;"}).once();
    ASSERT_TRUE(FyllaFlokkatre(&tree, "1", 1));
    EXPECT_EQ(selectedKey(tree), "");
    // A failed 311 only loses the preselection.
    server.on(311).sql(100);
    // once() spent the first 311 rule on the earlier fill, so this one gets the sql code 100 and
    // still returns true.
    ASSERT_TRUE(FyllaFlokkatre(&tree, "1", 0));
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(selectedKey(tree), "");
}

TEST_F(CategoryTree, AFailedCategoryListLeavesTheTreeEmpty)
{
    // Drops SetUp's 752 list, so that the failing rule is the one that answers.
    server.clearRules();
    server.on(311).reply({"1;21;"});
    server.on(752).sql(-400);
    QTreeWidget tree;
    // An old node, owned by the tree, shows that a failed fill clears what stood there rather than
    // leaving it.
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"stale"}));
    EXPECT_FALSE(FyllaFlokkatre(&tree, "1", 1));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(CategoryTree, ALineWithoutItsMainCategoryIsLeftOut)
{
    server.clearRules();
    server.on(311).sql(100);
    // Lines are placed in the order they come. 41 precedes its root 40 and is dropped, while 42
    // follows it and stays. The second 42 is dropped as a duplicate key, and x gives no number to
    // find a root by.
    server.on(752).reply({"41;Munaðarlaus;41;1;", "40;Seint;40;-1;", "42;Á sínum stað;42;1;",
                          "42;Tvítekinn;42;1;", "x;Ólæsilegt foreldri;x;1;"});
    QTreeWidget tree;
    ASSERT_TRUE(FyllaFlokkatre(&tree, "1", 1));
    EXPECT_EQ(shape(tree), QStringList({"K40|-1|Seint", "  42|1|42:Á sínum stað"}));
}

TEST_F(CategoryTree, VeljaHnutFindsNodesByKey)
{
    server.on(311).sql(100);
    QTreeWidget tree;
    ASSERT_TRUE(FyllaFlokkatre(&tree, "1", 0));
    // With every root collapsed, the isExpanded check can only hold if VeljaHnut opened the parent
    // of 35.
    tree.collapseAll();
    EXPECT_TRUE(VeljaHnut(&tree, "35"));
    EXPECT_EQ(selectedKey(tree), "35");
    EXPECT_TRUE(tree.currentItem()->parent()->isExpanded());
    EXPECT_TRUE(VeljaHnut(&tree, "K20"));
    EXPECT_EQ(selectedKey(tree), "K20");
    // An unknown key returns false and leaves the earlier selection standing.
    EXPECT_FALSE(VeljaHnut(&tree, "99"));
    EXPECT_EQ(selectedKey(tree), "K20");
}
