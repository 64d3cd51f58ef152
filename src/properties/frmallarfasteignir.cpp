/*
 * Shows the properties of one parcel in a grid and opens a further window for the active row. The
 * opener sets the land numbers first, because the first show event fetches the list with them.
 * Both row buttons and a double click go through valinEign, which reads the row back out of the
 * grid, hidden columns included, and the deleted flag then decides between the history and the
 * other windows. Each resize passes through stillaStaerd, which corrects the window's size and
 * then places the buttons and the grid.
 */
#include "frmallarfasteignir.h"
#include "ui_frmallarfasteignir.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "fasteignagluggar.h"
#include "fasteignasaga.h"
#include "spreadgrid.h"
#include "twips.h"
#include "upphafsstada.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QPalette>
#include <QShowEvent>

namespace fp = korvall::properties;
using korvall::SpreadGrid;
using korvall::fromTwips;
using korvall::toTwips;

namespace {

const QString kCaption = QStringLiteral("Fasteignir á landeign");

// The design's size rules, in twips of the whole window (frame and caption counted).
constexpr int kLagmarkshaed = 3900;
constexpr int kBreidd = 11745;
constexpr int kHnappaBil = 960;   // the buttons' top edge above the bottom
// Taken off the window's height to give the grid's: a window of 3900 twips gets a grid of 3900 -
// 1110 = 2790 and buttons at 3900 - 960 = 2940.
constexpr int kToflaStyttri = 1110;

struct Dalkhaus
{
    const char16_t *texti;
    double breidd; // characters
};

// Grid columns count from 1 and this table from 0, so column 8 reads entry 7. The order must
// follow the fp::Allar column numbers; a column added there without an entry here would get an
// empty caption and width 0.
const Dalkhaus kDalkar[fp::AllarDalkar] = {
    {u"Fasteignr", 10}, {u"Merking", 9}, {u"Heiti", 26}, {u"Flokkun", 8},
    {u"Texti", 22},     {u"Staða", 10},  {u"", 2},       {u"fasteignanumer", 10},
};

} // namespace

frmAllarFasteignir::frmAllarFasteignir(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAllarFasteignir>())
{
    ui->setupUi(this);
    // No control box: the window closes by "Til baka" (or Escape) only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SpreadGrid *g = ui->sprFasteignir;
    g->setMaxCols(fp::AllarDalkar);
    g->setMaxRows(0);
    g->setRowHeadWidth(0);
    g->setOperationMode(SpreadGrid::SingleSelect);
    for (int c = 1; c <= fp::AllarDalkar; ++c) {
        g->setHeadText(c, QString::fromUtf16(kDalkar[c - 1].texti));
        g->setColWidth(c, kDalkar[c - 1].breidd);
    }
    // Hidden, but still filled: valinEign reads the deleted mark and the property number from
    // these two columns.
    g->setColHidden(fp::AllarLifandi, true);
    g->setColHidden(fp::AllarFastanumer, true);
    korvall::setCancelButton(ui->cmdTilbaka);
    connect(ui->cmdTilbaka, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdSkoda, &QPushButton::clicked, this, &frmAllarFasteignir::cmdSkoda_Click);
    connect(ui->cmdNotkunareiningar, &QPushButton::clicked, this, &frmAllarFasteignir::cmdNotkunareiningar_Click);
    connect(g, &SpreadGrid::dblClick, this, [this](int, int) { cmdSkoda_Click(); });
}

frmAllarFasteignir::~frmAllarFasteignir() = default;

SpreadGrid *frmAllarFasteignir::sprFasteignir() const
{
    return ui->sprFasteignir;
}

QPushButton *frmAllarFasteignir::cmdSkoda() const
{
    return ui->cmdSkoda;
}

QPushButton *frmAllarFasteignir::cmdNotkunareiningar() const
{
    return ui->cmdNotkunareiningar;
}

QPushButton *frmAllarFasteignir::cmdTilbaka() const
{
    return ui->cmdTilbaka;
}

// The fetch waits for the first show because Landnr is still empty in the constructor. m_loaded
// keeps later show events from fetching again.
void frmAllarFasteignir::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        SaekjaFasteignir();
    }
    QDialog::showEvent(event);
}

// Empties the grid before asking, so a failed request leaves no rows and valinEign then finds
// nothing to open.
void frmAllarFasteignir::SaekjaFasteignir()
{
    SpreadGrid *g = ui->sprFasteignir;
    g->setMaxRows(0);
    setWindowTitle(kCaption + u' ' + BirtLandnr);
    ui->cmdNotkunareiningar->setVisible(gRofiF != 0);
    const fp::Fasteignalisti listi = fp::LesaFasteignalista(Landnr, fp::HamurAllar);
    if (listi.requestFailed)
        return;
    const QColor upplysingalitur = QApplication::palette().color(QPalette::ToolTipBase);
    g->setRedraw(false);
    g->setMaxRows(int(listi.linur.size()));
    for (int r = 1; r <= g->maxRows(); ++r) {
        const fp::Allaeignarod rod = fp::allaeignaRod(listi.linur.at(r - 1));
        if (rod.eytt)
            g->setRowBackColor(r, upplysingalitur);
        for (int c = 1; c <= fp::AllarDalkar; ++c)
            g->setText(c, r, rod.dalkar.at(c - 1));
    }
    g->setRedraw(true);
    g->setColHidden(fp::AllarFlokkun, gZuzeraduraui != 0);
}

// The row check also covers an empty grid, where maxRows is 0. The outputs are written before the
// number is tested, so they mean something only when the result is true.
bool frmAllarFasteignir::valinEign(QString *fastanumer, QString *birtNumer, bool *eytt) const
{
    const SpreadGrid *g = ui->sprFasteignir;
    const int r = g->activeRow();
    if (r < 1 || r > g->maxRows())
        return false;
    *fastanumer = g->text(fp::AllarFastanumer, r).trimmed();
    *birtNumer = g->text(fp::AllarFastnr, r);
    *eytt = g->text(fp::AllarLifandi, r) == fp::kEytt;
    return !fastanumer->isEmpty();
}

void frmAllarFasteignir::cmdSkoda_Click()
{
    QString fastanumer, birtNumer;
    bool eytt = false;
    if (!valinEign(&fastanumer, &birtNumer, &eytt))
        return;
    // A deleted property gets its history instead of the card, and this path leaves the grid as it
    // is.
    if (eytt) {
        fp::SynaFasteignasogu(this, fastanumer, birtNumer);
        return;
    }
    fp::OpnaFasteignaspjald(this, fastanumer);
    // Whatever the card changed shows here.
    SaekjaFasteignir();
}

void frmAllarFasteignir::cmdNotkunareiningar_Click()
{
    QString fastanumer, birtNumer;
    bool eytt = false;
    if (!valinEign(&fastanumer, &birtNumer, &eytt))
        return;
    if (eytt)
        fp::SynaFasteignasogu(this, fastanumer, birtNumer);
    else
        fp::SynaNotkunareiningar(this, fastanumer);
}

void frmAllarFasteignir::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    stillaStaerd();
}

// Works out the wanted outer size in twips, takes the frame off again for resize, and then lays
// out the controls from the same height.
void frmAllarFasteignir::stillaStaerd()
{
    if (isMinimized() || m_stilli)
        return;
    // The rules count the whole window; the controls stand in the inner area.
    const QSize rammi = frameGeometry().size() - size();
    int haed = toTwips(height() + rammi.height());
    int breidd = toTwips(width() + rammi.width());
    if (haed < kLagmarkshaed)
        haed = kLagmarkshaed;
    // The width is fixed unless the window is maximized; then it keeps the width it was given.
    if (!isMaximized())
        breidd = kBreidd;
    const QSize innri(fromTwips(breidd) - rammi.width(), fromTwips(haed) - rammi.height());
    if (innri != size()) {
        // resize can bring resizeEvent back here at once. The flag makes that inner call return,
        // and this one goes on to place the controls.
        m_stilli = true;
        resize(innri);
        m_stilli = false;
    }
    const int efst = fromTwips(haed - kHnappaBil);
    for (QPushButton *b : {ui->cmdSkoda, ui->cmdNotkunareiningar, ui->cmdTilbaka})
        b->move(b->x(), efst);
    SpreadGrid *g = ui->sprFasteignir;
    g->resize(g->width(), std::max(0, fromTwips(haed - kToflaStyttri)));
}

// The land numbers must be set before exec, which shows the window and so starts the fetch. The
// window lives on the stack until the dialog ends.
void korvall::properties::SynaAllarFasteignir(QWidget *eigandi, const QString &landnr, const QString &birtLandnr)
{
    frmAllarFasteignir w(eigandi ? eigandi : korvall::mainWindow());
    w.Landnr = landnr;
    w.BirtLandnr = birtLandnr;
    MidjaGlugga(&w);
    w.exec();
}
