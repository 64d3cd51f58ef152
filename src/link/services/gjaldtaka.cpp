#include "gjaldtaka.h"

#include "frame.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "textutils.h"

namespace korvall {

namespace {

QString partNumber(const QString &mhl)
{
    const QString t = mhl.trimmed();
    return t.isEmpty() ? QStringLiteral("00") : t.rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString gjaldtokuFaersla(const QString &landnr, const QString &mhl, bool ja, int notandanr,
                         const QString &skyring)
{
    QString text = skyring;
    FjarlaegjaSemikommur(text);
    return landnr.trimmed() + QLatin1Char(';') + partNumber(mhl) + QLatin1Char(';')
        + (ja ? QLatin1Char('J') : QLatin1Char('N')) + QLatin1Char(';') + QString::number(notandanr)
        + QLatin1Char(';') + text + QLatin1Char(';');
}

QString gjaldtokuLykill(const QString &landnr, const QString &mhl)
{
    return landnr.trimmed() + QLatin1Char(';') + partNumber(mhl) + QLatin1Char(';');
}

Gjaldtokusvar gjaldtokusvar(const QString &line)
{
    Gjaldtokusvar svar;
    svar.akvordun = FaSvid(line, 1);
    svar.stada = FaSvid(line, 2);
    svar.skyring = FaSvid(line, 3);
    svar.notandi = FaSvid(line, 4);
    // A user number that is no number names nobody.
    svar.notandanr = wholeNumber16(svar.notandi).value_or(0);
    return svar;
}

std::optional<Gjaldtokusvar> saekjaGjaldtokusvar(const QString &key)
{
    if (SendaBeidni(SAEKJA_GJALDTOKU, key, 0) != 0)
        return std::nullopt;
    QString line;
    if (LesaLinu(line, 280) != 0)
        return std::nullopt;
    return gjaldtokusvar(line);
}

} // namespace korvall

bool SkraGjaldtoku(const QString &record)
{
    const int32_t result = SendaBeidni(SKRA_GJALDTOKU, record, 0);
    if (result == 0)
        return true;
    SynaSkilabod(QStringLiteral("Villa ") + QString::number(result) + QStringLiteral(" ekki tókst að skrá gjaldtöku"), 0);
    return false;
}
