// A parcel of the working data opened for change, and the address tab: the address
// list with the parcel's own name ticked, one address in the fields, its save, a new
// address, deleting one, and the coordinate points of the shown address with the
// map link.
#include "frmstofn2.h"
#include "ui_frmstofn2.h"

#include "captions.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "frame.h"
#include "gotur.h"
#include "gridhelpers.h"
#include "hnit.h"
#include "landrecord.h"
#include "lodastada.h"
#include "login.h"
#include "lookups.h"
#include "maindoors.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "oracle.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "useraction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QUrlQuery>

using korvall::SpreadGrid;
namespace HnitCol = korvall::land::HnitDalkur;

namespace {

constexpr int32_t SAEKJA_LANDEIGN_TIL_BREYTINGA = 285;
constexpr int32_t LISTA_HEITI = 648;
constexpr int32_t LESA_HEITISFAERSLU = 652;
constexpr int32_t EYDA_HEITI = 653;
constexpr int32_t SAEKJA_STADFANGASKRA = 834;

constexpr int kStadfangJa = 6;

// Address list columns.
namespace StadfangCol {
enum { Merki = 1, Audkenni, Stadfang };
}

// The points of the address now in the fields, read into the coordinate grid. A point
// typed and not saved belonged to the rows read over: the mark goes with them, or
// leaving the grid would write the new address's points, which nobody typed.
void lesaHnitAfturInn(frmStofn2 *w)
{
    korvall::land::SaekjaHnit(w);
    w->breytthnit = false;
}

// The first item whose text begins with the field; an empty field, or one no item
// begins with, leaves the list without a selection.
void veljaByrjun(QComboBox *combo, const QString &field)
{
    int found = -1;
    if (!field.isEmpty()) {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).startsWith(field)) {
                found = i;
                break;
            }
        }
    }
    combo->setCurrentIndex(found);
}

// A date of the server in one of the forms it writes; anything else as it came.
void setjaDagsetningu(korvall::DateEdit *field, const QString &text)
{
    if (const QDate d = lesaDagsetningu(text); d.isValid())
        field->setDate(d);
    else
        field->setText(text);
}

// A typed coordinate as a number with a decimal point; empty when it is none.
QString stadHnitTala(const QString &typed)
{
    const QString t = BreytaKommuIPunkt(typed.trimmed());
    bool ok = false;
    t.toDouble(&ok);
    return ok ? t : QString();
}

QString sqlKodi()
{
    return QString::fromLatin1(gSvarstada.Villukodi());
}

// The hint of the coordinate grid: shown over the grid, hidden over the two frames.
class HnitVisbending : public QObject
{
public:
    HnitVisbending(QLabel *label, QWidget *grid, QObject *parent) : QObject(parent), m_label(label), m_grid(grid) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_label->setVisible(watched == m_grid || watched->parent() == m_grid);
        return false;
    }

private:
    QLabel *m_label;
    QWidget *m_grid;
};

} // namespace

// ------------------------------------------------------------------ wiring

void frmStofn2::connectAddressTab()
{
    connect(ui->cmdVista, &QPushButton::clicked, this, &frmStofn2::cmdVista_Click);
    connect(ui->cmdEyda, &QPushButton::clicked, this, &frmStofn2::cmdEyda_Click);
    connect(ui->cmdnyttstadfang, &QPushButton::clicked, this, &frmStofn2::cmdnyttstadfang_Click);
    connect(ui->cmbHverfi, &QComboBox::currentTextChanged, this, &frmStofn2::cmbHverfi_Change);

    connect(ui->sprStadfong, &SpreadGrid::buttonClicked, this, [this](int col, int row, int) {
        if (col == StadfangCol::Merki)
            sprStadfong_ButtonClicked(row);
    });
    connect(ui->sprStadfong, &SpreadGrid::dblClick, this, [this](int, int row) { sprStadfong_DblClick(row); });

    SpreadGrid *hnit = ui->sprHnit;
    connect(hnit, &SpreadGrid::change, this, [this](int, int) {
        if (gMaBreytaGognum != 0 && !m_hledst)
            breytthnit = true;
    });
    connect(hnit, &SpreadGrid::leaveCell, this,
            [this](int, int row, int, int, bool *) { sprHnit_LeaveCell(row); });
    connect(hnit, &SpreadGrid::buttonClicked, this, [this](int col, int row, int) {
        if (col == HnitCol::Kort && row > 0)
            sprHnit_Kort(row);
    });
    connect(hnit, &SpreadGrid::keyDown, this, [this](int *key, Qt::KeyboardModifiers modifiers) {
        if (*key == Qt::Key_D && (modifiers & ~Qt::KeypadModifier) == Qt::AltModifier) {
            *key = 0;
            sprHnit_EydaHniti();
        }
    });

    auto *hint = new HnitVisbending(ui->lbleyda, hnit, this);
    for (QWidget *w : {static_cast<QWidget *>(hnit), hnit->viewport(), static_cast<QWidget *>(ui->frStadfang),
                       static_cast<QWidget *>(ui->frhnit)}) {
        w->setMouseTracking(true);
        w->installEventFilter(hint);
    }
}

// ------------------------------------------------------------------ opening for change

QWidget *frmStofn2::SaekjaStofnhluta(const QString &landnr, const QString &)
{
    const bool e = gMaBreytaGognum != 0;
    int handhafi = 0;
    if (e) {
        // A failed lookup is no answer: the parcel is not taken as free.
        const std::optional<int> stada = AthugaStoduLodar(landnr, 0);
        if (!stada)
            return nullptr;
        if (*stada != 0 && *stada != gNotandanr) {
            AthugaStoduLodar(landnr, -1);
            return nullptr;
        }
        handhafi = *stada;
    }

    frmStofn2 *w = instance();
    // A window open for another parcel keeps nothing of it.
    if (!w->beginOpening(landnr))
        return nullptr;
    w->setWindowTitle(QStringLiteral("Breyta landeign ") + gBirtLandnr);

    const int32_t svar = SendaBeidni(SAEKJA_LANDEIGN_TIL_BREYTINGA, korvall::Payload().key(landnr).key(1),
                                     gListaflagg);
    if (svar == 100) {
        SynaSkilabod(QStringLiteral("Landeign ") + gBirtLandnr + QStringLiteral(" ekki í vinnugrunni"), 0);
        return nullptr;
    }
    if (svar != 0) {
        SynaSkilabod(QStringLiteral("Villa: ") + QString::number(svar) + QStringLiteral(", sækja stofnhluta"), 0);
        return nullptr;
    }

    gStofnHamur = 0;
    QString parcel;
    QString address;
    const bool anyParcel = LesaLinu(parcel, 256) == 0;
    const bool anyAddress = anyParcel && LesaLinu(address, 256) == 0;
    if (anyAddress) {
        QString third;
        LesaLinu(third, 256);
    }
    w->fillFromChangeReply(anyParcel ? parcel : QString(), anyAddress ? &address : nullptr);

    Ui::frmStofn2 *ui = w->ui.get();
    ui->labSveitarfelag->setText(FaSveitarfelag(ui->txtSvfnb->unformattedText(), QStringLiteral("S")));
    ui->labsveit->setText(ui->labSveitarfelag->text());
    // The usage lookup writes its text into the parcel's text: the parcel's own stays.
    const QString texti = ui->txtHTexti->text();
    w->setLabNotkun(FaNotkunartexta(ui->txtINotk->text().trimmed(), 1));
    ui->txtHTexti->setText(texti);
    ui->labNotandi->setText(FaNotanda(ui->intNotandi->text()));

    if (!e)
        LaesaGlugga(w);
    ui->cmdAdurStofnad->setEnabled(true);
    ui->cmdStofn->setEnabled(true);
    ui->butHenda->setVisible(handhafi != 0);
    gStofnHamur = -1;
    ui->butNext->setEnabled(true);
    w->m_reitBreytt = -1;

    const QString heinum = ui->txtIHeinum->text();
    LesaStadfangaskra(w, heinum);
    w->SaekjaStadfangalista(w->landnrLykill(), heinum, heinum);
    if (ui->cmbHverfi->currentText().isEmpty()) {
        ui->cmbHverfi->setEditText(korvall::land::SaekjaHverfisnumer(ui->txtSvfnb->unformattedText()));
        ui->txtHverfi->setText(ui->cmbHverfi->currentText());
    }

    w->synaGlugga();
    // A window opened before for another parcel is not activated anew: its designators
    // are those of this parcel's settlement all the same.
    const QString head = ui->txtSvfnb->displayedText();
    if (ui->cboGotur->count() == 0 && !head.isEmpty())
        FyllaGotulista(ui->cboGotur, gotulistaBeidni(head));

    if (e) {
        const bool adeins = ErAdeinsIVinnugrunni(korvall::Payload().fixed(w->landnrLykill()));
        ui->cmdStofnaLodir->setVisible(!adeins);
        ui->cmdSameina->setVisible(!adeins);
        korvall::land::SaekjaHnit(w);
    }
    // Filling the address fields from the register marked them changed: what the form
    // now shows is what is saved, and only the user's own change is asked about.
    w->BuidAdVista = true;
    return w;
}

void frmStofn2::fillFromChangeReply(const QString &p, const QString *a)
{
    // The window starts afresh before it is filled (beginOpening): what the reply does
    // not name stays empty, the address fields and HeinumLodar included.
    if (!p.isEmpty()) {
        setWindowTitle(QStringLiteral("Breyta landeign ") + FaSvid(p, 25));
        setjaLandnr(FaSvid(p, 4), FaSvid(p, 25));
        ui->txtSvfnb->setFieldText(FaSvid(p, 1) + FaSvid(p, 2));
        ui->txtLodnr->setText(FaSvidOsnyrt(p, 3));
        ui->txtHTexti->setText(FaSvid(p, 6));
        ui->txtINotk->setText(FaSvid(p, 7));
        ui->intHeim->setText(FaSvid(p, 8));
        ui->intBreytt->setText(FaSvid(p, 9));
        veljaByrjun(ui->cmbGerd, FaSvid(p, 13));
        (FaSvid(p, 15) == QLatin1String("ha") ? ui->optHa : ui->optM2)->setChecked(true);
        ui->txtFFlmal->setText(FaSvid(p, 16));
        veljaByrjun(ui->cmbEigul, FaSvid(p, 17));
        veljaByrjun(ui->cmbEigul2, FaSvid(p, 18));
        veljaByrjun(ui->cmbEiguj, FaSvid(p, 19));
        veljaByrjun(ui->cmbEiguj2, FaSvid(p, 20));
        ui->txtBreytt->setText(FaSvid(p, 22));
        setjaDagsetningu(ui->datSdag, FaSvid(p, 23));
        const QString hlutfall = BreytaPunktiIKommu(FaSvid(p, 24));
        ui->txtFLproc->setValue(QString(hlutfall).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        ui->intNotandi->setText(QString::number(gNotandanr));
    }
    if (!a) {
        HeinumLodar.clear();
        return;
    }
    ui->txtIHeinum->setText(FaSvid(*a, 1));
    HeinumLodar = ui->txtIHeinum->text();
    ui->txtsveitarfelag->setText(FaSvid(*a, 2));
    ui->txtHeita->setText(FaSvid(*a, 5));
    ui->txtIHnum->setFieldText(FaSvid(*a, 6));
    ui->txtPAukaHnum->setFieldText(FaSvid(*a, 7));
    veljaByrjun(ui->cmbNumok, FaSvid(*a, 8));
    ui->txtThnr->setFieldText(FaSvid(*a, 9));
    ui->txtLysing->setFieldText(FaSvid(*a, 11));
    ui->txtRomv->setText(FaSvid(*a, 12));
    ui->cboGotur->setProperty("tag", FaSvid(*a, 13));
}

// ------------------------------------------------------------------ the address list

void frmStofn2::SaekjaStadfangalista(const QString &landnr, const QString &merki, const QString &velja)
{
    SpreadGrid *grid = ui->sprStadfong;
    if (SendaBeidni(LISTA_HEITI, korvall::Payload().key(landnr.trimmed()).key(1), gListaflagg) != 0) {
        SynaSkilabod(QStringLiteral("Færsla fannst ekki"), 0);
        return;
    }
    grid->setMaxRows(1);
    HreinsaToflu(grid);
    int valin = 1;
    QString line;
    bool any = LesaLinu(line, 100) == 0;
    while (any) {
        const int r = grid->maxRows();
        const QString nr = FaSvid(line, 2);
        if (merki != QLatin1String("0"))
            grid->setChecked(StadfangCol::Merki, r, nr == merki);
        if (velja != QLatin1String("0") && nr == velja)
            valin = r;
        grid->setText(StadfangCol::Audkenni, r, nr);
        grid->setText(StadfangCol::Stadfang, r, FaSvid(line, 1));
        any = LesaLinu(line, 100) == 0;
        if (any)
            grid->setMaxRows(r + 1);
    }
    grid->setActiveCell(StadfangCol::Merki, valin);
}

void frmStofn2::LesaStadfang(const QString &heinum)
{
    if (SendaBeidni(LESA_HEITISFAERSLU, korvall::Payload().key(heinum, korvall::land::caption::Heinum).key(1), 1)
        != 0) {
        SynaSkilabod(QStringLiteral("Færsla fannst ekki"), 0);
        return;
    }
    if (korvall::fieldValue(sqlKodi()) != 0) {
        SynaSkilabod(QStringLiteral("Tókst ekki að lesa færslu\nSQL-villa: ") + sqlKodi(), 0);
        return;
    }
    QString line;
    if (LesaLinu(line, 256) != 0)
        return;
    ui->txtHeita->setText(FaSvid(line, 3));
    const QString husnr = FaSvid(line, 4);
    ui->txtIHnum->setFieldText(husnr == QLatin1String("-1") ? QString() : husnr);
    ui->txtPAukaHnum->setFieldText(FaSvid(line, 5));
    veljaByrjun(ui->cmbNumok, FaSvid(line, 6));
    ui->txtThnr->setFieldText(FaSvid(line, 7));
    ui->txtLysing->setFieldText(FaSvid(line, 12));
    ui->txtRomv->setText(FaSvid(line, 15));

    const QString gata = FaSvid(line, 13);
    if (gata == QLatin1String("0"))
        return;
    if (ui->cboGotur->count() == 0) {
        ui->cboGotur->setProperty("tag", gata);
        return;
    }
    ui->cboGotur->setCurrentIndex(ui->cboGotur->findData(gata.toInt()));
}

void LesaStadfangaskra(QWidget *window, const QString &heinum)
{
    if (!window
        || SendaBeidni(SAEKJA_STADFANGASKRA, korvall::Payload().fixed(heinum, korvall::land::caption::Heinum),
                       gListaflagg)
            != 0)
        return;
    QString line;
    LesaLinu(line, 600);
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("cboGotur"));
    const auto fylla = [&] {
        if (auto *lysing = window->findChild<QLineEdit *>(QStringLiteral("txtLysing")); lysing && lysing->text().isEmpty())
            lysing->setText(FaSvid(line, 5));
        int field = 6;
        for (const char *name : {"txtSerNf", "txtSerTo", "txtSerTa", "txtSerEi"}) {
            if (auto *ser = window->findChild<QLineEdit *>(QLatin1String(name)))
                ser->setText(FaSvid(line, field));
            ++field;
        }
    };
    if (!combo || combo->count() == 0) {
        if (combo && !FaSvid(line, 1).isEmpty())
            combo->setProperty("tag", FaSvid(line, 1));
        fylla();
        return;
    }
    if (combo->currentIndex() < 0)
        return;
    const int i = combo->findData(FaSvid(line, 1).toInt());
    combo->setCurrentIndex(i);
    if (i >= 0)
        fylla();
}

void frmStofn2::sprStadfong_ButtonClicked(int row)
{
    if (gMaBreytaGognum == 0 || m_hledst || m_hakaVirk || row < 1)
        return;
    m_hakaVirk = true;
    SpreadGrid *grid = ui->sprStadfong;
    const QString nr = grid->text(StadfangCol::Audkenni, row);
    if (!grid->isChecked(StadfangCol::Merki, row)) {
        // The parcel's own name cannot be unticked.
        if (nr == HeinumLodar)
            grid->setChecked(StadfangCol::Merki, row, true);
    } else if (nr != HeinumLodar) {
        if (SynaSkilabod(QStringLiteral("Gera þetta að heiti landeignar"), 4) == kStadfangJa) {
            HeinumLodar = nr;
            for (int r = 1; r <= grid->maxRows(); ++r)
                if (r != row)
                    grid->setChecked(StadfangCol::Merki, r, false);
            sprStadfong_DblClick(row);
            BuidAdVista = false;
        } else {
            grid->setChecked(StadfangCol::Merki, row, false);
        }
    }
    m_hakaVirk = false;
}

void frmStofn2::sprStadfong_DblClick(int row)
{
    if (breytthnit) {
        if (gMaBreytaGognum == 0)
            return;
        if (SynaSkilabod(QStringLiteral("Ekki búið að vista breytingar á hniti. Viltu vista?"), 4) == kStadfangJa
            && korvall::land::VistaHnitalinu(this, ui->sprHnit->activeRow()))
            breytthnit = false;
    }
    if (row <= 0)
        return;
    const QString nr = ui->sprStadfong->text(StadfangCol::Audkenni, row);
    ui->txtIHeinum->setText(nr);
    ui->cboGotur->setCurrentIndex(-1);
    LesaStadfang(nr);
    m_hledst = true;
    LesaStadfangaskra(this, nr);
    lesaHnitAfturInn(this);
    BuidAdVista = true;
    m_hledst = false;
}

// ------------------------------------------------------------------ buttons of the tab

void frmStofn2::cmdVista_Click()
{
    using namespace korvall::land;
    SkrifaStodulinu(QString());
    Landeignargogn g = gogn();
    if (!g.gataValin) {
        korvall::soundWarning();
        SkrifaStodulinu(QStringLiteral("Ekki búið að velja staðvísir"));
        return;
    }
    const bool eigid = g.heinum.trimmed() == HeinumLodar.trimmed();
    // A field one of the address's records may not carry stops the save before its
    // first request: nothing of it is checked or stored.
    for (const korvall::Payload &record :
         {eigid ? Landeignarskraning(g) : furtherAddressRecord(g), locationKeyRecord(g),
          breytthnit ? hnitalinuFaersla(this, ui->sprHnit->activeRow()) : korvall::Payload()}) {
        if (record.isRefused()) {
            korvall::tellFieldRefused(record);
            return;
        }
    }
    const QString villa = SannreynaHeiti(g.landnrLykill, g.heinum, g.svfnb, g.gataTexti, g.husnr, g.aukaHusnr,
                                         QString::number(g.gataNr), g.lysing, QString());
    if (!villa.trimmed().isEmpty()) {
        SynaSkilabod(villa, 0);
        return;
    }
    QString line;
    if (eigid) {
        const korvall::SendResult n = SendaBeidni(VISTA_LANDEIGN, Landeignarskraning(g), 1);
        if (n.fieldRefused())
            return;
        if (n != 0) {
            SynaSkilabod(QStringLiteral("Villa við að vista staðfang ") + QString::number(n), 48,
                         QStringLiteral("Villa"));
            return;
        }
        const bool any = LesaLinu(line, 512) == 0;
        ui->txtIHeinum->setText(any ? FaSvid(line, 1) : QString());
        if (!any)
            return;
    } else {
        m_vistunarkodi = g.heinum.trimmed() == QLatin1String("0") ? NYSKRA_HEITI : UPPFAERA_HEITI;
        const korvall::SendResult n = SendaBeidni(m_vistunarkodi, furtherAddressRecord(g), 1);
        if (n == 268) {
            SynaSkilabod(QStringLiteral("Villa heiti þegar til"), 48, QStringLiteral("Villa"));
            return;
        }
        if (n != 0) {
            // A refused field is already on the status line. Held back, or refused in
            // the result field: the wire tells the refusal by its cause, never as SQL
            // code -1 or 0.
            if (!n.fieldRefused() && !korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
                SynaKodaskilabod(105);
            return;
        }
        SynaKodaskilabod(106);
        if (LesaLinu(line, 512) != 0)
            return;
        ui->txtIHeinum->setText(FaSvid(line, 9));
    }
    g.heinum = ui->txtIHeinum->text();
    // The location key and the point stand each on its own: a refused key is told and
    // the point is still registered.
    korvall::IndependentItems skraning("frmStofn2::cmdVista_Click");
    skraning.nextItem(QStringLiteral("Staðgreinir"));
    const bool stadgreinir = SkraStadgreini(locationKeyRecord(g));
    if (skraning.itemFailed())
        SkrifaStodulinu(QStringLiteral("Staðgreinir: ") + korvall::useraction::refusalCause());

    m_hledst = true;
    SaekjaStadfangalista(g.landnrLykill, HeinumLodar, g.heinum);
    m_hledst = false;
    // The typed point stays marked until the server has it: a refused or skipped save
    // must not let it go unasked. After a refused location key the address is not saved
    // whole: "Vista" and closing still see it.
    skraning.nextItem(QStringLiteral("Hnit"));
    if (breytthnit && VistaHnitalinu(this, ui->sprHnit->activeRow()))
        breytthnit = false;
    BuidAdVista = stadgreinir;
    const QString heiti = FaHeiti(g.heinum).trimmed();
    ui->txtHeita->setText(heiti);
    if (g.heinum == HeinumLodar) {
        // The parcel's own name: the selected parcel and the open hub show it too.
        gLandeignHeiti = heiti;
        if (korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub())
            hub->txtPLodNafn()->setText(heiti);
    }
}

void frmStofn2::cmdnyttstadfang_Click()
{
    ui->txtIHeinum->setText(QStringLiteral("0"));
    for (korvall::MaskedEdit *field : {ui->txtIHnum, ui->txtPAukaHnum, ui->txtLysing, ui->txtThnr})
        field->setFieldText(QString());
    for (QLineEdit *field : {ui->txtSerNf, ui->txtSerTo, ui->txtSerTa, ui->txtSerEi, ui->txtHeita})
        field->clear();
    HreinsaToflu(ui->sprHnit);
    // A new address has no points: one typed for the address left goes with it.
    breytthnit = false;
    ui->txtIHnum->setFocus(Qt::OtherFocusReason);
}

void frmStofn2::cmdEyda_Click()
{
    const QString nr = ui->txtIHeinum->text();
    if (nr.trimmed() == HeinumLodar.trimmed()) {
        SynaSkilabod(QStringLiteral("Ekki er leyfilegt að eyða staðfangi landeignar!"), 0, QStringLiteral("Aðvörun"));
        return;
    }
    if (SynaSkilabod(QStringLiteral("Eyða staðfangi, ") + nr + QStringLiteral(", ") + ui->txtHeita->text(), 4,
                     QStringLiteral("Eyða staðfangi"))
        != kStadfangJa)
        return;
    const int32_t n = SendaBeidni(
        EYDA_HEITI, korvall::Payload().typedNumber(nr, korvall::land::field::Heinum()).key(korvall::sendingDatabase()), 0);
    if (n == 99) {
        SynaSkilabod(QStringLiteral("Staðfang er í notkun, ekki hægt að eyða"), 48);
        return;
    }
    if (n != 0)
        return;
    SynaKodaskilabod(111);
    m_vistunarkodi = 0;
    m_hledst = true;
    SaekjaStadfangalista(landnrLykill(), HeinumLodar, HeinumLodar);
    m_hledst = false;
    ui->txtIHeinum->setText(HeinumLodar);
    ui->cboGotur->setCurrentIndex(-1);
    LesaStadfang(HeinumLodar);
    LesaStadfangaskra(this, HeinumLodar);
    lesaHnitAfturInn(this);
}

void frmStofn2::cmbHverfi_Change()
{
    if (m_hledst || gStofnHamur == 0)
        return;
    if (ui->txtSvfnb->displayedText().size() < 7 && ui->cmbHverfi->currentText().size() == 4)
        korvall::land::SaekjaSveitarfelagsnumer(ui->cmbHverfi->currentText());
}

// ------------------------------------------------------------------ coordinate points

void frmStofn2::sprHnit_LeaveCell(int row)
{
    // The message of a refused save takes the focus from the grid: that leave is the
    // same one, not a second try.
    static bool vistast = false;
    if (gMaBreytaGognum == 0 || !breytthnit || vistast)
        return;
    vistast = true;
    // The mark stands until the server has the row: a skipped or refused save keeps it.
    if (korvall::land::VistaHnitalinu(this, row))
        breytthnit = false;
    vistast = false;
}

void frmStofn2::sprHnit_Kort(int row)
{
    if (gMaBreytaGognum == 0)
        return;
    SpreadGrid *hnit = ui->sprHnit;
    QString x = stadHnitTala(hnit->text(HnitCol::Austur, row));
    QString y = stadHnitTala(hnit->text(HnitCol::Nordur, row));
    if (hnit->text(HnitCol::Austur, row).trimmed().isEmpty()) {
        x = stadHnitTala(gXhnit);
        y = stadHnitTala(gYhnit);
    }
    const QString svf = ui->txtsveitarfelag->text();
    // The values are typed: each is encoded, so that none adds keys of its own.
    QUrl slod(gKortasjaSlod.trimmed(), QUrl::TolerantMode);
    QUrlQuery query(slod);
    const auto add = [&query](const QString &key, const QString &value) {
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("sfNum"), svf.left(4));
    add(QStringLiteral("bNum"), svf.right(2));
    if (!x.isEmpty() && !y.isEmpty()) {
        add(QStringLiteral("Xhnit"), x);
        add(QStringLiteral("Yhnit"), y);
    }
    add(QStringLiteral("tNum"), QString::number(qMax(0, hnit->comboIndex(HnitCol::Tegund, row))));
    add(QStringLiteral("lNum"), landnrLykill());
    add(QStringLiteral("hNum"), ui->txtIHeinum->text());
    slod.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);

    const QPointer<frmStofn2> self(this);
    korvall::openDoor(korvall::main::doors().frmBrowser, QStringLiteral("frmBrowser"), QString(), 5, slod,
                      ui->txtHeita->text(), [self](const korvall::main::MapPoint &point) {
                          if (!self || !point.hasCoordinates())
                              return;
                          SpreadGrid *grid = self->ui->sprHnit;
                          const int r = qMax(1, grid->activeRow());
                          grid->setText(HnitCol::Austur, r, point.x);
                          grid->setText(HnitCol::Nordur, r, point.y);
                          VeljaIFellireit(grid, HnitCol::Tegund, r, point.typeListIndex());
                          self->breytthnit = true;
                      });
}

void frmStofn2::sprHnit_EydaHniti()
{
    if (gMaBreytaGognum == 0)
        return;
    SpreadGrid *hnit = ui->sprHnit;
    const int row = hnit->activeRow();
    if (row < 1)
        return;
    const QString x = hnit->text(HnitCol::Austur, row);
    const QString y = hnit->text(HnitCol::Nordur, row);
    // Yes/No with No the default: Enter keeps the point.
    if (SynaSkilabod(QStringLiteral("Eyða viðkomandi hniti ") + x + QLatin1Char(':') + y, 4 + 256,
                     QStringLiteral("Eyða hniti"))
        != kStadfangJa)
        return;
    // A point never saved has no number on the server.
    const QString stadnr = hnit->text(HnitCol::Stadnr, row);
    if (korvall::fieldValue(stadnr) != 0 && !korvall::land::EydaHniti(stadnr.trimmed()))
        return;
    hnit->deleteRows(row, 1);
    if (hnit->maxRows() < 1)
        hnit->setMaxRows(1);
}
