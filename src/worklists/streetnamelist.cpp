#include "streetnamelist.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "leitarbeidnir.h"
#include "spreadgrid.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 5;
constexpr int kFirstRows = 100;
constexpr int kMaxTyped = 26;

int pixels(double twips)
{
    return int(twips / korvall::kTwipsPerPixel);
}
} // namespace

StreetNameList::StreetNameList(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Heiti fasteigna"));
    korvall::setWindowTag(this, QStringLiteral("g"));
    QFont f(QStringLiteral("MS Sans Serif"), 9);
    f.setBold(true);
    setFont(f);
    setFixedSize(pixels(7800), pixels(5400));

    m_frame = new QGroupBox(QStringLiteral("Leita eftir"), this);
    m_txtHeiti = new QLineEdit(m_frame);
    m_txtHeiti->setObjectName(QStringLiteral("txtHeiti"));
    m_txtHeiti->setMaxLength(kMaxTyped);
    m_butNyttVal = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Nýtt val"), m_frame);
    m_butNyttVal->setObjectName(QStringLiteral("butNyttVal"));
    m_butNyttVal->setAutoDefault(false);
    auto *top = new QHBoxLayout(m_frame);
    top->addWidget(m_txtHeiti, 1);
    top->addWidget(m_butNyttVal);

    m_sprHeiti = new korvall::SpreadGrid(this);
    m_sprHeiti->setObjectName(QStringLiteral("sprHeiti"));

    m_veljaCMD = new QPushButton(QStringLiteral("&Velja"), this);
    m_veljaCMD->setObjectName(QStringLiteral("VeljaCMD"));
    m_veljaCMD->setAutoDefault(false);
    m_command2 = new QPushButton(QStringLiteral("&Sækja meira"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setAutoDefault(false);
    m_tilBakaCMD = new QPushButton(QStringLiteral("Til &baka"), this);
    m_tilBakaCMD->setObjectName(QStringLiteral("TilBakaCMD"));
    m_tilBakaCMD->setAutoDefault(false);
    korvall::setCancelButton(m_tilBakaCMD);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_veljaCMD);
    buttons->addStretch(1);
    buttons->addWidget(m_command2);
    buttons->addWidget(m_tilBakaCMD);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addWidget(m_sprHeiti, 1);
    layout->addLayout(buttons);

    connect(m_butNyttVal, &QPushButton::clicked, this, &StreetNameList::butNyttVal_Click);
    connect(m_command2, &QPushButton::clicked, this, &StreetNameList::Command2_Click);
    connect(m_veljaCMD, &QPushButton::clicked, this, &StreetNameList::VeljaCMD_Click);
    connect(m_tilBakaCMD, &QPushButton::clicked, this, [this] { TilBakaCMD_Click(); });
    connect(m_sprHeiti, &korvall::SpreadGrid::dblClick, this, [this](int, int row) {
        if (row >= 1)
            VeljaCMD_Click();
    });
    // Enter runs "Nýtt val" in the field and "&Velja" in the grid.
    connect(m_sprHeiti, &korvall::SpreadGrid::keyDown, this, [this](int *key, Qt::KeyboardModifiers) {
        if (*key == Qt::Key_Return || *key == Qt::Key_Enter) {
            *key = 0;
            VeljaCMD_Click();
        } else if (*key == Qt::Key_F5) {
            *key = 0;
            if (QWidget *main = korvall::mainWindow())
                if (auto *combo = main->findChild<QComboBox *>(QStringLiteral("cmbSveit")))
                    combo->setFocus();
        }
    });
    m_txtHeiti->installEventFilter(this);
    Form_Load();
}

void StreetNameList::Form_Load()
{
    korvall::SpreadGrid *g = m_sprHeiti;
    g->setMaxCols(kColumns);
    g->setMaxRows(kFirstRows);
    g->setGridBackColor(QApplication::palette().color(QPalette::Base));
    g->setGridForeColor(QApplication::palette().color(QPalette::Text));
    if (gSkuggalitur.isValid())
        g->setShadowColor(gSkuggalitur);
    g->setOperationMode(korvall::SpreadGrid::ReadOnly);
    for (int col = 1; col <= kColumns; ++col)
        g->setColumnLocked(col, true);
    g->setRowHeadWidth(0);
    g->setHeadText(1, QStringLiteral("Heiti"));
    g->setHeadText(2, QStringLiteral("Sveitarfélag"));
    g->setHeadText(3, QStringLiteral("Landeignanr."));
    g->setHeadText(4, QStringLiteral("Heinum"));
    g->setColWidth(1, 27);
    g->setColWidth(2, 24);
    g->setColWidth(3, 9);
    g->setColWidth(4, 9);
    g->setColWidth(5, 0);
}

void StreetNameList::butNyttVal_Click()
{
    HeitaTeljari = 0;
    const QString text = m_txtHeiti->text();
    if (text.trimmed().isEmpty())
        return;
    FyllaHeitalista(*this, text, text);
}

void StreetNameList::Command2_Click()
{
    const int rows = m_sprHeiti->maxRows();
    if (rows < 1 || m_sprHeiti->text(1, rows).trimmed().isEmpty())
        return;
    FyllaHeitalista(*this, m_txtHeiti->text(), naestiUpphafslykill(m_sprHeiti->text(1, rows)));
}

void StreetNameList::VeljaCMD_Click()
{
    const int row = m_sprHeiti->activeRow();
    if (m_sprHeiti->maxRows() < 1 || row < 1 || row > m_sprHeiti->maxRows()
        || m_sprHeiti->text(1, row).trimmed().isEmpty())
        return;
    choose(m_sprHeiti->text(5, row));
}

bool StreetNameList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtHeiti && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            butNyttVal_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StreetNameList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        if (QWidget *main = korvall::mainWindow())
            if (auto *combo = main->findChild<QComboBox *>(QStringLiteral("cmbSveit")))
                combo->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}
