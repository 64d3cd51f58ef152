/*
 * Fetches the overview lines of a parcel, or of one part of it, and writes them into a window's
 * grid. The reply is read to its end into a list before the grid is changed, so the row count is
 * known up front.
 */
#include "uppgjorsyfirlit.h"

#include "faerslur.h"
#include "frame.h"
#include "spreadgrid.h"

#include <QWidget>

namespace korvall::owners {

namespace {

bool erTala(const QString &texti)
{
    // Empty or blank text leaves ok false, so a blank part number also selects the whole parcel.
    bool ok = false;
    texti.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

korvall::Payload uppgjorsyfirlitBeidni(const QString &landnr, const QString &mhl)
{
    const QString hluti = erTala(mhl) ? mhl : QStringLiteral("%");
    return korvall::Payload().key(landnr).key(hluti, QStringLiteral("Mhl"));
}

std::optional<QStringList> lesaUppgjorsyfirlit(const QString &landnr, const QString &mhl)
{
    if (SendaBeidni(SAEKJA_UPPGJORSYFIRLIT, uppgjorsyfirlitBeidni(landnr, mhl), gListaflagg) != 0)
        return std::nullopt;
    QStringList lines;
    QString line;
    // A reply without lines gives an empty list, not nullopt, so the caller then empties the grid.
    while (LesaLinu(line, 120) == 0)
        lines << line.left(120);
    return lines;
}

} // namespace korvall::owners

void SaekjaUppgjorsyfirlit(QWidget *gluggi, const QString &landnr, const QString &mhl)
{
    auto *grid = gluggi ? gluggi->findChild<korvall::SpreadGrid *>(QStringLiteral("sprYfirlit")) : nullptr;
    if (!grid)
        return;
    const std::optional<QStringList> lines = korvall::owners::lesaUppgjorsyfirlit(landnr, mhl);
    if (!lines)
        return;
    grid->setRedraw(false);
    // The overview is written over whatever the grid showed: no row of an earlier part
    // stays below it.
    grid->setMaxRows(0);
    grid->setMaxRows(int(lines->size()));
    for (int i = 0; i < lines->size(); ++i)
        grid->setClipText(1, i + 1, grid->maxCols(), i + 1, lines->at(i));
    // With no rows the block would run from row 1 to row 0, so locking is skipped.
    if (grid->maxRows() > 0)
        grid->setBlockLocked(1, 1, grid->maxCols(), grid->maxRows(), true);
    grid->setRedraw(true);
}
