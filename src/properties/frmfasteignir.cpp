/*
 * Lists a parcel's properties for one valuation part and makes new ones from the rows the user
 * selects. Each fetch rebuilds the tree from the choice of veljaFasteignirMatshluta, which also
 * decides selection, focus and the state of the check box. The tree is then the window's only
 * store: making a property and the allocated-number list both read their values back from its rows
 * and tags. A successful making fetches the list again, while a refused one leaves rows and
 * selection as they were. Landnr and the part must be set before the window is shown, since the
 * first show event loads it.
 */
#include "frmfasteignir.h"

#include "faerslur.h"
#include "fasteignabeidnir.h"
#include "fasteignalina.h"
#include "fasteignirmatshluta.h"
#include "frame.h"
#include "frmfjoldi.h"
#include "keyeditems.h"
#include "msgbox.h"
#include "opidform.h"
#include "synjunarkodi.h"
#include "transactions.h"
#include "twips.h"
#include "useraction.h"
#include "uthlutun.h"
#include "wholeaction.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace fp = korvall::properties;
using korvall::fromTwips;

namespace {

// Columns of lstvFasteignir: the text and sub items 1 to 8.
enum FasteignaDalkur { DalkurFasteign = 0, DalkurMerking, DalkurHeit, DalkurLandnr, DalkurIst120, DalkurFlokkun,
                       // The order must match both the header labels and the texts given to
                       // addKeyedItem. Two columns hold a land number: DalkurLandnr the one shown,
                       // DalkurLandnrInnra the key that is compared with Landnr.
                       DalkurHeinum, DalkurStada, DalkurLandnrInnra };

const QString kFasteignirCaption = QStringLiteral("Fasteignir");

QPushButton *fasteignirHnappur(const QString &texti, const QString &nafn, const QString &abending, QWidget *parent)
{
    auto *b = new QPushButton(texti, parent);
    b->setObjectName(nafn);
    b->setToolTip(abending);
    // With autoDefault off, a button that gets the focus does not take over the Enter key from the
    // default button, "Til baka".
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmFasteignir::frmFasteignir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFasteignir"));
    setWindowTitle(kFasteignirCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_lstv = new QTreeWidget(this);
    m_lstv->setObjectName(QStringLiteral("lstvFasteignir"));
    m_lstv->setRootIsDecorated(false);
    m_lstv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstv->setHeaderLabels({QStringLiteral("Fasteign"), QStringLiteral("Merking"), QStringLiteral("Heit"),
                             QStringLiteral("Landnr"), QStringLiteral("ist120"), QStringLiteral("flokkun"),
                             QStringLiteral("heinum"), QStringLiteral("Staða"), QStringLiteral("landnr")});
    m_lstv->setToolTip(QStringLiteral("Ef stofna á nýja.  Veldu þá þær sem á að stofna uppúr.  Haldið niðri ctrl "
                                      "(ef ekki samliggjandi) eða shift (ef samliggjandi) ef velja á fleiri en eina."));
    m_chk = new QCheckBox(QStringLiteral("Sjá allar fasteignir á landeign"), this);
    m_chk->setObjectName(QStringLiteral("chksjaadramhl"));
    m_cmdvottord = fasteignirHnappur(QStringLiteral("Afhending fasteignanúmera"), QStringLiteral("cmdvottord"),
                           QStringLiteral("Listi yfir úthlutuð fasteignanúmer"), this);
    m_cmdNyFasteign = fasteignirHnappur(QStringLiteral("Stofna nýja fasteign"), QStringLiteral("cmdNyFasteign"),
                              QStringLiteral("Stofna nýja fasteign (veldu þá eða þær fasteignir sem á að stofna "
                                             "uppúr)"),
                              this);
    m_cmdtilbaka = fasteignirHnappur(QStringLiteral("Til baka"), QStringLiteral("cmdtilbaka"), QString(), this);
    m_cmdtilbaka->setDefault(true);
    m_label_FraSvfn = new QLabel(QStringLiteral("sveitarfélag"), this);
    m_label_FraSvfn->setObjectName(QStringLiteral("Label_FraSvfn"));
    // Never shown in this window: the label only carries the municipality's name, which
    // sveitarfelag() reads back.
    m_label_FraSvfn->hide();

    auto *hnappar = new QHBoxLayout;
    hnappar->addWidget(m_cmdvottord);
    hnappar->addWidget(m_cmdNyFasteign);
    hnappar->addStretch();
    hnappar->addWidget(m_cmdtilbaka);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lstv);
    layout->addWidget(m_chk);
    layout->addLayout(hnappar);
    setFixedSize(fromTwips(7740), fromTwips(6960));

    connect(m_chk, &QCheckBox::toggled, this, &frmFasteignir::chksjaadramhl_Click);
    connect(m_cmdNyFasteign, &QPushButton::clicked, this, &frmFasteignir::cmdNyFasteign_Click);
    connect(m_cmdvottord, &QPushButton::clicked, this, &frmFasteignir::cmdvottord_Click);
    connect(m_cmdtilbaka, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFasteignir::Opna(const QString &landnr, const QString &birtLandnr, const QString &mhl,
                         const QString &sveitarfelag)
{
    frmFasteignir w(korvall::mainWindow());
    w.Landnr = landnr;
    w.BirtLandnr = birtLandnr;
    w.setCmhl(mhl);
    w.m_label_FraSvfn->setText(sveitarfelag);
    // Points at a window on the stack, so it has to be cleared before this function returns. exec
    // blocks until the dialog closes, which keeps the pointer valid for as long as it is set.
    gOpidForm = &w;
    MidjaGlugga(&w);
    w.exec();
    gOpidForm = nullptr;
}

QString frmFasteignir::sveitarfelag() const
{
    return m_label_FraSvfn->text();
}

// Returns the rows now in the tree, selected or not, so the result follows the check box. The
// property number comes from the item's tag, since column 0 holds only the number as shown.
QList<fp::UthlutunarGluggi::Eign> frmFasteignir::fasteignir() const
{
    QList<Eign> eignir;
    for (int i = 0; i < m_lstv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_lstv->topLevelItem(i);
        Eign e;
        e.birtNumer = row->text(DalkurFasteign);
        e.fastanumer = korvall::itemTag(row);
        e.merking = row->text(DalkurMerking);
        e.stadfang = row->text(DalkurHeit);
        e.stada = row->text(DalkurStada);
        eignir << e;
    }
    return eignir;
}

void frmFasteignir::showEvent(QShowEvent *event)
{
    // Landnr and the part are set after construction, so loading waits for the first show; later
    // show events must not rebuild the list and lose the user's selection.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmFasteignir::Form_Load()
{
    SaekjaFasteignir();
    setWindowTitle(kFasteignirCaption + QStringLiteral(" fyrir mhl ") + m_cmhl);
}

// Runs at loading, when the check box is toggled and after new properties are made. Whatever the
// user had selected is replaced by the selection that veljaFasteignirMatshluta proposes.
void frmFasteignir::SaekjaFasteignir()
{
    // Ticking the box below emits toggled, which would start a second fetch in the middle of this
    // one. Every way out has to clear the flag again, or the check box would stop working.
    erAdSaekja = true;
    m_lstv->clear();
    const fp::Fasteignalisti listi = fp::LesaFasteignalista(Landnr, fp::HamurMatshluti);
    if (listi.requestFailed) {
        erAdSaekja = false;
        return;
    }
    const fp::FasteignirMatshluta val = fp::veljaFasteignirMatshluta(listi.linur, Landnr, m_cmhl, m_chk->isChecked());
    if (val.merkjaAllar)
        m_chk->setChecked(true);
    for (const fp::SyndFasteign &s : val.linur) {
        const fp::Fasteignalina &f = s.lina;
        // The key is "K" and the property number, and the bare number goes along as the tag. A
        // null result means that the key is already in the tree.
        QTreeWidgetItem *row = korvall::addKeyedItem(
            m_lstv, QLatin1Char('K') + f.fastanumer,
            {f.birtFastanumer, f.Merking, f.Stadfang, f.birtLandnr, f.ist120, f.flokkun, f.heinum,
             fp::stoduTexti(f.stada, fp::HamurMatshluti), f.landnr},
            f.fastanumer);
        if (!row) {
            // A property listed twice: the rows so far stay.
            erAdSaekja = false;
            SynaSkilabod(fp::tvitekinFasteign(f.birtFastanumer), 48);
            return;
        }
        // Selection belongs to the tree widget, so it can be set only now that the item has been
        // added.
        row->setSelected(s.valin);
    }
    if (val.fokus >= 0) {
        QTreeWidgetItem *fokus = m_lstv->topLevelItem(val.fokus);
        // NoUpdate moves the focus without touching the selection. The default would select the
        // focused row alone and drop the other origins selected above.
        m_lstv->setCurrentItem(fokus, 0, QItemSelectionModel::NoUpdate);
        m_lstv->scrollToItem(fokus);
    }
    // The focused row lies on another parcel: the view stays on the whole parcel.
    if (val.felaHak)
        m_chk->hide();
    erAdSaekja = false;
}

void frmFasteignir::chksjaadramhl_Click()
{
    if (!erAdSaekja)
        SaekjaFasteignir();
}

// Rows keep the status only as text, so the text is compared with what stoduTexti gives for
// kOstadfest. The mode must be the one used when filling the rows. selectedItems returns a list of
// its own, so deselecting inside the loop does not disturb it.
bool frmFasteignir::AfveljaOstadfestar()
{
    bool afvalid = false;
    const QString ostadfest = fp::stoduTexti(fp::kOstadfest, fp::HamurMatshluti);
    for (QTreeWidgetItem *row : m_lstv->selectedItems()) {
        if (row->text(DalkurStada) == ostadfest) {
            row->setSelected(false);
            afvalid = true;
        }
    }
    return afvalid;
}

// Checks the selection, asks how many properties to make and hands the origins to StofnaUrUppruna.
// The selected rows give the origins, but the focused row alone gives the class, flokkun and
// heinum of the new property.
void frmFasteignir::cmdNyFasteign_Click()
{
    const QTreeWidgetItem *fokus = m_lstv->currentItem();
    // Nothing selected is no origin either.
    if (!fokus || m_lstv->selectedItems().isEmpty()) {
        SynaSkilabod(QStringLiteral("Veldu eina eða fleiri fasteignir sem uppruna fyrir nýju fasteignina"), 0);
        return;
    }
    if (AfveljaOstadfestar()) {
        // An unconfirmed property cannot be an origin.
        SynaSkilabod(QStringLiteral("Ath ekki hægt að stofna nýja fasteign upp úr óstaðfestri fasteign."), 48);
        // Stops even when confirmed rows are still selected. The unconfirmed ones are now
        // deselected, so a second click goes on with the rest.
        return;
    }
    QStringList uppruni;
    QStringList textar;
    // Walks the tree rather than selectedItems, so the origins are sent and named in the order of
    // the list and not in the order they were clicked.
    for (int i = 0; i < m_lstv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_lstv->topLevelItem(i);
        if (!row->isSelected())
            continue;
        uppruni << korvall::itemTag(row);
        textar << row->text(DalkurFasteign);
    }
    const int svar = SynaSkilabod(QStringLiteral("Stofna fasteign uppúr eftirfarandi fasteignum ")
                                      + textar.join(QStringLiteral("\r\n")),
                                  3, QStringLiteral("Stofna nýja fasteign"), QString(),
                                  QStringLiteral("Stofna fleiri en eina"));
    int fjoldi = 0;
    // Answer 6 makes one property and 7 asks for the number. Any other answer, or a number below
    // 1, ends here with nothing sent.
    if (svar == 6) {
        fjoldi = 1;
    } else if (svar == 7) {
        fjoldi = frmfjoldi::FaFjoldann(1, this);
        if (fjoldi < 1)
            return;
    } else {
        return;
    }
    // The name number of an origin on another parcel is not this parcel's.
    const QString heinum = fokus->text(DalkurLandnrInnra) == Landnr ? fokus->text(DalkurHeinum) : QStringLiteral("  ");
    if (StofnaUrUppruna(uppruni, fokus->text(DalkurIst120), fokus->text(DalkurFlokkun), heinum, fjoldi))
        SaekjaFasteignir();
}

// Goes in three steps: check the request, upload the origins, send the request. Returns true only
// when the send gives 0, and the caller fetches the list again only then.
bool frmFasteignir::StofnaUrUppruna(const QStringList &uppruni, const QString &ist120, const QString &flokkun,
                                    const QString &heinum, int fjoldi)
{
    const QString svid = fp::upprunaSvid(uppruni);
    const korvall::Payload texti = fp::nyjarFasteignirTexti(Landnr, heinum, svid, m_cmhl, ist120, flokkun, fjoldi);
    // The request is checked before the origins go up: a refused field sends nothing.
    korvall::WholeAction stofnun;
    if (!stofnun.check(texti).passes())
        return false;
    // The server takes the origins from the upload: refused, they are told as a
    // refused making is (a character the upload cannot carry was told already).
    if (!skrifalangan(fp::upprunaTexti(uppruni))) {
        if (korvall::useraction::failed() && !korvall::useraction::lastBlocked())
            SynaSkilabod(QStringLiteral("Tókst ekki að breyta/búa til fasteign ") + fp::synjunarkodi(), 0);
        return false;
    }
    if (stofnun.send(STOFNA_UR_UPPRUNA, texti, 0) == 0)
        return true;
    // One held back by an earlier refusal never went out: that refusal was told.
    if (!korvall::useraction::lastBlocked())
        SynaSkilabod(QStringLiteral("Tókst ekki að breyta/búa til fasteign ") + fp::synjunarkodi(), 0);
    return false;
}

// The answer only sets the last argument: 6 limits the list to new properties, and any other
// answer still opens it, with all of them.
void frmFasteignir::cmdvottord_Click()
{
    const int svar = SynaSkilabod(QStringLiteral("Bara birta nýjar fasteignir "), 4);
    fp::PrentaUthlutun(BirtLandnr, m_cmhl, fp::UthlutunSkjar, svar == 6);
}
