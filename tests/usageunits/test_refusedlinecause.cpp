// A usage-unit line refused as its page is left, then "Til baka": the window's closing
// brings the part's areas up to date (584) and reads the part again, and its word of
// success does not take the place of the line's cause on the status line. The user's
// next press of their own clears it as any word.
#include "linesfixture.h"

#include "boxes.h"
#include "statusline.h"

#include <QTabBar>
#include <QTabWidget>

namespace {

using korvall::SpreadGrid;
using usageunits::UsageUnitsLines;

class RefusedLineCause : public UsageUnitsLines
{
protected:
    // A click on a page's tab, as the user leaves the page in hand.
    void smellaSidu(int index)
    {
        QTabBar *bar = brein()->tabRein()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }
};

} // namespace

TEST_F(RefusedLineCause, ClosingAfterARefusedLineKeepsItsCause)
{
    const struct
    {
        const char *name;
        int result;
        int sql;
    } cases[] = {
        {"refused in the result field", 5, 0},
        {"refused by SQL code", 0, 239},
    };
    server.on(594).prefix().reply({QStringLiteral("0")});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.on(421).result(c.result).sql(c.sql).once();
        SpreadGrid *g = opnaSidu();
        ASSERT_NE(g, nullptr);
        skrifaOgFara(g, frmBRein::VN_FLATARMAL, 1, QStringLiteral("95"));
        // The part is read again as the window closes.
        serve(buildingpart::Reply290().set(49, QStringLiteral("E")));
        boxes->clear();
        smellaSidu(3);
        ASSERT_EQ(sentLines(421).size(), 1);
        const QString cause = korvall::statusLineText();
        EXPECT_TRUE(cause.contains(QStringLiteral("421")) || cause.contains(QString::number(c.sql ? c.sql : c.result)))
            << cause.toStdString();
        EXPECT_FALSE(cause.isEmpty());

        press("butAdg_3");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(brein(), nullptr);
        EXPECT_EQ(sentLines(584), QStringList{QStringLiteral("584\t0\t100200;01;")});
        EXPECT_EQ(korvall::statusLineText(), cause);
        frmSBygg::unloadWindow();
    }
}
