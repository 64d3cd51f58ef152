/*
 * Builds the settlement window in code and keeps one live copy of it. instance() creates it, the
 * constructor lays out heading labels, two grids on tabs and two buttons, and closing deletes it,
 * which empties s_instance so that the next instance() starts afresh. The parcel given to
 * setLandnr feeds the overview tab, the Alt+D delete and the older table, so it must be set before
 * the window is used. Form_Activate runs on showing and on activation and decides whether the
 * older table is offered.
 */
#include "frmuppgj.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "frame.h"
#include "loduppgjor.h"
#include "messages.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "uppgjorstafla.h"
#include "uppgjorsyfirlit.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using korvall::CellFormat;
using korvall::SpreadGrid;

namespace {

// Columns of sprSkoda the window reads.
namespace SkodaCol {
// Columns count from 1. Count must equal the number of headings in skodaHausar, which the
// constructor reads at d - 1.
enum : int { Matsnr = 1, Stada = 2, Count = 9 };
}

QLabel *uppgjorMerki(QWidget *foreldri, const char *nafn, const QString &texti = QString())
{
    auto *m = new QLabel(texti, foreldri);
    m->setObjectName(QLatin1String(nafn));
    return m;
}

void litir(SpreadGrid *g)
{
    const QPalette p = QApplication::palette();
    g->setGridBackColor(p.color(QPalette::Base));
    g->setGridForeColor(p.color(QPalette::Text));
    if (gSkuggalitur.isValid())
        g->setShadowColor(gSkuggalitur);
}

} // namespace

// A QPointer turns null when its window is deleted, whether by closing, by unloadWindow or with
// the parent, so instance() and loaded() hand out no stale pointer.
QPointer<frmUppgj> frmUppgj::s_instance;

frmUppgj *frmUppgj::instance()
{
    if (!s_instance) {
        s_instance = new frmUppgj;
        // A caller that shows the window modally must not use its plain pointer after closing;
        // loaded() tells whether the window still exists.
        s_instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return s_instance;
}

frmUppgj *frmUppgj::loaded()
{
    return s_instance;
}

void frmUppgj::unloadWindow()
{
    // Deletes at once, and does nothing when no window is loaded. It must not be called from the
    // window's own handlers, which would go on running in a deleted object.
    delete s_instance.data();
}

frmUppgj::frmUppgj(QWidget *parent) : QDialog(parent ? parent : korvall::mainWindow())
{
    setObjectName(QStringLiteral("frmUppgj"));
    setWindowTitle(QStringLiteral("Uppgjör"));
    korvall::setWindowTag(this, QStringLiteral("vg"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_labHeiti = uppgjorMerki(this, "labHeiti");
    m_labSveit = uppgjorMerki(this, "labSveit");
    m_labLandnr = uppgjorMerki(this, "labLandnr");
    m_labMhlnr = uppgjorMerki(this, "labMhlnr");
    m_Label5 = uppgjorMerki(this, "Label5", QStringLiteral("Mhl. númer:"));
    m_lblSamt = uppgjorMerki(this, "lblSamt", QStringLiteral("Samt. lóðarprós.:"));
    m_lblSamtala = uppgjorMerki(this, "lblSamtala");

    m_sprSkoda = new SpreadGrid(this);
    m_sprSkoda->setObjectName(QStringLiteral("sprSkoda"));
    m_sprSkoda->setMaxCols(SkodaCol::Count);
    m_sprSkoda->setMaxRows(0);
    m_sprSkoda->setRowHeadWidth(0);
    const QStringList skodaHausar{"Matsnr.", "M.hæð-ein", "Skipta m³", "Séreigna%", "Matshl%", "Lóðar%",
                                  "Y0",      "Y1",        "Y2"};
    for (int d = 1; d <= SkodaCol::Count; ++d) {
        m_sprSkoda->setHeadText(d, skodaHausar.at(d - 1));
        if (d >= 3) {
            CellFormat f = CellFormat::number(d == 3 ? 2 : 4, -1e9, 1e9);
            f.decimalSign = u',';
            m_sprSkoda->setColumnFormat(d, f);
        }
    }
    m_sprYfirlit = new SpreadGrid(this);
    m_sprYfirlit->setObjectName(QStringLiteral("sprYfirlit"));
    m_sprYfirlit->setMaxCols(6);
    m_sprYfirlit->setMaxRows(0);
    m_sprYfirlit->setRowHeadWidth(0);
    // The last three headings stand to the right through their leading blanks.
    const QStringList yfirlitHausar{"Yfirlit", "Innan hæða  A", "Utan hæða A", "          B", "          C",
                                    "       Alls"};
    for (int d = 1; d <= 6; ++d)
        m_sprYfirlit->setHeadText(d, yfirlitHausar.at(d - 1));
    litir(m_sprSkoda);
    litir(m_sprYfirlit);

    m_tabTengi = new QTabWidget(this);
    m_tabTengi->setObjectName(QStringLiteral("tabTengi"));
    // The order of the tabs matters: tabTengi_Click takes index 1 to be the overview.
    m_tabTengi->addTab(m_sprSkoda, QStringLiteral("&Tengi"));
    m_tabTengi->addTab(m_sprYfirlit, QStringLiteral("&Yfirlit"));

    m_Command1 = new QPushButton(QStringLiteral("Old Style"), this);
    m_Command1->setObjectName(QStringLiteral("Command1"));
    m_butTilbaka = new QPushButton(QStringLiteral("Til &baka"), this);
    m_butTilbaka->setObjectName(QStringLiteral("butTilbaka"));
    korvall::setCancelButton(m_butTilbaka);
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of them.
    for (QPushButton *b : {m_Command1, m_butTilbaka})
        b->setAutoDefault(false);

    auto *haus = new QGridLayout;
    haus->addWidget(new QLabel(QStringLiteral("Heiti:"), this), 0, 0);
    haus->addWidget(m_labHeiti, 0, 1);
    haus->addWidget(new QLabel(QStringLiteral("Sveitarfélag:"), this), 1, 0);
    haus->addWidget(m_labSveit, 1, 1);
    haus->addWidget(new QLabel(QStringLiteral("Landnúmer:"), this), 0, 2);
    haus->addWidget(m_labLandnr, 0, 3);
    haus->addWidget(m_Label5, 1, 2);
    haus->addWidget(m_labMhlnr, 1, 3);
    haus->setColumnStretch(1, 1);
    auto *nedst = new QHBoxLayout;
    nedst->addWidget(m_lblSamt);
    nedst->addWidget(m_lblSamtala);
    nedst->addStretch();
    nedst->addWidget(m_Command1);
    nedst->addWidget(m_butTilbaka);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(haus);
    layout->addWidget(m_tabTengi, 1);
    layout->addLayout(nedst);
    setFixedSize(760, 520);

    // Connected after the tabs are added, so the currentChanged that the first addTab emits calls
    // no handler.
    connect(m_tabTengi, &QTabWidget::currentChanged, this, &frmUppgj::tabTengi_Click);
    connect(m_Command1, &QPushButton::clicked, this, &frmUppgj::Command1_Click);
    connect(m_butTilbaka, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_sprSkoda, &SpreadGrid::keyDown, this, &frmUppgj::sprSkoda_KeyDown);
}

frmUppgj::~frmUppgj() = default;

void frmUppgj::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    StillaGlugga(this);
    Form_Activate();
}

void frmUppgj::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event also comes when the window loses activation; the isActiveWindow test leaves that
    // case out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// Both globals are read anew at each call, so a change made elsewhere shows when the window
// becomes active again.
void frmUppgj::Form_Activate()
{
    // The older table is offered only while a part of the parcel has no division method.
    m_Command1->setVisible(gAdferdVantar != 0 && Notandarettindi.STADFESTA_MANNVIRKI != 0);
}

void frmUppgj::tabTengi_Click(int tab)
{
    // The overview is fetched again at each switch to its tab, with the part number read from the
    // heading label.
    if (tab == 1)
        SaekjaUppgjorsyfirlit(this, m_landnr, m_labMhlnr->text());
}

void frmUppgj::Command1_Click()
{
    SynaUppgjorstoflu(m_landnr, m_labHeiti->text(), m_labSveit->text());
}

// Deletes the active link row on Alt+D, the server's record first and the grid's row after it, so
// that a failed delete leaves the row on show. The key is set to 0 as soon as Alt+D is accepted,
// before the row is checked.
void frmUppgj::sprSkoda_KeyDown(int *key, Qt::KeyboardModifiers shift)
{
    // Other modifier bits, such as the keypad's, are masked off; Alt+Shift+D still does not match,
    // since what remains must be exactly Alt.
    const Qt::KeyboardModifiers stada =
        shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (*key != Qt::Key_D || stada != Qt::AltModifier || gMaBreytaGognum == 0)
        return;
    *key = 0;
    SpreadGrid *g = m_sprSkoda;
    const int lina = g->activeRow();
    if (lina < 1 || g->text(SkodaCol::Matsnr, lina).trimmed().isEmpty())
        return;
    const std::optional<QString> skipun =
        korvall::owners::eydaTengiSkipun(m_landnr, g->text(SkodaCol::Matsnr, lina), g->text(SkodaCol::Stada, lina));
    if (!skipun)
        return;
    const int32_t nidurstada = SendaSkipun(FRAMKVAEMA_SQL, *skipun);
    if (nidurstada != 0) {
        SkrifaStodulinu(QStringLiteral("Villa, ") + QString::number(nidurstada) + QStringLiteral(", eyða færslu"));
        return;
    }
    SynaKodaskilabod(111);
    g->deleteRows(lina, 1);
}
