// The unit-linking window's writing presses as the user makes them, once with every
// write accepted and then with each write refused in turn: nothing is written after the
// refusal but the rollback of the press's transaction, the refusal is told once, and no
// word of success stays.
#include "unitlinkingfixture.h"

#include "frmfasteignir.h"
#include "frmveljauppruna.h"
#include "propertyfixture.h"
#include "refusalwalk.h"
#include "whenmodal.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using korvall::test::WhenModal;

namespace {

class UnitLinkingWalks : public tengja::UnitLinking
{
protected:
    // Every rule dropped and the writes' own answers given again, so that each press
    // starts from the same server.
    void fresh()
    {
        resetServer();
        for (int c : {501, 502, 503, 802, 787, 886, 541, 842, 446, 199, 107, 741, 727, 728})
            server.on(c).prefix();
    }
    // The user picks a menu entry with the mouse: a press of its own.
    void pickWithTheMouse(QMenu *menu, const char *entry)
    {
        ASSERT_TRUE(menu->isVisible());
        auto *a = child<QAction>(entry);
        ASSERT_NE(a, nullptr) << entry;
        ASSERT_TRUE(a->isVisible()) << entry;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }
    void rightClickProperty(const QString &text)
    {
        QTreeWidget *t = list("lstvFasteignir");
        click(t, row(t, text));
        rightClick(t, row(t, text));
    }
};

// "Stofna fasteign" on a unit without property: the origin, the property and the
// unit's link in one transaction, then the pending list executed and valued.
TEST_F(UnitLinkingWalks, APropertyForAUnit)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmTengjaFasteign::mnuStofnaFast_Click", [&] {
        fresh();
        server.on(114, "5;KORVALL;FASTEIGNURFNUM;L;0;").result(1);
        server.on(520, "100220;").reply({"5;;W;5;0;"});
        QStringList before;
        for (const eignir::Eign &e : fasteignir)
            before << e.line();
        QStringList after = before;
        after << eignir::Eign::of("01030001", "  ", "0", tengja::kLandnr).line();
        server.on(537, "100220;0;100220;").once().reply(before << "&&&&;");
        server.on(537, "100220;0;100220;").reply(after << "&&&&;");
        open();
        QTreeWidget *fra = list("lstvFRA");
        click(fra, row(fra, "01030001"));
        rightClick(fra, row(fra, "01030001"));
        boxes->clear();
        boxes->answer(6);
        pickWithTheMouse(child<QMenu>("mnuStofna"), "mnuStofnaFast");
    });
    EXPECT_EQ(result.writes, 7);
}

// "Framkvæma" on a free parcel with two linked parcels: the three taken, each linked
// parcel tied into the case on its own, the pending list sent and the valuation
// computed. A refused take stops the execution; a refused tie goes on with the next
// parcel and the link; the link and its valuation go by the property.
TEST_F(UnitLinkingWalks, ExecutingThePendingList)
{
    const auto result = korvall::test::walkItemRefusals(
        server, *boxes, "frmTengjaFasteign::cmdFramkvaema_Click",
        [&] {
            fresh();
            server.on(520, "100220;").sql(100);
            server.on(740, "100220;").reply({"100221;0;0;;0;;", "100222;0;0;;0;;", "&&&"});
            open();
            QTreeWidget *fra = list("lstvFRA");
            click(fra, row(fra, "01030001"));
            press(button("cmdBaetaVid"));
            boxes->clear();
            boxes->answer(1);
            press(button("cmdFramkvaema"));
        },
        [](const korvall::fake::LoggedRequest &r) {
            if (r.code == 741)
                return QStringLiteral("parcel ") + r.payload.section(u';', 1, 1);
            if (r.code == 727)
                return QStringLiteral("link ") + r.payload.section(u';', 1, 1);
            if (r.code == 728)
                return QStringLiteral("link ") + r.payload.section(u',', 0, 0);
            return QString();
        });
    EXPECT_EQ(result.writes, 7);
}

// New origins for a new property: the origins, the property's record and its owners
// in one transaction.
TEST_F(UnitLinkingWalks, NewOriginsForAProperty)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmTengjaFasteign::mnuuppruni_Click", [&] {
        fresh();
        server.on(888, "2320003;100220;").reply({[] {
            eignir::Eign e = eignir::Eign::of("2320001", "010101");
            e.heinum = "1";
            return e.line();
        }()});
        open();
        rightClickProperty("F2320003");
        boxes->clear();
        WhenModal<frmVeljaUppruna> picker([](frmVeljaUppruna &p) { QTest::mouseClick(p.cmdAfram(), Qt::LeftButton); });
        pickWithTheMouse(child<QMenu>("mnuBreyta"), "mnuuppruni");
    });
    // 501, 787, 842 and the commit; the owners fetched again (446) count as no write.
    EXPECT_GE(result.writes, 4);
}

// ">>" on another property's main unit: its number uploaded, then merged.
TEST_F(UnitLinkingWalks, AddingAnotherPropertysMainUnit)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmTengjaFasteign::cmdBaetaVid_Click", [&] {
        fresh();
        open();
        QComboBox *cmb = child<QComboBox>("cmbheiti");
        cmb->setCurrentIndex(0);
        emit cmb->activated(0);
        QTreeWidget *fra = list("lstvFRA");
        click(fra, row(fra, "01020001"));
        boxes->clear();
        boxes->answer(6);
        press(button("cmdBaetaVid"));
    });
    EXPECT_EQ(result.writes, 2);
}

// "Sameina allar" on a farm: the numbers uploaded, then merged into the "00" one.
TEST_F(UnitLinkingWalks, MergingAllOfAFarm)
{
    const QList<eignir::Eign> fyrir = fasteignir;
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmTengjaFasteign::cmdSameinaJ_Click", [&] {
        fresh();
        gerd = "J";
        fasteignir = fyrir;
        fasteignir[1].merking = "00";
        open();
        boxes->clear();
        press(button("cmdSameinaJ"));
    });
    EXPECT_EQ(result.writes, 2);
}

// "Sameina fasteignir", by the button and by the menu: the numbers uploaded, then
// merged into the "00" one.
TEST_F(UnitLinkingWalks, MergingTheSelected)
{
    const QList<eignir::Eign> fyrir = fasteignir;
    const auto prepare = [&] {
        fresh();
        fasteignir = fyrir;
        fasteignir[1].merking = "00";
        fasteignir << eignir::Eign::of("2320004", "010104", "1", tengja::kLandnr);
        open();
    };
    auto result = korvall::test::walkRefusals(server, *boxes, "frmTengjaFasteign::mnuSameina_Click", [&] {
        prepare();
        click(list("lstvFasteignir"), 0);
        click(list("lstvFasteignir"), 3, true);
        boxes->clear();
        press(button("cmdSameina"));
    });
    EXPECT_EQ(result.writes, 2);
    result = korvall::test::walkRefusals(server, *boxes, "frmTengjaFasteign::mnuSameina_Click", [&] {
        prepare();
        click(list("lstvFasteignir"), 0);
        click(list("lstvFasteignir"), 3, true);
        rightClick(list("lstvFasteignir"), 3);
        boxes->clear();
        pickWithTheMouse(child<QMenu>("mnuBreyta"), "mnuSameina");
    });
    EXPECT_EQ(result.writes, 2);
}

// "Stofna nýja fasteign" from two origins: the origins uploaded, then the property.
TEST_F(UnitLinkingWalks, ANewPropertyFromItsOrigins)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmTengjaFasteign::cmdNyFasteign_Click", [&] {
        fresh();
        open();
        click(list("lstvFasteignir"), 1, true);
        boxes->clear();
        press(button("cmdNyFasteign"));
    });
    EXPECT_EQ(result.writes, 2);
}

// "<<" over two linked units: each unlinked on its own (883 names it), so a refused
// unit stays in the list and the next one still goes.
TEST_F(UnitLinkingWalks, TakingBackLinkedUnits)
{
    const auto result = korvall::test::walkItemRefusals(
        server, *boxes, "frmTengjaFasteign::cmdTakaAf_Click",
        [&] {
            fresh();
            server.on(883).prefix();
            open();
            QTreeWidget *til = list("lstvTIL");
            click(til, 0);
            click(til, 1, true);
            boxes->clear();
            press(button("cmdTakaAf"));
        },
        [](const korvall::fake::LoggedRequest &r) { return r.code == 883 ? r.payload : QString(); });
    EXPECT_EQ(result.writes, 2);
}

// "++" pressed again with two units and two new properties chosen: each pair linked.
TEST_F(UnitLinkingWalks, PairingUnitsWithProperties)
{
    const QList<eignir::Eign> fyrir = fasteignir;
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmTengjaFasteign::cmdTengjaMarga_Click", [&] {
        fresh();
        server.on(296).prefix();
        fasteignir = fyrir;
        fasteignir[1].stada = "0"; // two new properties: "++" shows
        open();
        QPushButton *pp = button("cmdTengjaMarga");
        ASSERT_TRUE(pp->isVisible());
        press(pp); // the mode, and its box
        QTreeWidget *fra = list("lstvFRA");
        click(fra, row(fra, "01010002"));
        click(fra, row(fra, "01030001"), true);
        click(list("lstvFasteignir"), 1);
        click(list("lstvFasteignir"), 2, true);
        QCoreApplication::processEvents();
        boxes->clear();
        press(pp);
    });
    EXPECT_EQ(result.writes, 2);
}

// "Ný fasteign án uppruna" on a parcel without properties: its number, then the
// property in a transaction of its own.
TEST_F(UnitLinkingWalks, APropertyWithoutAnOrigin)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmTengjaFasteign::cmdNyAnUppruna_Click", [&] {
        fresh();
        fasteignir.clear();
        server.on(114, "5;KORVALL;NYLODTAKKI;").prefix().result(1);
        server.on(877, tengja::kLandnr + ";").reply({"2329999"});
        open();
        QPushButton *ny = button("cmdNyAnUppruna");
        ASSERT_TRUE(ny->isVisible());
        boxes->clear();
        press(ny);
    });
    EXPECT_EQ(result.writes, 3);
}

// "Stofna nýja fasteign" in the properties window: the origin uploaded, then the
// property.
class PropertiesWindowWalks : public eignir::Properties
{
};

TEST_F(PropertiesWindowWalks, ANewPropertyFromItsOrigin)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmFasteignir::cmdNyFasteign_Click", [&] {
        server.clearRules();
        serveList({eignir::Eign::of("2301403", "020001"), eignir::Eign::of("2301404", "020002")});
        server.on(787).prefix();
        server.on(886).prefix();
        boxes->answer(6);
        WhenModal<frmFasteignir> user([&](frmFasteignir &w) {
            QTreeWidget *list = w.lstvFasteignir();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
            QTest::mouseClick(w.cmdNyFasteign(), Qt::LeftButton);
            if (w.isVisible())
                QTest::mouseClick(w.cmdtilbaka(), Qt::LeftButton);
        });
        korvall::properties::doors().frmFasteignir(eignir::kLandnr, eignir::kBirtLandnr, "02",
                                                   QStringLiteral("Lyngvíkurbær"));
        EXPECT_EQ(user.shown(), 1);
    });
    EXPECT_EQ(result.writes, 2);
}

} // namespace
