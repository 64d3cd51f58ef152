/*
 * Opens the usage-unit window on top of the building-part fixture and gives tests short steps to
 * drive and read it. SetUp registers the doors of two subsystems, and TearDown puts the saved ones
 * back after the windows are unloaded. A test starts with opna, which queues the 342 reply before
 * it presses the button; the other helpers then work on the loaded window.
 */
#include "usageunitsfixture.h"

#include "faerslur.h"
#include "frmbrein.h"
#include "frmsbygg.h"
#include "frmvilla.h"
#include "deliverydoors.h"
#include "spreadgrid.h"
#include "usageunitsdoors.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace usageunits {

namespace {
korvall::usageunits::UsageUnitsDoors savedDoors;
korvall::delivery::DeliveryDoors savedDeliveryDoors;
}

void UsageUnits::SetUp()
{
    BuildingPart::SetUp();
    // Copied before registerDoors changes the shared table, or TearDown would restore the changed
    // one.
    savedDoors = korvall::usageunits::doors();
    korvall::usageunits::registerDoors();
    // The unit-total check lists its findings in the delivery subsystem's error list.
    savedDeliveryDoors = korvall::delivery::doors();
    korvall::delivery::registerDoors();
    // Polls follow each other without a pause; the limit is never reached unless a
    // test sets it.
    frmBRein::stillaVelmat(0, 1000LL * 3600 * 24);
    server.on(584);
}

void UsageUnits::TearDown()
{
    frmBRein::unloadWindow();
    frmVilla::unloadWindow();
    korvall::usageunits::doors() = savedDoors;
    korvall::delivery::doors() = savedDeliveryDoors;
    frmBRein::stillaVelmat(1000, 15 * 60 * 1000);
    BuildingPart::TearDown();
}

void UsageUnits::serve342(const QList<Line342> &lines, int result)
{
    QStringList out;
    for (const Line342 &l : lines)
        out << l.line();
    // A failure drops the lines. Either reply serves one request, so another opening needs its
    // own.
    if (result != 0)
        server.on(342, kLykill).result(result).sql(result).once();
    else
        server.on(342, kLykill).reply(out).once();
}

frmBRein *UsageUnits::opna(const QList<Line342> &lines, const QString &adferd)
{
    // A building part already open is kept, and adferd then has no effect.
    if (!frmSBygg::loaded() && !open(buildingpart::Reply290().set(49, adferd)))
        return nullptr;
    serve342(lines);
    QTest::mouseClick(c<QPushButton>("butRein"), Qt::LeftButton);
    settle();
    return frmBRein::loaded();
}

frmBRein *UsageUnits::brein() const
{
    return frmBRein::loaded();
}

QWidget *UsageUnits::reinWidget() const
{
    return frmBRein::loaded();
}

QStringList UsageUnits::haedir() const
{
    QStringList out;
    korvall::SpreadGrid *g = brein()->sprHaed();
    // Rows below the first empty floor are left out. Floor 00 with only an area of 95 gives
    // "00|95||".
    for (int r = 1; r <= g->maxRows() && !g->text(1, r).isEmpty(); ++r)
        out << QStringList{g->text(1, r), g->text(2, r), g->text(3, r), g->text(4, r)}.join(QLatin1Char('|'));
    return out;
}

void UsageUnits::sida(int index)
{
    auto *tabs = b<QTabWidget>("tabRein");
    tabs->setCurrentIndex(index);
    settle();
}

void UsageUnits::press(const char *name)
{
    QTest::mouseClick(b<QPushButton>(name), Qt::LeftButton);
    settle();
}

} // namespace usageunits
