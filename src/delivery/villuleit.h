#pragma once
// The error check of a parcel's working data before it is confirmed: the server's
// findings (292) and the comparison of the parcel's valuation parts with the register
// (640) as lines of the error list frmVilla, and the confirmation the list then
// offers: in the register ("&Staðfesta í fasteignaskrá", butBod 2) or through the
// district commissioner ("&Staðfesta til sýslumanns", butBod 5).
#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>

constexpr int32_t KEYRA_VILLULEIT = 292;
constexpr int32_t SKRA_VILLULEIT = 117;
constexpr int32_t ERU_STADFESTINGAR_LOKADAR = 841;
constexpr int32_t BERA_SAMAN_MATSHLUTA = 640;

// One line of the error list: its key (V<n> for an error, K<n> for the others), its
// text, colour and weight.
struct Villulina
{
    QString lykill;
    QString texti;
    QColor litur = QColor(Qt::black);
    bool feitt = false;

    bool operator==(const Villulina &) const = default;
};

// The lines of the error list as they are built: keys K<n> count every line already
// in the list, V<n> the error lines only.
struct Villulisti
{
    QList<Villulina> linur;
    int villur = 0;

    // A plain line (K key), in the colour and weight given.
    void baeta(const QString &texti, bool feitt = false, const QColor &litur = QColor(Qt::black));
    // One finding line of 292 by its kind: "A" remark, "C" heading (a blank line before
    // it from the third line on), "V" error (red), any other a plain line. Tabs become
    // four blanks in remarks and errors only.
    void baetaFinnslu(const QString &lina);
};

// Appends the comparison of the parcel's valuation parts in the working database and
// the register (640) to the list: true when a part changed. A failed request adds
// nothing and answers false; the server's "nothing differs" (status 100) says so.
bool BeraSamanStofnhluta(Villulisti &listi, const QString &landnr);

// Whether confirmations are closed on the server (841): a failed request counts as
// open; a reply whose first field is not "0" (or no reply line) as closed.
bool EruStadfestingarLokadar();

// The error check of the parcel (land number as held, as shown) into the shared
// error list frmVilla, shown modeless; the list's confirmation buttons as its route
// decides them.
void KeyraVilluleit(const QString &landnr, const QString &birtLandnr);
