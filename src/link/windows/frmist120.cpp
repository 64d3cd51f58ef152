#include "frmist120.h"
#include "activation.h"
#include "ui_frmist120.h"

#include "debuglog.h"
#include "flokkatre.h"
#include "ist120tre.h"
#include "mathead.h"
#include "msgbox.h"
#include "upphafsstada.h"
#include "windowhelpers.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The node's tag: the class description.
constexpr int NodeTagRole = Qt::UserRole + 2;
const QColor kRed(255, 0, 0);

QString codeOf(const QTreeWidgetItem *node)
{
    const QString text = node->text(0);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon);
}

QString nameOf(const QTreeWidgetItem *node)
{
    const QString text = node->text(0);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : text.mid(colon + 1);
}

} // namespace

bool ErTilHnutur(const QTreeWidget *tree, const QString &key)
{
    if (!tree)
        return false;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        if ((*it)->data(0, korvall::NodeKeyRole).toString() == key)
            return true;
    }
    return false;
}

frmist120::frmist120(QWidget *parent) : QDialog(parent), ui(new Ui::frmist120)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->viewIst120, &QTreeWidget::itemClicked, this, [this] { showTexts(); });
    connect(ui->viewIst120, &QTreeWidget::itemExpanded, this, [this] {
        if (!m_building)
            showTexts();
    });
    connect(ui->viewIst120, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
    connect(ui->cmdTilBaka, &QPushButton::clicked, this, &QDialog::reject);
}

frmist120::~frmist120()
{
    delete ui;
}

QTreeWidget *frmist120::viewIst120() const
{
    return ui->viewIst120;
}

QPlainTextEdit *frmist120::txtbirt() const
{
    return ui->txtbirt;
}

QPlainTextEdit *frmist120::txtlysing() const
{
    return ui->txtlysing;
}

QPushButton *frmist120::cmdTilBaka() const
{
    return ui->cmdTilBaka;
}

void frmist120::ByggjaIst120Tre()
{
    QTreeWidget *tree = ui->viewIst120;
    m_building = true;
    tree->clear();
    QStringList leftOut;
    QHash<QString, QTreeWidgetItem *> roots;
    for (const Ist120Hnutur &h : korvall::ist120Hnutar(gIst120Safn, &leftOut)) {
        auto *node = new QTreeWidgetItem(QStringList{h.text});
        node->setData(0, korvall::NodeKeyRole, h.key);
        node->setData(0, NodeTagRole, h.lysing);
        if (h.parentKey.isEmpty()) {
            if (h.red)
                node->setForeground(0, kRed);
            tree->addTopLevelItem(node);
            roots.insert(h.key, node);
        } else {
            roots.value(h.parentKey)->addChild(node);
        }
    }
    for (const QString &code : leftOut)
        SkrifaLog(QStringLiteral("ÍST120 flokkur án yfirflokks ekki sýndur: ") + code);
    const QString key = QLatin1Char('K') + validIst120;
    if (ErTilHnutur(tree, key) && VeljaHnut(tree, key))
        m_preselected = true;
    m_building = false;
}

void frmist120::Form_Load()
{
    MidjaGlugga(this);
    m_preselected = false;
    ByggjaIst120Tre();
}

void frmist120::Form_Activate()
{
    StillaGlugga(this);
    ui->viewIst120->setFocus();
    if (m_preselected || ui->viewIst120->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *first = ui->viewIst120->topLevelItem(0);
    ui->viewIst120->setCurrentItem(first);
    first->setSelected(true);
    showTexts();
}

void frmist120::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

bool frmist120::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event))
        Form_Activate();
    return QDialog::event(event);
}

QTreeWidgetItem *frmist120::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = ui->viewIst120->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void frmist120::showTexts()
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    ui->txtlysing->setPlainText(node->data(0, NodeTagRole).toString());
    const QString key = QLatin1Char('K') + codeOf(node);
    ui->txtbirt->setPlainText(gIst120Safn.contains(key) ? gIst120Safn.item(key).birtheiti : QString());
}

void frmist120::choose()
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    ui->txtlysing->setPlainText(node->data(0, NodeTagRole).toString());
    if (node->data(0, korvall::NodeKeyRole).toString().size() == 2 && node->foreground(0).color() == kRed) {
        SynaSkilabod(QStringLiteral("Ekki hægt að velja þennan yfirflokk"), 16, QStringLiteral("Ath"));
        return;
    }
    const QString code = codeOf(node);
    gVidtakandi.write(code);
    if (!gVidtakandi.isCell())
        gValidTexti = nameOf(node);
    gValidKodi = 1;
    gVidtakandi = PickerTarget();
    accept();
}
