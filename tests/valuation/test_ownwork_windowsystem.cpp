// A window's database is decided as it opens, and nothing the window system does to it
// afterwards moves it: the main window minimised and restored (by the program, and as
// its own window's state), the window's frame minimised and brought back from the
// "&Gluggar" list, maximised and restored, the windows cascaded, tiled or their icons
// arranged, another window chosen from the list and this one again, the main window
// activated by the window system. Each window of the kept-window tables, opened from
// the hub of L200102 taken into the working database, is walked against each of them:
// every open window keeps the database it had, and the window's own save sends every
// request to the working database. The window system hands each of these to the main
// window (the workspace's windows live inside it), so the sub-windows shown again come
// inside an event of the main window's, which reads the register.
#include "ownwork.h"

#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QPointer>
#include <QWindow>

#include <map>

namespace ownwork {

namespace {

// What the window system does while the window is open and in front.
struct ShowRoad
{
    const char *name;
    std::function<void(OwnWork &, QWidget *)> walk;
};

QMdiSubWindow *frameOf(QWidget *w)
{
    return w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr;
}

// The window system's own work, handed to the main window.
void asMainWindow(OwnWork &t, const std::function<void()> &work)
{
    {
        const korvall::WindowStep step(t.dud.get());
        work();
    }
    t.settle();
}

// Whether the display has a window manager the test may drive (tools/run-on-display.py
// starts one for the cases named UnderAWindowManager, and says so).
bool windowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("KORVALL_WINDOW_MANAGER")
        && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// The window manager iconifies the main window and maps it again, as the user's click on
// its task bar entry does.
void throughWindowManager(OwnWork &t)
{
    const QString id = QString::number(t.dud->windowHandle()->winId());
    const auto xdotool = [&id](const char *command) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral("xdotool"), {QLatin1String(command), QStringLiteral("--sync"), id});
        p.waitForFinished(10000);
    };
    // At a user's pace: every window of the program is mapped and the manager has
    // placed it (a dialog it maps after the iconify would map its owner again).
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w)) << w->metaObject()->className() << " not mapped";
        }
    QTest::qWait(150);
    xdotool("windowminimize");
    EXPECT_TRUE(QTest::qWaitFor([&t] { return t.dud->isMinimized(); }, 5000)) << "not iconified";
    xdotool("windowactivate");
    EXPECT_TRUE(QTest::qWaitFor([&t] { return !t.dud->isMinimized() && t.dud->isActiveWindow(); }, 5000))
        << "not mapped again";
    t.settle();
}

// A menu of the main window's bar opened by a click, and its item clicked.
void chooseFromMenu(OwnWork &t, const char *menuName, const std::function<QAction *(QMenu *)> &item)
{
    auto *menu = t.dud->findChild<QMenu *>(QLatin1String(menuName));
    if (!menu) {
        ADD_FAILURE() << "no menu " << menuName;
        return;
    }
    QMenuBar *bar = t.dud->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitForWindowExposed(menu)) {
        ADD_FAILURE() << "the menu " << menuName << " did not open";
        return;
    }
    QAction *a = item(menu);
    if (!a) {
        menu->hide();
        ADD_FAILURE() << "no such item on " << menuName;
        return;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    t.settle();
}

// The "&Gluggar" list's entry of the window w (its frame's caption).
void chooseFromWindowList(OwnWork &t, QWidget *w)
{
    // A window of its own over the main window (a dialog) is not on the list.
    QMdiSubWindow *frame = frameOf(w);
    if (!frame)
        return;
    const QString caption = frame->windowTitle();
    const QString shown = QString(caption).replace(u'&', QStringLiteral("&&"));
    chooseFromMenu(t, "mnuGluggar", [&shown](QMenu *menu) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->objectName().startsWith(QLatin1String("mnuGluggaListi")) && !a->isSeparator()
                && a->text().endsWith(QLatin1Char(' ') + shown))
                return a;
        return nullptr;
    });
}

void chooseItem(OwnWork &t, const char *name)
{
    QAction *action = t.dud->menuAction(name);
    chooseFromMenu(t, "mnuGluggar", [action](QMenu *) { return action; });
}

std::vector<ShowRoad> showRoads()
{
    return {
        {"the main window minimised and restored by the program",
         [](OwnWork &t, QWidget *) {
             t.dud->showMinimized();
             t.settle();
             t.dud->showNormal();
             t.settle();
         }},
        {"the main window maximised and restored",
         [](OwnWork &t, QWidget *) {
             t.dud->showMaximized();
             t.settle();
             t.dud->showNormal();
             t.settle();
         }},
        {"the window's frame minimised, brought back from the \"&Gluggar\" list",
         [](OwnWork &t, QWidget *w) {
             QMdiSubWindow *frame = frameOf(w);
             if (!frame)
                 return;
             asMainWindow(t, [frame] { frame->showMinimized(); });
             chooseFromWindowList(t, w);
         }},
        {"the window's frame minimised and restored by the window system",
         [](OwnWork &t, QWidget *w) {
             QMdiSubWindow *frame = frameOf(w);
             if (!frame)
                 return;
             asMainWindow(t, [frame] { frame->showMinimized(); });
             asMainWindow(t, [frame] { frame->showNormal(); });
         }},
        {"the window's frame maximised and restored",
         [](OwnWork &t, QWidget *w) {
             QMdiSubWindow *frame = frameOf(w);
             if (!frame)
                 return;
             asMainWindow(t, [frame] { frame->showMaximized(); });
             asMainWindow(t, [frame] { frame->showNormal(); });
         }},
        // The hub, a window of the working data as this one: the list's activation would
        // close the working data's windows, asking.
        {"another window chosen from the \"&Gluggar\" list, then this one",
         [](OwnWork &t, QWidget *w) {
             if (frmVMhl *hub = frmVMhl::loaded())
                 chooseFromWindowList(t, hub);
             chooseFromWindowList(t, w);
         }},
        {"the windows cascaded (\"&Gluggar\")", [](OwnWork &t, QWidget *) { chooseItem(t, "mnuCascade"); }},
        {"the window minimised, the icons arranged (\"&Gluggar\"), the window restored",
         [](OwnWork &t, QWidget *w) {
             QMdiSubWindow *frame = frameOf(w);
             if (!frame)
                 return;
             asMainWindow(t, [frame] { frame->showMinimized(); });
             chooseItem(t, "mnuArrange");
             asMainWindow(t, [frame] { frame->showNormal(); });
         }},
        {"the windows tiled", [](OwnWork &t, QWidget *) { asMainWindow(t, [&t] { t.dud->mdiArea()->tileSubWindows(); }); }},
        {"another program's window in front, then the main window activated by the window system",
         [](OwnWork &t, QWidget *) {
             QApplication::setActiveWindow(nullptr);
             QCoreApplication::processEvents();
             t.dud->windowHandle()->requestActivate();
             t.settle();
         }},
    };
}

// The windows open now, each with the database it works on.
std::map<QWidget *, int> openWindows(OwnWork &t)
{
    std::map<QWidget *, int> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out[w] = korvall::windowDatabase(w);
    for (QMdiSubWindow *sub : t.dud->mdiArea()->subWindowList())
        if (sub->widget() && !sub->isHidden())
            out[sub->widget()] = korvall::windowDatabase(sub->widget());
    return out;
}

// Every window of the kept-window tables against every road.
void walkShowRoads(OwnWork &t, const std::vector<ShowRoad> &roads)
{
    std::vector<Window> all = windows();
    for (Window &w : ownersAndDeliveryWindows())
        all.push_back(std::move(w));
    for (const Window &win : all) {
        for (const ShowRoad &road : roads) {
            SCOPED_TRACE(std::string(win.name) + " × " + road.name);
            t.endCell();
            ASSERT_NO_FATAL_FAILURE(t.startCell(win.keepRules));
            QWidget *window = win.open(t);
            ASSERT_TRUE(window && window->isVisible()) << "the window did not open";
            t.front(window);
            // The parcel form works on the working database once it holds it.
            if (!win.parcelForm) {
                EXPECT_EQ(korvall::windowDatabase(window), 1) << "opened from the hub of working data";
            }
            const std::map<QWidget *, int> before = openWindows(t);
            std::map<QWidget *, QPointer<QWidget>> alive;
            for (const auto &[w, db] : before)
                alive[w] = w;

            t.server.clearLog();
            t.boxes->clear();
            road.walk(t, window);
            EXPECT_EQ(t.boxes->texts(), QStringList()) << "the window system's road asked or told something";
            for (const auto &[w, db] : before) {
                if (!alive[w])
                    continue;
                EXPECT_EQ(korvall::windowDatabase(w), db)
                    << "the window " << captionOf(w).toStdString() << " (" << w->metaObject()->className()
                    << ") moved off its database";
            }
            ASSERT_EQ(win.loaded(), window) << "the road closed the window";
            t.saveAndCheck(win, window, !win.parcelForm);
        }
    }
}

} // namespace

TEST_F(OwnWork, AWindowsDatabaseIsDecidedAsItOpensWhateverTheWindowSystemDoesAfterwards)
{
    walkShowRoads(*this, showRoads());
}

// The same through a real window manager on an X display (tools/run-on-display.py).
TEST_F(OwnWork, AWindowsDatabaseStaysAsTheMainWindowIsIconifiedUnderAWindowManager)
{
    if (!windowManager())
        GTEST_SKIP() << "iconifies through a window manager on an X display (tools/run-on-display.py)";
    walkShowRoads(*this, {{"the main window iconified and mapped again by the window manager",
                           [](OwnWork &t, QWidget *) { throughWindowManager(t); }}});
}

} // namespace ownwork
