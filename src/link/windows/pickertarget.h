#pragma once
// The field a picker writes its choice into: a plain control (line edit, masked or
// numeric edit, label, combo) or one cell of a grid, named by the caller before it
// opens the picker. A target whose widget has gone writes nothing.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace korvall {
class SpreadGrid;
}

class PickerTarget
{
public:
    PickerTarget() = default;

    static PickerTarget control(QWidget *widget);
    // A grid cell, by the grid's own count (1-based column and row).
    static PickerTarget cell(korvall::SpreadGrid *grid, int column, int row);
    // The grid's active cell as it is now, when the caller names the target.
    static PickerTarget activeCell(korvall::SpreadGrid *grid);

    bool isNone() const { return m_widget.isNull(); }
    bool isCell() const { return !m_widget.isNull() && m_row >= 0 && m_column >= 0; }
    QWidget *widget() const { return m_widget.data(); }
    int row() const { return m_row; }
    int column() const { return m_column; }

    // Writes the code into the target's text (a label's caption, a combo's text,
    // the cell's value); false when there is no target or it takes no text.
    bool write(const QString &code) const;

private:
    bool writeCell(const QString &code) const;
    bool writeControl(const QString &code) const;

    QPointer<QWidget> m_widget;
    int m_row = -1;
    int m_column = -1;
};
