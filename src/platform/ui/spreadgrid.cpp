#include "spreadgrid.h"

#include "colors.h"
#include "contentfit.h"
#include "inputcharacters.h"
#include "spreadgriddelegate.h"
#include "spreadgridheader.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>

namespace korvall {

SpreadGrid::SpreadGrid(QWidget *parent)
    : QTableView(parent), model_(new SpreadGridModel(this)), header_(new SpreadGridHeader(this))
{
    setHorizontalHeader(header_);
    setVerticalHeader(new SpreadGridRowHeader(this));
    setModel(model_);
    setItemDelegate(new SpreadGridDelegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(charWidth() * 9 + 4);
    horizontalHeader()->setMinimumSectionSize(0);
    // The table view draws each solid grid line a pixel at a time; the grid draws
    // them as filled strips instead (paintEvent).
    QTableView::setGridStyle(Qt::NoPen);

    connect(model_, &SpreadGridModel::userChanged, this, [this](int col, int row) { emit change(col, row); });
    connect(model_, &SpreadGridModel::rowHiddenChanged, this,
            [this](int row, bool hidden) { QTableView::setRowHidden(row - 1, hidden); });
    connect(model_, &SpreadGridModel::colHiddenChanged, this, [this](int col, bool) { applyColWidth(col); });
    connect(model_, &SpreadGridModel::colWidthChanged, this, [this](int col) { applyColWidth(col); });
    connect(model_, &SpreadGridModel::headGroupsChanged, this, [this] {
        header_->updateGeometry();
        header_->viewport()->update();
        updateGeometries();
    });
    // A reset (new size) loses the view's hidden sections and widths.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyAllColWidths();
        hideMarkedRows(1, model_->maxRows());
    });
    // Rows put in place of those before: the view forgets what it held of the old rows
    // (editor, pick, current cell) and takes the columns' own widths again, as after a
    // reset; the row heads keep their sections, whose hidden marks the model corrects
    // where they differ.
    connect(model_, &SpreadGridModel::rowsReplaced, this, [this] {
        QTableView::reset();
        applyAllColWidths();
    });
    // The header shifts the hidden rows below an insertion itself; rows inserted come
    // in shown, and rows added in bulk may carry their own hidden mark.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        hideMarkedRows(first + 1, last + 1);
    });
    // The keyboard leaving the grid (or coming to it) is an event of the grid's own, so
    // that what its handlers do belongs to the grid's window, whichever window the focus
    // went to.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool wasIn = old && (old == this || isAncestorOf(old));
        const bool isIn = now && (now == this || isAncestorOf(now));
        if (wasIn != isIn) {
            FocusMoved moved(isIn);
            QCoreApplication::sendEvent(this, &moved);
        }
    });
    // Widths are given in characters of a font the program may not have: a column
    // still shows its keys whole.
    fitKeyColumns(this);
}

const QEvent::Type SpreadGrid::FocusMoved::kType = QEvent::Type(QEvent::registerEventType());

bool SpreadGrid::event(QEvent *e)
{
    if (e->type() != FocusMoved::kType)
        return QTableView::event(e);
    if (static_cast<FocusMoved *>(e)->in) {
        keptOnLeaving_ = false;
        emit gotFocus();
        return true;
    }
    keptOnLeaving_ = false;
    if (activeRow() > 0) {
        bool cancel = false; // the focus goes whatever the handler says
        emit leaveCell(activeCol(), activeRow(), -1, -1, &cancel);
        keptOnLeaving_ = cancel;
    }
    emit lostFocus();
    return true;
}

SpreadGrid::~SpreadGrid()
{
    // The focus moves while the widget is torn down; no report from a dying grid.
    disconnect(focusWatch_);
}

void SpreadGrid::hideMarkedRows(int row, int row2)
{
    int first = row;
    while (first <= row2 && !model_->isRowHidden(first))
        ++first;
    if (first > row2)
        return;
    // The row heads place every row anew after each section hidden while they update,
    // and report each one for a repaint of its own: a long list hidden row by row
    // costs a pass over all rows a row. Held still and quiet, they take the rows
    // hidden in one pass; the rows are then laid out and painted once.
    QHeaderView *heads = verticalHeader();
    const bool updates = heads->updatesEnabled();
    {
        const QSignalBlocker quiet(heads);
        heads->setUpdatesEnabled(false);
        for (int r = first; r <= row2; ++r)
            if (model_->isRowHidden(r))
                heads->setSectionHidden(r - 1, true);
        heads->setUpdatesEnabled(updates);
    }
    updateGeometries();
    viewport()->update();
}

void SpreadGrid::setCellOverflow(bool on)
{
    cellOverflow_ = on;
    viewport()->update();
}

int SpreadGrid::charWidth() const
{
    return std::max(1, fontMetrics().averageCharWidth());
}

void SpreadGrid::applyColWidth(int col)
{
    const double w = model_->colWidth(col);
    const bool hidden = model_->isColHidden(col) || w == 0;
    setColumnHidden(col - 1, hidden);
    if (!hidden && w > 0)
        setColumnWidth(col - 1, int(w * charWidth() + 0.5) + 4);
}

void SpreadGrid::applyAllColWidths()
{
    for (int c = 1; c <= model_->maxCols(); ++c)
        applyColWidth(c);
}

double SpreadGrid::colWidth(int col) const
{
    const double w = model_->colWidth(col);
    if (w >= 0)
        return w;
    return double(columnWidth(col - 1) - 4) / charWidth();
}

void SpreadGrid::setRowForeColorNumber(int row, int n) { setRowForeColor(row, standardColor(n)); }
void SpreadGrid::setRowBackColorNumber(int row, int n) { setRowBackColor(row, standardColor(n)); }

void SpreadGrid::setGridBackColor(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

void SpreadGrid::setGridForeColor(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

void SpreadGrid::setShadowColor(const QColor &c)
{
    shadow_ = c;
    header_->viewport()->update();
    QPalette p = verticalHeader()->palette();
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Window, c);
    verticalHeader()->setPalette(p);
    verticalHeader()->setAutoFillBackground(true);
}

void SpreadGrid::setHeadLines(int lines)
{
    header_->setLines(lines);
    updateGeometries();
}

void SpreadGrid::setRowHeadWidth(double chars)
{
    if (chars <= 0) {
        verticalHeader()->hide();
        return;
    }
    verticalHeader()->show();
    verticalHeader()->setFixedWidth(int(chars * charWidth() + 0.5) + 4);
}

// ---------------------------------------------------------------- grid lines

void SpreadGrid::setGridStyle(Qt::PenStyle style)
{
    ownGridLines_ = style == Qt::SolidLine;
    QTableView::setGridStyle(ownGridLines_ ? Qt::NoPen : style);
}

Qt::PenStyle SpreadGrid::gridStyle() const
{
    return ownGridLines_ ? Qt::SolidLine : QTableView::gridStyle();
}

void SpreadGrid::paintEvent(QPaintEvent *event)
{
    // The view keeps the grid's one-pixel room between the cells (showGrid) and paints
    // them with no line of its own (Qt::NoPen); the lines follow.
    QTableView::paintEvent(event);
    if (ownGridLines_ && showGrid() && QTableView::gridStyle() == Qt::NoPen)
        paintGridLines(event->region());
}

void SpreadGrid::paintGridLines(const QRegion &region)
{
    // The table view's own pass, line for line: a line under each shown row and one at
    // the right of each shown column across each part of the region, cut at the last
    // row and column. At a pixel ratio of 1 a pen one pixel wide covers the pixels of
    // the line's points; a strip of them is filled at once instead of pixel by pixel,
    // and a pixel where two lines cross takes the colour twice, as it does from the
    // view.
    const QHeaderView *rows = verticalHeader();
    const QHeaderView *cols = horizontalHeader();
    if (rows->count() == 0 || cols->count() == 0 || !itemDelegate())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    const bool alternate = alternatingRowColors();
    const int lastX = cols->length() - cols->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    // The first row's and column's own line too, where the style asks for it and no
    // head stands there.
    const bool whenHidden = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    QPainter painter(viewport());
    // At a pixel ratio other than 1 the pen's half pixel falls where the strip's
    // rounding does not follow it: the lines are drawn as the view draws them.
    const bool strips = qFuzzyCompare(viewport()->devicePixelRatioF(), 1.0)
        && qFuzzyCompare(painter.device()->devicePixelRatioF(), 1.0);
    if (!strips)
        painter.setPen(QPen(colour, 1, Qt::SolidLine));
    const auto line = [&painter, &colour, strips](int x1, int y1, int x2, int y2) {
        if (strips)
            painter.fillRect(QRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1), colour);
        else
            painter.drawLine(x1, y1, x2, y2);
    };
    for (QRect dirty : region) {
        dirty.setBottom(qMin(dirty.bottom(), lastY));
        if (rightToLeft)
            dirty.setLeft(qMax(dirty.left(), viewport()->width() - lastX));
        else
            dirty.setRight(qMin(dirty.right(), lastX));
        if (!dirty.isValid())
            continue;
        int left = cols->visualIndexAt(dirty.left());
        int right = cols->visualIndexAt(dirty.right());
        if (rightToLeft)
            qSwap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = cols->count() - 1;
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        int top = 0;
        if (alternate && rows->sectionsHidden()) {
            // The view starts from the first row at the top of the viewport here.
            const int offset = rows->offset();
            for (int y = 0; ((y += rows->sectionSize(top)) <= offset) && (top < bottom); ++top) {
            }
        } else {
            top = rows->visualIndexAt(dirty.top());
        }
        if (top == -1 || top > bottom)
            continue;
        while (rows->isSectionHidden(rows->logicalIndex(bottom)))
            --bottom;
        for (int v = top; v <= bottom; ++v) {
            const int row = rows->logicalIndex(v);
            if (rows->isSectionHidden(row))
                continue;
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            line(dirty.left(), y, dirty.right(), y);
        }
        for (int h = left; h <= right; ++h) {
            const int col = cols->logicalIndex(h);
            if (cols->isSectionHidden(col))
                continue;
            int x = columnViewportPosition(col);
            if (!rightToLeft)
                x += columnWidth(col) - 1;
            line(x, dirty.top(), x, dirty.bottom());
        }
        if (whenHidden && cols->isHidden()) {
            const int row = rows->logicalIndex(top);
            if (!rows->isSectionHidden(row)) {
                const int y = rowViewportPosition(row);
                if (y == dirty.top())
                    line(dirty.left(), y, dirty.right(), y);
            }
        }
        if (whenHidden && rows->isHidden()) {
            const int col = cols->logicalIndex(left);
            if (!cols->isSectionHidden(col)) {
                int x = columnViewportPosition(col);
                if (rightToLeft)
                    x += columnWidth(left) - 1;
                if ((!rightToLeft && x == dirty.left()) || (rightToLeft && x == dirty.right()))
                    line(x, dirty.top(), x, dirty.bottom());
            }
        }
    }
}

// ---------------------------------------------------------------- cursor

int SpreadGrid::activeCol() const
{
    QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

int SpreadGrid::activeRow() const
{
    QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void SpreadGrid::moveTo(int col, int row)
{
    QModelIndex i = model_->index(row - 1, col - 1);
    if (!i.isValid())
        return;
    const bool was = programMove_;
    programMove_ = true;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows)
        how |= QItemSelectionModel::Rows;
    if (mode_ == MultiSelect)
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    else
        selectionModel()->setCurrentIndex(i, how);
    scrollTo(i);
    programMove_ = was;
}

void SpreadGrid::setActiveCell(int col, int row)
{
    if (state() == EditingState)
        closePersistentEditor(currentIndex());
    executeDelayedItemsLayout();
    moveTo(std::clamp(col, 1, std::max(1, maxCols())), std::clamp(row, 1, std::max(1, maxRows())));
}

int SpreadGrid::topRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : r + 1;
}

void SpreadGrid::setTopRow(int row)
{
    if (row < 1 || row > maxRows())
        return;
    executeDelayedItemsLayout();
    scrollTo(model_->index(row - 1, std::max(0, leftCol() - 1)), PositionAtTop);
}

int SpreadGrid::bottomRow() const
{
    const int r = rowAt(viewport()->height() - 1);
    return r < 0 ? maxRows() : r + 1;
}

int SpreadGrid::leftCol() const
{
    const int c = columnAt(0);
    return c < 0 ? 0 : c + 1;
}

void SpreadGrid::setLeftCol(int col)
{
    if (col < 1 || col > maxCols())
        return;
    horizontalScrollBar()->setValue(columnViewportPosition(col - 1) + horizontalOffset());
}

bool SpreadGrid::cellAt(const QPoint &p, int *col, int *row) const
{
    int c = columnAt(p.x()), r = rowAt(p.y());
    if (p.y() < 0 && p.y() >= -header_->height() && c >= 0) {
        *col = c + 1;
        *row = 0;
        return true;
    }
    if (p.x() < 0 && r >= 0) {
        *col = 0;
        *row = r + 1;
        return true;
    }
    if (c < 0 || r < 0)
        return false;
    *col = c + 1;
    *row = r + 1;
    return true;
}

QRect SpreadGrid::cellRect(int col, int row) const
{
    return visualRect(model_->index(row - 1, col - 1));
}

bool SpreadGrid::requestMove(int newCol, int newRow)
{
    if (programMove_)
        return true;
    const int col = activeCol(), row = activeRow();
    if (col == newCol && row == newRow)
        return true;
    if (row == 0) {
        // No row chosen yet (a grid just filled): the first row chosen is a row change
        // all the same, its reads run as for any other; no cell is left.
        bool cancel = false;
        if (newRow > 0)
            emit leaveRow(0, newRow, &cancel);
        return !cancel;
    }
    if (state() == EditingState) {
        // An arrow key out of an open edit: take the edit in first, as a click on
        // another cell does, so leaveCell sees the cell as typed.
        QWidget *editor = QApplication::focusWidget();
        if (editor && viewport()->isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    bool cancel = false;
    emit leaveCell(col, row, newCol, newRow, &cancel);
    if (cancel)
        return false;
    if (newRow != row) {
        emit leaveRow(row, newRow, &cancel);
        if (cancel)
            return false;
    }
    return true;
}

QModelIndex SpreadGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && (action == MoveNext || action == MovePrevious)) {
        // Tab past the last cell (or back before the first) is the grid's advance.
        int lastCol = maxCols();
        while (lastCol > 1 && isColumnHidden(lastCol - 1))
            --lastCol;
        int firstCol = 1;
        while (firstCol < maxCols() && isColumnHidden(firstCol - 1))
            ++firstCol;
        if (action == MoveNext && cur.row() + 1 == maxRows() && cur.column() + 1 >= lastCol) {
            emit advance(true);
            return cur;
        }
        if (action == MovePrevious && cur.row() == 0 && cur.column() + 1 <= firstCol) {
            emit advance(false);
            return cur;
        }
    }
    QModelIndex target = QTableView::moveCursor(action, modifiers);
    if (!target.isValid() || !cur.isValid() || target == cur)
        return target;
    if (!requestMove(target.column() + 1, target.row() + 1))
        return cur;
    return target;
}

void SpreadGrid::keyboardSearch(const QString &search)
{
    if (search.isEmpty() || model_->rowCount() == 0 || model_->columnCount() == 0)
        return;
    // Keys typed on name one row together, as the view's own search takes them, but
    // judged by when the user typed them (the window system's time of each key), not by
    // when they are handled: the reads of a row chosen on the way are no pause of the
    // user's. A new search starts after a pause longer than the keyboard input interval.
    // A key without the window system's time (one the program or a test made) is timed
    // as it is handled, as the view times every key.
    if (!searchHandled_.isValid())
        searchHandled_.start();
    const bool stamped = keyTypedAt_ != 0;
    const qint64 at = stamped ? qint64(keyTypedAt_) : searchHandled_.elapsed();
    const qint64 gap = at - searchTypedAt_;
    const bool together = !searchText_.isEmpty() && stamped == searchStamped_ && gap >= 0
        && gap <= QApplication::keyboardInputInterval();
    searchText_ = together ? searchText_ + search : search;
    searchTypedAt_ = at;
    searchStamped_ = stamped;
    const QModelIndex from = currentIndex();
    QModelIndex start = from.isValid() ? from : model_->index(0, 0);
    // A new search, or one letter typed again ("aaa" walks the rows that begin with it),
    // starts from the row after the current one.
    const bool sameKey = searchText_.size() > 1 && searchText_.count(searchText_.back()) == searchText_.size();
    if ((!together && from.isValid()) || sameKey)
        start = model_->index(start.row() + 1 < model_->rowCount() ? start.row() + 1 : 0, start.column());
    const QString named = sameKey ? QString(searchText_.back()) : searchText_;
    QModelIndex to;
    for (const QModelIndex &hit : model_->match(start, Qt::DisplayRole, named, -1, Qt::MatchStartsWith | Qt::MatchWrap)) {
        if (!isRowHidden(hit.row()) && (model_->flags(hit) & Qt::ItemIsEnabled)) {
            to = hit;
            break;
        }
    }
    // The row is chosen as a key or a click chooses it, the handlers seeing the row before
    // as the active one (and able to keep it).
    if (!to.isValid() || to == from)
        return;
    if (!from.isValid())
        selectionModel()->clear();
    if (requestMove(to.column() + 1, to.row() + 1))
        moveTo(to.column() + 1, to.row() + 1);
}

// ---------------------------------------------------------------- selection

bool SpreadGrid::selectedBlock(int *col, int *row, int *col2, int *row2) const
{
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    if (sel.isEmpty())
        return false;
    int c1 = INT_MAX, r1 = INT_MAX, c2 = 0, r2 = 0;
    for (const QModelIndex &i : sel) {
        c1 = std::min(c1, i.column() + 1);
        r1 = std::min(r1, i.row() + 1);
        c2 = std::max(c2, i.column() + 1);
        r2 = std::max(r2, i.row() + 1);
    }
    *col = c1;
    *row = r1;
    *col2 = c2;
    *row2 = r2;
    return true;
}

bool SpreadGrid::isBlockSelected() const
{
    // The cursor's own cell (or row, in the row modes) is not a block.
    int c1, r1, c2, r2;
    if (!selectedBlock(&c1, &r1, &c2, &r2))
        return false;
    if (r1 != r2)
        return true;
    if (selectionBehavior() == SelectRows)
        return r1 != activeRow();
    return c1 != c2;
}

void SpreadGrid::setSelectedBlock(int col, int row, int col2, int row2)
{
    if (col == -1 || col2 == -1) {
        col = 1;
        col2 = maxCols();
    }
    if (row == -1 || row2 == -1) {
        row = 1;
        row2 = maxRows();
    }
    QItemSelection s(model_->index(std::min(row, row2) - 1, std::min(col, col2) - 1),
                     model_->index(std::max(row, row2) - 1, std::max(col, col2) - 1));
    selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
}

void SpreadGrid::clearSelection()
{
    selectionModel()->clearSelection();
}

bool SpreadGrid::isRowSelected(int row) const
{
    return selectionModel()->isRowSelected(row - 1, {});
}

void SpreadGrid::setRowSelected(int row, bool on)
{
    if (row < 1 || row > maxRows() || maxCols() < 1)
        return;
    QItemSelection s(model_->index(row - 1, 0), model_->index(row - 1, maxCols() - 1));
    selectionModel()->select(s, on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

QList<int> SpreadGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows.append(i.row() + 1);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SpreadGrid::setOperationMode(OperationMode m)
{
    mode_ = m;
    model_->setReadOnly(m == ReadOnly || m >= SingleSelect);
    switch (m) {
    case Normal:
    case ReadOnly:
        setSelectionBehavior(SelectItems);
        setSelectionMode(ContiguousSelection);
        break;
    case RowMode:
        setSelectionBehavior(SelectRows);
        setSelectionMode(ContiguousSelection);
        break;
    case SingleSelect:
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        break;
    case MultiSelect:
        setSelectionBehavior(SelectRows);
        setSelectionMode(MultiSelection);
        break;
    case ExtendedSelect:
        setSelectionBehavior(SelectRows);
        setSelectionMode(ExtendedSelection);
        break;
    }
}

// ---------------------------------------------------------------- editing

bool SpreadGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!index.isValid())
        return false;
    const int col = index.column() + 1, row = index.row() + 1;
    if (trigger != NoEditTriggers && (model_->isReadOnly() || model_->isLocked(col, row))) {
        if (trigger == AllEditTriggers || trigger == AnyKeyPressed || trigger == EditKeyPressed)
            return false;
    }
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (state() == EditingState || indexWidget(index) != nullptr || trigger != NoEditTriggers) {
        editCol_ = col;
        editRow_ = row;
        editStartText_ = model_->text(col, row);
        emit editMode(col, row, 1, false);
    }
    return true;
}

void SpreadGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (editRow_ > 0) {
        const int col = editCol_, row = editRow_;
        editCol_ = editRow_ = 0;
        emit editMode(col, row, 0, model_->text(col, row) != editStartText_);
    }
    // Leaving the editor with Tab or Enter moves the cursor as those keys do outside
    // it, without opening the next cell's editor.
    CursorAction action;
    if (hint == QAbstractItemDelegate::EditNextItem)
        action = MoveNext;
    else if (hint == QAbstractItemDelegate::EditPreviousItem)
        action = MovePrevious;
    else if (hint == QAbstractItemDelegate::SubmitModelCache && enterAction_ != EnterNone)
        action = enterAction_ == EnterDown ? MoveDown : MoveNext;
    else
        return;
    QModelIndex to = moveCursor(action, Qt::NoModifier);
    if (to.isValid() && to != currentIndex()) {
        programMove_ = true;
        setCurrentIndex(to);
        programMove_ = false;
    }
}

void SpreadGrid::toggleCheck(int col, int row)
{
    if (model_->isReadOnly() || model_->isLocked(col, row) || model_->format(col, row).kind != CellKind::Check)
        return;
    const bool on = !model_->isChecked(col, row);
    model_->setData(model_->index(row - 1, col - 1), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    emit buttonClicked(col, row, on ? 1 : 0);
}

// ---------------------------------------------------------------- keys

bool SpreadGrid::eventFilter(QObject *o, QEvent *e)
{
    // Keys typed in a cell's editor reach the window's key handlers first.
    static bool resending = false;
    if (e->type() == QEvent::KeyPress && !resending && o->isWidgetType() && isAncestorOf(static_cast<QWidget *>(o))) {
        auto *ke = static_cast<QKeyEvent *>(e);
        int key = ke->key();
        emit keyDown(&key, ke->modifiers());
        if (key == 0)
            return true;
        if (!ke->text().isEmpty() && ke->text()[0].isPrint()) {
            QChar ch = ke->text()[0];
            const QChar typed = ch;
            emit keyPress(&ch);
            if (ch.isNull())
                return true;
            if (ch != typed) {
                QKeyEvent changed(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(ch));
                resending = true;
                QCoreApplication::sendEvent(o, &changed);
                resending = false;
                return true;
            }
        }
    }
    return QTableView::eventFilter(o, e);
}

void SpreadGrid::keyPressEvent(QKeyEvent *e)
{
    // When the user typed it, for the row its text may name (keyboardSearch).
    const quint64 outerTypedAt = std::exchange(keyTypedAt_, e->timestamp());
    const auto restore = qScopeGuard([this, outerTypedAt] { keyTypedAt_ = outerTypedAt; });
    int key = e->key();
    emit keyDown(&key, e->modifiers());
    if (key == 0) {
        e->accept();
        return;
    }
    if (dragging_ && key == Qt::Key_Escape) {
        cancelDrag();
        return;
    }
    const int col = activeCol(), row = activeRow();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && state() != EditingState) {
        if (enterAction_ != EnterNone && row > 0) {
            QModelIndex to = moveCursor(enterAction_ == EnterDown ? MoveDown : MoveNext, e->modifiers());
            if (to.isValid() && to != currentIndex()) {
                programMove_ = true;
                setCurrentIndex(to);
                programMove_ = false;
            }
        }
        e->accept();
        return;
    }
    if (row > 0 && key == Qt::Key_Space && model_->format(col, row).kind == CellKind::Check) {
        toggleCheck(col, row);
        return;
    }
    if (row > 0 && key == Qt::Key_Space && model_->format(col, row).kind == CellKind::Button) {
        emit buttonClicked(col, row, 1);
        return;
    }
    if (row > 0 && key == Qt::Key_Delete && state() != EditingState) {
        // Delete empties an open cell, as typing over it would.
        if (!model_->isReadOnly() && !model_->isLocked(col, row) && !model_->text(col, row).isEmpty())
            model_->setData(model_->index(row - 1, col - 1), QString(), Qt::EditRole);
        e->accept();
        return;
    }
    if (!e->text().isEmpty() && e->text()[0].isPrint()) {
        QChar ch = e->text()[0];
        const QChar typed = ch;
        emit keyPress(&ch);
        if (ch.isNull()) {
            e->accept();
            return;
        }
        if (ch != typed) {
            QKeyEvent changed(QEvent::KeyPress, e->key(), e->modifiers(), QString(ch));
            QTableView::keyPressEvent(&changed);
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void SpreadGrid::inputMethodEvent(QInputMethodEvent *e)
{
    // A letter committed to the grid (one an input method composed: Í, á) is typed as its
    // key is: through the column's filter, into the cell's editor it opens, or as a row's
    // name in a list.
    if (typableAsKeys(e->commitString()) && e->preeditString().isEmpty() && e->replacementLength() == 0) {
        for (const TypedKey &k : keysTyping(e->commitString())) {
            QWidget *to = QApplication::focusWidget();
            QKeyEvent key(QEvent::KeyPress, k.key, k.modifiers, k.text);
            QCoreApplication::sendEvent(to && isAncestorOf(to) ? to : this, &key);
        }
        e->accept();
        return;
    }
    QTableView::inputMethodEvent(e);
}

// ---------------------------------------------------------------- mouse

void SpreadGrid::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    int col = 0, row = 0;
    const bool onCell = cellAt(pos, &col, &row);
    if (e->button() == Qt::RightButton) {
        rightDown_ = true;
        if (onCell)
            emit rightButtonDown(col, row, pos);
        e->accept();
        return;
    }
    if (e->button() == Qt::LeftButton && onCell && row > 0 && (col != activeCol() || row != activeRow())) {
        if (state() == EditingState) {
            // Take in the open edit first, so leaveCell sees the cell as typed.
            QWidget *editor = QApplication::focusWidget();
            if (editor && viewport()->isAncestorOf(editor)) {
                commitData(editor);
                closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
        }
        if (!requestMove(col, row)) {
            e->accept();
            return;
        }
        programMove_ = true;
        QTableView::mousePressEvent(e);
        programMove_ = false;
        return;
    }
    QTableView::mousePressEvent(e);
}

void SpreadGrid::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    int col = 0, row = 0;
    const bool onCell = cellAt(pos, &col, &row);
    if (e->button() == Qt::RightButton) {
        rightDown_ = false;
        if (dragging_) {
            finishDrag(e->globalPosition().toPoint());
        } else if (onCell) {
            emit rightButtonUp(col, row, pos);
            emit rightClick(col, row, e->globalPosition().toPoint());
        }
        e->accept();
        return;
    }
    QTableView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && onCell && row > 0 && col == activeCol() && row == activeRow()) {
        emit click(col, row);
        const CellKind k = model_->format(col, row).kind;
        if (k == CellKind::Check)
            toggleCheck(col, row);
        else if (k == CellKind::Button && !model_->isLocked(col, row))
            emit buttonClicked(col, row, 1);
    }
}

void SpreadGrid::mouseMoveEvent(QMouseEvent *e)
{
    if (dragging_) {
        QWidget *w = nullptr;
        if (SpreadGrid *g = gridAtGlobal(e->globalPosition().toPoint(), &w)) {
            int col = 0, row = 0;
            const QPoint p = g->viewport()->mapFromGlobal(e->globalPosition().toPoint());
            if (g->cellAt(p, &col, &row))
                emit g->dragOver(this, col, row);
            else
                emit g->dragOver(this, 0, 0);
        }
        e->accept();
        return;
    }
    if (rightDown_) {
        e->accept();
        return;
    }
    QTableView::mouseMoveEvent(e);
}

void SpreadGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    int col = 0, row = 0;
    if (e->button() == Qt::LeftButton && cellAt(e->position().toPoint(), &col, &row) && row > 0) {
        if (col != activeCol() || row != activeRow())
            return;
        emit dblClick(col, row);
        const CellKind k = model_->format(col, row).kind;
        if (k == CellKind::Check || k == CellKind::Button)
            return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

void SpreadGrid::focusInEvent(QFocusEvent *e)
{
    // Getting the focus never moves the cursor by itself (no leaveCell on entry).
    programMove_ = true;
    QTableView::focusInEvent(e);
    programMove_ = false;
}

void SpreadGrid::focusOutEvent(QFocusEvent *e)
{
    QTableView::focusOutEvent(e);
}

// ---------------------------------------------------------------- drag and drop

void SpreadGrid::beginDrag()
{
    dragging_ = true;
    setCursor(Qt::DragMoveCursor);
}

void SpreadGrid::cancelDrag()
{
    dragging_ = false;
    unsetCursor();
}

SpreadGrid *SpreadGrid::gridAtGlobal(const QPoint &global, QWidget **widget) const
{
    QWidget *w = QApplication::widgetAt(global);
    if (!w) {
        // Platforms without window stacking (offscreen): look through the shown windows.
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *top : tops) {
            if (!top->isVisible() || !top->geometry().contains(global))
                continue;
            QWidget *child = top->childAt(top->mapFromGlobal(global));
            w = child ? child : top;
            break;
        }
    }
    *widget = w;
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *g = qobject_cast<SpreadGrid *>(p))
            return g;
    return nullptr;
}

void SpreadGrid::finishDrag(const QPoint &global)
{
    cancelDrag();
    QWidget *w = nullptr;
    if (SpreadGrid *g = gridAtGlobal(global, &w)) {
        int col = 0, row = 0;
        if (!g->cellAt(g->viewport()->mapFromGlobal(global), &col, &row))
            col = row = 0;
        emit g->dropped(this, col, row);
        return;
    }
    if (w)
        emit droppedOn(w, global);
}

} // namespace korvall
