#include "skilabod.h"

#include "faerslur.h"
#include "frame.h"
#include "textutils.h"
#include "useraction.h"

namespace korvall::main {

LesinSkilabod SaekjaSkilabod(int n)
{
    LesinSkilabod out;
    const Payload payload = Payload().key(gNotandanr).key(n).key(QStringLiteral("U"));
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

Payload skilabodPayload(const QString &user, const QString &text)
{
    const qsizetype nul = user.indexOf(QChar(u'\0'));
    // Named as the login window names the field the user typed it into.
    return Payload().key(nul >= 0 ? user.left(nul) : user, QStringLiteral("Notandi")).text(text.trimmed());
}

SendingSkilabods SendaSkilabod(const QString &user, const QString &text)
{
    SendingSkilabods out;
    // A message the server took may come back with result 1: for 248 only the SQL code
    // says whether it was sent.
    const korvall::WriteAnswer taken(SENDA_SKILABOD, {1});
    switch (sendDirect(SENDA_SKILABOD, skilabodPayload(user, text), 0, false)) {
    case DirectCall::Accepted:
        out.kind = SendingSkilabods::Kind::Sent;
        break;
    case DirectCall::Refused:
        out.kind = SendingSkilabods::Kind::Refused;
        break;
    case DirectCall::LinkFailed:
        out.kind = SendingSkilabods::Kind::LinkFailed;
        out.failureText = korvall::linkFailureText();
        break;
    case DirectCall::FieldRefused:
        out.kind = SendingSkilabods::Kind::NotSent;
        break;
    }
    return out;
}

} // namespace korvall::main
