/*
 * Wraps a dialog around a list the caller fills through lstVillur(); it does not clear the list
 * itself.
 */
#include "frmvillulisti.h"
#include "ui_frmvillulisti.h"

#include "windowhelpers.h"

frmVillulisti::frmVillulisti(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      ui(new Ui::frmVillulisti)
{
    ui->setupUi(this);
    // Esc closes through reject(), the same as the button.
    connect(ui->cmdTilbaka, &QPushButton::clicked, this, &QDialog::reject);
}

frmVillulisti::~frmVillulisti()
{
    delete ui;
}

QListWidget *frmVillulisti::lstVillur() const
{
    return ui->lstVillur;
}

QPushButton *frmVillulisti::cmdTilbaka() const
{
    return ui->cmdTilbaka;
}

void frmVillulisti::showEvent(QShowEvent *event)
{
    // Centred at the first showing only, so a window the user has moved is not pulled back when
    // shown again.
    if (!m_placed) {
        m_placed = true;
        MidjaGlugga(this);
    }
    QDialog::showEvent(event);
}
