/*
 * A set of small server lookups, each sending one request and cutting its answer out of the reply.
 * They signal failure in different ways: "Fannst ekki", a single blank, an empty string, an error
 * text or an optional without a value. A caller must test for the form its function uses.
 */
#include "lookups.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "textutils.h"


namespace {

// The outcome of the read is dropped, so callers take whatever text is in the line, even an empty
// one, as the answer.
QString firstLine(int maxLength)
{
    QString line;
    LesaLinu(line, maxLength);
    return line;
}

// The test of FaNotkunartexta and FaSlod: the SQL field or the result not 0.
bool failedOrRefused(int32_t result)
{
    // Stricter than testing the result alone: a request marked as failed counts even when its
    // result is 0.
    return result != 0 || korvall::lastRequestFailed();
}

} // namespace

QString FaHeiti(const QString &heitinr, const QString &label)
{
    if (SendaBeidni(SAEKJA_HEITISTEXTA, korvall::Payload().key(heitinr.trimmed(), label), 1) != 0)
        return QStringLiteral("Fannst ekki");
    QString line;
    if (LesaLinu(line, 256) != 0)
        return QStringLiteral("Fannst ekki");
    return line;
}

QString AthugaNotaeiningu(const QString &landnr, const QString &mhl)
{
    if (SendaBeidni(SAEKJA_MHL_MERKI, korvall::Payload().key(landnr).key(mhl), 1) != 0)
        return QStringLiteral(" ");
    QString line;
    if (LesaLinu(line, 10) != 0)
        return QStringLiteral(" ");
    // An empty reply line gives an empty string here, while a failure gives a blank, so the two
    // can be told apart.
    return line.left(1);
}

namespace {

// The reply of 593 after the request's result.
QString divisionMethod(int32_t result)
{
    // A failed request, an unread line and an empty line all give one blank, so the returned text
    // is never empty.
    if (result != 0)
        return QStringLiteral(" ");
    QString line;
    if (LesaLinu(line, 20) != 0 || line.isEmpty())
        return QStringLiteral(" ");
    return line.left(2);
}

} // namespace

QString FaMatsadferd(const korvall::Payload &payload)
{
    return divisionMethod(SendaBeidni(SAEKJA_SKIPTIADFERD, payload, 1));
}

QString FaSveitarfelag(const QString &key, const std::optional<QString> &kind, const QString &label)
{
    korvall::Payload payload;
    // Without a kind, or with "S", the key is split into its first four and last two characters:
    // "123456" is sent as 1234, 56 and S. A key shorter than six would have characters sent twice.
    // Other kinds send the key whole, then a blank field and the kind.
    if (!kind || *kind == QLatin1String("S"))
        payload.key(key.left(4), label).key(key.right(2), label).key(QStringLiteral("S"));
    else
        payload.key(key, label).key(QStringLiteral(" ")).key(*kind);
    if (SendaBeidni(SAEKJA_SVEITARFELAGSHEITI, payload, 1) != 0)
        return QString();
    return firstLine(256).trimmed();
}

QString FaNotkunartexta(const QString &code, int kind, const QString &label)
{
    const int32_t result = SendaBeidni(SAEKJA_NOTKUNARTEXTA, korvall::Payload().key(code, label).key(kind), 1);
    if (failedOrRefused(result))
        return QString();
    // Kind 1 keeps 22 characters, kind 2 keeps 8 and any other 21. The text is not trimmed, so
    // blanks within that width stay.
    const int width = kind == 1 ? 22 : kind == 2 ? 8 : 21;
    return firstLine(80).left(width);
}

QString FaSlod(const QString &name)
{
    const int32_t result = SendaBeidni(SAEKJA_STILLINGU, korvall::Payload().key(name), 1);
    if (failedOrRefused(result))
        return QString();
    return firstLine(220).trimmed();
}

QString FaNafnKennitolu(const QString &kennitala, const QString &label)
{
    // The one request sent without a ";" after its field.
    const korvall::Payload payload = korvall::Payload().fixed(kennitala.trimmed(), label);
    const int32_t result = SendaBeidni(SAEKJA_NAFN_KENNITOLU, payload, 1);
    // A refused field was named already; nobody was looked for.
    if (payload.isRefused())
        return QString();
    if (result != 0) {
        korvall::beep();
        // Set before the box opens, because SynaSkilabod returns only when the box is answered or
        // closed.
        SkrifaStodulinu(QStringLiteral(" Viðkomandi fannst ekki!"));
        SkrifaLog(QStringLiteral("leit að nafni"));
        SynaSkilabod(QStringLiteral("Viðkomandi fannst ekki"), 0, QStringLiteral("Villa í kennitölu"));
        return QString();
    }
    return firstLine(100).trimmed();
}

QString SaekjaVillulog(const QString &key, const QString &pattern, int32_t requestCode)
{
    const int32_t result = SendaBeidni(SAEKJA_VILLUFAERSLU, korvall::Payload().key(key).key(pattern).key(int(requestCode)),
                                       gListaflagg);
    // The error text takes the place of the log text, so SynaVillulog shows either one without a
    // test of its own.
    if (result != 0)
        return QStringLiteral("Villa: ") + QString::number(result) + QStringLiteral(", sækja úr villulog");
    QString text;
    QString line;
    // Each reply line adds two lines of text, field 3 first and then field 2 after
    // FaInformixTexta. A reply without lines gives an empty text.
    while (LesaLinu(line, 300) == 0)
        text += FaSvid(line, 3) + QLatin1Char('\n') + FaInformixTexta(FaSvid(line, 2)) + QLatin1Char('\n');
    return text;
}

void SynaVillulog(const QString &key, const QString &pattern, int32_t requestCode)
{
    // Style 16 is icon 1 with the plain OK button.
    SynaSkilabod(SaekjaVillulog(key, pattern, requestCode), 16);
}

// Yes is the application code 99 and no is result 0; other outcomes show a message and give no
// value. Callers must look at the value inside: testing the optional itself is also true for a
// stored false.
std::optional<bool> EruTeiknEsk(const QString &landnr)
{
    // The land number goes as it stands, without a ";" after it.
    const int32_t result = SendaBeidni(ATHUGA_TEIKNINGAR, korvall::Payload().fixed(landnr), 0);
    // 99 is the answer only as the application result, never as an SQL code.
    if (leadingNumber(gSvarstada.Svarkodi()) == 99 && !korvall::lastRequestFailed())
        return true;
    if (result == 0)
        return false;
    SynaKodaskilabod(result);
    return std::nullopt;
}
