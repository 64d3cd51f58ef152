#pragma once
// The two-level category tree of the delivery classification: main categories as
// roots, sub-categories under them, the parcel's present category selected.
#include <QList>
#include <QString>
#include <Qt>
#include <cstdint>

class QTreeWidget;

constexpr int32_t SAEKJA_STODU_LANDEIGNAR = 311;
constexpr int32_t SAEKJA_FLOKKATRE = 752;

// One line of the category reply.
struct CategoryLine
{
    QString code;   // field 1
    QString name;   // field 2
    QString parent; // field 3: its multiple of ten at or below is the parent's code
    QString kind;   // field 4: "-1" main, "0" hidden, "2" on request only, else sub
};

namespace korvall {

// Roles of a category node: its key ("K" + code for a main category, the plain code
// for a sub-category) and its kind (field 4 of its line).
constexpr int NodeKeyRole = Qt::UserRole;
constexpr int NodeKindRole = Qt::UserRole + 1;

// The present category of a parcel (request 311, field 2 of its first line); empty
// when the request fails or has no line.
QString presentCategory(const QString &landnr);

// The category lines (request 752); false when the request fails.
bool readCategories(QList<CategoryLine> &lines);

// Whether a line is put in the tree: lines of kind "2" and the line of code "10"
// only when all are asked for.
bool categoryShown(const CategoryLine &line, bool showAll);

} // namespace korvall

// Fills the tree (cleared first); true when the category list was read. With
// showAll 0, the on-request lines are left out.
bool FyllaFlokkatre(QTreeWidget *tree, const QString &landnr, int showAll);

// Selects the node of the key and scrolls it into view; false when no node has it.
bool VeljaHnut(QTreeWidget *tree, const QString &key);
