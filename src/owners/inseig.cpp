#include "inseig.h"
#include "ui_inseig.h"

#include "commandbuttons.h"
#include "eigandanumer.h"
#include "eigendastada.h"
#include "eigskpt.h"
#include "faerslur.h"
#include "inputstream.h"
#include "lodastada.h"
#include "lookups.h"
#include "messages.h"
#include "msgbox.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "twips.h"
#include "useraction.h"
#include "uppgjorsthjonusta.h"
#include "windowhelpers.h"
#include "yfirlitslina.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using korvall::SpreadGrid;
using namespace korvall::owners;

namespace {

constexpr int kInseigJa = 6;
// The land-parcel row of the overview: its kind cell is teal.
const QColor kLandeign(0, 128, 128);

QChar dagsetningartakn()
{
    return gDateSign.isEmpty() ? QChar(u'.') : gDateSign.at(0);
}

// A share of the overview ("50.0000", "50,0000") as the field shows it; empty when
// the cell holds no number.
void setjaHlut(korvall::NumberEdit *reitur, const QString &texti)
{
    double v = 0;
    if (readNumber(texti, &v))
        reitur->setValue(v);
    else
        reitur->setText(QString());
}

bool erEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

InsEig::InsEig(QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::InsEig>())
{
    ui->setupUi(this);
    setFixedSize(korvall::fromTwips(8550), korvall::fromTwips(1215));
    ui->Frame1->setGeometry(rect());

    QFont letur(QStringLiteral("MS Sans Serif"));
    letur.setPointSizeF(8.25);
    letur.setBold(true);
    setFont(letur);
    letur.setBold(false);
    for (QLabel *l : findChildren<QLabel *>())
        l->setFont(letur);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setFont(letur);

    ui->PICeignr->setMask(QString(eigandanumerField().form.width(), u'9'));
    // The ten digits of the record, with the "-" the number is written with.
    ui->PICkt->setMask(QStringLiteral("999999-9999"));
    ui->PICnafn->setMaxLength(44);
    ui->PICeheim->setMask(QStringLiteral("99"));
    ui->PICgheim->setMask(QStringLiteral("99"));
    ui->PICtilv->setMaxLength(7);
    ui->PICepros->setForm(hlutfallField().form);
    ui->PICgpros->setForm(gjaldhlutfallField().form);
    for (korvall::NumberEdit *n : {ui->PICepros, ui->PICgpros}) {
        // Shown as the overview's row is read into it: four decimals.
        n->setDecimals(4);
        n->setDecimalSign(u',');
        n->setThousands(false);
        n->setAllowNull(false);
        n->setText(QStringLiteral("0"));
    }
    for (korvall::DateEdit *d : {ui->PICkaupd, ui->PICfluttd})
        d->setDateSign(dagsetningartakn());

    connect(ui->Command1, &QPushButton::clicked, this, &InsEig::Command1_Click);
    connect(ui->HaettaCMD, &QPushButton::clicked, this, &InsEig::HaettaCMD_Click);
    // The window's cancel button: every road out takes the focus to it first, as a
    // click does, so the owner and identity numbers are left unchecked on every road.
    korvall::setCancelButton(ui->HaettaCMD);
    connect(ui->PICeignr, &korvall::InputEdit::validate, this, &InsEig::eignrValidate);
    connect(ui->PICkt, &korvall::InputEdit::validate, this, &InsEig::ktValidate);
    for (QWidget *w : {static_cast<QWidget *>(ui->PICeignr), static_cast<QWidget *>(ui->PICkt),
                       static_cast<QWidget *>(ui->PICnafn), static_cast<QWidget *>(ui->PICepros),
                       static_cast<QWidget *>(ui->PICtilv)})
        w->installEventFilter(this);
    // The keyboard's road: Enter moves on from the owner number, the identity number
    // (after its name read) and the share, as Tab does.
    for (QWidget *w : {static_cast<QWidget *>(ui->PICeignr), static_cast<QWidget *>(ui->PICkt),
                       static_cast<QWidget *>(ui->PICepros)})
        korvall::enterMovesOn(w);
    ui->PICeignr->setFocus();
}

InsEig::~InsEig() = default;

void InsEig::nyrEigandi()
{
    setWindowTitle(gEigandaHamur == 1 ? QStringLiteral("Skrá eiganda á landeign") : QStringLiteral("Skráning umráðanda"));
    ui->PICkaupd->setValue(QString());
    ui->PICfluttd->setValue(QString());
}

void InsEig::fyllaUrEigandalinu(const SpreadGrid *grid, int rod)
{
    setWindowTitle(QStringLiteral("Breyta Eigandafærslu"));
    const auto dalkur = [grid, rod](int c) { return grid->text(c, rod); };
    ui->PICeignr->setFieldText(dalkur(FastCol::Merking).trimmed());
    const QString kt = dalkur(FastCol::Numer);
    ui->PICkt->setFieldText(kt.left(6) + kt.mid(7, 4));
    ui->PICnafn->setText(dalkur(FastCol::Nafn));
    ui->PICtilv->setText(dalkur(FastCol::Tilvisun));
    setjaHlut(ui->PICepros, dalkur(FastCol::Staerd));
    ui->PICeheim->setFieldText(dalkur(FastCol::Heimild).trimmed());
    setjaHlut(ui->PICgpros, dalkur(FastCol::Gjaldhlutfall));
    ui->PICgheim->setFieldText(dalkur(FastCol::Gjaldheimild).trimmed());
    // A date the field cannot hold goes back as the row held it: changing the share
    // must not clear a date the register keeps.
    const auto dagsetning = [&dalkur](korvall::DateEdit *reitur, int c, QString *olesin) {
        const QString texti = dalkur(c).trimmed();
        const QDate d = lesaDagsetningu(texti);
        reitur->setDate(d);
        *olesin = d.isValid() ? QString() : texti;
    };
    dagsetning(ui->PICkaupd, FastCol::Mat, &m_kaupdagurOlesinn);
    dagsetning(ui->PICfluttd, FastCol::Bruni, &m_afhentOlesinn);
    ui->PICkt->setControlType(korvall::InputEdit::DisplayOnly);
    ui->PICeignr->setControlType(korvall::InputEdit::DisplayOnly);
    // The name shown is the one the row holds for this identity number.
    m_ktFundin = ui->PICkt->unformattedText().trimmed();
    m_eignrSamthykkt = ui->PICeignr->unformattedText().trimmed();
    gFokusSettur = false;
}

Eigandafaersla InsEig::faersla(const QString &lykill) const
{
    Eigandafaersla f;
    f.lykill = lykill;
    f.eigandanr = ui->PICeignr->unformattedText();
    f.kennitala = ui->PICkt->unformattedText();
    f.nafn = ui->PICnafn->text();
    // As typed: the record reads it, and refuses what is no share by the field's name.
    f.eignarhlutur = ui->PICepros->text();
    f.heimild = ui->PICeheim->unformattedText();
    f.gjaldhlutfall = ui->PICgpros->text();
    f.gjaldheimild = ui->PICgheim->unformattedText();
    f.tilvisun = ui->PICtilv->text();
    const QDate kaupdagur = ui->PICkaupd->date();
    const QDate afhent = ui->PICfluttd->date();
    f.kaupdagur = kaupdagur.isValid() ? ownerRecordDate(kaupdagur) : m_kaupdagurOlesinn;
    f.afhendingardagur = afhent.isValid() ? ownerRecordDate(afhent) : m_afhentOlesinn;
    f.kaupdagurOlesinn = !kaupdagur.isValid() && !m_kaupdagurOlesinn.isEmpty();
    f.afhentOlesinn = !afhent.isValid() && !m_afhentOlesinn.isEmpty();
    return f;
}

bool InsEig::athugaEigandanumer()
{
    SkrifaStodulinu(QString());
    const int rettindi = HefurRettindi(int16_t(gNotandanr), QStringLiteral("STADFESTA_STOFNHLUTA"), ATHUGA_RETTINDI,
                                       gEigandaLykill);
    std::optional<int> eigendur;
    if (rettindi == 1)
        eigendur = eigendurILandskra(gEigandaHamur == 1 ? gEigandaLykill : gFastanumer);
    const Eigandanumer n = metaEigandanumer(ui->PICeignr->unformattedText(), maSkraEigendur(rettindi, eigendur));
    if (!n.gilt) {
        m_eignrSamthykkt.clear();
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Ólöglegt eigandanúmer"));
        return false;
    }
    if (n.numer != ui->PICeignr->unformattedText())
        ui->PICeignr->setFieldText(n.numer);
    m_eignrSamthykkt = n.numer;
    return true;
}

bool InsEig::aLeidTilBaka() const
{
    return m_lokad || QApplication::focusWidget() == ui->HaettaCMD;
}

void InsEig::eignrEnter()
{
    if (athugaEigandanumer())
        ui->PICkt->setFocus(Qt::TabFocusReason);
}

void InsEig::eignrValidate(bool *halda)
{
    if (aLeidTilBaka())
        return;
    // Just let stand (Enter moves the focus on): not asked again.
    const QString numer = ui->PICeignr->unformattedText().trimmed();
    if (!numer.isEmpty() && numer == m_eignrSamthykkt)
        return;
    *halda = !athugaEigandanumer();
}

bool InsEig::flettaUppNafni()
{
    const QString kt = ui->PICkt->unformattedText().trimmed();
    const QString nafn = FaNafnKennitolu(kt);
    if (nafn.isEmpty()) {
        m_ktFundin.clear();
        return false;
    }
    ui->PICnafn->setText(nafn.trimmed());
    m_ktFundin = kt;
    return true;
}

void InsEig::ktEnter()
{
    if (!flettaUppNafni())
        return;
    if (gEigandaHamur == 1 || gEigandaHamur == 2)
        ui->PICepros->setValue(tillagaAdHlut(SaekjaHlutasummu(gEigandaHamur == 1 ? gEigandaLykill : gFastanumer, 0)));
    ui->PICepros->setFocus(Qt::TabFocusReason);
}

void InsEig::ktValidate(bool *halda)
{
    if (aLeidTilBaka())
        return;
    // The name on show was found for this very number (by Enter or Tab): not asked again.
    const QString kt = ui->PICkt->unformattedText().trimmed();
    if (!kt.isEmpty() && kt == m_ktFundin && !ui->PICnafn->text().trimmed().isEmpty())
        return;
    if (!flettaUppNafni()) {
        ui->PICnafn->clear();
        *halda = true;
    }
}

void InsEig::skrifaHlutasummu(const QString &lykill)
{
    SkrifaStodulinu(QStringLiteral("%=") + SaekjaHlutasummu(lykill, 0));
}

void InsEig::Command1_Click()
{
    if (ui->PICnafn->text().trimmed().size() <= 2) {
        korvall::beep();
        SynaSkilabod(QStringLiteral("Eiganda vantar"), 64);
        return;
    }
    if (SynaSkilabod(QStringLiteral("Staðfesta skráningu"), 4 + 32) != kInseigJa) {
        // Nothing is sent: the row the window marked gets its colour back.
        m_lokad = true;
        HaettaVidEiganda();
        QDialog::reject();
        return;
    }
    if (gEigandaHamur == 1 || gEigandaHamur == 2) {
        ui->PICeheim->setFieldText(QStringLiteral("21"));
        ui->PICgheim->setFieldText(QStringLiteral("21"));
        ui->PICgpros->setText(QStringLiteral("0"));
        ui->PICtilv->setText(QString(6, u' '));
        ui->PICkaupd->setDate(QDate::currentDate());
        ui->PICfluttd->setDate(ui->PICkaupd->date());
    }
    const korvall::Payload faerslaA = faersla(gFastanumer).texti();
    Eigandafaersla b = faersla(gEigandaLykill);
    b.lykilheiti = QStringLiteral("Landeignanúmer");
    const korvall::Payload faerslaB = b.texti();
    // A share the record cannot carry is named and the dialog stays with what was typed,
    // to be put right: nothing is sent. (What the row handed it goes, for the server to
    // refuse as it does.)
    const korvall::Payload &sendist = gEigandaHamur == 1 ? faerslaB : faerslaA;
    if (sendist.isRefused() && (sendist.refusedLabel() == hlutfallField().label
                                || sendist.refusedLabel() == gjaldhlutfallField().label)) {
        korvall::tellFieldRefused(sendist);
        return;
    }
    SpreadGrid *grid = gYfirlitsgrid.data();
    const int rod = grid ? grid->activeRow() : 0;
    m_lokad = true;
    switch (gEigandaHamur) {
    case 1:
        if (rod >= 1)
            grid->setRowForeColor(rod, kDokkrautt);
        SkraEiganda(faerslaB);
        skrifaHlutasummu(gEigandaLykill);
        break;
    case 2:
        SkraEiganda(faerslaA);
        if (leadingNumber(gSvarstada.Villukodi()) == 0)
            skrifaHlutasummu(gFastanumer);
        else if (!korvall::useraction::lastBlocked())
            SkrifaStodulinu(QStringLiteral("Aðgerð tókst ekki (")
                            + korvall::decimalText(leadingNumber(gSvarstada.Villukodi())) + QLatin1Char(')'));
        if (grid && gYfirlitslina >= 1 && gYfirlitslina <= grid->maxRows())
            grid->setRowForeColor(gYfirlitslina, kDokkrautt);
        break;
    case 4:
        if (rod >= 1)
            grid->setRowForeColor(rod, kDokkblatt);
        BreytaEiganda(faerslaA);
        skrifaHlutasummu(gFastanumer);
        break;
    default:
        // Opened without a mode: nothing to register.
        break;
    }
    accept();
}

void InsEig::HaettaCMD_Click()
{
    m_lokad = true;
    HaettaVidEiganda();
    QDialog::reject();
    skrifaHlutasummu(gEigandaHamur == 1 ? gEigandaLykill : gFastanumer);
}

void InsEig::reject()
{
    if (m_lokad) {
        QDialog::reject();
        return;
    }
    HaettaCMD_Click();
}

bool InsEig::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == ui->PICnafn) {
        // The name is the register's, never typed: the focus goes on to the share.
        ui->PICepros->setFocus(Qt::TabFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = erEnter(k->key());
    const bool tab = k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (watched == ui->PICeignr && enter) {
        if (ui->PICeignr->controlType() == korvall::InputEdit::Normal)
            eignrEnter();
        return true;
    }
    if (watched == ui->PICkt && (enter || tab)) {
        if (ui->PICkt->controlType() == korvall::InputEdit::Normal || enter)
            ktEnter();
        else
            ui->PICepros->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == ui->PICtilv && k->key() == Qt::Key_T && (k->modifiers() & Qt::ControlModifier)) {
        // Ctrl+T: a new reference number from the server, for the property (or the parcel).
        const bool eign = gEigandaHamur == 2 || gEigandaHamur == 4 || gEigandaHamur == 8;
        ui->PICtilv->setText(SaekjaTilvisunarnumer(eign ? gFastanumer : gEigandaLykill, QString::number(gNotandanr)));
        return true;
    }
    if (watched == ui->PICepros && enter) {
        ui->Command1->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void InsEig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Centred across the screen, 900 twips below its middle.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect r = s->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2 + korvall::fromTwips(900));
    }
    // A change starts in the share field, once in an opening (a message box shown
    // later gives the focus back where it was).
    if (gEigandaHamur == 4 && !gFokusSettur) {
        ui->PICepros->setFocus(Qt::OtherFocusReason);
        gFokusSettur = true;
    }
}

void SkraEigandaAYfirliti(SpreadGrid *grid)
{
    if (!grid)
        return;
    const int rod = grid->activeRow();
    const QString tegund = rod >= 1 ? grid->text(FastCol::Tegund, rod) : QString();
    const bool landeign = rod >= 1 && grid->backColor(FastCol::Tegund, rod) == kLandeign;
    if (tegund != u"F" && tegund != u"A" && !landeign) {
        SynaSkilabod(QStringLiteral("Veldu aðaleign eða landeign"), 64);
        return;
    }
    gYfirlitsgrid = grid;
    gYfirlitslina = rod;
    grid->setRowForeColor(rod, kRautt);
    InsEig dialog;
    if (landeign) {
        gEigandaHamur = 1;
    } else {
        gFastanumer = grid->text(FastCol::Lykill, rod).left(7);
        grid->setActiveCell(FastCol::Numer, FinnaSidustuLinu(grid, rod));
        gEigandaHamur = 2;
    }
    dialog.nyrEigandi();
    dialog.exec();
    // Back on the main-unit row the owners were registered under.
    for (int r = grid->activeRow(); r >= 1; --r) {
        if (grid->text(FastCol::Tegund, r) == u"A") {
            grid->setActiveCell(FastCol::Numer, r);
            break;
        }
    }
}

void BreytaEigandaAYfirliti(SpreadGrid *grid)
{
    if (!grid)
        return;
    const int rod = grid->activeRow();
    if (rod < 1 || grid->text(FastCol::Tegund, rod) != u"E") {
        SynaSkilabod(QStringLiteral("Veldu eigandalínu fyrst"), 64);
        return;
    }
    gYfirlitsgrid = grid;
    gEigandaHamur = 4;
    grid->setRowForeColor(rod, kBlatt);
    gFastanumer = grid->text(FastCol::Faerslulykill, rod);
    InsEig dialog(korvall::mainWindow());
    dialog.fyllaUrEigandalinu(grid, rod);
    dialog.exec();
}
