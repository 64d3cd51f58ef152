#include "contentfit.h"

#include "dateedit.h"
#include "glyphwidths.h"
#include "inputedit.h"
#include "spreadgrid.h"
#include "spreadgridheader.h"
#include "spreadgridmodel.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <array>
#include <optional>
#include <vector>

namespace korvall {

namespace {

// A key: one word with a digit in it (numbers, land and property numbers, ID numbers,
// dates, shares). Names and texts may still end in "…".
bool isKey(const QString &text)
{
    bool digit = false;
    for (const QChar ch : text) {
        if (ch.isSpace())
            return false;
        digit = digit || ch.isDigit();
    }
    return digit;
}

// The narrowest width at which text, broken at its blanks, takes at most lines lines:
// what a grid's head of that many lines needs of its column.
int wrappedWidth(const QFontMetrics &fm, const QString &text, int lines)
{
    std::vector<std::pair<qsizetype, qsizetype>> words; // each word's start and end
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        const qsizetype from = i;
        while (i < text.size() && !text.at(i).isSpace())
            ++i;
        if (i > from)
            words.emplace_back(from, i);
    }
    const int n = int(words.size());
    if (n == 0)
        return 0;
    const auto run = [&](int a, int b) {
        return fm.horizontalAdvance(text.mid(words[size_t(a)].first, words[size_t(b)].second - words[size_t(a)].first));
    };
    int widestWord = 0;
    for (int a = 0; a < n; ++a)
        widestWord = std::max(widestWord, run(a, a));
    // The candidates: the widths of the runs of words a line may hold.
    std::vector<int> widths;
    for (int a = 0; a < n; ++a)
        for (int b = a; b < n; ++b)
            if (const int w = run(a, b); w >= widestWord)
                widths.push_back(w);
    std::sort(widths.begin(), widths.end());
    for (const int w : widths) {
        int count = 0;
        for (int a = 0; a < n; ++count) {
            int b = a;
            while (b + 1 < n && run(a, b + 1) <= w)
                ++b;
            a = b + 1;
        }
        if (count <= std::max(1, lines))
            return w;
    }
    return widths.back();
}

// Watches one view's model and header and widens its columns as they fill.
class KeyColumnFitter : public QObject
{
public:
    // A part of the head: it goes with it, before the view and whatever model outlives it.
    KeyColumnFitter(QAbstractItemView *view, QHeaderView *header, bool followWidths)
        : QObject(header), view_(view), header_(header)
    {
        // Rows coming into view: shown, scrolled to, or room made for more of them.
        view_->viewport()->installEventFilter(this);
        // A column shown again has cells nobody measured.
        connect(header_, &QHeaderView::sectionResized, this, [this](int, int oldSize, int) {
            if (oldSize == 0)
                forgetMeasured();
        });
        connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { measureShown(); });
        // A grid whose window gives its columns their widths in characters, again after
        // a fill: each such width is fitted too. The user's own drag of a head is left
        // as the user makes it.
        if (followWidths)
            connect(header_, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
                if (size > 0 && !busy_ && QApplication::mouseButtons() == Qt::NoButton)
                    applyColumn(section);
            });
        attachModel();
    }

    void attachModel()
    {
        for (const auto &c : modelConnections_)
            disconnect(c);
        modelConnections_.clear();
        model_ = view_->model();
        if (!model_)
            return;
        modelConnections_ = {
            connect(model_, &QAbstractItemModel::modelReset, this, [this] { measureAll(); }),
            connect(model_, &QAbstractItemModel::layoutChanged, this,
                    [this] {
                        forgetMeasured();
                        measureShown();
                    }),
            connect(model_, &QAbstractItemModel::columnsInserted, this, [this] { measureAll(); }),
            connect(model_, &QAbstractItemModel::columnsRemoved, this, [this] { measureAll(); }),
            connect(model_, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex &parent, int first, int last) {
                        forgetMeasured();
                        if (!parent.isValid())
                            measure(first, last, 0, model_->columnCount() - 1);
                    }),
            connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { forgetMeasured(); }),
            connect(model_, &QAbstractItemModel::rowsMoved, this, [this] { forgetMeasured(); }),
            connect(model_, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex &tl, const QModelIndex &br) {
                        // Rows put in place were measured as they were announced.
                        if (const auto *grid = qobject_cast<const SpreadGridModel *>(model_.data());
                            grid && grid->tellingReplacedRows())
                            return;
                        if (tl.isValid() && !tl.parent().isValid())
                            measure(tl.row(), br.row(), tl.column(), br.column());
                    }),
            connect(model_, &QAbstractItemModel::headerDataChanged, this,
                    [this](Qt::Orientation o, int first, int last) {
                        if (o == Qt::Horizontal)
                            measureHeads(first, last);
                    }),
        };
        // Rows put in place of those before are measured as a list loaded anew.
        if (auto *grid = qobject_cast<SpreadGridModel *>(model_))
            modelConnections_.push_back(connect(grid, &SpreadGridModel::rowsReplaced, this, [this] { measureAll(); }));
        measureAll();
    }

    void measureAll()
    {
        forgetMeasured();
        need_.assign(size_t(std::max(0, model_ ? model_->columnCount() : 0)), 0);
        textNeed_.assign(need_.size(), 0);
        if (!model_)
            return;
        measureHeads(0, model_->columnCount() - 1);
        measure(0, model_->rowCount() - 1, 0, model_->columnCount() - 1);
    }

private:
    int cellPadding() const
    {
        // The delegate's text margin on either side and the grid line.
        return 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 1;
    }

    // The top-level rows the view shows (none while it is hidden: they are measured
    // when it shows); shown before it has a height, the first rows a window of any
    // size could show.
    std::pair<int, int> shownRows() const
    {
        constexpr int kUnshownRows = 200;
        const int rows = model_->rowCount();
        if (rows <= 0 || !view_->isVisible())
            return {0, -1};
        const QWidget *port = view_->viewport();
        if (port->height() <= 0)
            return {0, std::min(rows, kUnshownRows) - 1};
        const auto topLevel = [](QModelIndex i) {
            while (i.isValid() && i.parent().isValid())
                i = i.parent();
            return i;
        };
        const QModelIndex top = topLevel(view_->indexAt(QPoint(1, 1)));
        const QModelIndex bottom = topLevel(view_->indexAt(QPoint(1, port->height() - 1)));
        return {top.isValid() ? top.row() : 0, bottom.isValid() ? bottom.row() : rows - 1};
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != view_->viewport())
            return false;
        if (e->type() == QEvent::Show || e->type() == QEvent::Resize) {
            measureShown();
            // A grid grown with its window gives its free texts the room it gained.
            if (e->type() == QEvent::Resize)
                for (int c = 0; c < int(textNeed_.size()); ++c)
                    applyColumn(c);
        } else if (e->type() == QEvent::ToolTip) {
            return showWholeText(static_cast<QHelpEvent *>(e));
        }
        return false;
    }

    // A free text its column cuts shows whole as the cell's tooltip, unless the cell
    // has a tooltip of its own.
    bool showWholeText(QHelpEvent *e)
    {
        const QModelIndex i = view_->indexAt(e->pos());
        if (!i.isValid() || i.data(Qt::ToolTipRole).isValid())
            return false;
        const QString text = i.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || text.contains(QLatin1Char('\n')))
            return false;
        const QRect cell = view_->visualRect(i);
        const QVariant font = i.data(Qt::FontRole);
        const QFontMetrics fm(font.isValid() ? font.value<QFont>() : view_->font());
        if (fm.horizontalAdvance(text) + cellPadding() <= cell.width())
            return false;
        QToolTip::showText(e->globalPos(), text, view_->viewport(), cell);
        return true;
    }

    // Rows come into view: those not measured since the rows last changed are. A
    // viewport resized by its scroll bar showing, or scrolled back, costs nothing.
    void measureShown()
    {
        if (!model_)
            return;
        if (measuredLast_ >= measuredFirst_ && plain_ && plainFont_ == view_->font()) {
            const auto [shownFirst, shownLast] = shownRows();
            if (shownLast < shownFirst || (shownFirst >= measuredFirst_ && shownLast <= measuredLast_))
                return;
        }
        measure(0, model_->rowCount() - 1, 0, model_->columnCount() - 1);
    }

    void forgetMeasured()
    {
        measuredFirst_ = 0;
        measuredLast_ = -1;
    }

    void grow(int column, int width)
    {
        if (column < 0)
            return;
        if (column >= int(need_.size()))
            need_.resize(size_t(column) + 1, 0);
        need_[size_t(column)] = std::max(need_[size_t(column)], std::min(width, kWidestFitColumn));
    }

    void growText(int column, int width)
    {
        if (column < 0)
            return;
        if (column >= int(textNeed_.size()))
            textNeed_.resize(size_t(column) + 1, 0);
        textNeed_[size_t(column)] = std::max(textNeed_[size_t(column)], std::min(width, kWidestFitColumn));
    }

    void measureHeads(int first, int last)
    {
        if (!model_)
            return;
        first = std::max(0, first);
        last = std::min(last, model_->columnCount() - 1);
        if (last < first)
            return;
        if (int(heads_.size()) <= last)
            heads_.resize(size_t(last) + 1);
        // A grid filled again keeps its heads: they are measured when a text or the
        // head's font changes, not at every fill.
        QStringList texts;
        texts.reserve(last - first + 1);
        bool changed = header_->font() != headFont_;
        for (int c = first; c <= last; ++c) {
            texts << model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const HeadWidth &known = heads_[size_t(c)];
            changed = changed || known.width < 0 || known.text != texts.constLast();
        }
        if (changed) {
            const QFontMetrics fm(header_->font());
            // A head of several lines wraps at its spaces: then only its longest word
            // must fit.
            const bool wraps = header_->sizeHint().height() >= 2 * fm.lineSpacing();
            const int pad = 2 * header_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header_) + 2;
            // A grid's head has so many lines: a head broken into more is cut at its foot.
            const auto *gridHead = qobject_cast<const SpreadGridHeader *>(header_);
            const int lines = gridHead && wraps ? gridHead->lines() : 0;
            if (header_->font() != headFont_ || wraps != headsWrap_ || pad != headPad_ || lines != headLines_) {
                for (HeadWidth &h : heads_)
                    h = HeadWidth();
                headFont_ = header_->font();
                headsWrap_ = wraps;
                headPad_ = pad;
                headLines_ = lines;
            }
            for (int c = first; c <= last; ++c) {
                HeadWidth &known = heads_[size_t(c)];
                const QString &head = texts.at(c - first);
                if (known.width >= 0 && known.text == head)
                    continue;
                int widest = 0;
                for (const QString &line : head.split(QLatin1Char('\n'))) {
                    if (wraps) {
                        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                            widest = std::max(widest, fm.horizontalAdvance(word));
                    } else {
                        widest = std::max(widest, fm.horizontalAdvance(line));
                    }
                }
                // The grid's head joins its written lines at a blank and breaks them anew.
                if (lines > 0) {
                    const QString joined = QString(head).replace(QLatin1Char('\n'), QLatin1Char(' '));
                    widest = std::max(widest, wrappedWidth(fm, joined, lines));
                }
                known.text = head;
                known.width = widest;
            }
        }
        for (int c = first; c <= last; ++c) {
            const int widest = heads_[size_t(c)].width;
            if (widest > 0)
                grow(c, widest + headPad_);
            applyColumn(c);
        }
    }

    void measure(int firstRow, int lastRow, int firstCol, int lastCol)
    {
        // No rows: nothing to ask the view where its rows are (that lays it out).
        if (!model_ || lastRow < firstRow || lastRow < 0)
            return;
        // A column widened here may resize the viewport (its scroll bar shows): the rows
        // that brings into view are measured once this measure is done, not inside it.
        if (measuring_) {
            shownPending_ = true;
            return;
        }
        measuring_ = true;
        measureRows(firstRow, lastRow, firstCol, lastCol);
        measuring_ = false;
        if (shownPending_) {
            shownPending_ = false;
            measureShown();
        }
    }

    void measureRows(int firstRow, int lastRow, int firstCol, int lastCol)
    {
        // Only the rows in view: a long list costs no more than a screenful, a list
        // filled while hidden nothing until it shows, and rows scrolled into view are
        // measured as they come.
        const auto [shownFirst, shownLast] = shownRows();
        // Every shown row measured in every column: what measureShown may skip.
        const bool wholeView = firstRow <= shownFirst && lastRow >= shownLast && firstCol <= 0
                               && lastCol >= model_->columnCount() - 1;
        firstRow = std::max(firstRow, shownFirst);
        lastRow = std::min(lastRow, shownLast);
        if (lastRow < firstRow)
            return;
        if (!plain_ || plainFont_ != view_->font()) {
            plainFont_ = view_->font();
            plain_.emplace(plainFont_);
        }
        GlyphWidths &plain = *plain_;
        // A cell's font is looked at afresh at least once a measure (the program's
        // font may have changed since).
        markedMarks_ = -1;
        const int pad = cellPadding();
        auto *tree = qobject_cast<QTreeView *>(view_);
        // A grid's own cells are read as they stand, not a QVariant for each of four
        // roles (shownCell gives what those roles give).
        const auto *grid = qobject_cast<const SpreadGridModel *>(model_.data());
        const int columns = model_->columnCount();
        for (int c = std::max(0, firstCol); c <= lastCol && c < columns; ++c) {
            if (header_->isSectionHidden(c))
                continue;
            const int extraFirst = tree && c == header_->logicalIndex(0) && tree->rootIsDecorated() ? tree->indentation() : 0;
            int widest = 0;
            int widestText = 0;
            for (int r = std::max(0, firstRow); r <= lastRow; ++r) {
                QString text;
                QModelIndex i;
                SpreadGridModel::ShownCell cell;
                if (grid) {
                    cell = grid->shownCell(c + 1, r + 1);
                    text = std::move(cell.text);
                } else {
                    i = model_->index(r, c);
                    text = i.data(Qt::DisplayRole).toString();
                }
                const bool key = isKey(text);
                if (!key && (text.isEmpty() || text.contains(QLatin1Char('\n'))))
                    continue;
                int w = 0;
                // The cells of a font of their own (bold rows) mostly share it: a grid's
                // marks name it, the same marks the same font.
                const int marks = grid ? (cell.bold ? 1 : 0) | (cell.italic ? 2 : 0) | (cell.strikeOut ? 4 : 0) : -1;
                std::optional<QFont> font;
                if (grid) {
                    if (marks != 0 && (marks != markedMarks_ || !marked_)) {
                        font.emplace();
                        font->setBold(cell.bold);
                        font->setItalic(cell.italic);
                        font->setStrikeOut(cell.strikeOut);
                    }
                } else if (const QVariant f = i.data(Qt::FontRole); f.isValid()) {
                    font = f.value<QFont>();
                }
                if (font) {
                    if (!marked_ || markedFont_ != *font) {
                        markedFont_ = *font;
                        marked_.emplace(*font);
                    }
                    markedMarks_ = marks;
                }
                w = font || marks > 0 ? marked_->width(text) : plain.width(text);
                if (grid ? cell.picture : i.data(Qt::DecorationRole).isValid())
                    w += view_->iconSize().isValid() ? view_->iconSize().width() + 4 : 20;
                if (grid ? cell.check : i.data(Qt::CheckStateRole).isValid())
                    w += view_->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view_) + 6;
                if (key)
                    widest = std::max(widest, w);
                else
                    widestText = std::max(widestText, w);
            }
            if (widest > 0)
                grow(c, widest + pad + extraFirst);
            if (widestText > 0)
                growText(c, widestText + pad + extraFirst);
            applyColumn(c);
        }
        if (wholeView) {
            measuredFirst_ = firstRow;
            measuredLast_ = lastRow;
        }
    }

    // The width the grid has beyond its columns: what a free text may take. A last
    // column stretched to the edge gives up what its own cells do not need.
    int spareWidth() const
    {
        const int count = header_->count();
        int last = count - 1;
        while (last >= 0 && header_->isSectionHidden(last))
            --last;
        const int lastLogical = last >= 0 ? header_->logicalIndex(last) : -1;
        int used = 0;
        for (int v = 0; v < count; ++v) {
            const int c = header_->logicalIndex(v);
            if (header_->isSectionHidden(c))
                continue;
            int size = header_->sectionSize(c);
            if (c == lastLogical && header_->stretchLastSection())
                size = std::min(size, std::max({columnNeed(c), header_->minimumSectionSize(), header_->defaultSectionSize()}));
            used += size;
        }
        return view_->viewport()->width() - used;
    }

    int columnNeed(int column) const
    {
        const size_t c = size_t(column);
        return std::max(c < need_.size() ? need_[c] : 0, c < textNeed_.size() ? textNeed_[c] : 0);
    }

    void applyColumn(int column)
    {
        if (column < 0 || column >= int(need_.size()) || header_->isSectionHidden(column))
            return;
        const int size = header_->sectionSize(column);
        if (size <= 0)
            return;
        int target = need_[size_t(column)];
        // A free text is given its whole width only within the grid: past that it
        // is cut, its whole text the cell's tooltip. So too in a grid whose texts run
        // on into empty cells: the cell beside may hold a text of its own. A grid
        // whose columns already outgrow it scrolls sideways anyway: there a cut text
        // saves no scrolling, and it is given its whole width.
        const int text = column < int(textNeed_.size()) ? textNeed_[size_t(column)] : 0;
        if (text > std::max(size, target) && view_->isVisible() && view_->viewport()->width() > 0) {
            const int spare = spareWidth();
            target = std::max(target, spare < 0 ? text : std::min(text, size + spare));
        }
        if (size >= target)
            return;
        busy_ = true;
        header_->resizeSection(column, target);
        busy_ = false;
    }

    QAbstractItemView *view_;
    QHeaderView *header_;
    QPointer<QAbstractItemModel> model_;
    int markedMarks_ = -1; // a grid's marks markedFont_ stands for in this measure; -1 none
    std::vector<QMetaObject::Connection> modelConnections_;
    std::vector<int> need_;
    // What each column's free texts (names, places) need.
    std::vector<int> textNeed_;
    std::optional<GlyphWidths> plain_;
    QFont plainFont_;
    std::optional<GlyphWidths> marked_; // of the last cell font of its own measured
    QFont markedFont_;
    bool busy_ = false;
    // The rows measured in every column since the rows last changed (none when last <
    // first).
    int measuredFirst_ = 0;
    int measuredLast_ = -1;
    bool measuring_ = false;
    bool shownPending_ = false;
    // Each head's text and the width its widest line (or word) takes.
    struct HeadWidth
    {
        QString text;
        int width = -1;
    };
    std::vector<HeadWidth> heads_;
    QFont headFont_;
    bool headsWrap_ = false;
    int headPad_ = -1;
    int headLines_ = 0; // a grid's head lines, where its heads wrap
};

QHeaderView *columnHeader(QAbstractItemView *view)
{
    if (auto *table = qobject_cast<QTableView *>(view))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<QTreeView *>(view))
        return tree->header();
    return nullptr;
}

} // namespace

bool insideComposite(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractItemView *>(p)
            || qobject_cast<const QLineEdit *>(p))
            return true;
    return false;
}

QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

namespace {

// The width a line field needs to show text whole: its frame, its margins and the
// buttons it carries at its ends, and the text.
int lineFieldNeed(const QLineEdit *e, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    // QLineEdit's own margin of 2 on either side, and a pixel for the caret.
    int chrome = 2 * frame + 2 * 2 + e->textMargins().left() + e->textMargins().right() + 1;
    for (const QObject *o : e->children())
        if (auto *b = qobject_cast<const QToolButton *>(o); b && !b->isHidden())
            chrome += b->width() + 2;
    return chrome + e->fontMetrics().horizontalAdvance(text);
}

int controlNeed(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
            return 0;
        return label->sizeHint().width();
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const auto *b = static_cast<const QAbstractButton *>(w);
        return b->text().isEmpty() ? 0 : b->sizeHint().width();
    }
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        if (b->text().isEmpty() || !b->icon().isNull())
            return 0;
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                           + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return b->fontMetrics().horizontalAdvance(withoutMnemonic(b->text())) + margin;
    }
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return lineFieldNeed(e, fieldFitText(e));
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return comboFitWidth(combo);
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->sizeHint().width();
    return 0;
}

bool overlapsVertically(const QRect &a, const QRect &b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// A plain container the window places by fixed geometry: one of its controls that
// meets its right edge may widen it.
bool isFixedContainer(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (w->isWindow() || !parent || (parent->layout() && parent->layout()->indexOf(const_cast<QWidget *>(w)) >= 0))
        return false;
    const char *cls = w->metaObject()->className();
    return qstrcmp(cls, "QFrame") == 0 || qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QGroupBox") == 0
           || qstrcmp(cls, "korvall::Panel3D") == 0;
}

void widen(QWidget *w, int need, const QWidget *window)
{
    QWidget *parent = w->parentWidget();
    const QRect g = w->geometry();
    const bool leftward = [&] {
        auto *label = qobject_cast<QLabel *>(w);
        return label && (label->alignment() & Qt::AlignRight);
    }();
    int limit = leftward ? 0 : parent->width();
    for (QObject *o : parent->children()) {
        auto *s = qobject_cast<QWidget *>(o);
        if (!s || s == w || s->isWindow() || s->isHidden())
            continue;
        const QRect sg = s->geometry();
        if (!overlapsVertically(g, sg))
            continue;
        if (!leftward && sg.left() > g.left())
            limit = std::min(limit, sg.left());
        else if (leftward && sg.right() < g.right())
            limit = std::max(limit, sg.right() + 1);
    }
    if (leftward) {
        const int left = std::max(limit, g.right() + 1 - need);
        if (left < g.left())
            w->setGeometry(left, g.top(), g.right() + 1 - left, g.height());
        return;
    }
    // Only the container's edge in the way: the container widens first, where it can.
    if (limit == parent->width() && g.left() + need > limit && parent != window && isFixedContainer(parent)) {
        widen(parent, parent->width() + g.left() + need - limit, window);
        limit = parent->width();
    }
    // A button hemmed in on its right (the next button of its row) grows to the left,
    // keeping the gap its row has on the right: its text is centred, so the row keeps
    // its look. Only what the left cannot give is taken from the gap.
    if (qobject_cast<QPushButton *>(w) && g.left() + need > limit) {
        int leftLimit = 0;
        for (QObject *o : parent->children()) {
            auto *s = qobject_cast<QWidget *>(o);
            if (!s || s == w || s->isWindow() || s->isHidden())
                continue;
            const QRect sg = s->geometry();
            if (overlapsVertically(g, sg) && sg.left() < g.left())
                leftLimit = std::max(leftLimit, sg.right() + 1);
        }
        const int left = std::min(g.left(), std::max(leftLimit, g.right() + 1 - need));
        const int right = std::max(g.right(), std::min(limit - 1, left + need - 1));
        w->setGeometry(left, g.top(), right + 1 - left, g.height());
        return;
    }
    const int width = std::min(need, limit - g.left());
    if (width > g.width())
        w->resize(width, g.height());
}

class ContentFitFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        const bool inFrame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) != nullptr;
        const Qt::WindowType type = w->windowType();
        const bool ownWindow = w->isWindow() && (type == Qt::Window || type == Qt::Dialog)
                               && !qobject_cast<QMdiSubWindow *>(w);
        if (!inFrame && !ownWindow)
            return false;
        // The window's size first: containers it sizes to itself give their controls
        // room only then.
        fitWindowToButtons(w);
        fitControlsToText(w);
        for (QAbstractItemView *view : w->findChildren<QAbstractItemView *>())
            fitKeyColumns(view);
        return false;
    }
};

} // namespace

QString fieldFitText(const QWidget *field)
{
    if (auto *date = qobject_cast<const DateEdit *>(field)) {
        const QString sign(date->dateSign());
        return QStringLiteral("00") + sign + QStringLiteral("00") + sign + QStringLiteral("0000");
    }
    if (auto *input = qobject_cast<const InputEdit *>(field))
        return input->displayedText();
    if (auto *e = qobject_cast<const QLineEdit *>(field))
        return e->displayText();
    return QString();
}

int comboFitWidth(const QComboBox *combo, int widest)
{
    if (!combo)
        return 0;
    const QFontMetrics fm = combo->fontMetrics();
    int text = fm.horizontalAdvance(combo->currentText());
    for (int i = 0; i < combo->count(); ++i)
        text = std::max(text, fm.horizontalAdvance(combo->itemText(i)));
    if (text == 0)
        return 0;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    // The edit field's own margins and the caret beside the text.
    const QSize contents(text + 2 * 2 + 1, fm.height());
    const int need = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contents, combo).width();
    return std::min(need, widest);
}

void fitKeyColumns(QAbstractItemView *view)
{
    if (!view)
        return;
    QHeaderView *header = columnHeader(view);
    if (!header)
        return;
    const QString name = QStringLiteral("korvall_keyColumnFitter");
    if (auto *fitter = dynamic_cast<KeyColumnFitter *>(header->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))) {
        // A model put in since: watch that one.
        fitter->attachModel();
        return;
    }
    (new KeyColumnFitter(view, header, view->inherits("korvall::SpreadGrid")))->setObjectName(name);
}

void fitControlsToText(QWidget *window)
{
    if (!window)
        return;
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        if (w->isWindow() || insideComposite(w, window))
            continue;
        QWidget *parent = w->parentWidget();
        // Laid-out controls get their size from their layout.
        if (!parent || (parent->layout() && parent->layout()->indexOf(w) >= 0))
            continue;
        const int need = controlNeed(w);
        if (need > w->width())
            widen(w, need, window);
    }
}

void fitWindowToButtons(QWidget *window)
{
    if (!window)
        return;
    QWidget *frame = window;
    QSize room;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        if (sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
            return;
        frame = sub;
        if (sub->mdiArea())
            room = sub->mdiArea()->viewport()->size();
    } else if (window->isWindow()) {
        if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        if (QScreen *screen = window->screen())
            room = screen->availableGeometry().size();
    } else {
        return;
    }
    constexpr int kMargin = 8;
    const auto resizeTo = [frame, window](const QSize &size) {
        const QSize extra = frame->size() - window->size();
        frame->resize(size);
        if (frame != window)
            window->resize(size - extra);
    };
    int clipped = -1;
    QSize before;
    // A container the window sizes to itself may still clip a button after one step.
    for (int step = 0; step < 4; ++step) {
        int dx = 0, dy = 0;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            if (!b->isVisibleTo(window) || insideComposite(b, window) || qobject_cast<QTabBar *>(b->parentWidget())
                || (b->text().isEmpty() && b->icon().isNull()))
                continue;
            const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
            // What the window and the containers around the button let through.
            QRect clip = window->rect();
            for (QWidget *p = b->parentWidget(); p && p != window; p = p->parentWidget())
                clip &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
            if (r.right() > clip.right())
                dx = std::max(dx, r.right() - clip.right() + kMargin);
            if (r.bottom() > clip.bottom())
                dy = std::max(dy, r.bottom() - clip.bottom() + kMargin);
        }
        if (dx == 0 && dy == 0)
            return;
        // A button a container of fixed size clips stays clipped however large the
        // window: the window keeps the size it had then.
        if (clipped >= 0 && dx + dy >= clipped) {
            resizeTo(before);
            return;
        }
        clipped = dx + dy;
        // Grown only, and only as far as the room allows: a window already larger
        // than the workspace keeps its size.
        const QSize now = frame->size();
        QSize size = now + QSize(dx, dy);
        if (room.isValid())
            size = size.boundedTo(room).expandedTo(now);
        if (size == now)
            return;
        before = now;
        resizeTo(size);
        if (room.isValid() && frame != window) {
            const QPoint at(std::clamp(frame->x(), 0, std::max(0, room.width() - size.width())),
                            std::clamp(frame->y(), 0, std::max(0, room.height() - size.height())));
            frame->move(at);
        }
    }
}

void installContentFit()
{
    static QPointer<ContentFitFilter> filter;
    if (filter || !qApp)
        return;
    filter = new ContentFitFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace korvall
