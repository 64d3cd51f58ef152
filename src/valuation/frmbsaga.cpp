/*
 * Keeps one building-history window at a time: the first request creates it, frames it and centres
 * it, later ones get the same window back, and its button or an Enter key closes widget and frame
 * together.
 */
#include "frmbsaga.h"
#include "ui_frmbsaga.h"

#include "commandbuttons.h"
#include "stakurgluggi.h"
#include "subwindow.h"
#include "windowhelpers.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// A QPointer becomes null by itself when the window is destroyed, so instance() then builds a new
// one instead of returning a dangling pointer.
QPointer<frmBSaga> &bsagaWindow()
{
    static QPointer<frmBSaga> window;
    return window;
}

} // namespace

frmBSaga *frmBSaga::instance()
{
    if (bsagaWindow())
        return bsagaWindow();
    auto *w = new frmBSaga;
    bsagaWindow() = w;
    korvall::addFixedSubWindow(w, QStringLiteral("frmBSagaFrame"));
    MidjaGlugga(w);
    return w;
}

frmBSaga *frmBSaga::loaded()
{
    return bsagaWindow();
}

frmBSaga::frmBSaga(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmBSaga>())
{
    ui->setupUi(this);
    setFixedSize(size());
    korvall::setCancelButton(ui->butTilbaka);
    connect(ui->butTilbaka, &QPushButton::clicked, this, &frmBSaga::butTilbaka_Click);
}

// Defined here because the unique_ptr needs the complete Ui::frmBSaga, which the header only
// declares.
frmBSaga::~frmBSaga() = default;

QLabel *frmBSaga::labLandnr() const
{
    return ui->labLandnr;
}

QLabel *frmBSaga::labMhl() const
{
    return ui->labMhl;
}

QListWidget *frmBSaga::lstBSaga() const
{
    return ui->lstBSaga;
}

void frmBSaga::synaGlugga()
{
    korvall::showWindow(this);
}

void frmBSaga::butTilbaka_Click()
{
    korvall::closeWithFrame(this);
}

void frmBSaga::keyPressEvent(QKeyEvent *event)
{
    // Its button is the default one: Enter anywhere closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ui->butTilbaka->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
