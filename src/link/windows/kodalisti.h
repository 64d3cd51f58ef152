#pragma once
// Code tables of the register (request 315) in combos, list boxes and grid combo
// cells: items "code: text" whose item data is the numeric code.
#include "codelistitem.h"

#include <QList>
#include <QString>
#include <Qt>
#include <cstdint>

class QComboBox;
class QListWidget;
namespace korvall {
class SpreadGrid;
}

// Request code of the code tables.
constexpr int32_t SAEKJA_KODALISTA = 315;

// The code tables the client shows.
namespace Kodatafla {
inline const QString NOTKUN = QStringLiteral("NOTKUN");
inline const QString BSTIG = QStringLiteral("BSTIG");
inline const QString BSTIG2 = QStringLiteral("BSTIG2");
inline const QString TBSTIG = QStringLiteral("TBSTIG");
inline const QString BYGGEFNI = QStringLiteral("BYGGEFNI");
inline const QString MHLGERD = QStringLiteral("MHLGERD");
inline const QString GERDLODAR = QStringLiteral("GERDLODAR");
inline const QString TEGLANDMAT = QStringLiteral("TEGLANDMAT");
inline const QString TEGBYGGSKJOL = QStringLiteral("TEGBYGGSKJOL");
inline const QString TIMABIL = QStringLiteral("TIMABIL");
} // namespace Kodatafla

namespace korvall {

// The role that holds an item's data number in combos and list widgets.
constexpr int ItemDataRole = Qt::UserRole;

// The outcome of reading one code table.
struct CodeList
{
    QList<CodeListItem> items; // the blank first item included, when asked for
    bool requestFailed = false;
    int rowsRead = 0;          // rows of the table (the blank item not counted)
    QString error;             // a run-time error that stopped the reading
};

// Sends request 315 for table and turns its reply into items; shows and logs
// nothing. textField 0 or less gives the code alone.
CodeList readCodeList(const QString &table, int textField, bool blankFirst);

// The item of one reply line; runningCount is its position counted as the list
// fills. False with *error when the line's numeric code does not fit.
bool codeListItem(const QString &line, int textField, int32_t runningCount, CodeListItem &item,
                  QString *error);

} // namespace korvall

// Fills the list from one table (clears it first); true when at least one row was
// added. A failed request shows "Tókst ekki að sækja kóða <table>" (style 16).
bool FyllaKodalista(QComboBox *list, const QString &table, int textField, int blankFirst);
bool FyllaKodalista(QListWidget *list, const QString &table, int textField, int blankFirst);
// A grid's combo cell (row -1: every cell of the column). The grid's combo cells keep
// the items' texts; a cell that was no combo becomes one.
bool FyllaKodalista(korvall::SpreadGrid *grid, int col, int row, const QString &table, int textField,
                    int blankFirst);

// The read-only combo of the building stage in force: table TBSTIG and one empty
// item at the end, so that no stage can be shown.
void FyllaByggingarstig(QComboBox *combo);
