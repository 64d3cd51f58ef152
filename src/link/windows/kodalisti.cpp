/*
 * Loads a code table from the server into a combo, a list box or the combo cells of a grid. Each
 * FyllaKodalista overload checks its target, then gives fillCodeList a lambda that takes one item
 * at a time. fillCodeList gets the items from readCodeList, which sends the request and, once that
 * succeeds, reads reply lines until LesaLinu returns non-zero; codeListItem makes each line an
 * item. Items read before an error still reach the target, so a false result does not mean an
 * empty list.
 */
#include "kodalisti.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "textutils.h"
#include "msgbox.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QListWidget>
#include <cmath>
#include <limits>

namespace korvall {

namespace {

// A code counts as numeric when the whole field is one number (blanks around it
// allowed); its data number is that number rounded to a whole one.
enum class Numeric { No, Yes, TooLarge };

Numeric numericCode(const QString &field, int32_t &value)
{
    const QString t = field.trimmed();
    if (t.isEmpty())
        return Numeric::No;
    bool ok = false;
    // Whole numbers are settled here without passing through a double. Text that fails, including
    // digits too many for 64 bits, goes on to fieldNumber.
    const qlonglong whole = t.toLongLong(&ok);
    if (ok) {
        if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
            return Numeric::TooLarge;
        value = int32_t(whole);
        return Numeric::Yes;
    }
    const FieldNumber n = fieldNumber(t);
    if (n.kind == FieldNumber::TooLarge)
        return Numeric::TooLarge;
    if (n.kind == FieldNumber::NotANumber)
        return Numeric::No;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4. The
    // range is tested after rounding and before the cast, which is undefined for a value outside
    // int32_t: 2147483647.4 still fits, 2147483647.5 does not.
    const double r = std::nearbyint(n.value);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return Numeric::TooLarge;
    value = int32_t(r);
    return Numeric::Yes;
}

} // namespace

bool codeListItem(const QString &line, int textField, int32_t runningCount, CodeListItem &item,
                  QString *error)
{
    const QString code = FaSvid(line, 1);
    // Code "3" with the text "Hús" becomes "3: Hús".
    item.text = textField <= 0 ? code : code + QStringLiteral(": ") + FaSvid(line, textField);
    int32_t value = 0;
    switch (numericCode(code, value)) {
    case Numeric::Yes:
        item.data = value;
        return true;
    case Numeric::No:
        // A blank or non-numeric code gets its position instead: the first row gets 0, or 1 after
        // a blank item.
        item.data = runningCount;
        return true;
    case Numeric::TooLarge:
        break;
    }
    if (error)
        *error = QStringLiteral("Overflow");
    return false;
}

CodeList readCodeList(const QString &table, int textField, bool blankFirst)
{
    CodeList result;
    if (blankFirst)
        result.items.append({QStringLiteral(" "), 0});
    if (SendaBeidni(SAEKJA_KODALISTA, Payload().key(table), gListaflagg) != 0) {
        result.requestFailed = true;
        return result;
    }
    // The running count is a 16-bit number: a table longer than that stops the
    // reading with an overflow, as it always has.
    int32_t count = blankFirst ? 1 : 0;
    QString line;
    while (LesaLinu(line, 255) == 0) {
        CodeListItem item;
        if (!codeListItem(line, textField, count, item, &result.error))
            return result;
        result.items.append(item);
        ++result.rowsRead;
        // Tested after the append, so the row at position 32767 is kept: the reading stops after
        // 32768 rows, or 32767 with a blank item.
        if (count == 32767) {
            result.error = QStringLiteral("Overflow");
            return result;
        }
        ++count;
    }
    return result;
}

} // namespace korvall

namespace {

// Reads the table and reports as the fillers do; the caller adds the items.
template <typename AddItem>
bool fillCodeList(const QString &table, int textField, int blankFirst, AddItem add)
{
    const korvall::CodeList list = korvall::readCodeList(table, textField, blankFirst != 0);
    // Added before the outcome is looked at, so a blank first item appears even when the request
    // failed.
    for (const CodeListItem &item : list.items)
        add(item);
    if (list.requestFailed) {
        const QString text = QStringLiteral("Tókst ekki að sækja kóða ") + table;
        SynaSkilabod(text, 16);
        SkrifaLog(text);
        return false;
    }
    if (!list.error.isEmpty()) {
        SkrifaLog(QStringLiteral("það kom upp villa ") + list.error + QStringLiteral(" við að finna (")
                  + table + QLatin1Char(')'));
        return false;
    }
    // An empty table gives false with no box and no log line; the blank item does not count as a
    // row.
    if (list.rowsRead == 0)
        return false;
    SkrifaLog(QStringLiteral("Tókst að finna (") + table + QLatin1Char(')'));
    return true;
}

} // namespace

bool FyllaKodalista(QComboBox *list, const QString &table, int textField, int blankFirst)
{
    if (!list)
        return false;
    list->clear();
    return fillCodeList(table, textField, blankFirst, [list](const CodeListItem &item) {
        list->addItem(item.text, item.data);
    });
}

bool FyllaKodalista(QListWidget *list, const QString &table, int textField, int blankFirst)
{
    if (!list)
        return false;
    list->clear();
    return fillCodeList(table, textField, blankFirst, [list](const CodeListItem &item) {
        // Constructing the row with the list as parent appends it and gives the list ownership.
        auto *row = new QListWidgetItem(item.text, list);
        row->setData(korvall::ItemDataRole, item.data);
    });
}

bool FyllaKodalista(korvall::SpreadGrid *grid, int col, int row, const QString &table, int textField,
                    int blankFirst)
{
    using korvall::CellFormat;
    using korvall::CellKind;
    if (!grid || col < 1 || col > grid->maxCols())
        return false;
    QStringList items;
    const bool filled = fillCodeList(table, textField, blankFirst,
                                     [&items](const CodeListItem &item) { items.append(item.text); });
    // For a whole column, row 1 stands in as the source of the present format.
    const int probeRow = row >= 1 ? row : 1;
    CellFormat format = grid->format(col, probeRow);
    if (format.kind != CellKind::Combo) {
        // The new combo format replaces the old one entirely, so the editable flag is carried
        // across.
        const bool editable = format.comboEditable;
        format = CellFormat::combo(items);
        format.comboEditable = editable;
    }
    format.items = items;
    if (row < 0)
        grid->setColumnFormat(col, format);
    else
        grid->setCellFormat(col, row, format);
    return filled;
}

void FyllaByggingarstig(QComboBox *combo)
{
    if (!combo)
        return;
    // The fill clears the combo, so the empty item must come after it; it is added even when the
    // fill fails.
    FyllaKodalista(combo, Kodatafla::TBSTIG, 2, 0);
    combo->addItem(QString());
}
