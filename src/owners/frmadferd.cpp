/*
 * Asks the user for one method out of a short list and hands back its number. VeljaAdferd sets the
 * kind, the method in force and the question before the window is shown, because the list is
 * filled at the first show event and not again. The answer travels through gVal: confirming stores
 * the data of the chosen item, while cancelling runs through reject and leaves 0.
 */
#include "frmadferd.h"

#include "commandbuttons.h"
#include "msgbox.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// gildi is numbered separately for each teg, so 1 under "L" and 1 under "M" are different answers
// and mean something only together with gTeg.
struct Adferd
{
    const char *teg;
    const char *heiti;
    int gildi;
    const char *adeins; // offered only while this method is in force; null: always
};

// The methods each kind offers, in the order of the list.
constexpr Adferd kAdferdir[] = {
    {"L", "Skiptiflatarmáli", 1, nullptr}, {"L", "Rúmmáli", 2, nullptr}, {"L", "Skiptitölu", 3, "S"},
    {"L", "Handskipt", 4, "H"},           {"L", "Markaðsaðferð", 5, "M"}, {"M", "Handskipt", 1, nullptr},
    {"M", "Endurreikna", 2, nullptr},
};

} // namespace

frmAdferd::frmAdferd(QWidget *parent) : QDialog(parent ? parent : korvall::mainWindow())
{
    setObjectName(QStringLiteral("frmAdferd"));
    setWindowTitle(QStringLiteral("Velja aðferð"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_lblSkilabod = new QLabel(this);
    m_lblSkilabod->setObjectName(QStringLiteral("lblSkilabod"));
    m_lblSkilabod->setWordWrap(true);
    auto *skipta = new QLabel(QStringLiteral("Skipta eftir"), this);
    m_cobAdferd = new QComboBox(this);
    m_cobAdferd->setObjectName(QStringLiteral("cobAdferd"));
    m_cobAdferd->setEditable(false);
    m_cmdStadfesta = new QPushButton(QStringLiteral("&Staðfesta"), this);
    m_cmdStadfesta->setObjectName(QStringLiteral("cmdStadfesta"));
    m_CancelButton = new QPushButton(QStringLiteral("&Hætta við"), this);
    m_CancelButton->setObjectName(QStringLiteral("CancelButton"));
    korvall::setCancelButton(m_CancelButton);

    auto *val = new QHBoxLayout;
    val->addWidget(skipta);
    val->addWidget(m_cobAdferd, 1);
    auto *hnappar = new QHBoxLayout;
    hnappar->addStretch();
    hnappar->addWidget(m_cmdStadfesta);
    hnappar->addWidget(m_CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSkilabod);
    layout->addLayout(val);
    layout->addLayout(hnappar);
    setFixedSize(360, 150);

    connect(m_cmdStadfesta, &QPushButton::clicked, this, &frmAdferd::cmdStadfesta_Click);
    connect(m_CancelButton, &QPushButton::clicked, this, &frmAdferd::reject);
}

void frmAdferd::Form_Load()
{
    m_cobAdferd->clear();
    for (const Adferd &a : kAdferdir) {
        // At most one of the conditional "L" rows passes, and it lands at index 2 behind the two
        // unconditional ones. With gAdferd "H" the third item is Handskipt, so index 2 carries the
        // value 4.
        if (gTeg != QLatin1String(a.teg) || (a.adeins && gAdferd != QLatin1String(a.adeins)))
            continue;
        m_cobAdferd->addItem(QString::fromUtf8(a.heiti), a.gildi);
    }
    int valid = -1;
    if (gTeg == QLatin1String("L")) {
        if (gAdferd == QLatin1String("S") || gAdferd == QLatin1String("H") || gAdferd == QLatin1String("M"))
            valid = 2;
        else if (gAdferd == QLatin1String("F"))
            valid = 0;
        else if (gAdferd == QLatin1String("R"))
            valid = 1;
    } else if (gTeg == QLatin1String("M")) {
        valid = gAdferd == QLatin1String("H") ? 0 : 1;
    }
    // An unknown letter under "L" leaves -1 and an unknown teg an empty list; both end with
    // nothing selected, which cmdStadfesta_Click turns away.
    m_cobAdferd->setCurrentIndex(valid < m_cobAdferd->count() ? valid : -1);
}

void frmAdferd::showEvent(QShowEvent *event)
{
    // A window shown a second time keeps its list and the user's choice.
    if (!m_hladinn) {
        m_hladinn = true;
        Form_Load();
        MidjaGlugga(this);
    }
    QDialog::showEvent(event);
}

void frmAdferd::cmdStadfesta_Click()
{
    if (m_cobAdferd->currentIndex() < 0) {
        SynaSkilabod(QStringLiteral("Engin aðferð valin!"), 48, QStringLiteral("Velja aðferð"));
        return;
    }
    gVal = m_cobAdferd->currentData().toInt();
    // Hidden, not unloaded: the caller reads gVal and unloads it.
    done(Accepted);
}

void frmAdferd::reject()
{
    gVal = 0;
    QDialog::reject();
}

namespace korvall::owners {

int VeljaAdferd(const QString &adferd, const QString &teg, const QString &skilabod)
{
    // The window lives on the stack, so gVal is read before it is destroyed. The result of exec is
    // not needed: the listed values start at 1, and 0 can only mean cancelled.
    frmAdferd gluggi;
    gluggi.gTeg = teg;
    gluggi.gAdferd = adferd;
    gluggi.lblSkilabod()->setText(skilabod);
    gluggi.exec();
    return gluggi.gVal;
}

} // namespace korvall::owners
