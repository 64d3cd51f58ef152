/*
 * Sets up a frameless splash window of fixed size with the program's title and version, and
 * centres it on its screen each time it is shown.
 */
#include "frmsplash.h"
#include "ui_frmsplash.h"

#include "boxrunner.h"
#include "msgbox.h"

#include <QCoreApplication>
#include <QScreen>
#include <QVersionNumber>

frmSplash::frmSplash(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmSplash>())
{
    ui->setupUi(this);
    // A fixed window without control box.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(size());
    QFont title = ui->lblProductName->font();
    title.setPointSizeF(32.25);
    ui->lblProductName->setFont(title);
    ui->lblProductName->setText(korvall::programTitle());
    // Parts lacking from the version count as zero, so "2.5" is shown as 2.5.0.
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    ui->lblVersion->setText(QStringLiteral("Útgáfa %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion()));
    ui->labLf->hide();
    ui->LabBeta->hide();
}

frmSplash::~frmSplash() = default;

QLabel *frmSplash::lblWarning() const
{
    return ui->lblWarning;
}

QLabel *frmSplash::labLf() const
{
    return ui->labLf;
}

void frmSplash::showEvent(QShowEvent *event)
{
    // Moved before the base class handles the event; the available geometry leaves out task bars
    // and panels. Without a screen the window stays where it is.
    if (QScreen *screen = this->screen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    QWidget::showEvent(event);
}
