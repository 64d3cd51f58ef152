#include "frmmstilla.h"
#include "ui_frmmstilla.h"

#include "msgbox.h"
#include "windowhelpers.h"

#include <QListWidget>
#include <QPushButton>

frmMStilla::frmMStilla(QWidget *parent) : QDialog(parent), ui(new Ui::frmMStilla)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setMStillaGerd(0);
    connect(ui->cmdStadfesta, &QPushButton::clicked, this, &frmMStilla::cmdStadfesta_Click);
    connect(ui->cmdhaettavid, &QPushButton::clicked, this, &frmMStilla::reject);
}

frmMStilla::~frmMStilla()
{
    delete ui;
}

void frmMStilla::setMStillaGerd(int16_t gerd)
{
    m_gerd = gerd;
    ui->lblfyrirsogn->setText(gerd == 1   ? QStringLiteral("Byggingarstig")
                              : gerd == 2 ? QStringLiteral("Eitthvað")
                                          : QStringLiteral("Annað"));
}

QListWidget *frmMStilla::lstListi() const
{
    return ui->lstListi;
}

QLabel *frmMStilla::lblfyrirsogn() const
{
    return ui->lblfyrirsogn;
}

QPushButton *frmMStilla::cmdStadfesta() const
{
    return ui->cmdStadfesta;
}

QPushButton *frmMStilla::cmdhaettavid() const
{
    return ui->cmdhaettavid;
}

void frmMStilla::cmdStadfesta_Click()
{
    QListWidgetItem *item = ui->lstListi->currentItem();
    const QString texti = item && item->isSelected() ? item->text() : QString();
    if (texti.isEmpty()) {
        SynaSkilabod(QStringLiteral("Ekkert valið"), 0);
        return;
    }
    m_val = texti;
    accept();
}

void frmMStilla::reject()
{
    m_val.clear();
    QDialog::reject();
}

void frmMStilla::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    MidjaGlugga(this);
}
