#include "frmnotkunareining.h"
#include "ui_frmnotkunareining.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "frame.h"
#include "frmlheiti.h"
#include "kodalisti.h"
#include "mathead.h"
#include "msgbox.h"
#include "notkunareiningabeidnir.h"
#include "synjunarkodi.h"
#include "textutils.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QFocusEvent>

namespace nk = korvall::properties::notkun;

frmNotkunareining::frmNotkunareining(QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::frmNotkunareining>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    korvall::setCancelButton(ui->CancelButton);
    ui->cobnotk->installEventFilter(this);
    connect(ui->cmdheiti, &QPushButton::clicked, this, &frmNotkunareining::cmdheiti_Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmNotkunareining::OKButton_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

frmNotkunareining::~frmNotkunareining() = default;

QLabel *frmNotkunareining::lblfasteign() const { return ui->lblfasteign; }
QLabel *frmNotkunareining::lblheiti() const { return ui->lblheiti; }
QLabel *frmNotkunareining::lblheinum() const { return ui->lblheinum; }
QPushButton *frmNotkunareining::cmdheiti() const { return ui->cmdheiti; }
QComboBox *frmNotkunareining::cobnotk() const { return ui->cobnotk; }
QLineEdit *frmNotkunareining::txtflokkun() const { return ui->txtflokkun; }
QLineEdit *frmNotkunareining::txtmerking() const { return ui->txtmerking; }
QPushButton *frmNotkunareining::OKButton() const { return ui->OKButton; }
QPushButton *frmNotkunareining::CancelButton() const { return ui->CancelButton; }

bool frmNotkunareining::fyllaNotkun(const QString &kodi)
{
    if (!FyllaKodalista(ui->cobnotk, Kodatafla::NOTKUN, 2, 1))
        return false;
    // By the code and its colon: code "1" must not pick "10: ...".
    if (!kodi.isEmpty())
        VeljaILista(ui->cobnotk, kodi + QLatin1Char(':'));
    FyrriNotkun = nk::notkunarkodi(ui->cobnotk->currentText());
    return true;
}

void frmNotkunareining::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_hladinn)
        return;
    m_hladinn = true;
    setWindowTitle(QLatin1Char('N') + NotkunareiningarNumer);
    MidjaGlugga(this);
}

bool frmNotkunareining::eventFilter(QObject *o, QEvent *e)
{
    if (o == ui->cobnotk) {
        // The list opening and closing moves the focus too, and so does another
        // window coming up: neither is the user entering or leaving the box.
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
            if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
                ui->cobnotk->showPopup();
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
            if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
                cobnotk_LostFocus();
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmNotkunareining::cobnotk_LostFocus()
{
    // Another usage code brings its own text as the description; the same code keeps
    // what was typed.
    const QString atridi = ui->cobnotk->currentText();
    const QString kodi = nk::notkunarkodi(atridi);
    if (kodi != FyrriNotkun)
        ui->txtflokkun->setText(nk::notkunartexti(atridi));
    FyrriNotkun = kodi;
}

void frmNotkunareining::cmdheiti_Click()
{
    gVidtakandi = PickerTarget::control(ui->lblheinum);
    // The picker resets these when it opens; when the names cannot be fetched it does
    // not open, and an earlier pick must not count as this one.
    gValidKodi = 0;
    gValidTexti.clear();
    {
        frmLHeiti picker(this);
        VeljaHeitiLandeignar(picker.lstHeiti(), gLandnr);
    }
    gVidtakandi = PickerTarget();
    if (gValidKodi <= 0)
        return;
    gValidHeitinr = QString::number(gValidKodi);
    gValidKodi = 0;
    ui->lblheiti->setText(gValidTexti);
    gValidTexti.clear();
    m_faerslaBreytt = -1;
}

void frmNotkunareining::OKButton_Click()
{
    const QString kodi = nk::notkunarkodi(ui->cobnotk->currentText());
    QString lysing = ui->txtflokkun->text();
    QString merking = ui->txtmerking->text();
    const korvall::Payload texti = nk::vistaTexti(NyNotkunarEining ? QStringLiteral("0") : NotkunareiningarNumer,
                                                  ui->lblfasteign->text(), ui->lblheinum->text(), kodi, lysing,
                                                  merking);
    // The boxes show what was saved.
    ui->txtflokkun->setText(lysing);
    ui->txtmerking->setText(merking);
    const int32_t svar = SendaBeidni(nk::VISTA_NOTKUNAREININGU, texti, 0);
    // A refused field was named already; the dialog stays open to have it corrected.
    if (svar != 0 && texti.isRefused())
        return;
    if (svar != 0) {
        // One held back by an earlier refusal never went out: that refusal was told.
        if (!korvall::useraction::lastBlocked())
            SynaSkilabod(QStringLiteral("Tókst ekki að ")
                             + (NyNotkunarEining ? QStringLiteral("búa til") : QStringLiteral("breyta"))
                             + QStringLiteral(" notkunareiningu ") + korvall::properties::synjunarkodi(),
                         0);
        reject();
        return;
    }
    QString line;
    LesaLinu(line, 256);
    m_vistad = true;
    const QString numer = FaSvid(line, 1);
    if (NyNotkunarEining && !numer.isEmpty()) {
        NotkunareiningarNumer = numer;
        setWindowTitle(QLatin1Char('N') + numer);
        NyNotkunarEining = false;
        cNotkunarEining.Notnum = numer;
    }
    cNotkunarEining.Heinum = ui->lblheinum->text();
    cNotkunarEining.heiti = ui->lblheiti->text();
    cNotkunarEining.lysing = lysing;
    cNotkunarEining.Notkun = kodi;
    cNotkunarEining.Merking = merking;
    accept();
}
