/*
 * Builds the request texts for sending a parcel's working data on and for moving its origin, and
 * asks the server who may receive it and who holds which right. The builders for 507, 406 and 875
 * just return a Payload, which the caller sends; the recipient request is sent here and its reply
 * read to the end. Typed user numbers go into the texts through two shared field declarations, so
 * the same rule applies to a number in whichever request carries it.
 */
#include "senda.h"

#include "faerslur.h"
#include "frame.h"
#include "rettindi.h"
#include "textutils.h"

#include <algorithm>
#include <limits>

namespace korvall::delivery {

int takmarkaNotandanumer(qint64 number)
{
    // Clamping keeps an oversized number at the limit: 40000 becomes 32767, where a plain cast to
    // 16 bits would give -25536.
    return int(std::clamp<qint64>(number, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int notandanumer(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool neikvaett = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        neikvaett = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 tala = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' gives no digit
    // value, hence the ASCII limit.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        tala = tala * 10 + (text[i].unicode() - '0');
        // Stopping here keeps a long run of digits from overflowing tala. The result is
        // unaffected, since anything this large is clamped anyway: 99999999999 stops at 9999999999
        // and gives 32767.
        if (tala > std::numeric_limits<int32_t>::max())
            break;
    }
    return takmarkaNotandanumer(neikvaett ? -tala : tala);
}

namespace {

// The user fields as the window names them.
const QString kSendaAthugasemd = QStringLiteral("Skýringar / Athugasemdir");

// A user number is a 16-bit whole number on the wire.
const RecordField &kUppruni = declareField(QStringLiteral("406/875"), QStringLiteral("Uppruni"),
                                           FieldForm::whole(0, 32767), {QStringLiteral("txtIUppruni")});
const RecordField &kSendaTil = declareField(QStringLiteral("507/875"), QStringLiteral("Senda til"),
                                            FieldForm::whole(0, 32767), {QStringLiteral("txtINyrNot")});

} // namespace

const RecordField &upprunaField() { return kUppruni; }
const RecordField &mottakandaField() { return kSendaTil; }

Payload mottakendabeidni(const QString &landnr)
{
    return Payload()
        .key(QStringLiteral("KORVALL"))
        .key(QStringLiteral("AFHENDA_KVD"))
        .key(QStringLiteral("L"))
        .key(landnr);
}

Payload sendingartexti(const QString &sendandi, const QString &landnr, const QString &mottakandi,
                       const QString &athugasemd)
{
    return Payload()
        .key(sendandi.trimmed())
        .key(landnr)
        .typedNumber(mottakandi, kSendaTil)
        .text(athugasemd.trimmed(), kSendaAthugasemd);
}

Payload upprunatexti(const QString &fyrriUppruni, const QString &nyrUppruni, const QString &landnr)
{
    return Payload().key(fyrriUppruni).typedNumber(nyrUppruni, kUppruni).key(landnr);
}

Payload flutningstexti(int notandanr, const QString &fyrriUppruni, const QString &nyrUppruni,
                       const QString &mottakandi)
{
    return Payload()
        .key(notandanr)
        .key(fyrriUppruni)
        .typedNumber(nyrUppruni, kUppruni)
        .typedNumber(mottakandi, kSendaTil);
}

QStringList FaMottakendur(const QString &landnr)
{
    QStringList atridi;
    if (SendaBeidni(LISTA_MOTTAKENDUR, mottakendabeidni(landnr), 1) != 0)
        return atridi;
    QString lina;
    // A nonzero result from LesaLinu ends the list.
    while (LesaLinu(lina, 80) == 0)
        atridi << FaSvid(lina, 1) + QStringLiteral(": ") + FaSvid(lina, 2);
    return atridi;
}

QString numerUrLista(const QString &item)
{
    // "12: Anna" gives "12"; an item without a colon comes back whole, trimmed.
    return item.section(QLatin1Char(':'), 0, 0).trimmed();
}

bool hefurVinnugrunnsrett(int notandanr, const QString &landnr)
{
    // Clamped before the cast, so 65537 is not asked about as user 1.
    return HefurRettindi(int16_t(takmarkaNotandanumer(notandanr)), QStringLiteral("AFHENDA_KVD"), ATHUGA_RETTINDI,
                         landnr)
        != 0;
}

bool hefurRett(const QString &rett)
{
    return HefurRettindi(int16_t(gNotandanr), rett, ATHUGA_RETTINDI, QStringLiteral("0")) != 0;
}

} // namespace korvall::delivery
