/*
 * Decides merges, pairings and main-unit changes from copies of the window's lists, and builds the
 * payloads without sending them. A merge starts from the remaining property: sameinaAllar finds it
 * and gathers all the others, while sameinudValdra narrows an existing merge to the selected rows.
 * Pairings and main-unit changes are judged over the whole list before the caller gets anything to
 * send.
 */
#include "sameining.h"

#include "fasteignalina.h"
#include "textutils.h"

namespace korvall::properties {

namespace {
// A number field as the lists hold it: anything that is no number reads as 0.
bool erNull(const QString &numer)
{
    return numer.trimmed().toDouble() == 0;
}
} // namespace

int sidastaEftir(const QList<Sameiningarlina> &listi)
{
    int eftir = -1;
    // No break on a match: with "00" at indexes 1 and 4 the result is 4.
    for (int i = 0; i < listi.size(); ++i)
        if (listi.at(i).Merking == kMerkingEftir)
            eftir = i;
    return eftir;
}

Sameining sameinaAllar(const QList<Sameiningarlina> &listi)
{
    Sameining s;
    const int eftir = sidastaEftir(listi);
    if (eftir < 0)
        return s;
    s.eftirTexti = listi.at(eftir).texti;
    s.eftirTag = listi.at(eftir).tag;
    for (const Sameiningarlina &l : listi) {
        // Compared by number, not by index, so a second row of the remaining property is not
        // merged into itself.
        if (l.tag == s.eftirTag)
            continue;
        s.textar << l.texti;
        s.tags << l.tag;
    }
    return s;
}

void sameinudValdra(const QList<Sameiningarlina> &listi, Sameining &s)
{
    // The lists are rebuilt from nothing, but eftirTag must already be set, as it is what keeps
    // the remaining property out.
    s.textar.clear();
    s.tags.clear();
    for (const Sameiningarlina &l : listi) {
        if (!l.valin || l.tag == s.eftirTag)
            continue;
        s.textar << l.texti;
        s.tags << l.tag;
    }
}

bool ErOvirkValin(const QList<Sameiningarlina> &listi)
{
    const QString ovirk = stoduTexti(kOvirk, HamurTengja);
    int valdar = 0;
    bool ovirkValin = false;
    for (const Sameiningarlina &l : listi) {
        if (!l.valin)
            continue;
        ++valdar;
        if (l.stodutexti == ovirk)
            ovirkValin = true;
    }
    // One inactive property selected alone gives false; together with one other selected property
    // it gives true.
    return ovirkValin && valdar != 1;
}

QString sameiningarlisti(const QStringList &textar)
{
    QString t;
    for (const QString &s : textar)
        t += s + QLatin1Char('\n');
    return t;
}

korvall::Payload sameiningartexti(const QString &eftir, int notandanr)
{
    return korvall::Payload().key(eftir).key(notandanr);
}

Porun paraSaman(const QStringList &fasteignir, const QList<Einingarval> &einingar)
{
    Porun p;
    QStringList samthykktar;
    for (const Einingarval &e : einingar) {
        const QString eign = FaSvid(e.tag, 1);
        // Both parts must hold: the tag "0;1" names no property, so that unit can still be paired.
        if (!erNull(eign) && FaSvid(e.tag, 2) == QLatin1String("1")) {
            // A main unit carries its property: pairing it would move the whole
            // property, so nothing of this pairing is sent.
            p.hafnad = QStringLiteral("Ekki hægt að tengja matseiningu ") + eign + QStringLiteral("   ") + e.lykill;
            return p;
        }
        // Drops the leading "K": "K123" is paired as "123".
        samthykktar << e.lykill.mid(1);
    }
    qsizetype naest = 0;
    for (const QString &f : fasteignir) {
        // The shorter list sets the number of pairs: three properties and two units give two
        // pairs, and the third property is left out without a message.
        if (naest >= samthykktar.size())
            break;
        p.por.append({f, samthykktar.at(naest++)});
    }
    return p;
}

korvall::Payload porunartexti(int notandanr, const QString &fastanumer, const QString &eining)
{
    return korvall::Payload().key(notandanr).key(fastanumer).key(eining);
}

Adaleignarbreyting adaleignarbreyting(const QList<Tengilina> &listi, int valin, const QString &matseining)
{
    if (valin < 0 || valin >= listi.size() || listi.at(valin).feitletrud)
        return Adaleignarbreyting::Ekkert;
    qsizetype bidandi = 0;
    // A unit counts as pending when the property in its tag differs from matseining.
    for (const Tengilina &t : listi)
        if (t.eign() != matseining)
            ++bidandi;
    // The list cannot be empty here, since the check of valin has returned by then. Of three
    // units, three pending give BaraMerki, one or two Hafnad, and none MerkiOgSenda.
    if (bidandi == listi.size())
        return Adaleignarbreyting::BaraMerki;
    if (bidandi > 0)
        return Adaleignarbreyting::Hafnad;
    return Adaleignarbreyting::MerkiOgSenda;
}

} // namespace korvall::properties
