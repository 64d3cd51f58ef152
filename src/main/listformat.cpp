/*
 * Reads and switches the formatting of one list column, keeping no state of its own: the colour
 * and the tag in row 0 tell what the column is now. Each toggle decides once from row 0 and
 * carries that decision down the column, so rows that differed end up alike. Number texts go
 * through one fixed locale both when parsed and when written.
 */
#include "listformat.h"

#include "contextraisers.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QLocale>

namespace korvall::main {

namespace {

// toggleTotalled stores a QBrush, so the colour is taken out of the brush. A cell without any
// foreground does not come out green.
QColor textColour(const QVariant &value)
{
    if (value.canConvert<QBrush>())
        return qvariant_cast<QBrush>(value).color();
    return value.value<QColor>();
}

// The list's numbers come from the register in Icelandic form whatever the desktop's
// own settings are, so they are read and written so.
const QLocale &listLocale()
{
    static const QLocale locale(QLocale::Icelandic, QLocale::Iceland);
    return locale;
}

} // namespace

bool isTotalledColumn(const QAbstractItemModel &list, int column)
{
    const QModelIndex first = list.index(0, column);
    return first.isValid() && textColour(first.data(Qt::ForegroundRole)) == kTotalledColour;
}

bool toggleTotalled(QAbstractItemModel &list, int column)
{
    const QBrush colour(isTotalledColumn(list, column) ? QColor(Qt::black) : kTotalledColour);
    bool ok = true;
    // setData stands to the left of "&& ok", so the rows after a refusal are still coloured.
    for (int row = 0; row < list.rowCount(); ++row)
        ok = list.setData(list.index(row, column), colour, Qt::ForegroundRole) && ok;
    return ok;
}

QString formatListNumber(const QString &text, bool grouping, bool twoDecimals)
{
    bool ok = false;
    const double value = listLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return text;
    QLocale out = listLocale();
    out.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return out.toString(value, 'f', twoDecimals ? 2 : 0);
}

bool toggleThousands(QAbstractItemModel &list, int column)
{
    const QModelIndex first = list.index(0, column);
    if (!first.isValid())
        return false;
    const bool grouped = first.data(SubItemTagRole).toString() == QStringLiteral("Þ");
    const QString tag = grouped ? QString() : QStringLiteral("Þ");
    // Row 0 decides for all rows: if it reads "1234,50", a "7" further down becomes "7,00".
    const bool twoDecimals = first.data(Qt::DisplayRole).toString().contains(QLatin1Char(','));
    for (int row = 0; row < list.rowCount(); ++row) {
        const QModelIndex cell = list.index(row, column);
        const QString text = formatListNumber(cell.data(Qt::DisplayRole).toString(), !grouped, twoDecimals);
        if (!list.setData(cell, text, Qt::DisplayRole) || !list.setData(cell, tag, SubItemTagRole))
            return false;
    }
    return true;
}

} // namespace korvall::main
