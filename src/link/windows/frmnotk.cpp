#include "frmnotk.h"
#include "activation.h"
#include "ui_frmnotk.h"

#include "mathead.h"
#include "pickerlists.h"
#include "windowhelpers.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

frmNotk::frmNotk(QWidget *parent) : QDialog(parent), ui(new Ui::frmNotk)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setTag(QStringLiteral("vg"));
    ui->lstNotk->installEventFilter(this);
    connect(ui->lstNotk, &QListWidget::itemDoubleClicked, this, [this] { confirmLine(); });
    connect(ui->butMeira, &QPushButton::clicked, this, &frmNotk::butMeira_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &QDialog::reject);
}

frmNotk::~frmNotk()
{
    delete ui;
}

void frmNotk::setTag(const QString &tag)
{
    m_tag = tag;
    korvall::setWindowTag(this, tag);
}

QListWidget *frmNotk::lstNotk() const
{
    return ui->lstNotk;
}

QPushButton *frmNotk::butMeira() const
{
    return ui->butMeira;
}

QPushButton *frmNotk::Command1() const
{
    return ui->Command1;
}

bool frmNotk::confirmLine()
{
    QListWidgetItem *item = ui->lstNotk->currentItem();
    // Enter with no line chosen must not write anything into the caller's field.
    if (!item || !item->isSelected())
        return false;
    const PickerChoice choice = korvall::pickerChoice(item->text(), m_tag == QLatin1String("Byggdir"));
    if (choice.setsCode)
        gValidKodi = choice.code;
    else
        gValidByggd = choice.settlementKey;
    gValidTexti = choice.text;
    gVidtakandi.write(choice.written);
    accept();
    return true;
}

bool frmNotk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lstNotk && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirmLine();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNotk::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    MidjaGlugga(this);
}

bool frmNotk::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event))
        StillaGlugga(this);
    return QDialog::event(event);
}

void frmNotk::butMeira_Click()
{
    if (m_tag == QLatin1String("Byggdir"))
        VeljaByggd(ui->lstNotk, QString());
}

namespace {

frmNotk *pickerOf(QListWidget *list)
{
    return list ? qobject_cast<frmNotk *>(list->window()) : nullptr;
}

void showModal(frmNotk *picker)
{
    // "Meira" refills the list of the picker already showing.
    if (picker && !picker->isVisible())
        picker->exec();
}

} // namespace

void SaekjaNotkunarlista(QListWidget *list, int first, int last, int start)
{
    if (!list)
        return;
    QStringList items;
    if (!korvall::readUsageLines(first, last, items))
        return;
    int row = qBound(0, start, list->count());
    for (const QString &item : items)
        list->insertItem(row++, item);
    frmNotk *picker = pickerOf(list);
    if (!picker)
        return;
    picker->setTag(QStringLiteral("Notkun"));
    picker->butMeira()->setEnabled(false);
    showModal(picker);
}

void VeljaByggd(QListWidget *list, const QString &current)
{
    if (!list)
        return;
    QList<SettlementLine> lines;
    const bool read = korvall::readSettlements(lines);
    list->clear();
    if (!read)
        return;
    const QString municipality = current.left(4);
    int found = -1;
    for (const SettlementLine &s : lines) {
        if (!municipality.isEmpty() && s.municipality != municipality)
            continue;
        list->addItem(korvall::settlementItem(s));
        if (!current.isEmpty() && s.municipality + QLatin1Char('-') + s.settlement == current)
            found = list->count() - 1;
    }
    // The first line is a match like any other.
    if (found >= 0) {
        list->setCurrentRow(found);
        list->scrollToItem(list->item(found));
    }
    frmNotk *picker = pickerOf(list);
    if (!picker)
        return;
    picker->setTag(QStringLiteral("Byggdir"));
    picker->setWindowTitle(QStringLiteral("Listi yfir sveitarfélög/byggðir"));
    picker->butMeira()->setToolTip(QStringLiteral("Sækja allt"));
    showModal(picker);
}
