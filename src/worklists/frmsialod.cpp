/*
 * Holds the four parcel-type ticks of the list's filter. The first instance() call loads them from
 * the stored settings; after that the hidden dialog's boxes are the current choice, which types()
 * reads. "Áfram" stores and announces them, and Esc returns to the copy synaModal() took.
 */
#include "frmsialod.h"
#include "ui_frmsialod.h"

#include "siurchoice.h"
#include "siursettings.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QPushButton>

QPointer<frmSiaLod> frmSiaLod::s_instance;

frmSiaLod *frmSiaLod::instance()
{
    if (!s_instance) {
        s_instance = new frmSiaLod(korvall::mainWindow());
        s_instance->Form_Load();
    }
    return s_instance;
}

frmSiaLod *frmSiaLod::loaded()
{
    return s_instance;
}

void frmSiaLod::unloadDialog()
{
    // Deleting null does nothing, so this may be called with no dialog loaded. The QPointer clears
    // itself, and the next instance() reads the stored types again.
    delete s_instance.data();
}

frmSiaLod::frmSiaLod(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(std::make_unique<Ui::frmSiaLod>())
{
    ui->setupUi(this);
    connect(ui->cmdAfram, &QPushButton::clicked, this, &frmSiaLod::cmdAfram_Click);
}

// Defined here, where ui_frmsialod.h is included: the unique_ptr needs the complete Ui type to
// delete it, and the header has it just declared.
frmSiaLod::~frmSiaLod() = default;

QCheckBox *frmSiaLod::ChkIbudir() const
{
    return ui->ChkIbudir;
}

QCheckBox *frmSiaLod::chksumar() const
{
    return ui->chksumar;
}

QCheckBox *frmSiaLod::chkjardir() const
{
    return ui->chkjardir;
}

QCheckBox *frmSiaLod::ChkIdnadur() const
{
    return ui->ChkIdnadur;
}

QPushButton *frmSiaLod::cmdAfram() const
{
    return ui->cmdAfram;
}

void frmSiaLod::Form_Load()
{
    const korvall::ParcelTypes t = SiurSettings::storedTypes();
    ui->ChkIbudir->setChecked(t.ibudir);
    ui->ChkIdnadur->setChecked(t.idnadur);
    ui->chksumar->setChecked(t.sumar);
    ui->chkjardir->setChecked(t.jardir);
}

korvall::ParcelTypes frmSiaLod::types() const
{
    korvall::ParcelTypes t;
    t.ibudir = ui->ChkIbudir->isChecked();
    t.idnadur = ui->ChkIdnadur->isChecked();
    t.sumar = ui->chksumar->isChecked();
    t.jardir = ui->chkjardir->isChecked();
    return t;
}

void frmSiaLod::cmdAfram_Click()
{
    const korvall::ParcelTypes t = types();
    // Stored before the signal goes out, so a receiver that reads the settings finds the new
    // choice.
    SiurSettings::saveTypes(t);
    emit SiurChoice::instance()->typesChosen(t);
    hide();
}

void frmSiaLod::synaModal()
{
    // Taken at each opening, not at loading: Esc goes back to the last accepted choice, not to the
    // one first read.
    m_vidOpnun = types();
    exec();
}

// Esc backs out: the boxes show what they showed when the dialog opened, nothing is
// stored and the list keeps its filter.
void frmSiaLod::reject()
{
    ui->ChkIbudir->setChecked(m_vidOpnun.ibudir);
    ui->ChkIdnadur->setChecked(m_vidOpnun.idnadur);
    ui->chksumar->setChecked(m_vidOpnun.sumar);
    ui->chkjardir->setChecked(m_vidOpnun.jardir);
    QDialog::reject();
}
