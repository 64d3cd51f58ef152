#include "frmlheiti.h"
#include "activation.h"
#include "ui_frmlheiti.h"

#include "heitalisti.h"
#include "kodalisti.h"
#include "mathead.h"
#include "messages.h"
#include "msgbox.h"
#include "windowhelpers.h"

#include <QListWidget>
#include <QPushButton>

frmLHeiti::frmLHeiti(QWidget *parent) : QDialog(parent), ui(new Ui::frmLHeiti)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    FelaStundaglas();
    gValidKodi = 0;
    gValidTexti.clear();
    connect(ui->lstHeiti, &QListWidget::itemDoubleClicked, this, &frmLHeiti::choose);
    connect(ui->Command1, &QPushButton::clicked, this, &QDialog::reject);
}

frmLHeiti::~frmLHeiti()
{
    delete ui;
}

QListWidget *frmLHeiti::lstHeiti() const
{
    return ui->lstHeiti;
}

QPushButton *frmLHeiti::Command1() const
{
    return ui->Command1;
}

void frmLHeiti::choose(QListWidgetItem *item)
{
    // A blank line names no name.
    if (!item || item->text().trimmed().isEmpty())
        return;
    gValidTexti = item->text();
    gValidKodi = item->data(korvall::ItemDataRole).toInt();
    gVidtakandi.write(QString::number(gValidKodi));
    accept();
}

void frmLHeiti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    MidjaGlugga(this);
}

bool frmLHeiti::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event))
        StillaGlugga(this);
    return QDialog::event(event);
}

void VeljaHeitiLandeignar(QListWidget *list, const QString &landnr)
{
    if (!list)
        return;
    const Heitalisti listi = korvall::lesaHeitalista(landnr);
    if (listi.requestFailed) {
        SynaSkilabod(QStringLiteral("Færsla fannst ekki"), 64);
        return;
    }
    int index = 0;
    for (const HeitiLandeignar &h : listi.heiti) {
        auto *item = new QListWidgetItem(h.heiti);
        item->setData(korvall::ItemDataRole, h.heitinr);
        list->insertItem(index++, item);
    }
    if (listi.readFailed) {
        SkrifaStodulinu(QStringLiteral("Villa í lestri "));
        return;
    }
    auto *picker = qobject_cast<frmLHeiti *>(list->window());
    if (picker && !picker->isVisible())
        picker->exec();
}
