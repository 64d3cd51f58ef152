#pragma once
// Attaching a document to a parcel, a valuation part or a unit: the attachment
// program is a program of its own, outside this one. Its path is a setting (tvinnir.ini
// [KORVALL] VIDHENGI); it is run with five arguments (land number, unit, part number,
// unit designation, the acting user) and waited for; its exit code tells what
// happened. Also the rows of the part and unit pickers of frmVidhengi.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace korvall::reports {

constexpr int32_t LISTA_MATSHLUTA = 660;
constexpr int32_t LISTA_MATSEININGAR_MHL = 249;
constexpr int32_t LISTA_MATSEININGAR_LANDS = 328;

// The setting that names the attachment program.
inline const QString kVidhengiStilling = QStringLiteral("VIDHENGI");

// The attachment program's path from the settings; "" when none is set.
QString vidhengiForrit();

// Runs a program with its arguments, each passed as it is (no shell, no splitting),
// and waits for it without a time-out. Its exit code; -1 when there is no program,
// it cannot be started or it does not end normally.
int ExecCmd2(const QString &program, const QStringList &arguments);

// The five arguments of the attachment program; a blank unit, part number or unit
// designation goes as "0", so that each argument keeps its place.
QStringList vidhengiRok(const QString &landnr, const QString &fnum, const QString &mhlnr, const QString &eining,
                        int notandanr);

// The message of an exit code and its box style: 0 added, 1 cancelled (plain
// boxes), any other an error (critical).
struct Skilabod
{
    QString texti;
    int still = 0;
};
Skilabod vidhengisSkilabod(int exitCode);

// A row of the part picker from a line of 660: the part number and its description
// (fields 9 and 10 when field 8 differs from field 7, else field 5).
QStringList mhlRod(const QString &line);
// A row of the unit picker: unit, usage or text, unit designation; from a TAB-separated
// line of 249 (fields 1, 7, 9) or a ";"-separated line of 328 (fields 1, 5, 2).
QStringList einingarRod(const QString &line, bool vinnugrunnur);

// The part number's field as the window names it.
inline const QString kMhlnr = QStringLiteral("Mhlnr");

// The picker rows of the parcel's parts (660 in the selected database), and of its
// units: of the part by 249 in the working database, of the whole parcel by 328 in
// the register. Nothing when the request failed; a part number holding a separator
// is refused by its field's name and nothing is sent.
std::optional<QList<QStringList>> saekjaMhlRadir(const QString &landnr);
std::optional<QList<QStringList>> saekjaEiningaRadir(const QString &landnr, const QString &mhlnr);

} // namespace korvall::reports
