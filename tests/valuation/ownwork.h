#pragma once
// The kept-window table's machinery, shared by its parts (test_ownwork*.cpp): the demo
// user's hub of L200102 taken into the working database, the roads that move the
// selection, the case or the database while a window is kept, and the walk of every
// window against every road, checked on the fake server's log.
#include "addtengi.h"
#include "boxes.h"
#include "buildingtabledoors.h"
#include "databaseowner.h"
#include "deliverydoors.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "feeframe.h"
#include "frmland.h"
#include "frmlandrett.h"
#include "frmleit.h"
#include "frmleit2.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmsamruni.h"
#include "frmsbygg.h"
#include "frmsenda.h"
#include "frmshlun.h"
#include "frmsmhl.h"
#include "frmsplan.h"
#include "frmstofn2.h"
#include "frmtengi.h"
#include "frmvland.h"
#include "frmvland2.h"
#include "frmvmhl.h"
#include "frmbrein.h"
#include "frmeydafast.h"
#include "groupdemowalk.h"
#include "groupsdoors.h"
#include "hubdemowalk.h"
#include "landdoors.h"
#include "linkfixture.h"
#include "maindoors.h"
#include "maskededit.h"
#include "notandarettindi.h"
#include "ownersdoors.h"
#include "registerviewdoors.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "typing.h"
#include "usageunitsdoors.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

// In a namespace of its own: the folder is built in batches of files.
namespace ownwork {

// The land number of the hub's parcel and the case its state record names, and the
// other parcel, the land-parcel list's second row.
inline const QString kOwn = QStringLiteral("200102");
inline const QString kOther = QStringLiteral("200101");
constexpr int kOwnCase = 4711;

// The test's own rules, ahead of the demo's: the search for 200102 lists more parcels
// after it (two of its street, and L910101, whose parcel form the demo user holds);
// each parcel's state names a case; the other parcel has a part and a register line,
// also in the working database (the take of 200102 brought it along).
inline const QString kRules = QStringLiteral(
    "when 646 \"200102; ;\"\n"
    "  reply 9100;02;00010140;200102;Íbúðarlóð;G;640.0;m2;1;0;Lyngvíkurvegur;14;Lyngvíkurbær;1;0;;1;L200102;\n"
    "  reply 9100;02;00010120;200101;Íbúðarlóð;G;812.5;m2;1;0;Lyngvíkurvegur;12;Lyngvíkurbær;0;0;;0;L200101;\n"
    "  reply 9100;02;00010160;200103;Atvinnulóð;G;2310.0;m2;1;0;Lyngvíkurvegur;16a;Lyngvíkurbær;4;14;;0;L200103;\n"
    "  reply 9100;02;00000101;910101;Íbúðarhúsalóð;G;812.5;m2;1;0;Lyngbrekka;4;Lyngvíkurbær;1;0;;0;L910101;\n"
    "when 311 \"200102;\"\n"
    "  reply A;ESK;;;0;;4711;\n"
    "when 311 \"200101;\"\n"
    "  reply A;ESK;;;0;;4822;\n"
    "when 660 prefix \"0;200101;\"\n"
    "  reply 01;1;310;M;Einbýlishús;2019-06-12;5000101;5000101;Lyngvíkurvegur;12;480.0;10;100;0;R;200101;;\n"
    "when 660 prefix \"1;200101;\"\n"
    "  reply 01;1;310;M;Einbýlishús;2019-06-12;5000101;5000101;Lyngvíkurvegur;12;480.0;10;100;0;R;200101;;\n"
    "when 287 \"200101;\"\n"
    "  reply 9100;02;L0120;05.03.2024;200101;5000101;Íbúðarhúsalóð;15;0;0;x;L;1;m²;812.5;19;;0;01/02/2020;41;"
    "20200201;05/03/2024;1;2001;2002;3900000;0.35;L200101;\n"
    // The release of 200101 under its case: the event logged (733), the case out of the
    // working database (846) and marked cancelled (797).
    "when 733 prefix \"200101;\"\n"
    "  status result=0\n"
    "when 846 \"4822;\"\n"
    "  status result=0\n"
    "when 797 prefix \"4822;\"\n"
    "  status result=0\n"
    // The other parcel's part 01 takes a base record and a fee decision as the own one
    // does: a save that names it goes through.
    "when 559 prefix \"200101;01;\"\n"
    "  status result=0\n"
    "when 389 prefix \"200101;01;\"\n"
    "  status result=0\n"
    // The parcel form's confirmation of L910101: the parcel record (638), its state
    // (854), its location key (836), and its update recorded under the case it belongs
    // to (848 lists the case's parcels, 843 records the update).
    "when 638 prefix \"910101;\"\n"
    "  reply 4455001;\n"
    "when 854 \"910101;\"\n"
    "  status result=0\n"
    "when 836 prefix \";;4455001;910101;\"\n"
    "  status result=0\n"
    "when 848 \"4711;\"\n"
    "  reply 910101;\n"
    "  reply &&&\n"
    "when 843 prefix \"4711;910101;\"\n"
    "  status result=0\n"
    // The link records' common part 01-0001 (352 lists the units that share it), linked
    // by equal shares (522).
    "when 352 \"200102;010001;\"\n"
    "  reply 01-0101;Íbúð;2301401;\n"
    "  reply 02-0101;Bílskúr;2301402;\n"
    "when 522 prefix \"200102;01;00;01;\"\n"
    "  status result=0\n"
    // The send-on of 200102: to user 2046, who may receive it (114 grants it).
    "when 507 prefix \"2001;200102;\"\n"
    "  status result=0\n"
    // The usage units' lines of the own part, both pages; the reason of the own unit's
    // deletion.
    "when 421 prefix \"0;200102;01;\"\n"
    "  status result=0\n"
    "when 421 prefix \"1;200102;01;\"\n"
    "  status result=0\n"
    "when 592 prefix \"200102;2301401;\"\n"
    "  status result=0\n"
    // The base record's fee not decided yet: its closing question keeps it open.
    "when 390 prefix \"200102;01;\"\n"
    "  reply X;N;;0;\n");

// The hub's rows: 00 to 05.
enum HubRow { Hus = 2, Bilskur = 3, Flotur = 4, Hlunnindi = 5, Landrettindi = 6 };

class OwnWork;

// One request the window's save must send (its writes, and the look-up that picks what
// a write names), and the key it must start with.
struct Write
{
    int code;
    QString key;
};

// A working-data window, opened from the hub with a change and kept open.
struct Window
{
    const char *name;
    // Opens it with a change typed; null when it did not open.
    std::function<QWidget *(OwnWork &)> open;
    std::function<QWidget *()> loaded;
    // Rules in force while the window is kept (its save refused, say); the save runs
    // under the plain rules.
    QString keepRules;
    // The user's save, with the window in front.
    std::function<void(OwnWork &, QWidget *)> save;
    std::vector<Write> writes;
    // The parcel form: kept by its own hold, while the list's activation closes the hub.
    bool parcelForm = false;
};

// Another parcel's take refused at each of its writes, each way the server refuses:
// the road's name, and its name when the search follows it.
struct TakeRefusal
{
    int code;
    int sql;
    int result;
    const char *name;
    const char *thenSearch;
};
inline constexpr TakeRefusal kTakeRefusals[] = {
    {107, -1, 0, "the hub closed, another parcel's take refused at 107 (SQL -1)",
     "the hub closed, another parcel's take refused at 107 (SQL -1), then \"Leita\""},
    {107, 0, 5, "the hub closed, another parcel's take refused at 107 (result 5)",
     "the hub closed, another parcel's take refused at 107 (result 5), then \"Leita\""},
    {723, -1, 0, "the hub closed, another parcel's take refused at 723 (SQL -1)",
     "the hub closed, another parcel's take refused at 723 (SQL -1), then \"Leita\""},
    {723, 0, 5, "the hub closed, another parcel's take refused at 723 (result 5)",
     "the hub closed, another parcel's take refused at 723 (result 5), then \"Leita\""},
    {722, -1, 0, "the hub closed, another parcel's take refused at 722 (SQL -1)",
     "the hub closed, another parcel's take refused at 722 (SQL -1), then \"Leita\""},
    {722, 0, 5, "the hub closed, another parcel's take refused at 722 (result 5)",
     "the hub closed, another parcel's take refused at 722 (result 5), then \"Leita\""},
};

// What moves the selection, the case or the database while the window is kept.
struct Road
{
    const char *name;
    std::function<void(OwnWork &)> walk;
    // A take that does not happen: the case must be the one found before it.
    bool takeRefused = false;
    // The road goes through the own hub or through L910101's parcel form: not one for
    // the kept parcel form.
    bool notForParcelForm = false;
};

// The caption the program names a window by: its frame's in the workspace.
QString captionOf(const QWidget *w);
QString logLine(const korvall::fake::LoggedRequest &r);

class OwnWork : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        m_worklists = korvall::worklists::doors();
        m_valuation = korvall::valuation::doors();
        m_land = korvall::land::doors();
        m_table = korvall::buildingtable::doors();
        m_view = korvall::registerview::doors();
        m_groups = korvall::groups::doors();
        m_main = korvall::main::doors();
        m_owners = korvall::owners::doors();
        m_delivery = korvall::delivery::doors();
        m_units = korvall::usageunits::doors();
    }
    void TearDown() override
    {
        endCell();
        korvall::worklists::doors() = m_worklists;
        korvall::valuation::doors() = m_valuation;
        korvall::land::doors() = m_land;
        korvall::buildingtable::doors() = m_table;
        korvall::registerview::doors() = m_view;
        korvall::groups::doors() = m_groups;
        korvall::main::doors() = m_main;
        korvall::owners::doors() = m_owners;
        korvall::delivery::doors() = m_delivery;
        korvall::usageunits::doors() = m_units;
        LinkTest::TearDown();
    }

public:
    using korvall::test::LinkTest::server;

    // Every window against every road, each in a cell of its own.
    void walk(const std::vector<Window> &windows);
    // The window's own save, under the plain rules, with the window in front: each write
    // it must send names the window's own parcel and lands on the working database;
    // everyRequest: every request it sends does.
    void saveAndCheck(const Window &win, QWidget *window, bool everyRequest = false);

    // The demo user's hub of L200102 in the working database, the server at it as the
    // take leaves a real one (the take itself puts the link there), keepRules in force.
    void startCell(const QString &keepRules)
    {
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        // Logged in as the demo user, as the login leaves it: the owners' rules ask by its
        // number, the send-on names its sender from the user panels.
        gAdgangsnr = gNotandanr;
        dud->panVer()->setText(QStringLiteral("2001"));
        dud->panNot()->setText(QStringLiteral("Demó Notandason"));
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error, kRules + keepRules)) << error.toStdString();
        korvall::worklists::registerDoors();
        korvall::valuation::registerDoors();
        korvall::land::registerDoors();
        korvall::buildingtable::registerDoors();
        korvall::registerview::registerDoors();
        korvall::groups::registerDoors();
        korvall::main::registerDoors();
        korvall::owners::registerDoors();
        korvall::delivery::registerDoors();
        korvall::usageunits::registerDoors();
        ASSERT_TRUE(SaekjaRettindi());
        // Fees are decided by this user: the base record asks for its decision.
        Notandarettindi.GJALDTAKA = -1;
        ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
        korvall::selectDatabase(1);
        ASSERT_EQ(gMalsnr, kOwnCase);
        boxes->clear();
        server.clearLog();
    }
    void endCell()
    {
        if (!dud)
            return;
        while (QWidget *reasons = reasonsDialog())
            delete reasons;
        FastMynd::unloadWindow();
        frmBRein::unloadWindow();
        frmSenda::unloadWindow();
        if (frmTengi *w = frmTengi::existing())
            korvall::deleteWithFrame(w);
        frmSBygg::unloadWindow();
        frmSHlun::unloadWindow();
        frmSPlan::unloadWindow();
        frmLandRett::unloadWindow();
        frmSMhl::unloadWindow();
        frmLand::unloadWindow();
        frmSamruni::unloadWindow();
        frmStofn2::unloadWindow();
        frmNyRein2::unloadWindow();
        frmNyRein::unloadWindow();
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::test::endDemoUser(boxes, dud);
        server.script().refuseNth({}, 0, 0, 0);
        // The next cell starts from the program's start values, on the same link.
        const int link = gTengi;
        korvall::test::resetRunState();
        gTengi = link;
    }

    // A box that closed gives the activation back to the main window through events.
    void settle()
    {
        QCoreApplication::processEvents();
        if (dud && QApplication::activeWindow() != dud.get()) {
            QApplication::setActiveWindow(dud.get());
            QCoreApplication::processEvents();
        }
    }
    // The user clicks into the window: its frame comes to the front.
    void front(QWidget *w)
    {
        settle();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            dud->mdiArea()->setActiveSubWindow(sub);
        else
            QApplication::setActiveWindow(w);
        settle();
    }
    void press(QWidget *top, const char *button)
    {
        auto *b = top ? top->findChild<QPushButton *>(QLatin1String(button)) : nullptr;
        if (!b) {
            ADD_FAILURE() << "no button " << button;
            return;
        }
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    void retype(QWidget *window, const char *field, const QString &text)
    {
        auto *edit = window->findChild<QLineEdit *>(QLatin1String(field));
        if (!edit) {
            ADD_FAILURE() << "no field " << field;
            return;
        }
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        edit->del();
        korvall::test::typeText(edit, text);
        QCoreApplication::processEvents();
    }
    // Types into a grid's cell as the user does, then a key that leaves it.
    static void typeCell(korvall::SpreadGrid *grid, int col, int row, const QString &text, Qt::Key leave)
    {
        grid->setFocus(Qt::MouseFocusReason);
        grid->setActiveCell(col, row);
        korvall::test::typeText(grid, text.left(1));
        if (text.size() > 1)
            korvall::test::typeText(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), leave);
        QCoreApplication::processEvents();
    }
    void clickTab(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }
    // The reasons dialog of a unit's deletion, shown on its own over the main window.
    static frmEydaFast *reasonsDialog()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<frmEydaFast *>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // The own parcel's unit 2301401 of part 01, opened as the hub opens it; null when it
    // did not open.
    FastMynd *openOwnUnit()
    {
        korvall::valuation::doors().LesaMatseiningu(kOwn, QStringLiteral("01"), QString(), QString(), 0, true,
                                                    QStringLiteral("2301401"), QStringLiteral("Matshlutar"));
        settle();
        return FastMynd::loaded();
    }
    // The base record opened last from the hub: its closing question keeps it, and
    // with it every working-data window opened before it, at the list's activation.
    bool baseRecordOnTop()
    {
        return openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); }) != nullptr;
    }

    // Selects a row of the hub and presses one of its buttons.
    QWidget *openFromHub(int row, const char *button, const std::function<QWidget *()> &loaded)
    {
        frmVMhl *hub = frmVMhl::loaded();
        if (!hub)
            return nullptr;
        front(hub);
        hub->sprVMhl()->setActiveCell(1, row);
        press(hub, button);
        return loaded();
    }

    // The land-parcel list comes to the front and its second row (L200101) is chosen.
    frmVLand *listOnOtherRow()
    {
        frmVLand *list = frmVLand::loaded();
        if (!list) {
            ADD_FAILURE() << "the land-parcel list is gone";
            return nullptr;
        }
        front(list);
        list->sprLand()->setActiveCell(1, 2);
        return list;
    }
    // "Matshlutar" on the list's other row: the hub shows L200101 from the register.
    bool otherHub()
    {
        frmVLand *list = listOnOtherRow();
        if (!list)
            return false;
        QTest::mouseClick(list->Command1(), Qt::LeftButton);
        settle();
        frmVMhl *hub = frmVMhl::loaded();
        if (!hub || hub->txtPLandnr()->text() != QStringLiteral("L") + kOther) {
            ADD_FAILURE() << "the hub of L" << kOther.toStdString() << " did not open";
            return false;
        }
        return true;
    }
    // The own parcel's hub closed ("Til baka"), then the other parcel's opened from the
    // list: a hub of its own, in the register's view.
    bool otherHubAlone()
    {
        if (frmVMhl *hub = frmVMhl::loaded()) {
            front(hub);
            press(hub, "butTilbaka");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (frmVMhl::loaded()) {
            ADD_FAILURE() << "the own parcel's hub did not close";
            return false;
        }
        return otherHub();
    }
    // "Breyta landeign" on the parcel menu of the list's fourth row: the parcel form of
    // L910101, which the demo user holds.
    frmStofn2 *parcelForm()
    {
        frmVLand *list = frmVLand::loaded();
        auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
        if (!list || !menu) {
            ADD_FAILURE() << "no land-parcel list or parcel menu";
            return nullptr;
        }
        front(list);
        korvall::SpreadGrid *rows = list->sprLand();
        const QPoint at = rows->cellRect(2, 4).center();
        QTest::mousePress(rows->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, at);
        QAction *breyta = dud->menuAction("mnuBreytaLod");
        if (!menu->isVisible() || !breyta || !breyta->isEnabled()) {
            ADD_FAILURE() << "no \"Breyta landeign\" on the parcel menu";
            menu->hide();
            return nullptr;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(breyta).center());
        settle();
        if (!frmStofn2::loaded())
            ADD_FAILURE() << "the parcel form of L910101 did not open";
        return frmStofn2::loaded();
    }
    // "&Vinnugrunnur" in the other parcel's hub; the case it found is kept for the check.
    void takeOther()
    {
        frmVMhl *hub = frmVMhl::loaded();
        if (!hub || !hub->butVinnug()->isEnabled()) {
            ADD_FAILURE() << "the hub offers no take";
            return;
        }
        front(hub);
        caseBeforeTake = gMalsnr;
        QTest::mouseClick(hub->butVinnug(), Qt::LeftButton);
        settle();
        caseAfterTake = gMalsnr;
    }
    // The list's "Skoða" on its second row: the register view of L200101 comes to the
    // front.
    void viewOtherRow()
    {
        frmVLand *list = listOnOtherRow();
        if (!list)
            return;
        QTest::mouseClick(list->Command3(), Qt::LeftButton);
        settle();
        if (frmLand::loaded())
            front(frmLand::loaded());
        else
            ADD_FAILURE() << "the register view of L" << kOther.toStdString() << " did not open";
    }
    // The base record's fee decided (the first choice) and "Staðfesta" pressed.
    void confirmBaseRecord(QWidget *w)
    {
        auto *fee = w->findChild<FeeFrame *>(QStringLiteral("frGjaldtaka"));
        if (!fee || !fee->isVisibleTo(w)) {
            ADD_FAILURE() << "the fee is not asked";
            return;
        }
        QTest::mouseClick(fee->opGjald(1), Qt::LeftButton);
        press(w, "butNyskra");
    }
    // The other parcel's take with r's write refused once, when only its hub is open.
    void takeOtherRefused(const TakeRefusal &r)
    {
        if (!otherHubAlone())
            return;
        server.script().refuseNth([code = r.code](int c) { return c == code; }, 1, r.sql, r.result);
        takeOther();
        EXPECT_GE(server.script().counted(), 1) << "the take never sent " << r.code;
        server.script().refuseNth({}, 0, 0, 0);
    }
    // The search window comes to the front and "Leita" searches the other parcel.
    void search()
    {
        frmLeit::Birta();
        frmLeit *leit = frmLeit::loaded();
        if (!leit) {
            ADD_FAILURE() << "the search window did not open";
            return;
        }
        settle();
        leit->txtPLandnr()->setFocus(Qt::MouseFocusReason);
        leit->txtPLandnr()->selectAll();
        leit->txtPLandnr()->del();
        korvall::test::typeText(leit->txtPLandnr(), kOther);
        QTest::mouseClick(leit->butLeita(), Qt::LeftButton);
        settle();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    // The case as the take found it and as it left it.
    int caseBeforeTake = -1;
    int caseAfterTake = -1;

private:
    korvall::worklists::WorklistsDoors m_worklists;
    korvall::valuation::ValuationDoors m_valuation;
    korvall::land::LandDoors m_land;
    korvall::buildingtable::BuildingTableDoors m_table;
    korvall::registerview::RegisterViewDoors m_view;
    korvall::groups::GroupsDoors m_groups;
    korvall::main::MainDoors m_main;
    korvall::usageunits::UsageUnitsDoors m_units;
    korvall::owners::OwnersDoors m_owners;
    korvall::delivery::DeliveryDoors m_delivery;
};

// The roads, each from the kept window's state.
std::vector<Road> roads();

// The windows a user reaches from the hub of a parcel taken into the working database
// (test_ownwork.cpp), and those of the owners' and the delivery's side
// (test_ownwork_owners.cpp).
std::vector<Window> windows();
std::vector<Window> ownersAndDeliveryWindows();

// The hub's "S&kráning" of the link records; "Teng&ja" on their common part, equal
// shares chosen (test_ownwork_owners.cpp).
QWidget *linkRecords(OwnWork &t);
bool openLinkPanel(OwnWork &t, QWidget *links);

} // namespace ownwork
