/*
 * Carries out parcel menu actions on the ParcelRow the caller hands over: a request to the
 * register, a rejection, a check, a web page or an outside program. All of them take the land
 * number from bare(), and three first test the row with selectionPasses, which may itself tell the
 * user what is missing. Windows come in as callables, so nothing here builds one. The program
 * starter is the one thing kept between calls, and setProgramStarter exchanges it.
 */
#include "parcelmenu.h"

#include "desktopopener.h"
#include "faerslur.h"
#include "frame.h"
#include "fravisun.h"
#include "linksetup.h"
#include "lodastada.h"
#include "messages.h"
#include "msgbox.h"
#include "queryvalue.h"
#include "textutils.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrlQuery>

namespace korvall::main {

namespace {

// Handed out by reference, so that setProgramStarter can replace the very object SaekjaTeikningar
// calls. The starter given at first runs the program detached: it lives on after this one ends,
// and the answer tells only whether it started.
ProgramStarter &programStarter()
{
    static ProgramStarter starter = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return starter;
}

// A value that iniValueKnown turns down comes back empty, so callers have just one case to test
// for.
QString iniSetting(const QString &key)
{
    const QString value = LesaIni(QStringLiteral("tvinnir.ini"), QStringLiteral("KORVALL"), key).trimmed();
    return korvall::iniValueKnown(value) ? value : QString();
}

} // namespace

QString ParcelRow::bare() const
{
    // A copy, so landnr stays as the list gave it whatever HreinsaNumer does to its argument.
    QString number = landnr;
    return HreinsaNumer(number);
}

// Blank and Exact differ on a number of spaces only: Blank refuses it, Exact lets it through.
bool selectionPasses(SelectionCheck check, const ParcelRow &row)
{
    const bool blank = row.landnr.trimmed().isEmpty();
    switch (check) {
    case SelectionCheck::None:
        return true;
    case SelectionCheck::Blank:
        return !blank;
    case SelectionCheck::Exact:
        return !row.landnr.isEmpty();
    case SelectionCheck::Row:
    case SelectionCheck::RowWithBox:
        // Rows count from 1: with rowCount 5, rows 1 to 5 pass, 0 and 6 do not. The message is for
        // a missing row only; a row with a blank number is refused silently.
        if (row.rowCount < row.activeRow || row.activeRow <= 0) {
            if (check == SelectionCheck::RowWithBox)
                SynaSkilabod(QStringLiteral("Vantar að velja línu"), 0);
            return false;
        }
        return !blank;
    case SelectionCheck::ParcelBox:
        if (blank)
            SynaSkilabod(QStringLiteral("Vantar að velja landeign"), 0);
        return !blank;
    }
    return false;
}

korvall::Payload waitingListPayload(const QString &landnr, int user, const QString &category)
{
    // The category is named as the picker it was chosen in is captioned.
    return korvall::Payload().key(landnr).key(user).key(category, QStringLiteral("Flokkun vinnugrunns aðgerðar"));
}

// No value means that nothing was sent, because the row was refused or the user gave up. Otherwise
// the request's result comes back, after the user has been told of it where needed.
std::optional<int> SetjaIBidskra(const ParcelRow &row, const CategoryPick &pick)
{
    if (!selectionPasses(SelectionCheck::Exact, row))
        return std::nullopt;
    const QString landnr = row.bare();
    QString category;
    for (;;) {
        // Only a category taken with "Á&fram" counts: the picker hands nothing when it
        // was closed any other way, so a main category never reaches the request.
        const QString taken = pick(landnr);
        // The category is the part before the colon, so "ABC:text" gives "ABC". Nothing taken and
        // "ESK" both lead to the question below and, on a yes, to the picker again.
        category = taken.isEmpty() ? QString() : FaSvid(taken, 1, QStringLiteral(":"));
        if (!category.isEmpty() && category != QLatin1String("ESK"))
            break;
        if (SynaSkilabod(QStringLiteral("Ekki leyfilegur flokkur valinn. Velja aftur?"), 5) != 4)
            return std::nullopt;
    }
    // Kept in a variable because it is asked after the sending whether it refused a field.
    const korvall::Payload payload = waitingListPayload(landnr, gNotandanr, category);
    const int result = SendaBeidni(BIDLISTI_SYSLUMANNS, payload, 0);
    // A refused field was named already: no second message.
    if (payload.isRefused())
        return result;
    if (result == 88)
        SynaSkilabod(QStringLiteral("Landeign þegar í vinnugrunni"), 0);
    else if (result == 0)
        SynaSkilabod(QStringLiteral("Landeign ") + landnr + QStringLiteral(" sett í biðskrá sýslumanns"), 0);
    else
        SynaSkilabod(QStringLiteral("Villa við að setja landeign í biðskrá sýslumanns"), 48);
    return result;
}

void FravisaLandeign(const ParcelRow &row, const RejectionWindow &deliver,
                     const std::function<void(const QString &landnr)> &reload)
{
    const QString landnr = row.bare();
    // Cleared before the origin is asked: a stop there leaves nothing delivered.
    gAfgreitt = 0;
    // The inner callable holds landnr and row by reference, so it is good only during this call.
    // The list is reloaded only when the answer is true.
    if (FravisaTilUpprunaadila(landnr, [&] { deliver(landnr, row.name, row.muniName, 4, row.shownLandnr); }))
        reload(landnr);
}

void AthugaVinnugrunn(const ParcelRow &row)
{
    if (!selectionPasses(SelectionCheck::Blank, row))
        return;
    AthugaStoduLodar(row.bare(), -1);
}

// An empty address means refused: the base must be a strictly valid http or https address with a
// host.
QUrl documentSearchUrl(const QString &base, const QString &landnr)
{
    QUrl url(base.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    // Starts from the query the base already has: "a=1" with number 123 becomes
    // "a=1&searchItem=2&searchValue=123".
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("searchItem"), QStringLiteral("2"));
    // Encoded beforehand, since QUrlQuery leaves a "+" as it stands.
    query.addQueryItem(QStringLiteral("searchValue"), korvall::encodeQueryValue(landnr));
    url.setQuery(query);
    return url;
}

void SkodaVidhengi(const ParcelRow &row)
{
    if (!selectionPasses(SelectionCheck::Row, row))
        return;
    const QString base = iniSetting(QStringLiteral("SKJALAVEFUR"));
    const QUrl url = documentSearchUrl(base, row.bare());
    // The address is one of the settings, never a command line: only a web page opens.
    if (url.isEmpty()) {
        korvall::tellDocumentSearchRefused(base);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        SynaVillu(53, QStringLiteral("Ekki tókst að opna ") + url.toString());
}

void SaekjaTeikningar(const ParcelRow &row)
{
    const QString program = iniSetting(QStringLiteral("TEIKNINGALEIT"));
    bool isNumber = false;
    // Going through a number drops leading zeros, so "0123" is passed on as "123".
    const qint64 landnr = row.bare().trimmed().toLongLong(&isNumber);
    // The tests run left to right, so the starter is called only with a program and a number. All
    // three failures share one message.
    if (program.isEmpty() || !isNumber
        || !programStarter()(program, {row.muni.left(4), QString::number(landnr)})) {
        SynaSkilabod(QStringLiteral("Gat ekki opnað teikningaleit.dll"), 0);
    }
}

// Gives back the former starter, so that the caller can put it in place again.
ProgramStarter setProgramStarter(ProgramStarter starter)
{
    ProgramStarter old = std::move(programStarter());
    programStarter() = std::move(starter);
    return old;
}

} // namespace korvall::main
