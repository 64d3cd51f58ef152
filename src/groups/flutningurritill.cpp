/*
 * Edits a list cell as a part number: createEditor limits what can be typed, and setModelData asks
 * m_domur about the finished text before the model gets it.
 */
#include "flutningurritill.h"

#include "msgbox.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTreeWidget>

// The list becomes the parent and so deletes the delegate; setItemDelegate does not take
// ownership.
FlutningurRitill::FlutningurRitill(Domur domur, QTreeWidget *listi)
    : QStyledItemDelegate(listi), m_domur(std::move(domur)), m_listi(listi)
{
}

QWidget *FlutningurRitill::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setObjectName(QStringLiteral("lstvTIL_ritill"));
        // The number is a field of 707, where a ";" would shift the fields after it.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]*")), e));
    }
    return w;
}

void FlutningurRitill::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    QTreeWidgetItem *item = m_listi->topLevelItem(index.row());
    if (!e || !item)
        return;
    // No value means write, an empty string drops the edit silently, and a text drops it and is
    // shown later. The timer takes a copy because synjun is gone by then.
    const std::optional<QString> synjun = m_domur(item, e->text());
    if (!synjun) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (!synjun->isEmpty())
        QTimer::singleShot(0, m_listi, [t = *synjun] { SynaSkilabod(t, 0, QStringLiteral("Villa")); });
}
