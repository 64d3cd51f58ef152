/*
 * Fetches a scanned document from the server into a PDF file and opens it on the desktop, or opens
 * its search page in a browser instead. For the fetch, birtaSkannadSkjal settles the folder and
 * file name, builds the request and hands both to saekjaSkannadSkjal, which feeds the reply line
 * by line through Base64Skrifari into a QSaveFile; the document is opened only after the commit
 * succeeded. The folder override and the number source are static values behind setters that
 * return the earlier one, so a caller can put it back. Smaller functions parse list lines, build
 * payloads and clear old work files.
 */
#include "skjalalisti.h"

#include "debuglog.h"
#include "desktopopener.h"
#include "faerslur.h"
#include "frame.h"
#include "linksetup.h"
#include "messages.h"
#include "msgbox.h"
#include "reportfiles.h"
#include "textutils.h"
#include "windowhelpers.h"
#include "wire.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>


namespace korvall::reports {

namespace {

// A line of 895 is 76 characters, but the link cuts a line longer than the room given
// for it, and a document cut short must never be opened: the room is that of the
// longest line the link carries, so every line comes whole.
constexpr int kBase64Lina = int(korvall::wire::kMaxFrame);
constexpr int kSkjalalina = 500;
// Decoded in chunks of about this many base64 characters.
constexpr qsizetype kBitur = 256 * 1024;
constexpr int kTilraunir = 10;
// The list's column of the document number.
const QString kSkjalnr = QStringLiteral("Skjalnr");

// Empty means no override. The accessor hands out a reference, so setNidurhalsmappa changes the
// value that FaNidurhalsmoppu reads.
QString &nidurhalsmappa()
{
    static QString mappa;
    return mappa;
}

Slembigjafi &slembigjafi()
{
    static Slembigjafi gjafi;
    return gjafi;
}

int draga()
{
    // An empty std::function tests false, so the default generator is used until a source is set.
    if (const Slembigjafi &g = slembigjafi())
        return g();
    // bounded leaves out its upper limit, so 10001 gives 1 to 10000.
    return int(QRandomGenerator::global()->bounded(1, 10001));
}

// A failure inside a step of "Skoða skjal", told with the step's label.
struct Skrefavilla
{
    QString lysing;
};

void synaSkrefavillu(const QString &lysing, const QString &skref)
{
    // The description is a sentence of its own (often ending in a path): set apart,
    // it does not run into the step's words.
    SynaSkilabod(QStringLiteral("Villa (") + lysing + QStringLiteral(") kom við að ") + skref, 16);
}

void getEkkiOpnad(const QString &slod)
{
    SynaSkilabod(QStringLiteral("Get ekki opnað ") + QDir::toNativeSeparators(slod)
                     + QStringLiteral(" hugsanlega er skjal þegar opið með sama nafni"),
                 64);
}

} // namespace

Skjalalina lesaSkjalalinu(const QString &lina)
{
    Skjalalina s;
    s.tegund = FaSvid(lina, 1);
    s.fasteign = FaSvid(lina, 2);
    s.skjalnr = FaSvid(lina, 3);
    s.stada = FaSvid(lina, 4);
    bool tala = false;
    const double skannad = FaSvid(lina, 6).toDouble(&tala);
    s.skannad = tala && skannad != 0;
    s.skjalid = FaSvid(lina, 7);
    return s;
}

bool erSkjalalistaLok(const QString &lina)
{
    return lina.isEmpty() || lina.startsWith(QLatin1String("&&&"));
}

Payload skjalalistaBeidni(const QString &numer, const QString &tegund)
{
    return Payload().key(numer).fixed(tegund);
}

std::optional<Payload> skannadSkjalBeidni(const QString &skjalnr)
{
    // The character at index 3 is dropped unseen: "123-4567" becomes the keys "123" and "4567". A
    // number of exactly four characters passes with an empty second key.
    if (skjalnr.size() < 4)
        return std::nullopt;
    return Payload().key(skjalnr.left(3), kSkjalnr).key(skjalnr.mid(4), kSkjalnr);
}

QString skjalavefur()
{
    const QString v = LesaIni(QStringLiteral("tvinnir.ini"), QStringLiteral("KORVALL"), QStringLiteral("SKJALAVEFUR"))
                          .trimmed();
    return korvall::iniValueKnown(v) ? v : QString();
}

QString FaNidurhalsmoppu()
{
    if (!nidurhalsmappa().isEmpty())
        return nidurhalsmappa();
    QString mappa = korvall::outputFolder(QStandardPaths::DownloadLocation);
    if (mappa.isEmpty())
        mappa = korvall::outputFolder(QStandardPaths::DocumentsLocation);
    // The size test keeps a bare "/" whole, while "/a//" becomes "/a". An override returned above
    // does not pass through here.
    while (mappa.size() > 1 && mappa.endsWith(u'/'))
        mappa.chop(1);
    return mappa;
}

QString setNidurhalsmappa(const QString &mappa)
{
    QString fyrri = nidurhalsmappa();
    nidurhalsmappa() = mappa;
    return fyrri;
}

Slembigjafi setSlembigjafi(Slembigjafi gjafi)
{
    Slembigjafi fyrri = std::move(slembigjafi());
    slembigjafi() = std::move(gjafi);
    return fyrri;
}

QString veljaSkjalsheiti(const QString &mappa)
{
    QString nafn;
    // The counter moves only when a drawn name already had a file, since a free name returns at
    // once.
    for (int tilraun = 0; tilraun < kTilraunir;) {
        nafn = QStringLiteral("Bygg_skjal%1.pdf").arg(draga());
        const QString slod = QDir(mappa).filePath(nafn);
        if (!QFileInfo::exists(slod))
            return nafn;
        const bool eytt = QFile::remove(slod);
        ++tilraun;
        // After failures one to nine another name is drawn. The tenth makes tilraun 10, so control
        // falls through to the message and that name is returned although its file is still there.
        if (!eytt && tilraun < kTilraunir)
            continue;
        if (!eytt)
            SynaSkilabod(QStringLiteral("Þú ert með einhver (pdf) skjöl opin sem eru með sama nafn og vinnuskráin ")
                             + nafn,
                         64);
        SkrifaLog(QStringLiteral("Eyða ") + slod);
        return nafn;
    }
    return nafn;
}

void hreinsaVinnumoppu(const QString &mappa)
{
    // QDir takes an empty path as the current directory, so without this test matching files there
    // would be deleted.
    if (mappa.isEmpty())
        return; // no folder known: nothing of ours can be there
    QDir dir(mappa);
    const QStringList skrar = dir.entryList({QStringLiteral("Bygg_skjal*.pdf")}, QDir::Files | QDir::Hidden);
    for (const QString &skra : skrar)
        QFile::remove(dir.filePath(skra));
}

bool Base64Skrifari::baeta(const QString &lina)
{
    if (m_ekkiBase64 || m_villa)
        return false;
    const QString hrein = lina.trimmed();
    for (const QChar c : hrein)
        if (c.unicode() > 0x7f) {
            m_ekkiBase64 = true;
            return false;
        }
    m_bid += hrein.toLatin1();
    // Below 262144 held characters nothing is decoded and the answer is true, so true means no
    // error so far, not that the line has reached the device.
    return m_bid.size() < kBitur || afkoda(false);
}

bool Base64Skrifari::ljuka()
{
    if (m_ekkiBase64 || m_villa)
        return false;
    if (!afkoda(true))
        return false;
    // A reply without content sets neither error flag, so the byte count is what turns it into a
    // failure.
    return m_baeti > 0;
}

bool Base64Skrifari::afkoda(bool allt)
{
    // Whole groups of four only, until the end: a group split between chunks would
    // not decode.
    const qsizetype n = allt ? m_bid.size() : m_bid.size() - m_bid.size() % 4;
    // With 262150 characters held, a chunk takes 262148 and leaves 2 for the next call. An empty
    // buffer is no error.
    if (n == 0)
        return true;
    // fromRawData lends the buffer without copying, so m_bid must stay unchanged until the
    // decoding is done. The abort option makes a foreign character fail the decoding; without it
    // Qt would skip the character and yield a damaged document.
    const auto afkodad = QByteArray::fromBase64Encoding(QByteArray::fromRawData(m_bid.constData(), n),
                                                         QByteArray::Base64Encoding
                                                             | QByteArray::AbortOnBase64DecodingErrors);
    if (!afkodad) {
        m_ekkiBase64 = true;
        return false;
    }
    if (m_ut->write(afkodad.decoded) != afkodad.decoded.size()) {
        m_villa = true;
        return false;
    }
    m_baeti += afkodad.decoded.size();
    m_bid.remove(0, n);
    return true;
}

Sottskjal saekjaSkannadSkjal(const Payload &beidni, const QString &slod)
{
    if (SendaBeidni(SAEKJA_SKANNAD_SKJAL, beidni, gListaflagg) != 0)
        return Sottskjal::Hafnad;
    // QSaveFile collects the data in a temporary file and puts it at slod only on commit, so the
    // final name never holds half a document.
    QSaveFile skra(slod);
    const bool opin = skra.open(QIODevice::WriteOnly);
    Base64Skrifari skrifari(&skra);
    bool gott = opin;
    QString lina;
    // Every line is read, also after a failure, so that the reply is taken whole.
    while (LesaLinu(lina, kBase64Lina) == 0 && lina != QLatin1String("&&&")) {
        if (gott)
            gott = skrifari.baeta(lina);
    }
    if (gott)
        gott = skrifari.ljuka();
    if (gott && skra.commit())
        return Sottskjal::Skrifad;
    if (opin)
        skra.cancelWriting();
    // A failed open, write or commit, and a reply that decoded to nothing, all come out as
    // EkkiSkrifad.
    return skrifari.ekkiBase64() ? Sottskjal::EkkiBase64 : Sottskjal::EkkiSkrifad;
}

void birtaSkannadSkjal(const QString &skjalnr)
{
    // Names the step in progress and changes as the work moves on, so the handler at the end can
    // say where a Skrefavilla was thrown.
    QString skref = QStringLiteral("Stilla svæði fyrir vinnuskrá");
    try {
        const QString mappa = FaNidurhalsmoppu();
        if (mappa.isEmpty() || !QDir().mkpath(mappa))
            throw Skrefavilla{QStringLiteral("niðurhalsmappa finnst ekki")};
        const QString slod = QDir(mappa).filePath(veljaSkjalsheiti(mappa));

        skref = QStringLiteral("Sækja skjal");
        const std::optional<Payload> beidni = skannadSkjalBeidni(skjalnr);
        if (!beidni)
            throw Skrefavilla{QStringLiteral("skjalnúmerið ") + skjalnr + QStringLiteral(" er of stutt")};
        SetjaStundaglas();
        const Sottskjal sott = saekjaSkannadSkjal(*beidni, slod);
        // Taken down before the outcome is handled, so the message box below does not appear under
        // the hourglass.
        FelaStundaglas();
        switch (sott) {
        case Sottskjal::Hafnad:
            return;
        case Sottskjal::EkkiBase64:
        case Sottskjal::EkkiSkrifad:
            getEkkiOpnad(slod);
            return;
        case Sottskjal::Skrifad:
            break;
        }

        skref = QStringLiteral("birta skjalið");
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(slod)))
            throw Skrefavilla{QStringLiteral("ekkert forrit opnaði ") + QDir::toNativeSeparators(slod)};
    } catch (const Skrefavilla &villa) {
        FelaStundaglas();
        synaSkrefavillu(villa.lysing, skref);
    }
}

void opnaSkjalaleit(const QString &skjalnr)
{
    const QString grunnur = skjalavefur();
    const QUrl slod = skjalaleitarslod(grunnur, skjalnr);
    // The address is one of the settings, never a command line: only a web page opens.
    if (slod.isEmpty()) {
        // The message gets the configured base address, because the built one is empty here.
        korvall::tellDocumentSearchRefused(grunnur);
        return;
    }
    if (!QDesktopServices::openUrl(slod))
        SynaVillu(53, QStringLiteral("Ekki tókst að opna ") + slod.toString());
}

} // namespace korvall::reports
