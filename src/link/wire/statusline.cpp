#include "statusline.h"

#include "mainhooks.h"
#include "debuglog.h"
#include "useraction.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

namespace {

QString s_statusLine;
bool s_held = false;
// The text held stands until the user's next press, past the end of the action that
// wrote it (writeStatusUntilUserActs).
bool s_untilUserActs = false;
int s_heldAtLevel = 0;
int s_holdGeneration = 0;
int s_frameDepth = 0;

void show(const QString &text)
{

    s_statusLine = text;
    if (auto *hooks = korvall::mainWindowHooks())
        hooks->setStatusText(text);
}

// Ends the hold once the event loop the action ran from takes events again; a
// nested loop (a box of the action's own) is still inside the action.
void releaseWhenActionEnds(int generation, int delayMs)
{
    if (!QCoreApplication::instance())
        return;
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [generation] {
        if (!s_held || generation != s_holdGeneration || s_untilUserActs)
            return;
        if (QThread::currentThread()->loopLevel() > s_heldAtLevel) {
            releaseWhenActionEnds(generation, 20);
            return;
        }
        s_held = false;
    });
}

// The user's next press of a key or a mouse button outside the action's own boxes
// starts a new action, even before the event loop got to end the hold.
class NewActionWatch : public QObject
{
    // The answer to a box or dialog of the action's own is part of that action.
    static bool inDialog(const QObject *o)
    {
        for (; o; o = o->parent())
            if (o->inherits("QDialog"))
                return true;
        return false;
    }

public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (s_held && QThread::currentThread()->loopLevel() <= s_heldAtLevel && !inDialog(watched)) {
                s_held = false;
                s_untilUserActs = false;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchForNewAction()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    auto *watch = new NewActionWatch;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

} // namespace

void SkrifaStodulinu(const QString &text)
{
    // The cause of a refused write stays for the rest of its action.
    if (korvall::useraction::blocksStatusText(text)) {
        if (!text.isEmpty())
            SkrifaLog(QStringLiteral("Stöðulína (haldið): ") + text);
        return;
    }
    // A word of the failure on the line tells the user of it, as a box does.
    if (!text.trimmed().isEmpty())
        korvall::useraction::statusShown();
    if (s_frameDepth > 0) {
        if (!s_held)
            show(text);
        return;
    }
    show(text);
    if (text.isEmpty()) {
        s_held = false;
        s_untilUserActs = false;
        return;
    }
    const int level = QThread::currentThread()->loopLevel();
    if (s_held && level >= s_heldAtLevel)
        return; // the action's hold stands, released with it
    watchForNewAction();
    s_held = true;
    s_heldAtLevel = level;
    releaseWhenActionEnds(++s_holdGeneration, 0);
}

namespace korvall {

QString statusLineText()
{
    return s_statusLine;
}

void clearStatusLineForRequest()
{
    if (!s_held && !useraction::keepsStatusLine())
        show(QString());
}

bool statusLineHeld()
{
    return s_held;
}

FrameMessageScope::FrameMessageScope()
{
    ++s_frameDepth;
}

FrameMessageScope::~FrameMessageScope()
{
    --s_frameDepth;
}

namespace {
int s_noneFoundDepth = 0;
} // namespace

NoneFoundIsAnswer::NoneFoundIsAnswer()
{
    ++s_noneFoundDepth;
}

NoneFoundIsAnswer::~NoneFoundIsAnswer()
{
    --s_noneFoundDepth;
}

bool noneFoundIsAnswer()
{
    return s_noneFoundDepth > 0;
}

namespace {
int s_readToldDepth = 0;
} // namespace

ReadToldByCaller::ReadToldByCaller()
{
    ++s_readToldDepth;
}

ReadToldByCaller::~ReadToldByCaller()
{
    --s_readToldDepth;
}

bool readToldByCaller()
{
    return s_readToldDepth > 0;
}

void holdStatusText(const QString &text)
{
    if (text.isEmpty() || text != s_statusLine) {
        SkrifaStodulinu(text);
        return;
    }
    if (s_held)
        return;
    watchForNewAction();
    s_held = true;
    s_heldAtLevel = QThread::currentThread()->loopLevel();
    releaseWhenActionEnds(++s_holdGeneration, 0);
}

void writeStatusUntilUserActs(const QString &text)
{
    SkrifaStodulinu(text);
    // Kept back by the rules of the line (a refusal's cause stands), or nothing to hold.
    if (text.isEmpty() || s_statusLine != text)
        return;
    watchForNewAction();
    s_held = true;
    s_untilUserActs = true;
}

void nameNotSaved(const QString &words)
{
    if (words.isEmpty())
        return;
    const QString now = statusLineText().trimmed();
    writeStatusUntilUserActs(now.isEmpty() ? words.left(1).toUpper() + words.mid(1)
                                           : now + QStringLiteral("; ") + words);
}

void writeStatusProgress(const QString &text)
{
    // A word the user must read stands over the program's words of progress.
    if (useraction::blocksStatusText(text) || s_untilUserActs)
        return;
    s_held = false;
    show(text);
}

void writeStatusLineEcho(const QString &text)
{
    if (!s_held && !useraction::keepsStatusLine())
        show(text);
}

} // namespace korvall
