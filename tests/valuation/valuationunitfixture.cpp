/*
 * Gives each test of the valuation window a shown main window and an open link to the test server,
 * then drives the window with mouse and keys. SetUp keeps copies of the door tables and puts
 * recorders in place of some entries, so what the window asks of other windows ends up in string
 * lists that the test compares. open() and openNew() go through the same doors as the program and
 * return the loaded window. The doors, the hooks and the program's globals outlive a test, so
 * TearDown has to undo them, in an order that lets the window close while its surroundings still
 * exist.
 */
#include "valuationunitfixture.h"

#include "faerslur.h"
#include "fastmynd.h"
#include "mainhooks.h"
#include "mainworkspace.h"
#include "mathead.h"
#include "matseining.h"
#include "notandarettindi.h"
#include "sharedstate.h"
#include "statusline.h"
#include "valinlandeign.h"
#include "valuationdoors.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace valuationunit {

namespace {
// Copies of the process-wide door tables, taken in SetUp before any entry is replaced and put back
// in TearDown.
korvall::worklists::WorklistsDoors savedWorklistsDoors;
korvall::valuation::ValuationDoors savedValuationDoors;
} // namespace

// The main window's status line and idle timer, each switch of the timer written down.
class ValuationUnit::Hooks : public MainWindowHooks
{
public:
    explicit Hooks(ValuationUnit *test) : m_test(test) {}
    void setStatusText(const QString &text) override { m_test->statusTexts << text; }
    void setIdleTimerActive(bool active) override
    {
        // The last code shows where in the traffic the switch came: "off:661" means the timer
        // stopped after request 661 was logged and before the next one. With an empty log the code
        // is 0.
        const auto requests = m_test->server.requests();
        const int last = requests.isEmpty() ? 0 : requests.last().code;
        m_test->idleSwitches << QStringLiteral("%1:%2").arg(active ? QStringLiteral("on") : QStringLiteral("off"))
                                    .arg(last);
    }

private:
    ValuationUnit *m_test;
};

// Defined here, where Hooks is a complete type: the unique_ptr to it cannot be destroyed where the
// header only declares the class.
ValuationUnit::ValuationUnit() = default;
ValuationUnit::~ValuationUnit() = default;

void ValuationUnit::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 2001;
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreyta = 1;
    gMaBreytaGognum = 1;
    korvall::test::setShared(gLandnr, kLandnr);
    gBirtLandnr = QStringLiteral("L100200");
    gSveit = QStringLiteral("Kópavogur");
    gDateSign = QStringLiteral(".");
    Notandarettindi = UserRights();
    boxes = std::make_unique<korvall::test::BoxAnswers>();

    mdi = korvall::test::showMainWorkspace(main);
    m_hooks = std::make_unique<Hooks>(this);
    korvall::setMainWindowHooks(m_hooks.get());

    savedWorklistsDoors = korvall::worklists::doors();
    savedValuationDoors = korvall::valuation::doors();
    // Registered before the recorders below are set, so that they replace the real openers and not
    // the other way round.
    korvall::valuation::registerDoors();
    korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int mode, bool notOffered) {
        reloads << QStringLiteral("BirtaMatshluta;%1;%2;%3").arg(landnr).arg(mode).arg(notOffered);
    };
    // The stand-in hub shows the parcel of every part window that closes, in the mode of
    // the link's database: the reload of that parcel goes to it as such.
    korvall::worklists::doors().EndurhladaMatshluta = [](const QString &landnr) {
        // The door is looked up when the call comes, so a test that puts its own BirtaMatshluta in
        // place gets these reloads too.
        korvall::worklists::doors().BirtaMatshluta(landnr, gGagnagrunnur, false);
        return true;
    };
    // Builds one recorder per opener. A call for part 01 with code 3 gives "OpnaFlot;100200;01;3".
    // Only the pointer to the name is kept, so pass a string literal.
    const auto kind = [this](const char *name) {
        return [this, name](const QString &landnr, const QString &mhl, int code) {
            reloads << QStringLiteral("%1;%2;%3;%4").arg(QLatin1String(name), landnr, mhl).arg(code);
        };
    };
    korvall::valuation::doors().OpnaFlot = kind("OpnaFlot");
    korvall::valuation::doors().OpnaHlunnindi = kind("OpnaHlunnindi");
    korvall::valuation::doors().OpnaLandrettindi = kind("OpnaLandrettindi");
}

void ValuationUnit::standardAnswers()
{
    // Added at the first opening, after the test's own answers: the first rule that
    // fits a request answers it. The lookups of the window: link units, the
    // property-number check, type and usage texts.
    if (m_standardAnswers)
        return;
    // Keeps a second opening in the same test from adding the rules again; clearAnswers() resets
    // it.
    m_standardAnswers = true;
    server.on(176).prefix();
    server.on(269).prefix().result(88);
    server.on(315, QStringLiteral("MHLGERD;"))
        .reply({QStringLiteral("4;Íbúð í fjölbýli;"), QStringLiteral("7;Atvinnuhúsnæði;")});
    server.on(171, QStringLiteral("310;3;")).reply({QStringLiteral("Íbúð")});
    server.on(171, QStringLiteral("0;3;")).reply({QStringLiteral("Jörð")});
}

void ValuationUnit::TearDown()
{
    // The window goes first, while the doors, hooks and main window it may use in closing are
    // still there.
    FastMynd::unloadWindow();
    // Matched by class name, since the type is not included here. The list is a copy, so deleting
    // a widget does not change what the loop walks over.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("frmEydaFast"))
            delete w;
    }
    // The recorders hold a pointer to this fixture and must be out of the tables before it is
    // destroyed.
    korvall::worklists::doors() = savedWorklistsDoors;
    korvall::valuation::doors() = savedValuationDoors;
    // The program keeps a plain pointer to the hooks, so it is cleared before the object goes.
    korvall::setMainWindowHooks(nullptr);
    m_hooks.reset();
    korvall::setMdiArea(nullptr);
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Globals keep their values from test to test; a picked part or a user right left here would
    // change how the next one starts.
    gVidtakandi = PickerTarget();
    gValidKodi = 0;
    gValidTexti.clear();
    gValidHeitinr.clear();
    gSveit.clear();
    gValinMhl.clear();
    gValinHaed.clear();
    gValinEining.clear();
    Matseining = Matseiningarfaersla();
    Notandarettindi = UserRights();
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

FastMynd *ValuationUnit::open(const Reply661 &reply, const QString &tag)
{
    standardAnswers();
    // The rule expects land 100200 and part 01 whatever the reply says; only the unit number
    // follows the reply's first field. Changing fields 2 or 3 of the reply therefore alters the
    // answer, not the request. It serves one request, so a later 661 needs a rule of its own.
    server.on(661, QStringLiteral("F;%1;01;* ;* ;%2;").arg(kLandnr, reply.f[0])).reply({reply.line()}).once();
    korvall::valuation::doors().LesaMatseiningu(kLandnr, QStringLiteral("01"), QString(), QString(), 0, true,
                                                reply.f[0], tag);
    settle();
    return FastMynd::loaded();
}

FastMynd *ValuationUnit::openNew()
{
    standardAnswers();
    korvall::valuation::NyMatseining g;
    g.notKodi = QStringLiteral("0");
    g.notTexti = QStringLiteral("Jörð");
    g.mhlnr = QStringLiteral("00");
    g.heinum = QStringLiteral("4455");
    g.heiti = QStringLiteral("Sandvellir");
    g.birtLandnr = QStringLiteral("L100200");
    g.landnr = kLandnr;
    g.sveit = QStringLiteral("Kópavogur");
    g.notandanr = QStringLiteral("2001");
    korvall::valuation::doors().OpnaNyjaMatseiningu(g);
    settle();
    return FastMynd::loaded();
}

void ValuationUnit::clearAnswers()
{
    server.clearRules();
    // The standard rules went with the others; with the flag down, the next opening adds them
    // again, behind any the test has set meanwhile.
    m_standardAnswers = false;
}

FastMynd *ValuationUnit::window() const
{
    return FastMynd::loaded();
}

QWidget *ValuationUnit::shownWindow() const
{
    return FastMynd::loaded();
}

QString ValuationUnit::text(const char *name) const
{
    // Read as a property, so labels, buttons and line edits all work. A missing control fails the
    // test in c() and gives an empty string.
    QWidget *w = c(name);
    return w ? w->property("text").toString() : QString();
}

void ValuationUnit::click(const char *button)
{
    QTest::mouseClick(c<QPushButton>(button), Qt::LeftButton);
    settle();
}

void ValuationUnit::choose(QWidget *option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void ValuationUnit::focus(QWidget *field)
{
    // Settled first, because a field gets the keyboard only when its window is the active one.
    settle();
    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

void ValuationUnit::retype(const char *field, const QString &text)
{
    auto *edit = c<QLineEdit>(field);
    focus(edit);
    // Select and Delete empty the field before typing, so the new text does not join the old; an
    // empty text just clears it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    korvall::test::typeText(edit, text);
}

void ValuationUnit::settle()
{
    // A box that closed gives the activation back to the main window through events;
    // a closed window goes.
    QCoreApplication::processEvents();
    // processEvents() does not carry out deleteLater() when no event loop is running, as in a test
    // body, so these events are sent by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An open modal box keeps the activation; otherwise the main window takes it back, and the
    // second round delivers the focus events.
    if (QApplication::activeModalWidget() == nullptr && QApplication::activeWindow() != main.get()) {
        QApplication::setActiveWindow(main.get());
        QCoreApplication::processEvents();
    }
}

QStringList ValuationUnit::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

} // namespace valuationunit
