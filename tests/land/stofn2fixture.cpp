/*
 * Prepares the run state for a parcel-window test, drives the window and puts the shared state
 * back. SetUp resets the globals, scripts the server and shows the main window before it swaps the
 * doors; TearDown unloads the parcel window before the main window goes. openNew fills window,
 * which typeInto, tab, clickTab and giveLandNumber work on, so a test calls it first.
 */
#include "stofn2fixture.h"

#include "faerslur.h"
#include "landnumber.h"
#include "mathead.h"
#include "notandarettindi.h"
#include "sharedstate.h"
#include "statusline.h"
#include "typing.h"
#include "windowhelpers.h"
#include "windowrefs.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace stofn2 {

void Stofn2Test::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 321;
    gStofnHamur = -1;
    korvall::test::setShared(gMalsnr, 0);
    gMaBreytaGognum = 1;
    gZuzeraduraui = 0;
    gAdgerdKodi = 0;
    Notandarettindi = UserRights();
    gVidtakandi = PickerTarget();
    gValidKodi = 0;
    gValidTexti.clear();
    gSidastaHeiti.clear();
    gSidastiStadgreinir.clear();
    gSidastiEigandi.clear();
    gStofnFormid = nullptr;
    server.setDefault("0", "0");
    baseRules();

    main = std::make_unique<QMainWindow>();
    // setCentralWidget hands ownership to the main window, so main.reset() deletes this too and
    // the pointer must not be used afterwards.
    mdi = new QMdiArea;
    main->setCentralWidget(mdi);
    main->resize(1100, 700);
    korvall::setMdiArea(mdi);
    main->show();
    activateMain();

    // The copies come before registerDoors and the two recorders below, so TearDown restores the
    // tables as they stood. The recorders capture this and must not outlive the test.
    m_landDoors = korvall::land::doors();
    m_worklistsDoors = korvall::worklists::doors();
    korvall::worklists::registerDoors();
    korvall::land::registerDoors();
    korvall::worklists::doors().ListaHamur = [this](int32_t mode) { listModes << mode; };
    korvall::worklists::doors().FjarlaegjaLandeignUrLista = [this](const QString &shown) {
        removedFromList << shown;
    };
}

void Stofn2Test::TearDown()
{
    frmStofn2::unloadWindow();
    // Runs any pending deleteLater now, while the main window and its workspace still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    korvall::land::doors() = m_landDoors;
    korvall::worklists::doors() = m_worklistsDoors;
    korvall::setMdiArea(nullptr);
    main.reset();
    gStofnHamur = 0;
    gStofnFormid = nullptr;
    gVidtakandi = PickerTarget();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

frmStofn2 *Stofn2Test::openNew()
{
    korvall::land::doors().frmStofn2();
    window = frmStofn2::loaded();
    EXPECT_TRUE(window);
    return window;
}

void Stofn2Test::typeInto(const char *name, const QString &text)
{
    auto *field = c<QWidget>(name);
    if (!field)
        return;
    field->setFocus(Qt::MouseFocusReason);
    korvall::test::typeText(field, text);
}

int Stofn2Test::tab() const
{
    return c<QTabWidget>("tabStofnhluti")->currentIndex();
}

void Stofn2Test::clickTab(int index)
{
    auto *tabs = c<QTabWidget>("tabStofnhluti");
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QStringList Stofn2Test::requestsOf(int code) const
{
    QStringList out;
    for (const auto &r : server.requests())
        if (r.code == code)
            out << QStringLiteral("%1\t%2\t%3").arg(r.code).arg(r.flag).arg(r.payload);
    return out;
}

void Stofn2Test::activateMain()
{
    main->activateWindow();
    // A failed ASSERT leaves only this function: the caller runs on with the failure recorded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
}

void Stofn2Test::baseRules()
{
    server.on(315, "GERDLODAR;").reply(kGerdir);
    server.on(291, "321;Gestir;").reply({"Jón Jónsson"});
}

void Stofn2Test::giveLandNumber()
{
    window->setjaLandnr(QStringLiteral("123456"), QStringLiteral("L123456"));
}

} // namespace stofn2
