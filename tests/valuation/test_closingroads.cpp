// Every road that closes a window holding a change the user made: its cancel button
// ("Til baka"), Esc, the frame's close box, the window's own close, a close event from
// the window system, Ctrl+F4, the frame's menu, the main window's quit and a list
// brought to the front. Each asks what the cancel button asks and, with the same
// answer, sends what it sends and leaves the window as it leaves it; the quit then
// ends the run (999) or, with the window kept, goes on.
// The windows: the parcel form (frmStofn2), the base record (frmSMhl), the land rights
// (frmLandRett), the surface (frmSPlan), the hub (frmVMhl), the benefits (frmSHlun),
// the building part (frmSBygg), the unit window (FastMynd), the stage picker
// (FrmMhlEiningarLF) and the reasons dialog (frmEydaFast).
#include "boxes.h"
#include "buildingpartfixture.h"
#include "closingroads.h"
#include "databaseowner.h"
#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "feeframe.h"
#include "frmeydafast.h"
#include "frmlandrett.h"
#include "frmleit.h"
#include "frmmhleiningarlf.h"
#include "frmsbygg.h"
#include "frmshlun.h"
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
#include "matseining.h"
#include "matshlutiflotur.h"
#include "matshlutihlunnindi.h"
#include "matshlutilandrettindi.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "pickertarget.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "usercontrols.h"
#include "changemark.h"
#include "valinlandeign.h"
#include "valuationdoors.h"
#include "valuationunitfixture.h"
#include "windowhelpers.h"
#include "windowrefs.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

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
QWidget *openBenefits(ClosingRoads &t);
QWidget *openBuilding(ClosingRoads &t);
QWidget *openBuildingYearAhead(ClosingRoads &t);
QWidget *openUnit(ClosingRoads &t);
QWidget *openUnitSaveRefused(ClosingRoads &t);
QWidget *openStageTree(ClosingRoads &t);
QWidget *openBuildingTyped(ClosingRoads &t, const char *field, const QString &text);
QWidget *openUnitRead(ClosingRoads &t);

class ClosingRoads : public korvall::test::LinkTest
{
    friend QWidget *openParcel(ClosingRoads &t);
    friend QWidget *openBaseRecord(ClosingRoads &t);
    friend QWidget *openLandRights(ClosingRoads &t);
    friend QWidget *openSurface(ClosingRoads &t);
    friend QWidget *openHub(ClosingRoads &t);
    friend QWidget *openBenefits(ClosingRoads &t);
    friend QWidget *openBuilding(ClosingRoads &t);
    friend QWidget *openBuildingYearAhead(ClosingRoads &t);
    friend QWidget *openUnit(ClosingRoads &t);
    friend QWidget *openUnitSaveRefused(ClosingRoads &t);
    friend QWidget *openStageTree(ClosingRoads &t);
    friend QWidget *openBuildingTyped(ClosingRoads &t, const char *field, const QString &text);
    friend QWidget *openUnitRead(ClosingRoads &t);

protected:
    // A window that asks before it drops a change, opened with a change pending.
    struct Window
    {
        const char *name;
        std::function<QWidget *(ClosingRoads &)> openChanged;
        std::function<QWidget *()> loaded;
        QString question{};
        // The answer given (0: none) and whether the window is then kept open.
        int answer = 0;
        bool keeps = false;
        // Rules for the requests the answer makes (a save refused, say).
        std::function<void(korvall::fake::FakeServer &)> rules{};
        // What "Til baka" itself must send, when the case says (empty: not checked).
        QStringList sends = {};
        // The reloads of the hub and the land list it must make (empty: not checked).
        QStringList reloads = {};
        // What the window's record holds once it has gone (null: not compared), and what
        // it must hold after "Til baka".
        std::function<QString()> record = {};
        QString recorded = {};
        // "Til baka" sends nothing at all.
        bool sendsNothing = false;
    };

    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 321;
        korvall::test::setShared(gGagnagrunnur, 1);
        gMaBreyta = 1;
        gMaBreytaGognum = 1;
        korvall::test::setShared(gLandnr, kLandnr);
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
        hub = std::make_unique<korvall::test::HubStandIn>();
        standInDoors();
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
        gFjoldiMhl = 0;
        gVistunarkodiStofn = 0;
        gVistunarkodiFlotur = 0;
        gVistunarkodiLandrettindi = 0;
        gVistunarkodiHlunnindi = 0;
        gVistunarkodiMannvirki = 0;
        MatshlutiHlunnindi = Hlunnindafaersla();
        MatshlutiMannvirki = Mannvirkisfaersla();
        Matseining = Matseiningarfaersla();
        gValinMhl.clear();
        gValinHaed.clear();
        gValinEining.clear();
        MatshlutiStofn = Matshlutastofn();
        MatshlutiFlotur = Flotfaersla();
        MatshlutiLandrettindi = Landrettindafaersla();
        Notandarettindi = UserRights();
        gValidHeitinr.clear();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // The hub and the land list stand in: their reloads are counted, not sent. Each
    // case starts from them (the hub's own case opens the real hub).
    void standInDoors()
    {
        korvall::worklists::doors() = m_worklists;
        korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int mode, bool) {
            hubReloads << QStringLiteral("%1;%2").arg(landnr).arg(mode);
        };
        // The stand-in hub shows the parcel of every part window that closes, in the mode of
        // the link's database: the reload of that parcel goes to it as such.
        korvall::worklists::doors().EndurhladaMatshluta = [](const QString &landnr) {
            korvall::worklists::doors().BirtaMatshluta(landnr, gGagnagrunnur, false);
            return true;
        };
        korvall::worklists::doors().ListaHamur = [](int32_t) {};
        korvall::worklists::doors().FjarlaegjaLandeignUrLista = [this](const QString &shown) {
            hubReloads << QStringLiteral("removed ") + shown;
        };
        korvall::worklists::doors().frmVMhl = [stand = hub.get()]() -> korvall::worklists::HubWindow * {
            return stand;
        };
    }

    // A main window of its own for each case: its quit ends the run once.
    void startMain()
    {
        standInDoors();
        // The working database, as the hub's own close leaves it no longer.
        korvall::test::setShared(gGagnagrunnur, 1);
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        dud = std::make_unique<Dud>();
        dud->show();
        korvall::setMainWindowHooks(dud.get());
        settle();
    }
    void endMain()
    {
        frmEydaFast *reasons = nullptr;
        while ((reasons = openReasons()))
            delete reasons;
        FastMynd::unloadWindow();
        frmSBygg::unloadWindow();
        frmSHlun::unloadWindow();
        FrmMhlEiningarLF::unloadWindow();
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

    // The reasons dialog shown on its own (not modal), or null.
    static frmEydaFast *openReasons()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<frmEydaFast *>(w); d && d->isVisible())
                return d;
        return nullptr;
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
    korvall::test::setShared(gMalsnr, 0);
    gAdgerdKodi = 0;
    gStofnFormid = nullptr;
    korvall::land::doors().frmStofn2();
    frmStofn2 *w = frmStofn2::loaded();
    if (!w)
        return nullptr;
    w->setjaLandnr(QStringLiteral("123456"), QStringLiteral("L123456"));
    w->setReitBreytt(-1);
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
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreytaGognum = 1;
    korvall::test::setShared(gMalsnr, 12);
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
    if (frmVMhl::loaded()->faerslaBreytt() != korvall::worklists::HubCol::Skiptitala)
        return nullptr;
    return w;
}

// The benefits part 02, its base value typed and the field still in hand.
QWidget *openBenefits(ClosingRoads &t)
{
    t.server.on(663, "100200;02;").reply({"100200;02;05/03/2024;M;50000;0,0700;17;23;750;0;"});
    korvall::valuation::doors().OpnaHlunnindi(kLandnr, QStringLiteral("02"), UPPFAERA_HLUNNINDI);
    t.settle();
    QWidget *w = frmSHlun::loaded();
    if (!w)
        return nullptr;
    t.retype(w, "txtFGrunmat", QStringLiteral("900"), "txtFGrunmat");
    return w;
}

// The building part 01 with its code tables; text typed into field, still in hand.
QWidget *openBuildingTyped(ClosingRoads &t, const char *field, const QString &text)
{
    t.server.on(290, "100200;01;").reply({buildingpart::Reply290().line()});
    t.server.on(315, "BYGGEFNI;").reply({"1;Steinsteypa;", "2;Timbur;"});
    t.server.on(315, "BSTIG2;").reply({"3;Fokhelt;", "7;Fullgert;"});
    t.server.on(315, "TBSTIG;").reply({"1;Áætlað;", "2;Metið;"});
    t.server.on(594).prefix().reply({"0"});
    korvall::valuation::doors().OpnaMannvirki(kLandnr, QStringLiteral("01"), UPPFAERA_BYGGINGARHLUTA);
    t.settle();
    QWidget *w = frmSBygg::loaded();
    if (!w)
        return nullptr;
    t.retype(w, field, text, field);
    return w;
}

// The number of floors typed over.
QWidget *openBuilding(ClosingRoads &t)
{
    return openBuildingTyped(t, "txtIFjhaed", QStringLiteral("7"));
}

// A year of construction ahead of this one: the field says so as it is left.
QWidget *openBuildingYearAhead(ClosingRoads &t)
{
    return openBuildingTyped(t, "txtPByggar", QString::number(QDate::currentDate().year() + 1));
}

// The valuation unit 2001234 as the hub opens it, with its lookups.
QWidget *openUnitRead(ClosingRoads &t)
{
    t.server.on(176).prefix();
    t.server.on(269).prefix().result(88);
    t.server.on(315, "MHLGERD;").reply({"4;Íbúð í fjölbýli;"});
    t.server.on(171, "310;3;").reply({"Íbúð"});
    const valuationunit::Reply661 reply;
    t.server.on(661, QStringLiteral("F;%1;01;* ;* ;%2;").arg(kLandnr, valuationunit::kFnum)).reply({reply.line()});
    korvall::valuation::doors().LesaMatseiningu(kLandnr, QStringLiteral("01"), QString(), QString(), 0, true,
                                                valuationunit::kFnum, QStringLiteral("Matshlutar"));
    t.settle();
    return FastMynd::loaded();
}

// A share typed over, still in hand: nothing saved, nothing changed yet.
QWidget *openUnit(ClosingRoads &t)
{
    QWidget *w = openUnitRead(t);
    if (!w)
        return nullptr;
    t.retype(w, "LodPros", QStringLiteral("20"), "LodPros");
    return w->findChild<QLineEdit *>(QStringLiteral("LodPros"))->text() == QLatin1String("20") ? w : nullptr;
}

// A save refused first (the unit then counts as changed), a share typed over after it.
QWidget *openUnitSaveRefused(ClosingRoads &t)
{
    t.server.on(576).prefix().result(1);
    QWidget *w = openUnitRead(t);
    if (!w)
        return nullptr;
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("OkCMD")), Qt::LeftButton);
    korvall::test::endUserAction();
    t.settle();
    if (!w->isVisible() || static_cast<FastMynd *>(w)->faerslaBreytt() != -1)
        return nullptr;
    t.retype(w, "LodPros", QStringLiteral("20"), "LodPros");
    return w;
}

// The stage tree of the parcel, part 01 ticked with the space key.
QWidget *openStageTree(ClosingRoads &t)
{
    t.server.on(423, "100200;").reply({"M;01;Íbúð á hæð 1;5;5;", "E;2301401;Íbúð;5;5;"});
    korvall::valuation::doors().FrmMhlEiningarLF(gBirtLandnr, gLandeignHeiti, 1);
    t.settle();
    FrmMhlEiningarLF *w = FrmMhlEiningarLF::loaded();
    auto *tree = w ? w->findChild<QTreeWidget *>(QStringLiteral("trvListi")) : nullptr;
    if (!tree || tree->topLevelItemCount() == 0)
        return nullptr;
    tree->setFocus(Qt::MouseFocusReason);
    tree->setCurrentItem(tree->topLevelItem(0));
    QTest::keyClick(tree, Qt::Key_Space);
    QCoreApplication::processEvents();
    if (tree->topLevelItem(0)->checkState(0) != Qt::Checked)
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
        {.name = "benefits, No drops the change",
         .openChanged = openBenefits,
         .loaded = [] { return frmSHlun::loaded(); },
         .question = partQuestion,
         .answer = 7,
         .keeps = false,
         .sendsNothing = true},
        // The base value still in hand is stored before the save reads the record.
        {.name = "benefits, Yes saves the field in hand and closes",
         .openChanged = openBenefits,
         .loaded = [] { return frmSHlun::loaded(); },
         .question = partQuestion,
         .answer = 6,
         .keeps = false,
         .rules = [](korvall::fake::FakeServer &s) { s.on(568); },
         .sends = {QStringLiteral("568\t0\t100200;02;M;50000;0,0700;321;321;900;")}},
        // The building part asks nothing: what "Staðfesta" did not save is not sent. The
        // field in hand is stored in the record all the same, and the hub is reloaded.
        {.name = "building part, a field typed",
         .openChanged = openBuilding,
         .loaded = [] { return frmSBygg::loaded(); },
         .answer = 0,
         .keeps = false,
         .reloads = {QStringLiteral("100200;1")},
         .record = [] { return QString::number(MatshlutiMannvirki.Fjhaed); },
         .recorded = QStringLiteral("7"),
         .sendsNothing = true},
        // A field that says what is wrong as it is left says it once, whatever the road.
        {.name = "building part, a year ahead typed",
         .openChanged = openBuildingYearAhead,
         .loaded = [] { return frmSBygg::loaded(); },
         .question = QStringLiteral("Byggingarár getur ekki verið fram í tíman!"),
         .answer = 0,
         .keeps = false,
         .reloads = {QStringLiteral("100200;1")},
         .record = [] { return MatshlutiMannvirki.Byggar; },
         .recorded = QString::number(QDate::currentDate().year() + 1),
         .sendsNothing = true},
        // The unit window closes without a question; what was typed is not sent.
        {.name = "valuation unit, a share typed",
         .openChanged = openUnit,
         .loaded = [] { return FastMynd::loaded(); },
         .answer = 0,
         .keeps = false,
         .sendsNothing = true},
        // After a save (refused here) the hub is reloaded as the window closes.
        {.name = "valuation unit, a share typed after a save",
         .openChanged = openUnitSaveRefused,
         .loaded = [] { return FastMynd::loaded(); },
         .answer = 0,
         .keeps = false,
         .reloads = {QStringLiteral("100200;1")},
         .sendsNothing = true},
        // Ticks of the stage tree are not sent until a stage is chosen.
        {.name = "stage tree, a part ticked",
         .openChanged = openStageTree,
         .loaded = [] { return FrmMhlEiningarLF::loaded(); },
         .answer = 0,
         .keeps = false,
         .sendsNothing = true},
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        Outcome reference;
        QString referenceRecord;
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
            const QString record = w.record ? w.record() : QString();
            if (r.road == Road::Button) {
                reference = got;
                referenceRecord = record;
                EXPECT_EQ(record, w.recorded);
                if (w.question.isEmpty()) {
                    EXPECT_TRUE(got.boxes.isEmpty()) << got;
                } else if (w.answer == 0) {
                    // Told once.
                    EXPECT_EQ(got.boxes, QStringList{w.question}) << got;
                } else {
                    ASSERT_FALSE(got.boxes.isEmpty());
                    EXPECT_EQ(got.boxes.first(), w.question);
                }
                if (!w.sends.isEmpty() || w.sendsNothing) {
                    EXPECT_EQ(got.sent, w.sends) << got;
                }
                if (!w.reloads.isEmpty()) {
                    EXPECT_EQ(got.hubReloads, w.reloads) << got;
                }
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
                EXPECT_EQ(record, referenceRecord);
            }
            endMain();
        }
    }
}

// The reasons dialog has no cancel button: its own close is its cancel road ("closes it
// without sending anything"), and Esc and a close event of the window system are its
// other roads. Each leaves it as its own close does, with the reason typed and not
// sent. Shown on its own for a deletion, it is also closed by the quit and by a list
// brought to the front, which close the unit window under it as well; shown modally
// for a new unit, it holds the program: no frame, no quit, no list to bring forward.
TEST_F(ClosingRoads, EveryRoadLeavesTheReasonsDialogAsItsOwnClose)
{
    const struct
    {
        const char *name;
        bool forming;
        QStringList roads;
    } cases[] = {
        {"deleting a unit", false,
         {"the window's own close", "Esc", "a close event from the window system", "the main window's quit",
          "a list or search window brought to the front"}},
        {"forming a unit", true, {"the window's own close", "Esc", "a close event from the window system"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome reference;
        QString referenceUnit;
        QStringList walked;
        // Its own close first: the reference.
        std::vector<std::decay_t<decltype(kRoads[0])>> roads;
        for (const auto &r : kRoads)
            if (r.road == Road::WindowClose)
                roads.insert(roads.begin(), r);
            // No cancel button of its own to click.
            else if (r.road != Road::Button)
                roads.push_back(r);
        for (const auto &r : roads) {
            SCOPED_TRACE(r.name);
            server.clearRules();
            server.on(999);
            server.on(166).prefix().reply({"2000123"});
            server.on(570).prefix();
            startMain();
            QWidget *unit = nullptr;
            if (c.forming) {
                server.on(176).prefix();
                server.on(269).prefix().result(88);
                server.on(315, "MHLGERD;").reply({"4;Íbúð í fjölbýli;"});
                server.on(171, "0;3;").reply({"Jörð"});
                korvall::valuation::NyMatseining g;
                g.notKodi = QStringLiteral("0");
                g.notTexti = QStringLiteral("Jörð");
                g.mhlnr = QStringLiteral("00");
                g.heinum = QStringLiteral("4455");
                g.heiti = QStringLiteral("Sandvellir");
                g.birtLandnr = gBirtLandnr;
                g.landnr = valuationunit::kLandnr;
                g.sveit = QStringLiteral("Kópavogur");
                g.notandanr = QStringLiteral("321");
                g.tag = QStringLiteral("Matshlutar");
                unit = korvall::valuation::doors().OpnaNyjaMatseiningu(g);
            } else {
                unit = openUnitRead(*this);
            }
            settle();
            ASSERT_TRUE(unit && unit->isVisible());
            Outcome got;
            // The reason "Annað" chosen and its explanation being typed, then the road.
            const auto typeAndLeave = [&](frmEydaFast &d) {
                const QString option = c.forming ? QStringLiteral("Option2_5") : QStringLiteral("Option1_5");
                auto *reason = d.findChild<QRadioButton *>(option);
                ASSERT_TRUE(reason);
                QTest::mouseClick(reason, Qt::LeftButton, {}, QPoint(6, reason->height() / 2));
                auto *text = d.findChild<QLineEdit *>(c.forming ? QStringLiteral("txtMNanar")
                                                                : QStringLiteral("txtPAnnad"));
                ASSERT_TRUE(text);
                text->setFocus(Qt::MouseFocusReason);
                korvall::test::typeText(text, QStringLiteral("flutt"));
                server.clearLog();
                boxes->clear();
                hubReloads.clear();
                got.ended = korvall::test::takeRoad(r.road, &d, nullptr, text, dud.get());
                got.open = !got.ended && d.isVisible();
            };
            if (c.forming) {
                korvall::test::WhenModal<frmEydaFast> user([&](frmEydaFast &d) {
                    // The dialog holds the program: only its own roads lead out of it.
                    if (!korvall::test::roadApplies(r.road, &d) || r.road == Road::ListActivated) {
                        got.open = true;
                        d.reject();
                        return;
                    }
                    typeAndLeave(d);
                });
                QTest::mouseClick(unit->findChild<QPushButton *>(QStringLiteral("OkCMD")), Qt::LeftButton);
                settle();
                ASSERT_EQ(user.shown(), 1);
                if (got.open) {
                    endMain();
                    continue;
                }
            } else {
                boxes->answer(6);
                QTest::mouseClick(unit->findChild<QPushButton *>(QStringLiteral("DelFasteCMD")), Qt::LeftButton);
                settle();
                frmEydaFast *d = openReasons();
                ASSERT_TRUE(d);
                QApplication::setActiveWindow(d);
                QCoreApplication::processEvents();
                if (!korvall::test::roadApplies(r.road, d)) {
                    endMain();
                    continue;
                }
                typeAndLeave(*d);
                settle();
                got.open = openReasons() != nullptr;
            }
            got.boxes = boxes->texts();
            got.sent = server.requestLines();
            got.hubReloads = hubReloads;
            FastMynd *now = FastMynd::loaded();
            const QString unitLeft = now && now->isVisible()
                                         ? now->findChild<QWidget *>(QStringLiteral("FnrTexti"))->property("text").toString()
                                         : QStringLiteral("closed");
            if (r.road == Road::WindowClose) {
                reference = got;
                referenceUnit = unitLeft;
                EXPECT_EQ(got, (Outcome{})) << got;
                // The unit window stays as it was: a new unit not formed keeps no number.
                EXPECT_EQ(unitLeft, c.forming ? QStringLiteral("0000000") : valuationunit::kFnum);
            } else {
                Outcome expected = reference;
                QString expectedUnit = referenceUnit;
                if (r.road == Road::Quit || r.road == Road::ListActivated) {
                    // The unit window goes too; asked to delete, it counts as changed and
                    // reloads the hub as it closes.
                    expected.hubReloads << QStringLiteral("100200;1");
                    expectedUnit = QStringLiteral("closed");
                }
                if (r.road == Road::Quit) {
                    expected.sent << QStringLiteral("999\t0\t");
                    expected.ended = true;
                }
                EXPECT_EQ(got, expected);
                EXPECT_EQ(unitLeft, expectedUnit);
            }
            walked << QString::fromUtf8(r.name);
            endMain();
        }
        EXPECT_EQ(walked, c.roads);
    }
}

// A working-data window kept open when a list came to the front (its closing step
// said so) keeps the link on the working database: the search window's "Leita" does
// not switch to the register under it but names it, and the window's save then lands
// on the working database, as the server's log shows request by request.
TEST_F(ClosingRoads, AWindowKeptOpenOnTheWorkingDatabaseKeepsItsSaveThere)
{
    struct Holder
    {
        const char *name;
        std::function<QWidget *(ClosingRoads &)> openChanged;
        std::function<void(korvall::fake::FakeServer &)> rules;
        // The answer to the window's question as a list or the search window comes to
        // the front: the window stays.
        int answer;
        QString caption;
        // The user's save once the search was tried; its writes are checked.
        std::function<void(ClosingRoads &, QWidget *)> save;
        QList<int> writes;
    };
    const auto noFee = [](korvall::fake::FakeServer &s) { s.on(390).prefix().result(100); };
    const auto press = [](QWidget *window, const char *button) {
        auto *b = window->findChild<QPushButton *>(QLatin1String(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    const std::vector<Holder> holders{
        {"base record, the fee not decided", openBaseRecord,
         [](korvall::fake::FakeServer &s) {
             Notandarettindi.GJALDTAKA = -1;
             s.on(390, "100200;01;").reply({"X;N;;0;"});
             s.on(559).prefix();
             s.on(389).prefix();
         },
         0, QStringLiteral("Matshluti - stofn"),
         [press](ClosingRoads &, QWidget *w) {
             auto *frame = w->findChild<FeeFrame *>(QStringLiteral("frGjaldtaka"));
             ASSERT_TRUE(frame);
             QTest::mouseClick(frame->opGjald(1), Qt::LeftButton);
             press(w, "butNyskra");
         },
         {559, 389}},
        {"base record, its save refused", openBaseRecord,
         [noFee](korvall::fake::FakeServer &s) {
             noFee(s);
             // Refused at the list's activation and again at the search window's.
             s.on(559).prefix().result(2).once();
             s.on(559).prefix().result(2).once();
             s.on(559).prefix();
         },
         6, QStringLiteral("Matshluti - stofn"), [press](ClosingRoads &, QWidget *w) { press(w, "butNyskra"); },
         {559}},
        {"surface, its save refused", openSurface,
         [](korvall::fake::FakeServer &s) {
             s.on(583).sql(692).once();
             s.on(583).sql(692).once();
             s.on(583);
         },
         6, QString(),
         [this, press](ClosingRoads &, QWidget *w) {
             boxes->answer(6);
             press(w, "butTilbaka");
         },
         {583}},
    };
    for (const Holder &h : holders) {
        SCOPED_TRACE(h.name);
        server.clearRules();
        server.on(999);
        server.on(109).prefix();
        Notandarettindi = UserRights();
        if (h.rules)
            h.rules(server);
        startMain();
        // The link is on the working database, as the take left it.
        korvall::selectDatabase(1);
        QWidget *window = h.openChanged(*this);
        ASSERT_TRUE(window);
        const Outcome kept = close(Road::ListActivated, window, [window] { return window; }, h.answer);
        ASSERT_TRUE(kept.open) << kept;

        // The search window comes to the front and asks again; the window stays.
        if (h.answer)
            boxes->answer(h.answer);
        frmLeit::Birta();
        frmLeit *leit = frmLeit::loaded();
        ASSERT_TRUE(leit);
        ASSERT_TRUE(window->isVisible());
        server.clearLog();
        boxes->clear();
        press(leit, "butLeita");
        const QString caption = h.caption.isEmpty() ? window->windowTitle() : h.caption;
        ASSERT_EQ(boxes->texts().size(), 1) << boxes->texts().join(QLatin1String(" | ")).toStdString();
        EXPECT_TRUE(boxes->texts().constFirst().contains(QStringLiteral("„%1“").arg(caption)))
            << boxes->texts().constFirst().toStdString();
        EXPECT_EQ(server.requestLines(), QStringList()) << "the search switched the link under the window";
        EXPECT_EQ(gGagnagrunnur, 1);

        server.clearLog();
        boxes->clear();
        h.save(*this, window);
        QList<int> landed;
        for (const korvall::fake::LoggedRequest &r : server.requests()) {
            if (h.writes.contains(r.code)) {
                landed << r.code;
                EXPECT_EQ(r.database, QStringLiteral("1")) << r.code << " landed on the register";
            }
        }
        EXPECT_EQ(landed, h.writes) << server.requestLines().join(QLatin1String(" | ")).toStdString();
        endMain();
    }
}

// Every control of the windows that ask before they drop a change (the base record with
// its fee frame, the land rights, the surface, the benefits), found on their pages and
// in their frames,
// each way a user changes it: the window's mark set, and "Til baka" asks "Færslu …
// breytt, geyma breytingar ?" exactly then (No lets the change go). Nothing changed:
// nothing asked.
TEST_F(ClosingRoads, EveryControlOfAWindowThatAsksMarksItAndItsCloseAsks)
{
    using korvall::test::Change;
    const QString parcel = QStringLiteral("100200");
    const auto fresh = [this](auto open) {
        QWidget *w = open();
        settle();
        EXPECT_TRUE(w);
        return QPointer<QWidget>(w);
    };
    const struct
    {
        const char *name;
        std::function<QWidget *()> open;
    } windows[] = {
        {"frmSMhl",
         [this, parcel] {
             server.on(160, "10020001;1;")
                 .reply({"100200;01;2024-03-05 14:07:00;4455;2;2;AM;M;4;310;Íbúðarhús;17;55;05/03/2024;Sandvellir 1;x;"
                         "1;a18;a19;"});
             // A fee decision registered for the part: its frame shows with it.
             Notandarettindi.GJALDTAKA = -1;
             server.on(390, "100200;01;").reply({"N;N;Engin stækkun;321;"});
             gFjoldiMhl = 1;
             return korvall::openWindowDoor(korvall::valuation::doors().OpnaMatshluta, QStringLiteral("Matshluti"),
                                            QString(), parcel, QStringLiteral("01"), -1);
         }},
        {"frmLandRett",
         [this, parcel] {
             server.on(684, "4455;").reply({"Sandvellir 1"});
             server.on(753, "100200;05;1;").reply({"100200;05;12/03/2021;0017;05/03/2024 14:07;23;1250.5;ha;1500;"});
             korvall::valuation::doors().OpnaLandrettindi(parcel, QStringLiteral("05"), UPPFAERA_LANDRETTINDI);
             return static_cast<QWidget *>(frmLandRett::loaded());
         }},
        {"frmSPlan",
         [this, parcel] {
             server.on(662, "100200;01;").reply({"100200;01;ha;2,5;05/03/2024;G;0;17;23;0;0;1500;0;"});
             korvall::valuation::doors().OpnaFlot(parcel, QStringLiteral("01"), UPPFAERA_RAEKTUN);
             return static_cast<QWidget *>(frmSPlan::loaded());
         }},
        {"frmSHlun",
         [this, parcel] {
             server.on(663, "100200;02;").reply({"100200;02;05/03/2024;M;50000;0,0700;17;23;750;0;"});
             korvall::valuation::doors().OpnaHlunnindi(parcel, QStringLiteral("02"), UPPFAERA_HLUNNINDI);
             return static_cast<QWidget *>(frmSHlun::loaded());
         }},
    };
    const auto asked = [this] {
        return boxes->texts().filter(QRegularExpression(QStringLiteral("breytt, geyma breytingar"))).size();
    };
    const auto close = [this](QWidget *w) {
        auto *tilbaka = w->findChild<QAbstractButton *>(QStringLiteral("butTilbaka"));
        ASSERT_TRUE(tilbaka && tilbaka->isVisible());
        boxes->answer(7);
        QTest::mouseClick(tilbaka, Qt::LeftButton);
        settle();
    };
    startMain();
    for (const auto &window : windows) {
        SCOPED_TRACE(window.name);
        QStringList names;
        {
            const QPointer<QWidget> w = fresh(window.open);
            ASSERT_TRUE(w);
            EXPECT_FALSE(korvall::userChanged(w));
            for (const korvall::test::UserControl &c : korvall::test::userControls(w))
                names << c.control->objectName();
            boxes->clear();
            ASSERT_NO_FATAL_FAILURE(close(w));
            EXPECT_EQ(asked(), 0) << "asked with nothing changed";
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_GT(names.size(), 2);
        int changedOnes = 0;
        for (const QString &name : std::as_const(names)) {
            for (const Change how : {Change::Typed, Change::Pasted, Change::Picked}) {
                const QPointer<QWidget> w = fresh(window.open);
                ASSERT_TRUE(w);
                const QList<korvall::test::UserControl> controls = korvall::test::userControls(w);
                const auto c = std::find_if(controls.begin(), controls.end(),
                                            [&name](const auto &u) { return u.control->objectName() == name; });
                if (c == controls.end() || !c->ways.contains(how)) {
                    ASSERT_NO_FATAL_FAILURE(close(w));
                    continue;
                }
                SCOPED_TRACE(name.toStdString() + " " + korvall::test::changeName(how));
                boxes->clear();
                const std::optional<bool> changed = korvall::test::changeAsUser(*c, how);
                settle();
                if (changed) {
                    changedOnes += *changed ? 1 : 0;
                    EXPECT_EQ(korvall::userChanged(w), *changed);
                }
                boxes->clear();
                ASSERT_NO_FATAL_FAILURE(close(w));
                if (changed) {
                    EXPECT_EQ(asked(), *changed ? 1 : 0) << boxes->texts().join(u'|').toStdString();
                }
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        EXPECT_GT(changedOnes, 0);
    }
    endMain();
}
