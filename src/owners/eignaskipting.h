#pragma once
// The division data of a valuation part (849) and the save of one unit's entered
// percentages (850): the reply's lines, the payload, the column totals as shown, and
// the address of a declaration's scanned document in the register keeper's document
// web service.
#include "clsskjolesk.h"
#include "payload.h"
#include "skjalaleit.h"
#include "textutils.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <optional>

constexpr int32_t SAEKJAEIGNASKIPTINGU = 849;
constexpr int32_t SKRAEIGNASKIPTINGU = 850;

namespace korvall::owners {

// Columns of the grid sprProsentur, as the unit lines of 849 give their fields.
namespace EskCol {
enum : int {
    Fastanr = 1,
    Matsnr,
    Epilog,
    Fepilog,
    ReiknMhl,
    ReiknLod,
    InnslMhl,
    InnslLod,
    InnslHus,
    Skrad,
    Dags,
    Skjalnr,
    Count = Skjalnr
};
}

// The payload of 849: land number ";" part number, nothing after the part.
korvall::Payload eignaskiptingGogn(const QString &landnr, const QString &mhlnr);

// A document number of at most one character (blanks aside), "0" among them, is none.
bool erSkjalnumer(const QString &skjalnr);

// The unit rows end at an empty line or one that begins "&&&" or "ESK"; the
// declaration lines at an empty line or one that begins "&&&".
bool endarEiningar(const QString &line);
bool endarSkjol(const QString &line);

// The twelve fields of a unit line, trimmed, in the order of the grid's columns.
QStringList einingarsvid(const QString &line);

// A declaration line: "ESK";first part;second part;status;scanned flag. Nothing when
// the scanned flag is no 16-bit whole number, with the run-time error that tells why
// in villa (6 "Overflow" past 16 bits).
std::optional<clsSkjolEsk> lesaSkjal(const QString &line, korvall::ConversionFault *villa = nullptr);

// A total as "###.00": two decimals, no digit before the sign below 1 (".50",
// "-.25"), the given decimal sign.
QString samtalaTexti(double samtala, const QString &tugabrotsmerki);

// The payload of 850, every field followed by ";": the unit number, the document
// number, the three entered percentages and the acting user's number; every one named
// as the window heads it, the percentages in their columns' form (two decimals, a
// decimal point).
// The entered percentages of 850 (columns 7, 8 and 9), each in its column's form; the
// grid's columns are built from them.
const korvall::RecordField &innslMhlField();
const korvall::RecordField &innslLodField();
const korvall::RecordField &innslHusField();
korvall::Payload vistunarGogn(const QString &matsnr, const QString &skjalnr, const QString &mhl, const QString &lod,
                     const QString &hus, int notandanr);

// The date the row save writes, "dd/mm/yyyy" with "/" whatever the user's settings.
QString vistunardagur(const QDate &dagur);

// The document search's encoding and a document's search page (skjalaleit.h).
using korvall::VarpaRequest;
inline QUrl skjalaslod(const QString &stilling, const QString &skjalnr)
{
    return korvall::skjalaleitarslod(stilling, skjalnr);
}

} // namespace korvall::owners
