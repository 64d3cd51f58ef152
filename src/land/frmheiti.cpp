/*
 * Copies one stored record into the fields when the dialog is built and keeps a pointer to that
 * record in the shared map. The confirm button gathers the field texts into one struct and passes
 * it with the record to stadfestaHeiti, whose answer either closes the dialog or selects a message
 * and the field to return to. The map entry has to outlive the dialog, since it is reached through
 * the pointer.
 */
#include "frmheiti.h"
#include "ui_frmheiti.h"

#include "msgbox.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Zero-based row in the list from heitiTegundir(); it stays chosen when the row has no record.
constexpr int kHusnumer = 1; // "1: Húsnúmer"

} // namespace

frmHeiti::frmHeiti(int radnumerHeitis, QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::frmHeiti>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // Freezes the size that setupUi gave the form, so it has to come after that call.
    setFixedSize(size());
    setModal(true);
    ui->txtIHnum->setMask(QStringLiteral("99999"));
    ui->txtPAukaHnum->setMask(QStringLiteral("X"));
    ui->txtThnr->setMask(QStringLiteral("99999999"));
    connect(ui->cmdStadfesta, &QPushButton::clicked, this, &frmHeiti::cmdStadfesta_Click);
    connect(ui->cmdHaetta, &QPushButton::clicked, this, &QDialog::reject);

    const QStringList &tegundir = korvall::land::heitiTegundir();
    ui->cmbNumok->addItems(tegundir);
    ui->cmbNumok->setCurrentIndex(kHusnumer);
    auto &safn = korvall::land::gHeitiSafn();
    const auto it = safn.find(korvall::land::safnLykill(radnumerHeitis));
    // With no record m_heiti stays null, and the confirm button then only rejects.
    if (it == safn.end())
        return;
    m_heiti = &it->second;
    ui->txtHeita->setText(m_heiti->heiti());
    ui->txtIHnum->setFieldText(m_heiti->Husnumer());
    ui->txtPAukaHnum->setFieldText(m_heiti->aukanumer());
    ui->txtThnr->setFieldText(m_heiti->ThNr());
    ui->cmbNumok->setCurrentIndex(korvall::land::fyrstaTegund(tegundir, m_heiti->numok()));
}

frmHeiti::~frmHeiti() = default;

void frmHeiti::cmdStadfesta_Click()
{
    if (!m_heiti) {
        reject();
        return;
    }
    korvall::land::HeitiReitir reitir;
    reitir.heiti = ui->txtHeita->text();
    reitir.husnumer = ui->txtIHnum->displayedText();
    reitir.aukanumer = ui->txtPAukaHnum->displayedText();
    reitir.thnr = ui->txtThnr->displayedText();
    // Index -1 means no kind is chosen; an empty text then goes to the check, whatever the combo
    // displays.
    reitir.tegund = ui->cmbNumok->currentIndex() >= 0 ? ui->cmbNumok->currentText() : QString();
    switch (korvall::land::stadfestaHeiti(*m_heiti, reitir)) {
    case korvall::land::HeitiSvar::Stadfest:
        accept();
        return;
    case korvall::land::HeitiSvar::VantarHeiti:
        SynaSkilabod(QStringLiteral("Vantar heiti!!!"), 16);
        ui->txtHeita->setFocus();
        return;
    case korvall::land::HeitiSvar::VantarSkyringu:
        SynaSkilabod(QStringLiteral("Vantar að velja skýringu með húsnúmeri"), 16);
        ui->cmbNumok->setFocus();
        return;
    case korvall::land::HeitiSvar::VantarHusnumer:
        SynaSkilabod(QStringLiteral("Vantar húsnumer"), 16);
        ui->txtIHnum->setFocus();
        return;
    }
}
