#include "frmbstig.h"
#include "activation.h"
#include "ui_frmbstig.h"

#include "mathead.h"
#include "windowhelpers.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

frmBstig::frmBstig(QWidget *parent) : QDialog(parent), ui(new Ui::frmBstig)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    korvall::setWindowTag(this, QStringLiteral("vg"));
    ui->lstBstig->installEventFilter(this);
    connect(ui->lstBstig, &QListWidget::itemDoubleClicked, this, [this] { chooseLine(); });
    connect(ui->cmdTilBaka, &QPushButton::clicked, this, &QDialog::reject);
}

frmBstig::~frmBstig()
{
    delete ui;
}

QListWidget *frmBstig::lstBstig() const
{
    return ui->lstBstig;
}

QPushButton *frmBstig::cmdTilBaka() const
{
    return ui->cmdTilBaka;
}

bool frmBstig::chooseLine()
{
    QListWidgetItem *item = ui->lstBstig->currentItem();
    if (!item || !item->isSelected())
        return false;
    // A stage code is one character; the blank first line gives a blank.
    gVidtakandi.write(item->text().left(1));
    gValidKodi = 1;
    gVidtakandi = PickerTarget();
    accept();
    return true;
}

bool frmBstig::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lstBstig && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseLine();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmBstig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    MidjaGlugga(this);
}

bool frmBstig::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event))
        StillaGlugga(this);
    return QDialog::event(event);
}
