#include "deferredmove.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace korvall {

namespace {

struct Move
{
    QPointer<QObject> context;
    std::function<void()> move;
};

// Watches the application's input while moves wait: a key or mouse press reaches the
// window before the widget it is for, and the moves run first.
class InputWatch : public QObject
{
public:
    QList<Move> pending;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::InputMethod:
            if (!pending.isEmpty())
                runDeferredMoves();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

MoveRunner s_runner = nullptr;

InputWatch &watch()
{
    static InputWatch *w = new InputWatch;
    return *w;
}

} // namespace

void deferMove(QObject *context, std::function<void()> move)
{
    InputWatch &w = watch();
    if (w.pending.isEmpty() && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(&w);
    w.pending.append({context, std::move(move)});
    QTimer::singleShot(0, &w, [] { runDeferredMoves(); });
}

void runDeferredMoves()
{
    InputWatch &w = watch();
    // A move may ask for another: that one waits for its own turn.
    const QList<Move> moves = std::exchange(w.pending, {});
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(&w);
    for (const Move &m : moves) {
        if (!m.context)
            continue;
        if (s_runner)
            s_runner(m.context, m.move);
        else
            m.move();
    }
}

void setMoveRunner(MoveRunner runner)
{
    s_runner = runner;
}

} // namespace korvall
