#include "transactions.h"

#include <algorithm>

#include "answeredrequest.h"
#include "ansi.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "payload.h"
#include "requestdatabase.h"
#include "statusline.h"
#include "useraction.h"


namespace {

constexpr int32_t HLADA_UPP_TEXTA = 787;
constexpr int32_t SKIPTA_UM_GRUNN = 109;
constexpr int32_t HEFJA_FAERSLU = 501;
constexpr int32_t STADFESTA_FAERSLU = 502;
constexpr int32_t AFTURKALLA_FAERSLU = 503;
constexpr int32_t HEFJA_FAERSLU2 = 803;
constexpr int32_t STADFESTA_FAERSLU2 = 804;
constexpr qsizetype kChunk = 250;

int16_t sendChunk(const QByteArray &bytes)
{
    korvall::toSendersDatabase(HLADA_UPP_TEXTA);
    korvall::setIdleTimerActive(false);
    const int16_t r = beidniQz(gTengi, HLADA_UPP_TEXTA, bytes, int32_t(bytes.size()), 0, gSvarstada);
    korvall::noteAnsweredRequest(HLADA_UPP_TEXTA);
    korvall::setIdleTimerActive(true);
    return r;
}

// marker;count;chunk — the count is of the bytes the chunk carries.
QByteArray chunkPayload(bool first, QByteArrayView chunk)
{
    QByteArray out(first ? "1;" : "0;");
    out += QByteArray::number(chunk.size());
    out += ';';
    out += chunk;
    return out;
}

// Tells the user a character of an upload the code page cannot carry; true when there
// was one (nothing is then sent).
bool refusedForCodePage(const QString &text, const QString &label)
{
    const QString c = korvall::firstNonAnsi(text);
    if (c.isEmpty())
        return false;
    // A text that cannot go stops its action as a refused write does.
    const bool refusal = korvall::useraction::noteFieldRefused(HLADA_UPP_TEXTA);
    gSvarstada.set("-1", "-1", "0", "0");
    korvall::noteAnsweredRequest(0);
    const QString message = korvall::nonAnsiMessage(label, c);
    SkrifaLog(message);
    SkrifaStodulinu(message);
    SynaSkilabod(message, 48);
    if (refusal)
        korvall::useraction::pinCause();
    return true;
}

// A chunk the server took: both fields of its status record 0. A refusal is the
// action's (nothing more of it is written); the upload says nothing of it, its caller
// does, or the end of the action.
bool chunkAccepted()
{
    const double sql = leadingNumber(gSvarstada.Villukodi());
    const int32_t result = sql == 0 ? int32_t(leadingNumber(gSvarstada.Svarkodi())) : 0;
    if (sql == 0 && result == 0)
        return true;
    if (korvall::useraction::noteReply(HLADA_UPP_TEXTA, sql, result, false))
        korvall::useraction::pinCause();
    return false;
}

// An upload of an action whose write was refused sends nothing.
bool uploadBlocked()
{
    return !korvall::useraction::maySend(HLADA_UPP_TEXTA);
}

[[noreturn]] void linkFailed(const QString &message)
{
    // The message comes first: a rollback that itself failed would end the program
    // before it. The failed link carries no rollback (the server drops the open
    // transaction with the link).
    korvall::useraction::takeInBeforeEndingBox();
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

korvall::Upload korvall::uploadList(const QString &list, int chunkBytes, const QString &label)
{
    if (uploadBlocked())
        return Upload::Refused;
    if (refusedForCodePage(list, label))
        return Upload::NotSent;
    // One byte a character on the wire: a chunk of bytes never splits a character.
    const QByteArray bytes = toAnsi(list);
    const bool many = bytes.size() > chunkBytes;
    for (qsizetype at = 0; at < bytes.size(); at += chunkBytes) {
        const QByteArrayView chunk = QByteArrayView(bytes).sliced(at, std::min<qsizetype>(chunkBytes, bytes.size() - at));
        if (sendChunk(chunkPayload(at == 0, chunk)) > 0) {
            if (!chunkAccepted())
                return Upload::Refused;
            continue;
        }
        linkFailed(many ? QStringLiteral(" villa ") : QStringLiteral("VILLA"));
    }
    return Upload::Accepted;
}

bool skrifalangan(const QString &text, const QString &label)
{
    if (uploadBlocked())
        return false;
    if (refusedForCodePage(text, label))
        return false;
    // Counted in the bytes sent, whole: a text of any length goes up in full.
    const QByteArray bytes = korvall::toAnsi(text);
    const qsizetype n = bytes.size();
    SkrifaLog(QStringLiteral("skrifalangan ") + QString::number(n));
    if (n <= kChunk) {
        QByteArray payload = chunkPayload(true, bytes);
        payload += ';';
        if (sendChunk(payload) <= 0)
            linkFailed(QStringLiteral("VILLA"));
        return chunkAccepted();
    }
    for (qsizetype position = 0; position < n; position += kChunk) {
        const QByteArray payload = chunkPayload(position == 0, QByteArrayView(bytes).sliced(position, std::min(kChunk, n - position)));
        SkrifaLog(QStringLiteral("sendi niður ") + korvall::fromAnsi(payload));
        const int16_t r = sendChunk(payload);
        if (r > 0 && !chunkAccepted())
            return false;
        if (r <= 0)
            linkFailed(QStringLiteral(" villa "));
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
    // Nothing of an action that had a write refused is committed: what it began goes
    // back instead.
    if (korvall::useraction::failed()) {
        if (gFaerslaOpin)
            AfturkallaTransaction();
        gFaerslaOpin = 0;
        return false;
    }
    const int32_t r = SendaBeidni(kind == 1 ? STADFESTA_FAERSLU2 : STADFESTA_FAERSLU, korvall::Payload(), 0);
    gFaerslaOpin = 0;
    return r == 0;
}

bool AfturkallaTransaction()
{
    // Cleared before the request: should the rollback itself be refused with 1801,
    // the message routine must not roll back once more.
    gFaerslaOpin = 0;
    // The action rolled back at its refusal what it had begun: there is nothing left.
    if (korvall::useraction::rolledBack())
        return true;
    return SendaBeidni(AFTURKALLA_FAERSLU, korvall::Payload(), 0) == 0;
}

void SkiptaUmGrunn(int database)
{
    gMaBreytaGognum = 1;
    korvall::switchLinkTo(database);
}

void korvall::switchLinkTo(int database)
{
    const int32_t r = SendaBeidni(SKIPTA_UM_GRUNN, korvall::Payload().fixed(QString::number(database)), 0);
    if (r == 0 || r == 1) {
        korvall::SharedRunState::setDatabase(database);
        return;
    }
    // The program ends after the box: what the user made during the switch's wait is
    // refused and told with it, not lost behind it.
    korvall::useraction::takeInBeforeEndingBox();
    SynaSkilabod(QStringLiteral("Villa: ") + QString::number(r)
                     + QStringLiteral(" ekki tókst að skipta á grunni, loka forriti"),
                 0);
    // Unloading the main window runs its shutdown, which ends the program: as a
    // failed run.
    korvall::markRunFailed();
    korvall::closeMainWindow();
    korvall::endProgram();
}
