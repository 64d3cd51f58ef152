#pragma once
// The lists of the picker frmNotk: usage codes (request 170) and municipalities with
// their settlements (request 167), and what a confirmed line hands back.
#include <QList>
#include <QString>
#include <cstdint>

constexpr int32_t LISTA_NOTKUN = 170;
constexpr int32_t LISTA_SVEITARFELOG_BYGGDIR = 167;

// One settlement of a municipality.
struct SettlementLine
{
    QString municipality; // four digits
    QString settlement;   // two digits
    QString name;
};

// What a confirmed picker line gives.
struct PickerChoice
{
    bool setsCode = true;   // gValidKodi changes (not in the settlement list)
    int32_t code = 0;       // gValidKodi
    QString text;           // gValidTexti
    QString settlementKey;  // gValidByggd (settlement list only)
    QString written;        // what goes into the target
};

namespace korvall {

// Item of a usage line: the 3-character code, a TAB and the 22-character text.
QString usageItem(const QString &line);
// Item of a settlement: "1000-01 :name".
QString settlementItem(const SettlementLine &s);

// Request 170 for the codes first..last, as list items; false when it fails (the
// failure is shown: the link library's text, or the SQL message).
bool readUsageLines(int first, int last, QStringList &items);
// Request 167; false when it fails (shown as above).
bool readSettlements(QList<SettlementLine> &lines);

// What a line of the list gives when confirmed, in the settlement list or not. A
// code that begins with a number is written as that number ("070" as "70"); any
// other code is written as it stands.
PickerChoice pickerChoice(const QString &line, bool settlementList);

// The link library's failure text, kept in gVilluBod, in an information box.
void showLinkFailure();

} // namespace korvall
