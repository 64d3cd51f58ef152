#include "spreadgriddelegate.h"

#include "cellvalidator.h"
#include "inputcharacters.h"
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
    // A refused text leaves the cell as it was; a number is told by its column and
    // what the column takes.
    if (model->setData(index, t, Qt::EditRole))
        return;
    const CellFormat f = grid_->format(index.column() + 1, index.row() + 1);
    if (f.kind != CellKind::Number && f.kind != CellKind::Integer) {
        QApplication::beep();
        return;
    }
    const FieldForm form = f.kind == CellKind::Integer ? FieldForm::whole(f.minimum, f.maximum)
                                                       : FieldForm::number(f.decimals, f.minimum, f.maximum);
    const FieldForm::Fault fault = typedValueFault(t, form).value_or(FieldForm::Fault{form.takes(), t, {}});
    if (!fault.said.isEmpty())
        refuseSaying(editor, fault.said);
    else
        refuseOutOfForm(editor, fault.character, fault.takes);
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
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    if (grid_->cellOverflow() && paintOverflow(painter, option, opt, index, style))
        return;
    if (!paintPlainText(painter, opt, style))
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

namespace {

int textMargin(const QStyleOptionViewItem &opt, QStyle *style)
{
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
}

bool plainLine(const QString &text)
{
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

// Whether the style draws the item in a way of its own (an edit open on it, right to
// left, a style sheet).
bool styleDraws(const QStyleOptionViewItem &opt, QStyle *style)
{
    return (opt.state & QStyle::State_Editing) || opt.direction != Qt::LeftToRight || style->inherits("QStyleSheetStyle");
}

// A cell as the style draws it: its panel, then `shown` in the font and colour of
// `text` (the cell's own or the one whose text runs over it) laid out in `textRect`,
// the whole clipped to the cell, then the focus frame.
void drawCell(QPainter *painter, const QStyleOptionViewItem &cell, const QStyleOptionViewItem &text,
              const QRect &textRect, const QString &shown, QStyle *style)
{
    painter->save();
    painter->setClipRect(cell.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    QPalette::ColorGroup cg = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorGroup focusGroup = cg;
    if (cg == QPalette::Normal && !(cell.state & QStyle::State_Active))
        cg = QPalette::Inactive;
    const bool selected = cell.state & QStyle::State_Selected;
    if (!shown.isEmpty()) {
        painter->setPen(text.palette.color(cg, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(text.font);
        painter->drawText(textRect, int(text.displayAlignment), shown);
    }
    if (cell.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(cell);
        focus.rect = cell.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = cell.palette.color(focusGroup, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, cell.widget);
    }
    painter->restore();
}

} // namespace

bool SpreadGridDelegate::mayOverflow(const QStyleOptionViewItem &opt, QStyle *style) const
{
    // One left-aligned line of text in a cell too low to wrap it.
    if (opt.text.isEmpty() || !plainLine(opt.text) || styleDraws(opt, style))
        return false;
    if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        return false;
    if (opt.displayAlignment & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify))
        return false;
    return !((opt.features & QStyleOptionViewItem::WrapText) && opt.rect.height() >= 2 * opt.fontMetrics.height());
}

int SpreadGridDelegate::overflowEnd(const QModelIndex &owner, const QStyleOptionViewItem &opt, QStyle *style) const
{
    // The right end (viewport x, exclusive) of the cells the text runs over: its own
    // and each empty shown cell to its right until the text fits or a cell holds text.
    const int margin = textMargin(opt, style);
    const int width = opt.fontMetrics.horizontalAdvance(opt.text);
    int end = opt.rect.left() + opt.rect.width();
    for (int c = owner.column() + 1; c < owner.model()->columnCount() && end - opt.rect.left() - 2 * margin < width; ++c) {
        if (grid_->isColumnHidden(c))
            continue;
        if (!owner.siblingAtColumn(c).data(Qt::DisplayRole).toString().isEmpty())
            break;
        end = grid_->columnViewportPosition(c) + grid_->columnWidth(c);
    }
    return end;
}

bool SpreadGridDelegate::paintOverflow(QPainter *painter, const QStyleOptionViewItem &base, QStyleOptionViewItem &opt,
                                       const QModelIndex &index, QStyle *style) const
{
    // A cell with text draws its own part of the text laid over the whole run; an
    // empty cell inside another cell's run draws that text's part in it. So each cell
    // draws what shows in it, however little of the grid is painted again. A cell with
    // a check box or a picture of its own is left to the style.
    if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        return false;
    QModelIndex owner = index;
    QStyleOptionViewItem text = opt;
    if (opt.text.isEmpty()) {
        int c = index.column() - 1;
        while (c >= 0 && (grid_->isColumnHidden(c) || index.siblingAtColumn(c).data(Qt::DisplayRole).toString().isEmpty()))
            --c;
        if (c < 0)
            return false;
        owner = index.siblingAtColumn(c);
        // The owner's text, font and colour; this cell's state (selection, focus).
        text = base;
        text.rect = grid_->visualRect(owner);
        initStyleOption(&text, owner);
        text.state = opt.state;
    }
    if (!mayOverflow(text, style))
        return false;
    const int end = overflowEnd(owner, text, style);
    if (owner == index && end <= opt.rect.left() + opt.rect.width())
        return false; // it fits its own cell
    if (owner != index && end <= opt.rect.left())
        return false; // its run ends before this cell
    const int margin = textMargin(text, style);
    const QRect run(text.rect.left() + margin, text.rect.top(), end - text.rect.left() - 2 * margin, text.rect.height());
    const QString shown = text.fontMetrics.elidedText(text.text, text.textElideMode, run.width());
    drawCell(painter, opt, text, run, shown, style);
    return true;
}

int SpreadGridDelegate::glyphWidth(const QFont &font, const QString &text) const
{
    if (!plainWidths_ || plainFont_ != grid_->font()) {
        plainFont_ = grid_->font();
        plainWidths_.emplace(plainFont_);
    }
    if (font == plainFont_)
        return plainWidths_->width(text);
    if (!otherWidths_ || otherFont_ != font) {
        otherFont_ = font;
        otherWidths_.emplace(font);
    }
    return otherWidths_->width(text);
}

bool SpreadGridDelegate::paintPlainText(QPainter *painter, const QStyleOptionViewItem &opt, QStyle *style) const
{
    // Most cells are one line of text: they are drawn as the style draws an item's
    // text, but measured at most once rather than laid out for every part of the
    // item. Anything else (a check box, a picture, a text that may wrap or holds a
    // tab, a style sheet) is left to the style.
    if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        return false;
    if (styleDraws(opt, style))
        return false;
    const QString &text = opt.text;
    if (!plainLine(text))
        return false;
    const int margin = textMargin(opt, style);
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    QString shown = text;
    // No text narrower than its characters at their widest, or than the sum of its
    // characters' widths (what the columns are fitted to), needs measuring; one that
    // may be wider is cut short as the style cuts it, unless the cell is tall enough
    // for the style to wrap it onto a second line.
    if (!text.isEmpty() && qint64(text.size()) * opt.fontMetrics.maxWidth() > textRect.width()
        && glyphWidth(opt.font, text) > textRect.width()) {
        if ((opt.features & QStyleOptionViewItem::WrapText) && opt.rect.height() >= 2 * opt.fontMetrics.height())
            return false;
        shown = opt.fontMetrics.elidedText(text, opt.textElideMode, textRect.width());
    }
    drawCell(painter, opt, opt, textRect, shown, style);
    return true;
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
