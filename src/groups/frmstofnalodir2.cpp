#include "frmstofnalodir2.h"

#include "activation.h"
#include "deferredmove.h"
#include "faerslur.h"
#include "frame.h"
#include "grouprefusal.h"
#include "messages.h"
#include "wholeaction.h"
#include "textutils.h"
#include "frmnotk.h"
#include "gjaldtaka.h"
#include "gotur.h"
#include "groupcheck.h"
#include "landdoors.h"
#include "landrecord.h"
#include "lookups.h"
#include "mathead.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "oracle.h"
#include "pendingactions.h"
#include "radnumer.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "useraction.h"
#include "yfirlitloda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using korvall::SpreadGrid;
using namespace korvall::groups;
namespace land = korvall::land;

namespace {

const QString kHeitiHnappur = QStringLiteral("Heiti landeignar");
const QString kHnitHnappur = QStringLiteral("Hnit staðfangs");
const QString kNotkunLeidbeining = QStringLiteral("Ýtið á ? til að fá lista yfir notkunarkóða");
const QString kByggdLeidbeining = QStringLiteral("Ýtið á ? til að fá lista yfir byggðir og sveitarfélög");
const QString kStadfesta = QStringLiteral("Staðfesta");
// What a parcel made lacks, as the status line names it when the window is left.
const QString kVantarAdgerd = QStringLiteral("aðgerðina Staðfesta");
const QString kVantarHop = QStringLiteral("vinnsluhóp");
const QString kVantarFaerslu = QStringLiteral("landeignarfærslu");
const QString kVantarGjaldtoku = QStringLiteral("gjaldtöku");
const QString kVantarStadgreini = QStringLiteral("staðgreini");
const QColor kGult(255, 255, 0);
const QColor kLjosgraent(0x80, 0xff, 0x80);

// A failed step's own message, unless the frame has told the server's code already.
void segjaFra(const QString &texti)
{
    if (!korvall::sqlCodeTold())
        SynaSkilabod(texti, 0);
}

} // namespace

FrmStofnaLodir2::FrmStofnaLodir2(const StofnaLodirGogn &gogn, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmStofnaLodir2"));
    setWindowTitle(QStringLiteral("Stofna landeignir"));
    byggja();
    hlada(gogn);
}

FrmStofnaLodir2::~FrmStofnaLodir2() = default;

StofnaLodirSvar FrmStofnaLodir2::opna(const StofnaLodirGogn &gogn)
{
    QWidget *yfir = gogn.upprunagluggi ? gogn.upprunagluggi->window() : QApplication::activeWindow();
    FrmStofnaLodir2 w(gogn, yfir);
    w.exec();
    StofnaLodirSvar svar(w.txtFFlmal());
    svar.hafnad = w.hafnad();
    return svar;
}

void FrmStofnaLodir2::byggja()
{
    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto button = [this](const char *name, const QString &text, const QString &tip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };

    QLabel *label2 = label("Label2", QStringLiteral("Sveitarfélag og byggð"));
    lbSveitarfelag = label("lbSveitarfelag", QStringLiteral("0000-00"));
    lblSveitarfelagHeiti = label("lblSveitarfelagHeiti", QString());
    QLabel *label3 = label("Label3", QStringLiteral("Stærð upprunalandeignar eftir úrtöku:"));
    lblStaerd = label("lblStaerd", QStringLiteral("0 he"));
    QLabel *label4 = label("Label4", QStringLiteral("Málsnúmer:"));
    lblMalsnumer = label("lblMalsnumer", QStringLiteral("0"));
    QLabel *label5 = label("Label5", QStringLiteral("Til að fá nýja línu ýtið á píla niður eða tab út línuna."));
    lblnotkun = label("lblnotkun", kNotkunLeidbeining);
    QFont feitt = lblnotkun->font();
    feitt.setBold(true);
    lblnotkun->setFont(feitt);
    lblnotkun->setAlignment(Qt::AlignCenter);
    // The hint keeps its line while hidden: coming and going it must not move the grid
    // under the user's mouse.
    QSizePolicy holdsItsPlace = lblnotkun->sizePolicy();
    holdsItsPlace.setRetainSizeWhenHidden(true);
    lblnotkun->setSizePolicy(holdsItsPlace);
    lblnotkun->hide();

    cmdPrenta = button("cmdPrenta", QStringLiteral("&Yfirlit"), QStringLiteral("Prentar yfirlit yfir stofnaðar landeignir"));
    cmdPrenta->hide();
    cmdStadfesta = button("cmdStadfesta", QStringLiteral("&Staðfesta"),
                          QStringLiteral("Stofnar landeignir og heiti (eða breytingar)"));
    cmdTilbaka = button("cmdTilbaka", QStringLiteral("Til baka"),
                        QStringLiteral("Ef það hefur ekki verið staðfest þá tapast þær upplýsingar sem hafa verið "
                                       "skráðar."));

    sprLodir = new SpreadGrid(this);
    sprLodir->setObjectName(QStringLiteral("sprLodir"));
    sprLodir->setMaxCols(Lodir::Count);
    const QStringList heads = lodirDalkaheiti();
    for (int c = 1; c <= Lodir::Count; ++c)
        sprLodir->setHeadText(c, heads.at(c - 1));
    using korvall::CellFormat;
    sprLodir->setColumnFormat(Lodir::Svfnb, CellFormat::text(7));
    sprLodir->setColumnFormat(Lodir::Heiti, CellFormat::button(kHeitiHnappur));
    // The number columns take what the parcel record sends in them.
    const auto dalkssnid = [](const korvall::FieldForm &f) {
        return f.kind() == korvall::FieldForm::Kind::Whole ? CellFormat::integer(f.minimum(), f.maximum())
                                                           : CellFormat::number(f.decimals(), f.minimum(), f.maximum());
    };
    sprLodir->setColumnFormat(Lodir::Notkun, dalkssnid(notkunField().form));
    sprLodir->setColumnFormat(Lodir::Flatarmal, dalkssnid(flatarmalField().form));
    sprLodir->setColumnFormat(Lodir::Eining, CellFormat::combo({QStringLiteral("m²"), QStringLiteral("ha")}));
    sprLodir->setColumnFormat(Lodir::Lodnr, CellFormat::text(8));
    sprLodir->setColumnFormat(Lodir::Nytingarhlutfall, dalkssnid(nytingarhlutfallField().form));
    sprLodir->setColumnFormat(Lodir::Hnit, CellFormat::button(kHnitHnappur));
    sprLodir->setColumnFormat(Lodir::Gjaldtaka, CellFormat::combo({QStringLiteral("Já"), QStringLiteral("Nei")}));
    sprLodir->setColumnFormat(Lodir::Skyring, CellFormat::text(60));
    const double breiddir[] = {9, 10, 9, 24, 7, 13, 11, 7, 12, 13, 15, 9, 20, 9};
    for (int c = 1; c <= Lodir::Count; ++c)
        sprLodir->setColWidth(c, breiddir[c - 1]);
    sprLodir->setColHidden(Lodir::BirtLandnr, true);
    sprLodir->setColHidden(Lodir::Heinum, true);
    sprLodir->setColHidden(Lodir::Landnr, true);

    auto *efst = new QGridLayout;
    efst->addWidget(label2, 0, 0);
    efst->addWidget(lbSveitarfelag, 0, 1);
    efst->addWidget(lblSveitarfelagHeiti, 0, 2);
    efst->addWidget(label4, 0, 4);
    efst->addWidget(lblMalsnumer, 0, 5);
    efst->addWidget(label3, 1, 0);
    efst->addWidget(lblStaerd, 1, 1, 1, 2);
    efst->setColumnStretch(3, 1);

    auto *nedst = new QHBoxLayout;
    nedst->addWidget(label5);
    nedst->addStretch();
    nedst->addWidget(cmdPrenta);
    nedst->addWidget(cmdStadfesta);
    nedst->addWidget(cmdTilbaka);

    auto *allt = new QVBoxLayout(this);
    allt->addLayout(efst);
    allt->addWidget(lblnotkun);
    allt->addWidget(sprLodir, 1);
    allt->addLayout(nedst);
    resize(1080, 380);

    connect(cmdStadfesta, &QPushButton::clicked, this, &FrmStofnaLodir2::cmdStadfesta_Click);
    connect(cmdTilbaka, &QPushButton::clicked, this, &FrmStofnaLodir2::cmdTilbaka_Click);
    connect(cmdPrenta, &QPushButton::clicked, this, &FrmStofnaLodir2::cmdPrenta_Click);
    connect(sprLodir, &SpreadGrid::advance, this, [this](bool forward) {
        if (forward)
            baetaVidRod();
    });
    connect(sprLodir, &SpreadGrid::buttonClicked, this,
            [this](int col, int row, int) { sprLodir_ButtonClicked(col, row); });
    connect(sprLodir, &SpreadGrid::change, this, &FrmStofnaLodir2::sprLodir_Change);
    connect(sprLodir, &SpreadGrid::keyDown, this, &FrmStofnaLodir2::sprLodir_KeyDown);
    connect(sprLodir, &SpreadGrid::editMode, this, [this](int col, int row, int mode, bool) {
        if (mode != 1 || (col != Lodir::Flatarmal && col != Lodir::Lodnr))
            return;
        if (QWidget *editor = sprLodir->indexWidget(sprLodir->model()->index(row - 1, col - 1)))
            editor->installEventFilter(this);
    });
    connect(sprLodir, &SpreadGrid::keyPress, this, &FrmStofnaLodir2::sprLodir_KeyPress);
    connect(sprLodir, &SpreadGrid::leaveCell, this,
            [this](int, int, int newCol, int newRow, bool *) { sprLodir_LeaveCell(newCol, newRow); });
}

void FrmStofnaLodir2::hlada(const StofnaLodirGogn &g)
{
    HeitiLodar = g.HeitiLodar;
    Husnumer = g.Husnumer;
    Upprunaland = g.Upprunaland;
    BirtUpprunaland = g.BirtUpprunaland;
    gStaerdLodar = g.gStaerdLodar;
    gLodarEining = g.gLodarEining;
    byrjairod = std::max(2, g.byrjairod);
    m_upprunagluggi = g.upprunagluggi;
    m_txtFFlmal = g.gStaerdLodar;
    if (!g.caption.isEmpty())
        setWindowTitle(g.caption);
    lbSveitarfelag->setText(g.lbSveitarfelag);
    lblSveitarfelagHeiti->setText(g.lblSveitarfelagHeiti);
    lblStaerd->setText(g.lblStaerd);

    QStringList gerdir = g.gerdir;
    sprLodir->setColumnFormat(Lodir::Gerd, korvall::CellFormat::combo(gerdir));

    // No record of an earlier window stays: the rows here are new.
    land::gHeitiSafn().clear();
    land::gHnitSafn().clear();
    m_radnumer.clear();
    // The origin's case, which its form made current: never another parcel's.
    lblMalsnumer->setText(QString::number(korvall::malsnrLandeignar(Upprunaland)));
    m_maLoka = true;

    sprLodir->setMaxRows(int(g.rows.size()));
    for (int r = 1; r <= g.rows.size(); ++r) {
        const QStringList &cells = g.rows.at(r - 1);
        for (int c = 1; c <= Lodir::Count; ++c) {
            const QString t = cells.value(c - 1);
            if (c == Lodir::Heiti) {
                if (!t.isEmpty())
                    sprLodir->setCellFormat(c, r, korvall::CellFormat::button(t));
                sprLodir->setValue(c, r, t);
            } else if (c != Lodir::Hnit) {
                sprLodir->setText(c, r, t);
            }
        }
    }
    const int laestar = std::min(g.laestarRadir, int(g.rows.size()));
    for (int r = 1; r <= laestar; ++r) {
        for (int c = 1; c <= Lodir::Skyring; ++c)
            sprLodir->setBackColor(c, r, kGult);
        sprLodir->setBlockLocked(1, r, Lodir::Skyring, r, true);
    }
    if (byrjairod <= sprLodir->maxRows())
        sprLodir->setActiveCell(Lodir::Svfnb, byrjairod);
}

// ------------------------------------------------------------------ rows

int FrmStofnaLodir2::sidastaRod() const
{
    return sprLodir->maxRows();
}

bool FrmStofnaLodir2::stofnud(int row) const
{
    return !sprLodir->text(Lodir::BirtLandnr, row).trimmed().isEmpty();
}

LodarRod FrmStofnaLodir2::rod(int row) const
{
    LodarRod r;
    for (int c = 1; c <= Lodir::Count; ++c)
        r.dalkar << (c == Lodir::Heiti ? sprLodir->value(c, row) : sprLodir->text(c, row));
    r.flatarmalGildi = sprLodir->value(Lodir::Flatarmal, row);
    return r;
}

QList<LodarRod> FrmStofnaLodir2::nyjarRadir() const
{
    QList<LodarRod> radir;
    for (int r = byrjairod; r <= sidastaRod(); ++r)
        radir << rod(r);
    return radir;
}

bool FrmStofnaLodir2::ErHeitiTil(int row) const
{
    return land::gHeitiSafn().count(land::safnLykill(row)) > 0;
}

bool FrmStofnaLodir2::ErHnitTil(int row) const
{
    return land::gHnitSafn().count(land::safnLykill(row)) > 0;
}

// ------------------------------------------------------------------ activation

bool FrmStofnaLodir2::event(QEvent *e)
{
    if (korvall::broughtToFront(this, e) || e->type() == QEvent::Show)
        virkja();
    return QDialog::event(e);
}

void FrmStofnaLodir2::virkja()
{
    // The summary is offered once the origin has parcels taken out of it.
    bool synilegt = byrjairod > 2;
    if (!synilegt && sprLodir->maxRows() > 1)
        synilegt = stofnud(2);
    cmdPrenta->setVisible(synilegt);
}

// ------------------------------------------------------------------ grid events

void FrmStofnaLodir2::baetaVidRod()
{
    const int sidasta = sidastaRod();
    if (sprLodir->activeRow() != sidasta)
        return;
    if (sidasta != 1 && sprLodir->value(Lodir::Heiti, sidasta).isEmpty()
        && SynaSkilabod(QStringLiteral("Heiti landeignar hefur ekki verið stillt. Fara samt í næstu línu?"), 4,
                        QStringLiteral("Athugsemd"))
            == 7)
        return;
    const int afrit[] = {Lodir::Svfnb, Lodir::Notkun, Lodir::Gerd, Lodir::Eining, Lodir::Gjaldtaka};
    QStringList gildi;
    for (int c : afrit)
        gildi << sprLodir->value(c, sidasta);
    sprLodir->setMaxRows(sidasta + 1);
    for (int i = 0; i < 5; ++i)
        sprLodir->setValue(afrit[i], sidasta + 1, gildi.at(i));
    sprLodir->setActiveCell(Lodir::Svfnb, sidasta + 1);
    // A Tab past the last cell puts the cursor back where it was once this returns.
    korvall::deferMove(sprLodir, [grid = sprLodir, row = sidasta + 1] {
        if (row <= grid->maxRows())
            grid->setActiveCell(Lodir::Svfnb, row);
    });
}

void FrmStofnaLodir2::sprLodir_ButtonClicked(int col, int row)
{
    // The origin and the parcels taken out of it earlier are shown, not edited.
    if (row < byrjairod)
        return;
    if (col == Lodir::Heiti)
        heitiHnappur(row);
    else if (col == Lodir::Hnit)
        hnitHnappur(row);
}

void FrmStofnaLodir2::heitiHnappur(int row)
{
    const QString svfnb = sprLodir->text(Lodir::Svfnb, row);
    auto &safn = land::gHeitiSafn();
    const QString lykill = land::safnLykill(row);
    if (!safn.count(lykill)) {
        land::clsHeiti nytt;
        if (safn.empty()) {
            nytt.setHeiti(HeitiLodar);
            nytt.setNumok(QStringLiteral("1"));
            // The street chosen in the parcel form, when the row lies in the origin's place.
            const std::optional<int> gata = ValinGata(m_upprunagluggi);
            if (svfnb == lbSveitarfelag->text() && gata) {
                const QString nr = QString::number(*gata);
                SaekjaGotur(gotulistaBeidni(svfnb));
                nytt.setGata(nr);
                if (const land::clsgotur *g = gGotur.Item(land::gotuLykill(nr)))
                    nytt.setRomv(g->romversk());
            }
        } else {
            const auto ofan = safn.find(land::safnLykill(row - 1));
            if (ofan != safn.end()) {
                nytt.setHeiti(ofan->second.heiti());
                nytt.setGata(ofan->second.Gata());
                nytt.setNumok(ofan->second.numok());
                nytt.setRomv(ofan->second.Romv());
                nytt.setHusnumer(naestaHusnumer(ofan->second.Husnumer()));
            }
        }
        nytt.setLysing(land::kNyttHeiti);
        safn[lykill] = nytt;
        m_maLoka = false;
    }

    korvall::openDoor(land::doors().frmHeiti2, QStringLiteral("frmHeiti2"), QString(), row, svfnb);

    const auto it = safn.find(lykill);
    if (it == safn.end())
        return;
    if (it->second.lysing() == land::kHaettVidHeiti) {
        // Only this row's record goes: the other rows keep the names their cells show.
        safn.erase(it);
        return;
    }
    const QString texti = heitiRadar(it->second);
    sprLodir->setCellFormat(Lodir::Heiti, row, korvall::CellFormat::button(texti));
    sprLodir->setValue(Lodir::Heiti, row, texti);
    if (sprLodir->text(Lodir::Lodnr, row).isEmpty())
        sprLodir->setText(Lodir::Lodnr, row, it->second.ThNr());
    sprLodir->setActiveCell(Lodir::Notkun, row);
    lblnotkun->setText(kNotkunLeidbeining);
    lblnotkun->show();
}

void FrmStofnaLodir2::hnitHnappur(int row)
{
    if (sprLodir->text(Lodir::Heinum, row).isEmpty()) {
        SynaSkilabod(QStringLiteral("Ekki er hægt að skrá staðfang fyrr en heitinúmer hefur verið stofnað"), 64);
        return;
    }
    auto &safn = land::gHnitSafn();
    const QString lykill = land::safnLykill(row);
    if (!safn.count(lykill)) {
        land::clsHnit nytt;
        nytt.setStadfest(false);
        nytt.setStadsetnr(QStringLiteral("0"));
        if (row > byrjairod) {
            const auto ofan = safn.find(land::safnLykill(row - 1));
            if (ofan != safn.end()) {
                nytt.setTegundHnits(ofan->second.TegundHnits());
                nytt.setXHnit(ofan->second.xHnit());
                nytt.setYHnit(ofan->second.yHnit());
                nytt.setAthugasemd(ofan->second.athugasemd());
            }
        } else if (const std::optional<land::clsHnit> fyrsta
                   = korvall::askDoor(land::doors().FyrstaHnit, std::optional<land::clsHnit>{}, m_upprunagluggi)) {
            // The origin's first point.
            nytt.setXHnit(fyrsta->xHnit());
            nytt.setYHnit(fyrsta->yHnit());
            nytt.setTegundHnits(fyrsta->TegundHnits());
            nytt.setAthugasemd(fyrsta->athugasemd());
        }
        // A point taken over is not this parcel's own until the user enters one.
        nytt.setSjalfgefid(!nytt.xHnit().isEmpty());
        safn[lykill] = nytt;
    }
    gSjalfgefidHnit = safn[lykill].sjalfgefid() ? 1 : 0;
    land::HnitOpnun opnun;
    opnun.radnumerHnita = row;
    opnun.landnumer = sprLodir->text(Lodir::BirtLandnr, row);
    opnun.heitinr = sprLodir->text(Lodir::Heinum, row);
    opnun.sveit = lbSveitarfelag->text();
    opnun.heiti = sprLodir->value(Lodir::Heiti, row);
    m_maLoka = false;
    korvall::openDoor(land::doors().frmHnit, QStringLiteral("frmHnit"), QString(), opnun);

    const auto it = safn.find(lykill);
    if (it != safn.end() && !it->second.xHnit().isEmpty() && !it->second.sjalfgefid())
        sprLodir->setForeColor(Lodir::Hnit, row, kLjosgraent);
}

void FrmStofnaLodir2::sprLodir_Change(int col, int row)
{
    // Column 3 is a place code and column 9 a field of every record: keep them so,
    // whatever was typed or pasted.
    if (col == Lodir::Svfnb || col == Lodir::Lodnr) {
        const QString t = sprLodir->text(col, row);
        QString hreint;
        for (QChar ch : t)
            if (col == Lodir::Lodnr ? ch != QLatin1Char(';') : (ch.isDigit() || ch == QLatin1Char('-')))
                hreint += ch;
        if (hreint != t)
            sprLodir->setText(col, row, hreint);
    }
    m_nyStaerd = 0;
    if ((col != Lodir::Flatarmal && col != Lodir::Eining) || sprLodir->text(col, row).isEmpty())
        return;
    synaEftirstodvar(true);
}

void FrmStofnaLodir2::synaEftirstodvar(bool vara)
{
    m_nyStaerd = samtalsFermetrar(nyjarRadir());
    if (m_nyStaerd <= 0) {
        if (!vara)
            lblStaerd->setText(gStaerdLodar + QLatin1Char(' ') + gLodarEining);
        return;
    }
    m_nyStaerd = iEiningu(m_nyStaerd, gLodarEining);
    const double uppruni = tala(gStaerdLodar).value_or(0);
    const double eftir = uppruni - m_nyStaerd;
    lblStaerd->setText(eftir < 0 ? QStringLiteral("0") : talaSemTexti(eftir) + QLatin1Char(' ') + gLodarEining);
    if (vara && uppruni > 0 && uppruni <= m_nyStaerd)
        SynaSkilabod(QStringLiteral("Stærð nýrra landeigna er umfram stærð upprunalandeignar"), 48,
                     QStringLiteral("Athugasemd"));
}

void FrmStofnaLodir2::sprLodir_KeyDown(int *key, Qt::KeyboardModifiers modifiers)
{
    if (*key == Qt::Key_D && (modifiers & Qt::AltModifier)) {
        *key = 0;
        eydaRod(sprLodir->activeRow());
        return;
    }
    framhjaEiningu(*key, modifiers);
    // Down from the last row adds a row, as Tab out of it does.
    if (*key == Qt::Key_Down && !(modifiers & (Qt::AltModifier | Qt::ControlModifier))
        && sprLodir->activeRow() == sidastaRod()) {
        *key = 0;
        baetaVidRod();
    }
}

void FrmStofnaLodir2::framhjaEiningu(int key, Qt::KeyboardModifiers modifiers)
{
    // The unit is carried over from the row above and seldom changed: Tab goes from
    // the area straight to the plot number the user types next, and back. The grid
    // makes its own move first; this one follows it before the next key.
    const bool tab = key == Qt::Key_Tab && !(modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier));
    const bool backTab = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier));
    const int col = sprLodir->activeCol();
    if (!(tab && col == Lodir::Flatarmal) && !(backTab && col == Lodir::Lodnr))
        return;
    korvall::deferMove(sprLodir, [grid = sprLodir, row = sprLodir->activeRow(), to = tab ? Lodir::Lodnr : Lodir::Flatarmal] {
        if (row <= grid->maxRows())
            grid->setActiveCell(to, row);
    });
}

bool FrmStofnaLodir2::eventFilter(QObject *watched, QEvent *event)
{
    // A cell's editor takes Tab before the grid's key events see it.
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            framhjaEiningu(k->key(), k->modifiers());
    }
    return QDialog::eventFilter(watched, event);
}

void FrmStofnaLodir2::eydaRod(int row)
{
    if (row < byrjairod || row > sidastaRod() || stofnud(row))
        return;
    if (SynaSkilabod(QStringLiteral("Viltu eyða þessari línu"), 4) != 6)
        return;
    const int gamlaSidasta = sidastaRod();
    // The grid's delete takes the row away: the rows below move up.
    sprLodir->deleteRows(row, 1);
    auto &heiti = land::gHeitiSafn();
    auto &hnit = land::gHnitSafn();
    heiti.erase(land::safnLykill(row));
    hnit.erase(land::safnLykill(row));
    for (int i = row + 1; i <= gamlaSidasta; ++i) {
        if (auto h = heiti.extract(land::safnLykill(i)))
            heiti[land::safnLykill(i - 1)] = h.mapped();
        if (auto h = hnit.extract(land::safnLykill(i)))
            hnit[land::safnLykill(i - 1)] = h.mapped();
    }
    synaEftirstodvar(false);
}

void FrmStofnaLodir2::sprLodir_KeyPress(QChar *ch)
{
    const int col = sprLodir->activeCol(), row = sprLodir->activeRow();
    if (row < byrjairod)
        return;
    if (*ch == QLatin1Char('?') && (col == Lodir::Notkun || col == Lodir::Svfnb)) {
        *ch = QChar();
        sprLodir->setActiveCell(col, row);
        gVidtakandi = PickerTarget::cell(sprLodir, col, row);
        {
            frmNotk picker(this);
            if (col == Lodir::Notkun)
                SaekjaNotkunarlista(picker.lstNotk(), 0, 99, 0);
            else
                VeljaByggd(picker.lstNotk(), sprLodir->text(Lodir::Svfnb, row).trimmed());
        }
        // The picker wrote its pick into the cell: left named, the cell and the pick
        // would be there for the next picker or field that reads them.
        gVidtakandi = PickerTarget();
        gValidKodi = 0;
        gValidByggd.clear();
        gValidTexti.clear();
        return;
    }
    if (col == Lodir::Svfnb && !ch->isDigit() && *ch != QLatin1Char('-'))
        *ch = QChar();
    else if (col == Lodir::Lodnr && *ch == QLatin1Char(';'))
        *ch = QChar();
}

void FrmStofnaLodir2::sprLodir_LeaveCell(int newCol, int newRow)
{
    if (newRow > 1 && (newCol == Lodir::Notkun || newCol == Lodir::Svfnb)) {
        lblnotkun->setText(newCol == Lodir::Notkun ? kNotkunLeidbeining : kByggdLeidbeining);
        lblnotkun->show();
    } else {
        lblnotkun->hide();
    }
}

// ------------------------------------------------------------------ checks

bool FrmStofnaLodir2::Athugalod(int row)
{
    sprLodir->setActiveCell(Lodir::Svfnb, row);
    const QString landnr = sprLodir->text(Lodir::Landnr, row);
    const QString heinum = sprLodir->text(Lodir::Heinum, row);
    auto hafna = [this, row](const QString &texti, int col) {
        SynaSkilabod(texti, 0);
        sprLodir->setActiveCell(col, row);
        return false;
    };

    if (sprLodir->text(Lodir::Notkun, row).trimmed().isEmpty())
        sprLodir->setText(Lodir::Notkun, row, QStringLiteral("0"));
    const QString notkun = sprLodir->text(Lodir::Notkun, row).trimmed();
    const double kodi = tala(notkun).value_or(-1);
    if (kodi < 0 || kodi > 99)
        return hafna(QStringLiteral("Notkunarkódi ekki réttur"), Lodir::Notkun);
    if (FaNotkunartexta(notkun, 1).trimmed().isEmpty())
        return hafna(QStringLiteral("Notkunarkódi ekki til"), Lodir::Notkun);
    if (sprLodir->text(Lodir::Gerd, row).trimmed().isEmpty())
        return hafna(QStringLiteral("Vantar gerð landeignar"), Lodir::Gerd);
    const QString lodnr = sprLodir->text(Lodir::Lodnr, row);
    if (lodnr.size() >= 1 && lodnr.size() <= 4)
        return hafna(QStringLiteral("Lóðarnúmer ekki ílagi!!!"), Lodir::Lodnr);
    const QString svfnb = sprLodir->text(Lodir::Svfnb, row);
    if (!lodnr.trimmed().isEmpty() && AthugaLodarnumer(row, svfnb, lodnr.trimmed(), landnr))
        return false;
    const QString hlutfall = sprLodir->text(Lodir::Nytingarhlutfall, row);
    if (!hlutfall.isEmpty() && tala(hlutfall).value_or(0) > 99)
        return hafna(QStringLiteral("Nýtingarhlutfall of hátt!!"), Lodir::Nytingarhlutfall);

    const QString svar = land::SannreynaHeiti(landnr.isEmpty() ? QStringLiteral("0") : landnr,
                                              heinum.isEmpty() ? QStringLiteral("0") : heinum,
                                              svfnb.left(4) + svfnb.right(2), QString(), QString(), QString(),
                                              QString(), QString(), lodnr.trimmed());
    if (!svar.isEmpty()) {
        SynaSkilabod(svar, 0);
        return false;
    }
    return true;
}

bool FrmStofnaLodir2::AthugaHeiti(int row, bool allt)
{
    const auto &safn = land::gHeitiSafn();
    const auto it = safn.find(land::safnLykill(row));
    // A record still marked new was never confirmed in the name dialog: its marker
    // is no description.
    if (it == safn.end() || it->second.lysing() == land::kNyttHeiti || it->second.lysing() == land::kHaettVidHeiti) {
        SynaSkilabod(QStringLiteral("Villa í heiti eða heiti hefur ekki verið skráð"), 48,
                     QStringLiteral("Villa í heiti"));
        return false;
    }
    const land::clsHeiti &h = it->second;
    if (h.heiti().trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Vantar heiti!!!"), 0);
        return false;
    }
    if (h.numok().isEmpty()) {
        SynaSkilabod(QStringLiteral("Vantar að velja skýringu með húsnúmeri"), 0);
        return false;
    }
    if (h.Gata().isEmpty()) {
        SynaSkilabod(QStringLiteral("Ekki búið að velja götu"), 0, h.heiti() + QLatin1Char(' ') + h.Husnumer());
        return false;
    }
    if (!allt)
        return true;
    const QString svfnb = sprLodir->text(Lodir::Svfnb, row);
    const QString svar = land::SannreynaHeiti(sprLodir->text(Lodir::Landnr, row), sprLodir->text(Lodir::Heinum, row),
                                              svfnb.left(4) + svfnb.right(2), h.heiti(), h.Husnumer(),
                                              h.aukanumer(), h.Gata(), h.lysing(), sprLodir->text(Lodir::Lodnr, row));
    if (!svar.isEmpty()) {
        SynaSkilabod(svar, 0);
        return false;
    }
    return true;
}

bool FrmStofnaLodir2::AthugaLodarnumer(int row, const QString &svfnbyggd, const QString &lodarnumer,
                                       const QString &landnr)
{
    for (int r = 1; r <= sidastaRod(); ++r) {
        // Compared as shown: the origin's plot number may come padded.
        if (r == row || sprLodir->text(Lodir::Lodnr, r).trimmed() != lodarnumer)
            continue;
        SynaSkilabod(QStringLiteral("Þú ert þegar búinn að nota þetta númer í línu ") + QString::number(r), 64,
                     QStringLiteral("Ath landeignanúmer"));
        sprLodir->setActiveCell(Lodir::Lodnr, row);
        sprLodir->setFocus();
        return true;
    }
    const int32_t svar = SendaBeidni(ATHUGA_LODARNUMER, lodarnumerGogn(svfnbyggd, lodarnumer, landnr), 1);
    if (svar == 0)
        return false;
    SynaSkilabod(lodarnumersVilla(svar, svfnbyggd, lodarnumer), 0);
    return true;
}

// ------------------------------------------------------------------ confirmation

void FrmStofnaLodir2::cmdStadfesta_Click()
{
    sprLodir->setRedraw(false);
    struct Endurteikna
    {
        SpreadGrid *grid;
        ~Endurteikna() { grid->setRedraw(true); }
    } endurteikna{sprLodir};

    const int sidasta = sidastaRod();
    for (int r = byrjairod; r <= sidasta; ++r) {
        if (!Athugalod(r)) {
            sprLodir->setFocus();
            return;
        }
        if (!AthugaHeiti(r, false))
            return;
    }

    // Every record of every row is built and checked before the first one goes out:
    // a field the register cannot take stops the press with nothing sent.
    korvall::WholeAction adgerd;
    for (int r = byrjairod; r <= sidasta; ++r) {
        const land::clsHeiti &heiti = land::gHeitiSafn().at(land::safnLykill(r));
        for (const korvall::Payload &p :
             radarFaerslur(rod(r), heiti, !stofnud(r), gNotandanr, Upprunaland, m_radnumer, malsnr()))
            adgerd.check(p);
    }
    if (!adgerd.passes())
        return;

    // From here the rows are made one after another. A refused number, name or parcel
    // ends the run with what went before it kept, and a second press resumes; the
    // pending confirmation, the group, the fee decision and the location key each
    // stand on their own: a refused one is told, named with its row, and the run goes
    // on.
    // Under no case of the origin's, a new one: StofnaMal makes it the origin's case.
    if (malsnr() == 0)
        korvall::land::StofnaMal(13, QStringLiteral("Stofna nýjar landeignir úr ") + BirtUpprunaland, Upprunaland);
    lblMalsnumer->setText(QString::number(malsnr()));
    // No parcel is made outside a case: StofnaMal has told why.
    if (malsnr() == 0)
        return;

    // The rows whose own writes were refused, each with its cause: named on the status
    // line however the run ends, as a box may have told the cause without the row; on a
    // whole run, before the summary opens, so the rows are named while it is read.
    struct Hafnadir
    {
        QStringList listi;
        void segja()
        {
            if (listi.isEmpty())
                return;
            const QString ekki = QStringLiteral("Ekki skráð að fullu: ") + listi.join(QStringLiteral("; "));
            const QString nu = korvall::statusLineText().trimmed();
            if (nu.contains(ekki))
                return;
            SkrifaStodulinu(nu.isEmpty() || korvall::useraction::isSuccessText(nu) ? ekki
                                                                                    : nu + QStringLiteral("; ") + ekki);
        }
        ~Hafnadir() { segja(); }
    } hafnadir;
    // One write of a row that stands on its own: 0 when it went through.
    auto atridi = [&hafnadir](int32_t kodi, const QString &birt, const korvall::Payload &beidni, int32_t flagg) {
        korvall::IndependentItems rodin("FrmStofnaLodir2::cmdStadfesta_Click");
        rodin.nextItem(birt);
        const int32_t svar = SendaBeidni(kodi, beidni, flagg);
        // A row's registration refused again when it is sent again is the same refusal.
        const QString hafnad = birt + QStringLiteral(" (") + korvall::useraction::refusalCause() + u')';
        if (rodin.itemFailed() && !hafnadir.listi.contains(hafnad))
            hafnadir.listi << hafnad;
        return svar;
    };

    // The pending confirmation of the new parcel and its place in the origin's group:
    // true when both went through and the group is known. hopnr: the group so far,
    // then the one the server answers (0 when refused).
    auto skraIHop = [this, &atridi](const QString &landnr, const QString &birt, int32_t &hopnr) {
        const int32_t stadfest =
            atridi(SKRA_BIDANDI_ADGERD, birt, korvall::Payload(adgerdarlykill(landnr)).key(kStadfesta), 0);
        if (stadfest != 0 && !korvall::useraction::lastBlocked() && !korvall::sqlCodeTold())
            synaHopbeidniVillu(SKRA_BIDANDI_ADGERD, stadfest);
        if (stadfest == 0)
            m_vantar[landnr].removeAll(kVantarAdgerd);
        const int32_t svar = atridi(
            BAETA_I_HOP, birt, baetaIHopBeidni(Upprunaland, landnr, QString::number(gNotandanr), QStringLiteral(" "), hopnr),
            0);
        hopnr = 0;
        if (svar == 0)
            m_vantar[landnr].removeAll(kVantarHop);
        if (svar != 0) {
            if (!korvall::useraction::lastBlocked() && !korvall::sqlCodeTold())
                synaHopbeidniVillu(BAETA_I_HOP, svar);
        } else {
            QString lina;
            if (LesaLinu(lina, 40) == 0)
                hopnr = int32_t(leadingNumber(FaSvid(lina, 1).toLatin1()));
        }
        return stadfest == 0 && hopnr > 0;
    };

    // Registered: an allocation of this run registered its row with a group. Until
    // then each row is registered before its parcel is saved (again, for a row whose
    // registration was just refused).
    bool skrad = false;
    int32_t hopnr = 0;
    for (int r = byrjairod; r <= sidastaRod(); ++r) {
        if (sprLodir->text(Lodir::BirtLandnr, r).isEmpty()) {
            // "0" is what a failed fetch leaves: no batch number yet.
            if (m_radnumer.isEmpty() || m_radnumer == QLatin1String("0")) {
                if (!korvall::land::FaRadnumer(m_radnumer))
                    return;
                if (m_radnumer.trimmed().isEmpty() || m_radnumer == QLatin1String("0")) {
                    SynaSkilabod(QStringLiteral("Villa 0 ekki tókst að fá raðnúmer"), 0);
                    return;
                }
            }
            const int32_t svar =
                adgerd.send(UTHLUTA_LANDNUMERI, uthlutunarGogn(rod(r), gNotandanr, Upprunaland, m_radnumer, malsnr()), 1);
            if (svar != 0) {
                // The allocation's own reading of the code, after the frame's.
                SynaSkilabod(uthlutunarVilla(svar, rod(r), BirtUpprunaland), 0);
                return;
            }
            QString lina;
            LesaLinu(lina, 40);
            const QString nytt = FaSvid(lina, 1);
            sprLodir->setText(Lodir::BirtLandnr, r, FaSvid(lina, 2));
            sprLodir->setText(Lodir::Landnr, r, nytt);
            sprLodir->setColHidden(Lodir::Landnr, false);
            // Made: until each of its records is written, it lacks it.
            m_vantar[nytt] = {kVantarAdgerd, kVantarHop, kVantarFaerslu, kVantarGjaldtoku, kVantarStadgreini};
            skrad = skraIHop(nytt, sprLodir->text(Lodir::BirtLandnr, r).trimmed(), hopnr);
        }
        const QString landnr = sprLodir->text(Lodir::Landnr, r);
        if (landnr.isEmpty())
            continue;
        const QString birt = sprLodir->text(Lodir::BirtLandnr, r).trimmed();
        if (!skrad)
            skraIHop(landnr, birt, hopnr);
        if (!AthugaHeiti(r, true))
            return;
        const land::clsHeiti heiti = land::gHeitiSafn().at(land::safnLykill(r));
        const QString notkunartexti = FaNotkunartexta(sprLodir->text(Lodir::Notkun, r).trimmed(), 1);
        const int32_t svar = adgerd.send(VISTA_NYJA_LANDEIGN,
                                         landeignarGogn(rod(r), heiti, notkunartexti, m_radnumer, gNotandanr), 1);
        if (svar != 0) {
            segjaFra(QStringLiteral("Villa: ") + QString::number(svar) + QStringLiteral(" úthluta heitisnúmeri"));
            return;
        }
        m_vantar[landnr].removeAll(kVantarFaerslu);
        QString lina;
        LesaLinu(lina, 512);
        if (sprLodir->text(Lodir::Heinum, r).isEmpty()) {
            sprLodir->setText(Lodir::Heinum, r, FaSvid(lina, 1));
            SkrifaStodulinu(QStringLiteral("Úthlutað heitisnúmeri ") + sprLodir->text(Lodir::Heinum, r));
            sprLodir->setColHidden(Lodir::Heinum, false);
        }
        if (const int32_t gj = atridi(SKRA_GJALDTOKU, birt, gjaldtokuGogn(rod(r), gNotandanr), 0); gj != 0) {
            if (!korvall::useraction::lastBlocked())
                segjaFra(gjaldtokuVilla(gj));
        } else {
            m_vantar[landnr].removeAll(kVantarGjaldtoku);
        }
        if (atridi(land::VISTA_STADGREINI, birt, stadgreinisGogn(rod(r), heiti), gListaflagg) != 0) {
            if (!korvall::useraction::lastBlocked())
                segjaFra(QStringLiteral("Ekki tókst að skrá/uppfæra staðgreini"));
        } else {
            m_vantar[landnr].removeAll(kVantarStadgreini);
        }
    }
    sprLodir->setRedraw(true);

    hafnadir.segja();
    cmdPrenta_Click();
    // The window is active again once the summary closes.
    virkja();
    const double ny = samtalsFermetrar(nyjarRadir());
    const double uppruni = tala(gStaerdLodar).value_or(0);
    m_nyStaerd = ny;
    if (ny > 0 && uppruni > 0) {
        m_nyStaerd = iEiningu(ny, gLodarEining);
        const double eftir = uppruni - m_nyStaerd;
        m_txtFFlmal = eftir > 0 ? talaSemTexti(eftir) : QStringLiteral("0");
    }
}

void FrmStofnaLodir2::cmdPrenta_Click()
{
    YfirlitLodaGogn g;
    g.lbSveitarfelag = lbSveitarfelag->text();
    g.lblSveitarfelagHeiti = lblSveitarfelagHeiti->text();
    g.BirtUpprunaland = BirtUpprunaland;
    g.HeitiLodar = HeitiLodar;
    g.Husnumer = Husnumer;
    g.Upprunaland = Upprunaland;
    g.Radnumer = m_radnumer;
    g.byrjairod = byrjairod;
    g.upprunagluggi = m_upprunagluggi;
    for (int r = 1; r <= sidastaRod(); ++r)
        g.rows << rod(r).dalkar;
    PrentaYfirlitLoda(g, this);
}

// ------------------------------------------------------------------ leaving

bool FrmStofnaLodir2::SkraHnitLodar(int row, const QString &numerFyrirSkilabod, const QString &heinum)
{
    auto &safn = land::gHnitSafn();
    const auto it = safn.find(land::safnLykill(row));
    if (it == safn.end() || it->second.xHnit().isEmpty() || it->second.sjalfgefid())
        return true;
    const int32_t svar = SendaBeidni(SKRA_HNIT_LODAR, hnitGogn(it->second, heinum), 1);
    if (svar != 0) {
        SynaSkilabod(QStringLiteral("Villa ") + QString::number(svar)
                         + QStringLiteral(" ekki tókst að skrá hnit fyrir landeign nr ") + numerFyrirSkilabod,
                     0);
        return false;
    }
    it->second.setStadfest(true);
    return true;
}

void FrmStofnaLodir2::cmdTilbaka_Click()
{
    haetta();
}

void FrmStofnaLodir2::reject()
{
    // Closed otherwise than by "Til baka" after an editor was used: the same ending.
    if (!m_lokad && !m_maLoka) {
        m_maLoka = true;
        haetta();
        return;
    }
    QDialog::reject();
}

void FrmStofnaLodir2::haetta()
{
    QStringList stofnadar;
    QStringList ofullgerdar; // each made parcel that still lacks a record, with what it lacks
    {
        // Every parcel made is finished here whatever of it was refused before: its
        // point, its place in the log. Each point stands on its own, and so do the
        // split and the log, which name the origin and the parcels made.
        korvall::IndependentItems atridi("FrmStofnaLodir2::cmdTilbaka_Click");
        for (int r = byrjairod; r <= sidastaRod(); ++r) {
            const QString birt = sprLodir->text(Lodir::BirtLandnr, r).trimmed();
            if (birt.isEmpty())
                continue;
            stofnadar << birt;
            QStringList vantarHer = m_vantar.value(sprLodir->text(Lodir::Landnr, r));
            const QString heinum = sprLodir->text(Lodir::Heinum, r).trimmed();
            // A refused point names the parcel the user sees in the row.
            if (!heinum.isEmpty() && ErHnitTil(r)) {
                atridi.nextItem(birt);
                if (!SkraHnitLodar(r, birt, heinum))
                    vantarHer << QStringLiteral("hnit");
            }
            if (!vantarHer.isEmpty())
                ofullgerdar << birt + QStringLiteral(" (vantar ") + vantarHer.join(QStringLiteral(", ")) + u')';
        }
        // The window's own case, the one it shows (made by its confirmation before any
        // parcel was): the split and the log go under it, whatever case is current now.
        const int malsnr = lblMalsnumer->text().toInt();
        // A refused split or log is named with what it was refused for: the form's run
        // that goes on after the window (the origin confirmed) ends naming it.
        const auto hafnadUt = [&ofullgerdar](const QString &hvad, const QString &ord) {
            const QString orsok = korvall::useraction::refusalCause();
            ofullgerdar << hvad + QStringLiteral(" (") + ord + (orsok.isEmpty() ? QString() : QStringLiteral(", ") + orsok)
                    + u')';
        };
        if (!stofnadar.isEmpty()) {
            atridi.nextItem(BirtUpprunaland);
            if (!korvall::land::SkraUppskiptingu(malsnr, Upprunaland, 0))
                hafnadUt(BirtUpprunaland, QStringLiteral("Uppskipting tókst ekki"));
        }
        m_maLoka = true;
        land::gHeitiSafn().clear();
        land::gHnitSafn().clear();
        if (!stofnadar.isEmpty()) {
            atridi.nextItem(stofnadar.join(u','));
            if (SendaBeidni(SKRA_ATBURD_UPPSKIPTINGAR, atburdarGogn(Upprunaland, stofnadar, malsnr), 0) != 0)
                hafnadUt(stofnadar.join(u','), QStringLiteral("skráning uppskiptingar tókst ekki"));
        }
        // Named after the writes, so the line keeps it as the window closes.
        if (!ofullgerdar.isEmpty()) {
            m_hafnad = QStringLiteral("Ekki skráð að fullu: ") + ofullgerdar.join(QStringLiteral("; "));
            SkrifaStodulinu(m_hafnad);
        }
    }
    m_lokad = true;
    QDialog::done(QDialog::Rejected);
}
