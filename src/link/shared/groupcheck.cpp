#include "groupcheck.h"

#include "faerslur.h"
#include "frame.h"
#include "grouplog.h"
#include "grouprefusal.h"
#include "msgbox.h"
#include "replyrows.h"
#include "textutils.h"

namespace {

const QString kHopvinnsla = QStringLiteral("Hópvinnsla");

// A group-log row read in place. The checks read a few fields of up to thousands of
// rows, so they take them as views of the reply read once, blanks trimmed, numbered as
// the fields of HopskraLina; the group window reads whole rows through lesaHopskra.
class LogRow
{
public:
    LogRow(const korvall::ReplyRows &rows, int r, int count) : m_rows(rows), m_r(r), m_count(count) {}
    QStringView field(int n) const { return n >= 1 && n <= kFields ? m_rows.trimmed(m_r, n) : QStringView(); }
    // The number of rows in the log.
    int logRows() const { return m_count; }
    QStringView landnrFra() const { return field(1); }
    QStringView landnrTil() const { return field(3); }
    bool er(HopAdgerd kind) const
    {
        const QStringView f = field(12);
        return f.size() == 1 && f.front() == QLatin1Char(char('0' + static_cast<int>(kind)));
    }

private:
    static constexpr int kFields = 21;
    const korvall::ReplyRows &m_rows;
    int m_r;
    int m_count;
};

// Sends 720 and hands each log row to onRow: the first right after the request (a row
// as it stands), the rest until the line "&&&" or a failed read. Returns the result.
template<typename F> int32_t walkGroupLog(const korvall::Payload &payload, F &&onRow)
{
    korvall::ReplyRows rows(u';');
    int count = 0;
    const int32_t result = lesaHopskraRadir(payload, 350, rows, count);
    for (int r = 1; r <= count; ++r)
        onRow(LogRow(rows, r, count));
    return result;
}

// "Þetta landeignanr er hluti af hópvinnslu nr :" with the group number of the first
// row, and the head of the member list.
QString groupHeader(const QString &hopnr)
{
    return QStringLiteral("Þetta landeignanr er hluti af hópvinnslu nr :") + hopnr
        + QStringLiteral("\nÍ þessum hóp eru einnig: \n");
}

// A member side of a row (from or to) not yet in the collection.
struct Member
{
    QStringView landnr;
    QStringView stadfest; // field 8 or 9
    QStringView birt;     // field 18 or 19
};

// The other members a row names, first its from side, then its to side, each once
// and never the parcel itself: each added to the collection, and handed to f when it
// was not held there yet (the one look-up of its key).
template<typename F> void forNewMembers(const LogRow &row, const QString &own, ListaSafn &medlimir, F &&f)
{
    const QStringView fra = row.landnrFra(), til = row.landnrTil();
    if (fra != own) {
        const QStringView birt = row.field(18);
        if (medlimir.addParcel(fra, birt))
            f(Member{fra, row.field(8), birt});
    }
    if (til != fra && til != own) {
        const QStringView birt = row.field(19);
        if (medlimir.addParcel(til, birt))
            f(Member{til, row.field(9), birt});
    }
}

// Walks the group log (720), adds each new member to the collection and hands it to
// onMember with its row; hopnr gets the group number of the first row.
template<typename F>
int32_t walkNewMembers(const QString &own, int umfang, ListaSafn &medlimir, QString &hopnr, F &&onMember)
{
    bool first = true;
    return walkGroupLog(hopskraPayload(own, umfang), [&](const LogRow &row) {
        if (first)
            hopnr = row.field(6).toString();
        first = false;
        forNewMembers(row, own, medlimir, [&](const Member &m) { onMember(row, m); });
    });
}

} // namespace

bool AthugaHop(const QString &landnr, int umfang, bool stadfesta, int &takaInn, ListaSafn &medlimir)
{
    const int inn = takaInn;
    bool allirStadfestir = true;
    int fjoldi = 0;
    QString hopnr;
    QString list;
    const int32_t found = walkNewMembers(landnr, umfang, medlimir, hopnr, [&](const LogRow &row, const Member &m) {
        if (fjoldi == 0) {
            medlimir.reserve(medlimir.count() + row.logRows());
            list.reserve(row.logRows() * (m.landnr.size() + 2));
        }
        list += QLatin1Char('L');
        list += m.landnr;
        ++fjoldi;
        if (stadfesta) {
            if (m.stadfest == QLatin1String("0"))
                list += QStringLiteral(" (búið að staðfesta)");
            else
                allirStadfestir = false;
        }
        list += QLatin1Char('\n');
    });
    bool result = false;
    takaInn = 0;
    if (found == 0)
        return false;
    if (found == HOPSKRA_RADIR) {
        result = true;
        QString text = groupHeader(hopnr) + list;
        if (!allirStadfestir)
            text += QStringLiteral("\nATH staðfesting verður ekki að fullu kláruð fyrr en öll landeignanúmer í\n"
                                   "hópnum hafa verið staðfest.");
        if (!stadfesta) {
            text += inn != 0 ? QStringLiteral("\nATH að öll landeignanúmer í hópnum verða sett í þinn vinnugrunn.")
                             : QStringLiteral("\nATH að öll landeignanúmer í hópnum verða afhent.");
            result = SynaSkilabod(text, 1, kHopvinnsla) == 2;
        } else {
            if (allirStadfestir)
                text += QStringLiteral("\nATH að öll landeignanúmer í hópnum verða nú staðfest saman.");
            if (fjoldi > 0)
                SynaSkilabod(text, 0, kHopvinnsla);
            takaInn = allirStadfestir ? -1 : 0;
        }
    }
    if (takaInn == 0 && inn == 0)
        medlimir.release();
    return result;
}

bool AthugaHopHaettVid(const QString &landnr, ListaSafn &medlimir, bool spyrja)
{
    // What the caller brought, to put back when the members found here are not kept.
    const ListaSafn adur = medlimir;
    bool nyLandeign = false;
    int fjoldi = 0;
    QString hopnr;
    QString list;
    const int32_t found = walkNewMembers(landnr, 1, medlimir, hopnr, [&](const LogRow &row, const Member &m) {
        if (row.er(HopAdgerd::NyLandeign))
            nyLandeign = true;
        list += QLatin1Char('L');
        list += m.landnr;
        list += QLatin1Char('\n');
        ++fjoldi;
    });
    if (found != HOPSKRA_RADIR)
        return false;
    bool result = true;
    const QString text = groupHeader(hopnr) + list
        + QStringLiteral("\nATH að hætt verður við allar breytingar á þessum landeignum.");
    if (fjoldi > 0 && nyLandeign) {
        if (spyrja)
            result = SynaSkilabod(text, 1, kHopvinnsla) == 2;
        return result;
    }
    if (fjoldi == 0)
        result = false;
    if (!adur.isEmpty() && medlimir.count() != adur.count()) {
        for (qsizetype i = medlimir.count() - 1; i >= 0; --i)
            if (!adur.contains(medlimir.keyAt(i)))
                medlimir.remove(medlimir.keyAt(i));
    }
    return result;
}

bool ErNyLandeignIHopnum(const QString &own)
{
    bool found = false;
    walkGroupLog(hopskraPayload(own, 1), [&](const LogRow &row) {
        if (!row.er(HopAdgerd::NyLandeign))
            return;
        const QStringView fra = row.landnrFra(), til = row.landnrTil();
        if (fra != own || (til != fra && til != own))
            found = true;
    });
    return found;
}

korvall::Payload baetaIHopBeidni(const QString &upprunaLandnr, const QString &nyttLandnr, const QString &notandanr,
                                 const QString &hlutverk, int32_t hopnr)
{
    return korvall::Payload().key(upprunaLandnr).key(nyttLandnr).key(notandanr).key(hlutverk).key(hopnr).key(gMalsnr);
}

int32_t BaetaIHop(const QString &upprunaLandnr, const QString &nyttLandnr, const QString &notandanr,
                  const QString &hlutverk, int32_t hopnr)
{
    const korvall::Payload beidni = baetaIHopBeidni(upprunaLandnr, nyttLandnr, notandanr, hlutverk, hopnr);
    const int32_t result = SendaBeidni(BAETA_I_HOP, beidni, 0);
    if (result != 0) {
        // A refused field was named already.
        if (!beidni.isRefused())
            synaHopbeidniVillu(BAETA_I_HOP, result);
        return 0;
    }
    QString line;
    if (LesaLinu(line, 40) != 0) {
        // The number never came: a link that broke on the way says why.
        if (!korvall::linkIsOpen(gTengi))
            synaHopbeidniVillu(BAETA_I_HOP, result);
        return 0;
    }
    return int32_t(leadingNumber(FaSvid(line, 1).toLatin1()));
}
