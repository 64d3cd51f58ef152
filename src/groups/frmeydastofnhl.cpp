#include "frmeydastofnhl.h"
#include "databaseowner.h"
#include "ui_frmeydastofnhl.h"

#include "deliverydoors.h"
#include "eyding.h"
#include "faerslur.h"
#include "frame.h"
#include "groupcheck.h"
#include "groupsdoors.h"
#include "landdoors.h"
#include "lodastada.h"
#include "lookups.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "pendingactions.h"
#include "requeststatus.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "transactions.h"
#include "useraction.h"
#include "wholeaction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QPointer>

#include <optional>


namespace {

constexpr int kDalkar = 6;
constexpr int kRadir = 500;
constexpr int kAhrifaLina = 256;

// Grid cells the actions read: the parcel's land number and its name.
constexpr int kLandnrDalkur = 1, kHeitiDalkur = 3, kLandnrRod = 2;

// While the window is loaded the delivery window can tell (gEydingarstada().hladinn).
class Hladinn
{
public:
    Hladinn() { korvall::groups::gEydingarstada().hladinn = true; }
    ~Hladinn()
    {
        korvall::groups::gEydingarstada().hladinn = false;
        korvall::groups::gEydingarstada().VerdurAdStadfesta = false;
    }
};

// The register view and the parcel form of the deleted parcel close, when they are loaded.
void lokaLandeign()
{
    korvall::land::ParcelViewWindow *ekkert = nullptr;
    if (auto *w = korvall::askDoor(korvall::land::doors().LandOpinn, ekkert))
        w->Command5_Click();
}

void lokaStofnhluta()
{
    korvall::land::ParcelFormWindow *ekkert = nullptr;
    if (auto *w = korvall::askDoor(korvall::land::doors().Stofn2Opinn, ekkert))
        w->unload();
}

} // namespace

frmEydaStofnhl::frmEydaStofnhl(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmEydaStofnhl>())
{
    ui->setupUi(this);
    ui->sprStofnhl->setMaxCols(kDalkar);
    ui->sprStofnhl->setMaxRows(kRadir);
    ui->sprStofnhl->setOperationMode(korvall::SpreadGrid::ReadOnly);
    ui->sprStofnhl->setShadowColor(gSkuggalitur);
    // The list brings its own headings; the third column carries names.
    for (int col = 1; col <= kDalkar; ++col)
        ui->sprStofnhl->setColWidth(col, col == 3 ? 26 : 12);
    ui->cmbDelSkyr->setCurrentIndex(-1);
    connect(ui->butEyda, &QPushButton::clicked, this, &frmEydaStofnhl::butEyda_Click);
    connect(ui->butTilkSysl, &QPushButton::clicked, this, &frmEydaStofnhl::butTilkSysl_Click);
    connect(ui->butTilbaka, &QPushButton::clicked, this, &frmEydaStofnhl::butTilbaka_Click);
    StillaGlugga(this);
}

frmEydaStofnhl::~frmEydaStofnhl() = default;

bool &frmEydaStofnhl::VerdurAdStadfesta()
{
    return korvall::groups::gEydingarstada().VerdurAdStadfesta;
}

korvall::SpreadGrid *frmEydaStofnhl::sprStofnhl() const { return ui->sprStofnhl; }
QComboBox *frmEydaStofnhl::cmbDelSkyr() const { return ui->cmbDelSkyr; }
QLineEdit *frmEydaStofnhl::txtNanar() const { return ui->txtNanar; }
QLabel *frmEydaStofnhl::lblandnr() const { return ui->lblandnr; }
QPushButton *frmEydaStofnhl::butEyda() const { return ui->butEyda; }
QPushButton *frmEydaStofnhl::butTilkSysl() const { return ui->butTilkSysl; }
QPushButton *frmEydaStofnhl::butTilbaka() const { return ui->butTilbaka; }

bool frmEydaStofnhl::undirbua(const QString &landnr, const QString &birtLandnr)
{
    using korvall::groups::Eydingarahrif;
    VerdurAdStadfesta() = false;
    ui->lblandnr->setText(birtLandnr);
    ui->lblandnr->setProperty("tag", landnr);
    bool E = false, V = false;

    if (SendaBeidni(LISTA_EYDINGARAHRIF, korvall::Payload().key(landnr), gListaflagg) == 0) {
        setWindowTitle(QStringLiteral("Eyða stofnhluta ") + birtLandnr);
        korvall::SpreadGrid *grid = ui->sprStofnhl;
        QString line;
        for (int i = 1; LesaLinu(line, kAhrifaLina) == 0; ++i) {
            const Eydingarahrif a = Eydingarahrif::lesa(line);
            if (grid->maxRows() < i)
                grid->setMaxRows(i);
            grid->setClipText(1, i, grid->maxCols(), i, a.texti);
            grid->setRowForeColorNumber(i, a.litur);
            if (a.tegund == QStringLiteral("H"))
                grid->setRowBackColor(i, gSkuggalitur);
            else
                grid->setRowBackColorNumber(i, a.bakgrunnur);
            E = E || a.tegund == QStringLiteral("E");
            V = V || a.tegund == QStringLiteral("V");
        }
    }

    korvall::groups::FyllaAstaedulista(ui->cmbDelSkyr, QStringLiteral("STOFNHL"), QStringLiteral("E"));
    ui->cmbDelSkyr->setCurrentIndex(-1);

    // A parcel no working database knows (SQL code 100) is free; a state that could
    // not be read otherwise is neither free nor the user's own: stop here.
    std::optional<int> stada = AthugaStoduLodar(landnr.trimmed(), 0);
    if (!stada && leadingNumber(gSvarstada.Villukodi()) == 100)
        stada = 0;
    if (!stada)
        return false;
    int h = *stada;
    if (h == gNotandanr) {
        VerdurAdStadfesta() = true;
        h = 0;
    }

    gMaBreyta = HefurRettindi(int16_t(gNotandanr), QStringLiteral("STADFESTA_STOFNHLUTA"), ATHUGA_RETTINDI, landnr);
    const korvall::groups::Eydingarkostir k = korvall::groups::eydingarkostir(h, E, V, gMaBreyta != 0);
    if (!k.synaGlugga) {
        SynaSkilabod(QStringLiteral("Ekki hægt að eyða þessari landeign beint úr vinnugrunni"));
        return false;
    }
    ui->butEyda->setEnabled(k.eyda);
    ui->butTilkSysl->setVisible(k.tilkynna);
    blSendakvd = k.blSendakvd;
    if (k.sendaHvelvang)
        ui->butTilkSysl->setText(QStringLiteral("Senda Hvelvang til eyðingar"));
    return true;
}

QString frmEydaStofnhl::landnr() const
{
    return ui->lblandnr->property("tag").toString();
}

korvall::Payload frmEydaStofnhl::faersla() const
{
    return korvall::groups::eydingarfaersla(landnr(), gNotandanr, ui->cmbDelSkyr->currentText(),
                                            ui->txtNanar->text());
}

bool frmEydaStofnhl::athuga()
{
    if (ui->cmbDelSkyr->currentIndex() < 0) {
        SynaSkilabod(QStringLiteral("Vantar að velja skýringu"));
        return false;
    }
    if (ui->cmbDelSkyr->currentData().toInt() == 1 && ui->txtNanar->text().trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Vantar nánari skýringu"));
        return false;
    }
    if (ui->sprStofnhl->text(kLandnrDalkur, kLandnrRod).trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Fann ekki landeignanúmer"));
        return false;
    }
    return true;
}

void frmEydaStofnhl::butEyda_Click()
{
    if (!athuga())
        return;
    const QString lnr = landnr();
    const korvall::Payload faersla = this->faersla();
    // Every record the deletion may send is checked before anything goes; the origin's
    // pending confirmation with a stand-in for the origin that 785 tells.
    korvall::WholeAction eyding;
    eyding.check(faersla).check(korvall::groups::uppruniStadfestingar(QStringLiteral("0")));
    if (!eyding.passes())
        return;
    const bool nyLandeign = ErAdeinsIVinnugrunni(korvall::Payload().key(lnr));

    if (VerdurAdStadfesta() && !nyLandeign) {
        // The parcel is also in the register: it is confirmed there first. Without the
        // delivery window that is as if the user went back from it.
        const auto &door = korvall::delivery::doors().UndirbuaAfhendingu;
        if (door)
            door(lnr, ui->sprStofnhl->text(kHeitiDalkur, kLandnrRod), FaSveitarfelag(lnr, QStringLiteral("L")), 3,
                 ui->lblandnr->text());
        else
            korvall::windowNotYetAvailable(QStringLiteral("Staðfesta í fasteignaskrá"));
        if (!door || !VerdurAdStadfesta()) {
            ui->butEyda->setEnabled(false);
            return;
        }
    }
    VerdurAdStadfesta() = false;

    QString uppruni;
    bool laga = false;
    QString upprunaSynjun; // the origin's refused fix, told with the deletion
    // The bookkeeping stands even if the deletion below fails; a refused fix of the
    // origin is told with it and the deletion goes on.
    if (nyLandeign)
        korvall::groups::YfirfaraUppruna(lnr, uppruni, laga, &upprunaSynjun);

    if (eyding.send(EYDA_STOFNHLUTA, faersla, 0) != 0) {
        // Held back, or refused in the result field: the wire tells the refusal by its
        // cause, never as SQL code -1 or 0.
        if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaKodaskilabod(105);
        return;
    }
    gAdgerdKodi = EYDA_STOFNHLUTA;
    lokaLandeign();
    accept();

    if (nyLandeign && laga) {
        const QString lagaTexti = QStringLiteral("Ath að laga stærð upprunalandeignar(") + uppruni + u')';
        // The parcel is deleted already: a refused pending confirmation of the origin
        // is told with that, in one message.
        const bool skrad = uppruni.isEmpty()
            || eyding.send(SKRA_BIDANDI_ADGERD, korvall::groups::uppruniStadfestingar(uppruni), 0) == 0;
        if (skrad)
            SynaSkilabod(lagaTexti);
        else
            SynaSkilabod(QStringLiteral("Landeign ") + ui->lblandnr->text()
                         + QStringLiteral(" var eytt, en biðaðgerðin Staðfesta var ekki skráð á upprunalandeign ")
                         + uppruni + QStringLiteral(". ") + lagaTexti);
    }
    if (korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub(); hub && hub->widget()->isVisible())
        hub->butTilbaka_Click();
    // Told last, after the hub has gone back. The parcel is deleted: a refused fix of
    // the origin is named beside that, not in its place.
    if (upprunaSynjun.isEmpty())
        SynaKodaskilabod(111);
    else
        SkrifaStodulinu(QStringLiteral("Færslu eytt; ") + upprunaSynjun);
}

void frmEydaStofnhl::butTilkSysl_Click()
{
    if (!athuga())
        return;
    const QString lnr = landnr();
    const korvall::Payload faersla = this->faersla();
    const korvall::Payload tilkynning = korvall::groups::eydingartilkynning(
        gNotandanr, lnr, ui->cmbDelSkyr->currentText(), ui->txtNanar->text());
    // The notice and what follows it are checked before the notice goes.
    korvall::WholeAction tilkynna;
    tilkynna.check(faersla).check(blSendakvd ? tilkynning : faersla);
    if (!tilkynna.passes())
        return;

    int tekid = 0;
    ListaSafn medlimir;
    if (korvall::askDoor(korvall::worklists::doors().BirtaHopvinnslu, false, lnr, 0, false, 0)
        && AthugaHop(lnr, 1, true, tekid, medlimir) && tekid == 0) {
        SynaSkilabod(QStringLiteral("Það þarf að staðfesta hinar landeignirnar fyrst, áður en þessari er eytt"));
        reject();
        return;
    }
    if (gFaerslaOpin) {
        SynaSkilabod(QStringLiteral("Það er transaction í gangi.  Ekki hægt að halda áfram með þetta"));
        return;
    }

    if (tilkynna.send(SKRA_EYDINGARTILKYNNINGU, faersla, 0) != 0) {
        if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaKodaskilabod(105);
        reject();
        return;
    }
    korvall::selectDatabase(1);
    // The notice and the parcel's end are the working database's, to the switch back.
    std::optional<korvall::DatabaseStep> vinnugrunnur;
    vinnugrunnur.emplace("the deletion's notice", 1);
    // The outcome's status message is told after the switch back, with the SQL code of
    // the failed request: a notice that did not go through must not pass unseen.
    int skilabod = 0;
    if (blSendakvd) {
        if (tilkynna.send(AFHENDA_SKRARHALDARA, tilkynning, 1) != 0)
            skilabod = 128;
    } else if (tilkynna.send(MERKJA_LANDEIGN_EYDDA, faersla, 0) != 0) {
        skilabod = 105;
    } else {
        skilabod = 111;
    }
    const bool lokid = skilabod == 0 || skilabod == 111;
    // A refusal in the result field, or a request held back, has no SQL code to tell:
    // the wire tells it by its cause.
    if (!lokid && (korvall::useraction::lastBlocked() || !korvall::lastRequestFailed()))
        skilabod = 0;
    // 105 and 128 tell the SQL code of the failed request, not of the switch.
    const Svarstada stada = gSvarstada;
    lokaLandeign();
    if (lokid) {
        lokaStofnhluta();
        if (korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub())
            hub->Unload();
    }
    vinnugrunnur.reset();
    // Back to the register, unless the hub (its deletion refused) or another window
    // still holds the working database, or a working-data window is kept open on it.
    if (!korvall::workingDatabase::keptByOthers(this))
        korvall::selectDatabase(0);
    if (skilabod != 0) {
        const Svarstada nu = gSvarstada;
        gSvarstada = stada;
        SynaKodaskilabod(skilabod);
        gSvarstada = nu;
    }
    accept();
}

void frmEydaStofnhl::butTilbaka_Click()
{
    reject();
}

void UndirbuaEydingu(const QString &landnr, const QString &birtLandnr)
{
    Hladinn hladinn;
    frmEydaStofnhl gluggi;
    if (gluggi.undirbua(landnr, birtLandnr))
        gluggi.exec();
}
