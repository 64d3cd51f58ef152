/*
 * Turns the server's reply lines into records and holds the decisions the unit-linking window acts
 * on, apart from any widget. The line readers share one field splitter, and the tag built from a
 * unit is taken apart again when that unit is to be added. The property choice is made in one pass
 * over the reply, then settled by which parcel the selected row lies on. Nothing is kept between
 * calls; the unlink request is the one function here that talks to the server.
 */
#include "tengjalinur.h"

#include "frame.h"
#include "textutils.h"

namespace korvall::properties {

namespace {

// Field 4 is not read. birtSvid is the one difference between the two replies, so a change to the
// other fields here affects both lists.
Eining lesaEiningu(const QString &line, int birtSvid)
{
    Eining e;
    e.eining = FaSvid(line, 1);
    e.fastanumer = FaSvid(line, 2);
    e.stadsetning = FaSvid(line, 3);
    e.notkun = FaSvid(line, 5);
    // The blank is added even when both fields are empty, so heimili is then a single blank and
    // not an empty text.
    e.heimili = FaSvid(line, 6) + QLatin1Char(' ') + FaSvid(line, 7);
    e.hlutverk = FaSvid(line, 8);
    e.heinum = FaSvid(line, 9);
    e.birtFasteign = FaSvid(line, birtSvid);
    return e;
}

} // namespace

Eining lesaEininguHeitis(const QString &line)
{
    return lesaEiningu(line, 11);
}

Eining lesaEininguLands(const QString &line)
{
    return lesaEiningu(line, 10);
}

QString einingarTag(const QString &fastanumer, const QString &hlutverk)
{
    return fastanumer + QLatin1Char(';') + hlutverk;
}

QString tagFasteign(const QString &tag)
{
    return FaSvid(tag, 1);
}

QString tagHlutverk(const QString &tag)
{
    return FaSvid(tag, 2);
}

// A role "1" unit with property "0" belongs to no property and stays plain, while a role "0" unit
// is bold whatever its property number.
bool erFeitEining(const QString &fastanumer, const QString &hlutverk)
{
    return (hlutverk == kAdaleining && fastanumer != QLatin1String("0")) || hlutverk == kHlutverkNull;
}

TengdEining lesaTengdaEiningu(const QString &line)
{
    TengdEining t;
    t.eining = FaSvid(line, 1);
    t.svid2 = FaSvid(line, 2);
    t.svid3 = FaSvid(line, 3);
    t.svid4 = FaSvid(line, 4);
    t.svid5 = FaSvid(line, 5);
    t.svid6 = FaSvid(line, 6);
    t.svid7 = FaSvid(line, 7);
    return t;
}

Heitislykill lesaHeitislykil(const QString &line)
{
    return {FaSvid(line, 1) + QLatin1Char(' ') + FaSvid(line, 2), FaSvid(line, 3)};
}

bool erEiningaListaLok(const QString &line)
{
    return line.startsWith(QLatin1Char('&'));
}

FasteignaVal veljaFasteignir(const QList<Fasteignalina> &linur, const QString &landnr, const QString &matseining,
                             const QString &heinum, bool synaOvirkar, bool erBaer, bool fleirival)
{
    FasteignaVal v;
    bool valinnFundinn = false;
    // With fleirival on, earlier marks stay and valinn still names the last row selected.
    auto velja = [&](int i) {
        if (!fleirival) {
            for (FasteignaVal::Rod &r : v.linur)
                r.valin = false;
        }
        v.linur[i].valin = true;
        v.valinn = i;
    };
    for (const Fasteignalina &f : linur) {
        const bool her = f.landnr == landnr;
        // Counted before the filter below, so the button for inactive properties shows even while
        // their rows are hidden.
        if (f.stada == kOvirk && her) {
            v.synaOvirkarHnapp = true;
            ++v.ovirkarHer;
        }
        if (f.stada == kOvirk && !synaOvirkar)
            continue;
        v.linur.append({f, stoduTexti(f.stada, HamurTengja), false});
        // The index counts shown rows; it falls behind the position in linur once an inactive row
        // is skipped.
        const int i = int(v.linur.size()) - 1;
        if (f.stada == kOstadfest)
            ++v.nyjar;
        if (f.fastanumer == matseining) {
            velja(i);
            v.geymdur = i;
            valinnFundinn = true;
        }
        // This comes after the matseining test and does not touch geymdur. With matseining in row
        // 0 and another parcel's property in row 2, valinn ends as 2 and geymdur stays 0.
        if (!her) {
            velja(i);
            v.synaNyFasteign = true;
            v.allarHer = false;
            valinnFundinn = true;
        }
    }
    const int fjoldi = int(v.linur.size());
    v.felaNyFasteign = erBaer && v.allarHer;
    v.cmdSameinaJ = v.allarHer && fjoldi > 1 && erBaer;
    v.cmdSameina = fjoldi > 1;
    v.cmdvottord = v.allarHer;
    v.synaTengjaMarga = !erBaer && v.allarHer && v.nyjar > 1;
    // Reached when no shown row is matseining or lies on another parcel, for instance when
    // matseining is inactive and hidden. Without a match on heinum, i stays 0 and the first row is
    // taken.
    if (!valinnFundinn && fjoldi > 0) {
        int i = 0;
        for (int j = 0; j < fjoldi; ++j) {
            if (v.linur[j].lina.heinum == heinum) {
                i = j;
                break;
            }
        }
        velja(i);
        v.geymdur = i;
        v.valinnSjalfur = true;
    }
    // Judged last, because it overrides the button states set above when the selected row lies on
    // another parcel.
    if (v.valinn >= 0) {
        if (v.linur[v.valinn].lina.landnr != landnr) {
            v.valinnAnnarsStadar = true;
            v.cmdSameina = false;
            v.cmdvottord = false;
        } else {
            for (int j = 0; j < fjoldi; ++j)
                v.linur[j].valin = j == v.geymdur;
        }
    }
    return v;
}

// The order of the tests decides the answer: a unit of the current property is turned away first,
// and a merge is offered even when the unit is pending or the list is full. With 26 units waiting
// one more is added; with 27 the answer is Takmark.
Vidbot metaVidbot(const QString &texti, const QString &tag, const QString &matseining, bool erIBid,
                  int fjoldiBidandi)
{
    if (tagFasteign(tag) == matseining)
        return Vidbot::ErIEigninni;
    // toInt gives 0 for an empty or non-numeric role, so such a unit counts as role "0" here.
    const int hlutverk = tagHlutverk(tag).toInt();
    if (texti != QLatin1String("F0") && (hlutverk == 1 || hlutverk == 0))
        return Vidbot::Sameina;
    if (erIBid)
        return Vidbot::ThegarIBid;
    if (fjoldiBidandi >= kHamarkBidandi)
        return Vidbot::Takmark;
    return Vidbot::Baeta;
}

// A letter is kept only while nothing has been kept before it: "L-123 456" gives "L123456", and
// "12a3" gives "123". The test against 128 drops digits of other scripts, which isDigit would
// accept.
QString hreinsaTilLandnr(const QString &texti)
{
    QString t;
    for (int i = 0; i < texti.size(); ++i) {
        const QChar c = texti.at(i);
        if (c.isDigit() && c.unicode() < 128)
            t += c;
        else if (t.isEmpty() && c.isLetter())
            t += c;
    }
    return t;
}

QString innraLandnr(const QString &texti)
{
    // HreinsaNumer is given a local copy, so the caller's text stays as typed.
    QString t = texti;
    return HreinsaNumer(t);
}

bool erLandnumer(const QString &landnr)
{
    if (landnr.size() != 6)
        return false;
    for (const QChar c : landnr) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool TakaTilBaka(const QString &eining)
{
    return SendaBeidni(AFTENGJA_EININGU, Payload().key(eining), 0) == 0;
}

} // namespace korvall::properties
