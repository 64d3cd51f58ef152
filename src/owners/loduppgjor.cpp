/*
 * Fetches a land parcel's settlement table and shows it in a modal, read-only grid whose rows can
 * be picked for a change of percentages. SynaUppgjorstoflu sends two requests, gathers the table's
 * lines into a list and only then builds the window, fills it and runs it. A click on the button,
 * or a double click, splits the active row's unit key into the gTengi globals and opens tengiPros
 * over the grid. That dialog writes its result straight into the same row, so the table is not
 * fetched again.
 */
#include "loduppgjor.h"

#include "commandbuttons.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "messages.h"
#include "msgbox.h"
#include "numberedit.h"
#include "spreadgrid.h"
#include "tengipros.h"
#include "uppgjorstafla.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using korvall::SpreadGrid;
namespace lc = korvall::owners::LodCol;

namespace {

// One column's heading text and the width handed with it to SetjaDalkhaus; an entry's place in
// kHausar decides its column.
struct Haus
{
    const char *texti;
    double breidd;
};

// The headings keep their trailing blanks.
constexpr Haus kHausar[] = {{"Mhl Hæð Ein", 10}, {"Typa  ", 5},  {"Dud%   ", 8},  {"Skipt  ", 5},
                            {"Flmál%  ", 8},     {"Matsnr ", 8}, {"Efjold  ", 5}, {"SkptFl  ", 8}};

const QColor kMagenta(128, 0, 128);
const QColor kDokkblar(0, 0, 128);

QLineEdit *talnareitur(QWidget *foreldri, const char *nafn)
{
    auto *reitur = new QLineEdit(foreldri);
    reitur->setObjectName(QLatin1String(nafn));
    reitur->setReadOnly(true);
    reitur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return reitur;
}

QLabel *lodMerki(QWidget *foreldri, const char *nafn)
{
    auto *m = new QLabel(foreldri);
    m->setObjectName(QLatin1String(nafn));
    return m;
}

} // namespace

LodUppgjor::LodUppgjor(QWidget *parent) : QDialog(parent ? parent : korvall::mainWindow())
{
    setObjectName(QStringLiteral("LodUppgjor"));
    setWindowTitle(QStringLiteral("Uppgjör landeignar"));
    korvall::setWindowTag(this, QStringLiteral("vg"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_LandnrTxt = lodMerki(this, "LandnrTxt");
    m_HeitiTxt = lodMerki(this, "HeitiTxt");
    m_SveitTxt = lodMerki(this, "SveitTxt");
    m_FjSerTxt = talnareitur(this, "FjSerTxt");
    m_Skflm = talnareitur(this, "Skflm");

    m_LodSpread = new SpreadGrid(this);
    m_LodSpread->setObjectName(QStringLiteral("LodSpread"));
    SpreadGrid *g = m_LodSpread;
    g->setMaxCols(lc::Count);
    g->setMaxRows(0);
    g->setRowHeadWidth(0);
    g->setOperationMode(SpreadGrid::ReadOnly);
    for (int d = 1; d <= lc::Count; ++d) {
        korvall::CellFormat f = korvall::CellFormat::staticText();
        if (d == lc::Dud || d == lc::Flmal || d == lc::Efjold || d == lc::SkptFl)
            f.align = Qt::AlignCenter;
        g->setColumnFormat(d, f);
        g->setColumnLocked(d, true);
    }
    // Grid columns count from 1 and the array from 0, so entry 0, "Mhl Hæð Ein", heads column 1.
    // kHausar needs an entry for every column up to lc::Count, or this loop reads past its end.
    for (int d = 0; d < lc::Count; ++d)
        SetjaDalkhaus(g, QString::fromUtf8(kHausar[d].texti), d + 1, kHausar[d].breidd);
    g->setGridBackColor(QApplication::palette().color(QPalette::Window));
    if (gSkuggalitur.isValid())
        g->setShadowColor(gSkuggalitur);

    m_BreytaCMD = new QPushButton(QStringLiteral("Breyta prósentum"), this);
    m_BreytaCMD->setObjectName(QStringLiteral("BreytaCMD"));
    m_HaettaCMD = new QPushButton(QStringLiteral("Til &baka"), this);
    m_HaettaCMD->setObjectName(QStringLiteral("HaettaCMD"));
    korvall::setCancelButton(m_HaettaCMD);

    auto *haus = new QFormLayout;
    haus->addRow(QStringLiteral("Landnúmer:"), m_LandnrTxt);
    haus->addRow(QStringLiteral("Heiti:"), m_HeitiTxt);
    haus->addRow(QStringLiteral("Sveitarfélag:"), m_SveitTxt);
    auto *tolur = new QFormLayout;
    tolur->addRow(QStringLiteral("Fj. séreigna"), m_FjSerTxt);
    tolur->addRow(QStringLiteral("Skiptitala"), m_Skflm);
    auto *efst = new QHBoxLayout;
    efst->addLayout(haus, 1);
    efst->addLayout(tolur);
    auto *hnappar = new QHBoxLayout;
    hnappar->addStretch();
    hnappar->addWidget(m_BreytaCMD);
    hnappar->addWidget(m_HaettaCMD);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(efst);
    layout->addWidget(g, 1);
    layout->addLayout(hnappar);
    setFixedSize(560, 460);

    connect(m_BreytaCMD, &QPushButton::clicked, this, &LodUppgjor::BreytaCMD_Click);
    connect(m_HaettaCMD, &QPushButton::clicked, this, &QDialog::reject);
    // A double click follows the button: where the button is hidden, the row can't be opened this
    // way either.
    connect(g, &SpreadGrid::dblClick, this, [this](int, int) {
        if (m_BreytaCMD->isVisible())
            BreytaCMD_Click();
    });
}

void LodUppgjor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    MidjaGlugga(this);
}

// Works on the active row only. The gTengi globals and gFastanumer must be set before tengiPros is
// built, because its constructor copies them.
void LodUppgjor::BreytaCMD_Click()
{
    SpreadGrid *g = m_LodSpread;
    const int lina = g->activeRow();
    const QString mhe = lina >= 1 ? g->text(lc::MhlHaedEin, lina) : QString();
    // Catches an empty table as well as the blank rows that SynaUppgjorstoflu puts in, since
    // neither has a unit key in the first column.
    if (mhe.isEmpty()) {
        SynaSkilabod(QStringLiteral("Veldu línu fyrst"), 64);
        return;
    }
    // The key is three two-character parts with one character between them: "01 02 03" gives "01",
    // "02" and "03", from positions 0, 3 and 6.
    gTengiMhl = mhe.mid(0, 2);
    gTengiHaed = mhe.mid(3, 2);
    gTengiEin = mhe.mid(6, 2);
    gFastanumer = g->text(lc::Matsnr, lina).trimmed();

    tengiPros pros(g, lina, m_landnr, this);
    pros.mheinText()->setText(mhe.left(8));
    pros.fnumText()->setText(g->text(lc::Matsnr, lina));
    const auto prosenta = [](korvall::NumberEdit *reitur, const QString &texti) {
        bool ok = false;
        const double v = QString(texti).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok)
            reitur->setValue(v);
        else
            reitur->setText(texti.trimmed());
    };
    prosenta(pros.Mapros(), g->text(lc::Dud, lina));
    prosenta(pros.FlPros(), g->text(lc::Flmal, lina));
    // The result of exec is not needed: an accepted change is already in the grid row.
    pros.exec();
}

void SynaUppgjorstoflu(const QString &landnr, const QString &heiti, const QString &svfnHeiti)
{
    korvall::worklists::HubWindow *vmhl = korvall::worklists::loadedHub();
    QWidget *hub = vmhl ? vmhl->widget() : nullptr;
    // Both ways out below, the refused table and the closed window, must take the hourglass off
    // again.
    SetjaStundaglas(hub);
    double skiptitala = 0, onnur = 0;
    int fjoldi = 0;
    SaekjaSkiptitolu(landnr, QStringLiteral("* "), skiptitala, onnur, fjoldi);

    if (SendaBeidni(SAEKJA_UPPGJORSTOFLU, korvall::Payload().fixed(landnr.trimmed()), gListaflagg) != 0) {
        FelaStundaglas(hub);
        return;
    }
    QList<korvall::owners::Uppgjorslina> linur;
    QString line;
    // Reading ends at the first line that starts with "&" or at a non-zero return from LesaLinu;
    // the end line itself gives no row.
    while (LesaLinu(line, 85) == 0 && !line.startsWith(QLatin1Char('&')))
        linur << korvall::owners::Uppgjorslina::lesa(line);

    LodUppgjor gluggi;
    gluggi.setLandnr(landnr);
    gluggi.setWindowTitle(QStringLiteral("Skoða uppgjör"));
    SpreadGrid *g = gluggi.LodSpread();
    g->setRedraw(false);
    // rod is the grid row last used, not the index in linur, because blank rows are counted too.
    // Lines of type R, then some other type, then M land in rows 1, 2 and 4, with row 3 left
    // blank.
    int rod = 0;
    for (const auto &u : linur) {
        ++rod;
        g->setMaxRows(rod);
        for (int d = 0; d < u.dalkar.size(); ++d)
            g->setText(d + 1, rod, u.dalkar.at(d));
        if (u.tegund == u'M') {
            g->setRowForeColor(rod, kMagenta);
        } else if (u.tegund != u'R') {
            g->setRowForeColor(rod, kDokkblar);
            ++rod;
            g->setMaxRows(rod);
        }
    }
    g->setRedraw(true);
    if (rod > 0)
        g->setActiveCell(1, 1);
    gluggi.LandnrTxt()->setText(gBirtLandnr);
    gluggi.HeitiTxt()->setText(heiti);
    gluggi.SveitTxt()->setText(svfnHeiti);
    gluggi.FjSerTxt()->setText(QString::number(fjoldi));
    // The figure is written with a point, which gives way to the first character of gDecSign: 12.5
    // shows as "12,5" when that is a comma. With gDecSign empty the point stays.
    QString skflm = korvall::decimalText(skiptitala);
    if (!gDecSign.isEmpty())
        skflm.replace(QLatin1Char('.'), gDecSign.at(0));
    gluggi.Skflm()->setText(skflm);
    gluggi.exec();
    FelaStundaglas(hub);
}
