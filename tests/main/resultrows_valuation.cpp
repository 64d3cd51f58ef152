// A building part deleted (560): the part closes and the hub is read again.
#include "resultrows.h"

#include "buildingpartfixture.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace {

class PartDeletion : public buildingpart::BuildingPart
{
public:
    void TestBody() override {}
    using BuildingPart::SetUp;
    using BuildingPart::TearDown;

    resultrows::Outcome remove()
    {
        server.on(560, QStringLiteral("10020001"));
        resultrows::Outcome out;
        if (!open(buildingpart::Reply290()))
            return out;
        server.clearLog();
        hubReloads.clear();
        QCoreApplication::processEvents();
        QTest::mouseClick(c<QPushButton>("butEyda"), Qt::LeftButton);
        // The hub's reload runs through the main window's hook here.
        for (const QString &r : hubReloads)
            out.followUps << QStringLiteral("hub ") + r;
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }
};

} // namespace

namespace resultrows {

Outcome buildingPartDeleted()
{
    PartDeletion f;
    f.SetUp();
    const Outcome out = f.remove();
    f.TearDown();
    return out;
}

} // namespace resultrows
