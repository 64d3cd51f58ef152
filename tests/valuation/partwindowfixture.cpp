#include "partwindowfixture.h"

#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "frmshlun.h"
#include "frmsplan.h"
#include "hubstandin.h"
#include "inputedit.h"
#include "mainhooks.h"
#include "mathead.h"
#include "matshlutiflotur.h"
#include "matshlutihlunnindi.h"
#include "matshlutistofn.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace partwindow {

namespace {
// Filled in SetUp before any door is replaced, and written back in TearDown.
korvall::valuation::ValuationDoors savedValuationDoors;
korvall::worklists::WorklistsDoors savedWorklistsDoors;
} // namespace

// The main window's hooks, with each switch of the idle timer written down.
class PartWindow::Hooks : public MainWindowHooks
{
public:
    Hooks(Dud *main, QStringList *switches) : m_main(main), m_switches(switches) {}
    void setStatusText(const QString &text) override { m_main->setStatusText(text); }
    void setIdleTimerActive(bool active) override
    {
        *m_switches << (active ? QStringLiteral("on") : QStringLiteral("off"));
        m_main->setIdleTimerActive(active);
    }

private:
    // Neither pointer is owned, so TearDown drops the hooks before the main window.
    Dud *m_main;
    QStringList *m_switches;
};

// Defaulted here, where Hooks is a complete type, as a unique_ptr needs to delete one.
PartWindow::PartWindow() = default;
PartWindow::~PartWindow() = default;

void PartWindow::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = kNotandi;
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreyta = 1;
    gMaBreytaGognum = 1;
    korvall::test::setShared(gLandnr, kLandnr);
    gBirtLandnr = kBirtLandnr;
    gSvfnByggd = QStringLiteral("100001");
    gLodarnr = QStringLiteral("00000010");
    gLandeignHeiti = QStringLiteral("Sandvellir");
    gValidHeitinr = QStringLiteral("4455");
    gDateSign = QStringLiteral(".");
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    boxLoop = std::make_unique<korvall::test::BoxesInTheirOwnLoop>();

    dud = std::make_unique<Dud>();
    dud->show();
    QApplication::setActiveWindow(dud.get());
    // Installed after the main window is shown, so idleSwitches records only switches made through
    // the hooks from here on.
    m_hooks = std::make_unique<Hooks>(dud.get(), &idleSwitches);
    korvall::setMainWindowHooks(m_hooks.get());
    savedValuationDoors = korvall::valuation::doors();
    // Saved although SetUp registers no worklists doors: hub() replaces one of them.
    savedWorklistsDoors = korvall::worklists::doors();
    korvall::valuation::registerDoors();
    for (int code : {582, 583, 581, 567, 568, 566})
        server.on(code);
}

void PartWindow::TearDown()
{
    // The windows go first, while the doors, hooks and main window they were opened with still
    // stand.
    FastMynd::unloadWindow();
    unloadWindow();
    korvall::valuation::doors() = savedValuationDoors;
    korvall::worklists::doors() = savedWorklistsDoors;
    // Cleared before the reset below, or the global pointer would outlive its object.
    korvall::setMainWindowHooks(nullptr);
    m_hooks.reset();
    m_hub.reset();
    dud.reset();
    // Carries out pending deleteLater calls now, so that none is left for the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gVistunarkodiFlotur = 0;
    gVistunarkodiHlunnindi = 0;
    MatshlutiFlotur = Flotfaersla();
    MatshlutiHlunnindi = Hlunnindafaersla();
    gValidHeitinr.clear();
    boxLoop.reset();
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

void PartWindow::hub(const QList<HubRow> &rows, int activeRow)
{
    auto hub = std::make_unique<korvall::test::HubStandIn>();
    m_hubGrid = hub->sprVMhl();
    korvall::worklists::doors().frmVMhl = [stand = hub.get()]() -> korvall::worklists::HubWindow * { return stand; };
    m_hub = std::move(hub);
    m_hubGrid->setMaxCols(12);
    // One row more than the data: two entries fill rows 1 and 2 and leave row 3 empty. activeRow
    // counts the same way, so 1 means rows[0].
    m_hubGrid->setMaxRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        m_hubGrid->setText(1, i + 1, rows[i].mhl);
        m_hubGrid->setText(5, i + 1, rows[i].kind);
        m_hubGrid->setText(7, i + 1, rows[i].landnr);
    }
    m_hubGrid->setActiveCell(1, activeRow);
}

void PartWindow::serve(const Reply &reply)
{
    // The rule is keyed on the first two fields: "200102" and "01" give "200102;01;". It answers
    // once, so a second reading needs another serve().
    server.on(reply.code, reply.f[0] + QLatin1Char(';') + reply.f[1] + QLatin1Char(';')).reply({reply.line()}).once();
}

void PartWindow::settle()
{
    QCoreApplication::processEvents();
    // Qt gives keyboard focus only within the active window, so the main window is made active
    // again before keys are sent.
    if (QApplication::activeWindow() != dud.get()) {
        QApplication::setActiveWindow(dud.get());
        QCoreApplication::processEvents();
    }
}

QStringList PartWindow::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

void PartWindow::focus(QWidget *field)
{
    settle();
    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

void PartWindow::type(const char *field, const QString &text, const char *to)
{
    auto *edit = c<QLineEdit>(field);
    focus(edit);
    edit->selectAll();
    edit->del();
    korvall::test::typeText(edit, text);
    // Moving the focus away makes the field handle its new text as when a user leaves it.
    c<QWidget>(to)->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

void PartWindow::enter(const char *field, const QString &text, korvall::test::Entry how)
{
    auto *edit = c<QLineEdit>(field);
    focus(edit);
    edit->selectAll();
    // The old text stays selected, not deleted as in type(), so the entry itself replaces it.
    korvall::test::enterText(edit, text, how);
    c<QWidget>("butTilbaka")->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

QStringList PartWindow::savedFields(std::initializer_list<int> codes) const
{
    const QStringList lines = sent(codes);
    EXPECT_EQ(lines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
    // Drops the first two tab-separated parts and splits the rest: "a, b, 01;5;" with tabs for the
    // commas gives "01", "5" and a last empty entry. With several lines the test fails but the
    // first is still returned.
    return lines.isEmpty() ? QStringList() : lines.first().section(QLatin1Char('\t'), 2).split(QLatin1Char(';'));
}

void PartWindow::choose(const char *list, const QString &text)
{
    auto *combo = c<QComboBox>(list);
    focus(combo);
    const int i = combo->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << list << " has no " << text.toStdString();
    // Choosing the entry that is already current emits no index change.
    combo->setCurrentIndex(i);
    c<QWidget>("butTilbaka")->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

void PartWindow::key(Qt::Key k)
{
    // No settle() here: the key goes to whatever holds the focus now.
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k);
    QCoreApplication::processEvents();
}

QString PartWindow::focused() const
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

bool PartWindow::editable(const char *name) const
{
    QWidget *w = c<QWidget>(name);
    if (!w)
        return false;
    const bool tabStop = (w->focusPolicy() & Qt::TabFocus) != 0;
    // An InputEdit is judged by its control type, other widgets by isEnabled(); both must also be
    // reachable by Tab.
    if (auto *edit = qobject_cast<korvall::InputEdit *>(w))
        return edit->controlType() == korvall::InputEdit::Normal && tabStop;
    return w->isEnabled() && tabStop;
}

// --- The two windows -------------------------------------------------------------------

QWidget *SurfacePart::windowWidget() const
{
    return frmSPlan::loaded();
}

void SurfacePart::unloadWindow()
{
    frmSPlan::unloadWindow();
}

QWidget *SurfacePart::openPart(const QString &mhl, int code)
{
    korvall::valuation::doors().OpnaFlot(kLandnr, mhl, code);
    settle();
    return frmSPlan::loaded();
}

QWidget *SurfacePart::openPart(const Reply &reply)
{
    // The rule must stand before the window opens. Only the part is taken from the reply; the
    // parcel is kLandnr, whatever f[0] holds.
    serve(reply);
    return openPart(reply.f[1]);
}

QWidget *BenefitsPart::windowWidget() const
{
    return frmSHlun::loaded();
}

void BenefitsPart::unloadWindow()
{
    frmSHlun::unloadWindow();
}

QWidget *BenefitsPart::openPart(const QString &mhl, int code)
{
    // Same steps as for the surface part, through the benefits door.
    korvall::valuation::doors().OpnaHlunnindi(kLandnr, mhl, code);
    settle();
    return frmSHlun::loaded();
}

QWidget *BenefitsPart::openPart(const Reply &reply)
{
    serve(reply);
    return openPart(reply.f[1]);
}

} // namespace partwindow
