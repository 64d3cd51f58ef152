/*
 * Runs a street-name search into a grid and hands the number of the chosen name to the subclass.
 * "Nýtt val" and "&Sækja meira" both end in FyllaHeitalista, which tells a new search from a
 * further batch by HeitaTeljari alone: 0 clears the grid, another count appends below the rows
 * already there. The start key of a further batch comes from the name in the last row, so a
 * successful fill trims the grid to the rows it read. Button, double click and Enter in the grid
 * all choose through VeljaCMD_Click.
 */
#include "streetnamelist.h"
#include "ui_streetnamelist.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "leitarbeidnir.h"
#include "listcolumns.h"
#include "messages.h"
#include "spreadgrid.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

namespace {
constexpr int kFirstRows = 100;

} // namespace

StreetNameList::StreetNameList(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::StreetNameList>())
{
    ui->setupUi(this);
    m_txtHeiti = ui->txtHeiti;
    m_sprHeiti = ui->sprHeiti;
    korvall::setWindowTag(this, QStringLiteral("g"));
    QFont f(QStringLiteral("MS Sans Serif"), 9);
    f.setBold(true);
    setFont(f);
    setFixedSize(korvall::fromTwips(7800), korvall::fromTwips(5400));
    ui->butNyttVal->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    korvall::setCancelButton(ui->TilBakaCMD);

    connect(ui->butNyttVal, &QPushButton::clicked, this, &StreetNameList::butNyttVal_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &StreetNameList::Command2_Click);
    connect(ui->VeljaCMD, &QPushButton::clicked, this, &StreetNameList::VeljaCMD_Click);
    connect(ui->TilBakaCMD, &QPushButton::clicked, this, [this] { TilBakaCMD_Click(); });
    // Rows count from 1, so a double click reported for a lower row, such as 0, chooses nothing.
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
            // F5 in the grid moves the focus to cmbSveit in the main window, as keyPressEvent does
            // for the window itself; without a main window or such a box the focus stays.
            if (QWidget *main = korvall::mainWindow())
                if (auto *combo = main->findChild<QComboBox *>(QStringLiteral("cmbSveit")))
                    combo->setFocus();
        }
    });
    // Lets eventFilter see Enter before the field does.
    m_txtHeiti->installEventFilter(this);
    Form_Load();
}

StreetNameList::~StreetNameList() = default;

QLineEdit *StreetNameList::txtHeiti() const
{
    return ui->txtHeiti;
}

korvall::SpreadGrid *StreetNameList::sprHeiti() const
{
    return ui->sprHeiti;
}

QPushButton *StreetNameList::butNyttVal() const
{
    return ui->butNyttVal;
}

QPushButton *StreetNameList::VeljaCMD() const
{
    return ui->VeljaCMD;
}

QPushButton *StreetNameList::Command2() const
{
    return ui->Command2;
}

QPushButton *StreetNameList::TilBakaCMD() const
{
    return ui->TilBakaCMD;
}

void StreetNameList::Form_Load()
{
    korvall::SpreadGrid *g = m_sprHeiti;
    g->setMaxCols(HeitiCol::Count);
    g->setMaxRows(kFirstRows);
    g->setGridBackColor(QApplication::palette().color(QPalette::Base));
    g->setGridForeColor(QApplication::palette().color(QPalette::Text));
    if (gSkuggalitur.isValid())
        g->setShadowColor(gSkuggalitur);
    g->setOperationMode(korvall::SpreadGrid::ReadOnly);
    for (int col = 1; col <= HeitiCol::Count; ++col)
        g->setColumnLocked(col, true);
    g->setRowHeadWidth(0);
    g->setHeadText(HeitiCol::Heiti, QStringLiteral("Heiti"));
    g->setHeadText(HeitiCol::Sveitarfelag, QStringLiteral("Sveitarfélag"));
    g->setHeadText(HeitiCol::Landnr, QStringLiteral("Landeignanr."));
    g->setHeadText(HeitiCol::Heinum, QStringLiteral("Heinum"));
    g->setColWidth(HeitiCol::Heiti, 27);
    g->setColWidth(HeitiCol::Sveitarfelag, 24);
    g->setColWidth(HeitiCol::Landnr, 9);
    g->setColWidth(HeitiCol::Heinum, 9);
    // Width 0 keeps the number column out of sight, yet its text is still needed: VeljaCMD_Click
    // reads the number for choose from it.
    g->setColWidth(HeitiCol::Numer, 0);
}

void StreetNameList::butNyttVal_Click()
{
    HeitaTeljari = 0;
    const QString text = m_txtHeiti->text();
    if (text.trimmed().isEmpty())
        return;
    // The count is 0 here, so the fill starts the list anew, with the text as both search and
    // start key.
    FyllaHeitalista(*this, text, text);
}

void StreetNameList::Command2_Click()
{
    const int rows = m_sprHeiti->maxRows();
    // A blank last row, as in the 100 empty rows before the first search, gives no name to start
    // the next batch from.
    if (rows < 1 || m_sprHeiti->text(HeitiCol::Heiti, rows).trimmed().isEmpty())
        return;
    FyllaHeitalista(*this, m_txtHeiti->text(), naestiUpphafslykill(m_sprHeiti->text(HeitiCol::Heiti, rows)));
}

void StreetNameList::VeljaCMD_Click()
{
    const int row = m_sprHeiti->activeRow();
    // The active row can lie outside the grid or be blank, and neither has a name to choose.
    if (m_sprHeiti->maxRows() < 1 || row < 1 || row > m_sprHeiti->maxRows()
        || m_sprHeiti->text(HeitiCol::Heiti, row).trimmed().isEmpty())
        return;
    choose(m_sprHeiti->text(HeitiCol::Numer, row));
}

bool StreetNameList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtHeiti && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            butNyttVal_Click();
            // Enter ends here, so the field itself does not handle it too.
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

int32_t FyllaHeitalista(StreetNameList &window, const QString &text, const QString &start)
{
    korvall::SpreadGrid *grid = window.sprHeiti();
    QLineEdit *field = window.txtHeiti();
    // A reference, so a row counted below is counted in the window as well, where the next batch
    // finds it.
    int &rowsRead = window.HeitaTeljari;
    const GotuSvar svar = leitaGotu(text, start);
    // Must be read before the loop raises the count, or a new search would look like a further
    // batch afterwards.
    const bool newSearch = rowsRead == 0;

    grid->setRedraw(false);
    QSet<QString> held;
    if (newSearch) {
        grid->clearBlock(1, 1, grid->maxCols(), grid->maxRows());
        grid->setActiveCell(1, 1);
    } else {
        // The keys of the rows on show let nyHeiti leave out names that the batch brings again,
        // since it starts from a key made of the last name held.
        for (int row = 1; row <= rowsRead && row <= grid->maxRows(); ++row)
            held.insert(heitiLykill(grid->text(HeitiCol::Landnr, row), grid->text(HeitiCol::Heinum, row)));
    }
    if (field && !text.startsWith(QLatin1String("&&")))
        field->setText(text);

    for (const Heitalina &h : nyHeiti(svar.lines, held)) {
        ++rowsRead;
        // The grid grows in steps: with 100 rows, the 101st name adds gListaflagg more, and a
        // successful fill cuts off the surplus after the loop.
        if (rowsRead > grid->maxRows())
            grid->setMaxRows(grid->maxRows() + gListaflagg);
        grid->setText(HeitiCol::Heiti, rowsRead, h.Heiti);
        grid->setText(HeitiCol::Sveitarfelag, rowsRead, h.Sveitarfelag);
        grid->setText(HeitiCol::Landnr, rowsRead, h.Landnr);
        grid->setText(HeitiCol::Heinum, rowsRead, h.Heinum);
        grid->setText(HeitiCol::Numer, rowsRead, h.Numer);
    }
    // A failed new search must not leave the rows of the one before it on show.
    if (svar.result == 0 || newSearch)
        grid->setMaxRows(rowsRead);
    // A grid that was empty had no cell to put the cursor on before the rows came:
    // "&Velja" takes the first name without the user moving to it.
    if (newSearch && grid->maxRows() >= 1 && grid->activeRow() < 1)
        grid->setActiveCell(1, 1);
    grid->setRedraw(true);
    // Written only to an empty status line, so that a message already there is not replaced.
    if (newSearch && rowsRead == 0 && korvall::statusLineText().isEmpty())
        SkrifaStodulinu(QStringLiteral("Fann ekki færslu"));
    return svar.result;
}
