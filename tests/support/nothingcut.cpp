#include "nothingcut.h"

#include "contentfit.h"
#include "dateedit.h"
#include "inputedit.h"
#include "spreadgrid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

namespace korvall::test {

namespace {

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A key: one word with a digit in it (numbers, land and property numbers, ID numbers,
// dates, shares).
bool keyText(const QString &text)
{
    bool digit = false;
    for (const QChar ch : text) {
        if (ch.isSpace())
            return false;
        digit = digit || ch.isDigit();
    }
    return digit;
}

// The room a control gives its text: its width less the frame, margins and marks the
// style draws beside the text.
int textRoom(const QWidget *w)
{
    QStyle *s = w->style();
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        const int indent = label->indent() < 0 ? (label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(u'x') / 2 : 0)
                                               : label->indent();
        return label->contentsRect().width() - 2 * label->margin() - indent;
    }
    if (qobject_cast<const QCheckBox *>(w))
        return w->width() - s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w)
               - s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    if (qobject_cast<const QRadioButton *>(w))
        return w->width() - s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w)
               - s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
    if (qobject_cast<const QPushButton *>(w))
        return w->width() - 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        int room = e->width() - 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) - 2 * 2
                   - e->textMargins().left() - e->textMargins().right();
        for (const QObject *o : e->children())
            if (auto *b = qobject_cast<const QWidget *>(o); b && !b->isHidden() && b->inherits("QToolButton"))
                room -= b->width();
        return room;
    }
    if (auto *combo = qobject_cast<const QComboBox *>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        opt.subControls = QStyle::SC_All;
        // The field's own margins on either side of the text.
        return s->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).width() - 2 * 2;
    }
    return w->width();
}

void checkControl(QWidget *w)
{
    QString text;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->wordWrap() || !label->pixmap().isNull() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return;
        text = label->text();
        if (label->buddy() || text.contains(u'&'))
            text = korvall::withoutMnemonic(text);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (!qobject_cast<QPushButton *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w))
            return;
        if (!b->icon().isNull())
            return;
        text = korvall::withoutMnemonic(b->text());
    } else if (qobject_cast<QLineEdit *>(w)) {
        // A date field at its widest: the whole date form.
        if (auto *date = qobject_cast<korvall::DateEdit *>(w))
            text = QStringLiteral("00") + date->dateSign() + QStringLiteral("00") + date->dateSign() + QStringLiteral("0000");
        else if (auto *input = qobject_cast<korvall::InputEdit *>(w))
            text = input->displayedText();
        else
            text = static_cast<QLineEdit *>(w)->displayText();
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        text = combo->currentText();
    } else {
        return;
    }
    for (const QString &line : text.split(u'\n')) {
        const int need = w->fontMetrics().horizontalAdvance(line);
        const QRect g = w->geometry();
        EXPECT_LE(need, textRoom(w)) << qPrintable(nameOf(w)) << " cuts \"" << qPrintable(line) << "\" ("
                                     << need << " px of text in " << w->width() << " px at " << g.x() << ","
                                     << g.y() << " in " << qPrintable(nameOf(w->parentWidget())) << ", "
                                     << w->parentWidget()->width() << " px wide)";
    }
}

// A tooltip hidden at once (QToolTip fades it out over a while, still "visible"), so
// the next cell asked shows its own or none.
void hideTooltipNow()
{
    QToolTip::hideText();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel"))
            w->hide();
}

// The whole text a cut cell shows as its tooltip where the user rests the mouse on it.
QString tooltipAt(QAbstractItemView *view, const QRect &cell)
{
    hideTooltipNow();
    const QPoint at = cell.center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    hideTooltipNow();
    return shown;
}

// Every heading whole, and every cell of the rows shown: a key, a date or a share
// whole; a name, a place or another free text whole too, unless the columns already
// fill the grid's width, and then with its whole text as its tooltip.
void checkView(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    QHeaderView *header = nullptr;
    if (auto *t = qobject_cast<QTableView *>(view))
        header = t->horizontalHeader();
    else if (auto *t = qobject_cast<QTreeView *>(view))
        header = t->header();
    if (!model || !header)
        return;
    const int pad = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QRect shown = view->viewport()->rect();
    int columnsWidth = 0;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!header->isSectionHidden(c))
            columnsWidth += header->sectionSize(c);
    // A last column stretched to the grid's edge takes only what its cells need.
    const bool full = columnsWidth > shown.width() || (header->stretchLastSection() && columnsWidth >= shown.width());
    if (header->isVisible()) {
        const QFontMetrics hfm(header->font());
        const bool wraps = header->height() >= 2 * hfm.lineSpacing();
        const int hpad = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < model->columnCount(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                continue;
            const QString head = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            for (const QString &line : head.split(u'\n')) {
                const QStringList words = wraps ? line.split(u' ', Qt::SkipEmptyParts) : QStringList{line};
                for (const QString &word : words)
                    EXPECT_LE(hfm.horizontalAdvance(word) + hpad, header->sectionSize(c))
                        << qPrintable(nameOf(view)) << " heading " << c + 1 << " cuts \"" << qPrintable(word) << "\"";
            }
        }
    }
    for (int c = 0; c < model->columnCount(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
            continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex i = model->index(r, c);
            const QRect cell = view->visualRect(i);
            if (!cell.isValid() || cell.top() > shown.bottom() || cell.bottom() < shown.top())
                continue;
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty() || text.contains(u'\n') || i.data(Qt::DecorationRole).isValid()
                || i.data(Qt::CheckStateRole).isValid())
                continue;
            // A cell drawn as a button or spanning others is the grid's own drawing.
            if (auto *t = qobject_cast<QTableView *>(view); t && t->columnSpan(r, c) > 1)
                continue;
            const QVariant font = i.data(Qt::FontRole);
            const QFontMetrics fm(font.isValid() ? font.value<QFont>() : view->font());
            const int need = fm.horizontalAdvance(text) + pad;
            // A text that runs on into the empty cells beside it has their room too;
            // one in a row tall enough to wrap it has its lines.
            int room = cell.width();
            auto *grid = qobject_cast<korvall::SpreadGrid *>(view);
            if (grid && grid->cellOverflow() && !keyText(text))
                for (int n = c + 1; n < model->columnCount(); ++n) {
                    if (header->isSectionHidden(n))
                        continue;
                    if (!model->index(r, n).data(Qt::DisplayRole).toString().isEmpty())
                        break;
                    room += header->sectionSize(n);
                }
            auto *table = qobject_cast<QTableView *>(view);
            if (need <= room || (table && table->wordWrap() && cell.height() >= 2 * fm.lineSpacing()))
                continue;
            if (keyText(text)) {
                ADD_FAILURE() << qPrintable(nameOf(view)) << " column " << c + 1 << " cuts \"" << qPrintable(text) << "\"";
                continue;
            }
            EXPECT_TRUE(full || (grid && grid->cellOverflow())) << qPrintable(nameOf(view)) << " column " << c + 1 << " cuts \"" << qPrintable(text)
                              << "\" with room to spare (" << columnsWidth << " px of columns in " << shown.width()
                              << " px)";
            const QVariant own = i.data(Qt::ToolTipRole);
            if (!own.isValid())
                EXPECT_EQ(tooltipAt(view, cell), text)
                    << qPrintable(nameOf(view)) << " column " << c + 1 << " cuts \"" << qPrintable(text)
                    << "\" without its whole text as a tooltip";
        }
    }
}

// A button the window or one of its containers clips.
void checkButtonShown(QWidget *b, QWidget *window)
{
    const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
    QRect seen = r & window->rect();
    for (QWidget *p = b->parentWidget(); p && p != window; p = p->parentWidget())
        seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    EXPECT_TRUE(seen == r) << qPrintable(nameOf(b)) << " at " << r.x() << "," << r.y() << " (" << r.width() << " x "
                           << r.height() << ") is not wholly inside " << qPrintable(nameOf(window)) << " ("
                           << window->width() << " x " << window->height() << ")";
}

} // namespace

void expectNothingCut(QWidget *window, const QStringList &noRoom)
{
    ASSERT_NE(window, nullptr);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || korvall::insideComposite(w, window) || noRoom.contains(w->objectName()))
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            checkView(view);
        else
            checkControl(w);
        // A button with neither text nor picture is none the user sees.
        if (auto *b = qobject_cast<QAbstractButton *>(w);
            b && !qobject_cast<QTabBar *>(w->parentWidget()) && !(b->text().isEmpty() && b->icon().isNull()))
            checkButtonShown(w, window);
    }
}

} // namespace korvall::test
