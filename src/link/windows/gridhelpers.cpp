/*
 * Clears, heads and fills spreadsheet grids, and turns a whole window view-only. Grid columns and
 * rows count from 1, while the items of a combo cell count from 0. LaesaGlugga() goes through all
 * descendants of a window and relies on insideCompositeControl() to pass over the inner parts of
 * larger controls.
 */
#include "gridhelpers.h"

#include "commandbuttons.h"
#include "imagebox.h"
#include "inputedit.h"
#include "messages.h"
#include "spreadgrid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

using korvall::SpreadGrid;

void HreinsaToflu(SpreadGrid *grid)
{
    if (!grid || grid->maxRows() < 1 || grid->maxCols() < 1)
        return;
    grid->clearBlock(1, 1, grid->maxCols(), grid->maxRows());
}

void SetjaDalkhaus(SpreadGrid *grid, const QString &texti, int dalkur, double breidd, int jofnun)
{
    // Starts from the column's present horizontal alignment, so -1 or any other value outside 0 to
    // 2 keeps it.
    Qt::Alignment a = grid->gridModel()->headAlignment(dalkur) & Qt::AlignHorizontal_Mask;
    switch (jofnun) {
    case 0: a = Qt::AlignLeft; break;
    case 1: a = Qt::AlignRight; break;
    case 2: a = Qt::AlignHCenter; break;
    default: break;
    }
    grid->setHeadAlignment(dalkur, a | Qt::AlignVCenter);
    grid->setColWidth(dalkur, breidd);
    grid->setHeadText(dalkur, texti);
}

void VeljaIFellireit(SpreadGrid *grid, int dalkur, int lina, int numer)
{
    // "Invalid property value", as the grid reports a cell that is no list or an
    // item that is not in it.
    if (!grid || dalkur < 1 || dalkur > grid->maxCols() || lina < 1 || lina > grid->maxRows()
        || grid->format(dalkur, lina).kind != korvall::CellKind::Combo) {
        SynaVillu(380, QStringLiteral("Invalid property value"));
        return;
    }
    // The cell is set to -1 first, so that an index it refuses does not leave the earlier item
    // chosen.
    grid->setComboIndex(dalkur, lina, -1);
    if (!grid->setComboIndex(dalkur, lina, numer))
        SynaVillu(380, QStringLiteral("Invalid property value"));
}

bool korvall::insideCompositeControl(const QWidget *w, const QWidget *window)
{
    // Climbs through every level, as a part can lie several widgets deep, and stops before window,
    // whose own type must not count.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractItemView *>(p)
            || qobject_cast<const QLineEdit *>(p) || qobject_cast<const QTextEdit *>(p)
            || qobject_cast<const QPlainTextEdit *>(p))
            return true;
    return false;
}

void LaesaGlugga(QWidget *gluggi)
{
    if (!gluggi)
        return;
    const auto controls = gluggi->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        // Without this the scroll buttons of a tab bar would be disabled as ordinary tool buttons,
        // and tabs out of view could not be reached.
        if (korvall::insideCompositeControl(w, gluggi))
            continue;
        if (auto *edit = qobject_cast<korvall::InputEdit *>(w)) {
            edit->setControlType(korvall::InputEdit::DisplayOnly);
        } else if (auto *grid = qobject_cast<SpreadGrid *>(w)) {
            grid->setOperationMode(SpreadGrid::Normal);
            if (grid->maxRows() > 0 && grid->maxCols() > 0)
                grid->setBlockLocked(1, 1, grid->maxCols(), grid->maxRows(), true);
        } else if (qobject_cast<QRadioButton *>(w) || qobject_cast<QComboBox *>(w)
                   || qobject_cast<korvall::ImageBox *>(w) || qobject_cast<QLineEdit *>(w)
                   || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            w->setEnabled(false);
        } else if (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) {
            // Also enables a cancel button that was disabled before, so the locked window can
            // still be closed with it.
            w->setEnabled(korvall::isCancelButton(w));
        }
    }
}
