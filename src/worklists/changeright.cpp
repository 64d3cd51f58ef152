/*
 * Answers whether the user may change a parcel, and whether the parcel's state rules out taking
 * it. Every rights question ends in held; the entry points differ in how they treat an empty
 * number. The state comes from a separate request whose failure is kept apart from a plain no.
 */
#include "changeright.h"

#include "faerslur.h"
#include "flokkatre.h"
#include "frame.h"
#include "landlistpayload.h"
#include "rettindi.h"
#include "textutils.h"

int16_t ParcelChangeRight::held(const QString &key)
{
    return HefurRettindi(int16_t(gNotandanr), QStringLiteral("BREYTA_STOFNHLUTA"), ATHUGA_RETTINDI, key);
}

// An empty number gives no answer at all, so the caller can tell it from a right of 0.
std::optional<int16_t> ParcelChangeRight::forWorkList(const QString &firstLandnr)
{
    QString key = firstLandnr.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return held(HreinsaNumer(key));
}

int16_t ParcelChangeRight::forSearch(const QString &landnr)
{
    QString key = landnr.trimmed();
    return key.isEmpty() ? 0 : held(HreinsaNumer(key));
}

// Unlike forSearch, this asks even when the number is empty.
int16_t ParcelChangeRight::forRefreshedRow(const QString &landnr)
{
    QString key = landnr.trimmed();
    return held(HreinsaNumer(key));
}

// The state is requested only once the right is held, so a refusal there costs no second request.
int16_t ParcelChangeRight::forSelection(const QString &landnr)
{
    const QString key = landnr.trimmed();
    if (key.isEmpty())
        return 0;
    const int16_t right = held(key);
    if (right == 0)
        return 0;
    // An unknown state (the request failed) may not count as a free parcel.
    const std::optional<bool> withdraws = stateWithdraws(key);
    return (!withdraws || *withdraws) ? 0 : right;
}

// Empty when the request fails, false when it succeeds without a line. State W with category SAL
// gives true; W with another category gives false.
std::optional<bool> ParcelChangeRight::stateWithdraws(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, LandListPayload::parcel(landnr), gListaflagg) != 0)
        return std::nullopt;
    QString line;
    if (LesaLinu(line, 256) != 0)
        return false;
    const QString category = FaSvid(line, 2);
    return FaSvid(line, 1) == QLatin1String("W")
        && (category == QLatin1String("SAL") || category == QLatin1String("EYL"));
}

// A yellow row is ruled out without a request, so unread stays false; it turns true only when the
// state request failed.
bool ParcelChangeRight::takingNotOffered(const QString &landnr, bool yellowRow, bool *unread)
{
    if (unread)
        *unread = false;
    if (yellowRow)
        return true;
    const std::optional<bool> withdraws = stateWithdraws(landnr);
    if (unread)
        *unread = !withdraws;
    return !withdraws || *withdraws;
}

// The SQL code wins unless it is 0: with SQL 0 and reply code 7 the text shows 7. Both come from
// the shared gSvarstada, so call this straight after the failed request.
QString ParcelChangeRight::stateUnreadText(const QString &birtLandnr)
{
    const int32_t sql = int32_t(leadingNumber(gSvarstada.Villukodi()));
    const int32_t code = sql != 0 ? sql : int32_t(leadingNumber(gSvarstada.Svarkodi()));
    return QStringLiteral("Staða landeignar %1 var ekki lesin (svarkóði %2 við beiðni %3): ekki er boðið að taka hana "
                          "í vinnugrunn")
        .arg(birtLandnr)
        .arg(code)
        .arg(SAEKJA_STODU_LANDEIGNAR);
}
