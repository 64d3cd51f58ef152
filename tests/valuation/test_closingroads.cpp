// Every road that closes a window which asks before it drops a change: "Til baka", Esc,
// the frame's close box, the window's own close, a close event from the window system,
// Ctrl+F4, the frame's menu and the main window's quit. Each asks what "Til baka" asks
// and, with the same answer, sends what "Til baka" sends and leaves the window as
// "Til baka" leaves it; the quit then ends the run (999) or, with the window kept, goes on.
// The windows: the parcel form (frmStofn2), the base record (frmSMhl), the land rights
// (frmLandRett), the surface (frmSPlan) and the hub (frmVMhl).
#include "boxes.h"
#include "closingroads.h"
#include "dud.h"
#include "faerslur.h"
#include "frmlandrett.h"
#include "frmsmhl.h"
#include "frmsplan.h"
#include "frmstofn2.h"
#include "frmvmhl.h"
#include "hubrows.h"
#include "hubstandin.h"
#include "landdoors.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "mathead.h"
#include "matshlutiflotur.h"
#include "matshlutilandrettindi.h"
#include "matshlutistofn.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "pickertarget.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "windowhelpers.h"
#include "windowrefs.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;

const QString kLandnr = QStringLiteral("100200");

class ClosingRoads;
QWidget *openParcel(ClosingRoads &t);
QWidget *openBaseRecord(ClosingRoads &t);
QWidget *openLandRights(ClosingRoads &t);
QWidget *openSurface(ClosingRoads &t);
QWidget *openHub(ClosingRoads &t);

class ClosingRoads : public korvall::test::LinkTest
{
    friend QWidget *openParcel(ClosingRoads &t);
    friend QWidget *openBaseRecord(ClosingRoads &t);
    friend QWidget *openLandRights(ClosingRoads &t);
    friend QWidget *openSurface(ClosingRoads &t);
    friend QWidget *openHub(ClosingRoads &t);

protected:
    // A window that asks before it drops a change, opened with a change pending.
    struct Window
    {
        const char *name;
        std::function<QWidget *(ClosingRoads &)> openChanged;
        std::function<QWidget *()> loaded;
        QString question;
        // The answer given (0: none) and whether the window is then kept open.
        int answer;
        bool keeps;
        // Rules for the requests the answer makes (a save refused, say).
        std::function<void(korvall::fake::FakeServer &)> rules;
        // What "Til baka" itself must send, when the case says (empty: not checked).
        QStringList sends = {};
        // The reloads of the hub and the land list it must make (empty: not checked).
        QStringList reloads = {};
    };

    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 321;
        gGagnagrunnur = 1;
        gMaBreyta = 1;
        gMaBreytaGognum = 1;
        gLandnr = kLandnr;
        gBirtLandnr = QStringLiteral("L100200");
        gLandeignHeiti = QStringLiteral("Sandvellir");
        gSvfnByggd = QStringLiteral("100001");
        gLodarnr = QStringLiteral("00000010");
        gValidHeitinr = QStringLiteral("4455");
        gDateSign = QStringLiteral(".");
        Notandarettindi = UserRights();
        m_land = korvall::land::doors();
        m_valuation = korvall::valuation::doors();
        m_worklists = korvall::worklists::doors();
        korvall::land::registerDoors();
        korvall::valuation::registerDoors();
        // The hub and the land list stand in: their reloads are counted, not sent.
        korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int mode, bool) {
            hubReloads << QStringLiteral("%1;%2").arg(landnr).arg(mode);
        };
        korvall::worklists::doors().ListaHamur = [](int32_t) {};
        korvall::worklists::doors().FjarlaegjaLandeignUrLista = [this](const QString &shown) {
            hubReloads << QStringLiteral("removed ") + shown;
        };
        hub = std::make_unique<korvall::test::HubStandIn>();
        korvall::worklists::doors().frmVMhl = [stand = hub.get()]() -> korvall::worklists::HubWindow * {
            return stand;
        };
        korvall::SpreadGrid *grid = hub->sprVMhl();
        grid->setMaxCols(12);
        grid->setMaxRows(2);
        grid->setText(1, 1, QStringLiteral("01"));
        grid->setText(5, 1, QStringLiteral("M"));
        grid->setText(7, 1, kLandnr);
        grid->setActiveCell(1, 1);
    }

    void TearDown() override
    {
        endMain();
        korvall::land::doors() = m_land;
        korvall::valuation::doors() = m_valuation;
        korvall::worklists::doors() = m_worklists;
        hub.reset();
        gStofnHamur = 0;
        gStofnFormid = nullptr;
        gVidtakandi = PickerTarget();
        gValidKodi = 0;
        gValidTexti.clear();
        gFaerslaBreytt = 0;
        gFjoldiMhl = 0;
        gReitBreytt = 0;
        gVistunarkodiStofn = 0;
        gVistunarkodiFlotur = 0;
        gVistunarkodiLandrettindi = 0;
        MatshlutiStofn = Matshlutastofn();
        MatshlutiFlotur = Flotfaersla();
        MatshlutiLandrettindi = Landrettindafaersla();
        Notandarettindi = UserRights();
        gValidHeitinr.clear();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // A main window of its own for each case: its quit ends the run once.
    void startMain()
    {
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        dud = std::make_unique<Dud>();
        dud->show();
        korvall::setMainWindowHooks(dud.get());
        settle();
    }
    void endMain()
    {
        frmStofn2::unloadWindow();
        frmSMhl::unloadWindow();
        frmLandRett::unloadWindow();
        frmSPlan::unloadWindow();
        frmVMhl::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.reset();
    }
    void settle()
    {
        QCoreApplication::processEvents();
        if (dud && QApplication::activeWindow() != dud.get()) {
            QApplication::setActiveWindow(dud.get());
            QCoreApplication::processEvents();
        }
    }
    // Types over a field's text as the user does and leaves it for another control.
    void retype(QWidget *window, const char *field, const QString &text, const char *to)
    {
        auto *edit = window->findChild<QLineEdit *>(QLatin1String(field));
        ASSERT_TRUE(edit) << field;
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        edit->del();
        korvall::test::typeText(edit, text);
        if (auto *next = window->findChild<QWidget *>(QLatin1String(to)))
            next->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    // Closes the window by the road, answering its question with answer.
    Outcome close(Road road, QWidget *window, const std::function<QWidget *()> &loaded, int answer)
    {
        server.clearLog();
        boxes->clear();
        hubReloads.clear();
        if (answer)
            boxes->answer(answer);
        Outcome out;
        auto *button = window->findChild<QPushButton *>(QStringLiteral("butTilbaka"));
        QWidget *keys = window->focusWidget() ? window->focusWidget() : window;
        out.ended = korvall::test::takeRoad(road, window, button, keys, dud.get());
        settle();
        out.boxes = boxes->texts();
        out.sent = server.requestLines();
        out.hubReloads = hubReloads;
        QWidget *now = loaded();
        out.open = now && now->isVisible();
        return out;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    std::unique_ptr<korvall::test::HubStandIn> hub;
    QStringList hubReloads;

private:
    korvall::land::LandDoors m_land;
    korvall::valuation::ValuationDoors m_valuation;
    korvall::worklists::WorklistsDoors m_worklists;
};

QWidget *openParcel(ClosingRoads &t)
{
    t.server.on(315, "GERDLODAR;").reply({"A;Annað;", "L;Lóð;"});
    t.server.on(291, "321;Gestir;").reply({"Jón Jónsson"});
    gStofnHamur = -1;
    gMalsnr = 0;
    gAdgerdKodi = 0;
    gStofnFormid = nullptr;
    korvall::land::doors().frmStofn2();
    frmStofn2 *w = frmStofn2::loaded();
    if (!w)
        return nullptr;
    w->setjaLandnr(QStringLiteral("123456"), QStringLiteral("L123456"));
    gReitBreytt = -1;
    t.retype(w, "txtLodnr", QStringLiteral("12"), "txtHeita");
    return w;
}

QWidget *openBaseRecord(ClosingRoads &t)
{
    t.server.on(160, "10020001;1;")
        .reply({"100200;01;2024-03-05 14:07:00;4455;2;2;AM;M;4;310;Íbúðarhús;17;55;05/03/2024;Sandvellir 1;x;1;"
                "a18;a19;"});
    gFjoldiMhl = 1;
    QWidget *w = korvall::openWindowDoor(korvall::valuation::doors().OpnaMatshluta, QStringLiteral("Matshluti"),
                                         QString(), kLandnr, QStringLiteral("01"), -1);
    t.settle();
    if (!w)
        return nullptr;
    t.retype(w, "txtTexti", QStringLiteral("Breytt"), "txtPHeinum");
    return w;
}

QWidget *openLandRights(ClosingRoads &t)
{
    t.server.on(684, "4455;").reply({"Sandvellir 1"});
    t.server.on(753, "100200;05;1;").reply({"100200;05;12/03/2021;0017;05/03/2024 14:07;23;1250.5;ha;1500;"});
    korvall::valuation::doors().OpnaLandrettindi(kLandnr, QStringLiteral("05"), UPPFAERA_LANDRETTINDI);
    t.settle();
    QWidget *w = frmLandRett::loaded();
    if (!w)
        return nullptr;
    t.retype(w, "txtFFlm", QStringLiteral("9"), "cmbEining");
    return w;
}

QWidget *openSurface(ClosingRoads &t)
{
    t.server.on(662, "100200;01;").reply({"100200;01;ha;2,5;05/03/2024;G;0;17;23;0;0;1500;0;"});
    korvall::valuation::doors().OpnaFlot(kLandnr, QStringLiteral("01"), UPPFAERA_RAEKTUN);
    t.settle();
    QWidget *w = frmSPlan::loaded();
    if (!w)
        return nullptr;
    t.retype(w, "txtFFlm", QStringLiteral("3"), "butTilbaka");
    return w;
}

// The hub of the parcel held in the working database, a division number typed into
// the part's row and taken in with Enter: the row is not left, so nothing is saved yet.
QWidget *openHub(ClosingRoads &t)
{
    korvall::worklists::registerDoors();
    korvall::worklists::doors().UppfaeraLandeignalista = [&t](const QString &landnr) {
        t.hubReloads << QStringLiteral("list ") + landnr;
    };
    t.server.on(660).reply({"01;1;310;M;Íbúðarhús;2024-03-05;4455;4455;Sandvellir;1;1234.5;12;33.3333;1;R;100200;0;"});
    frmVMhl::instance();
    gGagnagrunnur = 1;
    gMaBreytaGognum = 1;
    gMalsnr = 12;
    BirtaMatshluta(kLandnr, 1, false);
    t.settle();
    frmVMhl *w = frmVMhl::loaded();
    if (!w)
        return nullptr;
    auto *grid = w->findChild<korvall::SpreadGrid *>(QStringLiteral("sprVMhl"));
    if (!grid)
        return nullptr;
    grid->setFocus(Qt::MouseFocusReason);
    grid->setActiveCell(korvall::worklists::HubCol::Skiptitala, 1);
    QCoreApplication::processEvents();
    for (const char c : {'7', '7'})
        QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    if (gFaerslaBreytt != korvall::worklists::HubCol::Skiptitala)
        return nullptr;
    return w;
}

} // namespace

// Each road with a pending change asks what "Til baka" asks and, with the same answer,
// sends what it sends and leaves the window as it leaves it (the button is the
// reference, and its own outcome is checked).
TEST_F(ClosingRoads, EveryRoadRunsTheClosingStepOfTilBaka)
{
    const auto noFee = [](korvall::fake::FakeServer &s) { s.on(390).prefix().result(100); };
    const QString parcelQuestion = QStringLiteral("Hætta við breytingar ?");
    const QString baseQuestion = QStringLiteral("Færslu hefur verið breytt, geyma breytingar ?");
    const QString partQuestion = QStringLiteral("Færslu breytt, geyma breytingar ?");
    const std::vector<Window> windows{
        {"parcel, Yes drops the change", openParcel, [] { return frmStofn2::loaded(); }, parcelQuestion, 6, false,
         {}},
        {"parcel, No keeps the window", openParcel, [] { return frmStofn2::loaded(); }, parcelQuestion, 7, true, {}},
        {"base record, No drops the change", openBaseRecord, [] { return frmSMhl::loaded(); }, baseQuestion, 7, false,
         noFee},
        {"base record, Yes with the save refused keeps the window", openBaseRecord, [] { return frmSMhl::loaded(); },
         baseQuestion, 6, true,
         [noFee](korvall::fake::FakeServer &s) {
             noFee(s);
             s.on(559).prefix().result(2);
         }},
        {"base record, the fee not decided keeps the window", openBaseRecord, [] { return frmSMhl::loaded(); },
         QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku"), 0, true,
         [](korvall::fake::FakeServer &s) {
             Notandarettindi.GJALDTAKA = -1;
             // A registered decision of neither letter leaves both options clear.
             s.on(390, "100200;01;").reply({"X;N;;0;"});
         }},
        {"land rights, No drops the change", openLandRights, [] { return frmLandRett::loaded(); }, partQuestion, 7,
         false, {}},
        {"land rights, Yes saves and keeps the window", openLandRights, [] { return frmLandRett::loaded(); },
         partQuestion, 6, true, [](korvall::fake::FakeServer &s) { s.on(756); }},
        {"surface, No drops the change", openSurface, [] { return frmSPlan::loaded(); }, partQuestion, 7, false, {}},
        {"surface, Yes with the save refused keeps the window", openSurface, [] { return frmSPlan::loaded(); },
         partQuestion, 6, true, [](korvall::fake::FakeServer &s) { s.on(583).sql(692); }},
        // The hub asks nothing: its typed division number is saved in the working
        // database before the switch back, and the land list is reloaded after it.
        {"hub, a division number typed", openHub, [] { return frmVMhl::loaded(); }, QString(), 0, false,
         [](korvall::fake::FakeServer &s) {
             s.on(611);
             s.on(109);
         },
         {QStringLiteral("611\t0\tUpdate tmat:mhl set skm3 = 77 where landnr= 100200 and mhlnr = '01'"),
          QStringLiteral("109\t0\t0")},
         {QStringLiteral("list 100200")}},
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        Outcome reference;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            server.clearRules();
            server.on(999);
            Notandarettindi = UserRights();
            if (w.rules)
                w.rules(server);
            startMain();
            QWidget *window = w.openChanged(*this);
            ASSERT_TRUE(window);
            ASSERT_TRUE(window->isVisible());
            if (!korvall::test::roadApplies(r.road, window)) {
                endMain();
                continue;
            }
            const Outcome got = close(r.road, window, w.loaded, w.answer);
            if (r.road == Road::Button) {
                reference = got;
                if (w.question.isEmpty()) {
                    EXPECT_TRUE(got.boxes.isEmpty()) << got;
                } else {
                    ASSERT_FALSE(got.boxes.isEmpty());
                    EXPECT_EQ(got.boxes.first(), w.question);
                }
                if (!w.sends.isEmpty())
                    EXPECT_EQ(got.sent, w.sends) << got;
                if (!w.reloads.isEmpty())
                    EXPECT_EQ(got.hubReloads, w.reloads) << got;
                EXPECT_EQ(got.open, w.keeps) << got;
                EXPECT_FALSE(got.ended);
            } else {
                Outcome expected = reference;
                if (r.road == Road::Quit && !reference.open) {
                    // The window gone, the run ends as the quit ends it.
                    expected.sent << QStringLiteral("999\t0\t");
                    expected.ended = true;
                }
                EXPECT_EQ(got, expected);
            }
            endMain();
        }
    }
}
