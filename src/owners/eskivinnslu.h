#pragma once
// The division declarations of a parcel that are being processed (881) and the mark
// that one of them is processed (880).
#include "payload.h"

#include <QString>
#include <QStringList>
#include <cstdint>

constexpr int32_t MERKJA_ESK_AFGREIDDA = 880;
constexpr int32_t SAEKJA_ESK_I_VINNSLU = 881;

namespace korvall::owners {

// One line of 881: field 1 the document number, field 3 the count the server gives.
struct EskIVinnslu
{
    QString skjalnr;
    QString fjoldi;

    static EskIVinnslu lesa(const QString &line);
    // The count is a number above 0.
    bool skradur() const;
};

// The lines end at one that is "&&&", or empty.
bool endarEskLista(const QString &line);

// The payload of 881: the land number and ";".
korvall::Payload eskListaGogn(const QString &landnr);
// The payload of 880: the land number, ";", the listed document number from its fifth
// character on (its first four are not sent), ";".
korvall::Payload eskMerkjaGogn(const QString &landnr, const QString &skjalnr);

} // namespace korvall::owners
