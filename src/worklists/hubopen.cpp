/*
 * Chooses the editing window for a valuation part and opens it. veljaMhlGlugga decides from its
 * arguments alone, and OpnaEftirTegund acts on the answer, passing the part's numbers, and the
 * save code where the window takes one, to that window's door. nyMatseining stands apart: it
 * gathers the values for a new unit and opens nothing.
 */
#include "hubopen.h"

#include "buildingtabledoors.h"
#include "faerslur.h"
#include "gridhelpers.h"
#include "lookups.h"
#include "notyetavailable.h"
#include "valuationdoors.h"

namespace korvall::worklists {

namespace {

// The title of the boxes the hub shows.
const QString kHubOpenCaption = QStringLiteral("Matshlutar");

// Zero means no code was given: eda(0, 422) is 422, while eda(500, 422) stays 500.
int eda(int vistKodi, int sjalfgefinn)
{
    return vistKodi != 0 ? vistKodi : sjalfgefinn;
}

} // namespace

MhlOpnun veljaMhlGlugga(const QString &teg, int vistKodi, const QString &adferd)
{
    if (teg == QLatin1String("M")) {
        if (adferd == QLatin1String("0"))
            return {MhlGluggi::Mannvirki, eda(vistKodi, 422)};
        // Any method but exactly "0" lands here, an empty one too, and the caller's save code is
        // dropped.
        return {MhlGluggi::Skraningartafla, 0};
    }
    if (teg == QLatin1String("P"))
        return {MhlGluggi::Flotur, eda(vistKodi, 583)};
    if (teg == QLatin1String("O"))
        return {MhlGluggi::Hlunnindi, eda(vistKodi, 568)};
    if (teg == QLatin1String("R"))
        return {MhlGluggi::Landrettindi, eda(vistKodi, 756)};
    return {};
}

void OpnaEftirTegund(const QString &teg, const QString &landnr, const QString &mhlnr, int vistKodi,
                     const QString &adferd)
{
    const valuation::ValuationDoors &mat = valuation::doors();
    const MhlOpnun o = veljaMhlGlugga(teg, vistKodi, adferd);
    switch (o.gluggi) {
    // A kind letter without a window opens nothing and shows no message.
    case MhlGluggi::Ekkert:
        break;
    case MhlGluggi::Mannvirki:
        openDoor(mat.OpnaMannvirki, QStringLiteral("Mannvirki"), kHubOpenCaption, landnr, mhlnr, o.vistKodi);
        break;
    case MhlGluggi::Flotur:
        openDoor(mat.OpnaFlot, QStringLiteral("Flötur"), kHubOpenCaption, landnr, mhlnr, o.vistKodi);
        break;
    case MhlGluggi::Hlunnindi:
        openDoor(mat.OpnaHlunnindi, QStringLiteral("Hlunnindi"), kHubOpenCaption, landnr, mhlnr, o.vistKodi);
        break;
    case MhlGluggi::Landrettindi:
        openDoor(mat.OpnaLandrettindi, QStringLiteral("Landréttindi"), kHubOpenCaption, landnr, mhlnr, o.vistKodi);
        break;
    case MhlGluggi::Skraningartafla: {
        QWidget *tafla = openWindowDoor(buildingtable::doors().OpnaSkraningartoflu, QStringLiteral("Skráningartafla"),
                                        kHubOpenCaption, landnr, mhlnr);
        // The door may give no window, so the pointer is tested before the lock, which applies
        // just when gMaBreytaGognum is 0.
        if (tafla && gMaBreytaGognum == 0)
            LaesaGlugga(tafla);
        break;
    }
    }
}

// Name and municipality are looked up here, the latter by the key land number; the displayed
// number is just copied.
valuation::NyMatseining nyMatseining(const QString &notkun, const QString &notkunartexti, const QString &mhlnr,
                                     const QString &heinum, const QString &birtLandnr, const QString &landnr)
{
    valuation::NyMatseining g;
    g.notKodi = notkun;
    g.notTexti = notkunartexti;
    g.mhlnr = mhlnr;
    g.heinum = heinum;
    g.heiti = FaHeiti(heinum);
    g.birtLandnr = birtLandnr;
    g.landnr = landnr;
    g.sveit = FaSveitarfelag(landnr, QStringLiteral("L"));
    g.notandanr = QString::number(gNotandanr);
    return g;
}

} // namespace korvall::worklists
