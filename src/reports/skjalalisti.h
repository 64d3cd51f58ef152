#pragma once
// The registered documents of a property or parcel (891) and the opening of a
// scanned one: a building official fetches it through the server (895) as base64
// text, decoded here into a PDF file in the downloads folder; every other user gets
// the register keeper's document search page for it. The window is frmskjalalisti.
#include "payload.h"
#include "skjalaleit.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>

class QIODevice;
class QWidget;

constexpr int32_t LISTA_THINGLYST_SKJOL = 891;
constexpr int32_t SAEKJA_SKANNAD_SKJAL = 895;

namespace korvall::reports {

// One reply line of 891, fields trimmed.
struct Skjalalina
{
    QString tegund;   // field 1, "Teg"
    QString fasteign; // field 2
    QString skjalnr;  // field 3; the row's key is "K" and this
    QString stada;    // field 4
    bool skannad = false; // field 6: a number other than 0 (blank or not a number: not scanned)
    QString skjalid;  // field 7
    QString lykill() const { return u'K' + skjalnr; }
};
Skjalalina lesaSkjalalinu(const QString &lina);

// The reply of 891 ends at an empty line or one that starts with "&&&".
bool erSkjalalistaLok(const QString &lina);

// 891's payload: the number, ";" and the kind ("F" or "L"), with no final ";".
korvall::Payload skjalalistaBeidni(const QString &numer, const QString &tegund);

// 895's payload: the document number's first three characters, ";", the rest from
// its fifth, ";"; nothing for a number shorter than four characters.
std::optional<korvall::Payload> skannadSkjalBeidni(const QString &skjalnr);

// The document search's encoding and a document's search page, shared with the
// division declarations (skjalaleit.h).
using korvall::VarpaRequest;
using korvall::skjalaleitarslod;
// The setting: tvinnir.ini [KORVALL] SKJALAVEFUR (empty when not set).
QString skjalavefur();

// The work folder of the scanned documents: the user's downloads folder, else the
// documents folder. Tests point it elsewhere; an empty folder restores the system's.
QString FaNidurhalsmoppu();
QString setNidurhalsmappa(const QString &mappa);

// The source of the file numbers: a whole number from 1 to 10000, evenly. Tests set a
// seeded one; an empty one restores the default. Returns the one it replaces.
using Slembigjafi = std::function<int()>;
Slembigjafi setSlembigjafi(Slembigjafi gjafi);

// The name of the file the document is decoded into, "Bygg_skjal<N>.pdf": a drawn
// name that no file has, or whose file could be deleted; after ten drawn names whose
// files could not be deleted, the tenth, after telling the user that documents of
// that name are open.
QString veljaSkjalsheiti(const QString &mappa);

// Deletes every Bygg_skjal*.pdf of the folder; files that will not go stay.
void hreinsaVinnumoppu(const QString &mappa);

// Base64 text line after line, decoded in chunks as it comes and written to a
// device, so a large document is never held whole. Blanks and line breaks at the
// ends of a line are left out; any other character that is not base64 stops it.
class Base64Skrifari
{
public:
    explicit Base64Skrifari(QIODevice *ut) : m_ut(ut) {}
    // False once the text is not base64 or the device refused a write.
    bool baeta(const QString &lina);
    // Decodes what is left; false as above, or when nothing was decoded at all.
    bool ljuka();
    bool ekkiBase64() const { return m_ekkiBase64; }
    qint64 baeti() const { return m_baeti; }

private:
    bool afkoda(bool allt);

    QIODevice *m_ut;
    QByteArray m_bid;
    qint64 m_baeti = 0;
    bool m_ekkiBase64 = false;
    bool m_villa = false;
};

// What fetching a scanned document into a file came to.
enum class Sottskjal {
    Skrifad,     // the PDF file is written
    Hafnad,      // the server refused 895 (the request frame has said what it says)
    EkkiBase64,  // the reply is not base64: nothing written
    EkkiSkrifad, // the file could not be written (a document of that name is open)
};
// Sends 895 for the document and decodes its lines into the file at slod. A partial
// or refused document leaves no file behind.
Sottskjal saekjaSkannadSkjal(const korvall::Payload &beidni, const QString &slod);

// A building official's "Skoða skjal": the document fetched, decoded and opened on
// the desktop (QDesktopServices). Failures are told in a box; the action's step goes
// into its text.
void birtaSkannadSkjal(const QString &skjalnr);

// Everyone else's: the document search page in the default browser.
void opnaSkjalaleit(const QString &skjalnr);

} // namespace korvall::reports
