#pragma once
// The lineage report of a property: its origins (885) or the parts taken out of it
// (887), one table row a related property, laid out in the report preview. What the
// report holds is worked out here apart from the preview; PrentaUpprunaFasteignar
// (fasteignagluggar.h) lays it out and shows it.
#include "reportnotation.h"

#include <QString>
#include <cstdint>

constexpr int32_t LISTA_UTTEKNA_HLUTA = 887;

namespace korvall::properties {

inline const QString kUpprunaSnid = QStringLiteral("1200|1000|5000|1000|1700");
inline const QString kUpprunaSidusnid = QStringLiteral("8500|+>1750|+>1250;");

// Request, table head, title and caption of a kind: 0 the origins, any other the
// parts taken out.
struct Upprunategund
{
    int32_t beidni;
    korvall::ReportRow haus;
    QString titill;  // "Fasteign <texti> uppruni" or "... úrtekið"
    QString gluggi;  // the preview's caption
};

Upprunategund upprunategund(int tegund, const QString &texti);

// A reply line's body row: fields 2, 4, 6, 5 and 7.
korvall::ReportRow upprunaRod(const QString &line);

} // namespace korvall::properties
