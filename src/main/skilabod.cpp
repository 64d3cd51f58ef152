#include "skilabod.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "qz.h"
#include "textutils.h"

namespace korvall::main {

LesinSkilabod SaekjaSkilabod(int n)
{
    LesinSkilabod out;
    const QString payload = QString::number(gNotandanr) + QLatin1Char(';') + QString::number(n)
        + QStringLiteral(";U;");
    const int32_t result = SendaBeidni(SAEKJA_SKILABOD, payload, 1);
    out.notFound = leadingNumber(gSvarstada.Villukodi()) == 100;
    if (result != 0)
        return out;
    QString line;
    // Field 1 is 0 when a message follows; a missing line is no message.
    bool numeric = false;
    if (LesaLinu(line, 300) == 0 && FaSvid(line, 1).toInt(&numeric) == 0 && numeric) {
        out.kind = LesinSkilabod::Kind::Message;
        out.skilabod.texti = FaSvid(line, 2);
        out.skilabod.gildirFra = FaSvid(line, 3);
        out.skilabod.gildirTil = FaSvid(line, 4);
    } else {
        out.kind = LesinSkilabod::Kind::NoMore;
    }
    return out;
}

QString skilabodPayload(const QString &user, const QString &text)
{
    const qsizetype nul = user.indexOf(QChar(u'\0'));
    QString cleaned = text.trimmed();
    FjarlaegjaSemikommur(cleaned);
    return (nul >= 0 ? user.left(nul) : user) + QLatin1Char(';') + cleaned + QLatin1Char(';');
}

SendingSkilabods SendaSkilabod(const QString &user, const QString &text)
{
    SendingSkilabods out;
    const QByteArray payload = korvall::toAnsi(skilabodPayload(user, text));
    const int16_t link = beidniQz(gTengi, SENDA_SKILABOD, payload, int32_t(payload.size()), 0, gSvarstada);
    if (link <= 0) {
        out.kind = SendingSkilabods::Kind::LinkFailed;
        out.failureText = korvall::linkFailureText();
    } else if (leadingNumber(gSvarstada.Villukodi()) != 0) {
        out.kind = SendingSkilabods::Kind::Refused;
    } else {
        out.kind = SendingSkilabods::Kind::Sent;
    }
    return out;
}

} // namespace korvall::main
