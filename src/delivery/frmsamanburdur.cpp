/*
 * Shows one parcel's properties side by side in two grids, with the difference notes of a chosen
 * row in a third grid below. BeraSamanEignir reads the comparison, takes the shared window from
 * instance(), fills it through birta and then shows it through synaGlugga. The grids also serve as
 * the data store: fylla writes each row's group key, note count and notes into hidden columns, and
 * SynaBreytingar and samstilla read them back from there. The column layout is therefore a
 * contract between these functions.
 */
#include "frmsamanburdur.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "requeststatus.h"
#include "samanburdur.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "textutils.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using korvall::fromTwips;
using korvall::SpreadGrid;
using korvall::delivery::Eignarod;

namespace {

// The QPointer turns null by itself when the window is destroyed, whichever path deletes it, so a
// stale pointer is not handed out.
QPointer<frmSamanburdurLFVEignir> &samanburdurWindow()
{
    static QPointer<frmSamanburdurLFVEignir> window;
    return window;
}

const QColor kSamanburdurRautt(255, 0, 0);
// Columns 1 to 3 are visible; 4 holds the group key, 5 the note count, and the notes start at 6.
// The literals 4 and 5 used below must change together with this constant.
constexpr int kFjoldiDalka = 5; // columns before the notes

QLabel *fyrirsogn(const QString &texti, QWidget *parent, const QString &nafn)
{
    auto *l = new QLabel(texti, parent);
    l->setObjectName(nafn);
    QFont f = QApplication::font();
    f.setPointSize(12);
    f.setBold(true);
    l->setFont(f);
    return l;
}

SpreadGrid *grind(QWidget *parent, const QString &nafn)
{
    auto *g = new SpreadGrid(parent);
    g->setObjectName(nafn);
    g->setOperationMode(SpreadGrid::ReadOnly);
    g->setToolTip(QStringLiteral("Lóðir og jarðir"));
    g->setRowHeadWidth(0);
    return g;
}

void fylla(SpreadGrid *g, const QList<Eignarod> &rows)
{
    // Drawing is off during the refill and must be turned on again at the end, so an early return
    // added in between would leave the grid frozen.
    g->setRedraw(false);
    // Rows go first, so that nothing of the previous parcel lingers in cells this fill leaves
    // unwritten, such as note columns past a row's own count.
    g->setMaxRows(0);
    // The row with the most notes sets the width, with room for at least one: rows with 0, 3 and 1
    // notes give 5 + 3 = 8 columns.
    qsizetype athugasemdir = 1;
    for (const Eignarod &r : rows)
        athugasemdir = std::max(athugasemdir, r.athugasemdir.size());
    g->setMaxCols(kFjoldiDalka + int(athugasemdir));
    // Hidden again at each fill, because a parcel with more notes than the one before adds
    // columns.
    for (int c = 4; c <= g->maxCols(); ++c)
        g->setColHidden(c, true);
    g->setMaxRows(int(rows.size()));
    // The list counts from 0 and the grid from 1, as row 0 is the heading.
    for (int i = 0; i < rows.size(); ++i) {
        const Eignarod &r = rows.at(i);
        const int row = i + 1;
        g->setText(1, row, r.lykill);
        g->setText(2, row, r.gildi);
        g->setText(3, row, r.lysing);
        g->setText(4, row, r.hopur);
        g->setText(5, row, QString::number(r.athugasemdir.size()));
        for (int n = 0; n < r.athugasemdir.size(); ++n)
            g->setText(kFjoldiDalka + 1 + n, row, r.athugasemdir.at(n));
        g->setRowForeColor(row, r.rautt ? kSamanburdurRautt : QColor());
    }
    g->setRedraw(true);
    if (!rows.isEmpty())
        g->setTopRow(1);
}

} // namespace

frmSamanburdurLFVEignir *frmSamanburdurLFVEignir::instance()
{
    if (samanburdurWindow())
        return samanburdurWindow();
    auto *w = new frmSamanburdurLFVEignir;
    // Stored before the frame is built, so a call to instance() from there on finds this window
    // and does not create a second one.
    samanburdurWindow() = w;
    korvall::addFixedSubWindow(w, QStringLiteral("frmSamanburdurLFVEignirFrame"), [w] { StillaGlugga(w); });
    MidjaGlugga(w);
    return w;
}

frmSamanburdurLFVEignir *frmSamanburdurLFVEignir::loaded()
{
    return samanburdurWindow();
}

void frmSamanburdurLFVEignir::unloadWindow()
{
    if (frmSamanburdurLFVEignir *w = samanburdurWindow())
        korvall::deleteWithFrame(w);
}

frmSamanburdurLFVEignir::frmSamanburdurLFVEignir(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSamanburdurLFVEignir"));
    setWindowTitle(QStringLiteral("Samanburður á eignum lóðar í Fasteignaskrá og vinnugrunni"));
    setFixedSize(fromTwips(10485), fromTwips(6675));

    QLabel *vinstri = fyrirsogn(QStringLiteral("Vinnugrunnur"), this, QStringLiteral("Label1"));
    vinstri->setGeometry(fromTwips(120), fromTwips(60), fromTwips(5070), fromTwips(300));
    vinstri->setAlignment(Qt::AlignCenter);
    QLabel *haegri = fyrirsogn(QStringLiteral("Fasteignaskrá"), this, QStringLiteral("Label2"));
    haegri->setGeometry(fromTwips(5295), fromTwips(60), fromTwips(5070), fromTwips(300));
    haegri->setAlignment(Qt::AlignCenter);

    m_sprVinnugr = grind(this, QStringLiteral("sprVinnugr"));
    m_sprVinnugr->setGeometry(fromTwips(120), fromTwips(375), fromTwips(5070), fromTwips(3510));
    m_sprLF = grind(this, QStringLiteral("sprLF"));
    m_sprLF->setGeometry(fromTwips(5295), fromTwips(375), fromTwips(5070), fromTwips(3510));
    for (SpreadGrid *g : {m_sprVinnugr, m_sprLF}) {
        g->setMaxCols(kFjoldiDalka + 1);
        g->setMaxRows(0);
        g->setHeadText(1, QStringLiteral("Eign"));
        g->setHeadText(2, QStringLiteral("Merking"));
        g->setHeadText(3, QStringLiteral("Lýsing"));
        g->setColWidth(1, 10);
        g->setColWidth(2, 12);
        g->setColWidth(3, 27);
        for (int c = 4; c <= g->maxCols(); ++c)
            g->setColHidden(c, true);
    }

    m_label3 = fyrirsogn(QStringLiteral("Vinnugrunnur "), this, QStringLiteral("Label3"));
    m_label3->setGeometry(fromTwips(120), fromTwips(3945), fromTwips(10230), fromTwips(300));
    m_sprBreytingar = grind(this, QStringLiteral("sprBreytingar"));
    m_sprBreytingar->setGeometry(fromTwips(120), fromTwips(4260), fromTwips(10230), fromTwips(1920));
    m_sprBreytingar->setMaxCols(3);
    m_sprBreytingar->setMaxRows(0);
    m_sprBreytingar->setHeadText(1, QStringLiteral("Eign"));
    m_sprBreytingar->setHeadText(2, QStringLiteral("Merking"));
    m_sprBreytingar->setHeadText(3, QStringLiteral("Breyting"));
    m_sprBreytingar->setColWidth(1, 10);
    m_sprBreytingar->setColWidth(2, 12);
    m_sprBreytingar->setColWidth(3, 82);

    // Kept from the window's design: a confirmation box that no step shows.
    m_check1 = new QCheckBox(
        QStringLiteral("Með því að setja merki hér þá staðfesti ég upplýsingarnar hér að ofan  "), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(fromTwips(120), fromTwips(6240), fromTwips(7000), fromTwips(345));
    m_check1->hide();

    m_command1 = new QPushButton(QStringLiteral("Til baka"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(fromTwips(9105), fromTwips(6240), fromTwips(1245), fromTwips(345));
    m_command1->setAutoDefault(false);
    korvall::setCancelButton(m_command1);
    connect(m_command1, &QPushButton::clicked, this, [this] { korvall::closeWithFrame(this); });

    for (SpreadGrid *g : {m_sprVinnugr, m_sprLF, m_sprBreytingar}) {
        g->setGridBackColor(palette().color(QPalette::Window));
        g->setGridForeColor(palette().color(QPalette::WindowText));
        g->setShadowColor(gSkuggalitur);
    }
    tengja(m_sprVinnugr);
    tengja(m_sprLF);
}

frmSamanburdurLFVEignir::~frmSamanburdurLFVEignir()
{
    // Cleared only when the shared pointer still names this window, so that destroying one window
    // cannot drop the entry of another.
    if (samanburdurWindow() == this)
        samanburdurWindow() = nullptr;
}

void frmSamanburdurLFVEignir::tengja(SpreadGrid *grid)
{
    connect(grid, &SpreadGrid::click, this, [this, grid](int col, int row) { SynaBreytingar(grid, col, row); });
    // Moving to another row updates the notes as a click does. Column 1 is a filler, since
    // SynaBreytingar ignores the column.
    connect(grid, &SpreadGrid::leaveRow, this, [this, grid](int, int newRow, bool *) {
        if (newRow >= 1)
            SynaBreytingar(grid, 1, newRow);
    });
    // A right click on the heading changes nothing, whereas a plain click there empties the change
    // list through SynaBreytingar.
    connect(grid, &SpreadGrid::rightClick, this, [this, grid](int col, int row, const QPoint &) {
        if (row < 1)
            return;
        SynaBreytingar(grid, col, row);
        if (grid == m_sprLF)
            samstilla(row);
    });
}

// Sets the caption on this widget only; synaGlugga copies it to the frame, so it has to be called
// afterwards.
void frmSamanburdurLFVEignir::birta(const QString &landnr, const korvall::delivery::Eignasamanburdur &samanburdur)
{
    setWindowTitle(landnr + QStringLiteral(" - Samanburður á eignum í LF og vinnugrunni"));
    fylla(m_sprVinnugr, samanburdur.vinnugrunnur());
    fylla(m_sprLF, samanburdur.fasteignaskra());
    m_sprBreytingar->setMaxRows(0);
}

void frmSamanburdurLFVEignir::synaGlugga()
{
    // Inside the main window's workspace the frame is what gets shown; without one the widget is
    // shown on its own.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->setWindowTitle(windowTitle());
        korvall::showSubWindow(sub);
    } else {
        show();
    }
    raise();
}

void frmSamanburdurLFVEignir::SynaBreytingar(SpreadGrid *grid, int /*col*/, int row)
{
    // Neither property grid carries a tag: the label is emptied.
    m_label3->setText(grid->property("Tag").toString());
    m_sprBreytingar->setMaxRows(0);
    // A heading or a row out of range leaves the list empty, as it was cleared just above.
    if (row < 1 || row > grid->maxRows())
        return;
    // A count that is no number lists nothing.
    const int n = std::max(0, korvall::wholeNumber16(grid->text(5, row)).value_or(0));
    // With a count of 2, the loop reads columns 6 and 7 of the row and fills list rows 1 and 2.
    m_sprBreytingar->setMaxRows(n);
    for (int i = 0; i < n; ++i) {
        m_sprBreytingar->setText(1, i + 1, grid->text(4, row));
        m_sprBreytingar->setText(2, i + 1, grid->text(2, row));
        m_sprBreytingar->setText(3, i + 1, FaSvid(grid->text(kFjoldiDalka + 1 + i, row), 2));
    }
}

void frmSamanburdurLFVEignir::samstilla(int row)
{
    // Taken from the clicked row itself, before the walk upwards moves to another row.
    const QString hopur = m_sprLF->text(4, row);
    // A row with an empty column 1 belongs to the nearest filled row above it: if row 5 is filled
    // and 6 and 7 are not, a click on 7 gives 5. When none is filled the walk ends at 0 and
    // neither grid scrolls.
    int efst = row;
    while (efst >= 1 && m_sprLF->text(1, efst).isEmpty())
        --efst;
    if (efst < 1)
        return;
    m_sprLF->setTopRow(efst);
    // A row without a group has no counterpart to look for; the register grid has already
    // scrolled, the working grid stays put.
    if (hopur.isEmpty() || hopur == korvall::delivery::kEnginnHopur)
        return;
    // The group key is matched against the property key in column 1, and the first match wins.
    // Without a match the working grid keeps its position.
    for (int r = 1; r <= m_sprVinnugr->maxRows(); ++r) {
        if (m_sprVinnugr->text(1, r) == hopur) {
            m_sprVinnugr->setTopRow(r);
            return;
        }
    }
}

void BeraSamanEignir(const QString &landnr)
{
    const korvall::delivery::SamanburdarSvar svar = korvall::delivery::saekjaEignasamanburd(landnr);
    frmSamanburdurLFVEignir *w = frmSamanburdurLFVEignir::instance();
    // A failed or empty reply shows this parcel's empty comparison, never the one of the
    // parcel compared before.
    w->birta(landnr, svar.samanburdur);
    w->synaGlugga();
}
