/*
 * Fetches the parcels already taken out of an origin parcel and builds the rows of a subdivision
 * grid from them. The reply lines become lists of fields, and undirbuaStofnun places these by
 * column after the origin's row and before one entry row. Row order matters, since the locked
 * count and the entry position are both read from the number of rows at that moment.
 */
#include "subdivision.h"

#include "frame.h"
#include "textutils.h"

namespace korvall::land {

namespace {

constexpr int kSvidTeknarLodar = 12;

QStringList emptyRow()
{
    // Creates all 14 columns as empty strings, so that setja can write any of them by index and
    // unset ones stay blank.
    return QStringList(LodirDalkur::Count);
}

void setja(QStringList &row, int dalkur, const QString &texti)
{
    // Columns count from 1 and the list from 0, so Landnr, column 14, lands at index 13. The
    // column must lie within 1 to Count.
    row[dalkur - 1] = texti;
}

} // namespace

QList<TekinLod> SaekjaTeknarLodir(const QString &landnr)
{
    QList<TekinLod> teknar;
    if (SendaBeidni(LISTA_TEKNAR_LODIR, Payload().key(landnr), 0) != 0)
        return teknar;
    QString line;
    while (LesaLinu(line, 1000) == 0 && !line.startsWith(QLatin1String("&&&"))) {
        TekinLod lod;
        for (int n = 1; n <= kSvidTeknarLodar; ++n)
            lod << FaSvid(line, n);
        teknar << lod;
    }
    return teknar;
}

QString fyrstaMedForskeyti(const QStringList &items, const QString &prefix)
{
    for (const QString &item : items)
        if (item.startsWith(prefix))
            return item;
    return QString();
}

groups::StofnaLodirGogn undirbuaStofnun(const Upprunaform &u, const QList<TekinLod> &teknar)
{
    using namespace LodirDalkur;
    groups::StofnaLodirGogn g;
    g.lbSveitarfelag = u.svfnb;
    g.HeitiLodar = u.gata;
    g.Husnumer = u.husnr;
    g.Upprunaland = u.landnr;
    g.BirtUpprunaland = u.birtLandnr;
    g.caption = QStringLiteral("Stofna landeignir úr landeign nr ") + u.birtLandnr;
    // The unit is settled first because the size label, the origin row and the entry row all reuse
    // it.
    g.gLodarEining = u.hektarar ? QStringLiteral("ha") : QStringLiteral("m²");
    g.gStaerdLodar = u.flatarmal;
    g.lblStaerd = u.flatarmal + QLatin1Char(' ') + g.gLodarEining;
    g.lblSveitarfelagHeiti = u.sveitarfelag;
    g.gerdir = u.gerdir;
    g.gerdValin = 1;

    QStringList uppruni = emptyRow();
    setja(uppruni, BirtLandnr, u.birtLandnr);
    setja(uppruni, Heinum, u.heinum);
    setja(uppruni, Svfnb, u.svfnb);
    setja(uppruni, Heiti, u.heiti);
    setja(uppruni, Notkun, u.notkun);
    setja(uppruni, Gerd, u.gerd);
    setja(uppruni, Flatarmal, u.flatarmal);
    setja(uppruni, Eining, g.gLodarEining);
    setja(uppruni, Lodnr, u.lodnr);
    setja(uppruni, Nytingarhlutfall, u.nytingarhlutfall);
    setja(uppruni, Landnr, u.landnr);
    g.rows << uppruni;

    for (const TekinLod &t : teknar) {
        // Takes the reply's field number, from 1. A list with fewer fields gives an empty string
        // instead of an index out of range.
        const auto svid = [&t](int n) { return t.value(n - 1); };
        QStringList row = emptyRow();
        // The shown number gets an "L" in front, while the Landnr column keeps it bare: "123456"
        // is shown as "L123456".
        setja(row, BirtLandnr, QLatin1Char('L') + svid(1));
        setja(row, Heinum, svid(2));
        setja(row, Svfnb, svid(3));
        setja(row, Heiti, svid(10));
        setja(row, Notkun, svid(4));
        // The reply's code is matched to the full list text by prefix, so an empty code picks the
        // first item of gerdir.
        setja(row, Gerd, fyrstaMedForskeyti(u.gerdir, svid(5)));
        setja(row, Flatarmal, svid(6));
        setja(row, Eining, svid(7));
        setja(row, Lodnr, svid(8));
        setja(row, Nytingarhlutfall, svid(9));
        // Only an explicit "N" spares the parcel the fee.
        setja(row, Gjaldtaka, svid(11) == QLatin1String("N") ? QStringLiteral("Nei") : QStringLiteral("Já"));
        setja(row, Skyring, svid(12));
        setja(row, Landnr, svid(1));
        g.rows << row;
    }
    // The origin and the parcels already taken are shown, not edited.
    g.laestarRadir = int(g.rows.size());

    QStringList innslattur = emptyRow();
    setja(innslattur, Eining, g.gLodarEining);
    setja(innslattur, Gerd, u.gerd);
    setja(innslattur, Notkun, u.notkun);
    setja(innslattur, Gjaldtaka, QStringLiteral("Já"));
    g.rows << innslattur;
    // Counted after the entry row is added, this is that row's number from 1: with two taken
    // parcels, rows 1 to 3 are locked and entry begins in row 4.
    g.byrjairod = int(g.rows.size());
    return g;
}

} // namespace korvall::land
