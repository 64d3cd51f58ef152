// A machine valuation run to its end (508): the usage-unit and building-part windows
// close and the hub is read again.
#include "resultrows.h"

#include "../usageunits/linesfixture.h"
#include "frmnyhaed.h"
#include "maskededit.h"
#include "typing.h"
#include "whenmodal.h"
#include "frmbrein.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Plays two user actions in the usage-unit window and reports what is read again after each. run()
// starts a machine valuation and takes its follow-ups from the hub reloads the fixture records,
// while renumber() changes a unit in a modal dialog and takes them from the server's log. Both
// return an empty Outcome when the window does not open.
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
        // Reloads recorded while the window opened are dropped, so that the loop below reports
        // only later ones.
        hubReloads.clear();
        boxes->clear();
        boxes->answer(6);
        sida(3);
        QCoreApplication::processEvents();
        // The valuation can outlast the click. The wait ends once the window is gone or
        // velmatIGangi() is false; its result is ignored, so after a timeout the outcome is taken
        // as it stands.
        QTest::mouseClick(b<QPushButton>("butAdg_2"), Qt::LeftButton);
        (void)QTest::qWaitFor([] { return !frmBRein::loaded() || !frmBRein::loaded()->velmatIGangi(); });
        // Windows closed with deleteLater() are destroyed here; processEvents() alone may leave
        // them alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString &r : hubReloads)
            out.followUps << QStringLiteral("hub ") + r;
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }

    // A unit's floor and number changed in its dialog (190): the usage units are read
    // again (342).
    resultrows::Outcome renumber()
    {
        resultrows::Outcome out;
        server.on(171, "310;1;").reply({"Íbúð í fjölbýli með lengra heiti"});
        server.on(315, "BSTIG2;").reply({"1;Grunnur;", "4;Fokhelt;", "7;Fullgert;"});
        QList<usageunits::Line342> lines = usageunits::einingar();
        lines[1] = usageunits::Line342("01", "02").set(6, "1").staerd("20");
        frmBRein *w = opna(lines);
        if (!w)
            return out;
        w->sprVNot()->setActiveCell(4, 2);
        boxes->clear();
        boxes->answer(6);
        // Served only now, after the window has loaded with the altered lines[1], so that the read
        // after the change gets the unaltered units.
        serve342(usageunits::einingar());
        server.on(190).result(0).once();
        korvall::test::WhenModal<frmNyhaed> user([&](frmNyhaed &d) {
            d.txtPNyhaedein()->clear();
            d.txtPNyhaedein()->setFocus();
            korvall::test::typeText(d.txtPNyhaedein(), QStringLiteral("0203"));
            // Cleared inside the dialog, just before the change, so that a 342 sent while the
            // window opened is not counted.
            server.clearLog();
            QTest::mouseClick(d.butBreyta(), Qt::LeftButton);
        });
        QCoreApplication::processEvents();
        QTest::mouseClick(w->butNyhaed(), Qt::LeftButton);
        settle();
        out.followUps = sent({342});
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

Outcome usageUnitRenumbered()
{
    Valuation f;
    f.SetUp();
    const Outcome out = f.renumber();
    f.TearDown();
    return out;
}

} // namespace resultrows
