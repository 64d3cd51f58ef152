// The parcel window hands its parcel to the subdivision and deletion windows of the
// groups subsystem, through that subsystem's doors.
#include "frmstofn2.h"
#include "parcelformcase.h"
#include "ui_frmstofn2.h"

#include "gotur.h"
#include "groupsdoors.h"
#include "lodastada.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "requeststatus.h"
#include "subdivision.h"
#include "useraction.h"
#include "statusline.h"

#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

const QString kStofnaLodir = QStringLiteral("Stofna landeignir úr þessari");
const QString kEydaStofnhluta = QStringLiteral("Eyða stofnhluta");

} // namespace

void frmStofn2::cmdStofnaLodir_Click()
{
    using namespace korvall::land;
    // The subdivision window shows the case number as it loads: taken before any check.
    // The case is the origin's, the parcel the form shows.
    const int malsnr = int(korvall::fieldValue(ui->txtMalsnr->text()));
    const QString uppruni = landnrLykill();
    korvall::land::ParcelFormCase::write(malsnr, uppruni);
    // A case the subdivision opens is the subdivision's: it serves the split and the
    // origin's confirmation with its remaining area, and ends with them, however the
    // subdivision ends. The case the form came with stays.
    const auto lokaMali = qScopeGuard([malsnr, uppruni] { korvall::land::ParcelFormCase::write(malsnr, uppruni); });
    // The origin's confirmation, pressed inside the subdivision, works under its case.
    const QScopedValueRollback<bool> iSkiptingu(m_iSkiptingu, true);
    if (ui->cboGotur->count() == 0) {
        SynaSkilabod(QStringLiteral("Ekki hægt að stofna nýjar landeignir þar sem staðvísaskrá (götuskrá) fyrir "
                                    "hverfi er tóm"),
                     16);
        return;
    }
    const QString landnr = landnrLykill();
    const std::optional<int> thinglyst = ErIThinglysingarbok(landnr);
    // A failed check is no answer: the frame has said why, and the user may try again.
    if (!thinglyst)
        return;
    if (*thinglyst == 0) {
        ui->cmdStofnaLodir->setEnabled(false);
        SynaSkilabod(QStringLiteral("Ekki hægt að stofna landeignir uppúr óþinglýstri landeign"), 48);
        return;
    }

    Upprunaform u;
    u.landnr = landnr;
    u.birtLandnr = ui->intLandnr->displayedText();
    u.gata = ui->cboGotur->currentText();
    u.svfnb = ui->txtSvfnb->displayedText();
    u.sveitarfelag = ui->labSveitarfelag->text();
    u.husnr = ui->txtIHnum->displayedText();
    u.heinum = ui->txtIHeinum->text();
    u.heiti = ui->txtHeita->text();
    u.notkun = ui->txtINotk->text();
    for (int i = 0; i < ui->cmbGerd->count(); ++i)
        u.gerdir << ui->cmbGerd->itemText(i);
    u.gerd = ui->cmbGerd->currentText();
    u.flatarmal = ui->txtFFlmal->text();
    u.hektarar = ui->optHa->isChecked();
    u.lodnr = ui->txtLodnr->text();
    u.nytingarhlutfall = ui->txtFLproc->text();
    korvall::groups::StofnaLodirGogn gogn = undirbuaStofnun(u, SaekjaTeknarLodir(landnr));
    gogn.upprunagluggi = this;

    const auto door = korvall::groups::doors().OpnaStofnaLodir;
    QPointer<frmStofn2> self(this);
    const korvall::groups::StofnaLodirSvar svar = korvall::openWindowDoor(door, kStofnaLodir, QString(), gogn);
    const QString &eftir = svar.txtFFlmal;
    // Without the window nothing was shown, so there is nothing to take back.
    if (!door || !self || m_unloaded)
        return;
    // A step of the split the register refused is what the run ends telling, whatever
    // goes on after it (the origin confirmed with its remaining area): no word of
    // success stands over it.
    const auto segjaHafnad = qScopeGuard([&svar, self] {
        if (svar.hafnad.isEmpty() || !self)
            return;
        const QString nu = korvall::statusLineText().trimmed();
        SkrifaStodulinu(nu.isEmpty() || nu == svar.hafnad || korvall::useraction::isSuccessText(nu)
                            ? svar.hafnad
                            : nu + QStringLiteral("; ") + svar.hafnad);
    });

    const QString svfnb = ui->txtSvfnb->displayedText();
    SaekjaGotur(gotulistaBeidni(svfnb));
    // The window leaves the origin's remaining area once new parcels are confirmed;
    // the parcel is then confirmed again with it.
    if (eftir != ui->txtFFlmal->text())
        ui->txtFFlmal->setText(eftir);
    if (ui->txtFFlmal->text() != gogn.gStaerdLodar)
        butLandnr_Click(2);
}

void frmStofn2::butEydaStofnhl_Click()
{
    if (korvall::fieldValue(landnrLykill()) <= 0)
        return;
    const auto door = korvall::groups::doors().UndirbuaEydingu;
    QPointer<frmStofn2> self(this);
    // The deletion's code (665) tells this form's unload to take the deleted parcel off
    // the list; it is the deletion's own and ends with it, whatever came of it.
    const int adgerd = gAdgerdKodi;
    const auto lokaAdgerd = qScopeGuard([adgerd] {
        if (gAdgerdKodi == 665)
            gAdgerdKodi = adgerd == 665 ? 0 : adgerd;
    });
    korvall::openDoor(door, kEydaStofnhluta, QString(), landnrLykill(), ui->intLandnr->displayedText());
    // Without the deletion window nothing was handed over: the parcel stays open.
    if (door && self)
        unload();
}
