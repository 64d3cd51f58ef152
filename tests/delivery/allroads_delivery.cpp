// The README's roads from the error check to the delivery history, walked in the one run of AllRoads.
#include "allroads.h"
#include "deliveryroadwalk.h"
#include "whenmodal.h"

#include "faerslur.h"
#include "frmafgresk.h"
#include "frmafhenda.h"
#include "frmafhlst.h"
#include "frmsamanburdur.h"
#include "frmsenda.h"
#include "frmtengi.h"
#include "frmvilla.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "notandarettindi.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace korvall::test {

namespace {

// The land number of the error check's search, L320100, on which every road here goes.
QString deliveryParcel()
{
    return demoRoad("The error check").input(0);
}

// Deferred deletions are run first, because a window closed with deleteLater still exists until
// the event loop gets to it. A link-record window that exists but is hidden counts as not shown,
// as does none at all.
bool linkRecordsShown()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return frmTengi::existing() && frmTengi::existing()->isVisible();
}

} // namespace

// The blocks depend on their order, since each starts from the windows and the database the one
// before left. The first leaves frmVilla open for the second, the third leaves the hub on the
// register for the fourth, and the fifth leaves it in the working database for the sixth.
// gGagnagrunnur tells the two databases apart: 1 is the working database, 0 the register.
void AllRoads::walkDelivery()
{
    // The search, the row's "&Matshlutar" and "&Vinnugrunnur": the hub of L320100 in
    // the working database.
    auto takeTheParcel = [this] {
        // A failed ASSERT returns only from the function it stands in. The search is therefore
        // wrapped here, and the callers wrap this lambda in the same way, or the walk would go on
        // without a hub and dereference null.
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), deliveryParcel()));
        frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
        QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        ASSERT_EQ(frmVMhl::loaded()->landnr(), deliveryParcel());
        QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
        ASSERT_EQ(gGagnagrunnur, 1);
    };
    // The state expected after a delivery: the hub is still open but back on the register, with
    // part 01 in column 1 of row 2, and the link-record window is gone. The pending deletions must
    // run before the windows are looked at.
    auto hubOnTheRegister = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(gGagnagrunnur, 0);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        EXPECT_EQ(frmVMhl::loaded()->sprVMhl()->text(1, 2), QStringLiteral("01"));
        EXPECT_FALSE(linkRecordsShown());
    };

    {
        const DemoRoad road = demoRoad("The error check");
        ASSERT_NO_FATAL_FAILURE(takeTheParcel());
        // Cleared after the parcel is taken, so that the 611 lines read below come from the tick
        // alone.
        server.clearLog();
        PickerAnswer picked;
        ASSERT_NO_FATAL_FAILURE(walkTheTick(picked));
        EXPECT_EQ(picked.openedWith, QStringLiteral("BRE:Breyting á mannvirki"));
        // The whole list is compared, so a second 611 request would fail here just as a missing
        // one would. The code BRE is the part before the colon in the category the picker opened
        // with.
        EXPECT_EQ(server.requestLines({611}),
                  QStringList{"611\t0\tupdate mat:tlog set bflokkun = 'BRE' where landnr = 320100"});
        frmVilla *v = frmVilla::loaded();
        EXPECT_TRUE(road.quotes(v->windowTitle())) << v->windowTitle().toStdString();
        EXPECT_EQ(v->Lstvilla()->count(), 15);
        // isVisibleTo(v) asks whether the button would show whenever v does, so the answer doesn't
        // depend on v itself being on the screen.
        EXPECT_TRUE(v->butBod(2)->isVisibleTo(v) && v->butBod(2)->isEnabled());
        roadEnds("The error check");
    }
    {
        const DemoRoad road = demoRoad("Finishing a confirmation");
        server.clearLog();
        QString title, category;
        // The handler must be in place before butBod(2) is clicked, since it is what works the
        // window while that click is being handled. Title and category are copied into locals so
        // that they can be checked once the window has been left.
        WhenModal<frmAfhenda> afhenda([&](frmAfhenda &w) {
            title = w.windowTitle();
            category = w.fpFlokkur()->text();
            EXPECT_TRUE(road.quotes(w.Command1(3)->text())) << w.Command1(3)->text().toStdString();
            QTest::mouseClick(w.Command1(3), Qt::LeftButton);
            // Command1(3) carries out the confirmation but leaves the window open, so Command1(0)
            // has to be pressed afterwards to leave it.
            EXPECT_TRUE(w.isVisible());
            QTest::mouseClick(w.Command1(0), Qt::LeftButton);
        });
        QTest::mouseClick(frmVilla::loaded()->butBod(2), Qt::LeftButton);
        ASSERT_EQ(afhenda.shown(), 1);
        EXPECT_TRUE(road.quotes(title)) << title.toStdString();
        EXPECT_EQ(category, QStringLiteral("BRE:Breyting á mannvirki"));
        // The fields are the acting user 2001, the land number and the category code, each ended
        // by a semicolon.
        EXPECT_EQ(server.requestLines({108}), QStringList{"108\t0\t2001;320100;BRE;"});
        EXPECT_EQ(frmVilla::loaded(), nullptr);
        ASSERT_NO_FATAL_FAILURE(hubOnTheRegister());
        roadEnds("Finishing a confirmation");
    }
    {
        const DemoRoad road = demoRoad("Delivering to the district commissioner");
        // The acting user switched to the registrar, who holds the delivery rights.
        const QStringList demoUsersRights = rightsHeld();
        ASSERT_NO_FATAL_FAILURE(switchActingUser(*dud, road.input(0), road.input(1)));
        // A right that is held reads -1 and one that is not reads 0, as the checks after the
        // switch back show; comparing with 1 would fail.
        EXPECT_EQ(Notandarettindi.AFHENDA_SYSLARA, -1);
        EXPECT_TRUE(road.quotes(dud->panNot()->text())) << dud->panNot()->text().toStdString();

        ASSERT_NO_FATAL_FAILURE(takeTheParcel());
        PickerAnswer picked;
        // This walk also passes a test on texts, which accepts those the road quotes, and it ends
        // on the ESK category where the first walk met BRE.
        ASSERT_NO_FATAL_FAILURE(walkTheTick(picked, [&](const QString &t) { return road.quotes(t); }));
        EXPECT_EQ(picked.chosen, QStringLiteral("ESK:Eignaskiptayfirlýsing"));
        frmVilla *v = frmVilla::loaded();
        ASSERT_TRUE(v->butBod(5)->isVisibleTo(v) && v->butBod(5)->isEnabled());

        server.clearLog();
        QStringList declarations;
        // The single click on butBod(5) brings up both this window and frmAfhenda, so both
        // handlers are set up before it.
        WhenModal<frmAfgrESK> esk([&](frmAfgrESK &w) {
            QTreeWidgetItem *selected = w.LstEsk()->currentItem();
            ASSERT_NE(selected, nullptr);
            selected->setCheckState(0, Qt::Checked);
            QTest::mouseClick(w.cmdstadfesta(), Qt::LeftButton);
            // Read after cmdstadfesta, so the list holds what the window shows once the ticked
            // declaration is confirmed: the one row 411-E-000731/2024.
            for (int i = 0; i < w.LstEsk()->topLevelItemCount(); ++i)
                declarations << w.LstEsk()->topLevelItem(i)->text(0);
            QTest::mouseClick(w.cmdTilBaka(), Qt::LeftButton);
        });
        QString title, category;
        WhenModal<frmAfhenda> afhenda([&](frmAfhenda &w) {
            title = w.windowTitle();
            category = w.fpFlokkur()->text();
            // The answer is queued before the click, because the question comes up while the click
            // is still being handled.
            boxes->answer(7); // "Prenta afhendingarlista fyrir sýslumann": No
            QTest::mouseClick(w.Command1(2), Qt::LeftButton);
        });
        QTest::mouseClick(v->butBod(5), Qt::LeftButton);
        ASSERT_EQ(afhenda.shown(), 1);
        EXPECT_EQ(esk.shown(), 1);
        EXPECT_EQ(declarations, QStringList{"411-E-000731/2024"});
        EXPECT_TRUE(road.quotes(title)) << title.toStdString();
        EXPECT_EQ(category, QStringLiteral("ESK:Eignaskiptayfirlýsing"));
        EXPECT_EQ(server.requestLines({642}).size(), 1);
        // The print question came after the delivery, as the road tells it.
        EXPECT_TRUE(road.quotes(QStringLiteral("Búið að flytja gögn")));
        // Searched for among all the status texts collected, since a later text may have replaced
        // it by now.
        EXPECT_TRUE(status->seen.contains(QStringLiteral("frmBodBox|Búið að flytja gögn")))
            << status->seen.join(u'\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(hubOnTheRegister());
        EXPECT_EQ(frmVilla::loaded(), nullptr);
        // The switch back to the demo user: its own rights again, without delivery.
        ASSERT_NO_FATAL_FAILURE(switchActingUser(*dud, road.input(2), road.input(3)));
        EXPECT_EQ(dud->panNot()->text(), QStringLiteral("Demó Notandason"));
        EXPECT_EQ(gNotandanr, 2001);
        // Compared with the list saved before the first switch, so a right left over from the
        // registrar would show up here.
        EXPECT_EQ(rightsHeld(), demoUsersRights) << rightsHeld().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(Notandarettindi.AFHENDA_SYSLARA, 0);
        EXPECT_EQ(Notandarettindi.AFHENDA_KVD, 0);
        roadEnds("Delivering to the district commissioner");
    }
    {
        // In the hub of L320100, taken again: "&Afhenda" with only "Til baka" offered,
        // then "Frávísa" and its "&Frávísa".
        const DemoRoad road = demoRoad("The delivery window");
        // The delivery left the hub open on the register, so this one button takes the parcel
        // again without a new search.
        QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
        ASSERT_EQ(gGagnagrunnur, 1);
        QString title, category;
        QStringList offered;
        WhenModal<frmAfhenda> afhenda([&](frmAfhenda &w) {
            title = w.windowTitle();
            category = w.fpFlokkur()->text();
            // Only buttons that are both visible and enabled count as offered. The ampersand
            // marking the shortcut is removed, so that the text can be compared with the plain
            // "Til baka".
            for (int i = 0; i < 5; ++i)
                if (w.Command1(i)->isVisibleTo(&w) && w.Command1(i)->isEnabled())
                    offered << w.Command1(i)->text().remove(QLatin1Char('&'));
            QTest::mouseClick(w.Command1(0), Qt::LeftButton);
        });
        QTest::mouseClick(frmVMhl::loaded()->butSenda(1), Qt::LeftButton);
        ASSERT_EQ(afhenda.shown(), 1);
        EXPECT_TRUE(road.quotes(title)) << title.toStdString();
        EXPECT_EQ(category, QStringLiteral("BRE:Breyting á mannvirki"));
        EXPECT_EQ(offered, QStringList{"Til baka"});
        EXPECT_TRUE(road.quotes(offered.value(0)));

        server.clearLog();
        WhenModal<frmAfhenda> fravisa([&](frmAfhenda &w) {
            EXPECT_TRUE(road.quotes(w.windowTitle())) << w.windowTitle().toStdString();
            QTest::mouseClick(w.Command1(4), Qt::LeftButton);
        });
        QTest::mouseClick(frmVMhl::loaded()->cmdFravisa(), Qt::LeftButton);
        ASSERT_EQ(fravisa.shown(), 1);
        EXPECT_EQ(server.requestLines({897}).size(), 1);
        // The hub closes with the dismissal, but loaded() is checked only after the pending
        // deletion has run. The next road must therefore search for the parcel again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
        EXPECT_EQ(gGagnagrunnur, 0);
        roadEnds("The delivery window");
    }
    {
        // The error list again, "Samanb.stofnhl..", a click on the changed flat; then
        // each window's "Til baka", the hub left in the working database.
        const DemoRoad road = demoRoad("Comparing properties");
        ASSERT_NO_FATAL_FAILURE(takeTheParcel());
        PickerAnswer picked;
        ASSERT_NO_FATAL_FAILURE(walkTheTick(picked));
        EXPECT_EQ(picked.openedWith, QStringLiteral("BRE:Breyting á mannvirki"));
        // This window is not modal: the click returns with it open, so it is fetched with loaded()
        // and needs no WhenModal handler.
        QTest::mouseClick(frmVilla::loaded()->butBod(4), Qt::LeftButton);
        frmSamanburdurLFVEignir *w = frmSamanburdurLFVEignir::loaded();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(road.quotes(w->windowTitle())) << w->windowTitle().toStdString();
        EXPECT_EQ(w->sprVinnugr()->maxRows(), 4);
        EXPECT_EQ(w->sprLF()->maxRows(), 2);
        QTest::mouseClick(w->sprVinnugr()->viewport(), Qt::LeftButton, {}, w->sprVinnugr()->cellRect(2, 2).center());
        EXPECT_EQ(w->sprBreytingar()->text(3, 1), QStringLiteral("Brúttóflatarmál breytt úr 198,0 í 204,6 m2"));
        // A right click on the register's row of the flat: both grids show its property,
        // 2332001, at the top.
        SpreadGrid *reg = w->sprLF();
        const QPoint flat = reg->cellRect(2, 2).center();
        QTest::mousePress(reg->viewport(), Qt::RightButton, {}, flat);
        QTest::mouseRelease(reg->viewport(), Qt::RightButton, {}, flat);
        EXPECT_EQ(reg->text(1, reg->topRow()), QStringLiteral("2332001"));
        EXPECT_EQ(w->sprVinnugr()->text(1, w->sprVinnugr()->topRow()), QStringLiteral("2332001"));
        // The right click also empties the list of changes that the left click had filled.
        EXPECT_EQ(w->sprBreytingar()->maxRows(), 0);
        // Closed from the innermost window outwards: the comparison, the error list, then the link
        // records. The hub must stay open with gGagnagrunnur at 1, because the next road sends the
        // parcel on from there.
        QTest::mouseClick(w->Command1(), Qt::LeftButton);
        QTest::mouseClick(frmVilla::loaded()->butBod(0), Qt::LeftButton);
        QTest::mouseClick(frmTengi::existing()->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmSamanburdurLFVEignir::loaded(), nullptr);
        EXPECT_EQ(frmVilla::loaded(), nullptr);
        EXPECT_FALSE(linkRecordsShown());
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        EXPECT_EQ(gGagnagrunnur, 1);
        roadEnds("Comparing properties");
    }
    {
        const DemoRoad road = demoRoad("Sending work on");
        QPushButton *senda = frmVMhl::loaded()->butSenda(0);
        EXPECT_TRUE(road.quotes(senda->text())) << senda->text().toStdString();
        QTest::mouseClick(senda, Qt::LeftButton);
        frmSenda *w = frmSenda::loaded();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtIUppruni()->text(), QStringLiteral("2045"));
        ASSERT_NO_FATAL_FAILURE(chooseRecipient(*w, road));
        server.clearLog();
        QTest::mouseClick(w->butStadfesta(), Qt::LeftButton);
        // Only the start of the line is compared. "507", a tab, "0" and a tab make 6 characters,
        // "2001;" brings it to 11, "320100;" to 18 and "2046;" to 23. With no request at all,
        // value(0) is an empty string and the check simply fails.
        EXPECT_EQ(server.requestLines({507}).value(0).left(23), QStringLiteral("507\t0\t2001;320100;2046;"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmSenda::loaded(), nullptr);
        EXPECT_EQ(gGagnagrunnur, 0);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        EXPECT_FALSE(frmVMhl::loaded()->butSenda(0)->isVisible());
        roadEnds("Sending work on");
        // The hub's own way out.
        QTest::mouseClick(frmVMhl::loaded()->butTilbaka(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
    }
    {
        // The right button on L320100's row in the land-parcel list, "Afhendingarlisti".
        const DemoRoad road = demoRoad("Delivery history");
        // The land-parcel list still holds the row found by the last search, so the hub can be
        // closed and no new search is needed.
        SpreadGrid *rows = frmVLand::loaded()->sprLand();
        ASSERT_GE(rows->maxRows(), 1);
        const QPoint at = rows->cellRect(2, 1).center();
        QTest::mousePress(rows->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, at);
        auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        QAction *item = dud->menuAction("mnuAfhendingarlisti");
        EXPECT_TRUE(road.quotes(item->text()));
        server.clearLog();
        // A menu entry is not a widget of its own, so the click goes to the menu at the centre of
        // the entry's rectangle. The hide afterwards makes sure the popup is gone before the next
        // window is used.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        menu->hide();
        EXPECT_EQ(server.requestLines({281}), QStringList{"281\t40\t320100;"});
        frmAfhlst *w = frmAfhlst::loaded();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(road.quotes(w->windowTitle())) << w->windowTitle().toStdString();
        EXPECT_EQ(w->sprSaga()->maxRows(), 3);
        EXPECT_EQ(w->sprStadf()->maxRows(), 1);
        QTest::mouseClick(w->butTilbaka(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmAfhlst::loaded(), nullptr);
        roadEnds("Delivery history");
    }
}

} // namespace korvall::test
