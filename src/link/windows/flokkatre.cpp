/*
 * Builds a two-level category tree from the server's reply and selects the category a parcel has
 * now. FyllaFlokkatre asks for the parcel's category, reads the whole list, and then hangs each
 * line as a root or under a root already placed. Roots and sub-categories share one key space,
 * kept apart by a "K" before root codes, and VeljaHnut looks nodes up by that key.
 */
#include "flokkatre.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "textutils.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace korvall {

QString presentCategory(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, Payload().key(landnr), gListaflagg) != 0)
        return QString();
    QString line;
    if (LesaLinu(line, 256) != 0)
        return QString();
    return FaSvid(line, 2);
}

bool readCategories(QList<CategoryLine> &lines)
{
    lines.clear();
    if (SendaBeidni(SAEKJA_FLOKKATRE, Payload(), gListaflagg) != 0)
        return false;
    QString line;
    // The first nonzero result ends the list, and a reply without lines still counts as success.
    while (LesaLinu(line, 256) == 0)
        lines.append({FaSvid(line, 1), FaSvid(line, 2), FaSvid(line, 3), FaSvid(line, 4)});
    return true;
}

bool categoryShown(const CategoryLine &line, bool showAll)
{
    return showAll || (line.kind != QLatin1String("2") && line.code != QLatin1String("10"));
}

namespace {

// Compares keys as exact text across both levels: "K20" is the root with code 20, "20" a
// sub-category.
QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, NodeKeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *makeNode(const QString &key, const QString &text, const QString &kind)
{
    auto *node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, NodeKeyRole, key);
    node->setData(0, NodeKindRole, kind);
    return node;
}

} // namespace

} // namespace korvall

// The tree is cleared before the requests, so a failed category list leaves it empty.
bool FyllaFlokkatre(QTreeWidget *tree, const QString &landnr, int showAll)
{
    using namespace korvall;
    if (!tree)
        return false;
    tree->clear();
    const QString present = presentCategory(landnr);
    QList<CategoryLine> lines;
    if (!readCategories(lines))
        return false;

    for (const CategoryLine &line : lines) {
        if (!categoryShown(line, showAll != 0))
            continue;
        bool isNumber = false;
        const int kind = line.kind.toInt(&isNumber);
        if (isNumber && kind == -1) {
            const QString key = QLatin1Char('K') + line.code;
            if (findNode(tree, key)) {
                SkrifaLog(QStringLiteral("Flokkur tvískráður: ") + line.code);
                continue;
            }
            tree->addTopLevelItem(makeNode(key, line.name, line.kind));
            continue;
        }
        // Kind "0" is dropped even with showAll set, as categoryShown lets it through.
        if (line.kind == QLatin1String("0"))
            continue;
        const int parentCode = line.parent.toInt(&isNumber);
        // The parent field is rounded down to a multiple of ten: 23 gives 23 - 3 = 20 and so
        // "K20". The root must already be in the tree, so its line has to come before its
        // sub-categories.
        QTreeWidgetItem *parent =
            isNumber ? findNode(tree, QLatin1Char('K') + QString::number(parentCode - parentCode % 10)) : nullptr;
        // A line whose main category is missing, or whose key is taken, is left
        // out rather than hung in the wrong place.
        if (!parent || findNode(tree, line.code)) {
            SkrifaLog(QStringLiteral("Flokkur án yfirflokks eða tvískráður: ") + line.code);
            continue;
        }
        parent->addChild(makeNode(line.code, line.code + QLatin1Char(':') + line.name, line.kind));
    }
    // The selection is best effort: when the present category was left out of the tree, nothing is
    // selected and the result is still true.
    if (!present.isEmpty() && tree->topLevelItemCount() > 0)
        VeljaHnut(tree, present);
    return true;
}

bool VeljaHnut(QTreeWidget *tree, const QString &key)
{
    if (!tree)
        return false;
    QTreeWidgetItem *node = korvall::findNode(tree, key);
    if (!node)
        return false;
    tree->setCurrentItem(node);
    node->setSelected(true);
    tree->scrollToItem(node);
    return true;
}
