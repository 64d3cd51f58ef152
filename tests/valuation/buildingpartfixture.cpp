/*
 * Runs the building-part window on a real main window against the fake server, lets a test work it
 * as a user would, and puts the process-wide state back afterwards. SetUp fills the shared globals
 * and swaps the hooks and doors; TearDown undoes this in an order that keeps what a closing window
 * still calls alive. An opening goes from serve, which queues one reply of 290, through open,
 * which adds the code tables and calls the door OpnaMannvirki, to settle, which lets the events
 * run. The focus and typing helpers then act on the window that open loaded.
 */
#include "buildingpartfixture.h"

#include "dud.h"
#include "faerslur.h"
#include "frmsbygg.h"
#include "hubstandin.h"
#include "inputedit.h"
#include "mainhooks.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "reportsdoors.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "valinlandeign.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

namespace buildingpart {

namespace {
// One set of copies for the process, filled by SetUp and given back by TearDown, so two of these
// fixtures cannot be set up at the same time.
korvall::worklists::WorklistsDoors savedWorklistsDoors;
korvall::valuation::ValuationDoors savedValuationDoors;
korvall::reports::ReportsDoors savedReportsDoors;
} // namespace

// The main window's hooks, with each switch of the idle timer written down.
class BuildingPart::Hooks : public MainWindowHooks
{
public:
    Hooks(Dud *main, QStringList *switches) : m_main(main), m_switches(switches) {}
    void setStatusText(const QString &text) override { m_main->setStatusText(text); }
    void setIdleTimerActive(bool active) override
    {
        *m_switches << (active ? QStringLiteral("on") : QStringLiteral("off"));
        // The switch is noted and still passed on, so the real timer of the main window runs as it
        // would without the fixture.
        m_main->setIdleTimerActive(active);
    }

private:
    // Neither pointer is owned: the main window and the list must outlive the hooks.
    Dud *m_main;
    QStringList *m_switches;
};

BuildingPart::BuildingPart() = default;
BuildingPart::~BuildingPart() = default;

void BuildingPart::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 5;
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreyta = 1;
    gMaBreytaGognum = 1;
    korvall::test::setShared(gLandnr, kLandnr);
    gSvfnByggd = QStringLiteral("100001");
    gLodarnr = QStringLiteral("00000010");
    gDateSign = QStringLiteral(".");
    gVistunarkodiMannvirki = 0;
    // These globals outlive a window, so they are reset at both ends of a test: a part saved in
    // one test must not show up in the next.
    MatshlutiMannvirki = Mannvirkisfaersla();
    boxes = std::make_unique<korvall::test::BoxAnswers>();

    dud = std::make_unique<Dud>();
    dud->show();
    QApplication::setActiveWindow(dud.get());
    m_hooks = std::make_unique<Hooks>(dud.get(), &idleSwitches);
    korvall::setMainWindowHooks(m_hooks.get());

    // The copies come before the tables are changed below. Taken later, they would hold lambdas
    // with a dead fixture in them, and TearDown would put those back.
    savedWorklistsDoors = korvall::worklists::doors();
    savedValuationDoors = korvall::valuation::doors();
    savedReportsDoors = korvall::reports::doors();
    korvall::valuation::registerDoors();
    // A reload of parcel 100200 in mode 1 with notOffered false is written as "100200;1;0".
    korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int mode, bool notOffered) {
        hubReloads << QStringLiteral("%1;%2;%3").arg(landnr).arg(mode).arg(notOffered);
    };
    // The stand-in hub shows the parcel of every part window that closes, in the mode of
    // the link's database: the reload of that parcel goes to it as such.
    korvall::worklists::doors().EndurhladaMatshluta = [](const QString &landnr) {
        // The call goes through the table, so a test that puts in its own BirtaMatshluta gets
        // these reloads too. The database is read at the time of the call, not at SetUp.
        korvall::worklists::doors().BirtaMatshluta(landnr, gGagnagrunnur, false);
        return true;
    };

}

void BuildingPart::TearDown()
{
    // The window closes first, while its hooks, doors and hub still stand, since closing can ask
    // for a reload of the hub.
    frmSBygg::unloadWindow();
    korvall::worklists::doors() = savedWorklistsDoors;
    korvall::valuation::doors() = savedValuationDoors;
    korvall::reports::doors() = savedReportsDoors;
    // The global pointer is cleared before its object goes, and the hooks go before the main
    // window they point to.
    korvall::setMainWindowHooks(nullptr);
    m_hooks.reset();
    m_hub.reset();
    // The main window takes its sub-windows (the history window among them) with it.
    dud.reset();
    // Objects given to deleteLater die only when this event is delivered. Sending it here ends
    // them before the globals below are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gVistunarkodiMannvirki = 0;
    MatshlutiMannvirki = Mannvirkisfaersla();
    gValinLandnr.clear();
    gValinMhl.clear();
    gValinHaed.clear();
    gValinEining.clear();
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

void BuildingPart::hub(const QList<HubRow> &rows, int activeRow)
{
    auto hub = std::make_unique<korvall::test::HubStandIn>();
    m_hubGrid = hub->sprVMhl();
    // The door gets a bare pointer, m_hub the ownership. On a second call the door and m_hubGrid
    // already point to the new hub when the assignment below frees the old one.
    korvall::worklists::doors().frmVMhl = [stand = hub.get()]() -> korvall::worklists::HubWindow * { return stand; };
    m_hub = std::move(hub);
    m_hubGrid->setMaxCols(12);
    // Grid rows count from 1 and one blank row follows the parts: two parts fill rows 1 and 2 of
    // 3, while gFjoldiMhl becomes 2.
    m_hubGrid->setMaxRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        m_hubGrid->setText(1, i + 1, rows[i].mhl);
        m_hubGrid->setText(5, i + 1, rows[i].kind);
        m_hubGrid->setText(7, i + 1, rows[i].landnr);
    }
    m_hubGrid->setActiveCell(1, activeRow);
    gFjoldiMhl = int(rows.size());
}

// The rule's key is the first two fields of the reply, "100200;01;" by default. After set(2, "02")
// only a request for part 02 gets the line.
void BuildingPart::serve(const Reply290 &reply)
{
    // Once: the part served next answers the next read of the same key.
    server.on(290, reply.f[0] + QLatin1Char(';') + reply.f[1] + QLatin1Char(';')).reply({reply.line()}).once();
}

void BuildingPart::standardAnswers()
{
    // Added at the first opening, after any answer the test gave: the first rule that
    // fits a request answers it.
    if (m_standardAnswers)
        return;
    m_standardAnswers = true;
    server.on(315, QStringLiteral("BYGGEFNI;"))
        .reply({QStringLiteral("0;Torf;"), QStringLiteral("1;Steinsteypa;"), QStringLiteral("2;Timbur;"),
                QStringLiteral("3;Hlaðið;"), QStringLiteral("5;Stál;"), QStringLiteral("X;Annað;")});
    server.on(315, QStringLiteral("BSTIG2;"))
        .reply({QStringLiteral("3;Fokhelt;"), QStringLiteral("5;Tilbúið undir tréverk;"),
                QStringLiteral("7;Fullgert;")});
    server.on(315, QStringLiteral("TBSTIG;")).reply({QStringLiteral("1;Áætlað;"), QStringLiteral("2;Metið;")});
    server.on(594).prefix().reply({QStringLiteral("0")});
    for (int code : {422, 561, 560})
        server.on(code);
}

// Dropping the flag with the rules lets the next open add the code tables again, behind the
// answers the test gives in between.
void BuildingPart::clearAnswers()
{
    server.clearRules();
    m_standardAnswers = false;
}

void BuildingPart::settle()
{
    // A box that closed gives the activation back to the main window through events.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != dud.get()) {
        QApplication::setActiveWindow(dud.get());
        QCoreApplication::processEvents();
    }
}

frmSBygg *BuildingPart::open(const QString &mhl, int16_t vistKodi)
{
    // The tables must be in place before the door is called, as the window reads them while it
    // opens.
    standardAnswers();
    korvall::valuation::doors().OpnaMannvirki(kLandnr, mhl, vistKodi);
    settle();
    return frmSBygg::loaded();
}

frmSBygg *BuildingPart::open(const Reply290 &reply, int16_t vistKodi)
{
    serve(reply);
    // The part number comes from the reply itself, so the window asks for the key just served.
    return open(reply.f[1], vistKodi);
}

frmSBygg *BuildingPart::window() const
{
    return frmSBygg::loaded();
}

QWidget *BuildingPart::windowWidget() const
{
    return frmSBygg::loaded();
}

QStringList BuildingPart::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

void BuildingPart::focus(QWidget *field)
{
    // A field on another tab is reached through its tab, as the user reaches it.
    auto *tabs = window() ? window()->findChild<QTabWidget *>(QStringLiteral("tabBygg")) : nullptr;
    // A page that is not the current one is hidden, and a hidden field cannot take the focus.
    // Without a window or its tabs the loop does nothing.
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(field) && tabs->currentIndex() != i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
    }
    // Qt gives a widget the focus only in the active window, so the activation is put right first.
    settle();
    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

void BuildingPart::leave(QWidget *field, QWidget *to)
{
    // A field without the focus would send no focus-out event, and whatever the window does on
    // leaving it would not run.
    if (!field->hasFocus())
        focus(field);
    QWidget *target = to ? to : c<QTabWidget>("tabBygg")->tabBar();
    target->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

// The focus stays in the field afterwards; a test that needs the work done on leaving must call
// leave. Only a line edit is emptied first, other fields just get the keys.
void BuildingPart::type(QWidget *field, const QString &text)
{
    focus(field);
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->selectAll();
        edit->del();
    }
    QTest::keyClicks(field, text);
}

void BuildingPart::choose(const char *list, const QString &text)
{
    auto *combo = c<QComboBox>(list);
    focus(combo);
    // The match ignores case and the first hit wins: "timb" finds "Timbur". With no hit the index
    // is -1 and the assertion ends the method before the list is touched.
    const int i = combo->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << list << " has no " << text.toStdString();
    combo->setCurrentIndex(i);
    leave(combo);
}

bool BuildingPart::editable(const char *name) const
{
    QWidget *w = c<QWidget>(name);
    if (!w)
        return false;
    const bool tabStop = (w->focusPolicy() & Qt::TabFocus) != 0;
    // An InputEdit is judged by its control type and not by its enabled state; other widgets by
    // being enabled. Both must also accept the Tab key.
    if (auto *edit = qobject_cast<korvall::InputEdit *>(w))
        return edit->controlType() == korvall::InputEdit::Normal && tabStop;
    return w->isEnabled() && tabStop;
}

} // namespace buildingpart
