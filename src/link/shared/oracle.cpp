#include "oracle.h"

#include "captions.h"
#include "faerslur.h"
#include "frame.h"
#include "msgbox.h"
#include "textutils.h"

#include <QStringList>
#include <optional>

using korvall::Payload;

QString gXhnit;
QString gYhnit;

namespace korvall {

// The case a new-case request made (796) or a record names (844, 845) becomes the current one
// here: the case's owner for what the server answers, the case of the parcel it was
// opened or recorded for.
class CaseFromServer
{
public:
    static void write(int malsnr, const QString &landnr) { SharedRunState::setCase(malsnr, landnr); }
};

} // namespace korvall

namespace korvall::land {

namespace {

constexpr int kFlag = 1;
constexpr int kOracleLineLength = 256;

// A failure's own message; a refused field has been told already.
void tell(korvall::SendResult result, const QString &text)
{
    if (!result.fieldRefused())
        SynaSkilabod(text, 0);
}

void tell(const QString &text)
{
    SynaSkilabod(text, 0);
}

// Field 1 of the next reply line; empty when no line arrives.
QString firstField()
{
    QString line;
    if (LesaLinu(line, kOracleLineLength) != 0)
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
bool takeCaseFromReply(const QString &landnr, const QString &failureText, bool quiet = false)
{
    const QString field = firstField();
    if (gMalsnr != 0)
        return true;
    const std::optional<int> value = caseNumber(field);
    if (!value) {
        if (!quiet)
            tell(failureText);
        return false;
    }
    CaseFromServer::write(*value, landnr);
    return true;
}

} // namespace

bool EydaHnitasetningu(const QString &lykill)
{
    if (const SendResult r = SendaBeidni(EYDA_HNITUM_LANDS, Payload().key(lykill), kFlag); r != 0) {
        tell(r, QStringLiteral("Villa gat ekki eytt hnitasetningu"));
        return false;
    }
    return true;
}

bool EydaHniti(const QString &punktur)
{
    if (const SendResult r = SendaBeidni(EYDA_HNITALINU, Payload().key(punktur, QStringLiteral("stadnr")), kFlag);
        r != 0) {
        tell(r, QStringLiteral("Villa gat ekki eytt hnitasetningu "));
        return false;
    }
    return true;
}

QString SaekjaMalsnumer(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, Payload().key(landnr), kFlag) != 0)
        return QStringLiteral("0");
    QString line;
    if (LesaLinu(line, kOracleLineLength) != 0)
        return QStringLiteral("0");
    return FaSvid(line, 7);
}

QString SaekjaHverfisnumer(const QString &svfnByggd)
{
    if (const SendResult r = SendaBeidni(SAEKJA_HVERFISNUMER, Payload().key(svfnByggd, caption::Svfnb), kFlag); r != 0) {
        tell(r, QStringLiteral("Villa fékk ekki hverfisnúmer"));
        return QStringLiteral("0");
    }
    return firstField();
}

QString SaekjaSveitarfelagsnumer(const QString &hverfi)
{
    if (const SendResult r = SendaBeidni(SAEKJA_SVEITARFELAGSNUMER, Payload().key(hverfi, caption::Hverfi), kFlag);
        r != 0) {
        tell(r, QStringLiteral("Villa fékk ekki sveitarfélagsnúmer"));
        return QStringLiteral("0");
    }
    return firstField();
}

int StofnaMal(int tegund, const QString &lysing, const QString &landnr)
{
    const QString failure = QStringLiteral("Villa fékk ekki nýtt málsnúmer");
    if (const SendResult r = SendaBeidni(NYTT_MALSNUMER, Payload().key(tegund).text(lysing), kFlag); r != 0) {
        tell(r, failure);
        return 0;
    }
    const std::optional<int> value = caseNumber(firstField());
    if (!value) {
        tell(failure);
        return 0;
    }
    CaseFromServer::write(*value, landnr);
    return *value;
}

bool BreytaStoduMals(int malsnr, const QString &stafur, const QString &texti)
{
    // The server takes the text before the letter.
    if (const SendResult r = SendaBeidni(BREYTA_MALSSTODU, Payload().key(malsnr).text(texti).key(stafur), kFlag); r != 0) {
        tell(r, QStringLiteral("Gat ekki breytt stöðu máls "));
        return false;
    }
    return true;
}

Payload uppfaersluBeidni(int malsnr, const QString &landnr, const QString &hverfi)
{
    return Payload().key(malsnr).key(landnr).text(landnr + QStringLiteral(" uppfærð")).key(hverfi, caption::Hverfi);
}

bool SkraUppfaerslu(int malsnr, const QString &landnr, const QString &hverfi)
{
    return SendaBeidni(SKRA_STADFANGABREYTINGU, uppfaersluBeidni(malsnr, landnr, hverfi), kFlag) == 0;
}

bool SkraUppskiptingu(int malsnr, const QString &landnr, int thridja)
{
    const QString failure = QStringLiteral("Uppskipting tókst ekki");
    if (const SendResult r = SendaBeidni(STADFANG_UPPSKIPTING, Payload().key(malsnr).key(landnr).key(thridja), kFlag);
        r != 0) {
        tell(r, failure);
        return false;
    }
    return takeCaseFromReply(landnr, failure);
}

bool SkraSameiningu(int malsnr, const QString &hopnr, const QString &landnr, bool quiet)
{
    const QString failure = QStringLiteral("Sameining tókst ekki í oracle");
    if (const SendResult r = SendaBeidni(STADFANG_SAMEINING, Payload().key(malsnr).key(hopnr).key(landnr), kFlag);
        r != 0) {
        if (!quiet)
            tell(r, failure);
        return false;
    }
    return takeCaseFromReply(landnr, failure, quiet);
}

bool HendaMaliUrVinnugrunni(int malsnr)
{
    if (const SendResult r = SendaBeidni(FJARLAEGJA_UR_VINNUGRUNNI, Payload().key(malsnr), kFlag); r != 0) {
        tell(r, QStringLiteral("Ekki tókst að henda úr vinnugrunni"));
        return false;
    }
    return true;
}

bool ErLandeignIMali(int malsnr, const QString &landnr)
{
    if (SendaBeidni(INNIHELDUR_LISTI, Payload().key(malsnr), kFlag) != 0)
        return false;
    // The list is read to its end line even after a match, so that no line of it is
    // left for the next request.
    bool found = false;
    QString line;
    while (LesaLinu(line, kOracleLineLength) == 0 && !line.startsWith(QLatin1String("&&&"))) {
        if (FaSvid(line, 1) == landnr)
            found = true;
    }
    return found;
}

bool SkraStadgreini(const Payload &faersla)
{
    const SendResult r = SendaBeidni(VISTA_STADGREINI, faersla, gListaflagg);
    if (r != 0)
        tell(r, QStringLiteral("Ekki tókst að skrá/uppfæra staðgreini"));
    return r == 0;
}

bool EydaStadgreini(const QString &lykill)
{
    if (const SendResult r = SendaBeidni(EYDA_STADGREINI, Payload().fixed(lykill), gListaflagg); r != 0) {
        tell(r, QStringLiteral("Ekki tókst að eyða staðgreini"));
        return false;
    }
    return true;
}

} // namespace korvall::land
