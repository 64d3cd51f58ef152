// A working-data window kept open (its closing question answered so that it stays)
// saves what the user typed on its own parcel and in the working database, whatever
// the user did meanwhile elsewhere: another row of the land-parcel list opened, another
// parcel's hub taken, its take refused at any write, released, a new search. Each cell
// of the table walks the real windows on the demo register from the login's state: the
// hub of L200102 taken into the working database, the window opened from it with a
// change, kept open as a list comes to the front, the road, then the window's own save.
// The server's log says for each write which parcel it names and where it landed.
//
// A road that would take the working database from under the window is refused with
// a box naming the window, and nothing is switched; a road that only moves the
// selection goes on, and the save still names the window's own parcel; a take that
// ends without a take leaves the case as it found it (no save of these windows names
// a case of its own).
#include "addtengi.h"
#include "boxes.h"
#include "buildingtabledoors.h"
#include "databaseowner.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "feeframe.h"
#include "frmbrein.h"
#include "frmeydafast.h"
#include "frmland.h"
#include "frmlandrett.h"
#include "frmleit.h"
#include "frmleit2.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmsamruni.h"
#include "frmsbygg.h"
#include "frmshlun.h"
#include "frmsmhl.h"
#include "frmsplan.h"
#include "frmstofn2.h"
#include "frmvland.h"
#include "frmvland2.h"
#include "frmvmhl.h"
#include "groupdemowalk.h"
#include "groupsdoors.h"
#include "hubdemowalk.h"
#include "landdoors.h"
#include "linkfixture.h"
#include "maindoors.h"
#include "maskededit.h"
#include "notandarettindi.h"
#include "registerviewdoors.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "typing.h"
#include "usageunitsdoors.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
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
const QString kOwn = QStringLiteral("200102");
const QString kOther = QStringLiteral("200101");
constexpr int kOwnCase = 4711;

// The test's own rules, ahead of the demo's: the search for 200102 lists more parcels
// after it (two of its street, and L910101, whose parcel form the demo user holds);
// each parcel's state names a case; the other parcel has a part and a register line,
// also in the working database (the take of 200102 brought it along).
const QString kRules = QStringLiteral(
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
QString captionOf(const QWidget *w)
{
    const auto *frame = qobject_cast<const QMdiSubWindow *>(w->parentWidget());
    QString text = frame ? frame->windowTitle() : w->windowTitle();
    text.remove(QLatin1String("[*]"));
    return text.isEmpty() ? w->objectName() : text;
}

QString logLine(const korvall::fake::LoggedRequest &r)
{
    const QString db = r.database.isEmpty() ? QStringLiteral("-") : r.database;
    return QStringLiteral("[db%1] %2 %3").arg(db).arg(r.code).arg(r.payload);
}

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
        korvall::usageunits::doors() = m_units;
        LinkTest::TearDown();
    }

public:
    using korvall::test::LinkTest::server;

    // The demo user's hub of L200102 in the working database, the server at it as the
    // take leaves a real one (the take itself puts the link there), keepRules in force.
    void startCell(const QString &keepRules)
    {
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error, kRules + keepRules)) << error.toStdString();
        korvall::worklists::registerDoors();
        korvall::valuation::registerDoors();
        korvall::land::registerDoors();
        korvall::buildingtable::registerDoors();
        korvall::registerview::registerDoors();
        korvall::groups::registerDoors();
        korvall::main::registerDoors();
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
};

// The windows a user reaches from the hub of a parcel taken into the working database.
std::vector<Window> windows()
{
    const QString own01 = kOwn + QStringLiteral(";01;");
    return {
        {"the base record (frmSMhl), its fee not decided",
         [](OwnWork &t) {
             QWidget *w = t.openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); });
             if (w)
                 t.retype(w, "txtTexti", QStringLiteral("Einbýlishús með sólstofu"));
             return w;
         },
         [] { return frmSMhl::loaded(); }, QString(),
         [](OwnWork &t, QWidget *w) {
             auto *fee = w->findChild<FeeFrame *>(QStringLiteral("frGjaldtaka"));
             if (!fee || !fee->isVisibleTo(w)) {
                 ADD_FAILURE() << "the fee is not asked";
                 return;
             }
             QTest::mouseClick(fee->opGjald(1), Qt::LeftButton);
             t.press(w, "butNyskra");
         },
         {{559, own01}, {389, own01}}},
        {"the surface (frmSPlan), its save refused while kept",
         [](OwnWork &t) {
             QWidget *w = t.openFromHub(Flotur, "butSkra", [] { return frmSPlan::loaded(); });
             if (w)
                 t.retype(w, "txtFFlm", QStringLiteral("130"));
             return w;
         },
         [] { return frmSPlan::loaded(); },
         QStringLiteral("when 583 prefix \"200102;03;\"\n  status result=0 sql=692\n"),
         [](OwnWork &t, QWidget *w) { t.press(w, "butSam"); }, {{583, kOwn + QStringLiteral(";03;")}}},
        {"the benefits (frmSHlun), its save refused while kept",
         [](OwnWork &t) {
             QWidget *w = t.openFromHub(Hlunnindi, "butSkra", [] { return frmSHlun::loaded(); });
             if (w)
                 t.retype(w, "txtFGrunmat", QStringLiteral("1400000"));
             return w;
         },
         [] { return frmSHlun::loaded(); },
         QStringLiteral("when 568 prefix \"200102;04;\"\n  status result=0 sql=692\n"),
         [](OwnWork &t, QWidget *w) { t.press(w, "butSam"); }, {{568, kOwn + QStringLiteral(";04;")}}},
        {"the land rights (frmLandRett), its save refused while kept",
         [](OwnWork &t) {
             // No record yet: Yes creates it.
             t.boxes->answer(6);
             QWidget *w = t.openFromHub(Landrettindi, "butSkra", [] { return frmLandRett::loaded(); });
             if (w)
                 t.retype(w, "txtFFlm", QStringLiteral("1200"));
             return w;
         },
         [] { return frmLandRett::loaded(); },
         QStringLiteral("when 755 prefix \"200102;05;\"\n  status result=0 sql=692\n"),
         // Never inserted while kept: the save inserts the record.
         [](OwnWork &t, QWidget *w) { t.press(w, "butSam"); }, {{755, kOwn + QStringLiteral(";05;")}}},
        {"the building part (frmSBygg), under the base record kept",
         [](OwnWork &t) {
             QWidget *w = t.openFromHub(Hus, "butSkra", [] { return frmSBygg::loaded(); });
             if (!w)
                 return w;
             t.retype(w, "txtFUtvm2", QStringLiteral("150"));
             if (!t.openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); }))
                 return static_cast<QWidget *>(nullptr);
             return frmSBygg::loaded() ? static_cast<QWidget *>(frmSBygg::loaded()) : nullptr;
         },
         [] { return frmSBygg::loaded(); }, QString(), [](OwnWork &t, QWidget *w) { t.press(w, "butBreyta"); },
         {{422, own01}}},
        {"the unit (FastMynd) with its link units, under the base record kept",
         [](OwnWork &t) -> QWidget * {
             korvall::valuation::doors().LesaMatseiningu(kOwn, QStringLiteral("01"), QString(), QString(), 0, true,
                                                         QStringLiteral("2301401"), QStringLiteral("Matshlutar"));
             t.settle();
             if (!FastMynd::loaded())
                 return nullptr;
             if (!t.openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); }))
                 return nullptr;
             return FastMynd::loaded();
         },
         [] { return FastMynd::loaded(); }, QString(),
         [](OwnWork &t, QWidget *w) {
             // "&Tengja": the storage room 01 00 02 linked to the unit.
             korvall::test::WhenModal<AddTengi> add([](AddTengi &d) {
                 auto *field = d.findChild<QLineEdit *>(QStringLiteral("MhlTxt"));
                 field->setFocus();
                 korvall::test::typeText(field, QStringLiteral("0002"));
                 QTest::keyClick(field, Qt::Key_Return);
             });
             t.press(w, "cmdTengja");
             EXPECT_EQ(add.shown(), 1);
         },
         {{177, kOwn + QStringLiteral("010002")}, {571, own01}, {574, kOwn + QStringLiteral("010002")}}},
        // The building part's usage units: the first line's area typed (stored as the
        // focus leaves for the hub); the save is a line of the valuation-data page.
        {"the usage units (frmBRein), under the base record kept",
         [](OwnWork &t) -> QWidget * {
             QWidget *part = t.openFromHub(Hus, "butSkra", [] { return frmSBygg::loaded(); });
             if (!part)
                 return nullptr;
             t.press(part, "butRein");
             frmBRein *units = frmBRein::loaded();
             if (!units)
                 return nullptr;
             OwnWork::typeCell(units->sprVNot(), frmBRein::VN_FLATARMAL, 1, QStringLiteral("96"), Qt::Key_Tab);
             if (!t.baseRecordOnTop())
                 return nullptr;
             return frmBRein::loaded();
         },
         [] { return frmBRein::loaded(); }, QString(),
         [](OwnWork &t, QWidget *w) {
             auto *units = static_cast<frmBRein *>(w);
             t.clickTab(units->tabRein(), 1);
             OwnWork::typeCell(units->sprBMat(), frmBRein::BM_HERB, 1, QStringLiteral("4"), Qt::Key_Down);
         },
         {{421, QStringLiteral("1;") + own01 + QStringLiteral("0001;")}}},
        // The garage's registration table: its description's floors typed, sent by
        // "Stað&festa".
        {"the building table (frmNyRein), its description, under the base record kept",
         [](OwnWork &t) -> QWidget * {
             frmNyRein *table = qobject_cast<frmNyRein *>(
                 t.openFromHub(Bilskur, "butSkra", [] { return static_cast<QWidget *>(frmNyRein::loaded()); }));
             if (!table)
                 return nullptr;
             t.clickTab(table->tabLysing(), 0);
             t.clickTab(table->tabBygg(), 1);
             t.retype(table, "txtIFjhaed", QStringLiteral("2"));
             if (!t.baseRecordOnTop())
                 return nullptr;
             return frmNyRein::loaded();
         },
         [] { return frmNyRein::loaded(); }, QString(),
         [](OwnWork &t, QWidget *w) { t.press(w, "butMannv"); }, {{418, kOwn + QStringLiteral(";02;")}}},
        // The reasons of the own unit's deletion ("Eyða matseiningu" in the unit window),
        // "Annað" with its explanation typed.
        {"the reasons of a unit's deletion (frmEydaFast), under the base record kept",
         [](OwnWork &t) -> QWidget * {
             korvall::valuation::doors().LesaMatseiningu(kOwn, QStringLiteral("01"), QString(), QString(), 0, true,
                                                         QStringLiteral("2301401"), QStringLiteral("Matshlutar"));
             t.settle();
             if (!FastMynd::loaded())
                 return nullptr;
             t.front(FastMynd::loaded());
             t.boxes->answer(6);
             t.press(FastMynd::loaded(), "DelFasteCMD");
             frmEydaFast *reasons = OwnWork::reasonsDialog();
             if (!reasons)
                 return nullptr;
             t.front(reasons);
             auto *other = reasons->findChild<QRadioButton *>(QStringLiteral("Option1_5"));
             if (!other)
                 return nullptr;
             QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
             t.retype(reasons, "txtPAnnad", QStringLiteral("flutt"));
             if (!t.baseRecordOnTop())
                 return nullptr;
             return OwnWork::reasonsDialog();
         },
         [] { return static_cast<QWidget *>(OwnWork::reasonsDialog()); }, QString(),
         [](OwnWork &t, QWidget *w) { t.press(w, "butSkyrr_1"); }, {{592, kOwn + QStringLiteral(";2301401;5;flutt;")}}},
        // Not in the table: the modal dialogs of this side, which hold the program while
        // they are open, so no road can run under them: the new floor-unit number
        // (frmNyhaed, from the usage units' "Ný nr"), the reason of a block of new unit
        // numbers (frmskyring, from the table's "&Nýtt matsnr.") and the reasons dialog
        // in its forming mode (frmEydaFast from a new unit's confirmation).
        {"the parcel form of L910101 (frmStofn2), from the list",
         [](OwnWork &t) -> QWidget * {
             frmStofn2 *w = t.parcelForm();
             if (w)
                 t.retype(w, "txtFFlmal", QStringLiteral("820"));
             return w;
         },
         [] { return frmStofn2::loaded(); }, QString(), [](OwnWork &t, QWidget *w) { t.press(w, "butLandnr_2"); },
         {{293, QStringLiteral("910101;")}, {638, QStringLiteral("910101;")}, {836, QStringLiteral(";;4455001;910101;")}},
         true},
    };
}

// The roads, each from the kept window's state.
std::vector<Road> roads()
{
    std::vector<Road> out{
        {"no road (the save as soon as it was kept)", [](OwnWork &) {}},
        {"the land-parcel list's \"Matshlutar\" on another row", [](OwnWork &t) { t.otherHub(); }},
        {"the land-parcel list's \"Skoða\" on another row",
         [](OwnWork &t) {
             frmVLand *list = t.listOnOtherRow();
             if (!list)
                 return;
             QTest::mouseClick(list->Command3(), Qt::LeftButton);
             t.settle();
             // The register view of the other parcel comes to the front.
             if (frmLand::loaded())
                 t.front(frmLand::loaded());
             else
                 ADD_FAILURE() << "the register view of L" << kOther.toStdString() << " did not open";
         }},
        {"the hub closed, another parcel's hub taken (\"&Vinnugrunnur\")",
         [](OwnWork &t) {
             if (t.otherHubAlone())
                 t.takeOther();
         }},
    };
    const struct
    {
        int code;
        int sql;
        int result;
        const char *name;
    } refusals[] = {
        {107, -1, 0, "the hub closed, another parcel's take refused at 107 (SQL -1), then \"Leita\""},
        {107, 0, 5, "the hub closed, another parcel's take refused at 107 (result 5), then \"Leita\""},
        {723, -1, 0, "the hub closed, another parcel's take refused at 723 (SQL -1), then \"Leita\""},
        {723, 0, 5, "the hub closed, another parcel's take refused at 723 (result 5), then \"Leita\""},
        {722, -1, 0, "the hub closed, another parcel's take refused at 722 (SQL -1), then \"Leita\""},
        {722, 0, 5, "the hub closed, another parcel's take refused at 722 (result 5), then \"Leita\""},
    };
    for (const auto &r : refusals) {
        out.push_back({r.name,
                       [r](OwnWork &t) {
                           if (!t.otherHubAlone())
                               return;
                           t.server.script().refuseNth([code = r.code](int c) { return c == code; }, 1, r.sql,
                                                       r.result);
                           t.takeOther();
                           EXPECT_GE(t.server.script().counted(), 1) << "the take never sent " << r.code;
                           t.server.script().refuseNth({}, 0, 0, 0);
                           t.search();
                       },
                       true});
    }
    out.push_back({"the hub closed, another parcel's hub taken and released (\"&Hætta við skráningu\")",
                   [](OwnWork &t) {
                       if (!t.otherHubAlone())
                           return;
                       t.takeOther();
                       frmVMhl *hub = frmVMhl::loaded();
                       if (!hub || !hub->butHenda()->isVisible()) {
                           ADD_FAILURE() << "the other parcel was not taken";
                           return;
                       }
                       t.boxes->answer(6);
                       QTest::mouseClick(hub->butHenda(), Qt::LeftButton);
                       t.settle();
                   }});
    out.push_back({"the search window's \"Leita\"", [](OwnWork &t) { t.search(); }});
    out.push_back({"the merger's parcel picker (\"Bæta við\" from L910101's parcel form)", [](OwnWork &t) {
                       frmStofn2 *form = t.parcelForm();
                       if (!form)
                           return;
                       // "Sa&meina landeignir", "Bæta við": the picker's search for 200103,
                       // its row taken; the merger then left by "Til baka".
                       korvall::test::WhenShownNamed search("frmLeit2", [](QWidget &w) {
                           auto &leit = static_cast<frmLeit2 &>(w);
                           korvall::test::typeText(leit.txtPLandnr(), QStringLiteral("200103"));
                           QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
                           // A search refused leaves the picker: the user closes it.
                           if (w.isVisible())
                               w.close();
                       });
                       korvall::test::WhenShownNamed picker("frmVLand2", [](QWidget &w) {
                           auto &p = static_cast<frmVLand2 &>(w);
                           p.sprLand()->setActiveCell(4, 1);
                           QTest::mouseClick(p.Command1(), Qt::LeftButton);
                       });
                       korvall::test::WhenModal<frmSamruni> merger([](frmSamruni &w) {
                           QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdBaetaVid")), Qt::LeftButton);
                           QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton);
                       });
                       t.press(form, "cmdSameina");
                       EXPECT_EQ(merger.shown(), 1) << "the merger did not open";
                       EXPECT_EQ(search.shown(), 1) << "the picker did not open";
                   },
                   false, true});
    out.push_back({"the garage's table, its register view (\"Skoða í Fasteignaskrá\") in front", [](OwnWork &t) {
                       // The garage's part carries the table flag: "&Skráning" opens its table.
                       QWidget *table = t.openFromHub(Bilskur, "butSkra", [] { return frmNyRein::loaded(); });
                       if (!table) {
                           ADD_FAILURE() << "the garage's table did not open; boxes: "
                                         << t.boxes->texts().join(QLatin1String(" | ")).toStdString();
                           return;
                       }
                       QTest::mouseClick(frmNyRein::loaded()->skraningILF(), Qt::LeftButton);
                       t.settle();
                       if (frmNyRein2 *view = frmNyRein2::loaded())
                           t.front(view);
                       else
                           ADD_FAILURE() << "the register view did not open";
                   },
                   false, true});
    return out;
}

TEST_F(OwnWork, AKeptWindowSavesOnItsOwnParcelCaseAndDatabaseWhateverRoadMovedTheSelection)
{
    const QString refusalText = QStringLiteral(
        "er opinn á vinnugrunni. Ljúktu við hann eða lokaðu honum áður en skipt er yfir í matsgrunn.");
    for (const Window &win : windows()) {
        for (const Road &road : roads()) {
            if (win.parcelForm && road.notForParcelForm)
                continue;
            SCOPED_TRACE(std::string(win.name) + " × " + road.name);
            endCell();
            ASSERT_NO_FATAL_FAILURE(startCell(win.keepRules));
            QWidget *window = win.open(*this);
            ASSERT_TRUE(window && window->isVisible()) << "the window did not open";
            settle();

            // The list comes to the front: the window's closing question keeps it.
            frmVLand *list = frmVLand::loaded();
            ASSERT_TRUE(list);
            front(list);
            ASSERT_EQ(win.loaded(), window) << "the list's activation closed the window";
            const QString caption = captionOf(window);

            server.clearLog();
            boxes->clear();
            caseBeforeTake = caseAfterTake = -1;
            road.walk(*this);
            settle();
            const QList<korvall::fake::LoggedRequest> roadSent = server.requests();
            const QStringList roadBoxes = boxes->texts();
            if (road.takeRefused && caseBeforeTake >= 0 && caseAfterTake != caseBeforeTake)
                ADD_FAILURE() << "the take that did not happen left the case " << caseAfterTake << ", not the "
                              << caseBeforeTake << " it found";
            if (win.loaded() != window || !window->isVisible()) {
                ADD_FAILURE() << (win.loaded() == window ? "the road hid the window" : "the road closed the window")
                              << "; boxes: "
                              << roadBoxes.join(QLatin1String(" | ")).toStdString();
                continue;
            }
            // Refused with the window named: nothing was switched under it.
            const bool refused = std::any_of(roadBoxes.cbegin(), roadBoxes.cend(), [&](const QString &b) {
                return b.contains(QStringLiteral("„%1“").arg(caption))
                       && (b.contains(refusalText) || b.contains(QStringLiteral("opnir á vinnugrunni")));
            });
            if (refused) {
                for (const korvall::fake::LoggedRequest &r : roadSent)
                    if (r.code == 109 && r.payload.trimmed() == QStringLiteral("0"))
                        ADD_FAILURE() << "refused, yet the road switched to the register";
                EXPECT_EQ(gGagnagrunnur, 1) << "refused, yet the road left the working database";
            }

            // The window's own save, under the plain rules.
            QString error;
            ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error, kRules)) << error.toStdString();
            server.clearLog();
            boxes->clear();
            front(window);
            win.save(*this, window);
            const QList<korvall::fake::LoggedRequest> saved = server.requests();
            QStringList log;
            for (const korvall::fake::LoggedRequest &r : saved)
                log << logLine(r);
            for (const Write &w : win.writes) {
                bool found = false;
                for (const korvall::fake::LoggedRequest &r : saved) {
                    if (r.code != w.code)
                        continue;
                    found = true;
                    if (!r.payload.startsWith(w.key) || r.database != QStringLiteral("1"))
                        ADD_FAILURE() << "the save sent " << logLine(r).toStdString() << ", not on " << w.key.toStdString()
                                      << " in the working database [db1]";
                }
                if (!found)
                    ADD_FAILURE() << "the save sent no " << w.code << "; sent: "
                                  << log.join(QLatin1String(" | ")).toStdString()
                                  << "; boxes: " << boxes->texts().join(QLatin1String(" | ")).toStdString();
            }
        }
    }
}

} // namespace ownwork
