/*
 * Sends request 720 for a parcel's group log and turns each reply line into 21 fields. The sending
 * functions share one request and differ in what they keep: lesaHopskraLinur hands each line to a
 * callback, lesaHopskra collects them as HopskraLina rows through it, and lesaHopskraRadir reads
 * the lines into ReplyRows and then counts the log rows. A result other than HOPSKRA_RADIR ends
 * each of them before a line is read.
 */
#include "grouplog.h"

#include "frame.h"
#include "statusline.h"
#include "replyrows.h"

namespace {

// Blanks trimmed off both ends, as the program's field reader gives its fields.
void trimBlanks(QStringView line, int &start, int &length)
{
    // The length is tested before the character, so a field of blanks ends with length 0 and
    // nothing past its end is read.
    while (length > 0 && line[start] == QLatin1Char(' ')) {
        ++start;
        --length;
    }
    while (length > 0 && line[start + length - 1] == QLatin1Char(' '))
        --length;
}

} // namespace

// The loop runs to i == n, so the end of the line closes the last field as a ";" would. In "12; 7
// ;" field 1 is start 0, length 2; field 2 is cut at start 3, length 3 and trimmed to start 4,
// length 1; field 3 is empty.
void HopskraReitir::lesa(QStringView line)
{
    // One pass over the line: a log of thousands of rows is read field by field.
    const QChar *d = line.data();
    const int n = int(line.size());
    int field = 0;
    int start = 0;
    for (int i = 0; i <= n && field < kFjoldi; ++i) {
        if (i < n && d[i] != QLatin1Char(';'))
            continue;
        int s = start, len = i - start;
        trimBlanks(line, s, len);
        upphaf[field] = s;
        lengd[field] = len;
        ++field;
        start = i + 1;
    }
    // One object is reused for row after row: without this a short line would keep the positions
    // of the line before it.
    for (; field < kFjoldi; ++field) {
        upphaf[field] = 0;
        lengd[field] = 0;
    }
}

HopskraLina HopskraLina::lesa(const QString &line)
{
    HopskraReitir f;
    f.lesa(line);
    return lesa(line, f);
}

HopskraLina HopskraLina::lesa(QStringView line, const HopskraReitir &f)
{
    // toString copies the text, so the row stays valid when the line is overwritten by the next
    // read.
    const auto at = [&](int n) { return f.svid(line, n).toString(); };
    HopskraLina r;
    r.landnrFra = at(1);
    r.mhlFra = at(2);
    r.landnrTil = at(3);
    r.mhlTil = at(4);
    r.notandi = at(5);
    r.hopnr = at(6);
    r.notkun = at(7);
    r.stadfestFra = at(8);
    r.stadfestTil = at(9);
    r.radnrFra = at(10);
    r.radnrTil = at(11);
    r.tegund = at(12);
    r.matseining = at(13);
    r.fastnumFra = at(14);
    r.fastnumTil = at(15);
    r.heitinrFra = at(16);
    r.heitinrTil = at(17);
    r.birtLandnrFra = at(18);
    r.birtLandnrTil = at(19);
    r.birtFastnumFra = at(20);
    r.birtFastnumTil = at(21);
    return r;
}

bool HopskraLina::er(HopAdgerd kind) const
{
    return tegund == QString::number(static_cast<int>(kind));
}

QString HopskraLina::adgerdarheiti() const
{
    return adgerdarheiti(tegund);
}

QString HopskraLina::adgerdarheiti(QStringView tegund)
{
    static const QString names[] = {QStringLiteral("Flutningur"), QStringLiteral("Sameining"),
                                    QStringLiteral("Tenging"), QStringLiteral("Tengd landeign"),
                                    QStringLiteral("Ný landeign")};
    // Only a single character from 1 to 5 is looked up: "3" takes names[2], "Tenging". An empty or
    // longer text falls through.
    if (tegund.size() == 1 && tegund[0] >= QLatin1Char('1') && tegund[0] <= QLatin1Char('5'))
        return names[tegund[0].unicode() - '1'];
    return QStringLiteral("Óþekkt");
}

namespace {

int32_t sendaHopskra(const korvall::Payload &payload)
{
    // Most parcels are in no group: a log the server does not find is no failure.
    const korvall::NoneFoundIsAnswer noGroup;
    return SendaBeidni(SAEKJA_HOPSKRA, payload, 0);
}

} // namespace

korvall::Payload hopskraPayload(const QString &landnr, int umfang)
{
    return korvall::Payload().key(landnr).key(umfang);
}

int32_t lesaHopskraLinur(const korvall::Payload &payload, int maxLength,
                         const std::function<void(const QString &line, const HopskraReitir &reitir)> &onRow)
{
    const int32_t result = sendaHopskra(payload);
    if (result != HOPSKRA_RADIR)
        return result;
    QString line;
    if (LesaLinu(line, maxLength) != 0)
        return result;
    HopskraReitir reitir;
    do {
        reitir.lesa(line);
        // The line and positions handed over hold only during the call, as both are overwritten
        // for the next row.
        onRow(line, reitir);
    } while (LesaLinu(line, maxLength) == 0 && line != QLatin1String("&&&"));
    return result;
}

int32_t lesaHopskraRadir(const korvall::Payload &payload, int maxLength, korvall::ReplyRows &rows, int &rowCount)
{
    rowCount = 0;
    const int32_t result = sendaHopskra(payload);
    if (result != HOPSKRA_RADIR)
        return result;
    // Taken before the read, so the scan below starts at the first line this read adds.
    const int first = rows.count() + 1;
    const int read = rows.readAll(maxLength);
    if (read == 0)
        return result;
    // Counting starts at 1, so the marker test begins with the second line. With first 1, four
    // lines read and "&&&" as the fourth, the count stops at 3.
    rowCount = 1;
    while (rowCount < read && rows.line(first + rowCount) != u"&&&")
        ++rowCount;
    return result;
}

Hopskra lesaHopskra(const korvall::Payload &payload, int maxLength)
{
    Hopskra log;
    log.result = lesaHopskraLinur(payload, maxLength, [&log](const QString &line, const HopskraReitir &reitir) {
        log.rows.append(HopskraLina::lesa(line, reitir));
    });
    return log;
}
