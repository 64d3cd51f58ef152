/*
 * Asks the server about one parcel at a time and turns a result code or reply line into a short
 * answer. AthugaStoduLodar and LysaStoduLodar share two steps: askState fetches the state line and
 * decide picks one of twelve cases from it. The first may then show a message box, the second
 * hands the text to its caller. The other functions are separate requests, several of which take a
 * particular result code as their answer.
 */
#include "lodastada.h"

#include "faerslur.h"
#include "frame.h"
#include "login.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "statusline.h"
#include "textutils.h"

using korvall::fieldValue;

namespace {

// One case of the state table, decided from the reply line of 520.
struct StateCase
{
    // 12 is the catch-all: the last branch of decide leaves this number as it is.
    int number = 12;
    QString message;
    int value = 0;
};

QString name(const QString &line, int field)
{
    // Each name is a request of its own, and every case of decide makes one. A failed lookup puts
    // "Fannst ekki" into the message.
    return FaNotanda(FaSvid(line, field));
}

// The case's value: the converted field, or what the result held before when the
// field holds no whole number (the conversion error is shown).
int converted(const QString &line, int field, int before)
{
    return korvall::wholeNumber16OrReport(FaSvid(line, field)).value_or(before);
}

// The order of the branches matters, since the holder number in field 1 is weighed before most
// letters. Field 3 is the letter, field 4 the origin user and field 5 the registrar.
// originForHolder affects case 1 alone.
StateCase decide(const QString &line, bool originForHolder)
{
    const double holder = fieldValue(FaSvid(line, 1));
    const QString letter = FaSvid(line, 3);
    const QString delivered = QStringLiteral("Lóð afhent Hvelvang, uppruni ");
    const QString inWorkDb = QStringLiteral(" er með lóðina í vinngrunn");
    StateCase c;
    // A positive holder wins over any letter: holder 7 with letter "A" is case 1 with value 7, or
    // with the number in field 4 when originForHolder is set.
    if (holder > 0) {
        c.number = 1;
        c.message = QStringLiteral("Notandi ") + name(line, 1) + inWorkDb;
        c.value = converted(line, originForHolder ? 4 : 1, 0);
    } else if (holder == 0 && letter == QLatin1String("B")) {
        c.number = 2;
        c.message = delivered + name(line, 4);
        c.value = -1;
    } else if (holder == -1) {
        c.number = 3;
        c.message = QStringLiteral("Lóð afhent Hvelvang (landupplýsingadeild), uppruni ") + name(line, 4);
        c.value = -1;
    } else if (letter == QLatin1String("B")) {
        // With letter "B", holders above 0, equal to 0 and equal to -1 were taken by the branches
        // above, so a holder of -2, for example, ends here.
        c.number = 4;
        c.message = QStringLiteral("Notandi ") + name(line, 1) + inWorkDb;
        c.value = converted(line, 1, 0);
    } else if (letter == QLatin1String("A")) {
        c.number = 5;
        c.message = delivered + name(line, 4);
        c.value = -1;
    } else if (letter == QLatin1String("F")) {
        c.number = 6;
        c.message = QStringLiteral("Lóð afhent til þinglýsingar, uppruni ") + name(line, 4);
        c.value = -1;
    } else if (letter == QLatin1String("L") && fieldValue(FaSvid(line, 5)) > 0) {
        // A registrar in field 5 makes that user number the value; a locked parcel without one
        // falls to the next branch and gets -1.
        c.number = 7;
        c.message = QStringLiteral("Lóð læst til þinglýsingar, þinglýsingarstjóri ") + name(line, 5);
        c.value = converted(line, 5, 0);
    } else if (letter == QLatin1String("L")) {
        c.number = 8;
        c.message = QStringLiteral("Lóð læst til þinglýsingar, uppruni ") + name(line, 4);
        c.value = -1;
    } else if (letter == QLatin1String("X")) {
        c.number = 9;
        c.message = QStringLiteral("Breytingum frávísað af þinglýsingarstjóra, uppruni ") + name(line, 4);
        c.value = -1;
    } else if (letter == QLatin1String("D")) {
        c.number = 10;
        c.message = QStringLiteral("Lóð afhent til eyðingar, uppruni ") + name(line, 4);
        c.value = -1;
    } else if (letter == QLatin1String("H")) {
        c.number = 11;
        c.message = QStringLiteral("Breytingum frávísað af Hvelvang, uppruni ") + name(line, 4);
        c.value = -1;
    } else {
        c.message = QStringLiteral("Lóð í vinngrunni, staða ") + letter + QStringLiteral(" upppruni ") + name(line, 4);
        c.value = -1;
    }
    return c;
}

// Sends 520; the reply line, or nothing when the request failed.
std::optional<QString> askState(const QString &landnr)
{
    if (SendaBeidni(STADA_I_VINNUGRUNNI, korvall::Payload().key(landnr), 1) != 0)
        return std::nullopt;
    QString line;
    LesaLinu(line, 80); // a line that cannot be read is empty: the last case
    return line;
}

} // namespace

std::optional<int> AthugaStoduLodar(const QString &landnr, int mask, std::optional<bool> askToContinue)
{
    if (landnr.trimmed().isEmpty())
        return 0;
    const std::optional<QString> line = askState(landnr);
    if (!line)
        return std::nullopt;
    // It matters whether askToContinue was given, not what it holds: even false makes case 1
    // answer with field 4.
    const StateCase c = decide(*line, askToContinue.has_value());
    int result = c.value;
    // With askToContinue true, cases 4 and up answer the origin user: case 5 with origin 12
    // returns 12 instead of -1. Cases 2 and 3 keep their -1.
    if (askToContinue.value_or(false) && c.number >= 4)
        result = converted(*line, 4, c.value);
    // As 16 bits, -1 has every bit set, so any mask with a bit among its low 16 shows the message.
    // A user number shows it just when it shares a bit with the mask: 4 does with mask 4 but not
    // with mask 1. Mask 0 keeps the box away.
    if ((int16_t(result) & int16_t(mask)) != 0) {
        if (askToContinue)
            SynaSkilabod(c.message + QLatin1Char('\n') + QStringLiteral("Halda áfram ?"), 4);
        else
            SynaSkilabod(c.message, 0);
    }
    return result;
}

std::optional<int> LysaStoduLodar(const QString &landnr, QString &message, std::optional<bool> askToContinue)
{
    if (landnr.trimmed().isEmpty())
        return 0;
    const std::optional<QString> line = askState(landnr);
    if (!line) {
        message.clear();
        return std::nullopt;
    }
    const StateCase c = decide(*line, askToContinue.has_value());
    message = c.message;
    // This is the case's own value; the switch to the origin user for cases 4 and up belongs to
    // AthugaStoduLodar.
    return c.value;
}

std::optional<int> ErIThinglysingarbok(const QString &landnr)
{
    const int32_t result = SendaBeidni(ATHUGA_THINGLYSINGU, korvall::Payload().key(landnr), 1);
    if (result == 0)
        return 0;
    // 9999 is an answer, so it is picked out before the failure test.
    if (result == 9999)
        return 1;
    if (korvall::lastRequestFailed())
        return std::nullopt;
    return -1;
}

QString FaFjoldaEigna(const QString &landnr)
{
    if (SendaBeidni(TELJA_FASTEIGNIR, korvall::Payload().key(landnr), 0) != 0)
        return QStringLiteral("0|0");
    QString line;
    LesaLinu(line, 10);
    // The counts get the same shape as the "0|0" of a failed request, so callers can split both
    // alike.
    return FaSvid(line, 1) + QLatin1Char('|') + FaSvid(line, 2);
}

bool AthugaFastanumer(const QString &fastanr, const QString &label)
{
    // Any result but 88 gives false, a failed request included, so false alone does not prove that
    // the number was turned down.
    return SendaBeidni(ATHUGA_FASTANUMER, korvall::Payload().key(fastanr, label), gListaflagg) == 88;
}

QString FaGerdLandeignar(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_LANDGERD, korvall::Payload().key(landnr), 0) != 0) {
        // By the style formula 48 is 16 x 3: icon 3 with the plain OK button.
        SynaSkilabod(QStringLiteral("Ekki tókst á fá gerð landeignar"), 48);
        return QString();
    }
    QString line;
    LesaLinu(line, 256);
    return FaSvid(line, 1);
}

std::optional<int> EruEigendurILandskra(const QString &landnr, int userNumber)
{
    if (gMaBreytaGognum == 0)
        return -1;
    const int32_t result = SendaBeidni(ATHUGA_EIGENDUR_SKRAR, korvall::Payload().key(landnr).key(userNumber), 0);
    if (korvall::lastRequestFailed())
        return std::nullopt;
    // The result is the answer here and not a status, so a non-zero value is no error once the
    // failure test has passed.
    return result;
}

bool ErAdeinsIVinnugrunni(const korvall::Payload &request)
{
    // The object must outlive the send on the next line, so it needs a name; an unnamed temporary
    // would be gone before the request.
    const korvall::NoneFoundIsAnswer notNew;
    return SendaBeidni(ER_NY_LANDEIGN, request, 0) == 96;
}
