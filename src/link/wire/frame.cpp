#include "frame.h"
#include "rawframe.h"

#include "answeredrequest.h"
#include "ansi.h"
#include "debuglog.h"
#include "faerslur.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "requestdatabase.h"
#include "statusline.h"
#include "useraction.h"
#include "wire.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace korvall {

namespace {
int32_t s_answeredRequest = 0;
} // namespace

int32_t answeredRequest()
{
    return s_answeredRequest;
}

void noteAnsweredRequest(int32_t code)
{
    s_answeredRequest = code;
    // Noted as the link comes back from a request: the wait on it has ended.
    if (code != 0)
        useraction::replyCame();
}

QString echoPayload(int32_t code, const QString &text)
{
    if (code != 111)
        return text;
    // user;password;... : the password never shows on the status line or in the log.
    QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() > 1 && !fields[1].isEmpty())
        fields[1] = QStringLiteral("*****");
    return fields.join(QLatin1Char(';'));
}

QString linkFailureText()
{
    QByteArray raw;
    bodQz(raw);
    const QString text = fromAnsi(raw).trimmed();
    return text.isEmpty() ? QStringLiteral("Sambandið við þjóninn rofnaði") : text;
}

void endOnLinkFailure(const QString &message)
{
    useraction::takeInBeforeEndingBox();
    const QString text = linkFailureText();
    gVilluBod = text;
    SkrifaLog(QStringLiteral("Samband rofið: ") + text);
    SynaSkilabod(message.isEmpty() ? text : message + QLatin1Char('\n') + text, 16,
                 QStringLiteral("Villuskilaboð"));
    endProgram();
}

} // namespace korvall

namespace {

// Sends a text already known to be fit for the wire.
korvall::SendResult sendClean(int32_t code, const QString &text, int32_t flag);

} // namespace

namespace {

// A write that was never sent because a field of it was refused: the action stops
// there as at a refusal of the server's; the user is told next.
bool notSentWrite(int32_t code)
{
    return korvall::useraction::noteFieldRefused(code);
}

void pinCause(bool refusal)
{
    if (refusal)
        korvall::useraction::pinCause();
}

} // namespace

korvall::SendResult SendaBeidni(int32_t code, const QString &text, int32_t flag)
{
    if (!korvall::useraction::maySend(code))
        return korvall::useraction::blockedResult();
    // A line end or NUL would end the request early or shift its fields on the
    // server's side; only the long-text upload carries line ends, and it has its own road.
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar(u'\0')) {
            const bool refusal = notSentWrite(code);
            gSvarstada.set("-1", "-1", "0", "0");
            korvall::noteAnsweredRequest(0);
            const QString message = QStringLiteral("Beiðni ") + QString::number(code)
                + QStringLiteral(" inniheldur óleyfilegt tákn");
            SkrifaLog(message);
            SkrifaStodulinu(message);
            SynaSkilabod(message, 48);
            pinCause(refusal);
            return korvall::SendResult::refusedField();
        }
    }
    // A character the code page cannot carry would reach the register as another one.
    if (const QString c = korvall::firstNonAnsi(text); !c.isEmpty()) {
        const bool refusal = notSentWrite(code);
        gSvarstada.set("-1", "-1", "0", "0");
        korvall::noteAnsweredRequest(0);
        const QString message = QStringLiteral("Beiðni ") + QString::number(code)
            + QStringLiteral(" inniheldur stafinn „") + c + QStringLiteral("“ sem ekki er hægt að senda í skrána");
        SkrifaLog(message);
        SkrifaStodulinu(message);
        SynaSkilabod(message, 48);
        pinCause(refusal);
        return korvall::SendResult::refusedField();
    }
    return sendClean(code, text, flag);
}

namespace {

korvall::SendResult sendClean(int32_t code, const QString &text, int32_t flag)
{
    korvall::toSendersDatabase(code);
    korvall::clearStatusLineForRequest();
    SkrifaLog(QStringLiteral("Kalla á beiðni ") + QString::number(code));
    gBidTeljari = 0;
    korvall::setIdleTimerActive(false);
    const QByteArray payload = korvall::toAnsi(text);
    const int16_t linkResult = beidniQz(gTengi, code, payload, int32_t(payload.size()), flag, gSvarstada);
    korvall::noteAnsweredRequest(code);
    SkrifaLog(QStringLiteral("komið aftur"));
    korvall::setIdleTimerActive(true);
    if (gRofiDebug == -1)
        korvall::writeStatusLineEcho(QString::number(code) + QLatin1Char(':') + korvall::echoPayload(code, text));

    const double sql = leadingNumber(gSvarstada.Villukodi());
    if (sql == 0) {
        if (linkResult <= 0)
            korvall::endOnLinkFailure();
        const int32_t result = int32_t(leadingNumber(gSvarstada.Svarkodi()));
        pinCause(korvall::useraction::noteReply(code, 0, result, false));
        return korvall::SendResult(result);
    }
    const bool silent = (code == 901 && sql == 100.0) || (code == 649 && sql == 268.0)
        || (code == 833 && sql == 268.0) || (sql == 100.0 && korvall::noneFoundIsAnswer())
        || (korvall::readToldByCaller() && !korvall::isWriteRequest(code));
    const bool refusal = korvall::useraction::noteReply(code, sql, 0, silent);
    if (!silent) {
        const korvall::FrameMessageScope outcome;
        // An item's refusal is told with the items when its action ends (the window's
        // list of them, or the wire's): the frame's words of it go on the status line, a
        // box of its own would tell the same cause twice.
        korvall::useraction::setFrameTellsItem(refusal && korvall::useraction::itemRefused());
        korvall::showSqlMessage(105);
        korvall::useraction::setFrameTellsItem(false);
    }
    pinCause(refusal);
    return korvall::SendResult(int32_t(sql));
}

} // namespace

korvall::SendResult SendaBeidni(int32_t code, const korvall::Payload &payload, int32_t flag)
{
    if (!korvall::useraction::maySend(code))
        return korvall::useraction::blockedResult();
    if (payload.isRefused()) {
        const bool refusal = notSentWrite(code);
        korvall::tellFieldRefused(payload);
        pinCause(refusal);
        return korvall::SendResult::refusedField();
    }
    // Its keys were checked and its texts cleaned field by field as it was built.
    return sendClean(code, payload.toString(), flag);
}

int32_t SendaSkipun(int32_t code, const QString &text)
{
    try {
        // A command longer than a request carries would break the link; as a run-time
        // error it fails alone and the link stays.
        if (korvall::toAnsi(text).size() > korvall::wire::kMaxRequestPayload)
            throw std::length_error("SendaSkipun: skipunin er of löng fyrir tenginguna");
        return SendaBeidni(code, text, 0);
    } catch (const std::exception &e) {
        // A run-time error is a failure, never a success.
        SkrifaLog(QString::fromUtf8(e.what()));
        return -1;
    }
}

namespace korvall {

// The bytes a line of the reply may take: a reader's room, never less than 256.
QByteArrayView replyLineRoom(QByteArrayView body, int maxLength)
{
    const qsizetype size = maxLength >= 256 ? maxLength : 256;
    return body.first(std::min(size, body.size()));
}

QByteArrayView replyLineBytes(QByteArrayView body, int maxLength)
{
    QByteArrayView line = replyLineRoom(body, maxLength);
    // The end of a reply is an empty view with no bytes behind it: nothing to search.
    if (line.isEmpty())
        return line;
    if (const void *nul = std::memchr(line.data(), 0, size_t(line.size())))
        line = line.first(static_cast<const char *>(nul) - line.data());
    return line;
}

} // namespace korvall

int LesaLinu(QString &line, int maxLength)
{
    QByteArrayView body;
    const int result = lesaQzView(gTengi, body);
    // Cut at its NUL as replyLineBytes cuts it, in the widening's own pass.
    korvall::fromAnsiLine(korvall::replyLineRoom(body, maxLength), line);
    gBidTeljari = 0;
    // After a refusal the server's words of it (its error log) are what names it.
    if (result == 0 && korvall::useraction::failed())
        korvall::useraction::noteServerText(line);
    return result;
}
