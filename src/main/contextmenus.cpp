/*
 * Carries out context-menu items, most of them on the window that raised the menu. For those, the
 * form without an argument finds the window through its QPointer, casts it to the raiser interface
 * and calls the overload that does the work; a window that is gone, or of another type, ends it
 * there. The overloads check rows, columns and selection before they ask the user, send a request
 * or open a door. The two filter items need no raiser and open their doors directly.
 */
#include "contextmenus.h"

#include "deliverydoors.h"
#include "frame.h"
#include "frmlheiti.h"
#include "listformat.h"
#include "mathead.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "propertiesdoors.h"
#include "reportsdoors.h"
#include "spreadgridmodel.h"
#include "transactions.h"
#include "windowhelpers.h"
#include "windowrefs.h"

#include <QAbstractItemModel>
#include <algorithm>

namespace korvall::main {

namespace {

template <typename Raiser> Raiser *raiserOf(const QPointer<QObject> &window)
{
    // The raiser interfaces are not QObjects, so this casts across to the window's other base
    // class. A null pointer stays null.
    return dynamic_cast<Raiser *>(window.data());
}

QueryListRaiser *queryWindow()
{
    return dynamic_cast<QueryListRaiser *>(gFyrirspurnForm.data());
}

// The result list and the column clicked, when the menu may act on them.
QAbstractItemModel *clickedColumn(QueryListRaiser &raiser, int *column)
{
    QAbstractItemModel *list = raiser.lstvutlistun();
    // gDalkur counts from 1 and the model from 0, so a click on column 3 gives 2. The column is
    // left unset when the result is null.
    if (!list || !raiser.hasSelectedItem() || raiser.gDalkur() <= 0)
        return nullptr;
    *column = raiser.gDalkur() - 1;
    return list;
}

} // namespace

void mnubreytastadfangi_Click(UnitGridRaiser &raiser)
{
    const SpreadGridModel *grid = raiser.sprFaste();
    QList<int> rows = raiser.selectedUnitRows();
    // std::unique drops only neighbouring duplicates, so the rows are sorted first: 5, 3, 5
    // becomes 3, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // A null grid removes every row, so the empty test below covers it too and the later loop can
    // use the grid freely.
    rows.removeIf([grid](int row) { return !grid || row < 1 || row > grid->maxRows(); });
    // With no unit there is nothing to give an address to.
    if (rows.isEmpty())
        return;

    gVidtakandi = PickerTarget();
    {
        frmLHeiti picker(korvall::mainWindow());
        VeljaHeitiLandeignar(picker.lstHeiti(), raiser.landnr());
    }
    // The choice arrives in the globals gValidKodi and gValidTexti, and a code of 0 or less counts
    // as no choice. The picker is already destroyed here, before the question is shown.
    if (gValidKodi <= 0)
        return;
    gValidHeitinr = QString::number(gValidKodi);
    const QString heiti = gValidTexti;
    gValidKodi = 0;
    gValidTexti.clear();

    // Two texts grow from the same rows: units holds the keys for the upload, each ended by "#"
    // (keys 12 and 15 give "12#15#"), and lines holds what the question shows.
    QString units;
    QString lines;
    for (int row : rows) {
        const QString key = grid->text(1, row);
        units += key + QLatin1Char('#');
        lines += key + QLatin1String("  ") + grid->text(2, row) + QLatin1String("  ") + grid->text(4, row)
                 + QLatin1Char('\n');
    }
    const QString question =
        QStringLiteral("Setja staðfang ") + heiti + QStringLiteral(" á eftirfarandi matseiningar:\n") + lines;
    if (SynaSkilabod(question, 4, QStringLiteral("Setja staðfang ")) != 6)
        return;
    // A refused upload says nothing of itself, and the address was not set.
    if (!skrifalangan(units) || SendaBeidni(SETJA_HEITI_A_EININGAR, korvall::Payload().key(gValidHeitinr), 0) != 0) {
        // Reached when either step fails. The upload comes first because the request carries only
        // the name number, not the units; when the upload fails, the request is not sent.
        SynaSkilabod(QStringLiteral("Tókst ekki að breyta staðfangi "), 0);
        return;
    }
    raiser.SaekjaFasteignayfirlit(raiser.landnr());
}

void mnubreytastadfangi_Click()
{
    if (auto *raiser = raiserOf<UnitGridRaiser>(contextMenuRaisers().mnubreytastafang))
        mnubreytastadfangi_Click(*raiser);
}

void mnuBreytaFnum_Click(OwnershipGridRaiser &raiser)
{
    const SpreadGridModel *grid = raiser.sprEignir();
    const int row = raiser.activeRow();
    if (!grid || row < 1 || row > grid->maxRows())
        return;
    const QString fastanumer = grid->text(1, row);
    // Refused only when both tests hold: column 9 is "2" and column 16 is blank, say. A "0" in
    // column 9 or a "1" in column 16 is enough to go on, while a blank column 9 counts as not "0".
    if (grid->text(9, row).trimmed() != QLatin1String("0") && grid->text(16, row).trimmed() != QLatin1String("1")) {
        SynaSkilabod(QStringLiteral("Ekki hægt að breyta fastanúmeri á undireign!"), 16);
        return;
    }
    korvall::openDoor(korvall::properties::doors().frmBrFnum, QStringLiteral("Skipta út fastanúmeri"), {},
                      raiser.bLandnr(), fastanumer);
}

void mnuBreytaFnum_Click()
{
    if (auto *raiser = raiserOf<OwnershipGridRaiser>(contextMenuRaisers().mnuBrFnum))
        mnuBreytaFnum_Click(*raiser);
}

void mnuBsaga_Click(BuildingRaiser &raiser)
{
    // The keys are asked for at the click and passed on unchanged, a blank floor or unit included.
    const BuildingHistoryKeys keys = raiser.buildingHistoryKeys();
    korvall::openDoor(korvall::reports::doors().SaekjaBsogu, QStringLiteral("Byggingasaga"), {}, keys.landnr,
                      keys.mhlnr, keys.haed, keys.eining);
}

void mnuBsaga_Click()
{
    if (auto *raiser = raiserOf<BuildingRaiser>(contextMenuRaisers().mnuBygg))
        mnuBsaga_Click(*raiser);
}

void mnuSamtala_Click(QueryListRaiser &raiser)
{
    int column = 0;
    QAbstractItemModel *list = clickedColumn(raiser, &column);
    // The column number comes from the raising window, so it is checked against the model before
    // the caption and the colours are read.
    if (!list || list->rowCount() == 0 || column >= list->columnCount())
        return;
    const bool totalled = isTotalledColumn(*list, column);
    const QString caption = list->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString question =
        (totalled ? QStringLiteral("Taka samtölu af dálk ") : QStringLiteral("Setja samtölu á dálk ")) + caption;
    // Only the answer 7 stops here, whereas the address question goes on only with 6.
    if (SynaSkilabod(question, 4) == 7)
        return;
    toggleTotalled(*list, column);
}

void mnuSamtala_Click()
{
    if (auto *raiser = queryWindow())
        mnuSamtala_Click(*raiser);
}

void mnuthus_Click(QueryListRaiser &raiser)
{
    int column = 0;
    QAbstractItemModel *list = clickedColumn(raiser, &column);
    if (!list || list->rowCount() == 0)
        return;
    // The switch is made without a question, and the user hears of it only when it fails.
    if (!toggleThousands(*list, column))
        SynaSkilabod(QStringLiteral("Villa við að setja forsnið"), 0, QStringLiteral("Villa"));
}

void mnuthus_Click()
{
    if (auto *raiser = queryWindow())
        mnuthus_Click(*raiser);
}

void mnuTegSiur_Click()
{
    korvall::openDoor(korvall::delivery::doors().frmSiaTeg, QStringLiteral("Tegundir"), {});
}

void mnuSiaEmnr_Click()
{
    korvall::openDoor(korvall::delivery::doors().frmSiaEmnr, QStringLiteral("Embætti"), {});
}

} // namespace korvall::main
