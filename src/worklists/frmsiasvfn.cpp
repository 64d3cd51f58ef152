#include "frmsiasvfn.h"

#include "faerslur.h"
#include "frame.h"
#include "frmvland.h"
#include "landlisti.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "usersettings.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<frmSiaSvfn> frmSiaSvfn::s_instance;

namespace {
const QString kSection = QStringLiteral("Síur");
}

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
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSiaSvfn"));
    setWindowTitle(QStringLiteral("Sveitarfélög sem eiga að birtast í afhentum gögnum"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *explain = new QLabel(QStringLiteral("Hér er hægt að velja þau sveitarfélög sem notandi vill að birtist í "
                                              "afhentum gögnum.  Aðeins er hægt að velja úr þau sveitarfélög sem "
                                              "notandi hefur réttindi í."),
                               this);
    explain->setWordWrap(true);
    layout->addWidget(explain);
    layout->addWidget(new QLabel(QStringLiteral("Frá sveitarfélagi"), this));
    m_cmbFsvfn = new QComboBox(this);
    m_cmbFsvfn->setObjectName(QStringLiteral("cmbFsvfn"));
    layout->addWidget(m_cmbFsvfn);
    layout->addWidget(new QLabel(QStringLiteral("Til sveitarfélags"), this));
    m_cmbTsvfn = new QComboBox(this);
    m_cmbTsvfn->setObjectName(QStringLiteral("cmbTsvfn"));
    layout->addWidget(m_cmbTsvfn);
    m_cmdAfram = new QPushButton(QStringLiteral("Á&fram"), this);
    m_cmdAfram->setObjectName(QStringLiteral("cmdAfram"));
    m_cmdAfram->setDefault(true);
    layout->addWidget(m_cmdAfram, 0, Qt::AlignHCenter);
    connect(m_cmdAfram, &QPushButton::clicked, this, &frmSiaSvfn::cmdAfram_Click);
}

void frmSiaSvfn::Form_Load()
{
    MidjaGlugga(this);
    m_cmbFsvfn->clear();
    m_cmbTsvfn->clear();
    if (SendaBeidni(LISTA_SVEITARFELOG_NOTANDA, QStringLiteral("%1;KORVALL;").arg(gNotandanr), gListaflagg) == 0) {
        QString line;
        while (LesaLinu(line, 80) == 0) {
            const QString muni = FaSvid(line, 1), settlement = FaSvid(line, 2);
            const QString text = muni + QLatin1Char('-') + settlement + QStringLiteral(": ") + FaSvid(line, 3);
            const int data = (muni + settlement).toInt();
            m_cmbFsvfn->addItem(text, data);
            m_cmbTsvfn->addItem(text, data);
        }
    }
    const QString from = korvall::userSetting(kSection, QStringLiteral("Frá svfn"));
    const QString to = korvall::userSetting(kSection, QStringLiteral("Til svfn"));
    m_cmbFsvfn->setCurrentIndex(-1);
    m_cmbTsvfn->setCurrentIndex(-1);
    if (!from.isEmpty())
        VeljaILista(m_cmbFsvfn, from);
    if (!to.isEmpty())
        VeljaILista(m_cmbTsvfn, to);
    // The test register's municipality stands last; the whole country ends before it.
    if (to.startsWith(QLatin1String("8999")) && m_cmbTsvfn->count() >= 3)
        m_cmbTsvfn->setCurrentIndex(m_cmbTsvfn->count() - 3);
}

std::optional<korvall::MunicipalityRange> frmSiaSvfn::range() const
{
    // Without the municipality list there is no range to apply: the server has
    // already narrowed the list by the stored range.
    if (m_cmbFsvfn->count() == 0 && m_cmbTsvfn->count() == 0)
        return std::nullopt;
    return korvall::MunicipalityRange{m_cmbFsvfn->currentText(), m_cmbTsvfn->currentText()};
}

QString frmSiaSvfn::heading() const
{
    if (!range())
        return QStringLiteral("Sveitarfélag");
    const bool whole = m_cmbFsvfn->currentIndex() == 0 && m_cmbTsvfn->currentIndex() == m_cmbTsvfn->count() - 1;
    return whole ? QStringLiteral("Sveitarfélag") : QStringLiteral("Sveitarfélag*");
}

void frmSiaSvfn::cmdAfram_Click()
{
    frmVLand *list = frmVLand::loaded();
    if (list) {
        list->sprLand()->setHeadText(2, heading());
        list->sprLand()->setRedraw(true);
    }
    SiaLandeignalista();
    // An empty list (686 failed) would wipe the user's stored range.
    if (range()) {
        korvall::saveUserSetting(kSection, QStringLiteral("Frá svfn"), m_cmbFsvfn->currentText());
        korvall::saveUserSetting(kSection, QStringLiteral("Til svfn"), m_cmbTsvfn->currentText());
    }
    if (list)
        list->skrifaLabSvfn();
    hide();
}

void frmSiaSvfn::synaModal()
{
    exec();
}

void frmSiaSvfn::reject()
{
}
