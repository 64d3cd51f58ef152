#include "rowsdelete.h"

#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "rlyslinur.h"
#include "sqlkeys.h"
#include "statusline.h"
#include "tofludalkar.h"
#include "useraction.h"

namespace korvall::buildingtable {

using korvall::worklists::erMhlnumer;
using korvall::worklists::erStuttLykill;
using korvall::worklists::erTolustafir;

namespace {

const QString kApo = QStringLiteral("'");
// A space's description, deleted after its size.
const QString kRymislysing = QStringLiteral("Rýmislýsing");

QString iGaesalappir(const QString &gildi)
{
    return kApo + gildi + kApo;
}

QString dalkur(const QStringList &cells, int d)
{
    return cells.value(d - 1);
}

// The failure of a grid's first delete: the SQL code of the last status record, shown
// by its text when it has one.
void synaEydingarvillu()
{
    SynaKodaskilabod(int(leadingNumber(gSvarstada.Villukodi())));
}

void hafnaLykli()
{
    korvall::beep();
    SkrifaStodulinu(lykliHafnadTexti());
}

int senda(const std::optional<QString> &skipun)
{
    if (!skipun) {
        hafnaLykli();
        return kLykliHafnad;
    }
    return SendaSkipun(FRAMKVAEMA_SQL, *skipun);
}

// One delete of a row: its statement, and what the user knows it by (a later one).
struct Eyding
{
    std::optional<QString> skipun;
    QString heiti{};
};

// The first delete of a row decides; the ones after it are sent only when it was
// executed, and their results are not looked at: each goes on its own, a refused one
// is told with its name and keeps none of the others back, and the row goes with its
// first delete.
bool eydaRod(const QList<Eyding> &eydingar)
{
    for (const Eyding &e : eydingar)
        if (!e.skipun) {
            // Nothing of the row goes when any of its keys is refused.
            hafnaLykli();
            return false;
        }
    const int nidurstada = senda(eydingar.first().skipun);
    if (nidurstada != 0) {
        synaEydingarvillu();
        return false;
    }
    {
        korvall::IndependentItems seinni("bt::eydaLinu");
        for (qsizetype i = 1; i < eydingar.size(); ++i) {
            seinni.nextItem(eydingar.at(i).heiti);
            senda(eydingar.at(i).skipun);
            // The line says which of the row's deletes the server refused, and why.
            if (seinni.itemFailed())
                SkrifaStodulinu(eydingar.at(i).heiti + QStringLiteral(": ") + korvall::useraction::refusalCause());
        }
    }
    SynaKodaskilabod(111);
    return true;
}

bool tomurTexti(const QString &texti)
{
    return texti.trimmed().isEmpty();
}

QString anAftastuBila(QString texti)
{
    while (texti.endsWith(QLatin1Char(' ')))
        texti.chop(1);
    return texti;
}

} // namespace

QString lykliHafnadTexti()
{
    return QStringLiteral("Ekki hægt að eyða færslu, lykill ekki í lagi");
}

std::optional<QString> eydingarSkipun(const QString &tafla, const QString &landnr, const QString &mhlnr,
                                      const std::optional<QString> &haed, const std::optional<QString> &ein,
                                      const std::optional<QString> &thridji)
{
    const bool flokkun = tafla.endsWith(QLatin1String("brein"));
    if (!erTolustafir(landnr) || !erMhlnumer(mhlnr) || (haed && !erStuttLykill(*haed, 2))
        || (ein && !erStuttLykill(*ein, 5)) || (thridji && !erStuttLykill(*thridji, flokkun ? 1 : 5)))
        return std::nullopt;
    QString s = QStringLiteral("Delete from ") + tafla + QStringLiteral(" Where landnr = ") + landnr
        + QStringLiteral(" and mhlnr = ") + iGaesalappir(mhlnr);
    if (haed)
        s += QStringLiteral(" and haed = ") + iGaesalappir(*haed);
    if (ein)
        s += QStringLiteral(" and ein = ") + iGaesalappir(*ein);
    if (thridji)
        s += (flokkun ? QStringLiteral(" and flokkun = ") : QStringLiteral(" and eign = ")) + iGaesalappir(*thridji);
    return s;
}

std::optional<QString> athEydingarSkipun(const QString &landnr, const QString &mhlnr, const QString &lina)
{
    if (!erTolustafir(landnr) || !erMhlnumer(mhlnr) || !erTolustafir(lina))
        return std::nullopt;
    return QStringLiteral("Delete from einath  Where landnr = ") + landnr + QStringLiteral(" and mhlnr = ")
        + iGaesalappir(mhlnr) + QStringLiteral(" and lina = ") + lina;
}

int EydaFaerslu(const QString &tafla, const QString &landnr, const QString &mhlnr, const std::optional<QString> &haed,
                const std::optional<QString> &ein, const std::optional<QString> &thridji)
{
    return senda(eydingarSkipun(tafla, landnr, mhlnr, haed, ein, thridji));
}

bool eydaLinu(Grid g, const QString &landnr, const QString &mhlnr, const QStringList &cells)
{
    const auto skipun = [&](const QString &tafla, const std::optional<QString> &haed = std::nullopt,
                            const std::optional<QString> &ein = std::nullopt,
                            const std::optional<QString> &thridji = std::nullopt) {
        return eydingarSkipun(tafla, landnr, mhlnr, haed, ein, thridji);
    };
    switch (g) {
    case Grid::Haed: {
        const QString haed = dalkur(cells, HaedCol::Haed);
        if (tomurTexti(haed) && tomurTexti(dalkur(cells, HaedCol::Heiti)))
            return false;
        return eydaRod({{skipun(QStringLiteral("tmat:haedir"), haed)}});
    }
    case Grid::Einingar: {
        const QString rymi = dalkur(cells, EinCol::Rymi);
        const QString flokkur = dalkur(cells, EinCol::Fl).trimmed();
        // A space without a number is stored under floor and unit "99"; its
        // description has none.
        if (tomurTexti(rymi))
            return eydaRod({{skipun(QStringLiteral("tmat:brein"), QStringLiteral("99"), QStringLiteral("99"), flokkur)},
                            {skipun(QStringLiteral("tmat:rlys"), QString(), QString()), kRymislysing}});
        return eydaRod({{skipun(QStringLiteral("tmat:brein"), rymi.left(2), rymi.mid(2), flokkur)},
                        {skipun(QStringLiteral("tmat:rlys"), rymi.left(2), rymi.mid(2)), kRymislysing}});
    }
    case Grid::Ath: {
        if (tomurTexti(dalkur(cells, AthCol::Texti)))
            return false;
        const QString lina = dalkur(cells, AthCol::Numer).trimmed();
        if (lina.isEmpty()) {
            SynaKodaskilabod(111);
            return true;
        }
        const int nidurstada = senda(athEydingarSkipun(landnr, mhlnr, lina));
        if (nidurstada == kLykliHafnad)
            return false;
        if (nidurstada != 0) {
            SkrifaStodulinu(QStringLiteral("Villa : ") + QString::number(nidurstada) + QStringLiteral(" eyða færslu"));
            return false;
        }
        SynaKodaskilabod(111);
        return true;
    }
    case Grid::Mannv:
        if (tomurTexti(dalkur(cells, MannvCol::Texti)))
            return false;
        // The part's structure sizes, building description and building history.
        return eydaRod({{skipun(QStringLiteral("tmat:bbygg"))},
                        {skipun(QStringLiteral("tmat:blys")), QStringLiteral("Byggingarlýsing")},
                        {skipun(QStringLiteral("tmat:bsaga")), QStringLiteral("Byggingarsaga")}});
    case Grid::Sumir: {
        const QString rymisnr = dalkur(cells, SumCol::Rymisnr);
        if (tomurTexti(rymisnr))
            return false;
        return eydaRod({{skipun(QStringLiteral("tmat:sstengi"), rymisnr.left(2), rymisnr.right(2),
                                anAftastuBila(dalkur(cells, SumCol::Sameign)))}});
    }
    }
    return false;
}

bool eydaRymislysingu(const QString &landnr, const QString &mhlnr, const QString &rymi)
{
    if (tomurTexti(rymi))
        return false;
    const Rymislykill lykill = rymislykill(rymi);
    return eydaRod({{eydingarSkipun(QStringLiteral("tmat:rlys"), landnr, mhlnr, lykill.haed, lykill.ein)}});
}

} // namespace korvall::buildingtable
