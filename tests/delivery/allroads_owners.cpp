// The README's roads from the division declarations to the link records' owners, walked in the one run of AllRoads.
#include "allroads.h"
#include "hubreleasewalk.h"
#include "whenmodal.h"

#include "eignaskipting.h"
#include "fastmynd.h"
#include "frmeignaskipting.h"
#include "frmallarfasteignir.h"
#include "frmfasteignnotaein.h"
#include "frmfasteignsaga.h"
#include "frmfasteignspjald.h"
#include "frmskyrslur.h"
#include "frmtengi.h"
#include "frmtengjafasteign.h"
#include "frmuppgj.h"
#include "frmvelja.h"
#include "frmvmhl.h"
#include "inseig.h"
#include "upphafsstada.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace korvall::test {

namespace {

namespace ec = korvall::owners::EskCol;

// The non-empty cells of a grid's column.
QStringList filled(const SpreadGrid *g, int col)
{
    QStringList out;
    for (int r = 1; g && r <= g->maxRows(); ++r)
        if (!g->text(col, r).trimmed().isEmpty())
            out << g->text(col, r);
    return out;
}

QPushButton *buttonOf(QWidget *w, const char *name)
{
    return w ? w->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}

// The link-record window's tab, clicked as the user does.
void clickTab(frmTengi *w, int tab)
{
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("tabLod"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
}

void clickCell(SpreadGrid *g, int col, int row)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
}

// The first row whose cell in the column reads the text; 0 when none does.
int rowWith(const SpreadGrid *g, int col, const QString &text)
{
    for (int r = 1; g && r <= g->maxRows(); ++r)
        if (g->text(col, r) == text)
            return r;
    return 0;
}

// The link-record window's "Til &baka": it closes.
void closeLinkRecords(frmTengi *w)
{
    QTest::mouseClick(buttonOf(w, "Command1"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmTengi::existing(), nullptr);
}

} // namespace

void AllRoads::walkOwners()
{
    const QString hubLandnr = demoRoad("The valuation-part hub").input(0);

    // The roads above may leave the hub of L200102 open and taken: released and closed
    // as the hub road does, so that these roads start from the search as written.
    if (frmVMhl::loaded()) {
        if (gGagnagrunnur == 1) {
            ASSERT_NO_FATAL_FAILURE(releaseHubParcel(*boxes));
        }
        ASSERT_NO_FATAL_FAILURE(closeHub());
        roadEnds("Division declarations: the hub left by the roads above");
    }

    {
        // Division declarations: "Skrá Esk prósentur" on part 01, the scanned
        // declaration picked, a share typed, "Samþykkja reiknaðar", Page Down.
        ASSERT_NO_FATAL_FAILURE(takeHub(hubLandnr, true));
        frmVMhl *hub = frmVMhl::loaded();
        toFront(hub);
        SpreadGrid *parts = hub->sprVMhl();
        ASSERT_EQ(parts->text(1, 2), QStringLiteral("01"));
        const QPoint at = parts->cellRect(2, 2).center();
        QTest::mousePress(parts->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(parts->viewport(), Qt::RightButton, {}, at);
        auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuVidhengi"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        QAction *esk = dud->menuAction("mnuskraesk");
        QStringList offered;
        WhenModal<frmVelja> pick([&](frmVelja &v) {
            QTreeWidget *l = v.lstListi();
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                offered << l->topLevelItem(i)->text(0);
            l->setCurrentItem(l->topLevelItem(1)); // 411-B-000052/2022, the scanned one
            QTest::mouseClick(v.cmdVelja(), Qt::LeftButton);
        });
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(esk).center());
        menu->hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(pick.shown(), 1);
        EXPECT_EQ(offered, (QStringList{"411-A-000311/2021", "411-B-000052/2022"}));
        frmEignaskipting *w = frmEignaskipting::loaded();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtskjalnr()->text(), QStringLiteral("411-B-000052/2022"));
        // ("Skoða" is left out: it hands the scan to a document service the demo does not set.)
        EXPECT_TRUE(w->cmdskoda()->isVisible());

        server.clearLog();
        SpreadGrid *g = w->sprProsentur();
        QApplication::setActiveWindow(w);
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(ec::InnslLod, 1);
        typeText(g, QStringLiteral("4"));
        typeText(QApplication::focusWidget(), QStringLiteral("6,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(server.requestLines({850}),
                  QStringList{"850\t40\t2301401;411-B-000052/2022;70.00;46.50;70.00;2001;"});

        server.clearLog();
        QTest::mouseClick(w->cmdsamthykkja(), Qt::LeftButton);
        EXPECT_EQ(server.requestLines({850, 849}),
                  (QStringList{"850\t40\t2301401;411-B-000052/2022;71.43;44.64;70.00;2001;",
                               "850\t40\t2301402;411-B-000052/2022;28.57;17.86;30.00;2001;", "849\t40\t200102;01"}));
        EXPECT_EQ(w->txtskjalnr()->text(), QStringLiteral("411-B-000052/2022"));
        EXPECT_EQ(g->text(ec::InnslMhl, 1), QStringLiteral("71,43"));

        server.clearLog();
        QApplication::setActiveWindow(w);
        g->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(g, Qt::Key_PageDown);
        EXPECT_EQ(server.requestLines({849}), QStringList{"849\t40\t200102;02"});
        EXPECT_EQ(w->lblMhlnr()->text(), QStringLiteral("02"));
        QTest::mouseClick(w->cmdloka(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmEignaskipting::loaded(), nullptr);
        roadEnds("Division declarations");
    }
    {
        // Link records: "S&kráning" in the same hub; three link records, two units on
        // "&Matseiningar", the house and the garage with their owners on "&Eigendur".
        // (The property cards, lineage and unit linking of L100210 and L100220 that the
        // road names are other parcels' roads, walked in their own tests.)
        frmVMhl *hub = frmVMhl::loaded();
        ASSERT_NE(hub, nullptr);
        toFront(hub);
        server.clearLog();
        QTest::mouseClick(hub->butSMat(), Qt::LeftButton);
        frmTengi *w = frmTengi::existing();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(filled(w->findChild<SpreadGrid *>(QStringLiteral("sprStengi")), 1),
                  (QStringList{"01-0101", "02-0101", "01-0001"}));
        clickTab(w, 1);
        EXPECT_EQ(filled(w->findChild<SpreadGrid *>(QStringLiteral("sprFaste")), 1),
                  (QStringList{"2301401", "2301402"}));
        clickTab(w, 2);
        SpreadGrid *owners = w->findChild<SpreadGrid *>(QStringLiteral("FastSpread"));
        EXPECT_TRUE(filled(owners, 2).contains(QStringLiteral("Gunnar Ólafsson")));
        EXPECT_TRUE(filled(owners, 2).contains(QStringLiteral("Anna Pálsdóttir")));
        QTest::mouseClick(buttonOf(w, "Command1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmTengi::existing(), nullptr);
        roadEnds("Link records");

        toFront(frmVMhl::loaded());
        ASSERT_NO_FATAL_FAILURE(releaseHubParcel(*boxes));
        ASSERT_NO_FATAL_FAILURE(closeHub());
        roadEnds("Link records: the release");
    }
    // The other parcels of the road, taken: the land number searched, its row,
    // "Matshlutar", "Vinnugrunnur" and "S&kráning" in its hub, which shows only there
    // (the register view hides the parcel's frame).
    const auto linkRecordsOf = [this](const QString &landnr) -> frmTengi * {
        takeHub(landnr, false);
        if (!frmVMhl::loaded() || gGagnagrunnur != 1)
            return nullptr;
        toFront(frmVMhl::loaded());
        const DemoRoad road = demoRoad("Link records");
        for (QPushButton *b : {frmVMhl::loaded()->butVinnug(), frmVMhl::loaded()->butSMat()})
            EXPECT_TRUE(road.quotes(b->text()) || road.quotes(QString(b->text()).remove(u'&')))
                << b->text().toStdString();
        EXPECT_TRUE(frmVMhl::loaded()->butSMat()->isVisible());
        if (!frmVMhl::loaded()->butSMat()->isVisible())
            return nullptr;
        QTest::mouseClick(frmVMhl::loaded()->butSMat(), Qt::LeftButton);
        return frmTengi::existing();
    };
    // Each given back as the road ends ("Hætta við skráningu"), and its hub closed.
    const auto giveBack = [this] {
        toFront(frmVMhl::loaded());
        ASSERT_NO_FATAL_FAILURE(releaseHubParcel(*boxes));
        ASSERT_NO_FATAL_FAILURE(closeHub());
    };
    {
        // Link records of L100210: on "&Eigendur" a double click on the house's row
        // opens its card, whose "Sjá sögu" shows its history and "Uppruni" and
        // "Úrtekið" its lineage; an owner's row and "Bre&yta" the owner dialog;
        // "Fasteignir" on "&Matseiningar" all the parcel's properties, and in a
        // client started with /f their "Notkunareiningar".
        using korvall::properties::Fasteignaspjald;
        const DemoRoad road = demoRoad("Link records");
        const QString landnr = road.input(0);
        ASSERT_EQ(landnr, QStringLiteral("100210"));
        server.clearLog();
        frmTengi *w = linkRecordsOf(landnr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(gGagnagrunnur, 1);
        clickTab(w, 2);
        SpreadGrid *g = w->findChild<SpreadGrid *>(QStringLiteral("FastSpread"));
        const int house = rowWith(g, 1, QStringLiteral("F2301490"));
        ASSERT_GT(house, 0) << filled(g, 1).join(u' ').toStdString();

        QString name, historyTitle;
        int historyRows = 0;
        QStringList lineage;
        WhenModal<Fasteignaspjald> card([&](Fasteignaspjald &c) {
            name = c.findChild<QLabel *>(QStringLiteral("lblHeiti"))->text();
            WhenModal<frmFasteignSaga> history([&](frmFasteignSaga &s) {
                historyTitle = s.windowTitle();
                historyRows = s.sprFasteign()->maxRows();
                QTest::mouseClick(s.cmdTilbaka(), Qt::LeftButton);
            });
            for (const char *named : {"cmdSaga", "cmdUppruni_0", "cmdUppruni_1"})
                EXPECT_TRUE(road.quotes(buttonOf(&c, named)->text())) << named;
            QTest::mouseClick(buttonOf(&c, "cmdSaga"), Qt::LeftButton);
            EXPECT_EQ(history.shown(), 1);
            for (const char *button : {"cmdUppruni_0", "cmdUppruni_1"}) {
                boxes->dismiss(); // the report preview, read and closed
                QTest::mouseClick(buttonOf(&c, button), Qt::LeftButton);
                const korvall::ReportDocument &d = frmskyrslur::instance()->VSskyrsla();
                lineage << d.docName() + u' ' + QString::number(d.pageCount());
                frmskyrslur::instance()->hide();
            }
            QTest::mouseClick(c.cmdTilbaka(), Qt::LeftButton);
        });
        clickCell(g, 2, house);
        server.clearLog();
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, house).center());
        ASSERT_EQ(card.shown(), 1);
        EXPECT_EQ(name, QStringLiteral("Hlíðarbrekka 3"));
        EXPECT_EQ(historyTitle, QStringLiteral("Saga fasteignar 230-1490"));
        EXPECT_EQ(historyRows, 4);
        // The origins fill a page, the lots taken out of the house's land run over one.
        EXPECT_EQ(lineage, (QStringList{"Fasteign 230-1490 uppruni 1", "Fasteign 230-1490 úrtekið 2"}))
            << lineage.join(u'\n').toStdString();

        QString owner;
        WhenModal<InsEig> dialog([&](InsEig &d) {
            owner = d.windowTitle() + u'|' + d.findChild<QLineEdit *>(QStringLiteral("PICnafn"))->text();
            QTest::mouseClick(buttonOf(&d, "HaettaCMD"), Qt::LeftButton);
        });
        const int jon = rowWith(g, 2, QStringLiteral("Sigríður Hallsdóttir"));
        ASSERT_GT(jon, 0);
        server.clearLog();
        clickCell(g, 2, jon);
        server.clearLog();
        QTest::mouseClick(buttonOf(w, "butEBreyta"), Qt::LeftButton);
        EXPECT_EQ(dialog.shown(), 1);
        EXPECT_EQ(owner, QStringLiteral("Breyta Eigandafærslu|Sigríður Hallsdóttir"));

        clickTab(w, 1);
        // "Notkunareiningar" in a client started as the road says: with /f.
        const QString started = road.input(1);
        EXPECT_EQ(started, QStringLiteral("bash tools/run-demo.sh /f"));
        ASSERT_TRUE(started.split(u' ').contains(QStringLiteral("/f")));
        gRofiF = -1;
        const auto switchOff = qScopeGuard([] { gRofiF = 0; });
        QStringList properties;
        QString unitsTitle;
        WhenModal<frmAllarFasteignir> all([&](frmAllarFasteignir &a) {
            properties = filled(a.sprFasteignir(), 1);
            EXPECT_TRUE(road.quotes(a.cmdNotkunareiningar()->text()));
            WhenModal<FrmFasteignNotaein> units([&](FrmFasteignNotaein &u) {
                unitsTitle = u.windowTitle();
                QTest::mouseClick(buttonOf(&u, "cmdTilBaka"), Qt::LeftButton);
            });
            const int row = rowWith(a.sprFasteignir(), 1, QStringLiteral("F2301490"));
            ASSERT_GT(row, 0);
            clickCell(a.sprFasteignir(), 1, row);
            QTest::mouseClick(a.cmdNotkunareiningar(), Qt::LeftButton);
            EXPECT_EQ(units.shown(), 1);
            QTest::mouseClick(a.cmdTilbaka(), Qt::LeftButton);
        });
        EXPECT_TRUE(road.quotes(buttonOf(w, "cmdFasteign")->text()));
        QTest::mouseClick(buttonOf(w, "cmdFasteign"), Qt::LeftButton);
        EXPECT_EQ(all.shown(), 1);
        EXPECT_EQ(properties, (QStringList{"F2301490", "F2301491", "F2301492", "F2301493"}));
        EXPECT_EQ(unitsTitle, QStringLiteral("Fasteign / Notkunareiningar  F2301490"));
        closeLinkRecords(w);
        ASSERT_NO_FATAL_FAILURE(giveBack());
        roadEnds("Link records: the property windows of L100210");
    }
    {
        // Link records of L100220: the row of F2320001 on "&Eigendur" and "Teng&ja"
        // open the unit-linking window on the parcel's properties.
        const QString landnr = demoRoad("Link records").input(2);
        ASSERT_EQ(landnr, QStringLiteral("100220"));
        frmTengi *w = linkRecordsOf(landnr);
        ASSERT_NE(w, nullptr);
        clickTab(w, 2);
        SpreadGrid *g = w->findChild<SpreadGrid *>(QStringLiteral("FastSpread"));
        const int first = rowWith(g, 1, QStringLiteral("F2320001"));
        ASSERT_GT(first, 0) << filled(g, 1).join(u' ').toStdString();
        QStringList linkable;
        WhenModal<frmTengjaFasteign> linking([&](frmTengjaFasteign &l) {
            auto *t = l.findChild<QTreeWidget *>(QStringLiteral("lstvFasteignir"));
            for (int i = 0; t && i < t->topLevelItemCount(); ++i)
                linkable << t->topLevelItem(i)->text(0);
            QTest::mouseClick(buttonOf(&l, "cmdhaetta"), Qt::LeftButton);
        });
        clickCell(g, 2, first);
        QTest::mouseClick(buttonOf(w, "Command4"), Qt::LeftButton);
        EXPECT_EQ(linking.shown(), 1);
        EXPECT_EQ(linkable, (QStringList{"F2320001", "F2320002", "F2320003"}));
        closeLinkRecords(w);
        ASSERT_NO_FATAL_FAILURE(giveBack());
        roadEnds("Link records: the unit linking of L100220");
    }
    const QString settled = demoRoad("The settlement views").input(0);
    {
        // The settlement views: L100230 taken, "Sko&ða" in the parcel's frame, the
        // units on "&Tengi" and the flats and the storage room on "&Yfirlit".
        ASSERT_EQ(settled, QStringLiteral("100230"));
        ASSERT_NO_FATAL_FAILURE(takeHub(settled, false));
        toFront(frmVMhl::loaded());
        server.clearLog();
        QString title;
        QStringList units, overview;
        WhenModal<frmUppgj> view([&](frmUppgj &w) {
            title = w.windowTitle();
            units = filled(w.sprSkoda(), 1);
            QTest::mouseClick(w.tabTengi()->tabBar(), Qt::LeftButton, {}, w.tabTengi()->tabBar()->tabRect(1).center());
            overview = filled(w.sprYfirlit(), 1);
            QTest::mouseClick(w.butTilbaka(), Qt::LeftButton);
        });
        QTest::mouseClick(buttonOf(frmVMhl::loaded(), "Command1"), Qt::LeftButton);
        backToMain();
        ASSERT_EQ(view.shown(), 1);
        EXPECT_EQ(title, QStringLiteral("Uppgjör Lækjarbraut 4 L100230"));
        EXPECT_EQ(units, (QStringList{"2301401", "2301402"}));
        EXPECT_EQ(overview, (QStringList{"Íbúð 0101", "Íbúð 0102", "Geymsla 0201"}));
        roadEnds("The settlement views");
        ASSERT_NO_FATAL_FAILURE(releaseHubParcel(*boxes));
        ASSERT_NO_FATAL_FAILURE(closeHub());
        roadEnds("The settlement views: the release");
    }
    {
        // Linking a common part: L100230 taken again, "S&kráning", the common part
        // 01-0001 and "Teng&ja": its two flats; "Jöfn skipti" and "Stað&festa".
        ASSERT_NO_FATAL_FAILURE(takeHub(demoRoad("Linking a common part").input(0), false));
        toFront(frmVMhl::loaded());
        QTest::mouseClick(frmVMhl::loaded()->butSMat(), Qt::LeftButton);
        frmTengi *w = frmTengi::existing();
        ASSERT_NE(w, nullptr);
        SpreadGrid *records = w->findChild<SpreadGrid *>(QStringLiteral("sprStengi"));
        ASSERT_EQ(filled(records, 1), (QStringList{"01-0101", "01-0102", "01-0001"}));
        clickCell(records, 1, 3);
        QTest::mouseClick(buttonOf(w, "butTengja"), Qt::LeftButton);
        EXPECT_EQ(filled(w->findChild<SpreadGrid *>(QStringLiteral("sprSaman")), 1),
                  (QStringList{"01-0101", "01-0102"}));
        QTest::mouseClick(w->findChild<QRadioButton *>(QStringLiteral("optAdferd_0")), Qt::LeftButton);
        server.clearLog();
        QTest::mouseClick(buttonOf(w, "Command3"), Qt::LeftButton);
        EXPECT_EQ(server.requestLines({787, 522}),
                  (QStringList{"787\t0\t1;62;'01','01','01','0.0','2301401'#'01','01','02','0.0','2301402'#",
                               "522\t0\t100230;01;00;01;J;"}));
        QTest::mouseClick(buttonOf(w, "Command1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmTengi::existing(), nullptr);
        roadEnds("Linking a common part");

        toFront(frmVMhl::loaded());
        ASSERT_NO_FATAL_FAILURE(releaseHubParcel(*boxes));
        ASSERT_NO_FATAL_FAILURE(closeHub());
        roadEnds("Linking a common part: the release");
    }
    {
        // Link records, owners: L200102 taken, "S&kráning", "&Eigendur"; Gunnar
        // Ólafsson's record changed ("Bre&yta"), the house's owners dragged onto the
        // garage, the house's card by a double click and "Teng&ja" on the house.
        ASSERT_NO_FATAL_FAILURE(takeHub(hubLandnr, true));
        toFront(frmVMhl::loaded());
        QTest::mouseClick(frmVMhl::loaded()->butSMat(), Qt::LeftButton);
        frmTengi *w = frmTengi::existing();
        ASSERT_NE(w, nullptr);
        clickTab(w, 2);
        SpreadGrid *g = w->findChild<SpreadGrid *>(QStringLiteral("FastSpread"));
        ASSERT_NE(g, nullptr);
        auto rowOf = [g](int col, const QString &text) {
            for (int r = 1; r <= g->maxRows(); ++r)
                if (g->text(col, r) == text)
                    return r;
            return 0;
        };
        const int gunnar = rowOf(2, QStringLiteral("Gunnar Ólafsson"));
        const int house = rowOf(1, QStringLiteral("F2301401"));
        const int garage = rowOf(1, QStringLiteral("F2301402"));
        ASSERT_GT(gunnar, 0);
        ASSERT_GT(house, 0);
        ASSERT_GT(garage, 0);

        clickCell(g, 2, gunnar);
        server.clearLog();
        WhenModal<InsEig> change([&](InsEig &d) {
            boxes->answer(6); // "Staðfesta skráningu"
            QTest::mouseClick(buttonOf(&d, "Command1"), Qt::LeftButton);
        });
        QTest::mouseClick(buttonOf(w, "butEBreyta"), Qt::LeftButton);
        EXPECT_EQ(change.shown(), 1);
        EXPECT_TRUE(server.requestLines({553}).value(0).startsWith(
            QStringLiteral("553\t0\t2301401;001;2702823319;Gunnar Ólafsson;")))
            << server.requestLines().join(u'\n').toStdString();

        server.clearLog();
        boxes->answer(6); // "Afrita eigendur frá 2301401 yfir á eignina 2301402"
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(1, house).center());
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(2, garage).center());
        EXPECT_EQ(server.requestLines({632}), QStringList{"632\t0\t2301401;2301402;"});
        EXPECT_EQ(boxes->pending(), 0);

        WhenModal<korvall::properties::Fasteignaspjald> card([](korvall::properties::Fasteignaspjald &c) {
            QTest::mouseClick(c.cmdTilbaka(), Qt::LeftButton);
        });
        clickCell(g, 2, house);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, house).center());
        EXPECT_EQ(card.shown(), 1);

        server.clearLog();
        WhenModal<frmTengjaFasteign> linking([](frmTengjaFasteign &l) {
            QTest::mouseClick(buttonOf(&l, "cmdhaetta"), Qt::LeftButton);
        });
        clickCell(g, 2, house);
        QTest::mouseClick(buttonOf(w, "Command4"), Qt::LeftButton);
        EXPECT_EQ(linking.shown(), 1);
        EXPECT_EQ(server.requestLines({706}).value(0), QStringLiteral("706\t40\t200102;"));
        QTest::mouseClick(buttonOf(w, "Command1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmTengi::existing(), nullptr);
        roadEnds("Link records, owners");

        toFront(frmVMhl::loaded());
        ASSERT_NO_FATAL_FAILURE(releaseHubParcel(*boxes));
        ASSERT_NO_FATAL_FAILURE(closeHub());
        roadEnds("Link records, owners: the release");
    }
}

} // namespace korvall::test

