// The detail panel of the move window and its pending list: a part put into lstvTIL
// waits there, green for a move and grey for a merge, until "&Framkvæma".
#include "frmfluttmats.h"

#include "faerslur.h"
#include "flutningsgluggi.h"
#include "flutningur.h"
#include "frame.h"
#include "gjaldtaka.h"
#include "keyeditems.h"
#include "maskededit.h"
#include "msgbox.h"
#include "statusline.h"
#include "textutils.h"
#include "twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

using namespace korvall::groups;
using korvall::fromTwips;
using korvall::toTwips;

namespace {

using korvall::flutningsgluggi::valinnHlutur;

// Options of one group are cleared only with their exclusivity off for the moment.
void hreinsa(QRadioButton *a, QRadioButton *b)
{
    // With exclusivity on, Qt ignores setChecked(false) on the button that is checked, so the old
    // choice would stay; it is switched on again last so that picking one option clears the other.
    a->setAutoExclusive(false);
    b->setAutoExclusive(false);
    a->setChecked(false);
    b->setChecked(false);
    a->setAutoExclusive(true);
    b->setAutoExclusive(true);
}

} // namespace

// Looks for the item key, which stays with a part while the number in its DMhl column changes;
// erTilILista compares the shown number instead.
bool frmfluttmats::ErILista(const QString &lykill, QTreeWidget *listi) const
{
    return korvall::findKeyedItem(listi, lykill) != nullptr;
}

// An exact text comparison, so "1" and "01" count as different numbers. Rows in every state take
// part, pending ones included.
bool frmfluttmats::erTilILista(const QString &texti) const
{
    for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i)
        if (lstvTIL->topLevelItem(i)->text(DMhl) == texti)
            return true;
    return false;
}

QString frmfluttmats::skjal() const
{
    // Two blanks stand for no document chosen. The result of skjalnumer may itself be empty, which
    // the move branch of cmdStadfesta0_Click checks for.
    const QString t = cobSkjol->currentText();
    return t.isEmpty() ? QStringLiteral("  ") : skjalnumer(t);
}

// Not const, because an empty note is replaced by two blanks in the box itself and not just in the
// returned text.
QString frmfluttmats::athugasemd()
{
    if (txtAthugasemd->toPlainText().isEmpty())
        txtAthugasemd->setPlainText(QStringLiteral("  "));
    return txtAthugasemd->toPlainText();
}

// Opened by cmdBaetaVid_Click and closed by lokaPanel. The chosen part is not remembered here: the
// confirming handlers read the selection of lstvFRA again.
void frmfluttmats::opnaPanel()
{
    pnlFlutningur->setEnabled(false);
    pnlFlytja->move(pnlFlytja->x(), fromTwips(3000));
    pnlFlytja->show();
    pnlFlytja->setEnabled(true);
    pnlFlytja->raise();
}

void frmfluttmats::lokaPanel()
{
    pnlFlutningur->setEnabled(true);
    pnlFlytja->setEnabled(false);
    // The top panel in front again: the panels behind it are out of sight.
    pnlFlytja->hide();
    pnlListi->hide();
    pnlFlutningur->raise();
}

// Prepares the detail panel for the part selected in lstvFRA; the lists themselves change only in
// cmdStadfesta0_Click. A merge needs a selection in both lists, a move only in lstvFRA.
void frmfluttmats::cmdBaetaVid_Click()
{
    QTreeWidgetItem *fra = valinnHlutur(lstvFRA);
    if (!fra)
        return;
    QTreeWidgetItem *til = valinnHlutur(lstvTIL);
    if (sameiningarhamurOn) {
        // A part is not merged into itself; nor without a part to go into.
        if (!til || korvall::itemKey(fra) == korvall::itemKey(til) || fra->text(DMhl) == til->text(DMhl))
            return;
        // A notice only: the merge goes on after it.
        if (fra->text(DAdferd) != til->text(DAdferd))
            SynaSkilabod(QStringLiteral("Athugið að þar sem skráningaraðferð er ekki sú sama á mhl ") + fra->text(DMhl)
                             + QStringLiteral(" og mhl ") + til->text(DMhl)
                             + QStringLiteral(" verða einungis matseiningar sameinaðar"),
                         64, QStringLiteral("Athugasemd"));
    }
    if (korvall::itemGhosted(fra)) {
        SynaSkilabod(korvall::itemTag(fra) + QLatin1Char('\n')
                         + QStringLiteral("Verður að taka aftur eða klára síðasta flutning fyrst!"),
                     0, QStringLiteral("Athugasemd"));
        return;
    }
    // A move needs no row picked in lstvTIL, but a ghosted one that is picked stops the move as
    // well.
    if (til) {
        if (korvall::itemGhosted(til)) {
            SynaSkilabod(korvall::itemTag(til) + QLatin1Char('\n')
                             + QStringLiteral("Verður að taka aftur eða klára síðustu aðgerð fyrst!"),
                         0, QStringLiteral("Athugasemd"));
            return;
        }
        // This is the only place where a merge opens the panel: the part must also have a row in
        // lstvTIL under the same key. In move mode the captions and the number set here are set
        // anew further down.
        if (ErILista(korvall::itemKey(fra), lstvTIL)) {
            lblmhltil->hide();
            txtMhl->hide();
            // The box is hidden in a merge but still carries the number of the receiving part,
            // which both confirming handlers read. Merging 03 into 01 puts "01" here.
            txtMhl->setText(til->text(DMhl));
            lblMhlfra->setText(QStringLiteral("Sameina matshluta ") + fra->text(DMhl) + QStringLiteral(" við matshluta ")
                               + til->text(DMhl));
            opnaPanel();
            lblSameinad->setText(QStringLiteral("Sameina matshluta ") + fra->text(DMhl) + QStringLiteral(" og ")
                                 + til->text(DMhl) + QStringLiteral("\r\ní matshluta ") + til->text(DMhl));
        }
    }
    // A merge is confirmed in two steps: cmdStadfesta1 fetches the overview first and then gives
    // way to cmdStadfesta0, which therefore starts hidden.
    if (sameiningarhamurOn) {
        frGjaldtaka->hide();
        // The check box takes the height of the hidden number box, and lbinfo is then placed from
        // the box's new position, so the order matters.
        chkRod->move(chkRod->x(), txtMhl->y());
        chkRod->show();
        lbinfo->move(lbinfo->x(), chkRod->y() + chkRod->height() + fromTwips(100));
        lbinfo->show();
        cmdStadfesta1->show();
        cmdStadfesta0->setText(QStringLiteral("Framkvæma"));
        cmdStadfesta0->setToolTip(QStringLiteral("Framkvæma sameiningu"));
        cmdStadfesta0->hide();
    } else {
        lblmhltil->show();
        txtMhl->show();
        chkRod->hide();
        lbinfo->hide();
        cmdStadfesta0->show();
        cmdStadfesta0->setText(QStringLiteral("Áfram"));
        cmdStadfesta0->setToolTip(QString());
        cmdStadfesta1->hide();
        // The numbers of pending rows are collected too, so the proposal is worked out with moves
        // that the server has not received yet. The user may overwrite it; cmdStadfesta0_Click
        // checks the final text.
        QStringList textar;
        for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i)
            textar << lstvTIL->topLevelItem(i)->text(DMhl);
        txtMhl->setText(nyttMhlNumer(textar));
        lblMhlfra->setText(QStringLiteral("Matshlutanúmer var: ") + fra->text(DMhl));
        // Title and options are cleared before the query, since BirtaGjaldtoku leaves them alone
        // when no decision is stored and those of the previous part would remain.
        frGjaldtaka->setTitle(QString());
        hreinsa(opGjald0, opGjald1);
        opnaPanel();
        BirtaGjaldtoku(korvall::gjaldtokuLykilBeidni(fraTag(), fra->text(DMhl)));
    }
    lblAth->setVisible(sameiningarhamurOn);
}

void frmfluttmats::BirtaGjaldtoku(const korvall::Payload &lykill)
{
    // The lambda limits the life of noneStored to this one request; the reading of the answer
    // below is outside it.
    const int32_t svar = [&lykill] {
        const korvall::NoneFoundIsAnswer noneStored;
        return SendaBeidni(SAEKJA_GJALDTOKU, lykill, 0);
    }();
    if (svar == 100) {
        // No decision stored: the user makes one.
        frGjaldtaka->setEnabled(true);
        lblgjald->hide();
        return;
    }
    if (svar != 0)
        return;
    QString lina;
    LesaLinu(lina, 280);
    const Gjaldtokusvar g = korvall::gjaldtokusvar(lina);
    lblgjald->show();
    // The letter N has two meanings here: in akvordun it ticks the second option, in stada it
    // marks a decision not yet carried out. An akvordun other than J or N ticks neither.
    opGjald0->setChecked(g.akvordun == QLatin1String("J"));
    opGjald1->setChecked(g.akvordun == QLatin1String("N"));
    if (g.stada != QLatin1String("N"))
        return;
    // Stored but not carried out: it may still be changed.
    lblgjald->hide();
    if (g.notandanr > 0)
        frGjaldtaka->setTitle(QStringLiteral("Gjaldtaka skráð af notanda (") + g.notandi + QLatin1Char(')'));
    frGjaldtaka->show();
    frGjaldtaka->setEnabled(true);
}

// First step of a merge: only the overview is fetched and the buttons are swapped, while both
// lists stay as they are.
void frmfluttmats::cmdStadfesta1_Click()
{
    cmdStadfesta1->hide();
    cmdStadfesta0->show();
    const QTreeWidgetItem *fra = valinnHlutur(lstvFRA);
    SaekjaYfirlitBreytinga(fraTag(), fra ? fra->text(DMhl) : QString(), txtMhl->text(), chkRod->isChecked());
}

void frmfluttmats::SaekjaYfirlitBreytinga(const QString &landnr, const QString &fra, const QString &til, bool ofugRod)
{
    // Cleared before the request, so that a failure does not leave the rows of an earlier part in
    // the list.
    lstvEiningar->clear();
    const int32_t svar = SendaBeidni(YFIRLIT_BREYTINGA, yfirlitsPayload(landnr, fra, til, ofugRod), 0);
    if (svar != 0) {
        // A result is the server's answer; an SQL code is named as one.
        const auto sql = int32_t(leadingNumber(gSvarstada.Villukodi()));
        // With svar 8 and no SQL code the message reads "Villa: 8, sækja breytingar"; with SQL
        // code 904 it reads "Villa: sqlvilla 904, sækja breytingar".
        const QString villa = sql != 0 ? QStringLiteral("sqlvilla ") + QString::number(sql) : QString::number(svar);
        SynaSkilabod(QStringLiteral("Villa: ") + villa + QStringLiteral(", sækja breytingar"), 0);
        return;
    }
    QString lina;
    // The rows end at the line "&&&" or at the first read that does not return 0. FaSvid counts
    // its fields from 1.
    while (LesaLinu(lina, 200) == 0 && lina != QLatin1String("&&&")) {
        QStringList svid;
        for (int n = 1; n <= 5; ++n)
            svid << FaSvid(lina, n);
        lstvEiningar->addTopLevelItem(new QTreeWidgetItem(svid));
    }
    pnlListi->move(pnlListi->x(), pnlFlytja->y() - fromTwips(800));
    pnlListi->show();
    pnlListi->raise();
}

void frmfluttmats::cmdStadfesta0_Click()
{
    QTreeWidgetItem *fra = valinnHlutur(lstvFRA);
    if (!fra)
        return;
    // Key and number are copied out of the item because it is deleted before the end of the
    // handler.
    const QString lykill = korvall::itemKey(fra);
    if (sameiningarhamurOn) {
        cmdFramkvaema->setEnabled(true);
        pnlListi->hide();
        // The row changed is that of the part being merged away, not of the one receiving it. With
        // 03 into 01, row 03 now shows 01 in DMhl and 03 in DVarMhl.
        if (QTreeWidgetItem *item = korvall::findKeyedItem(lstvTIL, lykill)) {
            item->setText(DMhl, txtMhl->text());
            setStada(item, Stada::Sameining);
            item->setText(DVarMhl, fra->text(DMhl));
            item->setText(DSkjalnr, skjal());
            korvall::setItemTag(item, athugasemd());
        }
    } else {
        // The new number goes into a field of 707: letters and digits only.
        if (!erLoglegtMhl(txtMhl->text())) {
            SynaSkilabod(QStringLiteral("Matshlutanúmer má aðeins vera bókstafir og tölustafir"), 0,
                         QStringLiteral("Villa"));
            txtMhl->setFocus();
            return;
        }
        cmdFramkvaema->setEnabled(true);
        // A choice is demanded only while the frame is both shown and enabled. isVisibleTo asks
        // about hiding within this window, not whether the window is on screen.
        const bool gjaldtaka = frGjaldtaka->isVisibleTo(this) && frGjaldtaka->isEnabled();
        if (gjaldtaka && !opGjald0->isChecked() && !opGjald1->isChecked()) {
            SynaSkilabod(QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku"), 0);
            return;
        }
        // Every check before the fee decision is written: a move refused here leaves
        // no decision behind.
        if (erTilILista(txtMhl->text())) {
            SynaSkilabod(tvitekidMhlTexti(txtMhl->text(), tilLandnr->text()), 0, QStringLiteral("Villa"));
            txtMhl->setFocus();
            return;
        }
        // The decision's registration tells its own failure; the move waits all the same
        // (a confirmation anew registers the decision again).
        if (gjaldtaka)
            SkraGjaldtoku(gjaldtokuPayload(fraTag(), fra->text(DMhl), opGjald0->isChecked(), gNotandanr));
        // A renumbering replaces the part's own item.
        if (samaLand())
            delete korvall::findKeyedItem(lstvTIL, lykill);
        const QString skjalnr = skjal();
        QTreeWidgetItem *item = korvall::addKeyedItem(
            lstvTIL, lykill,
            {txtMhl->text(), fra->text(DNotkun), fra->text(DMhl), skjalnr.isEmpty() ? QStringLiteral("  ") : skjalnr,
             QString()});
        if (item) {
            setStada(item, Stada::Flutningur);
            lstvTIL->scrollToItem(item);
            korvall::setItemTag(item, athugasemd());
        }
    }
    const QString gamalt = fra->text(DMhl);
    // Deleting the item also takes it out of lstvFRA, so the count below is without it; fra must
    // not be used from here on.
    delete fra;
    if (lstvFRA->topLevelItemCount() == 0)
        cmdBaetaVid->setEnabled(false);
    lokaPanel();
    // A merge is executed at once, a move waits in the list. The property check runs only for
    // moves, and only while the source list still holds parts.
    if (sameiningarhamurOn)
        cmdFramkvaema_Click();
    else if (lstvFRA->topLevelItemCount() > 0 && chkfasteign->isChecked())
        AthugaFasteignirMhl(fraTag(), gamalt);
}

void frmfluttmats::Command2_Click()
{
    lokaPanel();
}

// Undoes a row not yet executed; a row in another state only disables the button.
void frmfluttmats::cmdTakaAf_Click()
{
    QTreeWidgetItem *item = valinnHlutur(lstvTIL);
    if (!item)
        return;
    const Stada s = stada(item);
    if (s != Stada::Flutningur && s != Stada::Sameining) {
        cmdTakaAf->setEnabled(false);
        return;
    }
    // Back under its old number, without its method.
    if (QTreeWidgetItem *aftur = korvall::addKeyedItem(lstvFRA, korvall::itemKey(item),
                                                       {item->text(DVarMhl), item->text(DNotkun), QString(),
                                                        QString(), QString()}))
        lstvFRA->scrollToItem(aftur);
    // cmdStadfesta0_Click disables this button when the source list runs empty; now it holds a
    // part again.
    cmdBaetaVid->setEnabled(true);
    // Here the row stands for a part of the parcel itself and must stay. After 03 was renumbered
    // to 07, DMhl goes from 07 back to 03 and DVarMhl is emptied, in that order, as the old number
    // is kept only there. In a move to another parcel the row exists only as pending and is
    // deleted.
    if (sameiningarhamurOn || samaLand()) {
        setStada(item, Stada::Framkvaemt);
        item->setText(DMhl, item->text(DVarMhl));
        item->setText(DVarMhl, QString());
    } else {
        delete item;
    }
}
