/*
 * Fills in what is particular to the card listing a property's valuation units, on top of the
 * shared Fasteignaspjald. The constructor hands the base its captions and column numbers and adds
 * four buttons, while the overrides write the property and land fields and read their numbers
 * back. The buttons pass fasteignnr on as the key, and the lineage and history calls also get the
 * number as displayed.
 */
#include "frmfasteigno.h"

#include "faerslur.h"
#include "fasteignagluggar.h"
#include "notyetavailable.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "upphafsstada.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace fp = korvall::properties;

namespace {

// Columns of the unit grid: valuation units only.
enum MatsDalkur { MMatseining = 1, MMerking, MNotkun, MLysing, MByggar, MBstig, MFlatarmal, MEiningar, MMstig,
              MStadfang };

// In a dialog, push buttons are auto-default unless told otherwise and could then be pressed by
// Enter; that is switched off here. An empty hint gives no tooltip.
QPushButton *fasteignoHnappur(const QString &texti, const QString &nafn, const QString &abending, QWidget *parent)
{
    auto *b = new QPushButton(texti, parent);
    b->setObjectName(nafn);
    b->setToolTip(abending);
    b->setAutoDefault(false);
    return b;
}

} // namespace

FrmFasteigno::FrmFasteigno(QWidget *parent)
    : Fasteignaspjald(QStringLiteral("Sundurliðun matseininga"), QStringLiteral("Landeignanúmer:"),
                      {MMatseining, MMerking, MNotkun, MLysing, MByggar, MBstig, MFlatarmal, MEiningar,
                       MMstig, MStadfang},
                      parent)
{
    setObjectName(QStringLiteral("FrmFasteigno"));
    // Heads and widths go by position and must follow the MatsDalkur order: MByggar is 5, so it
    // takes the fifth text, "Byggár", and the fifth width, 7.
    stillaEiningar({QStringLiteral("Matseining"), QStringLiteral("Merking"), QStringLiteral("Notkun"),
                    QStringLiteral("Lýsing"), QStringLiteral("Byggár"), QStringLiteral("Bstig"),
                    QStringLiteral("Flatarmál"), QStringLiteral("Ein."), QStringLiteral("Mstig"),
                    QStringLiteral("Staðfang")},
                   {11, 8, 14, 20, 7, 6, 11, 5, 6, 20});

    m_cmdSkjol = fasteignoHnappur(QStringLiteral("Þinglýst skjöl"), QStringLiteral("cmdSkjol"), QString(), this);
    m_cmdUppruni[1] = fasteignoHnappur(QStringLiteral("Úrtekið"), QStringLiteral("cmdUppruni_1"),
                              QStringLiteral("Sjá úrteknar fasteignir"), this);
    m_cmdUppruni[0] = fasteignoHnappur(QStringLiteral("Uppruni"), QStringLiteral("cmdUppruni_0"),
                              QStringLiteral("Sjá uppruna fasteignar"), this);
    m_cmdSaga = fasteignoHnappur(QStringLiteral("Sjá sögu"), QStringLiteral("cmdSaga"), QString(), this);
    // Inserting at 0 to 3 puts these ahead of the buttons already in the row. "Úrtekið" stands
    // before "Uppruni" although its index is the higher one.
    int i = 0;
    for (QPushButton *b : {m_cmdSkjol, m_cmdUppruni[1], m_cmdUppruni[0], m_cmdSaga})
        m_hnappar->insertWidget(i++, b);

    connect(m_cmdSkjol, &QPushButton::clicked, this, &FrmFasteigno::cmdSkjol_Click);
    connect(m_cmdUppruni[0], &QPushButton::clicked, this, [this] { cmdUppruni_Click(0); });
    connect(m_cmdUppruni[1], &QPushButton::clicked, this, [this] { cmdUppruni_Click(1); });
    connect(m_cmdSaga, &QPushButton::clicked, this, &FrmFasteigno::cmdSaga_Click);
}

void FrmFasteigno::Form_Load()
{
    // Building officials do not classify properties.
    if (gZuzeraduraui) {
        m_labelFlokkun->hide();
        m_lblFlokkun->hide();
        m_cmdBreyta->hide();
    }
}

QString FrmFasteigno::birtNumer() const
{
    // The label is the only place the displayed number is kept, so this is meaningful only after
    // skrifaNumer() has run.
    return m_lblFastnr->text();
}

void FrmFasteigno::skrifaNumer(const fp::Fasteignarhaus &f)
{
    m_lblFastnr->setText(f.birtFastanumer);
}

void FrmFasteigno::skrifaLand(const fp::Landeign &l)
{
    // The label shows the formatted land number, so the plain one travels along as the "tag"
    // property for landnr() to return.
    m_lblLandnr->setProperty("tag", l.landnr);
    m_lblLandnr->setText(l.birtLandnr);
    m_lblLtegund->setText(l.tegundTexti);
    m_lblStaerd->setText(l.staerd);
    m_lblGerd->setText(l.gerd);
}

QString FrmFasteigno::landnr() const
{
    // Before skrifaLand() has set the tag, the property is an invalid QVariant and the result is
    // an empty string.
    return m_lblLandnr->property("tag").toString();
}

void FrmFasteigno::cmdSkjol_Click()
{
    korvall::openDoor(korvall::reports::doors().frmskjalalisti, QStringLiteral("Þinglýst skjöl"), windowTitle(),
                      fasteignnr, QStringLiteral("F"));
}

void FrmFasteigno::cmdUppruni_Click(int index)
{
    // The index of the button pressed, 0 or 1, goes on unchanged and selects which lineage is
    // reported.
    PrentaUpprunaFasteignar(fasteignnr, birtNumer(), index);
}

void FrmFasteigno::cmdSaga_Click()
{
    fp::SynaFasteignasogu(this, fasteignnr, birtNumer());
}
