// The usage-unit window opened from the building part's "&Notaeining" for one part and
// then, still open, for another: the second shows only its own part, as a window new
// to it would, and its requests carry only its own key.
#include "usageunitsfixture.h"

#include "faerslur.h"
#include "frmbrein.h"
#include "frmsbygg.h"
#include "spreadgrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using usageunits::Line342;

namespace {

class UsageUnitsReopened : public usageunits::UsageUnits
{
protected:
    // The building part in its window (method letter adferd), then "&Notaeining" with
    // the part's usage units (342 failing when result is not 0).
    frmBRein *opnaHluta(const QString &mhl, const QString &adferd, const QList<Line342> &lines, int result = 0)
    {
        if (!open(buildingpart::Reply290().set(2, mhl).set(49, adferd)))
            return nullptr;
        QStringList out;
        for (const Line342 &l : lines)
            out << l.line();
        if (result != 0)
            server.on(342, buildingpart::kLandnr + mhl).result(result).sql(result).once();
        else
            server.on(342, buildingpart::kLandnr + mhl).reply(out).once();
        QTest::mouseClick(c<QPushButton>("butRein"), Qt::LeftButton);
        settle();
        return brein();
    }
    // The values of the grid's cells, row by row, up to the first empty row.
    static QStringList rodir(SpreadGrid *g, int dalkar)
    {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r) {
            QStringList rod;
            for (int d = 1; d <= dalkar; ++d)
                rod << g->value(d, r);
            if (rod.join(QString()).trimmed().isEmpty())
                break;
            out << rod.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(UsageUnitsReopened, AnotherPartShowsOnlyItsOwnUnitsModeAndLayout)
{
    struct Case
    {
        const char *name;
        // The first part: its mode (gMaBreyta), method and page left shown.
        int breytaA;
        QString adferdA;
        int sidaA;
        // The second part: its mode, method, the result of its 342.
        int breytaB;
        QString adferdB;
        int result342;
        // What the second shows.
        QStringList einingar;
        QStringList haedir;
        bool breytanlegt;
        // Page 2 of the second: the request sent, and whether the grid shows.
        QString skodun;
    };
    const QList<Line342> linurA = {Line342("01", "01").staerd("50", "120", "30"), Line342("01", "02").staerd("20"),
                                   Line342("02", "01").staerd("70", "150")};
    const QList<Line342> linurB = {Line342("03", "01").staerd("15", "40", "12")};
    const Case cases[] = {
        {"editable E on page 1, then view-only H", 1, "E", 1, 0, "H", 0, {"0301"},
         {"03|15,0|40,0|12,0", " =|15,0|40,0|12,0"}, false, QString()},
        {"view-only H, then editable E", 0, "H", 0, 1, "E", 0, {"0301"},
         {"03|15,0|40,0|12,0", " =|15,0|40,0|12,0"}, true, "343\t40\t10020002"},
        {"editable B on page 2, then a failing list", 1, "B", 2, 1, "E", 100, {}, {}, true,
         "343\t40\t10020002"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        frmBRein::unloadWindow();
        frmSBygg::unloadWindow();
        clearAnswers();
        server.on(584);
        server.clearLog();
        boxes->clear();

        gMaBreyta = k.breytaA;
        frmBRein *w = opnaHluta("01", k.adferdA, linurA);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->sprVNot()->maxRows(), 4);
        if (k.sidaA != 0) {
            server.on(342, buildingpart::kLandnr + "01").reply({linurA[0].line()});
            server.on(344, buildingpart::kLandnr + "01").reply({"0101;1;0101;310;Íbúð;1987;01/09/2020;"});
            sida(k.sidaA);
        }
        b<QScrollBar>("HScroll1")->setValue(1);

        gMaBreyta = k.breytaB;
        server.clearLog();
        boxes->clear();
        ASSERT_EQ(opnaHluta("02", k.adferdB, linurB, k.result342), w);

        EXPECT_EQ(sent({342, 343, 344}), QStringList{"342\t40\t10020002"});
        EXPECT_EQ(w->mhl(), "02");
        EXPECT_EQ(w->landnr(), buildingpart::kLandnr);
        EXPECT_EQ(b<QLineEdit>("txtPTegmat")->text().left(1), k.adferdB);
        EXPECT_EQ(b<QTabWidget>("tabRein")->currentIndex(), 0);
        EXPECT_EQ(b<QScrollBar>("HScroll1")->value(), 0);
        EXPECT_EQ(w->sprVNot()->leftCol(), 1);
        QStringList einingar;
        for (int r = 1; r <= w->sprVNot()->maxRows(); ++r)
            if (!w->sprVNot()->value(1, r).isEmpty())
                einingar << w->sprVNot()->value(1, r);
        EXPECT_EQ(einingar, k.einingar);
        EXPECT_EQ(w->sprVNot()->maxRows(), int(k.einingar.size()) + 1);
        EXPECT_EQ(haedir(), k.haedir);
        EXPECT_TRUE(rodir(w->sprBMat(), frmBRein::BM_DALKAR).isEmpty());
        EXPECT_TRUE(rodir(w->sprBSkod(), frmBRein::kSkodDalkar).isEmpty());

        // The mode is the second part's: the new line's cells, the buttons.
        const int nyRod = w->sprVNot()->maxRows();
        EXPECT_EQ(w->breytanlegt(), k.breytanlegt);
        EXPECT_EQ(w->sprVNot()->isLocked(frmBRein::VN_FLATARMAL, nyRod), !k.breytanlegt);
        EXPECT_EQ(w->sprVNot()->operationMode(), k.breytanlegt ? SpreadGrid::Normal : SpreadGrid::ReadOnly);
        EXPECT_TRUE(w->sprVNot()->isLocked(frmBRein::VN_SKIPTI, nyRod));
        EXPECT_EQ(b<QPushButton>("butNylina")->isEnabled(), k.breytanlegt);
        EXPECT_EQ(b<QPushButton>("butAdg_1")->isEnabled(), k.breytanlegt);
        EXPECT_EQ(b<QPushButton>("butAdg_2")->isEnabled(), k.breytanlegt);
        // The inspection date shows for the method "H" only.
        EXPECT_EQ(w->sprBMat()->isColHidden(frmBRein::BM_SKODDAGS), k.adferdB != "H");

        // Page 2 asks for the second part only, in its method's layout.
        server.clearLog();
        server.on(343, "10020002").reply({"0301;1;0301;310;Íbúð;x;x;x;x;x;01/09/2020;3;"});
        sida(2);
        if (k.skodun.isEmpty()) {
            EXPECT_TRUE(sent({343, 344}).isEmpty());
            EXPECT_FALSE(w->sprBSkod()->isVisible());
        } else {
            EXPECT_EQ(sent({343, 344}), QStringList{k.skodun});
            EXPECT_EQ(w->sprBSkod()->maxCols(), frmBRein::kSkodDalkar);
            EXPECT_EQ(w->sprBSkod()->headText(6), "Dagsetning skoðunar");
            EXPECT_EQ(w->sprBSkod()->text(1, 1), "03-01");
        }
    }
}

} // namespace
