#include "transactions.h"

#include "ansi.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "msgbox.h"


namespace {

constexpr int32_t HLADA_UPP_TEXTA = 787;
constexpr int32_t SKIPTA_UM_GRUNN = 109;
constexpr int32_t HEFJA_FAERSLU = 501;
constexpr int32_t STADFESTA_FAERSLU = 502;
constexpr int32_t AFTURKALLA_FAERSLU = 503;
constexpr int32_t HEFJA_FAERSLU2 = 803;
constexpr int32_t STADFESTA_FAERSLU2 = 804;
constexpr qsizetype kChunk = 250;

int16_t sendChunk(const QString &payload)
{
    const QByteArray bytes = korvall::toAnsi(payload);
    korvall::setIdleTimerActive(false);
    const int16_t r = beidniQz(gTengi, HLADA_UPP_TEXTA, bytes, int32_t(bytes.size()), 0, gSvarstada);
    korvall::setIdleTimerActive(true);
    return r;
}

bool sqlFieldIsZero()
{
    return leadingNumber(gSvarstada.Villukodi()) == 0;
}

[[noreturn]] void linkFailed(const QString &message)
{
    // The message comes first: a rollback that itself failed would end the program
    // before it. The failed link carries no rollback (the server drops the open
    // transaction with the link).
    const QString text = korvall::linkFailureText();
    gVilluBod = text;
    SkrifaLog(QStringLiteral("Samband rofið: ") + text);
    SynaSkilabod(message + korvall::fromAnsi(gSvarstada.Villukodi()) + QLatin1Char('\n') + text, 16,
                 QStringLiteral("Villuskilaboð"));
    if (gFaerslaOpin) {
        if (korvall::linkIsOpen(gTengi))
            AfturkallaTransaction();
        else
            gFaerslaOpin = 0;
    }
    korvall::endProgram();
}

} // namespace

int16_t korvall::sendUploadChunk(bool first, const QString &chunk)
{
    return sendChunk((first ? QStringLiteral("1;") : QStringLiteral("0;")) + QString::number(chunk.size())
                     + QLatin1Char(';') + chunk);
}

bool skrifalangan(const QString &text)
{
    // Lengths are counted whole: a text of any length goes up in full.
    const qsizetype n = text.size();
    SkrifaLog(QStringLiteral("skrifalangan ") + QString::number(n));
    if (n <= kChunk) {
        const QString payload = QStringLiteral("1;") + QString::number(n) + QLatin1Char(';') + text
            + QLatin1Char(';');
        if (sendChunk(payload) <= 0)
            linkFailed(QStringLiteral("VILLA"));
        return sqlFieldIsZero();
    }
    qsizetype position = 0;
    qsizetype remaining = n;
    QString marker = QStringLiteral("1");
    while (remaining > 0) {
        const qsizetype k = remaining > kChunk ? kChunk : remaining;
        remaining -= k;
        const QString payload = marker + QLatin1Char(';') + QString::number(k) + QLatin1Char(';')
            + text.mid(position, k);
        SkrifaLog(QStringLiteral("sendi niður ") + payload);
        const int16_t r = sendChunk(payload);
        if (r > 0 && !sqlFieldIsZero())
            return false;
        if (r <= 0)
            linkFailed(QStringLiteral(" villa "));
        marker = QStringLiteral("0");
        position += k;
    }
    return true;
}

bool HefjaTransaction(int kind)
{
    if (gFaerslaOpin)
        return true;
    const int32_t r = SendaBeidni(kind == 1 ? HEFJA_FAERSLU2 : HEFJA_FAERSLU, korvall::Payload(), 0);
    gFaerslaOpin = r == 0 ? -1 : 0;
    return gFaerslaOpin != 0;
}

bool StadfestaTransaction(int kind)
{
    const int32_t r = SendaBeidni(kind == 1 ? STADFESTA_FAERSLU2 : STADFESTA_FAERSLU, korvall::Payload(), 0);
    gFaerslaOpin = 0;
    return r == 0;
}

bool AfturkallaTransaction()
{
    // Cleared before the request: should the rollback itself be refused with 1801,
    // the message routine must not roll back once more.
    gFaerslaOpin = 0;
    return SendaBeidni(AFTURKALLA_FAERSLU, korvall::Payload(), 0) == 0;
}

void SkiptaUmGrunn(int database)
{
    const int32_t r = SendaBeidni(SKIPTA_UM_GRUNN, korvall::Payload().fixed(QString::number(database)), 0);
    gMaBreytaGognum = 1;
    if (r == 0 || r == 1) {
        gGagnagrunnur = database;
        return;
    }
    SynaSkilabod(QStringLiteral("Villa: ") + QString::number(r)
                     + QStringLiteral(" ekki tókst að skipta á grunni, loka forriti"),
                 0);
    // Unloading the main window runs its shutdown, which ends the program: as a
    // failed run.
    korvall::markRunFailed();
    korvall::closeMainWindow();
    korvall::endProgram();
}
