/*
 * Merges properties, links properties to valuation units pair by pair, and changes which linked
 * unit is the main one. Both merge buttons copy the property list into plain records, let the rule
 * functions choose the property that remains and the ones merged into it, upload the latter with
 * skrifalangan and then send the merge request. The window is reloaded only after the server has
 * answered 0. Pair linking takes two clicks of one button and keeps its state in the window
 * between them. Throughout, a payload that was itself refused gets no second message here.
 */
#include "frmtengjafasteign.h"

#include "faerslur.h"
#include "fasteignalina.h"
#include "flutningsgluggi.h"
#include "frame.h"
#include "frmtengjafasteign_lestur.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "textutils.h"
#include "transactions.h"
#include "useraction.h"
#include "worklistsdoors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace fp = korvall::properties;
namespace ft = korvall::properties::tengja;

namespace {
const QString kSameiningTitill = QStringLiteral("Sameining");
const QString kEkkiSameinad = QStringLiteral("Ekki tókst að sameina eignir");
const QString kEkkiOstadfesta = QStringLiteral("Ekki hægt að sameina óstaðfesta nýja fasteign (");
const QString kVeljaEftir = QStringLiteral("Veldu þá fasteign sem á að standa eftir");
} // namespace

// Called only when the merge request has returned 0. A false answer from the door leaves cmdAdur
// as it was, so this never disables the button.
void frmTengjaFasteign::endurhladaEftirSameiningu()
{
    SaekjaFasteignir();
    BirtaFasteign();
    cmbheiti_Click();
    if (korvall::askDoor(korvall::worklists::doors().BirtaHopvinnslu, false, Landnr, 1, false, 0))
        cmdAdur->setEnabled(true);
}

// Hands every row of the list to the rule, whatever is selected. An empty eftirTag in the result
// means there is no property to merge into, an empty tags list that there is nothing to merge.
void frmTengjaFasteign::cmdSameinaJ_Click()
{
    const fp::Sameining s = fp::sameinaAllar(ft::sameiningarlinur(lstvFasteignir));
    // The properties of a farm merge into its "00" property; without one there is no
    // property for them to merge into.
    if (s.eftirTag.isEmpty()) {
        SynaSkilabod(QStringLiteral("Engin fasteign er merkt 00, ekki hægt að sameina allar"), 48);
        return;
    }
    // There is a property to merge into but none to merge, so this ends without a question or a
    // message.
    if (s.tags.isEmpty())
        return;
    // The answer 2 stops here, before anything has been sent to the server.
    if (SynaSkilabod(QStringLiteral("Sameina fasteign ") + fp::sameiningarlisti(s.textar) + QStringLiteral(" Við ")
                         + s.eftirTexti,
                     1, kSameiningTitill)
        == 2)
        return;
    // The merge request below carries only the remaining property and the user number. The tags of
    // the properties to be merged therefore have to go up first, and the request must not be sent
    // when that upload failed.
    if (!skrifalangan(fp::upprunaTexti(s.tags))) {
        sameiningHafnad();
        return;
    }
    const korvall::Payload texti = fp::sameiningartexti(s.eftirTag, gNotandanr);
    if (SendaBeidni(SAMEINA_I_EINA_FASTEIGN, texti, 0) != 0) {
        // A refused field was named already.
        if (!texti.isRefused())
            SynaSkilabod(kEkkiSameinad, 0);
        return;
    }
    // Changed only after the server has accepted the merge, so every earlier return leaves the
    // window on the property it was showing.
    matseining = s.eftirTag;
    birtFasteign = s.eftirTexti;
    endurhladaEftirSameiningu();
}

void frmTengjaFasteign::cmdSameina_Click()
{
    mnuSameina_Click();
}

// Checks the selection, finds the property that remains (by rule, or by asking the user), then
// uploads and sends as cmdSameinaJ_Click does. Nothing reaches the server before all the checks
// have passed.
void frmTengjaFasteign::mnuSameina_Click()
{
    // Read once: the counts below and the index from sidastaEftir all refer to this list.
    const QList<fp::Sameiningarlina> linur = ft::sameiningarlinur(lstvFasteignir);
    if (fp::ErOvirkValin(linur)) {
        SynaSkilabod(QStringLiteral("Ekki hægt að sameina óvirkar fasteignir"), 48);
        return;
    }
    // The records hold the status only as the text shown in the list, so the unconfirmed status is
    // turned into the same kind of text for the comparison.
    const QString ostadfest = fp::stoduTexti(fp::kOstadfest, fp::HamurTengja);
    int valdar = 0;
    int ostadfestar = 0;
    QString ostadfestTexti;
    for (const fp::Sameiningarlina &l : linur) {
        if (!l.valin)
            continue;
        ++valdar;
        if (l.stodutexti == ostadfest) {
            ++ostadfestar;
            // Holds the last unconfirmed property found. It is used only when the count is exactly
            // 1, and then it is the only one.
            ostadfestTexti = l.texti;
        }
    }
    // Nothing selected is no merge either.
    if (valdar < 2) {
        SynaSkilabod(QStringLiteral("Veljið tvær eða fleiri fasteignir til að sameina. Haldið niðri ctrl eða shift "
                                    "meðan smellt er á fasteignir til að velja fleiri en eina"),
                     48, QStringLiteral("Aðeins ein fasteign valin ekki hægt að sameina"));
        return;
    }
    if (ostadfestar >= 2) {
        SynaSkilabod(QStringLiteral("Ekki hægt að sameina óstaðfestar fasteignir"), 48);
        return;
    }

    fp::Sameining s;
    // An index into linur, or negative when no selected property qualifies; in that case the user
    // has to choose.
    const int eftir = fp::sidastaEftir(linur);
    if (eftir >= 0) {
        s.eftirTexti = linur.at(eftir).texti;
        s.eftirTag = linur.at(eftir).tag;
        fp::sameinudValdra(linur, s);
        if (SynaSkilabod(QStringLiteral("Sameina fasteignir ") + fp::sameiningarlisti(s.textar)
                             + QStringLiteral(" Við ") + s.eftirTexti,
                         1, kSameiningTitill)
            == 2)
            return;
    } else {
        // No "00" property: the user names the one that remains.
        korvall::worklists::VeljaListi listi;
        listi.headings = {QStringLiteral("Fasteign"), QStringLiteral("Lýsing")};
        listi.widths = {2000, 6000};
        // The keys count the rows already added, not the positions in the list: if rows 2, 5 and 6
        // are selected they get K0, K1 and K2. The property itself travels in the tag.
        for (int i = 0; i < lstvFasteignir->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = lstvFasteignir->topLevelItem(i);
            if (!row->isSelected())
                continue;
            listi.rows << korvall::worklists::VeljaRod{
                {row->text(ft::EdFasteign), row->text(ft::EdMerking) + QLatin1Char(' ') + row->text(ft::EdStadfang)},
                QLatin1Char('K') + QString::number(listi.rows.size()), korvall::itemTag(row)};
        }
        // Emptied before the picker opens. If it returns nothing, the tag read back below is empty
        // and the merge ends without a message, instead of using the choice of an earlier merge.
        txtSameign->clear();
        txtSameign->setProperty("tag", QString());
        listi.caption = kVeljaEftir;
        listi.toolTip = QStringLiteral("Veldu þá fasteign sem stendur eftir sem sameinuð fasteign.");
        if (const auto val =
                korvall::openWindowDoor(korvall::worklists::doors().frmVelja, listi.caption, QString(), this, listi)) {
            txtSameign->setText(val->texti);
            txtSameign->setProperty("tag", val->tag);
        }
        s.eftirTexti = txtSameign->text();
        s.eftirTag = txtSameign->property("tag").toString();
        fp::sameinudValdra(linur, s);
    }
    if (s.eftirTag.isEmpty())
        return;
    // One unconfirmed property may take part only as the one that remains. With one unconfirmed
    // and two others selected, the merge goes on if the unconfirmed one was chosen and is refused
    // otherwise.
    if (ostadfestar == 1 && ostadfestTexti != s.eftirTexti) {
        SynaSkilabod(kEkkiOstadfesta + ostadfestTexti + QStringLiteral(") við aðra"), 48);
        return;
    }
    if (!skrifalangan(fp::upprunaTexti(s.tags))) {
        sameiningHafnad();
        return;
    }
    const korvall::Payload texti = fp::sameiningartexti(s.eftirTag, gNotandanr);
    // The answer is kept because 99 adds the words about too many owners to the message; other
    // non-zero answers get the plain text.
    const int32_t svar = SendaBeidni(SAMEINA_I_EINA_FASTEIGN, texti, 0);
    if (svar != 0) {
        // A refused field was named already.
        if (!texti.isRefused())
            SynaSkilabod(kEkkiSameinad + (svar == 99 ? QStringLiteral(" of margir eigendur") : QString()), 0);
        return;
    }
    matseining = s.eftirTag;
    endurhladaEftirSameiningu();
}

void frmTengjaFasteign::sameiningHafnad()
{
    // The merged properties go up first: refused, the merge is told as refused (a
    // character the upload cannot carry was told already).
    if (korvall::useraction::failed())
        SynaSkilabod(kEkkiSameinad, 0);
}

// Sends a request the caller has already built. It asks nothing and uploads no list of merged
// properties, so whatever the request depends on must be in place before the call.
void frmTengjaFasteign::SameinaEignir(const korvall::Payload &payload)
{
    if (SendaBeidni(SAMEINA_I_EINA_FASTEIGN, payload, 0) != 0) {
        // A refused field was named already.
        if (!payload.isRefused())
            SynaSkilabod(kEkkiSameinad, 0);
        return;
    }
    endurhladaEftirSameiningu();
}

// The first click enters the linking mode and the second sends the pairs, with tengjaMargaHamur
// telling them apart. The selection mode and the visibility of the buttons are saved on the way in
// and put back only when every pair has been sent. Each early return of the second click leaves
// the mode on.
void frmTengjaFasteign::cmdTengjaMarga_Click()
{
    // The buttons the mode hides, in the order their flags are kept.
    const QList<QWidget *> hnappar{cmdAdur,     cmdFramkvaema,  cmdBreyta,  cmdvottord,
                                   cmdNyFasteign, cmdNyAnUppruna, cmdSameina, cmdFinnaLandnr};
    if (!tengjaMargaHamur) {
        SynaSkilabod(QStringLiteral("Veldu þær fasteignir og matseiningar sem þú villt tengja saman og ýttu síðan "
                                    "aftur á þennan takka"),
                     0);
        tengjaMargaHamur = true;
        sendPor.clear();
        vistadValhamur = int(lstvFRA->selectionMode());
        lstvFRA->setSelectionMode(QAbstractItemView::ExtendedSelection);
        cmdBaetaVid->hide();
        cmdTakaAf->hide();
        vistudSyn.clear();
        for (QWidget *h : hnappar) {
            // The flag must be read before hide() changes it. isHidden() tells whether the button
            // itself was hidden, while isVisible() would also be false when only a parent is not
            // showing.
            vistudSyn << !h->isHidden();
            h->hide();
        }
        lblvaldarfasteignir->show();
        lbvaldarmatseiningar->show();
        return;
    }
    if (fjoldiValdraEininga != fjoldiValdraFasteigna) {
        SynaSkilabod(QStringLiteral("Ekki sami fjöldi"), 0);
        return;
    }
    QList<fp::Einingarval> einingar;
    for (int i = 0; i < lstvFRA->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lstvFRA->topLevelItem(i);
        if (row->isSelected())
            einingar << fp::Einingarval{korvall::itemKey(row), korvall::itemTag(row)};
    }
    QStringList fasteignir;
    for (int i = 0; i < lstvFasteignir->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lstvFasteignir->topLevelItem(i);
        if (!row->isSelected())
            continue;
        QString numer = korvall::itemKey(row);
        fasteignir << HreinsaNumer(numer);
    }
    // Pairs the two selections, both collected in list order. A non-empty hafnad is the reason for
    // refusing them all, and no pair has been sent at that point.
    const fp::Porun porun = fp::paraSaman(fasteignir, einingar);
    // The mode stays on after a refusal, so the selection can be corrected.
    if (!porun.hafnad.isEmpty()) {
        SynaSkilabod(porun.hafnad, 0);
        return;
    }
    for (const auto &par : porun.por) {
        // Linked already by an earlier click of this round.
        if (sendPor.contains(par))
            continue;
        const korvall::Payload texti = fp::porunartexti(gNotandanr, par.first, par.second);
        if (SendaBeidni(TENGJA_EIGNIR_PORUM, texti, 0) != 0) {
            // A refused field was named already.
            if (!texti.isRefused())
                SynaSkilabod(QStringLiteral("Villa"), 0);
            return;
        }
        // Recorded as soon as the server has accepted the pair. If the second of three pairs
        // fails, the first is remembered, and the next click skips it and goes on with the second.
        sendPor << par;
    }
    tengjaMargaHamur = false;
    sendPor.clear();
    lstvFRA->setSelectionMode(QAbstractItemView::SelectionMode(vistadValhamur));
    cmdBaetaVid->show();
    cmdTakaAf->show();
    // vistudSyn was filled in the order of hnappar, so the same index means the same button.
    // Reordering the list is harmless only because both clicks build it from the same code.
    for (int i = 0; i < hnappar.size() && i < vistudSyn.size(); ++i)
        hnappar.at(i)->setVisible(vistudSyn.at(i));
    lblvaldarfasteignir->hide();
    lbvaldarmatseiningar->hide();
    lstvFRA->clearSelection();
    SaekjaTengdarEiningar();
    SaekjaFasteignir();
    cmbheiti_Click();
    if (korvall::askDoor(korvall::worklists::doors().BirtaHopvinnslu, false, Landnr, 1, false, 0))
        cmdAdur->setEnabled(true);
}

// Makes the selected linked unit the main one. The rule decides from the marks in the list whether
// to do nothing, refuse, move the mark only, or also send the change to the server.
void frmTengjaFasteign::mnuBreyaIadal_Click()
{
    QTreeWidgetItem *valin = korvall::flutningsgluggi::valinnHlutur(lstvTIL);
    if (!valin)
        return;
    const fp::Adaleignarbreyting gera =
        fp::adaleignarbreyting(ft::tengilinur(lstvTIL), lstvTIL->indexOfTopLevelItem(valin), matseining);
    if (gera == fp::Adaleignarbreyting::Ekkert)
        return;
    if (gera == fp::Adaleignarbreyting::Hafnad) {
        SynaSkilabod(QStringLiteral("Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst"), 0);
        return;
    }
    // Every row loses the mark first, so that the chosen unit ends up as the only main unit in the
    // list.
    for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i)
        ft::setjaFeitletur(lstvTIL->topLevelItem(i), false);
    ft::setjaFeitletur(valin, true);
    // Wholly pending: the execution sends the bold unit as the main unit.
    if (gera == fp::Adaleignarbreyting::BaraMerki)
        return;
    const korvall::Payload texti = korvall::Payload().key(valin->text(0));
    const int32_t svar = SendaBeidni(GERA_AD_AEDALEININGU, texti, 0);
    if (svar < 0 && texti.isRefused()) {
        // Named already; the marks go back to the server's.
        SaekjaTengdarEiningar();
        return;
    }
    if (svar < 0) {
        SynaSkilabod(QStringLiteral("Færsla fannst ekki"), 64);
        // The marks moved above are not the server's: the old main unit would read
        // as a pending link.
        SaekjaTengdarEiningar();
        return;
    }
    // Reached by every answer of 0 or above. That includes 81, whose message is shown after the
    // reload.
    SaekjaFasteignir();
    BirtaFasteign();
    cmbheiti_Click();
    if (svar == 81)
        SynaSkilabod(QStringLiteral("Ekki hægt að breyta aðaleign á jörðum"), 64);
}
