/*
 * Builds and rearranges the rows of the usage-unit grid in memory. A usage-unit row is followed by
 * its valuation units, which carry the same Noteinnr, and folding, dropping and moving all rely on
 * that grouping. Row numbers passed in count from 1, while the list counts from 0, hence the many
 * "- 1". sleppa only decides what a drop means; faera carries out a move and also adjusts
 * addresses and area totals.
 */
#include "notkunareiningalinur.h"


namespace korvall::properties::notkun {

Lina lina(const properties::Notkunareining &n)
{
    Lina l;
    // The shown number has an "N" in front; Noteinnr keeps the bare number, which is what rows are
    // grouped by.
    l[Notnum] = QLatin1Char('N') + n.numer;
    l[Stadfang] = n.stadfang;
    l[Merking] = n.merking;
    l[Notkun] = n.notkun;
    l[Lysing] = n.lysing;
    l[Flatarmal] = n.flatarmal;
    l[Noteinnr] = n.numer;
    l[Heinum] = n.heinum;
    return l;
}

Lina lina(const properties::Matseining &m)
{
    Lina l;
    l[Matseining] = m.matseining;
    l[Stadfang] = m.stadfang;
    l[Merking] = m.merking;
    l[Notkun] = m.notkun;
    l[Lysing] = m.lysing;
    l[Byggar] = m.byggar;
    l[Bstig] = m.bstig;
    l[Flatarmal] = m.flatarmal;
    l[Ein] = m.einingar;
    l[Mstig] = m.mstig;
    l[Noteinnr] = m.notkunareining;
    l[Heinum] = m.heinum;
    return l;
}

Lina nyNotkunareining(const QString &notnum, const QString &heiti, const QString &merking, const QString &notkun,
                      const QString &lysing, const QString &heinum)
{
    Lina l;
    l[Notnum] = QLatin1Char('N') + notnum;
    l[Stadfang] = heiti;
    l[Merking] = merking;
    l[Noteinnr] = notnum;
    l[Flatarmal] = QStringLiteral("0");
    l[Notkun] = notkun;
    l[Lysing] = lysing;
    l[Heinum] = heinum;
    return l;
}

// Accepts a decimal comma: "12,5" reads as 12.5. Empty or unreadable text counts as 0.
double flatarmal(const QString &cell)
{
    QString t = cell.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

QString flatarmalGildi(double value)
{
    return QString::number(value, 'f', 2);
}

void lagaNaestuLinu(Linur &linur, int lina, const QString &gamaltHeinum, const QString &gamaltHeiti,
                    const QString &nyttHeinum)
{
    if (nyttHeinum == gamaltHeinum || lina < 1 || lina >= linur.size())
        return;
    // lina counts from 1, so this index is the row after the changed one. That row leaves its
    // address blank while it shares the name number above it: it gets the old address when the
    // change parts them, and loses its own when the new number matches.
    Lina &naest = linur[lina];
    if (naest.erNotkunareining())
        return;
    if (naest[Stadfang].isEmpty()) {
        if (naest[Heinum] == gamaltHeinum)
            naest[Stadfang] = gamaltHeiti;
    } else if (naest[Heinum] == nyttHeinum) {
        naest[Stadfang].clear();
    }
}

void fellaEdaOpna(Linur &linur, int lina)
{
    if (lina < 1 || lina > linur.size() || !linur[lina - 1].erNotkunareining())
        return;
    const QString numer = linur[lina - 1][Noteinnr];
    bool falin = false;
    // Each row flips its own flag, and the usage unit takes the state of the last one. Without
    // rows beneath it, it ends as not folded.
    for (int r = lina + 1; r <= linur.size() && linur[r - 1][Noteinnr] == numer; ++r) {
        linur[r - 1].falin = !linur[r - 1].falin;
        falin = linur[r - 1].falin;
    }
    linur[lina - 1].fellt = falin;
}

void fellaEdaOpnaAllt(Linur &linur)
{
    // The first row decides for the whole grid, so a mixture of open and folded units becomes
    // uniform.
    const bool fyrstaFelld = !linur.isEmpty() && linur.first().fellt;
    for (Lina &l : linur) {
        if (l.erNotkunareining())
            l.fellt = !fyrstaFelld;
        else
            l.falin = !fyrstaFelld;
    }
}

Slepping sleppa(const Linur &linur, int fra, int a, int smellt)
{
    if (a < 1 || a > linur.size() || fra < 1 || fra > linur.size())
        return Slepping::Ekkert;
    if (a == fra)
        return smellt == a && linur[a - 1].erNotkunareining() ? Slepping::Valmynd : Slepping::Ekkert;
    if (!linur[a - 1].erNotkunareining())
        return Slepping::Ekkert;
    if (linur[fra - 1].erNotkunareining())
        return Slepping::Sameina;
    // A valuation unit dropped on its own usage unit stays where it is.
    return linur[a - 1][Noteinnr] == linur[fra - 1][Noteinnr] ? Slepping::Ekkert : Slepping::Faera;
}

void faera(Linur &linur, int fra, int a, const std::function<QString(const QString &)> &faHeiti)
{
    if (fra < 1 || a < 1 || fra > linur.size() || a > linur.size() || fra == a)
        return;
    const bool felld = linur[a - 1].fellt;
    const QString gamlaNumer = linur[fra - 1][Noteinnr];
    Lina flutt = linur.takeAt(fra - 1);
    // The usage unit stands one row higher when the moved row was above it.
    const int mark = fra < a ? a - 1 : a;
    const int ny = mark + 1;
    flutt[Noteinnr] = linur[mark - 1][Noteinnr];
    flutt.falin = felld;
    flutt.fellt = false;
    linur.insert(ny - 1, flutt);

    // Taken only after the insertion, since removing and inserting can move the rows in memory.
    Lina &notkunareining = linur[mark - 1];
    Lina &faerd = linur[ny - 1];
    if (notkunareining[Heinum] != faerd[Heinum]) {
        faerd[Stadfang] = faHeiti(faerd[Heinum]);
        if (ny < linur.size()) {
            Lina &naest = linur[ny];
            if (naest[Noteinnr] == notkunareining[Noteinnr] && naest[Heinum] == notkunareining[Heinum])
                naest[Stadfang] = faHeiti(notkunareining[Heinum]);
        }
    } else {
        faerd[Stadfang].clear();
    }

    const double flotur = flatarmal(faerd[Flatarmal]);
    if (flotur <= 0)
        return;
    // The old usage unit: the first usage-unit row above the old place. Only when it
    // is the one the unit belonged to; a unit that had none leaves every total alone.
    int r = fra < a ? fra - 1 : fra;
    while (r >= 1 && !linur[r - 1].erNotkunareining())
        --r;
    if (r < 1 || linur[r - 1][Noteinnr] != gamlaNumer)
        return;
    notkunareining[Flatarmal] = flatarmalGildi(flatarmal(notkunareining[Flatarmal]) + flotur);
    linur[r - 1][Flatarmal] = flatarmalGildi(flatarmal(linur[r - 1][Flatarmal]) - flotur);
}

} // namespace korvall::properties::notkun
