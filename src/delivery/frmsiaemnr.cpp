/*
 * Lets the user choose a from and a to office and hands that range to the notification list's
 * filter. instance() builds the dialog and fills both combos from the server; it stays loaded
 * while hidden, because bil() reads the range out of the combos. Confirming checks the order of
 * the two, stores them, hides the dialog and then has the list filtered again.
 */
#include "frmsiaemnr.h"
#include "ui_frmsiaemnr.h"

#include "faerslur.h"
#include "frame.h"
#include "msgbox.h"
#include "textutils.h"
#include "tilkynningar.h"
#include "usersettings.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QPushButton>
#include <QStringList>

using namespace korvall::delivery;

namespace {

const QString kSiaemnrSection = QStringLiteral("Síur");
const QString kSiaemnrKey = QStringLiteral("Embætti");

// The office number of an item or a typed text: what stands before the first ":".
QString numerHluti(const QString &text)
{
    // An item "411:Name" gives "411"; a text without a colon comes back whole, trimmed.
    return text.section(QLatin1Char(':'), 0, 0).trimmed();
}

// The stored office from the second item on (the first is never preselected); the
// second item when none matches, the only item of a one-item list.
void veljaEmbaetti(QComboBox *combo, const QString &numer)
{
    if (combo->count() == 1) {
        combo->setCurrentIndex(0);
        return;
    }
    // A stored number that only item 0 carries is not looked for, so the choice falls to item 1.
    for (int i = 1; i < combo->count(); ++i) {
        if (numerHluti(combo->itemText(i)) == numer) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(1);
}

} // namespace

QPointer<frmSiaEmnr> frmSiaEmnr::s_instance;

frmSiaEmnr *frmSiaEmnr::instance()
{
    if (!s_instance) {
        // s_instance is set before Form_Load runs, so a reference made during loading gets this
        // dialog and not a second one.
        s_instance = new frmSiaEmnr(korvall::mainWindow());
        s_instance->Form_Load();
    }
    return s_instance;
}

frmSiaEmnr *frmSiaEmnr::loaded()
{
    return s_instance;
}

void frmSiaEmnr::unloadDialog()
{
    delete s_instance.data();
}

frmSiaEmnr::frmSiaEmnr(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ui(std::make_unique<Ui::frmSiaEmnr>())
{
    ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(ui->Command1, &QPushButton::clicked, this, &frmSiaEmnr::Command1_Click);
}

frmSiaEmnr::~frmSiaEmnr() = default;

QComboBox *frmSiaEmnr::cbfra() const
{
    return ui->cbfra;
}

QComboBox *frmSiaEmnr::cbtil() const
{
    return ui->cbtil;
}

QPushButton *frmSiaEmnr::Command1() const
{
    return ui->Command1;
}

void frmSiaEmnr::Form_Load()
{
    ui->cbfra->clear();
    ui->cbtil->clear();
    if (SendaBeidni(LISTA_EMBAETTI, korvall::Payload(), gListaflagg) == 0) {
        QString line;
        while (LesaLinu(line, 256) == 0) {
            const QString item = FaSvid(line, 1) + QLatin1Char(':') + FaSvid(line, 2);
            ui->cbfra->addItem(item);
            ui->cbtil->addItem(item);
        }
    }
    if (ui->cbfra->count() == 0) {
        // Reached after a refused request as well as after an empty reply; bil() then gives no
        // range.
        SynaSkilabod(QStringLiteral("Tókst ekki að sækja embætti fyrir síur"), 16);
        return;
    }
    QString stored = korvall::userSetting(kSiaemnrSection, kSiaemnrKey);
    if (stored.isEmpty())
        stored = QStringLiteral("411|449");
    // The default puts "411" in the from combo and "449" in the to combo.
    veljaEmbaetti(ui->cbfra, stored.section(QLatin1Char('|'), 0, 0).trimmed());
    veljaEmbaetti(ui->cbtil, stored.section(QLatin1Char('|'), 1, 1).trimmed());
}

std::optional<EmbaettaBil> frmSiaEmnr::bil() const
{
    if (ui->cbfra->count() == 0)
        return std::nullopt;
    return EmbaettaBil{fremstaTala(numerHluti(ui->cbfra->currentText())),
                       fremstaTala(numerHluti(ui->cbtil->currentText()))};
}

void frmSiaEmnr::Command1_Click()
{
    // From 449 to 411 is refused with the dialog left open and nothing stored; from 411 to 411
    // passes as a range of one office.
    if (fremstaTala(ui->cbtil->currentText()) < fremstaTala(ui->cbfra->currentText())) {
        SynaSkilabod(QStringLiteral("Embætti frá má ekki hafa hærra númer en embætti til"), 0,
                     QStringLiteral("Röng skilyrði"));
        return;
    }
    // Without the office list there is no choice to keep: the stored one stays.
    if (ui->cbfra->count() > 0) {
        const QString bil =
            numerHluti(ui->cbfra->currentText()) + QLatin1Char('|') + numerHluti(ui->cbtil->currentText());
        korvall::keepUserSettings(kSiaemnrSection, {{kSiaemnrKey, bil}});
    }
    hide();
    korvall::delivery::SiaTilkynningar();
}

void frmSiaEmnr::synaModal()
{
    m_lokad = false;
    exec();
    // hide() in Command1_Click ends exec() too but leaves m_lokad false, so the dialog survives.
    // Unloading deletes this object: touch no member after it.
    if (m_lokad)
        unloadDialog();
}

void frmSiaEmnr::reject()
{
    // The close box and Esc back out: the dialog goes unstored.
    m_lokad = true;
    QDialog::reject();
}

