#include "frmsialod.h"

#include "frmvland.h"
#include "landlisti.h"
#include "spreadgrid.h"
#include "usersettings.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<frmSiaLod> frmSiaLod::s_instance;

namespace {
const QString kSection = QStringLiteral("Síur");
const QString kKey = QStringLiteral("Lóðir");
} // namespace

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
    delete s_instance.data();
}

frmSiaLod::frmSiaLod(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSiaLod"));
    setWindowTitle(QStringLiteral("Tegund landeigna"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto box = [&](const char *name, const QString &caption) {
        auto *b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setChecked(true);
        layout->addWidget(b);
        return b;
    };
    m_ibudir = box("ChkIbudir", QStringLiteral("Íbúðarlóðir"));
    m_sumar = box("chksumar", QStringLiteral("Sumarhúsalóðir"));
    m_jardir = box("chkjardir", QStringLiteral("Jarðir"));
    m_idnadur = box("ChkIdnadur", QStringLiteral("Atvinnulóðir"));
    m_cmdAfram = new QPushButton(QStringLiteral("Áfram"), this);
    m_cmdAfram->setObjectName(QStringLiteral("cmdAfram"));
    m_cmdAfram->setDefault(true);
    layout->addWidget(m_cmdAfram, 0, Qt::AlignHCenter);
    connect(m_cmdAfram, &QPushButton::clicked, this, &frmSiaLod::cmdAfram_Click);
}

void frmSiaLod::Form_Load()
{
    QStringList parts = korvall::userSetting(kSection, kKey, QStringLiteral("1|1|1|1")).split(u'|');
    // A value the dialog never wrote (too few parts, not 0 or 1) ticks every box.
    bool sound = parts.size() >= 2;
    for (const QString &p : parts)
        sound = sound && (p == QLatin1String("0") || p == QLatin1String("1"));
    if (!sound || parts.size() == 3)
        parts = QStringList{"1", "1", "1", "1"};
    m_ibudir->setChecked(parts[0] == QLatin1String("1"));
    m_idnadur->setChecked(parts[1] == QLatin1String("1"));
    if (parts.size() == 2) {
        m_sumar->setChecked(true);
        m_jardir->setChecked(true);
    } else {
        m_sumar->setChecked(parts[2] == QLatin1String("1"));
        m_jardir->setChecked(parts[3] == QLatin1String("1"));
    }
}

korvall::ParcelTypes frmSiaLod::types() const
{
    korvall::ParcelTypes t;
    t.ibudir = m_ibudir->isChecked();
    t.idnadur = m_idnadur->isChecked();
    t.sumar = m_sumar->isChecked();
    t.jardir = m_jardir->isChecked();
    return t;
}

void frmSiaLod::cmdAfram_Click()
{
    const korvall::ParcelTypes t = types();
    if (frmVLand *list = frmVLand::loaded()) {
        // Heading and label by the loader's rule, so that with every box cleared they
        // say that rows are filtered.
        list->lblLodir()->setText(korvall::typesLabel(t));
        list->sprLand()->setHeadText(12, korvall::usageHeading(t));
        list->sprLand()->setRedraw(true);
    }
    SiaLandeignalista();
    auto bit = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    korvall::saveUserSetting(kSection, kKey,
                             QStringList{bit(t.ibudir), bit(t.idnadur), bit(t.sumar), bit(t.jardir)}.join(u'|'));
    hide();
}

void frmSiaLod::synaModal()
{
    exec();
}

void frmSiaLod::reject()
{
}
