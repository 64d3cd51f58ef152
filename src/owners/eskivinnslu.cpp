/*
 * Reads the lines of the declaration list, tells where it ends, and builds the payloads that
 * request it and mark one entry.
 */
#include "eskivinnslu.h"

#include "textutils.h"

namespace korvall::owners {

EskIVinnslu EskIVinnslu::lesa(const QString &line)
{
    return {FaSvid(line, 1), FaSvid(line, 3)};
}

bool EskIVinnslu::skradur() const
{
    bool ok = false;
    const double v = fjoldi.toDouble(&ok);
    return ok && v > 0;
}

bool endarEskLista(const QString &line)
{
    return line.isEmpty() || line.startsWith(QLatin1String("&&&"));
}

korvall::Payload eskListaGogn(const QString &landnr)
{
    return korvall::Payload().key(landnr);
}

korvall::Payload eskMerkjaGogn(const QString &landnr, const QString &skjalnr)
{
    // "12345678" goes as "5678"; four characters or fewer leave an empty string.
    return korvall::Payload().key(landnr).key(skjalnr.mid(4), QStringLiteral("Skjalnúmer"));
}

} // namespace korvall::owners
