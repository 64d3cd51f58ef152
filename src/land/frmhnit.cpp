/*
 * Moves a row's point between its stored record, the text fields and the map window. opna() sets
 * the global gSjalfgefidHnit from the record before it runs the dialog, CmdKortasja_Click sends a
 * starting point to the map, and a callback puts the picked point in the fields. On confirming,
 * the record's own default flag, the global flag and the fields together decide whether a question
 * is asked before stadfestaHnit receives them.
 */
#include "frmhnit.h"
#include "ui_frmhnit.h"

#include "faerslur.h"
#include "maindoors.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "windowhelpers.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using korvall::land::clsHnit;
using korvall::land::HnitOpnun;

namespace {

// The answer from SynaSkilabod that counts as consent; any other answer leaves the dialog open.
constexpr int kJa = 6;

} // namespace

frmHnit::frmHnit(const HnitOpnun &opnun, QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::frmHnit>()), m_opnun(opnun)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setModal(true);
    ui->lstteg->addItems(korvall::land::hnitTegundir());
    connect(ui->CmdKortasja, &QPushButton::clicked, this, &frmHnit::CmdKortasja_Click);
    connect(ui->cmdStadfesta, &QPushButton::clicked, this, &frmHnit::cmdStadfesta_Click);
    connect(ui->cmdHaettavid, &QPushButton::clicked, this, &QDialog::reject);

    auto &safn = korvall::land::gHnitSafn();
    const auto it = safn.find(korvall::land::safnLykill(opnun.radnumerHnita));
    if (it == safn.end())
        return;
    m_hnit = &it->second;
    // A default point is not this row's own: its fields stay empty until the map gives one.
    if (!m_hnit->sjalfgefid()) {
        ui->txtXhnit->setText(m_hnit->xHnit());
        ui->txtYhnit->setText(m_hnit->yHnit());
        ui->txtath->setText(m_hnit->athugasemd());
        ui->txtGerd->setText(QString::number(m_hnit->TegundHnits()));
    }
    // Runs for a default point too, so the list shows the inherited type while txtGerd is still
    // empty.
    ui->lstteg->setCurrentRow(korvall::land::hnitTegundarSaeti(m_hnit->TegundHnits()));
}

frmHnit::~frmHnit() = default;

void frmHnit::opna(const HnitOpnun &opnun)
{
    auto &safn = korvall::land::gHnitSafn();
    const auto it = safn.find(korvall::land::safnLykill(opnun.radnumerHnita));
    if (it == safn.end())
        return;
    // Set here, just before the dialog opens, so that no earlier transfer's cleared
    // flag turns this row's default point into one of its own.
    gSjalfgefidHnit = it->second.sjalfgefid() ? 1 : 0;
    frmHnit dialog(opnun);
    dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" fyrir (") + opnun.heiti + QLatin1Char(')'));
    dialog.synaAthugasemd();
    dialog.exec();
}

void frmHnit::synaAthugasemd()
{
    ui->lblath->show();
    ui->txtath->show();
}

korvall::land::HnitReitir frmHnit::reitir() const
{
    // Filled by position: x, y, type, comment. All four are strings, so a swapped pair would still
    // compile.
    return {ui->txtXhnit->text(), ui->txtYhnit->text(), ui->txtGerd->text(), ui->txtath->text()};
}

void frmHnit::setjaTegund(int tegund)
{
    ui->lstteg->setCurrentRow(korvall::land::hnitTegundarSaeti(tegund));
}

void frmHnit::CmdKortasja_Click()
{
    korvall::land::HnitKort kort;
    kort.sveit = m_opnun.sveit;
    kort.landnumer = m_opnun.landnumer;
    kort.heitinr = m_opnun.heitinr;
    // A point in the fields goes before the inherited one. X alone decides this, and Y goes along
    // as it stands.
    if (!ui->txtXhnit->text().isEmpty()) {
        kort.x = ui->txtXhnit->text();
        kort.y = ui->txtYhnit->text();
    } else if (m_hnit && m_hnit->sjalfgefid()) {
        // The map opens where the inherited point is, of its type.
        kort.x = m_hnit->xHnit();
        kort.y = m_hnit->yHnit();
        // An empty type takes the inherited one before kort.tegund is read from the same field
        // below; a type already entered is kept.
        if (ui->txtGerd->text().isEmpty())
            ui->txtGerd->setText(QString::number(m_hnit->TegundHnits()));
    }
    kort.tegund = ui->txtGerd->text();
    const QUrl slod = korvall::land::hnitKortaslod(gKortasjaSlod, kort);

    // opna() holds the dialog on its stack, so an answer from the map may come after it is gone.
    // The pointer is null by then and the point is dropped.
    const QPointer<frmHnit> self(this);
    korvall::openDoor(korvall::main::doors().frmBrowser, QStringLiteral("frmBrowser"), QString(), 3, slod,
                      m_opnun.heiti, [self](const korvall::main::MapPoint &point) {
                          if (!self)
                              return;
                          self->ui->txtXhnit->setText(point.x);
                          self->ui->txtYhnit->setText(point.y);
                          self->ui->txtGerd->setText(point.gerd.trimmed());
                          self->setjaTegund(point.typeListIndex());
                      });
}

void frmHnit::cmdStadfesta_Click()
{
    if (!m_hnit) {
        accept();
        return;
    }
    // Read once, so that the comparison and the write see the same values. The conditions below
    // run from left to right with the message box last, so the question appears only for a default
    // record whose global flag is now 0 and whose fields match the inherited point.
    const korvall::land::HnitReitir r = reitir();
    // The map handed back the very point this row inherited.
    if (m_hnit->sjalfgefid() && gSjalfgefidHnit == 0 && korvall::land::samaOgSjalfgefid(*m_hnit, r)
        && SynaSkilabod(QStringLiteral("Staðfang sama og það sjálfgefna ertu viss um að þú viljir nota það?"), 4 + 32)
            != kJa)
        return;
    // The last argument is the flag as it stands now: opna() set it to 1 for a default record, and
    // it arrives as true unless it has been cleared since.
    korvall::land::stadfestaHnit(*m_hnit, r, gSjalfgefidHnit != 0);
    accept();
}
