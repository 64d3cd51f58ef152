#pragma once
// One land parcel as the live register holds it: the reply line of request 287, read
// field by field into the record the register view paints.
#include <QString>
#include <cstdint>
#include <optional>

constexpr int32_t SAEKJA_LANDEIGN = 287;

// The 28 fields of a 287 line. A number the line does not carry as one (empty, not
// numeric, out of range) is left without a value and shows empty.
struct Landeignarfaersla
{
    QString Sveitarfelag;                 // 1 municipality number
    QString Byggd;                        // 2 settlement number
    QString Lodarnr;                      // 3 plot number, blanks kept
    QString Breytt;                       // 4 last changed
    QString Landnr;                       // 5 land number (the key)
    QString Heinum;                       // 6 name number
    QString Notkunartexti;                // 7 usage text
    std::optional<int16_t> Notkun;        // 8 usage code
    std::optional<int16_t> Flokkur1;      // 9
    std::optional<int16_t> Flokkur2;      // 10
    QString Svid11;                       // 11 not shown
    QString Gerd;                         // 12 parcel type ("L" a plot)
    QString Landmork;                     // 13 boundary status 1-7
    QString Eining;                       // 14 area unit ("ha" hectares)
    QString Flatarmal;                    // 15 area
    QString Eigul;                        // 16 plot owner and holder categories
    QString Eiguj;                        // 17 farm ownership and use categories
    std::optional<int16_t> Svid18;        // 18 not shown
    QString Skrad;                        // 19 first registered (date sign applied)
    std::optional<int16_t> Heimild;       // 20 registering body
    std::optional<int32_t> Skjal;         // 21 founding document
    QString Matsdags;                     // 22 valuation date (date sign applied)
    QString Tegmat;                       // 23 valuation split method
    std::optional<int16_t> Mheim;         // 24 registering user of the valuation
    std::optional<int16_t> Mmadur;        // 25 appraiser
    QString Landmat;                      // 26 land value
    QString Lproc;                        // 27 plot percentage, decimal comma
    QString BirtLandnr;                   // 28 displayed land number
};

// The parcel last read (shared, as the view and its callers read it).
extern Landeignarfaersla gLandeignarfaersla;

// Reads a 287 line into a fresh record (nothing of the parcel read before remains)
// and sets gSvfnByggd, gLodarnr and gLandnr.
Landeignarfaersla LesaLandeignarfaerslu(const QString &line);

// A number of the record as shown: empty without a value.
template <typename T>
QString birta(const std::optional<T> &n)
{
    return n ? QString::number(*n) : QString();
}
