#pragma once
// The label edit of the move window's pending list (lstvTIL): the new number of a
// pending move is edited in place, letters and digits only, and the window judges the
// new text before it is written. A refusal is said once the edit has ended (a box
// during the commit would take the focus from the closing editor).
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

class FlutningurRitill : public QStyledItemDelegate
{
public:
    // domur: nothing when the text may be written, else the refusal's message (none
    // when it is empty).
    using Domur = std::function<std::optional<QString>(QTreeWidgetItem *item, const QString &text)>;
    FlutningurRitill(Domur domur, QTreeWidget *listi);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    Domur m_domur;
    QTreeWidget *m_listi;
};
