/*
 * Holds a grid's cells as strings in one row-major array, beside flag bits per cell and settings
 * per row and column. The program addresses them by 1-based column and row, row 0 being the heads;
 * Qt's views use 0-based indexes. Formats are pooled by number, and a cell differing from its
 * column has an entry in a sparse table, announced by its HasExtra flag. Setters report through
 * cellChanged or rangeChanged, which gather changes while redraw is off. Long lists arrive as a
 * RowBlock through appendRows. Texts may borrow characters from keepers, which must outlive the
 * cells pointing at them.
 */
#include "spreadgridmodel.h"

#include "textorder.h"

#include <QFont>
#include <QScopeGuard>
#include <algorithm>
#include <numeric>

namespace korvall {

namespace {

// Each cell's value goes and the cell is made blank, in one pass over the cells: a
// long list's room is not read once to free and again to clear.
void blankCells(QString *first, QString *last)
{
    // The memory is neither freed nor moved, so the array keeps its length and its room. An empty
    // range does nothing.
    for (; first != last; ++first) {
        std::destroy_at(first);
        std::construct_at(first);
    }
}

} // namespace

SpreadGridModel::SpreadGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // Format 0 is the default format, and formatOf falls back to it for a column outside the grid,
    // so the pool must never be empty.
    formats_.push_back(CellFormat());
}

// ---------------------------------------------------------------- size

void SpreadGridModel::resize(int cols, int rows)
{
    // Negative sizes count as zero. A change of either size is told as a model reset, so views
    // drop their indexes and selection; asking for the present size does nothing.
    cols = std::max(0, cols);
    rows = std::max(0, rows);
    if (cols == cols_ && rows == rows_)
        return;
    beginResetModel();
    // A cell's place is (row - 1) * columns + (col - 1), so a new width shifts every row after the
    // first. The kept cells are therefore moved one by one into new arrays. With 3 columns, column
    // 1 of row 2 is at place 3; with 5 columns it is at place 5.
    if (cols != cols_) {
        std::vector<QString> cells(size_t(rows) * cols);
        std::vector<quint8> flags(size_t(rows) * cols, 0);
        int keepRows = std::min(rows, rows_), keepCols = std::min(cols, cols_);
        for (int r = 0; r < keepRows; ++r)
            for (int c = 0; c < keepCols; ++c) {
                cells[size_t(r) * cols + c] = std::move(cells_[size_t(r) * cols_ + c]);
                flags[size_t(r) * cols + c] = flags_[size_t(r) * cols_ + c];
            }
        cells_.swap(cells);
        flags_.swap(flags);
        colInfo_.resize(size_t(cols));
    } else {
        // With the same width no cell changes its place, so the arrays only grow or shrink at the
        // end.
        cells_.resize(size_t(rows) * cols);
        flags_.resize(size_t(rows) * cols, 0);
    }
    // The keepers go only once the last cell is gone, since a borrowed text points into them.
    // While any row is left they all stay, because nothing records which keeper serves which row.
    rowInfo_.resize(size_t(rows));
    if (rows == 0)
        textKeepers_.clear();
    // Cells that fell outside keep no marks.
    for (auto it = extras_.begin(); it != extras_.end();) {
        // The key holds the row in its upper 32 bits and the column in its lower 32. An entry left
        // behind here would come back on a new cell if the grid grew again.
        int c = int(it.key() & 0xffffffffu), r = int(it.key() >> 32);
        if (c > cols || r > rows)
            it = extras_.erase(it);
        else
            ++it;
    }
    cols_ = cols;
    rows_ = rows;
    endResetModel();
}

void SpreadGridModel::setMaxRows(int rows) { resize(cols_, rows); }
void SpreadGridModel::setMaxCols(int cols) { resize(cols, rows_); }

int SpreadGridModel::dataRowCount() const
{
    // Searches upward from the last row, so it stops at the first row with text. Colours, formats
    // and flags do not count as data, and a grid without text gives 0.
    for (int r = rows_; r >= 1; --r)
        for (int c = 1; c <= cols_; ++c)
            if (!cells_[at(c, r)].isEmpty())
                return r;
    return 0;
}

int SpreadGridModel::dataColCount() const
{
    int last = 0;
    // Each row is searched from the right and only down to the best column so far. If row 1
    // reaches column 4, row 2 is looked at only in columns beyond 4.
    for (int r = 1; r <= rows_; ++r)
        for (int c = cols_; c > last; --c)
            if (!cells_[at(c, r)].isEmpty()) {
                last = c;
                break;
            }
    return last;
}

// ---------------------------------------------------------------- change reports

void SpreadGridModel::cellChanged(int col, int row)
{
    // A change of its own, even one made while a replace's rows are being told.
    tellingReplaced_ = false;
    // With redraw off nothing is emitted. A head change is remembered as one yes or no for all
    // heads, and a cell change widens the dirty block.
    if (!redraw_) {
        if (row == 0)
            headsDirtyWhileOff_ = true;
        else
            markDirty(col, row, col, row);
        return;
    }
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        return;
    }
    QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i);
}

void SpreadGridModel::rangeChanged(int col, int row, int col2, int row2, bool replaced)
{
    // Whatever a listener writes while this change is told is a change of its own,
    // and leaves the rest of this one told as any change.
    tellingReplaced_ = replaced;
    const auto told = qScopeGuard([this] { tellingReplaced_ = false; });
    if (!redraw_) {
        markDirty(col, std::max(row, 1), col2, row2);
        return;
    }
    if (rows_ == 0 || cols_ == 0)
        return;
    // Row 0 is cut off, since heads are not part of the model's rows. A block that normalizeBlock
    // left empty has its start past its end and is told to nobody.
    row = std::max(row, 1);
    if (row > row2 || col > col2)
        return;
    emit dataChanged(index(row - 1, col - 1), index(row2 - 1, col2 - 1));
}

void SpreadGridModel::markDirty(int col, int row, int col2, int row2)
{
    if (row > row2 || col > col2)
        return;
    // A dirty block whose last row lies before its first is the empty one, so the first change
    // replaces it instead of being joined to it.
    if (dirty_.row2 < dirty_.row) {
        dirty_ = {col, row, col2, row2};
        dirtyOnlyReplaced_ = tellingReplaced_;
        return;
    }
    // One ordinary change is enough to make the whole gathered block an ordinary one.
    dirtyOnlyReplaced_ = dirtyOnlyReplaced_ && tellingReplaced_;
    // The block is the smallest rectangle around all the changes. Changes at column 1, row 2 and
    // at column 5, row 9 give columns 1 to 5 of rows 2 to 9, so it can cover cells that did not
    // change.
    dirty_ = {std::min(dirty_.col, col), std::min(dirty_.row, row), std::max(dirty_.col2, col2),
              std::max(dirty_.row2, row2)};
}

void SpreadGridModel::setRedraw(bool on)
{
    // Switching off twice is the same as once; there is no count of nested calls. Only what goes
    // through cellChanged and rangeChanged is held back: rows inserted, removed, hidden or reset
    // are still told at once.
    if (on == redraw_)
        return;
    redraw_ = on;
    if (on) {
        // The block the changes touched, as far as the grid still has it.
        const Block d = dirty_;
        // Emptied before the signal, so that a listener that switches redraw off and writes starts
        // a block of its own. The copy is then cut to the present size, as rows may have been
        // deleted meanwhile and index() gives no valid index outside the grid.
        dirty_ = Block();
        const int col = std::max(d.col, 1), row = std::max(d.row, 1);
        const int col2 = std::min(d.col2, cols_), row2 = std::min(d.row2, rows_);
        tellingReplaced_ = dirtyOnlyReplaced_;
        dirtyOnlyReplaced_ = false;
        if (row <= row2 && col <= col2)
            emit dataChanged(index(row - 1, col - 1), index(row2 - 1, col2 - 1));
        tellingReplaced_ = false;
        // The heads are laid out again only when one of them changed.
        if (headsDirtyWhileOff_)
            emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - 1));
        headsDirtyWhileOff_ = false;
    }
}

void SpreadGridModel::normalizeBlock(int &col, int &row, int &col2, int &row2) const
{
    // A -1 at either end means all columns, or all rows, whatever the other end says. Ends given
    // in the wrong order are swapped.
    if (col == -1 || col2 == -1) {
        col = 1;
        col2 = cols_;
    }
    if (row == -1 || row2 == -1) {
        row = 1;
        row2 = rows_;
    }
    if (col > col2)
        std::swap(col, col2);
    if (row > row2)
        std::swap(row, row2);
    // Cutting comes after the swap, so a block wholly outside ends up with its start past its end:
    // column 7 to 7 in a grid of 5 becomes 7 to 5. Loops over it then do nothing, and callers need
    // no check of their own.
    col = std::max(col, 1);
    row = std::max(row, 1);
    col2 = std::min(col2, cols_);
    row2 = std::min(row2, rows_);
}

// ---------------------------------------------------------------- formats

int SpreadGridModel::formatIndex(const CellFormat &f)
{
    // An equal format is reused, so cells and columns hold a small number instead of a whole
    // format. Formats are never removed here, which keeps every number handed out earlier valid.
    // The search is linear and relies on the formats being few.
    for (size_t i = 0; i < formats_.size(); ++i)
        if (formats_[i] == f)
            return int(i);
    formats_.push_back(f);
    return int(formats_.size() - 1);
}

const CellFormat &SpreadGridModel::formatOf(int col, int row) const
{
    // Built once and shared by all heads; a column's own format does not reach its head.
    static const CellFormat head = [] {
        CellFormat f = CellFormat::staticText();
        f.align = Qt::AlignCenter;
        f.wordWrap = true;
        f.shadow = true;
        return f;
    }();
    if (col < 1 || col > cols_)
        return formats_[0];
    if (row == 0)
        return head;
    // The flag spares a hash lookup for the many cells without marks. An entry may exist only for
    // its colours, in which case its format is negative and the column's format applies.
    if (row >= 1 && row <= rows_ && (flags_[at(col, row)] & HasExtra)) {
        auto it = extras_.constFind(key(col, row));
        if (it != extras_.cend() && it->format >= 0)
            return formats_[size_t(it->format)];
    }
    return formats_[size_t(colInfo_[size_t(col - 1)].format)];
}

CellFormat SpreadGridModel::format(int col, int row) const { return formatOf(col, row); }

void SpreadGridModel::setColumnFormat(int col, const CellFormat &f)
{
    // Each column is told separately. Cells with a format of their own keep it; setBlockFormat
    // over whole columns is what takes those away.
    if (col == -1) {
        for (int c = 1; c <= cols_; ++c)
            setColumnFormat(c, f);
        return;
    }
    if (col < 1 || col > cols_)
        return;
    colInfo_[size_t(col - 1)].format = formatIndex(f);
    rangeChanged(col, 1, col, rows_);
}

SpreadGridModel::Extra &SpreadGridModel::extra(int col, int row)
{
    // Flag and entry are made together, since readers trust the flag and never look up an
    // unflagged cell. The caller must have checked that the cell is inside the grid.
    flags_[at(col, row)] |= HasExtra;
    return extras_[key(col, row)];
}

void SpreadGridModel::dropExtra(int col, int row)
{
    // Removes the entry only when neither a format nor a valid colour is left in it. Setters call
    // this after writing, so giving an invalid colour is how a cell's own colour is taken away.
    auto it = extras_.find(key(col, row));
    if (it != extras_.end() && it->format < 0 && !it->fore.isValid() && !it->back.isValid()) {
        extras_.erase(it);
        flags_[at(col, row)] &= quint8(~HasExtra);
    }
}

void SpreadGridModel::setCellFormat(int col, int row, const CellFormat &f)
{
    if (!inside(col, row))
        return;
    extra(col, row).format = formatIndex(f);
    cellChanged(col, row);
}

void SpreadGridModel::setBlockFormat(int col, int row, int col2, int row2, const CellFormat &f)
{
    normalizeBlock(col, row, col2, row2);
    // An empty grid takes this branch too, as the block is then rows 1 to 0 and matches rows_.
    // Columns can so be formatted before any row is loaded.
    if (row == 1 && row2 == rows_) {
        // A whole column: the column's own format, so the cells stay lean.
        int fi = formatIndex(f);
        for (int c = col; c <= col2; ++c) {
            colInfo_[size_t(c - 1)].format = fi;
            for (int r = 1; r <= rows_; ++r)
                if (flags_[at(c, r)] & HasExtra) {
                    // The cells' own formats must go, or they would hide the new column format. An
                    // entry that still carries a colour stays.
                    extras_[key(c, r)].format = -1;
                    dropExtra(c, r);
                }
        }
    } else {
        // The format is looked up once for the block, not once for each cell.
        int fi = formatIndex(f);
        for (int r = row; r <= row2; ++r)
            for (int c = col; c <= col2; ++c)
                extra(c, r).format = fi;
    }
    rangeChanged(col, row, col2, row2);
}

// ---------------------------------------------------------------- content

QString SpreadGridModel::value(int col, int row) const
{
    // A head comes back as it was set, and anything outside the grid as an empty string. For a
    // cell this is the stored text, where text() gives the shown one.
    if (row == 0)
        return (col >= 1 && col <= cols_) ? colInfo_[size_t(col - 1)].head : QString();
    if (!inside(col, row))
        return {};
    return handedOut(row, cells_[at(col, row)]);
}

QString SpreadGridModel::handedOut(int row, const QString &v) const
{
    // Only a string over characters it does not own (a keeper's) is copied; one with
    // data of its own (a shown number, say) is shared as any string is.
    if (!rowInfo_[size_t(row - 1)].borrowed || v.isEmpty() || const_cast<QString &>(v).data_ptr().d_ptr())
        return v;
    // This constructor copies the characters, so the result no longer depends on any keeper.
    return QString(v.constData(), v.size());
}

QString SpreadGridModel::text(int col, int row) const
{
    if (row == 0)
        return value(col, row);
    if (!inside(col, row))
        return {};
    const QString &v = cells_[at(col, row)];
    const CellFormat &f = formatOf(col, row);
    // Plain text is shown as stored, and an empty cell stays empty whatever its kind, so neither
    // goes through the formatting.
    if (f.kind == CellKind::Text || f.kind == CellKind::StaticText || v.isEmpty())
        return handedOut(row, v);
    // The result still passes through handedOut, since formatting may give back the stored string
    // itself.
    return handedOut(row, cell::displayText(f, v));
}

SpreadGridModel::ShownCell SpreadGridModel::shownCell(int col, int row) const
{
    ShownCell s;
    // Gathers in one call what painting or measuring would otherwise ask for role by role. The
    // text is not passed through handedOut, so in a borrowed row it may point at a keeper's
    // characters and holds only while the row's values do.
    if (row < 1 || !inside(col, row))
        return s;
    const QString &v = cells_[at(col, row)];
    const quint8 fl = flags_[at(col, row)];
    s.bold = fl & Bold;
    s.italic = fl & Italic;
    s.strikeOut = fl & StrikeOut;
    const CellFormat &f = formatOf(col, row);
    switch (f.kind) {
    case CellKind::Check:
        s.check = true;
        break;
    case CellKind::Picture:
        // Only tells whether the cell's value names a known picture; the icon itself comes from
        // data() under the decoration role.
        s.picture = pictures_.contains(v);
        break;
    case CellKind::Button:
        s.text = f.buttonText;
        break;
    case CellKind::Text:
    case CellKind::StaticText:
        s.text = v;
        break;
    default:
        s.text = v.isEmpty() ? v : cell::displayText(f, v);
        break;
    }
    return s;
}

void SpreadGridModel::setValue(int col, int row, const QString &v)
{
    // Row 0 writes the column's head, and it is reported even when the text is the same.
    if (row == 0) {
        if (col >= 1 && col <= cols_) {
            colInfo_[size_t(col - 1)].head = v;
            cellChanged(col, 0);
        }
        return;
    }
    if (!inside(col, row))
        return;
    QString &cell = cells_[at(col, row)];
    // An unchanged value is not reported, so writing the same list again causes no repainting.
    if (cell == v)
        return;
    cell = v;
    cellChanged(col, row);
}

void SpreadGridModel::setText(int col, int row, const QString &t)
{
    // For the program's own values. A text the kind can parse is stored in its parsed form; one it
    // cannot parse is stored as given, not refused. That is the difference from setInput.
    if (row != 0 && inside(col, row)) {
        const CellFormat &f = formatOf(col, row);
        if (f.kind != CellKind::Text && f.kind != CellKind::StaticText) {
            QString v;
            if (cell::parseInput(f, t, &v)) {
                setValue(col, row, v);
                return;
            }
        }
    }
    setValue(col, row, t);
}

bool SpreadGridModel::setInput(int col, int row, const QString &t)
{
    // For what a user typed: a text the kind cannot take gives false and leaves the cell
    // untouched. Heads are not inside the grid and so are refused. Locks are not looked at here;
    // setData does that first.
    if (!inside(col, row))
        return false;
    const CellFormat &f = formatOf(col, row);
    QString typed = t;
    // A number is read as the user writes it ("1.234,5"); the program's own values (the
    // register's "180.4") go in through setText.
    if (f.kind == CellKind::Number || f.kind == CellKind::Integer) {
        if (!readTypedNumber(t, typedNumberForm(f), &typed, nullptr))
            return false;
    }
    // For a number, typed now holds what readTypedNumber made of the input, so parseInput works on
    // that and not on the user's notation.
    QString v;
    if (!cell::parseInput(f, typed, &v))
        return false;
    setValue(col, row, v);
    return true;
}

// ---------------------------------------------------------------- locks

bool SpreadGridModel::isLocked(int col, int row) const
{
    if (row == 0)
        return true;
    if (!inside(col, row))
        return true;
    // A cell's own lock wins over its column's, in both directions. LockSet says that the cell has
    // a say and Locked what it says, so a cell can be open in a locked column.
    quint8 fl = flags_[at(col, row)];
    if (fl & LockSet)
        return fl & Locked;
    return colInfo_[size_t(col - 1)].locked;
}

void SpreadGridModel::setLocked(int col, int row, bool locked)
{
    if (!inside(col, row))
        return;
    quint8 &fl = flags_[at(col, row)];
    // Both bits are written every time: the old answer is cleared, the cell is marked as having
    // its own, and the new answer is put in. The other flags stay.
    fl = quint8((fl & ~Locked) | LockSet | (locked ? Locked : 0));
}

void SpreadGridModel::setColumnLocked(int col, bool locked)
{
    if (col == -1) {
        for (int c = 1; c <= cols_; ++c)
            setColumnLocked(c, locked);
        return;
    }
    if (col < 1 || col > cols_)
        return;
    colInfo_[size_t(col - 1)].locked = locked;
    // The cells' own locks are cleared so that the column's holds for all of them. A cell that
    // should differ must be set after its column.
    for (int r = 1; r <= rows_; ++r)
        flags_[at(col, r)] &= quint8(~(LockSet | Locked));
}

void SpreadGridModel::setBlockLocked(int col, int row, int col2, int row2, bool locked)
{
    normalizeBlock(col, row, col2, row2);
    // Whole columns go to the column setting, which rows added later follow as well. A smaller
    // block marks its cells one by one.
    if (row == 1 && row2 == rows_) {
        for (int c = col; c <= col2; ++c)
            setColumnLocked(c, locked);
        return;
    }
    for (int r = row; r <= row2; ++r)
        for (int c = col; c <= col2; ++c)
            setLocked(c, r, locked);
}

// ---------------------------------------------------------------- colours and fonts

QColor SpreadGridModel::foreColor(int col, int row) const
{
    if (!inside(col, row))
        return {};
    // The order is the cell's own colour, then the row's, then the column's. An invalid colour
    // means that none was set at any level.
    if (flags_[at(col, row)] & HasExtra) {
        auto it = extras_.constFind(key(col, row));
        if (it != extras_.cend() && it->fore.isValid())
            return it->fore;
    }
    const RowInfo &ri = rowInfo_[size_t(row - 1)];
    if (ri.hasFore)
        return QColor::fromRgb(ri.fore);
    return colInfo_[size_t(col - 1)].fore;
}

QColor SpreadGridModel::backColor(int col, int row) const
{
    if (!inside(col, row))
        return {};
    // Background follows the same order as text colour, but each is settled by itself: a cell may
    // take its text colour from the row and its background from the column.
    if (flags_[at(col, row)] & HasExtra) {
        auto it = extras_.constFind(key(col, row));
        if (it != extras_.cend() && it->back.isValid())
            return it->back;
    }
    const RowInfo &ri = rowInfo_[size_t(row - 1)];
    if (ri.hasBack)
        return QColor::fromRgb(ri.back);
    return colInfo_[size_t(col - 1)].back;
}

void SpreadGridModel::setForeColor(int col, int row, const QColor &c)
{
    if (!inside(col, row))
        return;
    // The entry is made first and dropped again if the colour was invalid and nothing else is in
    // it, so clearing a colour leaves no empty entry behind.
    extra(col, row).fore = c;
    dropExtra(col, row);
    cellChanged(col, row);
}

void SpreadGridModel::setBackColor(int col, int row, const QColor &c)
{
    if (!inside(col, row))
        return;
    extra(col, row).back = c;
    dropExtra(col, row);
    cellChanged(col, row);
}

void SpreadGridModel::setRowForeColor(int row, const QColor &c)
{
    if (row < 1 || row > rows_)
        return;
    RowInfo &ri = rowInfo_[size_t(row - 1)];
    // The row stores a bare QRgb, which cannot say "none", so a separate bit does. An invalid
    // colour takes the row's colour away.
    ri.hasFore = c.isValid();
    ri.fore = c.rgb();
    // A row colour covers the row's cells: their own text colours give way.
    for (int col = 1; col <= cols_; ++col)
        if (flags_[at(col, row)] & HasExtra) {
            extras_[key(col, row)].fore = QColor();
            dropExtra(col, row);
        }
    rangeChanged(1, row, cols_, row);
}

void SpreadGridModel::setRowBackColor(int row, const QColor &c)
{
    if (row < 1 || row > rows_)
        return;
    RowInfo &ri = rowInfo_[size_t(row - 1)];
    ri.hasBack = c.isValid();
    ri.back = c.rgb();
    // As for the text colour, cells lose their own background, even when the row's is being
    // cleared. A cell colour meant to stand out must be set after the row's.
    for (int col = 1; col <= cols_; ++col)
        if (flags_[at(col, row)] & HasExtra) {
            extras_[key(col, row)].back = QColor();
            dropExtra(col, row);
        }
    rangeChanged(1, row, cols_, row);
}

void SpreadGridModel::setColumnForeColor(int col, const QColor &c)
{
    if (col < 1 || col > cols_)
        return;
    // The weakest level: rows and cells with a colour of their own do not show it.
    colInfo_[size_t(col - 1)].fore = c;
    rangeChanged(col, 1, col, rows_);
}

void SpreadGridModel::setColumnBackColor(int col, const QColor &c)
{
    if (col < 1 || col > cols_)
        return;
    colInfo_[size_t(col - 1)].back = c;
    rangeChanged(col, 1, col, rows_);
}

void SpreadGridModel::setBlockColors(int col, int row, int col2, int row2, const QColor &fore, const QColor &back)
{
    normalizeBlock(col, row, col2, row2);
    for (int r = row; r <= row2; ++r)
        for (int c = col; c <= col2; ++c) {
            // Both colours are replaced together, so an invalid one clears that colour in every
            // cell of the block. The colours go on the cells even for whole rows or columns, and
            // rows inserted later do not get them.
            Extra &e = extra(c, r);
            e.fore = fore;
            e.back = back;
            dropExtra(c, r);
        }
    rangeChanged(col, row, col2, row2);
}

bool SpreadGridModel::isBold(int col, int row) const
{
    return inside(col, row) && (flags_[at(col, row)] & Bold);
}

bool SpreadGridModel::isItalic(int col, int row) const
{
    return inside(col, row) && (flags_[at(col, row)] & Italic);
}

void SpreadGridModel::setBold(int col, int row, bool on)
{
    if (!inside(col, row))
        return;
    quint8 &fl = flags_[at(col, row)];
    // Only the one bit changes; the lock, format mark and other font bits share the same byte.
    fl = quint8(on ? (fl | Bold) : (fl & ~Bold));
    cellChanged(col, row);
}

void SpreadGridModel::setItalic(int col, int row, bool on)
{
    if (!inside(col, row))
        return;
    quint8 &fl = flags_[at(col, row)];
    fl = quint8(on ? (fl | Italic) : (fl & ~Italic));
    cellChanged(col, row);
}

bool SpreadGridModel::isStrikeOut(int col, int row) const
{
    return inside(col, row) && (flags_[at(col, row)] & StrikeOut);
}

void SpreadGridModel::setStrikeOut(int col, int row, bool on)
{
    if (!inside(col, row))
        return;
    quint8 &fl = flags_[at(col, row)];
    fl = quint8(on ? (fl | StrikeOut) : (fl & ~StrikeOut));
    cellChanged(col, row);
}

// ---------------------------------------------------------------- rows, columns, heads

bool SpreadGridModel::isRowHidden(int row) const
{
    return row >= 1 && row <= rows_ && rowInfo_[size_t(row - 1)].hidden;
}

void SpreadGridModel::setRowHidden(int row, bool hidden)
{
    // Nothing is emitted when the state is already so, which lets a listener set it back without a
    // loop.
    if (row < 1 || row > rows_ || bool(rowInfo_[size_t(row - 1)].hidden) == hidden)
        return;
    rowInfo_[size_t(row - 1)].hidden = hidden;
    emit rowHiddenChanged(row, hidden);
}

bool SpreadGridModel::isColHidden(int col) const
{
    return col >= 1 && col <= cols_ && colInfo_[size_t(col - 1)].hidden;
}

void SpreadGridModel::setColHidden(int col, bool hidden)
{
    // Unlike a row, a column is reported even when its state does not change.
    if (col < 1 || col > cols_)
        return;
    colInfo_[size_t(col - 1)].hidden = hidden;
    emit colHiddenChanged(col, hidden);
}

Qt::Alignment SpreadGridModel::headAlignment(int col) const
{
    return (col >= 1 && col <= cols_) ? colInfo_[size_t(col - 1)].headAlign : Qt::AlignCenter;
}

void SpreadGridModel::setHeadAlignment(int col, Qt::Alignment a)
{
    if (col < 1 || col > cols_)
        return;
    colInfo_[size_t(col - 1)].headAlign = a;
    cellChanged(col, 0);
}

double SpreadGridModel::colWidth(int col) const
{
    // -1 stands for a column that does not exist, so a caller can tell it from any width that was
    // set.
    return (col >= 1 && col <= cols_) ? colInfo_[size_t(col - 1)].width : -1;
}

void SpreadGridModel::setColWidth(int col, double chars)
{
    if (col == -1) {
        for (int c = 1; c <= cols_; ++c)
            setColWidth(c, chars);
        return;
    }
    if (col < 1 || col > cols_)
        return;
    colInfo_[size_t(col - 1)].width = chars;
    emit colWidthChanged(col);
}

void SpreadGridModel::setHeadGroup(int col, int col2, const QString &t)
{
    // Any group that shares a column with the new one goes as a whole, so a column is never in two
    // groups. Setting 4 to 6 removes a group over 2 to 4 and leaves columns 2 and 3 without one.
    // An empty text only removes.
    groups_.removeIf([&](const Group &g) { return g.col <= col2 && g.col2 >= col; });
    if (!t.isEmpty())
        groups_.append({col, col2, t});
    emit headGroupsChanged();
}

QString SpreadGridModel::headGroup(int col, int *first, int *last) const
{
    // The first and last columns are written only when a group is found, so the caller must give
    // them their starting values. Either pointer may be null.
    for (const Group &g : groups_)
        if (col >= g.col && col <= g.col2) {
            if (first)
                *first = g.col;
            if (last)
                *last = g.col2;
            return g.text;
        }
    return {};
}

// ---------------------------------------------------------------- combo, check, pictures

int SpreadGridModel::comboIndex(int col, int row) const
{
    if (!inside(col, row))
        return -1;
    const CellFormat &f = formatOf(col, row);
    if (f.kind != CellKind::Combo)
        return -1;
    // The stored text is looked up in the list, so a text typed into an editable combo that is not
    // among the items gives -1, as an empty cell does unless the list has an empty item.
    return int(f.items.indexOf(cells_[at(col, row)]));
}

bool SpreadGridModel::setComboIndex(int col, int row, int i)
{
    if (!inside(col, row))
        return false;
    const CellFormat &f = formatOf(col, row);
    if (f.kind != CellKind::Combo)
        return false;
    // -1 empties the cell. Other numbers outside the list are refused and change nothing.
    if (i == -1) {
        setValue(col, row, QString());
        return true;
    }
    if (i < 0 || i >= f.items.size())
        return false;
    setValue(col, row, f.items.at(i));
    return true;
}

bool SpreadGridModel::isChecked(int col, int row) const
{
    const QString v = value(col, row);
    // Any text but an empty one and "0" counts as checked, whatever the cell's kind.
    return !v.isEmpty() && v != QLatin1String("0");
}

void SpreadGridModel::setChecked(int col, int row, bool on)
{
    setValue(col, row, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void SpreadGridModel::setPicture(const QString &k, const QIcon &icon)
{
    // Cells refer to a picture by its key, and nothing records which cells use it, so the whole
    // grid is told.
    pictures_.insert(k, icon);
    rangeChanged(1, 1, cols_, rows_);
}

// ---------------------------------------------------------------- rows and blocks

void SpreadGridModel::insertRows(int row, int count)
{
    if (count <= 0)
        return;
    // A row past the end means appending. beginInsertRows takes the first and last new row, both
    // 0-based: two rows put in at row 3 are told as 2 to 3.
    row = std::clamp(row, 1, rows_ + 1);
    beginInsertRows({}, row - 1, row - 1 + count - 1);
    size_t pos = size_t(row - 1) * cols_;
    // The new rows go in as one run of cells. All three arrays must shift by the same rows, or
    // flags and row settings would belong to other cells.
    cells_.insert(cells_.begin() + qsizetype(pos), size_t(count) * cols_, QString());
    flags_.insert(flags_.begin() + qsizetype(pos), size_t(count) * cols_, quint8(0));
    rowInfo_.insert(rowInfo_.begin() + (row - 1), size_t(count), RowInfo());
    // Marks of the rows below move down with them.
    QHash<quint64, Extra> moved;
    // A new table is built because keys changed in place could land on entries not moved yet. With
    // two rows put in at row 3, an entry of row 3 goes to row 5 while one of row 2 stays.
    for (auto it = extras_.cbegin(); it != extras_.cend(); ++it) {
        int c = int(it.key() & 0xffffffffu), r = int(it.key() >> 32);
        moved.insert(key(c, r >= row ? r + count : r), it.value());
    }
    extras_.swap(moved);
    rows_ += count;
    endInsertRows();
}

void SpreadGridModel::deleteRows(int row, int count)
{
    if (row < 1 || row > rows_ || count <= 0)
        return;
    // A count that runs past the end is cut to the rows there are, so the removal told to the view
    // matches what is erased.
    count = std::min(count, rows_ - row + 1);
    beginRemoveRows({}, row - 1, row - 1 + count - 1);
    auto first = qsizetype(row - 1) * cols_;
    cells_.erase(cells_.begin() + first, cells_.begin() + first + qsizetype(count) * cols_);
    flags_.erase(flags_.begin() + first, flags_.begin() + first + qsizetype(count) * cols_);
    rowInfo_.erase(rowInfo_.begin() + (row - 1), rowInfo_.begin() + (row - 1 + count));
    QHash<quint64, Extra> moved;
    for (auto it = extras_.cbegin(); it != extras_.cend(); ++it) {
        int c = int(it.key() & 0xffffffffu), r = int(it.key() >> 32);
        // Entries of deleted rows are left out and later ones move up. Deleting rows 3 and 4 puts
        // an entry of row 5 on row 3.
        if (r >= row && r < row + count)
            continue;
        moved.insert(key(c, r >= row + count ? r - count : r), it.value());
    }
    extras_.swap(moved);
    rows_ -= count;
    endRemoveRows();
}

void SpreadGridModel::clearBlock(int col, int row, int col2, int row2)
{
    normalizeBlock(col, row, col2, row2);
    // Only the values go. Formats, colours, fonts and locks stay, so a cleared form can be filled
    // again.
    for (int r = row; r <= row2; ++r)
        for (int c = col; c <= col2; ++c)
            cells_[at(c, r)].clear();
    rangeChanged(col, row, col2, row2);
}

void SpreadGridModel::clearAll()
{
    clearBlock(-1, -1, -1, -1);
}

QString SpreadGridModel::clipText(int col, int row, int col2, int row2) const
{
    normalizeBlock(col, row, col2, row2);
    QString out;
    // Cells are parted by tabs, and every row, the last one too, ends in a carriage return. The
    // texts are the shown ones, so numbers come out formatted.
    for (int r = row; r <= row2; ++r) {
        for (int c = col; c <= col2; ++c) {
            if (c > col)
                out += u'\t';
            out += text(c, r);
        }
        out += u'\r';
    }
    return out;
}

static QStringList clipRows(const QString &text)
{
    QString t = text;
    // The pair is replaced first; otherwise each "\r\n" would count as two line ends and leave an
    // empty row between.
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(u'\n', u'\r');
    QStringList rows = t.split(u'\r');
    // The line end after the last row leaves one empty piece, which is not a row: "a\rb\r" splits
    // into "a", "b" and "", and gives two rows. A text that is empty altogether still gives one
    // row with one empty cell.
    if (rows.size() > 1 && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

void SpreadGridModel::setClipText(int col, int row, int col2, int row2, const QString &t)
{
    normalizeBlock(col, row, col2, row2);
    const QStringList lines = clipRows(t);
    // The text is laid from the block's upper left corner and whatever passes its edges is
    // dropped. Cells for which the text has no part keep their value. Each part goes through
    // setText, so it is parsed by the cell's kind.
    for (int i = 0; i < lines.size() && row + i <= row2; ++i) {
        const QStringList parts = lines[i].split(u'\t');
        for (int k = 0; k < parts.size() && col + k <= col2; ++k)
            setText(col + k, row + i, parts[k]);
    }
}

void SpreadGridModel::setClipValue(int col, int row, int col2, int row2, const QString &t)
{
    normalizeBlock(col, row, col2, row2);
    const QStringList lines = clipRows(t);
    for (int i = 0; i < lines.size() && row + i <= row2; ++i) {
        const QStringList parts = lines[i].split(u'\t');
        // The parts are stored as they are, without parsing, so this suits values that are already
        // in stored form.
        for (int k = 0; k < parts.size() && col + k <= col2; ++k)
            setValue(col + k, row + i, parts[k]);
    }
}

QString SpreadGridModel::sortKeyText(int col, int row) const
{
    return cells_[at(col, row)];
}

void SpreadGridModel::sortRows(int row, int row2, const QList<SortKey> &keys)
{
    if (row > row2)
        std::swap(row, row2);
    row = std::max(row, 1);
    row2 = std::min(row2, rows_);
    if (row2 - row < 1 || keys.isEmpty())
        return;
    const int n = row2 - row + 1;
    std::vector<int> order(static_cast<size_t>(n));
    // Row numbers are sorted instead of rows, so each row is moved only once, after its place is
    // known.
    std::iota(order.begin(), order.end(), row);

    // Each cell's kind and number are found once, not at every comparison: a long
    // list compares each row some twenty times.
    struct KeyCell
    {
        double number = 0;
        CellKind kind = CellKind::Text;
        bool isNumber = false;
        int textKey = -1; // its collation key among the column's, for a text
    };
    const QCollator &icelandic = korvall::icelandicOrder();
    std::vector<std::vector<KeyCell>> keyCells(size_t(keys.size()));
    std::vector<std::vector<QCollatorSortKey>> textKeys(size_t(keys.size()));
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const int col = keys[k].col;
        // A key with a column outside the grid gets no table. The comparison skips it by the same
        // test, so the missing table is never read.
        if (col < 1 || col > cols_)
            continue;
        std::vector<KeyCell> &cells = keyCells[size_t(k)];
        cells.resize(size_t(n));
        for (int r = row; r <= row2; ++r) {
            KeyCell &kc = cells[size_t(r - row)];
            kc.kind = formatOf(col, r).kind;
            if (kc.kind == CellKind::Integer || kc.kind == CellKind::Number) {
                kc.number = cells_[at(col, r)].toDouble(&kc.isNumber);
            } else {
                // QCollatorSortKey has no default constructor, so the keys stand in a list of
                // their own and the cell keeps its place in it. Number cells have no entry there
                // and keep -1.
                kc.textKey = int(textKeys[size_t(k)].size());
                textKeys[size_t(k)].push_back(icelandic.sortKey(cells_[at(col, r)]));
            }
        }
    }

    auto compare = [&](int a, int b) -> bool {
        for (qsizetype ki = 0; ki < keys.size(); ++ki) {
            const SortKey &k = keys[ki];
            if (k.col < 1 || k.col > cols_)
                continue;
            const QString &va = cells_[at(k.col, a)], &vb = cells_[at(k.col, b)];
            int cmp = 0;
            if (va.isEmpty() || vb.isEmpty()) {
                // An empty cell comes before any text: empty against "x" gives 0 - 1 = -1. Sorting
                // downward turns this round and puts the empty ones last.
                cmp = int(!va.isEmpty()) - int(!vb.isEmpty());
            } else {
                const KeyCell &ka = keyCells[size_t(ki)][size_t(a - row)];
                const KeyCell &kb = keyCells[size_t(ki)][size_t(b - row)];
                const CellKind kind = ka.kind;
                if (kind == CellKind::Integer || kind == CellKind::Number) {
                    // The second cell may be of another kind: its number is read here.
                    bool okb = kb.isNumber;
                    const double db = (kb.kind == CellKind::Integer || kb.kind == CellKind::Number)
                        ? kb.number
                        : vb.toDouble(&okb);
                    const double da = ka.number;
                    // Both cells must read as numbers; otherwise the two are compared as plain
                    // text.
                    if (ka.isNumber && okb)
                        cmp = da < db ? -1 : (da > db ? 1 : 0);
                    else
                        cmp = va.compare(vb);
                } else if (kind == CellKind::Date && va.size() == 8 && vb.size() == 8) {
                    // The last four characters are moved to the front, so "03152024" is compared
                    // as "20240315". A date that does not have eight characters is compared as
                    // text.
                    cmp = (va.mid(4) + va.left(4)).compare(vb.mid(4) + vb.left(4));
                } else if (ka.textKey >= 0 && kb.textKey >= 0) {
                    const std::vector<QCollatorSortKey> &tk = textKeys[size_t(ki)];
                    cmp = tk[size_t(ka.textKey)].compare(tk[size_t(kb.textKey)]);
                } else {
                    cmp = icelandic.compare(va, vb);
                }
            }
            // The first key that tells the rows apart decides; later keys are asked only on a tie.
            if (cmp != 0)
                return k.ascending ? cmp < 0 : cmp > 0;
        }
        return false;
    };
    // Rows equal under all keys keep their present order, so sorting by one column and then
    // another keeps the first order within equal values. This must run before the cells are moved
    // below, as the comparison reads them.
    std::stable_sort(order.begin(), order.end(), compare);

    std::vector<bool> oldHidden(static_cast<size_t>(n));
    // The hidden state travels with its row. It is noted by position here to find out afterwards
    // which positions need telling.
    for (int r = row; r <= row2; ++r)
        oldHidden[size_t(r - row)] = rowInfo_[size_t(r - 1)].hidden;
    emit layoutAboutToBeChanged();
    std::vector<QString> cells(size_t(n) * cols_);
    std::vector<quint8> flags(size_t(n) * cols_);
    std::vector<RowInfo> infos(static_cast<size_t>(n));
    // Maps an old row number to its new one; rows outside the sorted range map to themselves.
    // Sorting rows 2 to 4 into the order 4, 2, 3 gives newPos[4] = 2, newPos[2] = 3 and newPos[3]
    // = 4. Place 0 is unused.
    std::vector<int> newPos(static_cast<size_t>(rows_ + 1));
    std::iota(newPos.begin(), newPos.end(), 0);
    for (int i = 0; i < n; ++i) {
        int src = order[size_t(i)];
        newPos[size_t(src)] = row + i;
        for (int c = 1; c <= cols_; ++c) {
            cells[size_t(i) * cols_ + c - 1] = std::move(cells_[at(c, src)]);
            flags[size_t(i) * cols_ + c - 1] = flags_[at(c, src)];
        }
        // The whole row setting goes along, with its borrowed mark: handedOut needs that mark
        // beside the texts it speaks of.
        infos[size_t(i)] = rowInfo_[size_t(src - 1)];
    }
    if (n == rows_) {
        // The whole grid: the sorted copy becomes the grid.
        cells_.swap(cells);
        flags_.swap(flags);
        rowInfo_.swap(infos);
    } else {
        for (int i = 0; i < n; ++i) {
            for (int c = 1; c <= cols_; ++c) {
                cells_[at(c, row + i)] = std::move(cells[size_t(i) * cols_ + c - 1]);
                flags_[at(c, row + i)] = flags[size_t(i) * cols_ + c - 1];
            }
            rowInfo_[size_t(row + i - 1)] = infos[size_t(i)];
        }
    }
    QHash<quint64, Extra> moved;
    for (auto it = extras_.cbegin(); it != extras_.cend(); ++it) {
        int c = int(it.key() & 0xffffffffu), r = int(it.key() >> 32);
        moved.insert(key(c, newPos[size_t(r)]), it.value());
    }
    extras_.swap(moved);
    // The view keeps its cursor on the same grid position, not the same data.
    QModelIndexList from = persistentIndexList();
    // Mapping each index to itself is what keeps it in place.
    changePersistentIndexList(from, from);
    emit layoutChanged();
    for (int r = row; r <= row2; ++r)
        if (bool(rowInfo_[size_t(r - 1)].hidden) != oldHidden[size_t(r - row)])
            emit rowHiddenChanged(r, rowInfo_[size_t(r - 1)].hidden);
}

// ---------------------------------------------------------------- bulk loading

QString *SpreadGridModel::RowBlock::addRow()
{
    // The number of rows is counted by info_, not by cells_, which may be longer while it still
    // holds an old list's room.
    const size_t at = info_.size() * size_t(cols_);
    if (at + size_t(cols_) <= cells_.size()) {
        // An old row's room: its values go and the cells are made anew in place (a
        // refill's room is blank already).
        if (at < blankFrom_)
            blankCells(cells_.data() + at, cells_.data() + at + cols_);
    } else {
        cells_.resize(at + size_t(cols_));
    }
    info_.emplace_back();
    // The pointer leads to the first of cols_ cells. It is good only until the next row is added,
    // since cells_ may then move.
    return row(rows());
}

void SpreadGridModel::RowBlock::setRowForeColor(int row, const QColor &c)
{
    // The row must have been added already; its number is not checked here. An invalid colour
    // leaves the row without one.
    RowInfo &ri = info_[size_t(row - 1)];
    ri.hasFore = c.isValid();
    ri.fore = c.rgb();
}

void SpreadGridModel::RowBlock::setRowBackColor(int row, const QColor &c)
{
    RowInfo &ri = info_[size_t(row - 1)];
    ri.hasBack = c.isValid();
    ri.back = c.rgb();
}

void SpreadGridModel::RowBlock::setRowColors(int row, QRgb fore, QRgb back)
{
    RowInfo &ri = info_[size_t(row - 1)];
    // A QRgb is always a colour, so both are set; clearing takes the QColor setters.
    ri.hasFore = ri.hasBack = 1;
    ri.fore = fore;
    ri.back = back;
}

void SpreadGridModel::RowBlock::setBold(int row, int firstCol, int lastCol)
{
    firstCol = std::max(firstCol, 1);
    lastCol = std::min(lastCol, cols_);
    if (row < 1 || row > rows() || firstCol > lastCol)
        return;
    const size_t first = size_t(row - 1) * size_t(cols_) + size_t(firstCol - 1);
    const size_t last = first + size_t(lastCol - firstCol);
    // The flags get room only when a row is first marked, so a list without bold text carries
    // none. They may be shorter than the cells, and appendRows fills up the rest with zeros.
    if (flags_.size() <= last)
        flags_.resize(size_t(rows()) * size_t(cols_), 0);
    for (size_t cell = first; cell <= last; ++cell)
        flags_[cell] |= Bold;
}

int SpreadGridModel::RowBlock::addFormat(const CellFormat &format)
{
    // A long list marks many cells with few formats.
    auto it = std::find(formats_.begin(), formats_.end(), format);
    if (it == formats_.end())
        it = formats_.insert(formats_.end(), format);
    // The number is the place in the block's own list, not in the grid's pool; appendRows
    // translates it.
    return int(it - formats_.begin());
}

void SpreadGridModel::RowBlock::setCellFormat(int row, int col, const CellFormat &format)
{
    if (row < 1 || row > rows() || col < 1 || col > cols_)
        return;
    // The mark is only noted here, because the row's final number is not known until the block is
    // appended. If a cell is marked twice, the later mark wins, as they are applied in order.
    marks_.push_back({row, col, addFormat(format)});
}

void SpreadGridModel::RowBlock::setCellFormat(int row, int col, int format)
{
    if (row < 1 || row > rows() || col < 1 || col > cols_ || format < 0 || size_t(format) >= formats_.size())
        return;
    marks_.push_back({row, col, format});
}

SpreadGridModel::RowBlock SpreadGridModel::takeRows()
{
    // The grid is left with no rows but keeps its columns and their settings. The block takes the
    // cells' memory to be written over by addRow, and appendRows brings it back.
    RowBlock block(cols_);
    beginResetModel();
    block.cells_.swap(cells_);
    // All the room still holds old values, so addRow must blank each row it reuses up to this
    // point.
    block.blankFrom_ = block.cells_.size();
    // The old values stay sound until they are written over.
    block.oldKeepers_.swap(textKeepers_);
    rowInfo_.clear();
    // The flags' room goes with the block, to hold its rows' marks.
    block.flags_.swap(flags_);
    block.flags_.clear();
    extras_.clear();
    rows_ = 0;
    endResetModel();
    return block;
}

SpreadGridModel::RowBlock SpreadGridModel::takeRowsWithValues()
{
    RowBlock block(cols_);
    beginResetModel();
    block.cells_.swap(cells_);
    // The rows come along with their values, colours and hidden states, and can be changed or
    // reordered before they go back. Cell formats, cell colours, locks and font marks do not:
    // flags and entries are cleared below.
    block.cells_.resize(size_t(rows_) * size_t(cols_));
    block.blankFrom_ = block.cells_.size();
    block.info_.swap(rowInfo_);
    // Borrowed texts stay sound while the block, and then the grid again, holds them.
    block.keepers_.swap(textKeepers_);
    block.flags_.swap(flags_);
    block.flags_.clear();
    extras_.clear();
    rows_ = 0;
    endResetModel();
    return block;
}

SpreadGridModel::RowBlock SpreadGridModel::refillRows()
{
    RowBlock block(cols_);
    // The grid is not touched yet and goes on showing its old rows. This mark makes appendRows
    // exchange them for the block's instead of adding to them.
    block.replaces_ = true;
    // The room of the rows before last, its cells blank.
    block.cells_.swap(spareCells_);
    return block;
}

void SpreadGridModel::replaceRows(RowBlock &&block)
{
    const int before = rows_;
    const int n = block.rows();
    std::vector<char> hiddenBefore(static_cast<size_t>(before));
    for (int r = 0; r < before; ++r)
        hiddenBefore[size_t(r)] = rowInfo_[size_t(r)].hidden;
    // Qt must hear of a removal before the data changes. Going from 10 rows to 7 is told as
    // 0-based rows 7 to 9 going; the first 7 are told as changed at the end.
    if (n < before)
        beginRemoveRows({}, n, before - 1);
    // The old rows go without a word to the view: it still sees them until told below.
    std::vector<std::shared_ptr<const void>> oldKeepers;
    oldKeepers.swap(textKeepers_);
    std::vector<QString> oldCells;
    oldCells.swap(cells_);
    rowInfo_.clear();
    flags_.clear();
    extras_.clear();
    rows_ = 0;
    // Keeps appendRows from announcing an insertion of all rows. As rows_ is 0, it swaps the
    // block's arrays in.
    quietInsert_ = true;
    appendRows(std::move(block));
    quietInsert_ = false;
    // The old values go before their keepers; their room, made blank in the same
    // pass, serves the next refill.
    blankCells(oldCells.data(), oldCells.data() + oldCells.size());
    spareCells_.swap(oldCells);
    oldKeepers.clear();
    if (n < before) {
        endRemoveRows();
    } else if (n > before) {
        // The new rows are already in place, but beginInsertRows must find the old count. It is
        // put back for that call and then set to the new one. Going from 7 rows to 10 is told as
        // rows 7 to 9 coming in.
        rows_ = before;
        beginInsertRows({}, before, n - 1);
        rows_ = n;
        endInsertRows();
    }
    const int kept = std::min(before, n);
    // Only rows that were there before are compared, by position.
    for (int r = 0; r < kept; ++r)
        if (bool(rowInfo_[size_t(r)].hidden) != bool(hiddenBefore[size_t(r)]))
            emit rowHiddenChanged(r + 1, rowInfo_[size_t(r)].hidden);
    emit rowsReplaced();
    // Comes last, when row count and hidden states already agree with the view. It is marked as a
    // replace, so listeners can tell it from an edit.
    rangeChanged(1, 1, cols_, kept, true);
}

void SpreadGridModel::RowBlock::reserveRows(int rows)
{
    if (rows <= 0)
        return;
    // Saves repeated growing when the number of rows is known beforehand. It adds no rows.
    cells_.reserve(size_t(rows) * size_t(cols_));
    info_.reserve(size_t(rows));
}

bool SpreadGridModel::RowBlock::reorder(const std::vector<int> &order)
{
    // order[i] is the 1-based old row that goes to place i + 1. Each row must be named exactly
    // once; this is checked in full before anything moves, so false means that the block is
    // unchanged.
    const int n = rows();
    if (int(order.size()) != n)
        return false;
    std::vector<bool> done(size_t(n), false);
    for (int from : order) {
        if (from < 1 || from > n || done[size_t(from - 1)])
            return false;
        done[size_t(from - 1)] = true;
    }
    // Each cycle of the order moves one step along: its first row is held meanwhile.
    std::fill(done.begin(), done.end(), false);
    std::vector<QString> held(static_cast<size_t>(cols_));
    for (int start = 0; start < n; ++start) {
        if (done[size_t(start)])
            continue;
        done[size_t(start)] = true;
        if (order[size_t(start)] - 1 == start)
            continue;
        // With the order 3, 1, 2: row 1 is held, row 3 moves to row 1, row 2 moves to row 3, and
        // the held row goes to row 2. Values and row settings move; bold marks and cell formats
        // keep their row numbers.
        std::move(row(start + 1), row(start + 1) + cols_, held.begin());
        const RowInfo heldInfo = info_[size_t(start)];
        int to = start;
        for (int from = order[size_t(to)] - 1; from != start; from = order[size_t(to)] - 1) {
            std::move(row(from + 1), row(from + 1) + cols_, row(to + 1));
            info_[size_t(to)] = info_[size_t(from)];
            to = from;
            done[size_t(to)] = true;
        }
        std::move(held.begin(), held.end(), row(to + 1));
        info_[size_t(to)] = heldInfo;
    }
    return true;
}

void SpreadGridModel::appendRows(RowBlock &&block)
{
    if (block.replaces_) {
        block.replaces_ = false;
        if (block.cols_ == cols_ && !quietInsert_) {
            replaceRows(std::move(block));
            return;
        }
        // Rows of another width are put in as a list loaded anew.
        takeRows();
    }
    const int n = block.rows();
    // Cuts off what is left of an old list's room beyond the rows added. This comes before the old
    // keepers go, as those leftover values may point into them.
    block.cells_.resize(size_t(n) * size_t(block.cols_));
    block.oldKeepers_.clear();
    if (n == 0)
        return;
    if (block.cols_ != cols_) {
        // Rows built for another width: cut or pad them to the grid's columns.
        RowBlock fitted(cols_);
        // Extra columns are dropped and missing ones stay empty. The texts are moved, so the
        // keepers must go along with them below.
        const int keep = std::min(cols_, block.cols_);
        for (int r = 1; r <= n; ++r) {
            QString *to = fitted.addRow();
            QString *from = block.row(r);
            for (int c = 0; c < keep; ++c)
                to[c] = std::move(from[c]);
        }
        fitted.info_ = std::move(block.info_);
        if (!block.flags_.empty()) {
            fitted.flags_.assign(size_t(n) * size_t(cols_), 0);
            // The flags may cover only the first rows, so only those are copied. They are copied
            // row by row because the two widths differ.
            const int marked = int(block.flags_.size() / size_t(block.cols_));
            for (int r = 0; r < marked; ++r)
                std::copy_n(block.flags_.begin() + qsizetype(r) * block.cols_, keep,
                            fitted.flags_.begin() + qsizetype(r) * cols_);
        }
        fitted.keepers_ = std::move(block.keepers_);
        fitted.formats_ = std::move(block.formats_);
        for (const RowBlock::CellMark &m : block.marks_)
            if (m.col <= cols_)
                fitted.marks_.push_back(m);
        // The fitted block has the grid's width, so this call does not come here again.
        appendRows(std::move(fitted));
        return;
    }
    if (!block.keepers_.empty()) {
        // The block does not know which of its rows borrow, so all are marked. handedOut then
        // looks at each string by itself.
        for (RowInfo &ri : block.info_)
            ri.borrowed = 1;
        textKeepers_.insert(textKeepers_.end(), block.keepers_.begin(), block.keepers_.end());
        block.keepers_.clear();
    }
    if (!quietInsert_)
        beginInsertRows({}, rows_, rows_ + n - 1);
    if (rows_ == 0) {
        cells_.swap(block.cells_);
        rowInfo_.swap(block.info_);
        // The rows' bold marks are the grid's flags as they stand.
        flags_.swap(block.flags_);
        flags_.resize(cells_.size(), 0);
    } else {
        // flags_ already has one byte for each old cell, so the block's flags land on its first
        // row, and the resize fills in zeros for rows without marks.
        cells_.insert(cells_.end(), std::make_move_iterator(block.cells_.begin()),
                      std::make_move_iterator(block.cells_.end()));
        rowInfo_.insert(rowInfo_.end(), block.info_.begin(), block.info_.end());
        flags_.insert(flags_.end(), block.flags_.begin(), block.flags_.end());
        flags_.resize(cells_.size(), 0);
    }
    // The block's marks, set before the view hears of the rows; the table of cells with
    // a format of their own grown once for them.
    std::vector<int> pooled(block.formats_.size(), -1);
    if (!block.formats_.empty()) {
        extras_.reserve(extras_.size() + qsizetype(block.marks_.size()));
    }
    for (const RowBlock::CellMark &m : block.marks_) {
        // rows_ is still the old count here, so it is the offset: with 10 rows in the grid, row 1
        // of the block is row 11.
        const int col = m.col, row = rows_ + m.row;
        int &fi = pooled[size_t(m.format)];
        if (fi < 0)
            fi = formatIndex(block.formats_[size_t(m.format)]);
        flags_[at(col, row)] |= HasExtra;
        extras_[key(col, row)].format = fi;
    }
    block.cells_.clear();
    block.info_.clear();
    block.flags_.clear();
    block.marks_.clear();
    // Raised only after arrays and marks are complete and before endInsertRows, when views begin
    // to read the new rows.
    rows_ += n;
    if (!quietInsert_)
        endInsertRows();
}

// ---------------------------------------------------------------- whole grid

void SpreadGridModel::setReadOnly(bool on)
{
    // Holds back only the user's edits, through setData and flags(). The program's own setters
    // still write.
    readOnly_ = on;
}

// ---------------------------------------------------------------- Qt model

int SpreadGridModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so any valid parent gives 0.
    return parent.isValid() ? 0 : rows_;
}

int SpreadGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant SpreadGridModel::data(const QModelIndex &index, int role) const
{
    const int col = index.column() + 1, row = index.row() + 1;
    if (!inside(col, row))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const CellFormat &f = formatOf(col, row);
        // These kinds are drawn from the check state or the icon, so their stored value must not
        // appear as text.
        if (f.kind == CellKind::Check || f.kind == CellKind::Picture)
            return {};
        if (f.kind == CellKind::Button)
            return f.buttonText;
        return text(col, row);
    }
    case Qt::EditRole:
        return text(col, row);
    case ValueRole:
        return value(col, row);
    case KindRole:
        return int(formatOf(col, row).kind);
    case LockedRole:
        return isLocked(col, row);
    case Qt::ForegroundRole: {
        QColor c = foreColor(col, row);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::BackgroundRole: {
        QColor c = backColor(col, row);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::FontRole: {
        quint8 fl = flags_[at(col, row)];
        if (!(fl & (Bold | Italic | StrikeOut)))
            return {};
        // Only weight, slant and strike-out are set; family and size are left for the delegate to
        // take from the view.
        QFont font;
        font.setBold(fl & Bold);
        font.setItalic(fl & Italic);
        font.setStrikeOut(fl & StrikeOut);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(formatOf(col, row).align);
    case Qt::CheckStateRole:
        if (formatOf(col, row).kind == CellKind::Check)
            return isChecked(col, row) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (formatOf(col, row).kind == CellKind::Picture) {
            auto it = pictures_.constFind(cells_[at(col, row)]);
            if (it != pictures_.cend())
                return *it;
        }
        return {};
    default:
        return {};
    }
}

bool SpreadGridModel::setData(const QModelIndex &index, const QVariant &v, int role)
{
    const int col = index.column() + 1, row = index.row() + 1;
    // Every edit through a view comes by here, so locks and read-only are enforced in this one
    // place.
    if (!inside(col, row) || isLocked(col, row) || readOnly_)
        return false;
    const QString before = cells_[at(col, row)];
    if (role == Qt::CheckStateRole) {
        setChecked(col, row, v.toInt() == Qt::Checked);
    } else if (role == Qt::EditRole) {
        if (!setInput(col, row, v.toString()))
            return false;
    } else {
        return false;
    }
    // Tells the user's edits from the program's own writes, which do not emit this. An accepted
    // entry that leaves the value the same still returns true but is not reported.
    if (cells_[at(col, row)] != before)
        emit userChanged(col, row);
    return true;
}

QVariant SpreadGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal) {
        const int col = section + 1;
        if (col < 1 || col > cols_)
            return {};
        if (role == Qt::DisplayRole)
            return colInfo_[size_t(col - 1)].head;
        if (role == Qt::TextAlignmentRole)
            return int(colInfo_[size_t(col - 1)].headAlign);
        return {};
    }
    // Row heads show the 1-based row number.
    if (role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags SpreadGridModel::flags(const QModelIndex &index) const
{
    const int col = index.column() + 1, row = index.row() + 1;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A closed cell can still be selected, so the cursor can reach it and its text can be copied.
    if (!inside(col, row) || readOnly_ || isLocked(col, row))
        return fl;
    CellKind k = formatOf(col, row).kind;
    // A check cell is not editable, so no text editor opens on it.
    if (k == CellKind::Check)
        return fl | Qt::ItemIsUserCheckable;
    if (k == CellKind::StaticText || k == CellKind::Picture || k == CellKind::Button)
        return fl;
    return fl | Qt::ItemIsEditable;
}

} // namespace korvall
