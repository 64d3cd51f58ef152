// New valuation-unit numbers for the ownership parts, "&Nýtt matsnr.": the server gives
// each part without a number one of its own (166), the row is stored as the user's
// leaving it would store it, and why the units were formed is recorded: for one row by
// the valuation units' reasons dialog, for a block asked once in frmskyring and sent
// for every row (595). Either way the reason is asked before anything is stored.
#include "frmnyrein.h"
#include "frmnyreinstjornur.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "frmskyring.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "nyttmatsnr.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tofludalkar.h"
#include "useraction.h"
#include "valuationdoors.h"

#include <QLabel>

using korvall::SpreadGrid;
namespace bt = korvall::buildingtable;

namespace {

const QString kVantarEign = QStringLiteral("Vantar eign (rýmisnúmer)");

// A new number from the server for the unit; "" when none was given (the request has
// shown why).
QString nyttNumer(const QString &heinum, const QString &merking)
{
    return korvall::askDoor(korvall::valuation::doors().FaNyttMatsnumer, QString(), heinum, merking).trimmed();
}

} // namespace

void frmNyRein::butMatsnr_Click()
{
    // A window that only shows another user's data numbers nothing in it.
    if (!maBreytaGognum())
        return;
    SpreadGrid *g = c->sprEignir;
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (g->selectedBlock(&c1, &r1, &c2, &r2) && r1 != r2)
        nyttMatsnumerBlokk(std::min(r1, r2), std::max(r1, r2));
    else
        nyttMatsnumerRod(g->activeRow());
}

void frmNyRein::nyttMatsnumerRod(int rod)
{
    SpreadGrid *g = c->sprEignir;
    if (rod < 1 || rod > g->maxRows())
        return;
    const QString eign = g->text(bt::EignCol::Eign, rod);
    if (eign.trimmed().isEmpty()) {
        SkrifaStodulinu(kVantarEign);
        return;
    }
    if (bt::hefurMatsnumer(g->text(bt::EignCol::Matsnumer, rod)))
        return;
    const QString merking = bt::einingarmerking(mhlnr(), eign);
    const QString numer = nyttNumer(c->labHeinum->text(), merking);
    if (numer.isEmpty()) {
        SynaSkilabod(QStringLiteral("Engu matseiningarnúmeri úthlutað"), 0);
        return;
    }
    // The number goes into its row, and the row is stored, only once the user has
    // confirmed why the unit is formed: backing out of the reasons dialog stores
    // nothing, as going back from frmskyring does for a block.
    const auto skra = [this, rod, numer, merking] {
        skrifaMatsnumer(rod, numer, merking);
        c->sprEignir->setActiveCell(bt::EignCol::Matsnumer, rod + 1);
        return true;
    };
    const auto &velja = korvall::valuation::doors().VeljaAstaedu;
    if (!velja) {
        skra();
        korvall::windowNotYetAvailable(QStringLiteral("Mynda fasteign"), QStringLiteral("Byggingahluti"));
        return;
    }
    // The reasons dialog records the reason of the new number itself.
    velja(numer, landnr(), merking, c->labHeiti->text(), c->labSveit->text(), QStringLiteral("Ný matseining"),
          QStringLiteral("S"), c->labLandnr->text(), skra);
}

void frmNyRein::nyttMatsnumerBlokk(int r1, int r2)
{
    SpreadGrid *g = c->sprEignir;
    SkrifaLog(QStringLiteral("raðir %1 til %2").arg(r1).arg(r2));
    r2 = std::min(r2, g->maxRows());
    // Every row of the block has its space number before anything is sent.
    QList<bt::Eignarod> rodir;
    for (int r = r1; r <= r2; ++r)
        rodir.append({g->text(bt::EignCol::Matsnumer, r), g->text(bt::EignCol::Eign, r)});
    if (const int an = bt::fyrstaAnEignar(rodir); an >= 0) {
        SkrifaStodulinu(kVantarEign);
        g->setActiveCell(bt::EignCol::Eign, r1 + an);
        return;
    }
    SkrifaLog(QStringLiteral("búið að fara yfir rýmisnúmer"));

    gSkyring.clear();
    bt::Skyringarval astaeda;
    {
        frmskyring skyring;
        skyring.veljaAstaedu(0);
        skyring.exec();
        gSkyring = skyring.skyring();
        astaeda = skyring.astaeda();
    }
    if (gSkyring.isEmpty())
        return;
    SkrifaLog(QStringLiteral("skýring valinn ") + gSkyring);

    for (int i = r1; i <= r2 && i <= g->maxRows(); ++i) {
        if (bt::hefurMatsnumer(g->text(bt::EignCol::Matsnumer, i)))
            continue;
        SkrifaLog(QStringLiteral("úthluta matsnúmeri í röð %1").arg(i));
        const QString merking = bt::einingarmerking(mhlnr(), g->text(bt::EignCol::Eign, i));
        const QString numer = nyttNumer(c->labHeinum->text(), merking);
        if (numer.isEmpty()) {
            // The rows before keep their numbers, stores and reasons.
            SynaSkilabod(QStringLiteral("Matseiningarnúmeri ekki úthlutað fyrir ") + merking, 0);
            return;
        }
        skrifaMatsnumer(i, numer, merking);
        const korvall::Payload faersla = bt::skyringarFaersla(landnr(), numer, astaeda);
        SkrifaLog(QStringLiteral("skrifa skýringu ") + faersla.toString());
        if (SendaBeidni(bt::NYTT_EININGARNUMER, faersla, 0) != 0) {
            // Held back, or refused in the result field: the wire tells the refusal by
            // its cause, never as SQL code -1 or 0.
            if (!faersla.isRefused() && !korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
                SynaKodaskilabod(105);
            return;
        }
    }
}

void frmNyRein::skrifaMatsnumer(int rod, const QString &numer, const QString &merking)
{
    SpreadGrid *g = c->sprEignir;
    g->setText(bt::EignCol::Matsnumer, rod, numer);
    g->setText(bt::EignCol::Heinum, rod, c->labHeinum->text());
    g->setText(bt::EignCol::Epilog, rod, merking);
    // The number is the row's change: the row's own handler checks and stores it.
    m_merki.merkja(g, rod, bt::EignCol::Matsnumer);
    bool haett = false;
    RadBrottfor brottfor(this, g, rod, &haett);
    sprEignir_LeaveCell(bt::EignCol::Matsnumer, rod, bt::EignCol::Matsnumer, rod + 1, &haett);
}
