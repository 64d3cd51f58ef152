#include "frmnyhaed.h"
#include "activation.h"
#include "ui_frmnyhaed.h"

#include "databaseowner.h"
#include "faerslur.h"
#include "frame.h"
#include "frmbrein.h"
#include "linurbeidnir.h"
#include "maskededit.h"
#include "messages.h"
#include "requeststatus.h"
#include "textutils.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QPushButton>

namespace uu = korvall::usageunits;

frmNyhaed::frmNyhaed(QWidget *parent) : QDialog(parent), ui(new Ui::frmNyhaed)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    korvall::setWindowTag(this, QStringLiteral("vg"));
    ui->txtPMhl->setMask(QStringLiteral("99"));
    // The grid's form of the number: what is typed here is what is sent.
    ui->txtPHaedein->setMask(QStringLiteral("X9-99"));
    ui->txtPNyhaedein->setMask(QStringLiteral("X9-99"));
    // The part and the current number are shown, not edited: the request names the
    // unit by them.
    for (korvall::MaskedEdit *reitur : {ui->txtPMhl, ui->txtPHaedein}) {
        reitur->setControlType(korvall::InputEdit::DisplayOnly);
        QPalette p = reitur->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        p.setColor(QPalette::Text, palette().color(QPalette::ButtonText));
        reitur->setPalette(p);
    }
    connect(ui->butBreyta, &QPushButton::clicked, this, &frmNyhaed::butBreyta_Click);
    connect(ui->butTilbaka, &QPushButton::clicked, this, &QDialog::reject);
}

frmNyhaed::~frmNyhaed()
{
    delete ui;
}

QGroupBox *frmNyhaed::Frame1() const { return ui->Frame1; }
korvall::MaskedEdit *frmNyhaed::txtPMhl() const { return ui->txtPMhl; }
korvall::MaskedEdit *frmNyhaed::txtPHaedein() const { return ui->txtPHaedein; }
korvall::MaskedEdit *frmNyhaed::txtPNyhaedein() const { return ui->txtPNyhaedein; }
QPushButton *frmNyhaed::butBreyta() const { return ui->butBreyta; }
QPushButton *frmNyhaed::butTilbaka() const { return ui->butTilbaka; }

void frmNyhaed::butBreyta_Click()
{
    if (gMaBreyta != 1 || korvall::databaseOf(this) != 1)
        return;
    const korvall::Payload texti =
        uu::haedarnumerTexti(ui->Frame1->title().right(6), ui->txtPMhl->displayedText(),
                             ui->txtPHaedein->displayedText(), ui->txtPNyhaedein->displayedText());
    const korvall::SendResult svar = SendaBeidni(uu::BREYTA_HAEDARNUMERI, texti, 0);
    // A refused field was named already; the dialog stays open to have it corrected.
    if (svar.fieldRefused() && texti.isRefused())
        return;
    if (svar != 0) {
        // Held back, or refused in the result field: the wire tells the refusal by its
        // cause, never as SQL code -1 or 0.
        if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaKodaskilabod(105);
        return;
    }
    accept();
    SynaKodaskilabod(106);
    OpnaNotaeiningar(FaSvid(texti.toString(), 1), FaSvid(texti.toString(), 2));
}

void frmNyhaed::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    MidjaGlugga(this);
}

bool frmNyhaed::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event)) {
        ui->txtPNyhaedein->setFocus(Qt::OtherFocusReason);
        StillaGlugga(this);
    }
    return QDialog::event(event);
}
