// A machine valuation run to its end (508): the usage-unit and building-part windows
// close and the hub is read again.
#include "resultrows.h"

#include "../usageunits/usageunitsfixture.h"
#include "frmbrein.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace {

class Valuation : public usageunits::UsageUnits
{
public:
    void TestBody() override {}
    using UsageUnits::SetUp;
    using UsageUnits::TearDown;

    resultrows::Outcome run()
    {
        resultrows::Outcome out;
        server.on(584);
        server.on(504);
        server.on(509, buildingpart::kLandnr);
        server.on(508).reply({QStringLiteral("Vélmat 25.400.000"), QStringLiteral("önnur lína")});
        if (!opna({usageunits::Line342(QStringLiteral("01"), QStringLiteral("01"))}, QStringLiteral("E")))
            return out;
        server.clearLog();
        hubReloads.clear();
        boxes->clear();
        boxes->answer(6);
        sida(3);
        QCoreApplication::processEvents();
        QTest::mouseClick(b<QPushButton>("butAdg_2"), Qt::LeftButton);
        QTest::qWaitFor([] { return !frmBRein::loaded() || !frmBRein::loaded()->velmatIGangi(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString &r : hubReloads)
            out.followUps << QStringLiteral("hub ") + r;
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }
};

} // namespace

namespace resultrows {

Outcome machineValuationRun()
{
    Valuation f;
    f.SetUp();
    const Outcome out = f.run();
    f.TearDown();
    return out;
}

} // namespace resultrows
