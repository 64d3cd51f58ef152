#include "baserecordfixture.h"

#include "faerslur.h"
#include "frmsmhl.h"
#include "hubstandin.h"
#include "mainworkspace.h"
#include "mathead.h"
#include "matshlutistofn.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "valinlandeign.h"
#include "valuationdoors.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QMdiArea>
#include <algorithm>
#include <QTest>

namespace baserecord {

namespace {
korvall::worklists::WorklistsDoors savedWorklistsDoors;
korvall::valuation::ValuationDoors savedValuationDoors;
} // namespace

// Nineteen fields by position, each closed by a semicolon, the last one too. An empty member still
// holds its place, so svid16 stays the 16th field.
QString Reply160::line() const
{
    return QStringList{landnr, mhl,    breytt, heinum, fjoldi, rymi,  uppruni, tegund, gerd,   notkun,
                       texti,  skradili, skjal, skrad, heiti,  svid16, adferd, svid18, svid19}
               .join(QLatin1Char(';'))
        + QLatin1Char(';');
}

void BaseRecord::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 2001;
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreyta = 1;
    gMaBreytaGognum = 1;
    korvall::test::setShared(gLandnr, kLandnr);
    gBirtLandnr = QStringLiteral("L100200");
    gLandeignHeiti = QStringLiteral("Sandvellir");
    gSvfnByggd = QStringLiteral("100001");
    gLodarnr = QStringLiteral("00000010");
    gDateSign = QStringLiteral(".");
    gVistunarkodiStofn = 0;
    MatshlutiStofn = Matshlutastofn();
    Notandarettindi = UserRights();
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    boxLoop = std::make_unique<korvall::test::BoxesInTheirOwnLoop>();

    mdi = korvall::test::showMainWorkspace(main);

    // Both tables are copied before the changes below, as they outlive the test.
    savedWorklistsDoors = korvall::worklists::doors();
    savedValuationDoors = korvall::valuation::doors();
    korvall::valuation::registerDoors();
    // Notes each reload instead of showing it. The part count is read at the time of the call:
    // mode 1 with two hub rows gives an entry ending in ";1;0;2".
    korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int mode, bool notOffered) {
        hubReloads << QStringLiteral("%1;%2;%3;%4").arg(landnr).arg(mode).arg(notOffered).arg(gFjoldiMhl);
    };
    // The stand-in hub shows the parcel of every part window that closes, in the mode of
    // the link's database: the reload of that parcel goes to it as such.
    korvall::worklists::doors().EndurhladaMatshluta = [](const QString &landnr) {
        korvall::worklists::doors().BirtaMatshluta(landnr, gGagnagrunnur, false);
        return true;
    };
    // No fee decision is registered for an existing part unless a test says so.
    server.on(390).prefix().result(100);
}

void BaseRecord::TearDown()
{
    // Unloaded while the test's doors are still in place, because a closing part window asks for a
    // hub reload.
    frmSMhl::unloadWindow();
    korvall::worklists::doors() = savedWorklistsDoors;
    korvall::valuation::doors() = savedValuationDoors;
    m_hub.reset();
    korvall::setMdiArea(nullptr);
    main.reset();
    // Qt leaves deferred deletions to the event loop; they are forced here, before the globals are
    // reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gVidtakandi = PickerTarget();
    gValidKodi = 0;
    gValidTexti.clear();
    gFjoldiMhl = 0;
    gVistunarkodiStofn = 0;
    MatshlutiStofn = Matshlutastofn();
    Notandarettindi = UserRights();
    boxLoop.reset();
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

void BaseRecord::hub(const QList<HubRow> &rows, int activeRow)
{
    auto hub = std::make_unique<korvall::test::HubStandIn>();
    m_hubGrid = hub->sprVMhl();
    // The door keeps a bare pointer, while m_hub owns the hub; moving the owner leaves the address
    // unchanged.
    korvall::worklists::doors().frmVMhl = [stand = hub.get()]() -> korvall::worklists::HubWindow * { return stand; };
    m_hub = std::move(hub);
    m_hubGrid->setMaxCols(12);
    // One blank row follows the parts and is not counted: two parts give three rows and gFjoldiMhl
    // 2. Rows count from 1, activeRow too.
    m_hubGrid->setMaxRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        m_hubGrid->setText(1, i + 1, rows[i].mhl);
        m_hubGrid->setText(5, i + 1, QStringLiteral("M"));
        m_hubGrid->setText(7, i + 1, rows[i].landnr);
    }
    m_hubGrid->setActiveCell(1, activeRow);
    gFjoldiMhl = int(rows.size());
}

void BaseRecord::serve(const Reply160 &reply)
{
    server.on(160, reply.landnr + reply.mhl + QStringLiteral(";1;")).reply({reply.line()});
}

frmSMhl *BaseRecord::open(const QString &mhl)
{
    QWidget *w = korvall::openWindowDoor(korvall::valuation::doors().OpnaMatshluta, QStringLiteral("Matshluti"),
                                         QString(), kLandnr, mhl, -1);
    activate();
    // Null when the door gives no window or one of another class.
    return qobject_cast<frmSMhl *>(w);
}

frmSMhl *BaseRecord::window() const
{
    return frmSMhl::loaded();
}

QWidget *BaseRecord::shownWindow() const
{
    return frmSMhl::loaded();
}

QStringList BaseRecord::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

void BaseRecord::activate()
{
    // A message box the test answered took the activation with it.
    QCoreApplication::processEvents();
    if (!main->isActiveWindow()) {
        QApplication::setActiveWindow(main.get());
        QCoreApplication::processEvents();
    }
}

// The main window is made active first, since Qt gives keyboard focus only within an active
// window.
void BaseRecord::focus(QWidget *field)
{
    activate();
    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

void BaseRecord::leave(QWidget *field, QWidget *to)
{
    // A field without focus would get no focus-out event, so it is entered first. To leave
    // txtTexti itself, a test must name another target, as the default would not move the focus.
    if (!field->hasFocus())
        focus(field);
    QWidget *target = to ? to : c<QWidget>("txtTexti");
    target->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

} // namespace baserecord
