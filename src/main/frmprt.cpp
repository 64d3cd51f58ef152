/*
 * Lets the user pick a printer and two fonts, holding the choice in m_chosen and the controls
 * until Command1_Click copies it to the globals. The constructor ends with Form_Load, which lists
 * the printers and fills the font boxes when gPrentari is among them. A row chosen later goes
 * through List1_Click, which refills the fonts and writes the printer's name into Text1. It is
 * that text, not the row, that is stored as gPrentari.
 */
#include "frmprt.h"
#include "ui_frmprt.h"

#include "boxrunner.h"
#include "faerslur.h"
#include "msgbox.h"
#include "prentarar.h"
#include "usersettings.h"
#include "windowhelpers.h"

#include <algorithm>

using korvall::main::printerSystem;

frmPrt::frmPrt(QWidget *mainWindow) : QDialog(mainWindow), ui(new Ui::frmPrt)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Two signals are needed: this one follows the arrow keys, while itemClicked also catches a
    // click on the row that is already current. A click on another row gives both, so List1_Click
    // must bear being run twice. Row -1 means that no row is current.
    connect(ui->List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click(ui->List1->item(row)->text());
    });
    connect(ui->List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { List1_Click(item->text()); });
    connect(ui->Command1, &QPushButton::clicked, this, &frmPrt::Command1_Click);
    Form_Load();
}

frmPrt::~frmPrt()
{
    delete ui;
}

bool frmPrt::showModal(QWidget *mainWindow)
{
    frmPrt window(mainWindow);
    window.adjustSize();
    window.setFixedSize(window.size());
    MidjaGlugga(&window);
    return korvall::runBox(window) == QDialog::Accepted;
}

void frmPrt::Form_Load()
{
    const QStringList printers = printerSystem().deviceNames();
    {
        // The signals are already connected, so a row change while the list is filled could
        // otherwise pass for the user's choice.
        const QSignalBlocker quiet(ui->List1);
        ui->List1->clear();
        ui->List1->addItems(printers);
    }
    // The list stands on gPrentari's printer; the program's current printer changes
    // only through "Staðfesta".
    m_chosen = printers.contains(gPrentari) ? gPrentari : QString();
    // The stored name is shown even when no such printer is installed; m_chosen is then empty and
    // no fonts are fetched.
    ui->Text1->setText(gPrentari);
    if (!m_chosen.isEmpty())
        fillFonts(m_chosen);
}

void frmPrt::fillFonts(const QString &deviceName)
{
    QStringList fonts = printerSystem().fonts(deviceName);
    // The lists sort themselves.
    std::stable_sort(fonts.begin(), fonts.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (QComboBox *combo : {ui->cmbPropFont, ui->cmbFixFont}) {
        combo->clear();
        combo->addItems(fonts);
    }
    // The boxes were just emptied, so a font picked but not yet confirmed is lost when another
    // printer is chosen; the selection starts again from the globals.
    VeljaILista(ui->cmbPropFont, gPropfont);
    VeljaILista(ui->cmbFixFont, gFixfont);
}

void frmPrt::List1_Click(const QString &deviceName)
{
    m_chosen = deviceName;
    fillFonts(deviceName);
    ui->Text1->setText(deviceName);
}

void frmPrt::Command1_Click()
{
    if (ui->Text1->text().trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Veldu prentara"), 0);
        return;
    }
    gPrentari = ui->Text1->text();
    // A box without a selection, as when the printer listed no fonts, has index -1 and falls back
    // on a fixed font name.
    gPropfont = ui->cmbPropFont->currentIndex() >= 0 ? ui->cmbPropFont->currentText() : QStringLiteral("Arial");
    gFixfont = ui->cmbFixFont->currentIndex() >= 0 ? ui->cmbFixFont->currentText() : QStringLiteral("Courier New");
    if (ui->chkDefault->isChecked()) {
        korvall::keepUserSettings(QStringLiteral("Prt"), {{QStringLiteral("Prentari"), gPrentari},
                                                          {QStringLiteral("Propfont"), gPropfont},
                                                          {QStringLiteral("Fixfont"), gFixfont}});
    }
    // The printer named in the box when there is one (a typed name too), else the one
    // the list stands on; with neither the current printer stays.
    korvall::main::PrinterSystem &printers = printerSystem();
    // If A was clicked and X typed over it, and no printer is called X, gPrentari becomes X while
    // the current printer becomes A.
    const QString target = printers.deviceNames().contains(gPrentari) ? gPrentari : m_chosen;
    if (!target.isEmpty())
        printers.setCurrentPrinter(target);
    accept();
}
