#include "activation.h"

#include "databaseowner.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <vector>

#include "windowhelpers.h"

namespace korvall {

namespace {

// The program's front window, seen from every top-level window's activation and every
// workspace's sub-window activation. Modal windows stack over the window below them, so
// that the front falls back to that one when they close.
class FrontTracker : public QObject
{
public:
    explicit FrontTracker(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    // True when x becomes the front window now; not when it is the front window already,
    // whether the boxes and modal dialogs over it have closed since or are still open.
    bool judge(QWidget *x, bool modal)
    {
        dropClosedModals();
        if (!modal) {
            if (m_base == x)
                return false;
            m_base = x;
            return true;
        }
        const auto at = std::find(m_modals.begin(), m_modals.end(), x);
        if (at != m_modals.end()) {
            m_modals.erase(at + 1, m_modals.end());
            return false;
        }
        m_modals.push_back(x);
        return true;
    }

    void forget(QWidget *x)
    {
        if (m_base == x)
            m_base = nullptr;
        m_modals.erase(std::remove(m_modals.begin(), m_modals.end(), x), m_modals.end());
    }

    // The judgement the filter made for this activation of a top-level window; judged
    // here when the filter was not yet there to see it.
    bool takeJudgement(QWidget *window, QEvent *event)
    {
        if (m_judged.window == window && m_judged.event == event) {
            const bool due = m_judged.due;
            m_judged = {};
            return due;
        }
        return judge(window, window->isModal());
    }

    void addStep(QMdiSubWindow *sub, QObject *receiver, std::function<void()> activated,
                 std::function<void()> deactivated)
    {
        QMdiArea *area = sub->mdiArea();
        watch(area);
        m_steps.push_back({area, sub, receiver, std::move(activated), std::move(deactivated)});
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        // A window that closes leaves the front: opened again, it comes to it anew.
        if (event->type() == QEvent::Hide && w->isWindow()) {
            forget(w);
            return false;
        }
        if (event->type() != QEvent::WindowActivate)
            return false;
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        // A window that holds the workspace comes to the front as its current sub-window
        // (the one the workspace makes active again as the activation comes back). That
        // one was not left within the workspace: its step does not run for it.
        if (QMdiSubWindow *sub = currentSubWindowIn(w)) {
            judge(sub, false);
            m_judged = {w, event, false};
            return false;
        }
        m_judged = {w, event, judge(w, w->isModal())};
        return false;
    }

private:
    struct Judged
    {
        QPointer<QWidget> window;
        const QEvent *event = nullptr;
        bool due = false;
    };
    struct Step
    {
        QPointer<QMdiArea> area;
        QPointer<QMdiSubWindow> sub;
        QPointer<QObject> receiver;
        std::function<void()> activated;
        std::function<void()> deactivated;
    };

    void watch(QMdiArea *area)
    {
        m_areas.removeAll(QPointer<QMdiArea>());
        if (!area || m_areas.contains(area))
            return;
        m_areas << area;
        connect(area, &QMdiArea::subWindowActivated, this, [this, area = QPointer<QMdiArea>(area)](QMdiSubWindow *active) {
            if (!area)
                return;
            if (active) {
                runSteps(area, active, judge(active, false), true);
                return;
            }
            // The workspace reports none active also when the program loses the activation
            // (to a box, say), and its window again when the activation comes back: the
            // front window stays. Only a workspace of the active window is left by it.
            if (!area->window()->isActiveWindow())
                return;
            // No active sub-window: the one in front has left it.
            auto *sub = qobject_cast<QMdiSubWindow *>(m_base.data());
            if (sub && sub->mdiArea() == area)
                m_base = nullptr;
            runSteps(area, nullptr, false, true);
        });
    }

    void dropClosedModals()
    {
        while (!m_modals.empty() && (!m_modals.back() || !m_modals.back()->isVisible()))
            m_modals.pop_back();
    }

    QMdiSubWindow *currentSubWindowIn(QWidget *window) const
    {
        QList<QPointer<QMdiArea>> areas = m_areas;
        areas << QPointer<QMdiArea>(mdiArea());
        for (const QPointer<QMdiArea> &area : areas)
            if (area && area->window() == window && area->currentSubWindow())
                return area->currentSubWindow();
        return nullptr;
    }

    void runSteps(QMdiArea *area, QMdiSubWindow *active, bool due, bool others)
    {
        m_steps.erase(std::remove_if(m_steps.begin(), m_steps.end(),
                                     [](const Step &s) { return !s.receiver || !s.area; }),
                      m_steps.end());
        // A step may open or close windows: run from a copy.
        const std::vector<Step> steps = m_steps;
        for (const Step &s : steps) {
            if (s.area != area || !s.receiver)
                continue;
            // A window's activation or deactivation is its own step, whatever event of
            // the workspace runs it.
            const EventSender sender(s.receiver.data());
            if (s.sub && s.sub == active) {
                if (due && s.activated)
                    s.activated();
            } else if (others && s.deactivated) {
                s.deactivated();
            }
        }
    }

    QPointer<QWidget> m_base;                 // the front window, modal ones aside
    std::vector<QPointer<QWidget>> m_modals;  // the modal windows open over it, the last in front
    Judged m_judged;
    std::vector<Step> m_steps;
    QList<QPointer<QMdiArea>> m_areas;
};

FrontTracker &tracker()
{
    static QPointer<FrontTracker> t;
    if (!t)
        t = new FrontTracker(qApp);
    return *t;
}

} // namespace

bool broughtToFront(QWidget *window, QEvent *event)
{
    if (!window || event->type() != QEvent::WindowActivate)
        return false;
    return tracker().takeJudgement(window, event);
}

void onFrontSubWindow(QMdiSubWindow *sub, QObject *receiver, std::function<void()> activated,
                      std::function<void()> deactivated)
{
    if (!sub || !sub->mdiArea())
        return;
    tracker().addStep(sub, receiver, std::move(activated), std::move(deactivated));
}

void leaveFront(QMdiSubWindow *sub)
{
    tracker().forget(sub);
}

} // namespace korvall
