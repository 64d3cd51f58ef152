/*
 * Runs one dialog with two reason lists, one for deleting a valuation unit and one for forming it;
 * which frame is hidden decides the mode. The opener fills in the unit, and for forming also
 * switches the mode and may hand over the work to be done. Confirming collects the chosen reason
 * and its text, checks them, builds the request text, runs the work if there is any, and then
 * sends the request. A failure before the send leaves everything undone, and one after it leaves
 * the dialog open for another try.
 */
#include "frmeydafast.h"
#include "activation.h"
#include "ui_frmeydafast.h"

#include "frame.h"
#include "inputstream.h"
#include "matseining.h"
#include "messages.h"
#include "msgbox.h"
#include "payload.h"
#include "requeststatus.h"
#include "statusline.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace vl = korvall::valuation;

namespace {

// 592's refusal of a main unit that still has sub-units.
constexpr int kAdaleining = 99;

// Closes the valuation-unit window FastMynd when it is open, through its own close
// (which reloads its opener).
void lokaFastMynd()
{
    // The window is found by its class name, so its header is not needed here. The list is a
    // snapshot and a close can destroy widgets in it, so the walk ends at the first match.
    for (QWidget *w : QApplication::allWidgets()) {
        if (!w->inherits("FastMynd") || !w->isVisible())
            continue;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            sub->close();
        else
            w->close();
        return;
    }
}

} // namespace

frmEydaFast::frmEydaFast(QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::frmEydaFast>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    korvall::setWindowTag(this, QStringLiteral("vg"));
    for (korvall::MaskedEdit *e : {ui->txtPFnum, ui->txtPHeiti, ui->txtPEpilog, ui->txtMNotTexti, ui->txtMSveitarf,
                                   ui->txtMLandnr})
        e->setControlType(korvall::InputEdit::DisplayOnly);
    // Enter confirms only from the button itself; in a free text it moves to the button.
    ui->butSkyrr_1->setAutoDefault(false);
    ui->butSkyrr_1->setDefault(false);
    connect(ui->butSkyrr_1, &QPushButton::clicked, this, &frmEydaFast::butSkyrr_Click);
    for (QWidget *w : {static_cast<QWidget *>(ui->txtPAnnad), static_cast<QWidget *>(ui->txtMNanar),
                       static_cast<QWidget *>(ui->butSkyrr_1)})
        w->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(ui->txtPAnnad), static_cast<QWidget *>(ui->txtMNanar)})
        korvall::enterMovesOn(w);
    ui->Option1_0->setFocus();
}

frmEydaFast::~frmEydaFast() = default;

QRadioButton *frmEydaFast::Option1(int index) const
{
    // Gives null when the form has no button of that number; butSkyrr_Click tests for this while
    // it tries 0 to 5.
    return findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(index));
}

QRadioButton *frmEydaFast::Option2(int index) const
{
    return findChild<QRadioButton *>(QStringLiteral("Option2_%1").arg(index));
}

void frmEydaFast::setjaEiningu(const Eining &e)
{
    ui->txtPFnum->setText(e.fnum);
    ui->txtPHeiti->setText(e.heiti);
    ui->txtPEpilog->setText(e.epilog);
    ui->txtMNotTexti->setText(e.notTexti);
    ui->txtMSveitarf->setText(e.sveit);
    ui->txtMLandnr->setText(e.birtLandnr);
    // The key travels beside the displayed land number, which may differ from it; butSkyrr_Click
    // sends this property, never the visible text.
    ui->txtMLandnr->setProperty("tag", e.landnr);
}

void frmEydaFast::myndunarhamur()
{
    // Both frames must change together: erEydingarhamur looks only at fraEyda, and butSkyrr_Click
    // picks its reason list and request from that.
    ui->fraStofna->show();
    ui->fraEyda->hide();
    setWindowTitle(QStringLiteral("Mynda fasteign"));
    ui->Option2_0->setChecked(true);
    ui->Option2_0->setFocus();
}

void frmEydaFast::setjaVerk(std::function<bool()> verk)
{
    m_verk = std::move(verk);
}

bool frmEydaFast::erEydingarhamur() const
{
    // isHidden tells whether the frame itself was hidden, so the answer is right even before the
    // dialog is shown; isVisible would be false until then.
    return !ui->fraEyda->isHidden();
}

void frmEydaFast::butSkyrr_Click()
{
    const bool eyding = erEydingarhamur();
    vl::Astaeduval val;
    val.hamur = eyding ? vl::Astaeduhamur::Eyding : vl::Astaeduhamur::Myndun;
    // The position of the checked button is the reason code: with the third one checked, val is 2.
    // With none checked val keeps its initial value, and athugaAstaedu judges the result.
    for (int i = 0; i < 6; ++i) {
        QRadioButton *o = eyding ? Option1(i) : Option2(i);
        if (o && o->isChecked()) {
            val.val = i;
            break;
        }
    }
    val.skyring = eyding ? ui->txtPAnnad->text() : ui->txtMNanar->text();
    switch (vl::athugaAstaedu(val)) {
    case vl::Astaeduvilla::VantarSkyringu:
        korvall::beep();
        SynaSkilabod(QStringLiteral("Vantar nánari skýringu"), 0);
        return;
    case vl::Astaeduvilla::VantarAstaedu:
        SynaSkilabod(QStringLiteral("Vantar ástæðu"), 0);
        return;
    case vl::Astaeduvilla::Engin:
        break;
    }
    const korvall::Payload texti =
        vl::astaeduTexti(val, ui->txtMLandnr->property("tag").toString(), ui->txtPFnum->text());
    // A refused field is named to the user and nothing goes out, nor is the unit formed.
    if (texti.isRefused()) {
        korvall::tellFieldRefused(texti);
        return;
    }
    // The unit is formed only now that its reason is known; a reason refused by the
    // server below leaves the dialog open, and confirming again forms nothing twice.
    if (!eyding && m_verk) {
        // The work is moved out before it runs, leaving m_verk empty. If the server then refuses
        // the reason, the next confirmation skips this block and only sends the reason again.
        const std::function<bool()> verk = std::exchange(m_verk, {});
        if (!verk()) {
            close();
            return;
        }
    }
    const int32_t result = SendaBeidni(eyding ? EYDA_MATSEININGU : NYTT_EININGARNUMER, texti, 0);
    // Held back, or refused in the result field: the wire tells the refusal by its
    // cause, never as SQL code -1 or 0.
    const bool sqlVilla = !korvall::useraction::lastBlocked() && korvall::lastRequestFailed();
    // Forming mode ends here: 0 closes the dialog, and any other result keeps it open with the
    // reason still filled in. A blocked request gets no message from here.
    if (!eyding) {
        if (result == 0)
            close();
        else if (sqlVilla)
            SynaKodaskilabod(105);
        return;
    }
    // Only a confirmed deletion closes the unit window, which would otherwise go on showing a unit
    // that is gone. It closes before the dialog does.
    if (result == 0) {
        SkrifaStodulinu(QStringLiteral("Fasteign var eytt"));
        lokaFastMynd();
        close();
    } else if (result == kAdaleining) {
        SynaSkilabod(QStringLiteral("Matseining er aðaleining með undireignum. Aftengið eða eyðið undireignum fyrst!"),
                     0);
    } else if (sqlVilla) {
        SynaKodaskilabod(105);
    }
}

bool frmEydaFast::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is consumed here, so it never reaches QDialog's own handling. In a text field the
    // first Enter moves to the button and a second one confirms.
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == ui->butSkyrr_1)
                ui->butSkyrr_1->click();
            else
                ui->butSkyrr_1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmEydaFast::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres on the first showing only; a later show event leaves the dialog where the user moved
    // it.
    if (m_placed)
        return;
    m_placed = true;
    MidjaGlugga(this);
}

bool frmEydaFast::event(QEvent *event)
{
    // The event goes on to QDialog in either case; this only adds a step when the window comes to
    // the front.
    if (korvall::broughtToFront(this, event))
        StillaGlugga(this);
    return QDialog::event(event);
}

void VeljaAstaedu(const QString &fnum, const QString &landnr, const QString &epilog, const QString &heiti,
                  const QString &sveit, const QString &notTexti, const QString &hamur, const QString &birtLandnr,
                  std::function<bool()> verk)
{
    // Every caller asks for the forming mode.
    Q_UNUSED(hamur);
    frmEydaFast dialog;
    dialog.myndunarhamur();
    // The values go in by position, in the order Eining declares them, which is not the order of
    // this function's parameters. All are strings, so a swapped pair would compile unnoticed.
    dialog.setjaEiningu({fnum, landnr, birtLandnr, epilog, heiti.trimmed(), notTexti.trimmed(), sveit.trimmed()});
    dialog.setjaVerk(std::move(verk));
    // exec returns only when the dialog is closed, so anything verk refers to in the caller is
    // still alive when it runs.
    dialog.exec();
}
