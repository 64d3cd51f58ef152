#include "byggskjol.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "messages.h"
#include "textutils.h"

namespace korvall::reports {

Byggskjal lesaByggskjal(const QString &line)
{
    Byggskjal s;
    s.radnumer = FaSvid(line, 1);
    s.tegund = FaSvid(line, 3);
    s.dags = FaSvid(line, 4);
    s.notandi = FaSvid(line, 5);
    s.skyring = FaSvid(line, 6);
    return s;
}

QString tegundarkodi(const QString &item)
{
    return item.left(3);
}

QString vistaPayload(const QString &radnumer, const QString &landnr, const QString &tegund, const QString &dags,
                     int notandanr, const QString &skyring)
{
    QString hreint = skyring;
    FjarlaegjaSemikommur(hreint);
    return QStringList{radnumer, landnr, tegund, dags, QString::number(notandanr), hreint}.join(QLatin1Char(';'))
        + QLatin1Char(';');
}

QString eydaPayload(const QString &radnumer, const QString &landnr)
{
    return radnumer + QLatin1Char(';') + landnr;
}

std::optional<QList<Byggskjal>> saekjaByggskjol(const QString &landnr)
{
    const int32_t result = SendaBeidni(LISTA_BYGGINGARSKJOL, landnr + QLatin1Char(';'), 0);
    if (result != 0) {
        SynaKodaskilabod(result);
        return std::nullopt;
    }
    QList<Byggskjal> skjol;
    QString line;
    while (LesaLinu(line, 320) == 0)
        skjol << lesaByggskjal(line);
    return skjol;
}

Eyding eydaByggskjali(const QString &radnumer, const QString &landnr)
{
    // The timer would send its pulse into the middle of a call it does not know of.
    struct Timer
    {
        Timer() { korvall::setIdleTimerActive(false); }
        ~Timer() { korvall::setIdleTimerActive(true); }
    } timer;
    const QByteArray bytes = korvall::toAnsi(eydaPayload(radnumer, landnr));
    if (beidniQz(gTengi, EYDA_BYGGINGARSKJALI, bytes, int32_t(bytes.size()), 0, gSvarstada) < 1) {
        gVilluBod = korvall::linkFailureText();
        return Eyding::Tengivilla;
    }
    return leadingNumber(gSvarstada.Villukodi()) == 0 ? Eyding::Eytt : Eyding::Hafnad;
}

} // namespace korvall::reports
