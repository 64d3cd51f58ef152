#include "spreadgriddelegate.h"

#include "cellvalidator.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

namespace korvall {

SpreadGridDelegate::SpreadGridDelegate(SpreadGrid *grid)
    : QStyledItemDelegate(grid), grid_(grid)
{
}

QWidget *SpreadGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    const CellFormat f = grid_->format(index.column() + 1, index.row() + 1);
    QWidget *editor = nullptr;
    if (f.kind == CellKind::Combo) {
        auto *combo = new QComboBox(parent);
        combo->addItems(f.items);
        combo->setEditable(f.comboEditable);
        editor = combo;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(f.align & Qt::AlignHorizontal_Mask);
        if (f.kind == CellKind::Text && f.maxLength > 0)
            line->setMaxLength(f.maxLength);
        if (f.kind == CellKind::Masked)
            line->setMaxLength(int(f.mask.size()));
        line->setValidator(new CellValidator(f, line));
        editor = line;
    }
    editor->installEventFilter(grid_);
    return editor;
}

void SpreadGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const int col = index.column() + 1, row = index.row() + 1;
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        int i = grid_->comboIndex(col, row);
        combo->setCurrentIndex(i);
        if (combo->isEditable() && i < 0)
            combo->setEditText(grid_->text(col, row));
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // Numbers are edited without their grouping, so typing stays simple.
        const CellFormat f = grid_->format(col, row);
        QString t = grid_->text(col, row);
        if (f.kind == CellKind::Number || f.kind == CellKind::Integer) {
            CellFormat plain = f;
            plain.thousands = false;
            t = cell::displayText(plain, grid_->value(col, row));
        }
        line->setText(t);
        line->selectAll();
    }
}

void SpreadGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QString t;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        t = combo->currentText();
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        t = line->text();
    // A refused text leaves the cell as it was.
    if (!model->setData(index, t, Qt::EditRole))
        QApplication::beep();
}

void SpreadGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto kind = CellKind(index.data(SpreadGridModel::KindRole).toInt());
    if (kind == CellKind::Button) {
        QStyleOptionButton b;
        b.rect = option.rect.adjusted(1, 1, -1, -1);
        b.text = index.data(Qt::DisplayRole).toString();
        b.state = option.state | QStyle::State_Raised;
        if (index.data(SpreadGridModel::ValueRole).toString() == QLatin1String("1"))
            b.state |= QStyle::State_Sunken;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &b, painter);
        return;
    }
    QStyleOptionViewItem opt(option);
    if (kind == CellKind::Picture) {
        // Status icons fill the cell, centred.
        opt.decorationSize = option.rect.size() - QSize(2, 2);
        opt.decorationAlignment = Qt::AlignCenter;
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

bool SpreadGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    // Check boxes are toggled by the grid itself (whole cell, Space key), so the
    // default toggle on the indicator must not run as well.
    if (CellKind(index.data(SpreadGridModel::KindRole).toInt()) == CellKind::Check)
        return false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace korvall
