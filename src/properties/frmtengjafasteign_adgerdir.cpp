/*
 * Carries out the commands on the property list: the right-click menu, making new properties out
 * of selected origins, editing, deactivating and changing origins. A handler starts from the
 * current row, turns it into plain values with ft::eignarval where it needs more than the tag,
 * lets the fp functions build a request, and reloads the lists once the server has accepted it.
 * Current row and selected rows are separate things here: the current one supplies details such as
 * use and class, the selected ones become the origins. matseining holds the property that a later
 * link request goes to, so code that borrows it must put it back.
 */
#include "frmtengjafasteign.h"

#include "faerslur.h"
#include "fasteignagluggar.h"
#include "fasteignalina.h"
#include "flutningsgluggi.h"
#include "frame.h"
#include "frmfjoldi.h"
#include "frmnyfasteign.h"
#include "frmtengjafasteign_lestur.h"
#include "frmveljauppruna.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "reportsdoors.h"
#include "rettindi.h"
#include "statusline.h"
#include "stofnaanuppruna.h"
#include "synjunarkodi.h"
#include "transactions.h"
#include "useraction.h"
#include "uthlutun.h"
#include "wholeaction.h"
#include "windowhelpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QTreeWidget>

namespace fp = korvall::properties;
namespace ft = korvall::properties::tengja;

namespace {

// The menu owns the action it creates, so the returned pointer may be stored in a member and must
// not be deleted.
QAction *faersla(QMenu *valmynd, const QString &texti, const QString &nafn)
{
    QAction *a = valmynd->addAction(texti);
    a->setObjectName(nafn);
    return a;
}

// Rows are recognised as unconfirmed by comparing their status column with this text, so both have
// to come from the same mode, HamurTengja.
QString tengjaOstadfest()
{
    return fp::stoduTexti(fp::kOstadfest, fp::HamurTengja);
}

const QString kVeljaUppruna = QStringLiteral("Veldu eina eða fleiri fasteignir sem uppruna fyrir nýju fasteignina");
const QString kEkkiUrOstadfestri = QStringLiteral("Ath ekki hægt að stofna nýja fasteign upp úr óstaðfestri fasteign.");
const QString kEkkertValid = QStringLiteral("Ekkert valið sem uppruni");
const QString kStofnaUpp = QStringLiteral("Stofna fasteign uppúr eftirfarandi fasteignum ");
const QString kStofnaTitill = QStringLiteral("Stofna nýja fasteign");

} // namespace

// Has to run before the first right-click, because lstvFasteignir_MouseDown uses these pointers
// unchecked. The entries are created once; which of them show is decided anew at each click.
void frmTengjaFasteign::byggjaFasteignavalmynd()
{
    mnuBreyta = new QMenu(this);
    mnuBreyta->setObjectName(QStringLiteral("mnuBreyta"));
    mnuBreytaFast = faersla(mnuBreyta, QStringLiteral("Breyta fasteign"), QStringLiteral("mnuBreytaFast"));
    mnuSameina = faersla(mnuBreyta, QStringLiteral("Sameina fasteignir"), QStringLiteral("mnuSameina"));
    mnuovirkja = faersla(mnuBreyta, QStringLiteral("Óvirkja fasteign"), QStringLiteral("mnuovirkja"));
    mnuuppruni = faersla(mnuBreyta, QStringLiteral("Stilla uppruna"), QStringLiteral("mnuuppruni"));
    mnuskodaskannad = faersla(mnuBreyta, QStringLiteral("Skoða þinglýst skjöl"), QStringLiteral("mnuskodaskannad"));
    mnuskodauppruna = faersla(mnuBreyta, QStringLiteral("Skoða uppruna"), QStringLiteral("mnuskodauppruna"));
    connect(mnuBreytaFast, &QAction::triggered, this, [this] { mnuBreytaFast_Click(); });
    connect(mnuSameina, &QAction::triggered, this, [this] { mnuSameina_Click(); });
    connect(mnuovirkja, &QAction::triggered, this, [this] { mnuovirkja_Click(); });
    connect(mnuuppruni, &QAction::triggered, this, [this] { mnuuppruni_Click(); });
    connect(mnuskodaskannad, &QAction::triggered, this, [this] { mnuskodaskannad_Click(); });
    connect(mnuskodauppruna, &QAction::triggered, this, [this] { mnuskodauppruna_Click(); });

    // Where the pick-one list writes the property that remains after a merge.
    txtSameign = new QLineEdit(this);
    txtSameign->setObjectName(QStringLiteral("txtSameign"));
    txtSameign->hide();
}

QTreeWidgetItem *frmTengjaFasteign::valinFasteign() const
{
    return korvall::flutningsgluggi::valinnHlutur(lstvFasteignir);
}

// Drops the unconfirmed rows from the selection and tells whether there were any. selectedItems
// returns a separate list, so deselecting inside the loop is harmless. Callers stop with a message
// on true, and the confirmed rows stay selected for another try.
bool frmTengjaFasteign::AfveljaOstadfestar()
{
    bool afvalid = false;
    for (QTreeWidgetItem *row : lstvFasteignir->selectedItems()) {
        if (row->text(ft::EdStada) == tengjaOstadfest()) {
            row->setSelected(false);
            afvalid = true;
        }
    }
    return afvalid;
}

// Opens the menu for button 2 alone, and not while several links are being made at once
// (tengjaMargaHamur). The entries act on the current row, so without one there is no menu.
void frmTengjaFasteign::lstvFasteignir_MouseDown(int button, QPoint pos)
{
    if (button != 2 || tengjaMargaHamur)
        return;
    const QTreeWidgetItem *eign = valinFasteign();
    // Properties of an origin parcel are changed on their own parcel.
    if (!eign || eign->text(ft::EdLandnrInnra) != Landnr)
        return;
    // Everything the visibility rules depend on is gathered here, so that fp::valmyndarsyn can
    // decide without touching a widget.
    fp::Valmyndarforsendur f;
    f.eign = ft::eignarval(eign);
    f.landnr = Landnr;
    f.gerdLands = gerdLands;
    f.fjoldiFasteigna = lstvFasteignir->topLevelItemCount();
    f.tilTomur = lstvTIL->topLevelItemCount() == 0;
    f.byggingarfulltrui = gZuzeraduraui != 0;
    // The rights check is handed over as a function, which leaves it to valmyndarsyn whether and
    // when the check is made.
    const fp::Valmyndarsyn syn = fp::valmyndarsyn(f, [] {
        return HefurRettindi(int16_t(gNotandanr), QStringLiteral("NYLODTAKKI"), ATHUGA_RETTINDI,
                             QStringLiteral("0"))
            != 0;
    });
    mnuBreytaFast->setVisible(syn.breyta);
    mnuSameina->setVisible(syn.sameina);
    mnuovirkja->setVisible(syn.ovirkja);
    mnuuppruni->setVisible(syn.uppruni);
    mnuskodaskannad->setVisible(syn.skodaskannad);
    mnuskodauppruna->setVisible(syn.skodauppruna);
    // The click position is relative to the list's viewport, while popup expects screen
    // coordinates.
    mnuBreyta->popup(lstvFasteignir->viewport()->mapToGlobal(pos));
}

// Makes one or more properties out of the selected rows. Nothing is sent until the user has
// answered the question, and the lists are reloaded only when the making succeeded.
void frmTengjaFasteign::cmdNyFasteign_Click()
{
    if (!valinFasteign()) {
        SynaSkilabod(kVeljaUppruna, 0);
        return;
    }
    // An unconfirmed property cannot be an origin.
    if (AfveljaOstadfestar()) {
        SynaSkilabod(kEkkiUrOstadfestri, 48);
        return;
    }
    // Tags go to the server and names go into the question. Walking the list from the top gives
    // both in list order, whatever order the rows were clicked in.
    QStringList uppruni;
    QStringList textar;
    for (int i = 0; i < lstvFasteignir->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lstvFasteignir->topLevelItem(i);
        if (!row->isSelected())
            continue;
        uppruni << korvall::itemTag(row);
        textar << row->text(ft::EdFasteign);
    }
    const QTreeWidgetItem *fokus = valinFasteign();
    // A row can be current without being selected, so the check at the top does not guarantee an
    // origin.
    if (uppruni.isEmpty() || !fokus) {
        lstvFasteignir->setCurrentItem(nullptr);
        SynaSkilabod(kEkkertValid, 0);
        return;
    }
    // Answer 6 makes one property, 7 asks how many, and anything else cancels. Answering 7 and
    // then entering 3 gives fjoldi 3 in a single request.
    const int svar = SynaSkilabod(kStofnaUpp + textar.join(QStringLiteral("\r\n")), 3, kStofnaTitill, QString(),
                                  QStringLiteral("Stofna fleiri en eina"));
    int fjoldi = 0;
    if (svar == 6) {
        fjoldi = 1;
    } else if (svar == 7) {
        // A count below 1 ends the command without a request or a message.
        fjoldi = frmfjoldi::FaFjoldann(1, this);
        if (fjoldi < 1)
            return;
    } else {
        return;
    }
    // Use and class are taken from the current row alone, even when several origins are selected.
    const fp::Eignarval f = ft::eignarval(fokus);
    // The name number of an origin on another parcel is not this parcel's.
    const QString heinum = f.landnr == Landnr ? f.heinum : QStringLiteral("  ");
    if (StofnaUrUppruna(uppruni, f.ist120, f.flokkun, heinum, fjoldi)) {
        SaekjaFasteignir();
        SaekjaTengdarEiningar();
    }
}

// Returns true only when the server has answered 0. The order is fixed: build the request, check
// it, upload the origins, send. Failures are reported before returning, so the caller merely skips
// its reload.
bool frmTengjaFasteign::StofnaUrUppruna(const QStringList &uppruni, const QString &ist120, const QString &flokkun,
                                        const QString &heinum, int fjoldi)
{
    const korvall::Payload texti = fp::nyjarFasteignirTexti(Landnr, heinum, fp::upprunaSvid(uppruni),
                                                            QStringLiteral("  "), ist120, flokkun, fjoldi);
    // The request is checked before the origins go up: a refused field sends nothing.
    korvall::WholeAction stofnun;
    if (!stofnun.check(texti).passes())
        return false;
    // The server takes the origins from the upload: refused, they are told as a
    // refused making is (a character the upload cannot carry was told already).
    if (!skrifalangan(fp::upprunaTexti(uppruni))) {
        // The message is for a real refusal by the server. An upload that was blocked, or that
        // failed for another reason, gets no second message here.
        if (korvall::useraction::failed() && !korvall::useraction::lastBlocked())
            SynaSkilabod(QStringLiteral("Tókst ekki að búa til fasteign ") + fp::synjunarkodi(), 0);
        return false;
    }
    if (stofnun.send(STOFNA_UR_UPPRUNA, texti, 0) != 0) {
        // One held back by an earlier refusal never went out: that refusal was told.
        if (!korvall::useraction::lastBlocked())
            SynaSkilabod(QStringLiteral("Tókst ekki að búa til fasteign ") + fp::synjunarkodi(), 0);
        return false;
    }
    // New properties are there to be paired with units.
    cmdTengjaMarga->show();
    return true;
}

// Makes a single property with no origin, passing "0" where an origin number would stand. The
// lists are reloaded only on success.
void frmTengjaFasteign::cmdNyAnUppruna_Click()
{
    if (StofnaAnUppruna(QStringLiteral("0"), Landnr, QStringLiteral("  "), 1)) {
        SaekjaFasteignir();
        BirtaFasteign();
    } else {
        SynaSkilabod(QStringLiteral("Ekki tókst að mynda fasteign"), 0);
    }
}

// Makes a property for the current unit in lstvFRA, then moves that unit to lstvTIL and links it
// straight away. The origins are the selected properties, as in cmdNyFasteign_Click.
void frmTengjaFasteign::mnuStofnaFast_Click()
{
    // The execution at the end sends the whole of lstvTIL, so links already waiting there would go
    // to the new property along with this unit.
    for (const fp::Tengilina &t : ft::tengilinur(lstvTIL)) {
        if (t.erBidandi()) {
            SynaSkilabod(QStringLiteral("Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst"), 0);
            return;
        }
    }
    if (!valinFasteign()) {
        SynaSkilabod(kVeljaUppruna, 0);
        return;
    }
    if (AfveljaOstadfestar()) {
        SynaSkilabod(kEkkiUrOstadfestri, 48);
        return;
    }
    QTreeWidgetItem *eining = korvall::flutningsgluggi::valinnHlutur(lstvFRA);
    if (!eining)
        return;
    // The key is the number behind a one-character prefix: a key like X123 gives 123.
    const QString numer = korvall::itemKey(eining).mid(1);
    QStringList uppruni;
    QStringList textar;
    for (int i = 0; i < lstvFasteignir->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lstvFasteignir->topLevelItem(i);
        if (!row->isSelected())
            continue;
        uppruni << korvall::itemTag(row);
        textar << row->text(ft::EdFasteign);
    }
    const QTreeWidgetItem *fokus = valinFasteign();
    if (uppruni.isEmpty() || !fokus) {
        lstvFasteignir->setCurrentItem(nullptr);
        SynaSkilabod(kEkkertValid, 0);
        return;
    }
    const fp::Eignarval f = ft::eignarval(fokus);
    // The new property takes the unit's number and becomes current.
    matseining = numer;
    if (SynaSkilabod(kStofnaUpp + textar.join(QStringLiteral("\r\n")), 4, kStofnaTitill) == 6) {
        // The new property must exist before the unit can be linked to it, so the move and the
        // execution happen only after a successful making.
        bool hafin = false;
        if (fp::StofnaFasteignEiningar(uppruni, fp::einingarfaersla(numer, Landnr, uppruni, f), &hafin)) {
            SaekjaFasteignir();
            BirtaFasteign();
            // Column 0 becomes the bare number instead of the text shown in lstvFRA; columns 1 to
            // 4 are carried over unchanged.
            QStringList dalkar{numer};
            for (int d = 1; d <= 4; ++d)
                dalkar << eining->text(d);
            QTreeWidgetItem *adal = korvall::addKeyedItem(lstvTIL, korvall::itemKey(eining), dalkar,
                                                          korvall::itemTag(eining));
            // Bold marks the main unit. cmdFramkvaema_Click looks for that mark and puts it on the
            // link request as the unit's role.
            if (adal)
                ft::setjaFeitletur(adal, true);
            // Key, tag and columns were read from this row just above, so it may go only now.
            // Deleting the item also takes it out of lstvFRA.
            delete eining;
            if (QTreeWidgetItem *naest = korvall::flutningsgluggi::valinnHlutur(lstvFRA))
                naest->setSelected(true);
            // Sends the link to matseining, which still holds the unit's number and therefore
            // names the new property.
            cmdFramkvaema_Click();
        }
    }
    // Made or not, the origins are current again: a unit number left in matseining
    // would be sent by the next execution as a property.
    QString sidasti;
    // The last matching row wins: with origins 10 and 20 in that order, both are selected again
    // and matseining ends as 20.
    for (int i = 0; i < lstvFasteignir->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lstvFasteignir->topLevelItem(i);
        const bool er = uppruni.contains(korvall::itemTag(row));
        row->setSelected(er);
        if (er)
            sidasti = korvall::itemTag(row);
    }
    // When no origin is found in the list, the last collected one is used. constLast is valid
    // because an empty uppruni returned earlier.
    if (!sidasti.isEmpty())
        matseining = sidasti;
    else
        matseining = uppruni.constLast();
    SaekjaFasteignir();
    BirtaFasteign();
}

void frmTengjaFasteign::cmdBreyta_Click()
{
    mnuBreytaFast_Click();
}

// Opens the edit dialog filled from the current row, and makes that property the current one in
// matseining and birtFasteign.
void frmTengjaFasteign::mnuBreytaFast_Click()
{
    QTreeWidgetItem *eign = valinFasteign();
    if (!eign)
        return;
    const fp::Eignarval e = ft::eignarval(eign);
    matseining = e.fastanumer;
    birtFasteign = e.birtNumer;
    eign->setSelected(true);

    frmNyFasteign d(this);
    // Use code and class are joined into one string: code 11 with class Hús becomes "11: Hús".
    d.Fasteignist120 = e.ist120 + QStringLiteral(": ") + e.flokkun;
    d.FasteignBreyta = -1;
    d.setWindowTitle(QStringLiteral("Breyta fasteign"));
    d.OKButton()->setText(QStringLiteral("Staðfesta"));
    // The label shows the display number while its tag property carries the plain property number.
    d.lbluppruni()->setProperty("tag", e.fastanumer);
    d.lbluppruni()->setText(e.birtNumer);
    d.lblheiti()->setText(eign->text(ft::EdStadfang));
    d.txtflokkun()->setText(e.flokkun);
    d.lblsveit()->setText(Label_FraSvfn->text());
    d.setFasteignHeinum(e.heinum);
    d.FasteignLandnr = e.landnr;
    d.txtmerking()->setText(e.Merking);
    // The row holds its status as text, so it is turned back into a number: confirmed is 1,
    // inactive is 2 and any other text is 0.
    if (e.stodutexti == fp::stoduTexti(fp::kStadfest, fp::HamurTengja))
        d.FasteignStada = 1;
    else if (e.stodutexti == fp::stoduTexti(fp::kOvirk, fp::HamurTengja))
        d.FasteignStada = 2;
    else
        d.FasteignStada = 0;
    // The dialog's result is not looked at, so the list is reloaded after a cancel as well.
    d.exec();

    SaekjaFasteignir();
    if (QTreeWidgetItem *valin = valinFasteign())
        lstvFasteignir->scrollToItem(valin);
}

// Deactivates the current property. Any row in lstvTIL stops it, whether the unit is linked or
// still pending, because only the row count is tested.
void frmTengjaFasteign::mnuovirkja_Click()
{
    if (lstvTIL->topLevelItemCount() > 0) {
        SynaSkilabod(
            QStringLiteral("Það verður fyrst að aftengja/flytja þær matseiningar sem eru á þessari fasteign"), 16);
        return;
    }
    const QTreeWidgetItem *eign = valinFasteign();
    if (!eign)
        return;
    const fp::Fasteignarfaersla f = fp::ovirkjunarfaersla(ft::eignarval(eign), Landnr);
    const korvall::Payload texti = fp::fasteignarfaerslaTexti(f);
    // Zero means accepted. On any other answer the lists are left as they are.
    if (SendaBeidni(VISTA_FASTEIGN, texti, 0) != 0) {
        // A refused field was named already; one held back by an earlier refusal never
        // went out, and that refusal was told.
        if (!texti.isRefused() && !korvall::useraction::lastBlocked())
            SynaSkilabod(QStringLiteral("Tókst ekki að óvirkja fasteign ") + fp::synjunarkodi(), 0);
        return;
    }
    SaekjaFasteignir();
    SaekjaTengdarEiningar();
}

// Replaces the origins of the current property with those marked in a dialog. It asks first, and
// an empty choice changes nothing.
void frmTengjaFasteign::mnuuppruni_Click()
{
    const QTreeWidgetItem *eign = valinFasteign();
    if (!eign)
        return;
    const QString fastanumer = korvall::itemTag(eign);
    if (SynaSkilabod(QStringLiteral("Endurstilla uppruna fyrir ") + eign->text(ft::EdFasteign), 4) != 6)
        return;
    QStringList uppruni;
    bool saekjaEigendur = false;
    {
        // The block ends the dialog's life before the origins are registered, so its results are
        // copied out first.
        frmVeljaUppruna p(korvall::mainWindow());
        p.Fasteign = fastanumer;
        p.Landnr = Landnr;
        p.exec();
        if (p.haettVid())
            return;
        uppruni = p.merktar();
        saekjaEigendur = p.saekjaEigendur();
    }
    if (uppruni.isEmpty()) {
        SynaSkilabod(kEkkertValid, 0);
        return;
    }
    // The status line is written only on success; this method adds no message of its own on
    // failure.
    if (fp::SkraUppruna(uppruni, fastanumer, saekjaEigendur))
        SkrifaStodulinu(QStringLiteral("Uppruna breytt fyrir F") + fastanumer);
}

// The viewer receives the property number from the row's tag, with "F" as a separate argument.
void frmTengjaFasteign::mnuskodaskannad_Click()
{
    const QTreeWidgetItem *eign = valinFasteign();
    if (!eign) {
        SynaSkilabod(QStringLiteral("Veldu fasteign til að skoða skönnuð skjöl"), 0);
        return;
    }
    korvall::openDoor(korvall::reports::doors().frmskjalalisti, QStringLiteral("Þinglýst skjöl"), QString(),
                      korvall::itemTag(eign), QStringLiteral("F"));
}

void frmTengjaFasteign::mnuskodauppruna_Click()
{
    const QTreeWidgetItem *eign = valinFasteign();
    if (!eign)
        return;
    PrentaUpprunaFasteignar(korvall::itemTag(eign), eign->text(ft::EdFasteign), 0);
}

// The question only sets a filter. Answer 6 passes true, and any other answer still goes on to
// PrentaUthlutun, with false.
void frmTengjaFasteign::cmdvottord_Click()
{
    const int svar = SynaSkilabod(QStringLiteral("Bara birta nýjar fasteignir "), 4);
    fp::PrentaUthlutun(BirtLandnr, QString(), fp::UthlutunSkjar, svar == 6);
}
