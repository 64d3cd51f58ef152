/*
 * Moves units between the parcel's unit list, lstvFRA, and the list of the current property,
 * lstvTIL. A unit added to lstvTIL merely waits there until cmdFramkvaema_Click sends it, whereas
 * unlinking and merging go to the server at once. fjoldiBidandi counts the waiting units and
 * matseining names the property they will go to. The caption of cmdhaetta doubles as the record of
 * whether there is something to discard.
 */
#include "frmtengjafasteign.h"

#include "faerslur.h"
#include "flutningsgluggi.h"
#include "keyeditems.h"
#include "pendingrow.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "sameining.h"
#include "tengjalinur.h"
#include "transactions.h"
#include "useraction.h"

#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>

namespace fp = korvall::properties;

namespace {

// Columns of the unit lists: the text and sub items 1 to 6.
enum BidlistaDalkur { DTexti = 0, D1, D2, D3, D4, D5, D6 };
// Column 7 of lstvFasteignir: the status text.
constexpr int kStadaDalkur = 7;

// cmdhaetta_Click compares the button's text with these strings, so a caption set elsewhere must
// match them exactly, ampersand included.
const QString kBidlistiTilBaka = QStringLiteral("Til &baka");
const QString kBidlistiHaettaVid = QStringLiteral("&Hætta við");

// A unit linked on the server to the current property: grey, or bold as its main
// unit (sub item 5 holds its role then).
bool erTengd(const QTreeWidgetItem *item)
{
    const korvall::PendingRow r = korvall::pendingRow(item);
    return r.tengd || (r.adal && !item->text(D5).isEmpty());
}

// NoUpdate moves the current row without touching the selection; the row is then added to whatever
// is selected already.
void velja(QTreeWidget *t, QTreeWidgetItem *item)
{
    t->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(true);
}

} // namespace

// Adds the current unit to the pending list, or starts a merge when the row calls for one.
// fp::metaVidbot makes the choice, and every case but Baeta leaves the method inside the switch.
void frmTengjaFasteign::cmdBaetaVid_Click()
{
    QTreeWidgetItem *e = korvall::flutningsgluggi::valinnHlutur(lstvFRA);
    if (!e)
        return;
    const QString lykill = korvall::itemKey(e);
    const QString tag = korvall::itemTag(e);
    const QString texti = e->text(DTexti);
    switch (fp::metaVidbot(texti, tag, matseining, ErILista(lykill, lstvTIL), fjoldiBidandi)) {
    case fp::Vidbot::ErIEigninni:
        cmdBaetaVid->setEnabled(false);
        return;
    case fp::Vidbot::Sameina: {
        if (SynaSkilabod(QStringLiteral("Er ætlunin að sameina fasteign ") + texti + QStringLiteral(" við ")
                             + birtFasteign,
                         4)
            != 6)
            return;
        // The row's text is matched against column 0 of the properties. One that is still
        // unconfirmed stops the merge before anything is uploaded.
        for (int i = 0; i < lstvFasteignir->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *f = lstvFasteignir->topLevelItem(i);
            if (f->text(0) == texti && f->text(kStadaDalkur) == fp::stoduTexti(fp::kOstadfest, fp::HamurTengja)) {
                SynaSkilabod(QStringLiteral("Ekki hægt að sameina óstaðfesta nýja fasteign (") + texti
                                 + QStringLiteral(") við aðra"),
                             48);
                return;
            }
        }
        // The property to merge goes up first, closed by '#': property 123 is sent as "123#". The
        // merge request itself carries matseining, so it must not follow a refused upload.
        if (!skrifalangan(fp::tagFasteign(tag) + QLatin1Char('#'))) {
            sameiningHafnad();
            return;
        }
        SameinaEignir(fp::sameiningartexti(matseining, gNotandanr));
        return;
    }
    case fp::Vidbot::ThegarIBid:
        SynaSkilabod(QStringLiteral("Matseining ") + texti + QStringLiteral(" er nú þegar undireign á ") + birtFasteign,
                     0);
        return;
    case fp::Vidbot::Takmark:
        // The way out of a full list is to execute it, so the button has to be usable.
        cmdFramkvaema->setEnabled(true);
        SynaSkilabod(QStringLiteral("Ekki hægt að tengja fleiri í einu, framkvæmið þær sem eru komnar áður fleirum "
                                    "er bætt við"),
                     48);
        return;
    case fp::Vidbot::Baeta:
        break;
    }
    cmdFramkvaema->setEnabled(true);
    // Key and tag go along unchanged, because cmdTakaAf_Click rebuilds the lstvFRA row from them.
    korvall::addKeyedItem(lstvTIL, lykill, {lykill.mid(1), e->text(D1), e->text(D2), e->text(D3), e->text(D4)}, tag);
    ++fjoldiBidandi;
    delete e;
    if (QTreeWidgetItem *n = korvall::flutningsgluggi::valinnHlutur(lstvFRA))
        velja(lstvFRA, n);
    cmdhaetta->setText(kBidlistiHaettaVid);
}

// Takes units out of lstvTIL in one of two ways. Linked units are unlinked on the server, and that
// covers all selected rows; a pending unit is just moved back, one at a time.
void frmTengjaFasteign::cmdTakaAf_Click()
{
    QTreeWidgetItem *v = korvall::flutningsgluggi::valinnHlutur(lstvTIL);
    if (!v)
        return;
    if (erTengd(v)) {
        // A tag with another property than matseining belongs to a unit that is still waiting, and
        // unlinking does not start while one is there.
        for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i) {
            if (fp::tagFasteign(korvall::itemTag(lstvTIL->topLevelItem(i))) != matseining) {
                SynaSkilabod(QStringLiteral("Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst"), 0);
                return;
            }
        }
        // Each unit is unlinked on its own: a refused one stays in the list and the
        // next one still goes.
        korvall::IndependentItems einingar("Taka tengdar einingar af");
        // Rows are collected first and deleted afterwards, since deleting inside the index loop
        // would shift the rows still to be visited.
        QList<QTreeWidgetItem *> burt;
        for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i) {
            QTreeWidgetItem *t = lstvTIL->topLevelItem(i);
            if (!t->isSelected())
                continue;
            einingar.nextItem(t->text(DTexti));
            if (fp::TakaTilBaka(t->text(DTexti)))
                burt << t;
        }
        cmdTakaAf->setEnabled(false);
        // Ends as the place of the last deleted row, where the following row now stands. Removing
        // rows 1 and 3 of 0 to 4 gives 1, then 2, and index 2 is the former row 4.
        int stadur = -1;
        for (QTreeWidgetItem *t : burt) {
            stadur = lstvTIL->indexOfTopLevelItem(t);
            delete t;
        }
        if (stadur >= 0 && stadur < lstvTIL->topLevelItemCount()) {
            lstvTIL->clearSelection();
            velja(lstvTIL, lstvTIL->topLevelItem(stadur));
            lstvTIL->setFocus();
            // Turns the button on again and sets its caption for the newly selected row.
            lstvTIL_Click();
        }
        cmbheiti_Click();
        return;
    }

    // A pending unit goes back to the unit list, unless the main unit of its old
    // property waits with it.
    const QString eign = fp::tagFasteign(korvall::itemTag(v));
    // Example: a unit of property 500 cannot go back while another row with role 1 and property
    // 500 is in the list. Property 0 means no former property, so the rule does not apply.
    for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *t = lstvTIL->topLevelItem(i);
        const QString tag = korvall::itemTag(t);
        if (t != v && fp::tagHlutverk(tag).toInt() == 1 && fp::tagFasteign(tag) == eign && eign.toInt() != 0) {
            SynaSkilabod(QStringLiteral("Ekki hægt að færa undireign(") + v->text(DTexti)
                             + QStringLiteral(") til baka án þessa að færa aðaleign(") + eign
                             + QStringLiteral(") líka til baka"),
                         0);
            return;
        }
    }
    const QString tag = korvall::itemTag(v);
    QTreeWidgetItem *e = korvall::addKeyedItem(
        lstvFRA, korvall::itemKey(v),
        {QLatin1Char('F') + eign, v->text(D1), v->text(D2), v->text(D3), v->text(D4)}, tag);
    if (e) {
        // The main unit of a property gets its bold type back. For the others the text in column 0
        // takes the list's background colour, which hides the repeated property number.
        if (eign.toInt() != 0 && fp::tagHlutverk(tag) == fp::kAdaleining) {
            QFont f = e->font(0);
            f.setBold(true);
            e->setFont(0, f);
        } else {
            e->setForeground(0, lstvFRA->palette().color(QPalette::Base));
        }
    }
    delete v;
    // Only pending units are counted, so the unlinking branch above leaves the counter alone.
    if (fjoldiBidandi > 0)
        --fjoldiBidandi;
    if (QTreeWidgetItem *n = korvall::flutningsgluggi::valinnHlutur(lstvTIL))
        velja(lstvTIL, n);
    else
        cmdTakaAf->setEnabled(false);
}

// With units pending, the first press throws them away by reloading the linked units, and the
// window stays open. The next press closes it.
void frmTengjaFasteign::cmdhaetta_Click()
{
    if (cmdhaetta->text() == kBidlistiHaettaVid) {
        SaekjaTengdarEiningar();
        cmdFramkvaema->setEnabled(false);
        cmbheiti_Click();
        cmdhaetta->setText(kBidlistiTilBaka);
        fjoldiBidandi = 0;
        return;
    }
    // The base class is named on purpose: the dialog's own reject calls this method, and the two
    // would call each other without end.
    QDialog::reject();
}

// Qt sends Escape and the window's close button through here, so they too discard pending units
// before they can close the window.
void frmTengjaFasteign::reject()
{
    cmdhaetta_Click();
}

// Shows in advance what cmdTakaAf will do: "0<" unlinks on the server, "<<" returns a pending
// unit. A bold row counts as linked here when its tag names the current property.
void frmTengjaFasteign::lstvTIL_Click()
{
    cmdTakaAf->setEnabled(true);
    const QTreeWidgetItem *v = korvall::flutningsgluggi::valinnHlutur(lstvTIL);
    if (!v)
        return;
    const korvall::PendingRow r = korvall::pendingRow(v);
    if (r.tengd || (r.adal && fp::tagFasteign(korvall::itemTag(v)) == matseining)) {
        cmdTakaAf->setText(QStringLiteral("0<"));
        cmdTakaAf->setToolTip(QStringLiteral("Aftengir matseiningu"));
    } else {
        cmdTakaAf->setText(QStringLiteral("<<"));
        cmdTakaAf->setToolTip(QStringLiteral("Tekur áður tengda matseiningu af og setja í fyrra horf"));
    }
}
