/*
 * Runs the parcel merger window against a scripted server, with rows written straight into its
 * grid. SetUp() saves three sets of doors, registers the real ones and replaces the one that views
 * a parcel with a recorder. A test fills the grid with setjaRadir(), confirms with stadfesta(),
 * then compares sent(), skodad and merki().
 */
#include "parcelmergerfixture.h"

#include "colors.h"
#include "faerslur.h"
#include "frmstofn2.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace samruni {

void ParcelMergerTest::SetUp()
{
    LinkTest::SetUp();
    openLink();
    m_groups = korvall::groups::doors();
    m_land = korvall::land::doors();
    m_worklists = korvall::worklists::doors();
    korvall::worklists::registerDoors();
    korvall::land::registerDoors();
    korvall::groups::registerDoors();
    // The kept parcel's view is the land subsystem's: here it only records the call.
    korvall::land::doors().SkodaLandeign = [this](const QString &landnr, int mode) {
        skodad << landnr + QLatin1Char(' ') + QString::number(mode);
    };
    gNotandanr = 321;
    gZuzeraduraui = 0;
    gMaBreytaGognum = 0;
    gStofnHamur = 0;
    gDecSign = QStringLiteral(",");
    // Requests that no rule matches get this answer, so a test adds rules only for the replies it
    // cares about.
    server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
    grunnreglur();
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    SkrifaStodulinu(QString());
}

// Both windows are unloaded and their deferred deletes flushed while the test's doors and message
// boxes still exist.
void ParcelMergerTest::TearDown()
{
    frmSamruni::unloadWindow();
    frmStofn2::unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxes.reset();
    korvall::groups::doors() = m_groups;
    korvall::land::doors() = m_land;
    korvall::worklists::doors() = m_worklists;
    gZuzeraduraui = 0;
    LinkTest::TearDown();
}

void ParcelMergerTest::grunnreglur()
{
    server.on(315, QStringLiteral("GERDLODAR;")).reply({QStringLiteral("L;Lóð;")});
}

frmSamruni *ParcelMergerTest::opna()
{
    window = frmSamruni::instance();
    window->show();
    return window;
}

// Text goes to columns 2 to 8, so cells.at(col - 2) pairs them. rad("300100") gives "L300100",
// "Holt 300100", "100", "m²", "0", "300100", "0".
void ParcelMergerTest::setjaRadir(const QList<Rad> &radir)
{
    if (!window)
        opna();
    korvall::SpreadGrid *g = grid();
    g->setMaxRows(int(radir.size()));
    for (int r = 1; r <= radir.size(); ++r) {
        const Rad &rad = radir.at(r - 1);
        const QStringList cells{rad.landnr.isEmpty() ? QString() : QStringLiteral("L") + rad.landnr,
                                QStringLiteral("Holt ") + rad.landnr,
                                rad.staerd,
                                rad.eining,
                                rad.eignir,
                                rad.landnr,
                                rad.fasteignir};
        for (int col = 2; col <= 8; ++col)
            g->setText(col, r, cells.at(col - 2));
    }
    // The keep boxes are clicked only after every row is filled, so the window's click handling
    // sees the complete grid.
    for (int r = 1; r <= radir.size(); ++r)
        if (radir.at(r - 1).haldid)
            smellaHak(r);
}

korvall::SpreadGrid *ParcelMergerTest::grid() const
{
    return c<korvall::SpreadGrid>("sprSamruni");
}

void ParcelMergerTest::smellaHak(int row)
{
    korvall::SpreadGrid *g = grid();
    const QPoint at = g->cellRect(1, row).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
}

void ParcelMergerTest::stadfesta()
{
    QTest::mouseClick(c<QPushButton>("cmdStadfesta"), Qt::LeftButton);
}

// Colour and tick are read separately to catch them drifting apart. Red and ticked gives
// "L300100*", only one of the two gives "L300100?", and neither gives "L300100".
QStringList ParcelMergerTest::merki() const
{
    QStringList out;
    korvall::SpreadGrid *g = grid();
    for (int r = 1; r <= g->maxRows(); ++r) {
        const bool red = g->foreColor(2, r) == korvall::standardColor(12);
        const bool ticked = g->isChecked(1, r);
        out << g->text(2, r) + (red && ticked ? QStringLiteral("*") : red != ticked ? QStringLiteral("?") : QString());
    }
    return out;
}

} // namespace samruni
