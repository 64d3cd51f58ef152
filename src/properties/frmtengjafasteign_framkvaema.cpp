#include "frmtengjafasteign.h"

#include "faerslur.h"
#include "frame.h"
#include "frmtengjafasteign_lestur.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "statusline.h"
#include "synjunarkodi.h"
#include "useraction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QPushButton>
#include <QTreeWidget>

namespace fp = korvall::properties;
namespace ft = korvall::properties::tengja;

void frmTengjaFasteign::cmdFramkvaema_Click()
{
    const QTreeWidgetItem *eign = valinFasteign();
    // No property to link to: nothing can be sent.
    if (!eign) {
        SynaSkilabod(QStringLiteral(" Villa við framkvæmd tengingar ") + QStringLiteral("Engin fasteign valin"));
        return;
    }
    // A property of an origin parcel cannot receive units.
    if (eign->text(ft::EdLandnr) != BirtLandnr) {
        SynaSkilabod(QStringLiteral("þú ert reyna að tengja við fasteign á uppruna landeign"), 16);
        return;
    }
    if (lstvTIL->topLevelItemCount() > 0) {
        const QString til = tilLandnrTag();
        if (til.isEmpty()) {
            SynaSkilabod(QStringLiteral("Veldu landeign til að tengja"), 48);
            return;
        }
        if (!fp::takaIVinnugrunn(til, Landnr, BirtLandnr, [this] { SetjaStundaglas(this); })) {
            FelaStundaglas(this);
            return;
        }
    }

    QList<fp::Tengilina> listi = ft::tengilinur(lstvTIL);
    const int adal = fp::adaleining(listi);
    if (adal < 0) {
        FelaStundaglas(this);
        SynaSkilabod(QStringLiteral("Veljið aðaleiningu. Hægri smellið á þá sem á að vera aðaleining og veljið að "
                                    "gera að aðaleiningu"),
                     48);
        return;
    }
    // The only unit of the list is its main unit.
    if (!listi.at(adal).feitletrud) {
        ft::setjaFeitletur(lstvTIL->topLevelItem(adal), true);
        listi[adal].feitletrud = true;
    }
    const std::optional<korvall::Payload> texti = fp::tengitexti(gNotandanr, matseining, listi.at(adal).numer, listi);
    if (!texti) {
        FelaStundaglas(this);
        SynaSkilabod(QStringLiteral("Of margar tengingar í einu, fækkið tenginum og reynið aftur"), 48,
                     QStringLiteral("Of langur strengur"));
        return;
    }

    // The link and the valuation computed after it go by the property they link to: a
    // refusal of either is told with it, whatever code the server gave.
    korvall::IndependentItems tenging(fp::kFramkvaemdHeiti);
    tenging.nextItem(eign->text(0));
    int32_t result = 0;
    {
        // 99: linked, only the owners stayed where they were; the valuation is computed
        // again as after any link.
        const korvall::WriteAnswer eigendurEftir(FRAMKVAEMA_TENGINGAR, {99});
        result = SendaBeidni(FRAMKVAEMA_TENGINGAR, *texti, 0);
    }
    // A refused field was named already.
    if (texti->isRefused()) {
        FelaStundaglas(this);
        return;
    }
    // An SQL code (of either sign) is the server's refusal, told with the property and
    // the request by the frame: no answer of the link's, and no record missing.
    const bool sqlVilla = leadingNumber(gSvarstada.Villukodi()) != 0;
    const fp::Tengisvar svar = sqlVilla ? fp::Tengisvar{} : fp::tengisvar(result);
    if (!svar.skilabod.isEmpty())
        SynaSkilabod(svar.skilabod, 64);
    if (svar.tengt) {
        fjoldiBidandi = 0;
        SaekjaTengdarEiningar();
        SaekjaFasteignir();
        cmbheiti_Click();
        cmdhaetta->setText(QStringLiteral("Til &baka"));
        cmdAdur->setEnabled(true);
        SkrifaStodulinu(QStringLiteral("Endurreikna matið"));
        // The links stand whatever the recomputation answers.
        const korvall::Payload endurmat = fp::endurmatstexti(gNotandanr, matseining, ft::tengilinur(lstvTIL));
        const int32_t mat = SendaBeidni(ENDURREIKNA_MAT, endurmat, 0);
        const bool matSqlVilla = leadingNumber(gSvarstada.Villukodi()) != 0;
        if (endurmat.isRefused() || korvall::useraction::lastBlocked()) {
            // Named already, or held back by an earlier refusal that was told.
        } else if (mat < 0 && !matSqlVilla) {
            SynaSkilabod(QStringLiteral("Færsla fannst ekki. mat ekki reiknað."), 64);
        } else if (mat != 0) {
            // Refused in the result field, the SQL code beside it is 0: named by its
            // result. An SQL code, of either sign, is named as one.
            if (!matSqlVilla) {
                korvall::beep();
                SkrifaStodulinu(QStringLiteral("Tókst ekki að uppfæra færslu, ") + fp::synjunarkodi());
            } else {
                SynaKodaskilabod(105);
            }
            SynaSkilabod(QStringLiteral("Dud ekki reiknað."), 64);
        }
        if (korvall::askDoor(korvall::worklists::doors().BirtaHopvinnslu, false, Landnr, 1, false, 0))
            cmdAdur->setEnabled(true);
    }
    FelaStundaglas(this);
    cmdFramkvaema->setEnabled(false);
}
