// The field handlers of the building-part window: leaving a field writes its value
// straight into the window's own record, with the derived values and checks some fields have.
#include "frmsbygg.h"
#include "cellformat.h"
#include "commandbuttons.h"
#include "deferredmove.h"
#include "ui_frmsbygg.h"

#include "faerslur.h"
#include "matshlutimannvirki.h"
#include "messages.h"
#include "mhlgluggar.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "textutils.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QTimer>

#include <limits>

using korvall::MaskedEdit;
using korvall::NumberEdit;
namespace vl = korvall::valuation;
using vl::fyrstiStafur;

namespace {

int32_t heiltala(const NumberEdit *edit)
{
    const qint64 v = edit->intValue();
    return int32_t(qBound(qint64(std::numeric_limits<int32_t>::min()), v, qint64(std::numeric_limits<int32_t>::max())));
}

// A figure field's value for the record, read in the form of the record's field it
// feeds: "40.5" and "40,5" go as "40,5", "1.234,5" as "1234,5".
QString tala(const QLineEdit *edit, Mannvirkisfaersla *r)
{
    const korvall::RecordField *f = vl::reiturStjornunar(vl::kMannvirkisfaersla, edit->objectName());
    return vl::geymdTala(edit->text().trimmed(), *f, r->Olesnir);
}

// A figure that goes as it is written: one the user left as it was shown keeps the
// record's own writing of it; one typed goes as typed when it is a number of its field
// as it stands ("700.5"), else in the form it reads as ("12.500.000" as "12500000").
QString talaEdaGeymd(const QLineEdit *edit, const QString &stored, Mannvirkisfaersla *r)
{
    if (vl::synirGeymda(edit->text(), stored))
        return stored;
    const QString slegid = edit->text().trimmed();
    const korvall::RecordField *f = vl::reiturStjornunar(vl::kMannvirkisfaersla, edit->objectName());
    const QString lesid = tala(edit, r);
    const auto gildi = [](QString t) { return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    if (!r->Olesnir.contains(f->label) && !f->form.judge(slegid) && gildi(slegid) == gildi(lesid))
        return slegid;
    return lesid;
}

// The focus goes back to a field once the move away from it is over; not when it went
// to the cancel button: the user leaving the window is told once, and not held in it
// (the close would leave the field again and tell it twice).
void aftur(QWidget *field)
{
    korvall::deferMove(field, [field] {
        if (korvall::isCancelButton(field->window()->focusWidget()))
            return;
        field->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace

void frmSBygg::tengjaReiti()
{
    Mannvirkisfaersla *r = &m_faersla;
    const std::pair<QComboBox *, QString Mannvirkisfaersla::*> listar[] = {
        {ui->cmbAfst, &Mannvirkisfaersla::Afstada}, {ui->cmbflk1, &Mannvirkisfaersla::Flk1},
        {ui->cmbFlk2, &Mannvirkisfaersla::Flk2},    {ui->cmbEfnb, &Mannvirkisfaersla::Efnb},
        {ui->cmbBstig, &Mannvirkisfaersla::Bstig},  {ui->cmbEinkun, &Mannvirkisfaersla::Einkun},
        {ui->cmbTskod, &Mannvirkisfaersla::Tskod},  {ui->cmbUtv_f, &Mannvirkisfaersla::Utv_f},
        {ui->cmbUtv_g, &Mannvirkisfaersla::Utv_g},  {ui->cmbUtv_a, &Mannvirkisfaersla::Utv_a},
        {ui->cmbUpph_v, &Mannvirkisfaersla::Upph_v}, {ui->cmbUpph_k, &Mannvirkisfaersla::Upph_k},
        {ui->cmbThak_g, &Mannvirkisfaersla::Thak_g}, {ui->cmbThak_a, &Mannvirkisfaersla::Thak_a},
        {ui->cmbUhus_a, &Mannvirkisfaersla::Uhus_a}, {ui->cmbEirett, &Mannvirkisfaersla::Eirett},
        {ui->cmbAfskr, &Mannvirkisfaersla::Afskr}};
    for (const auto &[list, svid] : listar)
        m_ut.emplace_back(list, [list = list, svid = svid, r] { r->*svid = fyrstiStafur(list); });

    const std::pair<NumberEdit *, int32_t Mannvirkisfaersla::*> tolur[] = {
        {ui->txtIFjhaed, &Mannvirkisfaersla::Fjhaed}, {ui->txtIFjkjal, &Mannvirkisfaersla::Fjkjal},
        {ui->txtIFjser, &Mannvirkisfaersla::Fjser},   {ui->txtIFjib, &Mannvirkisfaersla::Fjib},
        {ui->txtILyfta, &Mannvirkisfaersla::Lyfta},   {ui->txtIArinn, &Mannvirkisfaersla::Arinn},
        {ui->txtIFjgrip, &Mannvirkisfaersla::Fjgrip}, {ui->txtISheimd, &Mannvirkisfaersla::Sheimd},
        {ui->txtIMMadur, &Mannvirkisfaersla::MMadur}};
    for (const auto &[edit, svid] : tolur)
        m_ut.emplace_back(edit, [edit = edit, svid = svid, r] { r->*svid = heiltala(edit); });

    // Decimal figures go to the server with a decimal comma.
    const std::pair<QLineEdit *, QString Mannvirkisfaersla::*> kommur[] = {
        {ui->txtFBrm2, &Mannvirkisfaersla::Brm2},   {ui->txtFKjalm2, &Mannvirkisfaersla::Kjalm2},
        {ui->txtFSvalm2, &Mannvirkisfaersla::Svalm2}, {ui->txtFSerm2, &Mannvirkisfaersla::Serm2},
        {ui->txtFSamm2, &Mannvirkisfaersla::Samm2}, {ui->txtFSkflm, &Mannvirkisfaersla::Skflm},
        {ui->txtFLeidr, &Mannvirkisfaersla::Leidr}};
    for (const auto &[edit, svid] : kommur)
        m_ut.emplace_back(edit, [edit = edit, svid = svid, r] { r->*svid = tala(edit, r); });
    const std::pair<QLineEdit *, QString Mannvirkisfaersla::*> snyrtir[] = {
        {ui->txtFBrm3, &Mannvirkisfaersla::Brm3}, {ui->txtFSerm3, &Mannvirkisfaersla::Serm3},
        {ui->txtFEst, &Mannvirkisfaersla::Est}, {ui->txtFSamflm, &Mannvirkisfaersla::Samflm},
        {ui->txtFAest, &Mannvirkisfaersla::Aest}};
    for (const auto &[edit, svid] : snyrtir)
        m_ut.emplace_back(edit, [edit = edit, svid = svid, r] { r->*svid = talaEdaGeymd(edit, r->*svid, r); });

    m_ut.emplace_back(ui->cmbEfnu, [this, r] {
        r->Efnu = fyrstiStafur(ui->cmbEfnu);
        sjalfgefinAfskrift();
    });
    m_ut.emplace_back(ui->cmbTegmat, [this, r] {
        r->Tegmat = fyrstiStafur(ui->cmbTegmat);
        matsgildi(gMaBreyta != 0 && erAdferd(QStringLiteral("MUH")), true);
    });
    m_ut.emplace_back(ui->cmbModel, [this, r] {
        r->Model = ui->cmbModel->currentIndex() < 0 ? QString() : ui->cmbModel->currentText().left(2);
    });
    m_ut.emplace_back(ui->cmbUhus_g, [this, r] {
        const QString texti = ui->cmbUhus_g->currentIndex() < 0 ? QString() : ui->cmbUhus_g->currentText();
        r->Flokk = texti.left(1);
        r->Uhus_g = texti.mid(1, 1);
    });
    // The land-number field shows the displayed form; the key stays as loaded.
    m_ut.emplace_back(ui->txtPMhlnr, [this, r] { r->Mhlnr = ui->txtPMhlnr->text(); });
    m_ut.emplace_back(ui->txtPByggar, [this] { byggingararUt(); });
    m_ut.emplace_back(ui->datBdags, [this, r] { dagsetningUt(ui->datBdags, &r->Bdags); });
    m_ut.emplace_back(ui->datDags, [this, r] { dagsetningUt(ui->datDags, &r->Dags); });
    m_ut.emplace_back(ui->datMdags, [this, r] { dagsetningUt(ui->datMdags, &r->Mdags); });
    m_ut.emplace_back(ui->txtIFlokk, [this, r] { r->Flokk = ui->txtIFlokk->text(); });
    m_ut.emplace_back(ui->txtIAfskar,
                      [this, r] { r->Afskar = QString::number(ui->txtIAfskar->intValue()); });
    m_ut.emplace_back(ui->txtFMhaed, [this, r] {
        r->Mhaed = tala(ui->txtFMhaed, r);
        utveggjaflotur();
    });

    connect(ui->chkBsaga, &QCheckBox::clicked, this,
            [this, r] {
                r->Bsaga = ui->chkBsaga->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
                deila();
            });
    connect(ui->txtFUmmal, &QLineEdit::textChanged, this, [this, r] {
        if (m_malar)
            return;
        r->Ummal = tala(ui->txtFUmmal, r);
        deila();
    });
    for (MaskedEdit *date : {ui->datBdags, ui->datDags, ui->datMdags}) {
        connect(date, &QLineEdit::textChanged, this, [this] {
            if (!m_malar)
                DagsBreytt = -1;
        });
    }
}

void frmSBygg::reiturUt(QObject *field)
{
    for (const auto &[reitur, ut] : m_ut) {
        if (reitur == field) {
            ut();
            deila();
            return;
        }
    }
}

void frmSBygg::deila()
{
    MatshlutiMannvirki = m_faersla;
}

void frmSBygg::reiturInn(QObject *field)
{
    // A depreciation year not yet set starts from the year of construction.
    if (field == ui->txtIAfskar && ui->txtIAfskar->value() == 0)
        ui->txtIAfskar->setText(ui->txtPByggar->displayedText());
}

void frmSBygg::geymaReit()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        reiturUt(focused);
}

QString frmSBygg::ovistad()
{
    geymaReit();
    if (!m_slegid)
        return QString();
    return m_faersla.BirtLandnr.trimmed() + QLatin1Char('-') + m_faersla.Mhlnr.trimmed()
        + QStringLiteral(" Byggingarmatshluti: breytingar voru ekki vistaðar");
}

void frmSBygg::dagsetningUt(MaskedEdit *field, QString *svid)
{
    const QString texti = field->displayedText();
    if (DagsBreytt == 0 || texti.trimmed().isEmpty())
        return;
    const QChar sign = gDateSign.isEmpty() ? QLatin1Char('.') : gDateSign.at(0);
    field->setFieldText(vl::fullgeraDagsetningu(texti, sign));
    *svid = field->displayedText();
    if (vl::dagsetningTexta(*svid) > QDate::currentDate()) {
        aftur(field);
        SynaKodaskilabod(103);
    }
    DagsBreytt = 0;
}

void frmSBygg::byggingararUt()
{
    m_faersla.Byggar = ui->txtPByggar->displayedText();
    // The value stays stored; the user is told and taken back to it.
    if (korvall::fieldValue(m_faersla.Byggar) > QDate::currentDate().year()) {
        SynaSkilabod(QStringLiteral("Byggingarár getur ekki verið fram í tíman!"), 16, QStringLiteral("Villa"));
        aftur(ui->txtPByggar);
    }
}

void frmSBygg::utveggjaflotur()
{
    Mannvirkisfaersla &r = m_faersla;
    // Without both a perimeter and a mean height the area stays as it was; a text that
    // reads as no number is none.
    for (const QLineEdit *edit : {ui->txtFUmmal, ui->txtFMhaed}) {
        if (r.Olesnir.contains(vl::reiturStjornunar(vl::kMannvirkisfaersla, edit->objectName())->label))
            return;
    }
    const QString flotur = vl::utveggjaflotur(r.Ummal, r.Mhaed);
    if (flotur.isEmpty())
        return;
    ui->txtFUtvm2->setText(flotur);
    r.Utvm2 = ui->txtFUtvm2->text();
}

void frmSBygg::sjalfgefinAfskrift()
{
    if (fyrstiStafur(ui->cmbAfskr) != QLatin1String(" "))
        return;
    const QString kodi = vl::sjalfgefinAfskrift(m_faersla.Efnu);
    if (!kodi.isEmpty())
        VeljaILista(ui->cmbAfskr, kodi);
    m_faersla.Afskr = fyrstiStafur(ui->cmbAfskr);
}
