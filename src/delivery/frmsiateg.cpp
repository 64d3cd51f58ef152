/*
 * Keeps four tick boxes that say which notification types the list shows. The boxes themselves are
 * the filter's source: instance() loads them from the user's settings, and tegundir() reads them
 * even while the dialog is hidden. Confirming stores them, hides the dialog and filters the list
 * again, in that order.
 */
#include "frmsiateg.h"
#include "ui_frmsiateg.h"

#include "tilkynningar.h"
#include "usersettings.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStringList>

namespace {

const QString kSiategSection = QStringLiteral("Síur");
const QString kSiategKey = QStringLiteral("Tegund tilkynningar");

} // namespace

QPointer<frmSiaTeg> frmSiaTeg::s_instance;

frmSiaTeg *frmSiaTeg::instance()
{
    if (!s_instance) {
        s_instance = new frmSiaTeg(korvall::mainWindow());
        s_instance->Form_Load();
    }
    return s_instance;
}

frmSiaTeg *frmSiaTeg::loaded()
{
    return s_instance;
}

void frmSiaTeg::unloadDialog()
{
    // The QPointer becomes null with the deletion, so the next instance() reads the stored choice
    // afresh.
    delete s_instance.data();
}

frmSiaTeg::frmSiaTeg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ui(std::make_unique<Ui::frmSiaTeg>())
{
    ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(ui->Command1, &QPushButton::clicked, this, &frmSiaTeg::Command1_Click);
}

frmSiaTeg::~frmSiaTeg() = default;

QCheckBox *frmSiaTeg::Check1(int index) const
{
    switch (index) {
    case 0:
        return ui->Check1_0;
    case 1:
        return ui->Check1_1;
    case 2:
        return ui->Check1_2;
    case 3:
        return ui->Check1_3;
    default:
        return nullptr;
    }
}

QPushButton *frmSiaTeg::Command1() const
{
    return ui->Command1;
}

void frmSiaTeg::Form_Load()
{
    QString stored = korvall::userSetting(kSiategSection, kSiategKey);
    if (stored.isEmpty())
        stored = QStringLiteral("1|1|1|1");
    // "1|0" clears box 1 only: box 0 is "1", and boxes 2 and 3 have no part.
    const QStringList parts = stored.split(QLatin1Char('|'));
    // A part that is missing or not "0" leaves its box ticked, as the default has it.
    for (int i = 0; i < 4; ++i)
        Check1(i)->setChecked(i >= parts.size() || parts[i].trimmed() != QLatin1String("0"));
}

std::array<bool, 4> frmSiaTeg::tegundir() const
{
    return {Check1(0)->isChecked(), Check1(1)->isChecked(), Check1(2)->isChecked(), Check1(3)->isChecked()};
}

QString frmSiaTeg::geymt(const std::array<bool, 4> &tegundir)
{
    QStringList parts;
    for (bool on : tegundir)
        parts << QLatin1String(on ? "1" : "0");
    // Ticks on, off, on, on give "1|0|1|1", the form Form_Load splits again.
    return parts.join(QLatin1Char('|'));
}

void frmSiaTeg::Command1_Click()
{
    korvall::keepUserSettings(kSiategSection, {{kSiategKey, geymt(tegundir())}});
    hide();
    korvall::delivery::SiaTilkynningar();
}

void frmSiaTeg::synaModal()
{
    m_lokad = false;
    exec();
    // Set by reject() alone; confirming ends exec() through hide() and keeps the dialog. The
    // unload deletes this object, so it must stay the last step.
    if (m_lokad)
        unloadDialog();
}

void frmSiaTeg::reject()
{
    // The close box and Esc back out: the dialog goes unstored.
    m_lokad = true;
    QDialog::reject();
}

