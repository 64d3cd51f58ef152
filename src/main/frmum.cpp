/*
 * Fills an About window once, at construction, with the program's name, version, description and
 * legal notice, and shows details of the machine in a message box on request.
 */
#include "frmum.h"
#include "ui_frmum.h"

#include "windowhelpers.h"
#include "msgbox.h"
#include "utgafa.h"

#include <QGuiApplication>
#include <QSysInfo>

frmUm::frmUm(QWidget *mainWindow) : QDialog(mainWindow), ui(new Ui::frmUm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmUm::cmdOK_Click);
    connect(ui->cmdSysInfo, &QPushButton::clicked, this, &frmUm::cmdSysInfo_Click);
    StillaGlugga(this);
    // Without a main window the application's own icon is used.
    const QIcon icon = mainWindow ? mainWindow->windowIcon() : QGuiApplication::windowIcon();
    ui->picIcon->setPixmap(icon.pixmap(32));
    setWindowTitle(QStringLiteral("Um ") + korvall::productName());
    ui->lblTitle->setText(korvall::productName());
    ui->lblVersion->setText(QStringLiteral("Útgáfa ") + korvall::programVersionText());
    ui->lblDescription->setText(korvall::programDescription() + QLatin1Char('\n')
                                + korvall::programLegalNotice());
}

frmUm::~frmUm()
{
    delete ui;
}

void frmUm::cmdOK_Click()
{
    close();
}

QString frmUm::systemInformation()
{
    // All the values go in with one arg() call, so a percent sign followed by a digit inside a
    // value is not taken for a placeholder. qVersion() names the Qt library loaded at run time,
    // which can differ from the one compiled against.
    return QStringLiteral("%1\n%2 %3 (%4)\nQt %5, %6")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture(), QString::fromLatin1(qVersion()),
             QGuiApplication::platformName());
}

void frmUm::cmdSysInfo_Click()
{
    SynaSkilabod(systemInformation(), 64, QStringLiteral("Kerfisupplýsingar"));
}
