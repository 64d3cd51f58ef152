#include "nothingcut.h"

#include "contentfit.h"
#include "dateedit.h"
#include "inputedit.h"
#include "spreadgrid.h"
#include "spreadgridmodel.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QGroupBox>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTextLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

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

// A cell of a grid that wraps its texts shows the text whole when the lines the style
// breaks it into at blanks each fit the cell's text width and all of them its height
// (a word wider than the cell is shortened with "…", and so is the last line that
// fits when more follow). The cell as the view hands it to the style (its grid line
// off already), less the text margins on either side.
bool wrapsWhole(const QTableView *table, const QFont &font, const QString &text, const QRect &cell)
{
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int width = cell.width() - 2 * margin;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest <= width && height <= cell.height();
}

// Where a grid's heading draws its text: the section under its group's band, less the
// head's own margins (spreadgridheader.cpp).
QRect headingBody(korvall::SpreadGrid *grid, const QHeaderView *header, int column)
{
    QRect body(0, 0, header->sectionSize(column), header->height());
    if (grid->gridModel()->hasHeadGroups() && !grid->gridModel()->headGroup(column + 1).isEmpty())
        body.setTop(header->fontMetrics().lineSpacing() + 4);
    return body.adjusted(2, 1, -2, -1);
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
    // The columns reach the grid's edge (a last column stretched to it among them):
    // no room beside them to widen one. Past it the grid scrolls sideways already, and
    // a name cut there saves the user nothing.
    const bool full = columnsWidth >= shown.width();
    const bool scrolls = columnsWidth > shown.width();
    if (header->isVisible()) {
        const QFontMetrics hfm(header->font());
        const bool wraps = header->height() >= 2 * hfm.lineSpacing();
        const int hpad = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < model->columnCount(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                continue;
            const QString head = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            // A heading breaks only at its blanks: a line break written into it breaks
            // where the text says, inside a word as often as not ("Ei" over "gn").
            EXPECT_FALSE(head.contains(u'\n'))
                << qPrintable(nameOf(view)) << " heading " << c + 1 << " breaks \""
                << qPrintable(QString(head).replace(u'\n', QLatin1String("\\n"))) << "\" at a line break";
            const QStringList words = wraps ? head.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                                            : head.split(u'\n');
            for (const QString &word : words)
                EXPECT_LE(hfm.horizontalAdvance(word) + hpad, header->sectionSize(c))
                    << qPrintable(nameOf(view)) << " heading " << c + 1 << " cuts \"" << qPrintable(word) << "\"";
            // A grid's heading of several lines has the lines its head gives it: a word
            // more on a line below is cut at the head's foot.
            if (auto *grid = qobject_cast<korvall::SpreadGrid *>(view); grid && wraps) {
                const QRect body = headingBody(grid, header, c);
                const int high = hfm.boundingRect(QRect(0, 0, body.width(), 100000), Qt::TextWordWrap,
                                                  QString(head).replace(u'\n', u' '))
                                     .height();
                EXPECT_LE(high, body.height())
                    << qPrintable(nameOf(view)) << " heading " << c + 1 << " cuts \"" << qPrintable(head)
                    << "\" at its foot (" << high / hfm.lineSpacing() << " lines in " << body.height() << " px)";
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
            if (need <= room)
                continue;
            // A row the window made tall enough to wrap its texts must hold them.
            auto *table = qobject_cast<QTableView *>(view);
            if (table && table->wordWrap() && cell.height() >= 2 * fm.lineSpacing()) {
                EXPECT_TRUE(wrapsWhole(table, font.isValid() ? font.value<QFont>() : view->font(), text, cell))
                    << qPrintable(nameOf(view)) << " column " << c + 1 << " cuts \"" << qPrintable(text)
                    << "\" wrapped in its cell (" << cell.width() << " x " << cell.height() << " px)";
                continue;
            }
            if (keyText(text)) {
                ADD_FAILURE() << qPrintable(nameOf(view)) << " column " << c + 1 << " cuts \"" << qPrintable(text) << "\"";
                continue;
            }
            // Running on into empty cells is no excuse: a text cut where the grid has
            // room beside its columns is cut for nothing.
            EXPECT_TRUE(full) << qPrintable(nameOf(view)) << " column " << c + 1 << " cuts \"" << qPrintable(text)
                              << "\" with room to spare (" << columnsWidth << " px of columns in " << shown.width()
                              << " px)";
            // Past the widest the program fits a column a text is cut even there.
            EXPECT_FALSE(scrolls && header->sectionSize(c) < korvall::kWidestFitColumn)
                << qPrintable(nameOf(view)) << " column " << c + 1 << " cuts \"" << qPrintable(text)
                << "\" in a grid that scrolls sideways anyway (" << columnsWidth << " px of columns in "
                << shown.width() << " px)";
            const QVariant own = i.data(Qt::ToolTipRole);
            if (!own.isValid()) {
                EXPECT_EQ(tooltipAt(view, cell), text)
                    << qPrintable(nameOf(view)) << " column " << c + 1 << " cuts \"" << qPrintable(text)
                    << "\" without its whole text as a tooltip";
            }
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

// The part of r that w's window and containers let show, in the window's coordinates.
QRect shownPart(const QWidget *w, const QRect &r, const QWidget *window)
{
    QRect seen(r.translated(w->mapTo(window, QPoint(0, 0))));
    seen &= window->rect();
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return seen;
}

QRect textArea(const QWidget *w, QString *shownText = nullptr);

// A control's text wholly inside its window and the containers around it: a text
// placed past the window's edge is cut there however wide its control. Controls in
// a scrolled area show their part as the user scrolls.
void checkTextShown(QWidget *w, QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return;
    QString text;
    const QRect area = textArea(w, &text);
    if (area.isEmpty())
        return;
    const QRect whole = area.translated(w->mapTo(window, QPoint(0, 0)));
    const QRect seen = shownPart(w, area, window);
    EXPECT_TRUE(seen == whole) << qPrintable(nameOf(w)) << " cuts \"" << qPrintable(text) << "\" at the edge of "
                               << qPrintable(nameOf(window)) << " (text at " << whole.x() << "," << whole.y() << " "
                               << whole.width() << " x " << whole.height() << ", " << seen.width() << " x "
                               << seen.height() << " of it shown in " << window->width() << " x "
                               << window->height() << ")";
}

QString plainText(const QLabel *label)
{
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText();
    }
    return korvall::withoutMnemonic(label->text());
}

// Where a control draws its text, in its own coordinates; empty where it shows none.
QRect textArea(const QWidget *w, QString *shownText)
{
    const QFontMetrics fm = w->fontMetrics();
    QString text;
    QRect room;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
    QStyle *s = w->style();
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (!label->pixmap().isNull())
            return {};
        text = plainText(label);
        room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    } else if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (!b->icon().isNull() || (!qobject_cast<const QPushButton *>(w) && !qobject_cast<const QCheckBox *>(w)
                                    && !qobject_cast<const QRadioButton *>(w)))
            return {};
        text = korvall::withoutMnemonic(b->text());
        if (qobject_cast<const QPushButton *>(w)) {
            const int frame = s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
            room = w->rect().adjusted(frame, frame, -frame, -frame);
            flags = Qt::AlignCenter;
        } else {
            QStyleOptionButton opt;
            opt.initFrom(w);
            opt.text = text;
            room = s->subElementRect(qobject_cast<const QCheckBox *>(w) ? QStyle::SE_CheckBoxContents
                                                                         : QStyle::SE_RadioButtonContents,
                                     &opt, w);
        }
    } else if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        text = e->displayText();
        const int frame = e->hasFrame() ? s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) : 0;
        room = e->rect().adjusted(frame + 2, frame, -frame - 2, -frame);
        flags = int(QStyle::visualAlignment(e->layoutDirection(), e->alignment()));
    } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
        text = combo->currentText();
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        opt.subControls = QStyle::SC_All;
        room = s->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).adjusted(2, 0, -2, 0);
    }
    if (text.trimmed().isEmpty())
        return {};
    if (shownText)
        *shownText = text;
    return fm.boundingRect(room, flags, text) & room;
}

// Containers that draw nothing but their frame (and a group's title) over what lies
// beneath them; their controls are looked at each by itself.
bool isContainer(const QWidget *w)
{
    const char *cls = w->metaObject()->className();
    return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || qstrcmp(cls, "QGroupBox") == 0
           || qstrcmp(cls, "korvall::Panel3D") == 0 || qstrcmp(cls, "QStackedWidget") == 0;
}

// Where a widget draws over what lies beneath it, in its own coordinates: a label or a
// check box without a background only its text (and box), a container its frame and
// title, any other control its whole face.
QList<QRect> coverOf(const QWidget *w)
{
    if (w->autoFillBackground())
        return {w->rect()};
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->frameShape() != QFrame::NoFrame || !label->pixmap().isNull())
            return {w->rect()};
        const QRect text = textArea(w);
        return text.isEmpty() ? QList<QRect>{} : QList<QRect>{text};
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(w);
        const bool check = qobject_cast<const QCheckBox *>(w);
        QList<QRect> out{w->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                                                     &opt, w)};
        if (const QRect text = textArea(w); !text.isEmpty())
            out << text;
        return out;
    }
    if (!isContainer(w))
        return {w->rect()};
    QList<QRect> out;
    QRect frame;
    int width = 0;
    if (auto *box = qobject_cast<const QGroupBox *>(w)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxFrame | (box->title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
        opt.textAlignment = box->alignment();
        if (!box->title().isEmpty())
            out << box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        if (!box->isFlat()) {
            frame = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, box);
            width = 2;
        }
    } else if (auto *f = qobject_cast<const QFrame *>(w); f && f->frameWidth() > 0) {
        frame = f->frameRect();
        width = f->frameWidth();
    }
    if (width > 0 && frame.isValid())
        out << QRect(frame.left(), frame.top(), frame.width(), width)
            << QRect(frame.left(), frame.bottom() - width + 1, frame.width(), width)
            << QRect(frame.left(), frame.top(), width, frame.height())
            << QRect(frame.right() - width + 1, frame.top(), width, frame.height());
    return out;
}

// Whether over is drawn after (above) under: of the two branches that meet at their
// nearest common container, the later child is drawn above the earlier. Null when one
// holds the other, or they stand in two frames of the workspace (overlapping windows
// are no fault of either).
std::optional<bool> drawnAbove(const QWidget *over, const QWidget *under)
{
    QList<const QWidget *> chain; // under and what holds it
    for (const QWidget *p = under; p; p = p->parentWidget())
        chain << p;
    if (chain.contains(over))
        return std::nullopt;
    const QWidget *branch = over;
    const QWidget *common = over->parentWidget();
    while (common && !chain.contains(common)) {
        branch = common;
        common = common->parentWidget();
    }
    const int at = common ? int(chain.indexOf(common)) : 0;
    if (at == 0)
        return std::nullopt;
    const QWidget *underBranch = chain.at(at - 1);
    if (branch->isWindow() || underBranch->isWindow() || qobject_cast<const QMdiSubWindow *>(branch)
        || qobject_cast<const QMdiSubWindow *>(underBranch))
        return std::nullopt;
    const QObjectList &children = common->children();
    return children.indexOf(branch) > children.indexOf(underBranch);
}

// No widget drawn over the text of another: each control's text against the face of
// every widget drawn above it.
void checkDrawnOver(QWidget *window, const QList<QWidget *> &shown)
{
    struct Text
    {
        QWidget *w;
        QRect area;
        QString text;
    };
    QList<Text> texts;
    QList<std::pair<QWidget *, QList<QRect>>> covers;
    for (QWidget *w : shown) {
        QString text;
        const QRect area = shownPart(w, textArea(w, &text), window);
        if (!area.isEmpty())
            texts.append({w, area, text});
        QList<QRect> cover;
        for (const QRect &r : coverOf(w))
            if (const QRect part = shownPart(w, r, window); !part.isEmpty())
                cover << part;
        if (!cover.isEmpty())
            covers.append({w, cover});
    }
    for (const Text &t : texts)
        for (const auto &[o, cover] : covers) {
            if (o == t.w)
                continue;
            const bool hit = std::any_of(cover.begin(), cover.end(), [&](const QRect &r) { return r.intersects(t.area); });
            if (!hit || !drawnAbove(o, t.w).value_or(false))
                continue;
            const QRect g(o->mapTo(window, QPoint(0, 0)), o->size());
            ADD_FAILURE() << qPrintable(nameOf(o)) << " is drawn over " << qPrintable(nameOf(t.w)) << "'s text \""
                          << qPrintable(t.text) << "\" (" << g.x() << "," << g.y() << " " << g.width() << " x "
                          << g.height() << " over the text at " << t.area.x() << "," << t.area.y() << " "
                          << t.area.width() << " x " << t.area.height() << ")";
        }
}

} // namespace

// With KORVALL_CUT_PICTURES naming a folder, each window the check looks at is saved
// there as a picture, named by the test and the window: what the check saw, for a
// failure on a display the developer does not have at hand.
void savePicture(QWidget *window)
{
    const QString folder = qEnvironmentVariable("KORVALL_CUT_PICTURES");
    if (folder.isEmpty())
        return;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString base = QDir(folder).filePath(
        (test ? QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name()) : QString())
        + u'-' + nameOf(window));
    QString path = base + QStringLiteral(".png");
    for (int n = 2; QFile::exists(path); ++n)
        path = base + u'-' + QString::number(n) + QStringLiteral(".png");
    QDir().mkpath(folder);
    window->grab().save(path);
}

void expectNothingCut(QWidget *window, const QStringList &noRoom)
{
    ASSERT_NE(window, nullptr);
    // As the user sees it: the layouts a change of text asked for done, as the event
    // loop does them before the window is painted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    savePicture(window);
    QList<QWidget *> shown;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || korvall::insideComposite(w, window))
            continue;
        if (!w->isWindow())
            shown << w;
        if (noRoom.contains(w->objectName()))
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            checkView(view);
        } else {
            checkControl(w);
            checkTextShown(w, window);
        }
        // A button with neither text nor picture is none the user sees.
        if (auto *b = qobject_cast<QAbstractButton *>(w);
            b && !qobject_cast<QTabBar *>(w->parentWidget()) && !(b->text().isEmpty() && b->icon().isNull()))
            checkButtonShown(w, window);
    }
    checkDrawnOver(window, shown);
}

} // namespace korvall::test
