#pragma once
// The data of a spreadsheet grid: texts, cell kinds, locks, colours and the other marks
// of every cell, addressed as the windows count them (1-based columns and rows, row 0
// the column heads). SpreadGrid is the view over it; windows normally talk to the
// grid, which forwards here.
//
// Storage is lean on purpose (the land-parcel list holds 100,000 rows): one QString
// and one flag byte per cell, a small record per row and per column, and a sparse
// table for the few cells that carry their own kind or colour.
#include "cellformat.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <algorithm>
#include <memory>
#include <vector>

namespace korvall {

struct SortKey
{
    int col = 1;
    bool ascending = true;
};

class SpreadGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SpreadGridModel(QObject *parent = nullptr);

    // -- Size. Growing keeps every cell; shrinking drops the cells beyond.
    int maxRows() const { return rows_; }
    int maxCols() const { return cols_; }
    void setMaxRows(int rows);
    void setMaxCols(int cols);
    // The last row and column that hold any text (0 when the grid is empty).
    int dataRowCount() const;
    int dataColCount() const;

    // -- Content. text() is what the cell shows (and what clip text carries); value()
    // the stored value: the canonical number "1234.5", the date "mmddyyyy", the mask's
    // typed characters, the combo item text, "1"/"0" for a check box. setText takes
    // shown text (parsed as typed; refused text is stored as it stands so nothing the
    // server sends is lost); setValue stores without parsing. Row 0 is the column
    // heads. Out-of-range addresses are ignored (read as "").
    QString text(int col, int row) const;
    QString value(int col, int row) const;
    // What a view measures of a cell (col, row >= 1), read without a QVariant a role:
    // the text data() gives for Qt::DisplayRole (not copied out of a keeper: for
    // reading at once), the marks its Qt::FontRole sets, and whether its
    // Qt::DecorationRole and Qt::CheckStateRole hold anything.
    struct ShownCell
    {
        QString text;
        bool bold = false, italic = false, strikeOut = false;
        bool picture = false, check = false;
    };
    ShownCell shownCell(int col, int row) const;
    void setText(int col, int row, const QString &text);
    void setValue(int col, int row, const QString &value);
    // Parses as the user's input would be: false (and nothing stored) when refused.
    bool setInput(int col, int row, const QString &text);

    // -- Kinds. A column's format applies to its cells (heads excluded) unless a
    // cell has its own. col or row -1 in a block means all columns or all rows.
    CellFormat format(int col, int row) const;
    void setColumnFormat(int col, const CellFormat &format);
    void setCellFormat(int col, int row, const CellFormat &format);
    void setBlockFormat(int col, int row, int col2, int row2, const CellFormat &format);

    // -- Locks: a locked cell refuses edits. A cell's own lock wins over its column's.
    bool isLocked(int col, int row) const;
    void setLocked(int col, int row, bool locked);
    void setColumnLocked(int col, bool locked);
    void setBlockLocked(int col, int row, int col2, int row2, bool locked);

    // -- Colours (invalid QColor = not set). The effective colour is the cell's own,
    // else its row's, else its column's, else invalid (the grid's default).
    QColor foreColor(int col, int row) const;
    QColor backColor(int col, int row) const;
    void setForeColor(int col, int row, const QColor &c);
    void setBackColor(int col, int row, const QColor &c);
    void setRowForeColor(int row, const QColor &c);
    void setRowBackColor(int row, const QColor &c);
    void setColumnForeColor(int col, const QColor &c);
    void setColumnBackColor(int col, const QColor &c);
    // A block's fore/back colour set on every cell of it (-1 = all).
    void setBlockColors(int col, int row, int col2, int row2, const QColor &fore, const QColor &back);

    bool isBold(int col, int row) const;
    bool isItalic(int col, int row) const;
    void setBold(int col, int row, bool on);
    void setItalic(int col, int row, bool on);
    // Text struck through (a row the server marks as withdrawn).
    bool isStrikeOut(int col, int row) const;
    void setStrikeOut(int col, int row, bool on);

    // -- Hidden rows and columns, heads.
    bool isRowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    bool isColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    QString headText(int col) const { return text(col, 0); }
    Qt::Alignment headAlignment(int col) const;
    void setHeadAlignment(int col, Qt::Alignment a);
    // Column width in characters of the grid font (-1 = the grid's default).
    double colWidth(int col) const;
    void setColWidth(int col, double chars);
    // The upper heading of a group of columns (two-row heads), "" = none.
    void setHeadGroup(int col, int col2, const QString &text);
    QString headGroup(int col, int *first = nullptr, int *last = nullptr) const;
    bool hasHeadGroups() const { return !groups_.isEmpty(); }

    // -- Combo and check cells.
    int comboIndex(int col, int row) const;             // -1 = no item chosen
    bool setComboIndex(int col, int row, int index);    // false: not a combo cell / no such item
    bool isChecked(int col, int row) const;
    void setChecked(int col, int row, bool on);

    // -- Picture cells show the icon registered under their value.
    void setPicture(const QString &key, const QIcon &icon);
    QIcon picture(const QString &key) const { return pictures_.value(key); }

    // -- Rows and blocks.
    void insertRows(int row, int count);  // blank rows before `row`; maxRows grows
    void deleteRows(int row, int count);  // rows below move up; maxRows shrinks
    // Clears the text of a block's cells (kinds, locks and colours stay).
    void clearBlock(int col, int row, int col2, int row2);
    void clearAll();
    // The block as clip text: cell texts joined by TAB, a CR after each row.
    QString clipText(int col, int row, int col2, int row2) const;
    // Pastes clip text into the block from (col,row): TAB to the next column, CR (or
    // CR LF / LF) to the next row; parts beyond col2/row2 are dropped. setClipValue
    // stores the parts as values.
    void setClipText(int col, int row, int col2, int row2, const QString &text);
    void setClipValue(int col, int row, int col2, int row2, const QString &text);
    // Stable sort of rows row..row2 by the keys in order (the first key first). Number,
    // integer and date columns compare by value, others by text; empty cells first
    // when ascending. Every mark of a row travels with it.
    void sortRows(int row, int row2, const QList<SortKey> &keys);

    // -- Bulk loading of long lists. A RowBlock gathers whole rows apart from the grid
    // (values as setValue stores them, each row's colours and hidden mark); appendRows
    // puts them after the last row in one step: one row insertion is reported and no
    // change per cell, and nothing is copied when the grid is empty.
    class RowBlock;
    void appendRows(RowBlock &&block);
    // Empties the grid (as setMaxRows(0) does) into a block for its columns that
    // refills the rows' room: a list reloaded is written over the one before, whose
    // values go as their cells are written over, or when the block is put back
    // (appendRows) or dropped.
    RowBlock takeRows();
    // Empties the grid into a block that holds its rows as they stood: values, row
    // colours and hidden marks are moved, not copied (the cells' own kinds, locks and
    // colours go, as with takeRows). The rows may be written over, added to and put in
    // another order (RowBlock::reorder) before appendRows puts them back, so a grid
    // rearranged as a whole costs no copy or insertion for each row.
    RowBlock takeRowsWithValues();
    // A block for a list fetched again: the grid keeps its rows, shown and sound, until
    // appendRows puts the block's rows in their place. Only the rows whose hidden mark
    // differs are hidden or shown again and the rest are reported changed, so a long
    // list's hidden rows are not hidden anew row by row; rows past the old count are
    // inserted, rows past the new count removed. rowsReplaced follows. A block dropped
    // unused leaves the grid as it was.
    RowBlock refillRows();
    // A block's values may be strings over characters another object keeps
    // (QString::fromRawData, see TextArena): the block names that keeper
    // (RowBlock::keepTextsAlive), and the grid keeps it until it holds no rows. The
    // texts of such rows are handed out (value, text, data) as strings of their own,
    // so that no copy ever depends on the keeper.

    // -- Whole grid.
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    // Painting off: changes raise no view updates until switched on again, which
    // refreshes everything once (fast filling of large lists).
    void setRedraw(bool on);
    bool redraw() const { return redraw_; }
    // True while the views are told of rows that rowsReplaced announced and nothing has
    // changed since: they repaint them, and what measured the rows at rowsReplaced need
    // not measure them again.
    bool tellingReplacedRows() const { return tellingReplaced_; }

    // QAbstractTableModel: Qt row r, column c is grid row r+1, column c+1.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Data roles for the delegate and printout.
    enum Role { ValueRole = Qt::UserRole + 1, KindRole, LockedRole };

signals:
    // A cell's content was changed by the user (through setData), not by code.
    void userChanged(int col, int row);
    void rowHiddenChanged(int row, bool hidden);
    // The rows were put in place of those before (refillRows): what was picked among
    // the old rows does not carry over.
    void rowsReplaced();
    void colHiddenChanged(int col, bool hidden);
    void colWidthChanged(int col);
    void headGroupsChanged();

private:
    enum Flag : quint8 { LockSet = 1, Locked = 2, Bold = 4, Italic = 8, HasExtra = 16, StrikeOut = 32 };
    struct Extra
    {
        int format = -1; // index into formats_
        QColor fore, back;
    };
    struct RowInfo
    {
        QRgb fore = 0, back = 0;
        quint8 hasFore : 1 = 0, hasBack : 1 = 0, hidden : 1 = 0, borrowed : 1 = 0;
    };
    struct ColInfo
    {
        int format = 0;
        QString head;
        Qt::Alignment headAlign = Qt::AlignCenter;
        QColor fore, back;
        double width = -1;
        bool locked = false;
        bool hidden = false;
    };
    struct Group
    {
        int col, col2;
        QString text;
    };

    bool inside(int col, int row) const { return col >= 1 && col <= cols_ && row >= 1 && row <= rows_; }
    qsizetype at(int col, int row) const { return qsizetype(row - 1) * cols_ + (col - 1); }
    static quint64 key(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }
    int formatIndex(const CellFormat &f);
    const CellFormat &formatOf(int col, int row) const;
    Extra &extra(int col, int row);
    void dropExtra(int col, int row);
    void cellChanged(int col, int row);
    // replaced: the rows a replace put in place (see tellingReplacedRows).
    void rangeChanged(int col, int row, int col2, int row2, bool replaced = false);
    void markDirty(int col, int row, int col2, int row2);
    void resize(int cols, int rows);
    void normalizeBlock(int &col, int &row, int &col2, int &row2) const;
    QString sortKeyText(int col, int row) const;
    // The cell's value as a string of its own when its row's texts are borrowed.
    QString handedOut(int row, const QString &v) const;

    int rows_ = 0, cols_ = 0;
    std::vector<QString> cells_;    // row-major, rows_ x cols_
    std::vector<quint8> flags_;     // Flag bits per cell
    std::vector<RowInfo> rowInfo_;
    std::vector<ColInfo> colInfo_;
    std::vector<CellFormat> formats_; // format pool; 0 = plain text
    QHash<quint64, Extra> extras_;
    QHash<QString, QIcon> pictures_;
    QList<Group> groups_;
    std::vector<std::shared_ptr<const void>> textKeepers_; // see keepTextsAlive
    // The room of the rows before the last refill, for the next refill's block.
    std::vector<QString> spareCells_;
    bool quietInsert_ = false; // appendRows into a grid the view still sees as it was
    void replaceRows(RowBlock &&block);
    bool readOnly_ = false;
    bool redraw_ = true;
    // The cells changed while painting was off (none while row2 < row), reported as one
    // block when it is on again.
    struct Block
    {
        int col = 1, row = 1, col2 = 0, row2 = 0;
    };
    Block dirty_;
    bool dirtyOnlyReplaced_ = false;  // dirty_ holds only rows a replace announced
    bool tellingReplaced_ = false;    // the change reported is a replace's own rows
    bool headsDirtyWhileOff_ = false; // a head changed while painting was off
};

class SpreadGridModel::RowBlock
{
public:
    explicit RowBlock(int cols) : cols_(std::max(0, cols)) {}
    int cols() const { return cols_; }
    int rows() const { return int(info_.size()); }
    // A blank row added at the end: its cells, column c at [c - 1].
    QString *addRow();
    QString *row(int row) { return cells_.data() + qsizetype(row - 1) * cols_; }
    const QString *row(int row) const { return cells_.data() + qsizetype(row - 1) * cols_; }
    // Room for this many rows in all, so that rows added later move none of the others.
    void reserveRows(int rows);
    // Puts the rows in a new order in place: order[k] is the number of the row that
    // becomes row k + 1, each row named once. False (and nothing moved) for an order
    // that is not that.
    bool reorder(const std::vector<int> &order);
    // Invalid QColor = not set.
    void setRowForeColor(int row, const QColor &c);
    void setRowBackColor(int row, const QColor &c);
    // Both colours set, as rgb() of the colours gives them: a long list converts each
    // of its few colours once, not once a row.
    void setRowColors(int row, QRgb fore, QRgb back);
    void setRowHidden(int row, bool hidden) { info_[size_t(row - 1)].hidden = hidden; }
    // A cell of an added row in bold, or with a format of its own (as setBold and
    // setCellFormat mark it in the grid): the marks come with the rows, and the grid
    // reports no change for them.
    void setBold(int row, int col) { setBold(row, col, col); }
    // Cells firstCol..lastCol of the row in bold, marked at once.
    void setBold(int row, int firstCol, int lastCol);
    void setCellFormat(int row, int col, const CellFormat &format);
    // A format many cells take: addFormat once, then each cell by the number it gives,
    // with no comparison of formats a cell.
    int addFormat(const CellFormat &format);
    void setCellFormat(int row, int col, int format);
    // The rows' texts may be strings over characters keeper holds; the grid keeps it
    // while it holds the rows.
    void keepTextsAlive(std::shared_ptr<const void> keeper) { keepers_.push_back(std::move(keeper)); }

private:
    friend class SpreadGridModel;
    std::vector<std::shared_ptr<const void>> keepers_;
    std::vector<std::shared_ptr<const void>> oldKeepers_; // of the old rows' values
    int cols_;
    bool replaces_ = false; // from refillRows
    std::vector<QString> cells_; // rows() rows, then cells of the grid's old rows to write over
    size_t blankFrom_ = 0;       // cells_ from here on hold no old row's value
    std::vector<RowInfo> info_;
    // The Bold flag of each cell of the rows (row-major, as the grid's flags), once a
    // cell is marked; the grid takes them as they stand.
    std::vector<quint8> flags_;
    struct CellMark
    {
        int row, col;
        int format; // in formats_
    };
    std::vector<CellMark> marks_;
    std::vector<CellFormat> formats_;
};

} // namespace korvall
