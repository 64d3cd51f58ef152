#pragma once
// Editors and painting of SpreadGrid cells by kind: line edits that refuse what the
// kind cannot take as it is typed, combo boxes for lists, push buttons drawn in button
// cells.
#include "glyphwidths.h"

#include <QStyledItemDelegate>

#include <optional>

namespace korvall {

class SpreadGrid;

class SpreadGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SpreadGridDelegate(SpreadGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // Draws a cell that is one line of text within its width; false for any other.
    bool paintPlainText(QPainter *painter, const QStyleOptionViewItem &opt, QStyle *style) const;
    // The width of a text in a font, by its characters' widths (see GlyphWidths): one
    // measure for the grid's own font and one for the last other font painted.
    int glyphWidth(const QFont &font, const QString &text) const;
    // With cell overflow: draws a cell whose own text, or a text to its left, runs on
    // over it; false when neither does.
    bool paintOverflow(QPainter *painter, const QStyleOptionViewItem &base, QStyleOptionViewItem &opt,
                       const QModelIndex &index, QStyle *style) const;
    bool mayOverflow(const QStyleOptionViewItem &opt, QStyle *style) const;
    int overflowEnd(const QModelIndex &owner, const QStyleOptionViewItem &opt, QStyle *style) const;

    SpreadGrid *grid_;
    mutable std::optional<GlyphWidths> plainWidths_, otherWidths_;
    mutable QFont plainFont_, otherFont_;
};

} // namespace korvall
