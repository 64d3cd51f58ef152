#include "eigendaflipi.h"

#include "eigandanumer.h"
#include "eigendastada.h"
#include "eigskpt.h"
#include "faerslur.h"
#include "frame.h"
#include "lodastada.h"
#include "messages.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "upphafsstada.h"
#include "useraction.h"
#include "yfirlitslina.h"

#include <QApplication>
#include <QPalette>

namespace korvall::owners {

namespace {

constexpr int32_t SAEKJA_EIGENDUR_AFTUR = 446;
constexpr int32_t AFRITA_EIGENDUR = 632;
constexpr int32_t SETJA_IST120 = 878;
constexpr int kFlipiJa = 6;

const QColor kMerkt(255, 255, 0);
// The property number of a grid row, named as the grid's first column heads it.
const QString kFastanumerHeiti = QStringLiteral("Fasteignanúmer");

QString trimmedKind(const SpreadGrid *grid, int rod)
{
    return grid->text(FastCol::Tegund, rod).trimmed();
}

QString reitur(const SpreadGrid *grid, int col, int rod)
{
    return grid->text(col, rod);
}

// 288 for a property: a failed request counts as owners in the register, so that
// nothing is allowed on an answer the server never gave.
int skraarstada(const QString &fastanr)
{
    return eigendurILandskra(fastanr).value_or(1);
}

// x of an owner (column 14) or a main-unit row (column 16); 1 for any other row.
int eigendurISkra(const SpreadGrid *grid, int rod)
{
    const QString k = trimmedKind(grid, rod);
    if (k == u"E")
        return skraarstada(reitur(grid, FastCol::Faerslulykill, rod));
    if (k == u"A")
        return skraarstada(reitur(grid, FastCol::Lykill, rod));
    return 1;
}

bool erEigandiEdaAdal(const SpreadGrid *grid, int rod)
{
    const QString k = trimmedKind(grid, rod);
    return k == u"E" || k == u"A";
}

bool engEign(const SpreadGrid *grid, int rod)
{
    return reitur(grid, FastCol::Lykill, rod).trimmed() == u"0";
}

QColor gluggalitur()
{
    return QApplication::palette().color(QPalette::Base);
}

} // namespace

Eigandarettindi Eigandarettindi::nuna()
{
    return {Notandarettindi.SKRA_GJALDENDUR != 0, Notandarettindi.STADFESTA_STOFNHLUTA != 0};
}

Eigandahnappar linuregla(const SpreadGrid *grid, int rod, Eigandarettindi r)
{
    if (!grid || rod < 1)
        return {};
    int c = 1;
    if (erEigandiEdaAdal(grid, rod)) {
        const int x = eigendurISkra(grid, rod);
        c = reitur(grid, FastCol::Lykill, rod).trimmed() == u"U" ? 0 : x;
    }
    if (!r.stadfesta && (reitur(grid, FastCol::Lykill, rod).trimmed() == u"E" || trimmedKind(grid, rod) == u"A"))
        c = 1;
    Eigandahnappar h;
    h.breytaEyda = c == 0 && r.skra && !engEign(grid, rod);
    h.endursaekja = erEigandiEdaAdal(grid, rod) && r.skra && !engEign(grid, rod);
    return h;
}

Eigandahnappar fyrstaLina(const SpreadGrid *grid, Eigandarettindi r)
{
    if (!grid)
        return {};
    const bool leyft = eigendurISkra(grid, 1) == 0 && r.skra;
    return {leyft, leyft};
}

bool eftirEydingu(const SpreadGrid *grid, int rod, Eigandarettindi r)
{
    if (!grid || rod < 1)
        return false;
    int a = 1;
    if (erEigandiEdaAdal(grid, rod))
        a = reitur(grid, FastCol::Lykill, rod).trimmed() == u"U" ? 0 : eigendurISkra(grid, rod);
    return a == 0 && r.skra;
}

QString athugunarreitur(const SpreadGrid *grid, int rod)
{
    const QString k = trimmedKind(grid, rod);
    const int col = k == u"A" ? FastCol::Lykill : k == u"E" ? FastCol::Faerslulykill : FastCol::Numer;
    return reitur(grid, col, rod);
}

QString fastanumerLinu(const SpreadGrid *grid, int rod)
{
    return reitur(grid, trimmedKind(grid, rod) == u"E" ? FastCol::Faerslulykill : FastCol::Lykill, rod);
}

bool erMerkt(const SpreadGrid *grid, int rod)
{
    return grid->backColor(FastCol::Numer, rod) == kMerkt;
}

bool merkjaEiganda(SpreadGrid *grid, int rod, Eigandarettindi r, int &merktir)
{
    if (!grid || rod < 1 || rod >= grid->maxRows() || !r.skra || !r.stadfesta || trimmedKind(grid, rod) != u"E")
        return false;
    if (skraarstada(reitur(grid, FastCol::Faerslulykill, rod)) != 0)
        return false;
    if (erMerkt(grid, rod)) {
        grid->setRowBackColor(rod, gluggalitur());
        --merktir;
    } else {
        grid->setRowBackColor(rod, kMerkt);
        ++merktir;
    }
    return true;
}

void hreinsaMerki(SpreadGrid *grid)
{
    if (!grid)
        return;
    for (int rod = 1; rod <= grid->maxRows(); ++rod)
        if (erMerkt(grid, rod))
            grid->setRowBackColor(rod, gluggalitur());
}

int eydaMerktum(SpreadGrid *grid)
{
    if (!grid)
        return 0;
    int eytt = 0;
    int eigendurEytt = 0; // owners the server deleted, rows gone from the grid
    // The owners refused, each with its cause: each delete's status gives way to the
    // next one's, so they are named together once all have gone.
    QStringList hafnadir;
    {
        // Each marked owner is deleted on its own: a refused one keeps its row and mark
        // and the next one still goes.
        korvall::IndependentItems eigendur("Eyða merktum eigendum");
        // Rows are picked top down and only picked rows go, so the rows refused so far
        // are always the first marked ones: passing over that many is passing over them.
        int hafnad = 0;
        for (;;) {
            int rod = 0;
            int sleppt = 0;
            for (int i = 1; i <= grid->maxRows(); ++i) {
                if (!erMerkt(grid, i) || reitur(grid, FastCol::Faerslulykill, i).isEmpty())
                    continue;
                if (sleppt++ < hafnad)
                    continue;
                rod = i;
                break;
            }
            if (rod == 0)
                break;
            const int fyrir = grid->maxRows();
            const QString numer = reitur(grid, FastCol::Numer, rod).trimmed();
            const QString eigandi = (numer + u' ' + reitur(grid, FastCol::Nafn, rod).trimmed()).trimmed();
            eigendur.nextItem(numer);
            grid->setActiveCell(FastCol::Faerslulykill, rod);
            gYfirlitsgrid = grid;
            gEigandaHamur = 6;
            FellaBrottEiganda(false);
            if (eigendur.itemFailed())
                hafnadir << eigandi + QStringLiteral(" (") + korvall::useraction::refusalCause() + u')';
            if (grid->maxRows() < fyrir) {
                ++eytt;
                eigendurEytt += fyrir - grid->maxRows();
            } else {
                ++hafnad;
            }
        }
    }
    if (!hafnadir.isEmpty())
        SkrifaStodulinu(QStringLiteral("Samtals ") + QString::number(eigendurEytt)
                        + QStringLiteral(" eiganda(um) eytt; ekki eytt: ") + hafnadir.join(QStringLiteral(", ")));
    return eytt;
}

int merktirEigendur(const SpreadGrid *grid)
{
    if (!grid)
        return 0;
    // Only owner rows: a property row's yellow is the loader's, no mark.
    int merktir = 0;
    for (int rod = 1; rod <= grid->maxRows(); ++rod)
        if (erMerkt(grid, rod) && trimmedKind(grid, rod) == u"E")
            ++merktir;
    return merktir;
}

QString eydaTexti(int merktir)
{
    return merktir > 0 ? QStringLiteral("Ey&ða M") : QStringLiteral("Ey&ða");
}

bool endursaekjaEigendur(const SpreadGrid *grid, int rod)
{
    if (!grid || rod < 1 || athugunarreitur(grid, rod).isEmpty())
        return false;
    const QString p = fastanumerLinu(grid, rod);
    if (SynaSkilabod(QStringLiteral("Ertu viss um að þú viljir henda eigendum og sækja upp á nýtt fyrir ") + p, 4 + 32,
                     QStringLiteral("Stofna eigendur"))
        != kFlipiJa)
        return false;
    const int32_t svar = SendaBeidni(SAEKJA_EIGENDUR_AFTUR, korvall::Payload().key(p, kFastanumerHeiti), 0);
    if (svar == 0)
        return true;
    korvall::beep();
    SkrifaStodulinu(svar == 99 ? QStringLiteral("Ekki tókst að sækja eigendur. Of margir!!!!")
                               : QStringLiteral("Ekki tókst að sækja eigendur aftur!!!(") + QString::number(svar)
                                     + QLatin1Char(')'));
    return false;
}

Afritun athugaAfritun(const SpreadGrid *grid, int fra, int til, Eigandarettindi r)
{
    if (trimmedKind(grid, fra) != u"F")
        return Afritun::EkkiFasteign;
    if (til < 1 || til >= grid->maxRows() || trimmedKind(grid, til) != u"F")
        return Afritun::EkkiMilliEigna;
    const QString t = reitur(grid, FastCol::Lykill, til);
    const std::optional<int> x = eigendurILandskra(t);
    if (!x || *x < 0)
        return Afritun::Thogn;
    if (*x > 0)
        return Afritun::ISkra;
    if (!r.skra)
        return Afritun::EkkiRettindi;
    if (t == reitur(grid, FastCol::Lykill, fra))
        return Afritun::SamaEign;
    return Afritun::Leyft;
}

bool afritaEigendur(const SpreadGrid *grid, int fra, int til, Eigandarettindi r,
                    const std::function<void()> &endurhlada)
{
    if (!grid)
        return false;
    const auto stodulina = [](const QString &texti) {
        korvall::beep();
        SkrifaStodulinu(texti);
    };
    switch (athugaAfritun(grid, fra, til, r)) {
    case Afritun::EkkiFasteign:
        stodulina(QStringLiteral("Veldu fasteign"));
        return false;
    case Afritun::EkkiMilliEigna:
        stodulina(QStringLiteral("Aðeins er hægt að afrita eigendur milli fasteigna"));
        return false;
    case Afritun::ISkra:
        SynaSkilabod(QStringLiteral("Ath. til eigendur í Dirurozi"), 0);
        return false;
    case Afritun::Thogn:
        return false;
    case Afritun::EkkiRettindi:
        SynaSkilabod(QStringLiteral("Ekki réttindi til að skrá eigendur"), 0);
        return false;
    case Afritun::SamaEign:
        stodulina(QStringLiteral("Til og frá eign sú sama"));
        return false;
    case Afritun::Leyft:
        break;
    }
    const QString s = reitur(grid, FastCol::Lykill, fra);
    const QString t = reitur(grid, FastCol::Lykill, til);
    if (SynaSkilabod(QStringLiteral("Afrita eigendur frá ") + s + QStringLiteral(" yfir á eignina ") + t, 4 + 32)
        != kFlipiJa)
        return false;
    const korvall::SendResult svar =
        SendaBeidni(AFRITA_EIGENDUR, korvall::Payload().key(s, kFastanumerHeiti).key(t, kFastanumerHeiti), 0);
    // A field the program refused sent nothing: the field check has named it, and no
    // code of the server's came to name.
    if (svar.fieldRefused())
        return false;
    if (svar != 0) {
        // A result is the server's answer; an SQL code is named as one.
        const auto sql = int32_t(leadingNumber(gSvarstada.Villukodi()));
        const QString villa = sql != 0 ? QStringLiteral("sqlvilla ") + QString::number(sql) : QString::number(svar);
        SkrifaStodulinu(QStringLiteral("Villa: ") + villa + QStringLiteral(", afrita eigendur"));
        return false;
    }
    if (endurhlada)
        endurhlada();
    SkrifaStodulinu(QStringLiteral("eigendur afritaðir"));
    return true;
}

QString vistaIst120(SpreadGrid *grid, int rod, const QString &gamalt, const QString &valid)
{
    const QString kodi = valid.left(4);
    if (!grid || kodi == gamalt.left(4))
        return gamalt;
    const QString lykill = QStringLiteral("K") + kodi;
    // A code the class list does not know has no display name to send.
    if (!gIst120Safn.contains(lykill))
        return gamalt;
    const clsist120 &flokkur = gIst120Safn.item(lykill);
    const QString nytt = kodi + QLatin1Char(' ') + flokkur.birtheiti;
    grid->setText(FastCol::Lysing, rod, nytt);
    const QString p = reitur(grid, FastCol::Lykill, rod);
    // The class's display name is a free text of the class list.
    const int32_t svar = SendaBeidni(
        SETJA_IST120,
        korvall::Payload().key(p, kFastanumerHeiti).key(flokkur.ist120).text(flokkur.birtheiti),
        0);
    if (svar != 0) {
        SynaSkilabod(QStringLiteral("ekki uppfært"), 0);
        // The class was not changed on the server: the row shows what it holds.
        grid->setText(FastCol::Lysing, rod, gamalt);
        return gamalt;
    }
    return nytt;
}

} // namespace korvall::owners
