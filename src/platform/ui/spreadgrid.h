#pragma once
// The spreadsheet grid control every editing and list window is built on: a table view
// over a SpreadGridModel, addressed as the windows count cells (1-based columns and
// rows; row 0 the column heads, column 0 the row heads). Argument order is always
// column before row, as the windows write it.
//
// Events are plain signals. Moves of the cell cursor made by the user (keys, mouse, a
// row named by typing into the grid) raise leaveCell and leaveRow before the cursor
// moves, so a handler still sees the old cell as the active one and may cancel the
// move; the first row chosen in a grid with no cursor yet raises leaveRow from row 0.
// Moves made by code (setActiveCell) raise nothing.
#include "spreadgridmodel.h"

#include <QColor>
#include <QPoint>
#include <QEvent>
#include <QElapsedTimer>
#include <QTableView>

namespace korvall {

class SpreadGridHeader;

class SpreadGrid : public QTableView
{
    Q_OBJECT
public:
    // How the grid lets the user act: 0 normal editing, 1 read-only (cursor moves, no
    // edits), 2 row mode (whole rows are highlighted, edits allowed), 3 single row
    // selection, 4 multiple rows (click toggles), 5 extended (Shift/Ctrl). 3-5 are
    // read-only.
    enum OperationMode { Normal = 0, ReadOnly = 1, RowMode = 2, SingleSelect = 3, MultiSelect = 4, ExtendedSelect = 5 };
    Q_ENUM(OperationMode)
    // Where Enter moves the cursor.
    enum EnterAction { EnterNone, EnterDown, EnterNext };

    explicit SpreadGrid(QWidget *parent = nullptr);
    ~SpreadGrid() override;

    // The grid lines' style. Solid lines, the usual ones, are drawn by the grid itself
    // (see paintEvent); any other style is left to the table view. Called through a
    // QTableView pointer, the table view's own setter bypasses this one.
    void setGridStyle(Qt::PenStyle style);
    Qt::PenStyle gridStyle() const;

    SpreadGridModel *gridModel() const { return model_; }

    // -- Size and content (forwarded to the model; see there).
    int maxRows() const { return model_->maxRows(); }
    int maxCols() const { return model_->maxCols(); }
    void setMaxRows(int rows) { model_->setMaxRows(rows); }
    void setMaxCols(int cols) { model_->setMaxCols(cols); }
    int dataRowCount() const { return model_->dataRowCount(); }
    QString text(int col, int row) const { return model_->text(col, row); }
    QString value(int col, int row) const { return model_->value(col, row); }
    void setText(int col, int row, const QString &t) { model_->setText(col, row, t); }
    void setValue(int col, int row, const QString &v) { model_->setValue(col, row, v); }

    // -- Kinds, locks, colours, fonts (forwarded).
    CellFormat format(int col, int row) const { return model_->format(col, row); }
    void setColumnFormat(int col, const CellFormat &f) { model_->setColumnFormat(col, f); }
    void setCellFormat(int col, int row, const CellFormat &f) { model_->setCellFormat(col, row, f); }
    void setBlockFormat(int col, int row, int col2, int row2, const CellFormat &f) { model_->setBlockFormat(col, row, col2, row2, f); }
    bool isLocked(int col, int row) const { return model_->isLocked(col, row); }
    void setLocked(int col, int row, bool on) { model_->setLocked(col, row, on); }
    void setColumnLocked(int col, bool on) { model_->setColumnLocked(col, on); }
    void setBlockLocked(int col, int row, int col2, int row2, bool on) { model_->setBlockLocked(col, row, col2, row2, on); }
    QColor foreColor(int col, int row) const { return model_->foreColor(col, row); }
    QColor backColor(int col, int row) const { return model_->backColor(col, row); }
    void setForeColor(int col, int row, const QColor &c) { model_->setForeColor(col, row, c); }
    void setBackColor(int col, int row, const QColor &c) { model_->setBackColor(col, row, c); }
    void setRowForeColor(int row, const QColor &c) { model_->setRowForeColor(row, c); }
    void setRowBackColor(int row, const QColor &c) { model_->setRowBackColor(row, c); }
    // Colour by number 0-15 of the standard palette (standardColor).
    void setRowForeColorNumber(int row, int n);
    void setRowBackColorNumber(int row, int n);
    void setBold(int col, int row, bool on) { model_->setBold(col, row, on); }
    void setItalic(int col, int row, bool on) { model_->setItalic(col, row, on); }
    bool isBold(int col, int row) const { return model_->isBold(col, row); }
    bool isItalic(int col, int row) const { return model_->isItalic(col, row); }

    // Grid-wide colours: cell background and text (defaults: the system's window
    // colours) and the shadow colour of the head row and column (gSkuggalitur).
    void setGridBackColor(const QColor &c);
    void setGridForeColor(const QColor &c);
    void setShadowColor(const QColor &c);
    QColor shadowColor() const { return shadow_; }

    // Cell overflow: a left-aligned line of text too long for its cell runs on into the
    // empty cells to its right, as far as it needs (off by default).
    void setCellOverflow(bool on);
    bool cellOverflow() const { return cellOverflow_; }

    // -- Rows, columns, heads.
    void setRowHidden(int row, bool hidden) { model_->setRowHidden(row, hidden); }
    bool isRowHidden(int row) const { return model_->isRowHidden(row); }
    void setColHidden(int col, bool hidden) { model_->setColHidden(col, hidden); }
    bool isColHidden(int col) const { return model_->isColHidden(col); }
    // Width in characters of the grid font; 0 makes the column invisible.
    void setColWidth(int col, double chars) { model_->setColWidth(col, chars); }
    double colWidth(int col) const;
    // Head text and its alignment. The head breaks into lines only at its blanks (a
    // line break counts as a blank), as many words to a line as the column holds.
    void setHeadText(int col, const QString &t) { model_->setText(col, 0, t); }
    QString headText(int col) const { return model_->text(col, 0); }
    void setHeadAlignment(int col, Qt::Alignment a) { model_->setHeadAlignment(col, a); }
    // Two-row heads: `text` above columns col..col2.
    void setHeadGroup(int col, int col2, const QString &t) { model_->setHeadGroup(col, col2, t); }
    // Height of the head row in lines of the grid font (1 by default).
    void setHeadLines(int lines);
    // Width of the row-head column in characters; 0 hides it.
    void setRowHeadWidth(double chars);

    // -- Combo, check, picture cells.
    int comboIndex(int col, int row) const { return model_->comboIndex(col, row); }
    bool setComboIndex(int col, int row, int index) { return model_->setComboIndex(col, row, index); }
    bool isChecked(int col, int row) const { return model_->isChecked(col, row); }
    void setChecked(int col, int row, bool on) { model_->setChecked(col, row, on); }
    void setPicture(const QString &key, const QIcon &icon) { model_->setPicture(key, icon); }

    // -- Cursor. activeCol/activeRow: the cell cursor (0 when none). setActiveCell
    // moves it by code: no leaveCell, no leaveRow, and the cell is scrolled into view.
    int activeCol() const;
    int activeRow() const;
    void setActiveCell(int col, int row);
    // The first row shown at the top; setTopRow scrolls that row to the top.
    int topRow() const;
    void setTopRow(int row);
    // The last row shown at the bottom, whole or in part; the last row of the grid
    // when the rows end above the bottom (a drag scrolls on reaching it).
    int bottomRow() const;
    int leftCol() const;
    void setLeftCol(int col);
    // The cell under a point of the viewport (row 0 on the heads, column 0 on the
    // row heads); false when the point is on no cell.
    bool cellAt(const QPoint &viewportPos, int *col, int *row) const;
    // The rectangle of a cell in viewport coordinates (tests click there).
    QRect cellRect(int col, int row) const;

    // -- Block selection. A block is the user's selection of cells (or the one set by
    // code); rows in the row-selection modes.
    bool isBlockSelected() const;
    // false when no block: arguments untouched.
    bool selectedBlock(int *col, int *row, int *col2, int *row2) const;
    void setSelectedBlock(int col, int row, int col2, int row2);
    void clearSelection();
    bool isRowSelected(int row) const;   // modes 3-5
    void setRowSelected(int row, bool on);
    QList<int> selectedRows() const;

    // -- Whole-grid operations.
    OperationMode operationMode() const { return mode_; }
    void setOperationMode(OperationMode m);
    void setEnterAction(EnterAction a) { enterAction_ = a; }
    void insertRows(int row, int count) { model_->insertRows(row, count); }
    void deleteRows(int row, int count) { model_->deleteRows(row, count); }
    // Whole rows built apart, put after the last row in one step (see the model).
    void appendRows(SpreadGridModel::RowBlock &&block) { model_->appendRows(std::move(block)); }
    void clearBlock(int col, int row, int col2, int row2) { model_->clearBlock(col, row, col2, row2); }
    QString clipText(int col, int row, int col2, int row2) const { return model_->clipText(col, row, col2, row2); }
    void setClipText(int col, int row, int col2, int row2, const QString &t) { model_->setClipText(col, row, col2, row2, t); }
    void setClipValue(int col, int row, int col2, int row2, const QString &t) { model_->setClipValue(col, row, col2, row2, t); }
    // Stable sort of rows 1..maxRows (or row..row2).
    void sort(const QList<SortKey> &keys) { model_->sortRows(1, maxRows(), keys); }
    void sortRows(int row, int row2, const QList<SortKey> &keys) { model_->sortRows(row, row2, keys); }
    void setRedraw(bool on) { model_->setRedraw(on); }

    // -- Drag with the right button. A window starts it from rightButtonDown (the grid
    // never drags by itself); while the right button stays down, dragOver reports the
    // cell under the pointer on the grid it is over (this one or another SpreadGrid),
    // and the release ends it: over a SpreadGrid that grid raises dropped(source, ...);
    // over any other widget this grid raises droppedOn(widget). Escape cancels.
    void beginDrag();
    bool isDragging() const { return dragging_; }
    void cancelDrag();

    // The keyboard left the grid and the departure that made (leaveCell with no cell to
    // go to) kept the row in hand: its handler cancelled. False while the keyboard is in
    // the grid.
    bool rowKeptOnLeaving() const { return keptOnLeaving_; }

signals:
    // The cursor is about to leave (col,row) for (newCol,newRow); set *cancel to keep
    // it. When the focus leaves the grid newCol and newRow are -1 (cancel is then
    // ignored: the focus goes).
    void leaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    // After leaveCell when the row changes (and was not cancelled).
    void leaveRow(int row, int newRow, bool *cancel);
    // The user changed a cell's content (after its edit is taken in).
    void change(int col, int row);
    void click(int col, int row);
    void dblClick(int col, int row);
    // The right button went down / up over (col,row); row 0 is the head row.
    void rightButtonDown(int col, int row, const QPoint &viewportPos);
    void rightButtonUp(int col, int row, const QPoint &viewportPos);
    // Right click, raised on the release when no drag began (popup menus go here).
    void rightClick(int col, int row, const QPoint &globalPos);
    // A button cell was pressed (state 1) or a check cell toggled (state 0/1).
    void buttonClicked(int col, int row, int state);
    // Keys seen before the grid acts: set *key to 0 to swallow. keyPress carries the
    // typed character (set it null to drop it, or change it).
    void keyDown(int *key, Qt::KeyboardModifiers modifiers);
    void keyPress(QChar *ch);
    // Enter/Tab at the last cell (forward) or Shift+Tab at the first.
    void advance(bool forward);
    // A cell's editor opens (mode 1) or closes (mode 0; changed tells whether the
    // text changed).
    void editMode(int col, int row, int mode, bool changed);
    void gotFocus();
    void lostFocus();
    void dragOver(SpreadGrid *source, int col, int row);
    void dropped(SpreadGrid *source, int col, int row);
    void droppedOn(QWidget *target, const QPoint &globalPos);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
public:
    void keyboardSearch(const QString &search) override;
protected:
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class SpreadGridDelegate;
    // The keyboard came to the grid (in) or left it: sent to the grid itself.
    struct FocusMoved : QEvent
    {
        static const QEvent::Type kType;
        explicit FocusMoved(bool inGrid) : QEvent(kType), in(inGrid) {}
        bool in;
    };
    bool requestMove(int newCol, int newRow);   // raises leaveCell/leaveRow; false = cancelled
    void moveTo(int col, int row);              // no events
    void applyColWidth(int col);
    void applyAllColWidths();
    // The view's rows row..row2 hidden where the model marks them (after a reset or an
    // insertion), in one pass.
    void hideMarkedRows(int row, int row2);
    int charWidth() const;
    SpreadGrid *gridAtGlobal(const QPoint &global, QWidget **widget) const;
    void finishDrag(const QPoint &global);
    void toggleCheck(int col, int row);
    // The solid grid lines over the cells painted in region, where the table view
    // draws them, in the same colour.
    void paintGridLines(const QRegion &region);

    SpreadGridModel *model_;
    SpreadGridHeader *header_;
    OperationMode mode_ = Normal;
    EnterAction enterAction_ = EnterNext;
    QColor shadow_;
    bool programMove_ = false;
    bool dragging_ = false;
    bool rightDown_ = false;
    bool cellOverflow_ = false;
    bool ownGridLines_ = true; // solid lines, drawn by paintGridLines
    SpreadGrid *dragOverGrid_ = nullptr;
    int editCol_ = 0, editRow_ = 0;
    QString editStartText_;
    QMetaObject::Connection focusWatch_;
    // The keys typed on into the grid, naming a row together, and when the user typed
    // the last of them (the window system's time of the key being handled, 0 when none).
    QString searchText_;
    qint64 searchTypedAt_ = 0;
    bool searchStamped_ = false;
    QElapsedTimer searchHandled_; // for keys without the window system's time
    quint64 keyTypedAt_ = 0;
    bool keptOnLeaving_ = false;
};

} // namespace korvall
