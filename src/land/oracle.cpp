#include "oracle.h"

#include "faerslur.h"
#include "frame.h"
#include "msgbox.h"
#include "textutils.h"

#include <optional>

QString gXhnit;
QString gYhnit;

namespace korvall::land {

namespace {

constexpr int kFlag = 1;
constexpr int kLineLength = 256;

// Every field of a payload is followed by ";", the last one too.
QString fields(std::initializer_list<QString> values)
{
    QString payload;
    for (const QString &v : values)
        payload += v + QLatin1Char(';');
    return payload;
}

QString number(int value)
{
    return QString::number(value);
}

void tell(const QString &text)
{
    SynaSkilabod(text, 0);
}

// Field 1 of the next reply line; empty when no line arrives.
QString firstField()
{
    QString line;
    if (LesaLinu(line, kLineLength) != 0)
        return QString();
    return FaSvid(line, 1);
}

// A case number from the reply: a whole number, or nothing when the line is missing
// or its field is empty or no number (no defined case to keep).
std::optional<int> caseNumber(const QString &field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// 844 and 845 answer with the case they were recorded under; it becomes the current
// case only when none is open.
bool takeCaseFromReply(const QString &failureText)
{
    const QString field = firstField();
    if (gMalsnr != 0)
        return true;
    const std::optional<int> value = caseNumber(field);
    if (!value) {
        tell(failureText);
        return false;
    }
    gMalsnr = *value;
    return true;
}

} // namespace

bool EydaHnitasetningu(const QString &lykill)
{
    if (SendaBeidni(EYDA_HNITUM_LANDS, fields({lykill}), kFlag) != 0) {
        tell(QStringLiteral("Villa gat ekki eytt hnitasetningu"));
        return false;
    }
    return true;
}

bool EydaHniti(const QString &punktur)
{
    if (SendaBeidni(EYDA_HNITALINU, fields({punktur}), kFlag) != 0) {
        tell(QStringLiteral("Villa gat ekki eytt hnitasetningu "));
        return false;
    }
    return true;
}

QString SaekjaMalsnumer(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, fields({landnr}), kFlag) != 0)
        return QStringLiteral("0");
    QString line;
    if (LesaLinu(line, kLineLength) != 0)
        return QStringLiteral("0");
    return FaSvid(line, 7);
}

QString SaekjaHverfisnumer(const QString &svfnByggd)
{
    if (SendaBeidni(SAEKJA_HVERFISNUMER, fields({svfnByggd}), kFlag) != 0) {
        tell(QStringLiteral("Villa fékk ekki hverfisnúmer"));
        return QStringLiteral("0");
    }
    return firstField();
}

QString SaekjaSveitarfelagsnumer(const QString &hverfi)
{
    if (SendaBeidni(SAEKJA_SVEITARFELAGSNUMER, fields({hverfi}), kFlag) != 0) {
        tell(QStringLiteral("Villa fékk ekki sveitarfélagsnúmer"));
        return QStringLiteral("0");
    }
    return firstField();
}

int StofnaMal(int tegund, const QString &lysing)
{
    const QString failure = QStringLiteral("Villa fékk ekki nýtt málsnúmer");
    if (SendaBeidni(NYTT_MALSNUMER, fields({number(tegund), lysing}), kFlag) != 0) {
        tell(failure);
        return 0;
    }
    const std::optional<int> value = caseNumber(firstField());
    if (!value) {
        tell(failure);
        return 0;
    }
    gMalsnr = *value;
    return *value;
}

void BreytaStoduMals(int malsnr, const QString &stafur, const QString &texti)
{
    // The server takes the text before the letter.
    if (SendaBeidni(BREYTA_MALSSTODU, fields({number(malsnr), texti, stafur}), kFlag) != 0)
        tell(QStringLiteral("Gat ekki breytt stöðu máls "));
}

bool SkraUppfaerslu(int malsnr, const QString &landnr, const QString &hverfi)
{
    const QString payload = fields({number(malsnr), landnr, landnr + QStringLiteral(" uppfærð"), hverfi});
    return SendaBeidni(SKRA_STADFANGABREYTINGU, payload, kFlag) == 0;
}

bool SkraUppskiptingu(int malsnr, const QString &landnr, int thridja)
{
    const QString failure = QStringLiteral("Uppskipting tókst ekki");
    if (SendaBeidni(STADFANG_UPPSKIPTING, fields({number(malsnr), landnr, number(thridja)}), kFlag) != 0) {
        tell(failure);
        return false;
    }
    return takeCaseFromReply(failure);
}

bool SkraSameiningu(int malsnr, const QString &hopnr, const QString &landnr)
{
    const QString failure = QStringLiteral("Sameining tókst ekki í oracle");
    if (SendaBeidni(STADFANG_SAMEINING, fields({number(malsnr), hopnr, landnr}), kFlag) != 0) {
        tell(failure);
        return false;
    }
    return takeCaseFromReply(failure);
}

bool HendaMaliUrVinnugrunni(int malsnr)
{
    if (SendaBeidni(FJARLAEGJA_UR_VINNUGRUNNI, fields({number(malsnr)}), kFlag) != 0) {
        tell(QStringLiteral("Ekki tókst að henda úr vinnugrunni"));
        return false;
    }
    return true;
}

bool ErLandeignIMali(int malsnr, const QString &landnr)
{
    if (SendaBeidni(INNIHELDUR_LISTI, fields({number(malsnr)}), kFlag) != 0)
        return false;
    // The list is read to its end line even after a match, so that no line of it is
    // left for the next request.
    bool found = false;
    QString line;
    while (LesaLinu(line, kLineLength) == 0 && !line.startsWith(QLatin1String("&&&"))) {
        if (FaSvid(line, 1) == landnr)
            found = true;
    }
    return found;
}

void SkraStadgreini(const QString &faersla)
{
    if (SendaBeidni(VISTA_STADGREINI, faersla, gListaflagg) != 0)
        tell(QStringLiteral("Ekki tókst að skrá/uppfæra staðgreini"));
}

void EydaStadgreini(const QString &lykill)
{
    if (SendaBeidni(EYDA_STADGREINI, lykill, gListaflagg) != 0)
        tell(QStringLiteral("Ekki tókst að eyða staðgreini"));
}

} // namespace korvall::land
