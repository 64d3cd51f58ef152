/*
 * Shows the recorded history of one property in a read-only grid that grows with the window.
 * SynaFasteignasogu() sets sagaFasteignr before exec(), because the first show event runs
 * Form_Load(), which measures the layout and then reads the history with that number.
 * resizeEvent() relies on those measurements and does nothing until they are due.
 */
#include "frmfasteignsaga.h"
#include "ui_frmfasteignsaga.h"

#include "commandbuttons.h"
#include "fasteignagluggar.h"
#include "fasteignasaga.h"
#include "spreadgrid.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QPalette>
#include <QShowEvent>

namespace fp = korvall::properties;
using korvall::SpreadGrid;

namespace {

struct Soguhaus
{
    const char16_t *texti;
    double breidd; // characters
};

// Entry c - 1 heads column c, and SaekjaSogu() uses the same index into reitir, so the order here
// must match the order of the fields read.
const Soguhaus kSoguhausar[fp::kSoguDalkar] = {
    {u"Staða", 5},       {u"Landeign", 9},    {u"Heinum", 9},     {u"Flokkun", 8},  {u"Lýsing", 20},
    {u"Stofn dags", 11}, {u"Staða færslu", 8}, {u"Merking", 9},    {u"Uppruni", 9},  {u"Breyting", 10},
    {u"Dags", 11},       {u"Skýring", 24},    {u"Notandi", 10},
};

} // namespace

frmFasteignSaga::frmFasteignSaga(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmFasteignSaga>())
{
    ui->setupUi(this);
    SpreadGrid *g = ui->sprFasteign;
    g->setMaxCols(fp::kSoguDalkar);
    g->setMaxRows(0);
    g->setRowHeadWidth(0);
    g->setOperationMode(SpreadGrid::ReadOnly);
    for (int c = 1; c <= fp::kSoguDalkar; ++c) {
        g->setHeadText(c, QString::fromUtf16(kSoguhausar[c - 1].texti));
        g->setColWidth(c, kSoguhausar[c - 1].breidd);
    }
    // "Til baka" is the default and the cancel button: Enter and Escape close the
    // window wherever the focus is, the grid included, which would take Enter itself.
    korvall::setCancelButton(ui->cmdTilbaka);
    connect(ui->cmdTilbaka, &QPushButton::clicked, this, &QDialog::reject);
    connect(g, &SpreadGrid::keyDown, this, [this](int *key, Qt::KeyboardModifiers) {
        // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
        // tested.
        if (*key == Qt::Key_Return || *key == Qt::Key_Enter) {
            *key = 0;
            ui->cmdTilbaka->click();
        }
    });
}

frmFasteignSaga::~frmFasteignSaga() = default;

SpreadGrid *frmFasteignSaga::sprFasteign() const
{
    return ui->sprFasteign;
}

QPushButton *frmFasteignSaga::cmdTilbaka() const
{
    return ui->cmdTilbaka;
}

void frmFasteignSaga::showEvent(QShowEvent *event)
{
    // A show event can come more than once; the history is read and the layout measured only at
    // the first.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmFasteignSaga::Form_Load()
{
    // The distances come from the designed layout: a 780 wide grid in an 800 wide window gives 20,
    // and at 1000 the grid becomes 980. The button is measured from the right and bottom edges.
    m_breiddUmfram = width() - ui->sprFasteign->width();
    m_haedUmfram = height() - ui->sprFasteign->height();
    m_hnappurVinstri = width() - ui->cmdTilbaka->x();
    m_hnappurOfan = height() - ui->cmdTilbaka->y();
    SaekjaSogu();
}

void frmFasteignSaga::SaekjaSogu()
{
    SpreadGrid *g = ui->sprFasteign;
    g->setMaxRows(0);
    const fp::Fasteignasaga saga = fp::LesaFasteignasogu(sagaFasteignr);
    // The grid was emptied above, so a failed request leaves it without rows.
    if (saga.requestFailed)
        return;
    // Marked rows take the tooltip background of the current palette.
    const QColor upplysingalitur = QApplication::palette().color(QPalette::ToolTipBase);
    g->setRedraw(false);
    g->setMaxRows(int(saga.linur.size()));
    for (int r = 1; r <= g->maxRows(); ++r) {
        const fp::Sogulina &lina = saga.linur.at(r - 1);
        if (lina.merkt)
            g->setRowBackColor(r, upplysingalitur);
        for (int c = 1; c <= fp::kSoguDalkar; ++c)
            g->setText(c, r, lina.reitir.at(c - 1));
    }
    g->setRedraw(true);
}

void frmFasteignSaga::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resize events that arrive before loading are skipped, as the distances are not yet known.
    if (!m_loaded)
        return;
    // A window smaller than the margins gives 0, not a negative size: 10 wide less 20 becomes 0.
    ui->sprFasteign->resize(std::max(0, width() - m_breiddUmfram), std::max(0, height() - m_haedUmfram));
    ui->cmdTilbaka->move(width() - m_hnappurVinstri, height() - m_hnappurOfan);
}

void korvall::properties::SynaFasteignasogu(QWidget *eigandi, const QString &fasteignnr, const QString &birtNumer)
{
    // The window lives on the stack; exec() holds the caller here until it is closed.
    frmFasteignSaga w(eigandi ? eigandi : korvall::mainWindow());
    w.sagaFasteignr = fasteignnr;
    w.setWindowTitle(w.windowTitle() + u' ' + birtNumer);
    MidjaGlugga(&w);
    w.exec();
}
