/*
 * Turns one reply line into a parcel record and then publishes it to the shared state. Two
 * converters handle numeric fields, one strict and one rounding; both yield no value on bad input,
 * so the remaining fields are still read.
 */
#include "landeignarfaersla.h"

#include "faerslur.h"
#include "textutils.h"
#include "valinlandeign.h"

#include <cmath>
#include <limits>

Landeignarfaersla gLandeignarfaersla;

namespace {

template <typename T>
std::optional<T> heiltala(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // The range is checked before narrowing: for int16_t, 40000 gives no value instead of
    // wrapping.
    if (!ok || n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        return std::nullopt;
    return T(n);
}

// The field's numeric value, rounded (a decimal point or comma both read).
template <typename T>
std::optional<T> namundad(const QString &text)
{
    bool ok = false;
    const double d = BreytaKommuIPunkt(text).toDouble(&ok);
    // NaN would pass both range comparisons below, and converting it to an integer is undefined.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    const double r = std::round(d);
    // Checked after rounding: for int16_t, 32767.4 becomes 32767 and fits, while 32767.5 becomes
    // 32768 and gives no value.
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        return std::nullopt;
    return T(r);
}

} // namespace

Landeignarfaersla LesaLandeignarfaerslu(const QString &line)
{
    Landeignarfaersla r;
    const auto f = [&line](int n) { return FaSvid(line, n); };
    r.Sveitarfelag = f(1);
    r.Byggd = f(2);
    r.Lodarnr = FaSvidOsnyrt(line, 3);
    r.Breytt = f(4);
    r.Landnr = f(5);
    r.Heinum = f(6);
    r.Notkunartexti = f(7);
    r.Notkun = heiltala<int16_t>(f(8));
    r.Flokkur1 = heiltala<int16_t>(f(9));
    r.Flokkur2 = heiltala<int16_t>(f(10));
    r.Svid11 = f(11);
    r.Gerd = f(12);
    r.Landmork = f(13);
    r.Eining = f(14);
    r.Flatarmal = f(15);
    r.Eigul = f(16);
    r.Eiguj = f(17);
    r.Svid18 = namundad<int16_t>(f(18));
    r.Skrad = LagaDagsetningu(f(19));
    // Both conversions must succeed: 70000 passes the first but not the second, leaving Heimild
    // without a value.
    if (const auto n = heiltala<int32_t>(f(20)))
        r.Heimild = heiltala<int16_t>(QString::number(*n));
    r.Skjal = namundad<int32_t>(f(21));
    r.Matsdags = LagaDagsetningu(f(22));
    r.Tegmat = f(23);
    r.Mheim = heiltala<int16_t>(f(24));
    r.Mmadur = heiltala<int16_t>(f(25));
    r.Landmat = f(26);
    r.Lproc = BreytaPunktiIKommu(f(27));
    r.BirtLandnr = f(28);

    gSvfnByggd = r.Sveitarfelag + r.Byggd;
    gLodarnr = r.Lodarnr;
    ValinLandeign::faera(r.Landnr);
    gLandeignarfaersla = r;
    return r;
}
