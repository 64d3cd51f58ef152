/*
 * Carries a picked code into the control or grid cell that was chosen before the picker opened.
 * The factories fill a small value object; write() then takes the cell path or the control path by
 * its row and column, and either path reports whether the text went in. The widget is held weakly,
 * so a target destroyed while the picker is open turns the write into a plain false. A control
 * that took the code is also passed to markPicked; a cell is not.
 */
#include "pickertarget.h"

#include "changemark.h"

#include "maskededit.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

PickerTarget PickerTarget::control(QWidget *widget)
{
    PickerTarget t;
    t.m_widget = widget;
    return t;
}

PickerTarget PickerTarget::cell(korvall::SpreadGrid *grid, int column, int row)
{
    PickerTarget t;
    t.m_widget = grid;
    t.m_row = row;
    t.m_column = column;
    return t;
}

PickerTarget PickerTarget::activeCell(korvall::SpreadGrid *grid)
{
    if (!grid)
        return PickerTarget();
    return cell(grid, grid->activeCol(), grid->activeRow());
}

bool PickerTarget::write(const QString &code) const
{
    QWidget *w = m_widget.data();
    if (!w)
        return false;
    if (isCell())
        return writeCell(code);
    // The choice is the user's: the field's window holds a change of the user's.
    const bool written = writeControl(code);
    if (written)
        korvall::markPicked(w);
    return written;
}

bool PickerTarget::writeControl(const QString &code) const
{
    QWidget *w = m_widget.data();
    // Asked before QLineEdit, so that a masked edit gets its own setFieldText even if it would
    // also pass as a line edit.
    if (auto *masked = qobject_cast<korvall::MaskedEdit *>(w)) {
        masked->setFieldText(code);
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(code);
        return true;
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(code);
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->isEditable()) {
            combo->setEditText(code);
            return true;
        }
        // A fixed list shows the code's item: its text, or "code: text".
        int index = combo->findText(code);
        // The colon keeps code "12" from finding "123: text". Unlike the exact search, this one
        // ignores case, as MatchStartsWith is given without MatchCaseSensitive.
        if (index < 0)
            index = combo->findText(code + QLatin1Char(':'), Qt::MatchStartsWith);
        if (index < 0)
            return false;
        combo->setCurrentIndex(index);
        return true;
    }
    // Other edits take the code through their text property, when they have one.
    if (w->metaObject()->indexOfProperty("text") < 0)
        return false;
    // The check above is needed: setProperty with an undeclared name would only hang a dynamic
    // property on the widget and show nothing.
    return w->setProperty("text", code);
}

bool PickerTarget::writeCell(const QString &code) const
{
    auto *grid = qobject_cast<korvall::SpreadGrid *>(m_widget.data());
    // isCell() lets column or row 0 through, but the grid counts its cells from 1, so a 0 is
    // turned away here.
    if (!grid || m_column < 1 || m_row < 1 || m_column > grid->maxCols() || m_row > grid->maxRows())
        return false;
    grid->setText(m_column, m_row, code);
    return true;
}
