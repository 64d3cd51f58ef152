/*
 * Gives a land-parcel grid its columns, cell formats and status pictures, and reads its rows back
 * for the filters. setUpLandGrid registers pictures under the keys that statusIconKey returns;
 * hidesRow later reads such a key from the status column and hands the row's values to the
 * hidesRow that works without a grid. The filters therefore judge what the cells hold, text colour
 * included.
 */
#include "landgrid.h"

#include "cellformat.h"
#include "colors.h"
#include "spreadgrid.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace korvall {

namespace {

// The status icons of the list (image list imgTakn): a mark in the status's colour.
QIcon statusIcon(const QColor &fill, const QColor &edge, bool ring)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(ring ? Qt::NoBrush : QBrush(fill));
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    // A ring icon keeps its outer circle hollow and gets a smaller dot in the fill colour.
    if (ring) {
        p.setBrush(fill);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    }
    return QIcon(pm);
}

} // namespace

void setUpLandGrid(SpreadGrid *grid, bool picker)
{
    using namespace LandCol;
    struct Column
    {
        const char *head;
        double width; // < 0: the grid's default
    };
    // Column c takes entry c - 1, so the order here must follow the column numbers in LandCol.
    static const Column columns[Count] = {
        {"Svfnb", 5.62},  {"Sveitarfélag", 9}, {" ", 2.5},     {"Lnr.", 6},        {"Heiti", 14.12},
        {"Hópur", 6},     {"G", 2.87},         {"Flatarmál", 9}, {"Ein", 3},        {"Nýtingarhlutf", -1},
        {"Notk", 4.37},   {"Notkun", 12.37},   {"Lóðarnr.", -1}, {"Dud", 8.75},     {"Metið", 9.75},
        {"Fl.", 4.25},    {"Ath", 3.75},       {"landnr", 0},
    };
    grid->setRedraw(false);
    grid->setMaxCols(Count);
    grid->setRowHeadWidth(0);
    for (int c = 1; c <= Count; ++c) {
        grid->setHeadText(c, QString::fromUtf8(columns[c - 1].head));
        // Zero is a real width and is set, as for the last column; only negative entries skip
        // this.
        if (columns[c - 1].width >= 0)
            grid->setColWidth(c, columns[c - 1].width);
        grid->setColumnLocked(c, true);
    }
    // This has to follow the loop, which would otherwise put the list's headings back.
    if (picker) {
        grid->setHeadText(ShownLandnr, QStringLiteral("Landeign"));
        grid->setHeadText(Comments, QString());
        grid->setHeadText(Landnr, QString());
    }
    CellFormat picture = CellFormat::picture();
    picture.align = Qt::AlignCenter;
    grid->setColumnFormat(Status, picture);
    grid->setColumnFormat(Group, CellFormat::integer(-2147483647.0, 2147483647.0));
    CellFormat area = CellFormat::number(1, -1e15, 1e15);
    area.decimalSign = u',';
    area.align = Qt::AlignRight | Qt::AlignVCenter;
    grid->setColumnFormat(Area, area);
    // The utilisation ratio and the Dud column are numbers too: they sort by value.
    CellFormat number = CellFormat::number(2, -1e15, 1e15);
    number.decimalSign = u',';
    number.align = Qt::AlignRight | Qt::AlignVCenter;
    grid->setColumnFormat(Ratio, number);
    grid->setColumnFormat(Dud, number);
    grid->setColumnFormat(Comments, CellFormat::check());
    grid->setColumnFormat(Landnr, CellFormat::integer(0, 999999));
    // The keys are matched by name: one changed here must change in statusIconKey and in the
    // status tests of hidesRow too.
    grid->setPicture(QStringLiteral("Bygg"), statusIcon(QColor(0, 128, 0), Qt::darkGreen, false));
    grid->setPicture(QStringLiteral("Syslfra"), statusIcon(QColor(255, 0, 0), QColor(128, 0, 0), true));
    grid->setPicture(QStringLiteral("sysl"), statusIcon(QColor(0, 0, 255), QColor(0, 0, 128), false));
    grid->setPicture(QStringLiteral("kvd"), statusIcon(QColor(255, 255, 0), QColor(128, 128, 0), false));
    grid->setPicture(QStringLiteral("kvdfra"), statusIcon(QColor(255, 128, 0), QColor(128, 64, 0), true));
    grid->setPicture(QStringLiteral("lt"), statusIcon(QColor(192, 192, 192), Qt::gray, false));
    grid->setRedraw(true);
}

void showLandColumns(SpreadGrid *grid, const LandColumnsHidden &hidden)
{
    // Stops before the landnr column, whose visibility is left as it is. Entry 0 of hidden is not
    // read, because columns count from 1.
    for (int c = 1; c < LandCol::Landnr; ++c)
        grid->setColHidden(c, hidden[size_t(c)]);
}

LandFilterRow landFilterRow(const SpreadGrid &grid, int row)
{
    using namespace LandCol;
    // The values fill LandFilterRow by position, so their order must match its fields. Magenta is
    // read from the text colour of the municipality cell alone.
    return {grid.value(MuniKey, row), grid.value(Status, row), grid.value(UsageCode, row),
            grid.value(Category, row), grid.foreColor(MuniKey, row) == standardColor(5)};
}

bool hidesRow(const SpreadGrid &grid, int row, const LandFilter &filter)
{
    return hidesRow(landFilterRow(grid, row), filter);
}

} // namespace korvall
