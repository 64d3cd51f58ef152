/*
 * Reads the recorded reason for a property, checks a number change, builds the payload of 391 and
 * words its refusals. Both athugaBreytingu and breytingarbeidni take the texts as given, so
 * hreinsad has to run before them. The reason number ties the steps together: it indexes
 * myndunarastaedur, decides whether an explanation is needed and goes into the payload. Sending
 * 391 is left to the caller.
 */
#include "numerabreyting.h"

#include "frame.h"
#include "textutils.h"

namespace korvall::properties {

namespace {
constexpr int kLengd = 7;         // a property number's length
constexpr int kLinulengd392 = 50; // room the reply line of 392 is read into

const korvall::RecordField &kVerdur =
    korvall::declareField(QStringLiteral("391"), QStringLiteral("Verður"),
                          korvall::FieldForm::digits(kLengd).required(), {QStringLiteral("txtNfnum")});
} // namespace

const korvall::RecordField &nyttFastanumerField()
{
    return kVerdur;
}

QStringList myndunarastaedur()
{
    // Order matters: "Breytt skipting" at index 3 is the first to need an explanation, and an
    // entry inserted earlier would shift the numbers sent for those after it.
    return {QStringLiteral("Nýbygging"),     QStringLiteral("Viðbygging"),
            QStringLiteral("Ofanábygging"),  QStringLiteral("Breytt skipting"),
            QStringLiteral("Flutt af annari landeign"), QStringLiteral("Annað")};
}

std::optional<SkradAstaeda> SaekjaAstaedu(const QString &fastanumer)
{
    if (SendaBeidni(SAEKJA_MYNDUNARASTAEDU, korvall::Payload().key(fastanumer, QStringLiteral("Var")), 40) != 0)
        return std::nullopt;
    QString lina;
    if (LesaLinu(lina, kLinulengd392) != 0)
        return std::nullopt;
    bool tala = false;
    SkradAstaeda a;
    a.numer = FaSvid(lina, 1).toInt(&tala);
    // A failed toInt leaves 0, which would read as the first reason, so it is turned into -1 for
    // none.
    if (!tala)
        a.numer = -1;
    a.skyring = FaSvid(lina, 2);
    return a;
}

Numerabreyting hreinsad(Numerabreyting b)
{
    FjarlaegjaSemikommur(b.nytt);
    FjarlaegjaSemikommur(b.skyring);
    return b;
}

Breytingarvilla athugaBreytingu(const Numerabreyting &b)
{
    if (b.gamalt.size() < kLengd)
        return Breytingarvilla::GamaltRangt;
    // An explanation of blanks alone counts as missing. No chosen reason (-1) passes this test.
    if (b.astaeda >= kFyrstaMedSkyringu && b.skyring.trimmed().isEmpty())
        return Breytingarvilla::VantarSkyringu;
    if (b.nytt.size() < kLengd)
        return Breytingarvilla::NyttRangt;
    // Reached with both numbers long enough, so two empty ones are reported as GamaltRangt, not as
    // equal.
    if (b.nytt == b.gamalt)
        return Breytingarvilla::SamaNumer;
    return Breytingarvilla::Engin;
}

QString villutexti(Breytingarvilla villa)
{
    switch (villa) {
    case Breytingarvilla::GamaltRangt:
        return QStringLiteral("Fastanúmer var vantar eða er rangt");
    case Breytingarvilla::VantarSkyringu:
        return QStringLiteral("Það vantar nánari ástæðu!");
    case Breytingarvilla::NyttRangt:
        return QStringLiteral("Fastanúmer vantar eða er rangt");
    case Breytingarvilla::SamaNumer:
        return QStringLiteral("Fastanúmer það sama");
    case Breytingarvilla::Engin:
        break;
    }
    return QString();
}

int villustill(Breytingarvilla villa)
{
    // The missing explanation is a reminder; the number faults are errors.
    return villa == Breytingarvilla::VantarSkyringu ? 0 : 16;
}

korvall::Payload breytingarbeidni(const Numerabreyting &b)
{
    const QStringList astaedur = myndunarastaedur();
    const bool valin = b.astaeda >= 0 && b.astaeda < astaedur.size();
    // Reason 4 becomes "04". None is written out because padding -1 to two places would give "-1".
    const QString numer = valin ? QStringLiteral("%1").arg(b.astaeda, 2, 10, QLatin1Char('0')) : QStringLiteral("-01");
    QString texti;
    // Reason 1 sends "Viðbygging", reason 4 the typed explanation, and no valid reason an empty
    // text.
    if (valin)
        texti = b.astaeda >= kFyrstaMedSkyringu ? b.skyring : astaedur.at(b.astaeda);
    return korvall::Payload()
        .key(b.landnr)
        .key(b.gamalt, QStringLiteral("Var"))
        .number(b.nytt, kVerdur)
        .key(numer)
        .text(texti);
}

QString nidurstodutexti(int32_t nidurstada, const Numerabreyting &b)
{
    const QString fastanumer = QStringLiteral("Fastanúmer ");
    switch (nidurstada) {
    case 78:
        return fastanumer + b.nytt + QStringLiteral(" er þegar til!");
    case 88:
        return fastanumer + b.nytt + QStringLiteral(" er ógilt!");
    case 97:
        return fastanumer + b.nytt + QStringLiteral(" er til í sögu á öðru landnr!");
    case 98:
        return fastanumer + b.gamalt + QStringLiteral(" er til í LF!");
    // Success and an unlisted code both end in the empty text, so the caller must look at the
    // result itself.
    default:
        break;
    }
    return QString();
}

} // namespace korvall::properties
