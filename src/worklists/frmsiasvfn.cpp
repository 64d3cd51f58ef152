/*
 * Fills two drop-down lists with the same municipalities and hands out the chosen pair as the
 * range of the parcel list's filter. Form_Load() runs once per instance and selects the stored
 * range; later openings keep what the lists hold. "Á&fram" stores the pair and then announces a
 * heading for the municipality column, and Esc returns to the indexes recorded by synaModal().
 * When the municipalities can't be read, range() is empty and the stored range is left alone.
 */
#include "frmsiasvfn.h"
#include "ui_frmsiasvfn.h"

#include "faerslur.h"
#include "frame.h"
#include "landbeidnir.h"
#include "siurchoice.h"
#include "siursettings.h"
#include "textutils.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QPushButton>

QPointer<frmSiaSvfn> frmSiaSvfn::s_instance;

frmSiaSvfn *frmSiaSvfn::instance()
{
    if (!s_instance) {
        s_instance = new frmSiaSvfn(korvall::mainWindow());
        s_instance->Form_Load();
    }
    return s_instance;
}

frmSiaSvfn *frmSiaSvfn::loaded()
{
    return s_instance;
}

void frmSiaSvfn::unloadDialog()
{
    delete s_instance.data();
}

frmSiaSvfn::frmSiaSvfn(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(std::make_unique<Ui::frmSiaSvfn>())
{
    ui->setupUi(this);
    connect(ui->cmdAfram, &QPushButton::clicked, this, &frmSiaSvfn::cmdAfram_Click);
}

frmSiaSvfn::~frmSiaSvfn() = default;

QComboBox *frmSiaSvfn::cmbFsvfn() const
{
    return ui->cmbFsvfn;
}

QComboBox *frmSiaSvfn::cmbTsvfn() const
{
    return ui->cmbTsvfn;
}

QPushButton *frmSiaSvfn::cmdAfram() const
{
    return ui->cmdAfram;
}

void frmSiaSvfn::Form_Load()
{
    MidjaGlugga(this);
    ui->cmbFsvfn->clear();
    ui->cmbTsvfn->clear();
    if (SendaBeidni(LISTA_SVEITARFELOG_NOTANDA, korvall::Payload().key(gNotandanr).key(QStringLiteral("KORVALL")),
                    gListaflagg) == 0) {
        QString line;
        while (LesaLinu(line, 80) == 0) {
            const QString muni = FaSvid(line, 1), settlement = FaSvid(line, 2);
            const QString text = muni + QLatin1Char('-') + settlement + QStringLiteral(": ") + FaSvid(line, 3);
            // The two codes are joined as text before the conversion, not added: "12" and "34"
            // give 1234. Text that is no number gives 0.
            const int data = (muni + settlement).toInt();
            ui->cmbFsvfn->addItem(text, data);
            ui->cmbTsvfn->addItem(text, data);
        }
    }
    const QString from = SiurSettings::fromMuni();
    const QString to = SiurSettings::toMuni();
    // A QComboBox selects its first entry by itself when it is filled. Without this reset a user
    // with no stored range would seem to have chosen the first municipality.
    ui->cmbFsvfn->setCurrentIndex(-1);
    ui->cmbTsvfn->setCurrentIndex(-1);
    if (!from.isEmpty())
        VeljaILista(ui->cmbFsvfn, from);
    if (!to.isEmpty())
        VeljaILista(ui->cmbTsvfn, to);
    // The test register's municipality stands last; the whole country ends before it.
    if (to.startsWith(QLatin1String("8999")) && ui->cmbTsvfn->count() >= 3)
        ui->cmbTsvfn->setCurrentIndex(ui->cmbTsvfn->count() - 3);
}

std::optional<korvall::MunicipalityRange> frmSiaSvfn::range() const
{
    // Without the municipality list there is no range to apply: the server has
    // already narrowed the list by the stored range.
    if (ui->cmbFsvfn->count() == 0 && ui->cmbTsvfn->count() == 0)
        return std::nullopt;
    // A list with no selection gives an empty text, not an empty optional: nullopt is kept for
    // lists that could not be filled.
    return korvall::MunicipalityRange{ui->cmbFsvfn->currentText(), ui->cmbTsvfn->currentText()};
}

QString frmSiaSvfn::heading() const
{
    if (!range())
        return QStringLiteral("Sveitarfélag");
    // Compares positions, not names: with ten entries, index 0 in the first list and 9 in the
    // second give the plain heading. Other pairs get the star that marks a filtered column.
    const bool whole = ui->cmbFsvfn->currentIndex() == 0 && ui->cmbTsvfn->currentIndex() == ui->cmbTsvfn->count() - 1;
    return whole ? QStringLiteral("Sveitarfélag") : QStringLiteral("Sveitarfélag*");
}

void frmSiaSvfn::cmdAfram_Click()
{
    // An empty list (686 failed) would wipe the user's stored range.
    if (range())
        SiurSettings::saveRange(ui->cmbFsvfn->currentText(), ui->cmbTsvfn->currentText());
    // Sent after saveRange(), because frmVLand rewrites its range label from the stored settings
    // when this arrives.
    emit SiurChoice::instance()->rangeChosen(heading());
    hide();
}

void frmSiaSvfn::synaModal()
{
    // Indexes are enough to go back by, since the entries are not refilled while the dialog is
    // open; -1 stands for no selection and is restored as such.
    m_fraVidOpnun = cmbFsvfn()->currentIndex();
    m_tilVidOpnun = cmbTsvfn()->currentIndex();
    exec();
}

// Esc backs out: the lists show what they showed when the dialog opened, nothing is
// stored and the list keeps its filter.
void frmSiaSvfn::reject()
{
    cmbFsvfn()->setCurrentIndex(m_fraVidOpnun);
    cmbTsvfn()->setCurrentIndex(m_tilVidOpnun);
    QDialog::reject();
}
