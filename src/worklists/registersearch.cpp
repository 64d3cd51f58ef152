/*
 * Starts a register search by emptying the target grid, filling it and then checking the grid's
 * row counter. A counter of 0 after the fill means nothing was found, so an old count must not
 * survive into a new search.
 */
#include "registersearch.h"

#include "faerslur.h"
#include "frmvland.h"
#include "landlisti.h"
#include "messages.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QWidget>

#include "windowhelpers.h"

namespace {

QComboBox *municipalityCombo()
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<QComboBox *>(QStringLiteral("cmbSveit")) : nullptr;
}

// Redraw is off while the rows go, and must be turned on again afterwards.
void emptyGrid(korvall::SpreadGrid *grid)
{
    grid->setRedraw(false);
    grid->setMaxRows(0);
    grid->setRedraw(true);
}

// A search that found nothing leaves no blank rows behind and says so.
void whenNothingFound(korvall::SpreadGrid *grid)
{
    if (sidaTeljari(grid) != 0)
        return;
    emptyGrid(grid);
    // A message already on the status line is kept.
    if (korvall::statusLineText().isEmpty())
        SkrifaStodulinu(QStringLiteral("Fann ekki færslu"));
}

} // namespace

void leitaILandeignalista(const QString &text, int16_t code)
{
    frmVLand *list = frmVLand::instance();
    emptyGrid(list->sprLand());
    list->opnaLeit(text, code);
    whenNothingFound(list->sprLand());
}

void leitaILandgrid(korvall::SpreadGrid *grid, const QString &text, int16_t code)
{
    emptyGrid(grid);
    sidaTeljari(grid) = 0;
    FyllaLandeignalista(grid, text, municipalityCombo(), code);
    whenNothingFound(grid);
}
