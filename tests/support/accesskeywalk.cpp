/*
 * Lists the controls of a window that own their access key alone, and presses one of them to
 * record what follows. Each press starts from a fresh window, so accessKeyControls hands out names
 * and captions rather than pointers, and find looks them up again with the same naming that
 * tabBarName and tabName use. pressOnce must start, type, empty the logs, press, read the outcome
 * and end, in that order, or requests and boxes from the way there would count as the press's own.
 */
#include "accesskeywalk.h"

#include "boxrunner.h"
#include "inputduringwait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace korvall::test {

namespace {

QString tabBarName(const QTabBar *bar)
{
    // A tab widget's bar is its direct child and carries a name Qt gave it, so only the tab
    // widget's name tells two such bars apart.
    if (auto *tabs = qobject_cast<const QTabWidget *>(bar->parentWidget()))
        return tabs->objectName();
    return bar->objectName();
}

QString tabName(const QTabBar *bar, int tab)
{
    return tabBarName(bar) + QLatin1Char('#') + QString::number(tab);
}

// The control of a fresh window by its name: the widget to click and the point of it.
struct Found
{
    QWidget *widget = nullptr;
    QPoint at;
};

Found find(QWidget *window, const AccessKeyControl &c)
{
    // "tabBygg#1" splits into two parts and means tab 1 of that bar; a name without '#' is a
    // button's.
    const QStringList parts = c.name.split(QLatin1Char('#'));
    if (parts.size() == 2) {
        for (QTabBar *bar : window->findChildren<QTabBar *>())
            if (tabBarName(bar) == parts.first())
                return {bar, bar->tabRect(parts.last().toInt()).center()};
        return {};
    }
    // Name and caption must both match on a visible button, since object names need not be unique.
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>(c.name))
        if (b->text() == c.caption && b->isVisible())
            return {b, b->rect().center()};
    return {};
}

// The windows showing: every top-level window and every window of a workspace.
QStringList windowsShown()
{
    QStringList out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu *>(w))
            out << w->objectName();
    // Workspace windows are child widgets, so the top-level list above misses them.
    for (QWidget *top : QApplication::topLevelWidgets())
        for (QMdiSubWindow *sub : top->findChildren<QMdiSubWindow *>())
            if (sub->isVisible() && sub->widget())
                out << sub->widget()->objectName();
    // Qt promises no order for its top-level widgets; sorting lets two runs compare equal.
    out.sort();
    return out;
}

bool isBox(const QWidget *w)
{
    return w->property(kBoxProperty).toBool() || qobject_cast<const QMessageBox *>(w);
}

} // namespace

QList<AccessKeyControl> accessKeyControls(QWidget *window)
{
    QList<AccessKeyControl> all;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // "&Nei" gives Alt+N; a caption without a marked letter gives an empty sequence.
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            if (!key.isEmpty())
                all.append({b->objectName(), b->text(), key});
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < bar->count(); ++i) {
                const QKeySequence key = QKeySequence::mnemonic(bar->tabText(i));
                if (!key.isEmpty() && bar->isTabEnabled(i) && bar->isTabVisible(i))
                    all.append({tabName(bar, i), bar->tabText(i), key});
            }
        }
    }
    QList<AccessKeyControl> out;
    // The count includes the control itself, so 1 means unshared: of the keys Alt+N, Alt+N and
    // Alt+V only Alt+V stays.
    for (const AccessKeyControl &c : all)
        if (std::count_if(all.cbegin(), all.cend(), [&c](const AccessKeyControl &o) { return o.key == c.key; }) == 1)
            out.append(c);
    return out;
}

void PrintTo(const PressOutcome &o, std::ostream *os)
{
    *os << "\n  requests: " << o.requests.join(QStringLiteral("\n            ")).toStdString()
        << "\n  boxes: " << o.boxes.join(QStringLiteral(" | ")).toStdString()
        << "\n  windows: " << o.windows.join(QStringLiteral(", ")).toStdString()
        << "\n  menu: " << o.menu.toStdString();
}

PressOutcome pressOnce(const AccessKeyRoad &road, const AccessKeyControl &control, PressBy by)
{
    PressOutcome out;
    QWidget *window = road.start();
    EXPECT_NE(window, nullptr) << "the road did not reach the window";
    if (!window) {
        // The road ends on the early returns too, so the next run starts from the same state.
        road.end();
        return out;
    }
    road.type(window);
    const Found found = find(window, control);
    EXPECT_NE(found.widget, nullptr) << control.name.toStdString() << " is not in the fresh window";
    if (!found.widget) {
        road.end();
        return out;
    }
    QWidget *top = found.widget->window();
    // What start and the typing left queued must run before the logs are emptied.
    EXPECT_TRUE(waitForTheQueue());
    road.server->clearLog();
    road.boxes()->clear();
    // A modal window the press opens is closed as it shows, as the user would close it.
    QStringList modal;
    QTimer closer;
    closer.setInterval(5);
    // A modal window can hold the press call in its own event loop, where this timer still fires.
    // Boxes are left to their responder.
    QObject::connect(&closer, &QTimer::timeout, [&modal] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || isBox(m))
            return;
        modal << m->objectName();
        if (auto *d = qobject_cast<QDialog *>(m))
            d->reject();
        else
            m->close();
    });
    closer.start();
    if (by == PressBy::Click)
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, found.widget->mapTo(top, found.at));
    else
        QTest::keyClick(top->windowHandle(), control.key[0].key(), Qt::AltModifier);
    EXPECT_TRUE(waitForTheQueue());
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    closer.stop();
    out.requests = road.server->requestLines();
    out.boxes = road.boxes()->texts();
    // The modal windows are closed by now, so their names are added in the order they were closed.
    out.windows = windowsShown() + modal;
    // An open popup would outlast the press, so it is closed once its title is read.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        out.menu = menu->title();
        menu->close();
    }
    road.end();
    return out;
}

} // namespace korvall::test
