#include "useraction.h"

#include "answeredrequest.h"
#include "debuglog.h"
#include "faerslur.h"
#include "presstarget.h"
#include "qz.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace korvall {

namespace {

// Every request that writes, in order. The transaction requests are writes: a refused
// begin stops the action, and no commit follows a refusal.
constexpr std::array kWrites = {
    107, 108, 117, 166, 190, 199, 214, 248, 257, 296, 322, 347, 349, 388, 389, 391, 406, 412, 413, 416,
    418, 419, 421, 422, 424, 425, 426, 451, 501, 502, 503, 504, 505, 507, 512, 514, 515, 522, 534, 540,
    541, 542, 543, 544, 545, 546, 551, 552, 553, 554, 555, 558, 559, 560, 561, 566, 567, 568, 570, 571,
    572, 574, 575, 576, 578, 579, 580, 581, 582, 583, 584, 587, 590, 592, 595, 611, 613, 614, 615, 616,
    617, 629, 630, 632, 637, 638, 642, 647, 649, 650, 653, 655, 665, 685, 707, 713, 722, 723, 727, 728,
    732, 733, 741, 754, 755, 756, 768, 784, 787, 788, 796, 797, 803, 804, 805, 833, 836, 837, 838, 842,
    843, 844, 845, 846, 850, 859, 875, 876, 878, 880, 883, 886, 889, 893, 897, 899, 900};

constexpr int32_t kRollback = 503;

RefusalEffects &effects()
{
    static RefusalEffects e;
    return e;
}


int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

bool isWriteRequest(int32_t code)
{
    return std::binary_search(kWrites.begin(), kWrites.end(), int(code));
}

// What one action holds of its refusal: the outermost action's, or the action of a
// press in a window an action's press opened, kept apart from the action that opened
// it (UserActionState::nested).
struct ActionRecord
{
    bool failed = false;     // a write of the action (or item) was refused
    int32_t failedCode = 0;
    int32_t failedResult = 0;
    int32_t failedSql = 0;
    bool notSent = false;     // the refused write was a field refused before sending
    const void *failWindow = nullptr; // the window of the press it came in
    bool toldByBox = false;  // a box followed it: a plain box after it says it again
    bool namedByBox = false; // a box named its cause
    bool windowWrote = false; // the window wrote on the status line after it
    bool pinned = false;     // the status line keeps the cause
    bool openedTransaction = false;
    bool rollbackDue = false; // the transaction the action opened goes back
    bool rolledBack = false;
    IndependentItems *items = nullptr;
    // The items refused, each with its cause, and whether a box named that cause.
    struct ItemRefusal
    {
        QString item;
        QString cause;
        int32_t code = 0;
        int32_t value = 0; // the SQL code, else the result
        bool sql = false;
        bool named = false;
        bool nameBoxed = false; // a box named the item itself
    };
    QList<ItemRefusal> itemRefusals;
    QStringList serverTexts;   // the fields of reply lines read after the refusal
    bool itemBoxShown = false; // a box followed an item's refusal
    bool itemFailure = false;  // the refusal standing is an item's, told with the items
    // Recorded for the test runs only (KORVALL_RECORD_WRITES): the writes the action
    // sent, in order, and where the focus was as it began and at the first of them.
    QList<int32_t> sentWrites;
    QString sentWhere;
    QString sentPressed; // the control the press that began it went to (pressedControl)
};

namespace {

// The test runs' record of what each action writes, asked for by KORVALL_RECORD_WRITES
// (a folder): every action that ends having sent two writes or more (the
// transactions apart) appends a line to its process's file there: the program's classes
// the focus was in as it began and at its first write, innermost first, a tab, and the
// writes in order, and after a second tab the control the press that began it went
// to (pressedControl). tools/check-write-actions.py --recorded holds the list of
// actions to it. Read as each action begins and ends, not once: the wire's own tests, whose
// requests stand in for the program's, turn it off for their cases.
QString recordingFolder()
{
    return qEnvironmentVariable("KORVALL_RECORD_WRITES");
}

// The program's classes the focus is in, innermost first.
QStringList focusClasses()
{
    QStringList where;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        for (const QObject *o = QGuiApplication::focusObject(); o; o = o->parent())
            if (const char *cls = o->metaObject()->className(); cls[0] != 'Q')
                where << QString::fromLatin1(cls);
    return where;
}

// The control a press went to, from the control out to its window: each object with a
// name or a class of the program's, as "name:Class" with the program's classes it is
// made on after it ("butSam:QPushButton", "frmSHlun:frmSHlun:MatshlutaGluggi"),
// innermost first. Taken only while the record is asked for, before the press's scope
// begins its action (UserActionState::pendingPress).
QString pressedControl(const QObject *receiver)
{
    QStringList chain;
    for (const QObject *o = receiver; o; o = o->parent()) {
        QString entry = o->objectName() + QLatin1Char(':') + QString::fromLatin1(o->metaObject()->className());
        bool ours = entry.at(entry.indexOf(QLatin1Char(':')) + 1) != u'Q';
        for (const QMetaObject *m = o->metaObject()->superClass(); m; m = m->superClass())
            if (const char *cls = m->className(); cls[0] != 'Q') {
                entry += QLatin1Char(':') + QString::fromLatin1(cls);
                ours = true;
            }
        if (!o->objectName().isEmpty() || ours)
            chain << entry;
    }
    return chain.join(QLatin1Char(','));
}

// Where the press went: the focus as the action begins (the closing rule and the
// windows the action opens move it before the first write).
void noteActionBegun(ActionRecord &a)
{
    if (!recordingFolder().isEmpty())
        a.sentWhere = focusClasses().join(QLatin1Char(','));
}

void noteWriteSent(ActionRecord &a, int32_t code)
{
    if (recordingFolder().isEmpty())
        return;
    if (a.sentWrites.isEmpty()) {
        QStringList where = a.sentWhere.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &cls : focusClasses())
            if (!where.contains(cls))
                where << cls;
        a.sentWhere = where.join(QLatin1Char(','));
    }
    a.sentWrites << code;
}

// pressed: the action began with a press the user made; one run outside any press (a
// timer's step, a test calling a routine itself) is not recorded.
void recordAction(ActionRecord &a, bool pressed)
{
    const QList<int32_t> writes = std::exchange(a.sentWrites, {});
    const QString where = std::exchange(a.sentWhere, {});
    const QString control = std::exchange(a.sentPressed, {});
    const auto transaction = [](int32_t c) { return c == 501 || c == 502 || c == 503 || c == 803 || c == 804; };
    if (recordingFolder().isEmpty() || !pressed
        || std::count_if(writes.begin(), writes.end(), transaction) + 2 > writes.size())
        return;
    QStringList codes;
    for (const int32_t c : writes)
        codes << QString::number(c);
    QFile f(recordingFolder() + QStringLiteral("/writes-%1.txt").arg(QCoreApplication::applicationPid()));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((where + QLatin1Char('\t') + codes.join(QLatin1Char(' ')) + QLatin1Char('\t') + control
                 + QLatin1Char('\n'))
                    .toUtf8());
}

} // namespace

// The running action, one for the program.
struct UserActionState : ActionRecord
{
    int pressDepth = 0;      // presses being handled
    bool running = false;    // an action has begun (a press, or a write outside any)
    int generation = 0;      // of the action, for the end of one outside any press
    bool outsidePress = false; // the action runs outside any press
    int outsideLevel = 0;      // in this event loop
    int boxDepth = 0;          // boxes answered in place of their own loop
    QList<const void *> windows; // of the presses being handled, innermost last
    bool telling = false;    // the end of the action is telling it now
    bool pinning = false;    // the wire writes the cause on the status line
    bool lastBlocked = false; // the last request asked for was held back, not sent
    // The actions a press in another window interrupted, innermost last: each goes on
    // when the press in the window it opened has been handled.
    QList<ActionRecord> nested;
    // The cause an earlier action left on the status line, and its request: a window's
    // closing does not replace it (standsOnLine()).
    bool standing = false;
    int32_t standingCode = 0;
    bool closing = false; // the action closed a window (its own, or one it opened)
    bool frameTellsItem = false; // the frame is telling an item's refusal
    bool watchingCloses = false; // CloseWatch is installed
    // The inputs being handled, innermost last, each with the top-level windows shown
    // while it was the innermost (its boxes and dialogs: presses there are taken) and
    // those of them that wait for the user's answer. When a press ends, what it opened
    // and still shows is the press's around it.
    struct Press
    {
        QList<const void *> opened;
        QList<const void *> waiting;
    };
    QList<Press> presses;
    bool inStep = false;       // the innermost of what runs is a step of the program's
    // The windows layer's input rule, which keeps the window system's queue through a
    // press's wait (useraction::setWaitHooks).
    useraction::WaitHooks waitHooks;
    bool notTaken = false;     // a press of the user's was not taken: told when done
    bool notTakenAgain = false; // one of them a try made after the last telling
    int triesTold = 0;          // the tries the words have counted since the road's first telling
    bool waiting = false;      // a press's request waits on the server
    QString pendingPress; // the control the press about to be handled went to (recorded runs)
    std::function<void(bool)> pointer; // shows and puts back the busy pointer
    bool pointerBusy = false;
    bool stepPointer = false; // shown for a slow wait no press of the user's sent

    // The busy pointer as the innermost press wants it now: busy while it works, not
    // over a window of its that waits for the user.
    void pointerNow()
    {
        if (!pointer)
            return;
        const bool busy = !presses.isEmpty() && presses.last().waiting.isEmpty();
        if (busy)
            pointer(true); // also when the press's own code took the pointer away
        else if (pointerBusy)
            pointer(false);
        pointerBusy = busy;
    }
    void pointerBack()
    {
        if (pointerBusy && pointer)
            pointer(false);
        pointerBusy = false;
    }

    // False for a press of the user's while another runs, outside the windows the
    // running press opened.
    bool mayTake(const PressInput &in) const
    {
        return !in.fromUser || presses.isEmpty() || (in.window && presses.last().opened.contains(in.window));
    }

    void pressBegun()
    {
        presses.append(Press());
    }

    void pressEnded()
    {
        Press ended = presses.takeLast();
        if (presses.isEmpty()) {
            pointerBack();
            return;
        }
        Press &outer = presses.last();
        for (const void *w : std::as_const(ended.opened))
            if (!outer.opened.contains(w))
                outer.opened.append(w);
        for (const void *w : std::as_const(ended.waiting))
            if (!outer.waiting.contains(w))
                outer.waiting.append(w);
        if (pointerBusy && !outer.waiting.isEmpty())
            pointerNow();
    }

    // A press's own request waits on the server without running events: what the
    // window system queues meanwhile is the input rule's to take in. The program's steps
    // freeze no press of the user's.
    void pressWaits()
    {
        if (pressDepth > 0 && !inStep && waitHooks.pressWaits) {
            waitHooks.pressWaits();
            waiting = true;
        }
    }
    void replyCame()
    {
        if (!waiting)
            return;
        waiting = false;
        if (waitHooks.waitEnded)
            waitHooks.waitEnded();
    }
    bool takingInQueue() const { return waitHooks.takingIn && waitHooks.takingIn(); }

    // A press of the user's not taken: told once, after the words of the press it came
    // in, when that press has ended and what was queued during its waits has come in.
    void refuseUsers(bool afterTold)
    {
        notTaken = true;
        notTakenAgain = notTakenAgain || afterTold;
        tellNotTakenWhenDone();
    }
    void tellNotTakenWhenDone()
    {
        if (!notTaken || pressDepth > 0 || takingInQueue())
            return;
        tellNotTaken();
    }
    void tellNotTaken()
    {
        if (!notTaken)
            return;
        notTaken = false;
        const bool again = std::exchange(notTakenAgain, false);
        const QString now = statusNow();
        const QString word = useraction::notTakenDuringWait();
        QString text;
        static const QRegularExpression counted(QRegularExpression::escape(word) + QStringLiteral("(?: \\((\\d+)\\))?"));
        const QRegularExpressionMatch m = counted.match(now);
        if (!again || triesTold == 0) {
            // A first try refused, or what a try told already covers: told unless the line
            // says so already. The count of an earlier road's tries on the line gives way to
            // the words alone.
            if (m.hasMatch() && (triesTold > 0 || m.captured(1).isEmpty()))
                return;
            triesTold = 1;
            if (m.hasMatch())
                text = QString(now).replace(m.capturedStart(), m.capturedLength(), word);
            else
                text = now.isEmpty() ? word : now + QStringLiteral(" – ") + word;
        } else {
            // A try made after the last telling is told again, the words counting it, so
            // that the line changes as the user looks: counted on from the words on the
            // line, or from the last telling where a press's own word took the line since.
            const int onTheLine = !m.hasMatch() ? 0 : m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
            triesTold = std::max(triesTold, onTheLine) + 1;
            const QString words = word + QStringLiteral(" (%1)").arg(triesTold);
            if (m.hasMatch())
                text = QString(now).replace(m.capturedStart(), m.capturedLength(), words);
            else
                text = now.isEmpty() ? words : now + QStringLiteral(" – ") + words;
        }
        if (effects().writeHeld)
            effects().writeHeld(text);
        else if (effects().writeStatus)
            effects().writeStatus(text);
        if (waitHooks.told)
            waitHooks.told();
    }

    ActionRecord &record() { return *this; }

    void markItemFailed()
    {
        if (items) {
            items->m_failed << items->m_item;
            itemRefusals.append(
                {items->m_item, cause(), failedCode, failedSql != 0 ? failedSql : failedResult, failedSql != 0, false});
            itemFailure = true;
        }
    }

    void clearFailure()
    {
        failed = false;
        failedCode = 0;
        failedResult = 0;
        failedSql = 0;
        notSent = false;
        failWindow = nullptr;
        toldByBox = false;
        namedByBox = false;
        windowWrote = false;
        serverTexts.clear();
        itemFailure = false;
        rolledBack = false;
        rollbackDue = false;
    }

    // The refusal in words: the request and what the server (or the field check) said.
    QString cause() const
    {
        const QString what = failedSql != 0 ? QStringLiteral("sqlvilla: ") + QString::number(failedSql)
                                            : QStringLiteral("svarkóði ") + QString::number(failedResult);
        return QStringLiteral("Tókst ekki að uppfæra færslu, ") + what + QStringLiteral(" (beiðni ")
            + QString::number(failedCode) + QLatin1Char(')');
    }

    // True when text names the refusal: its cause as the wire words it, or the refused
    // request together with the server's code.
    bool names(const QString &text) const
    {
        if (!failed || text.isEmpty())
            return false;
        if (text.contains(cause()))
            return true;
        for (const QString &said : serverTexts)
            if (text.contains(said))
                return true;
        if (failedSql != 0 && effects().serverWords) {
            const QString words = effects().serverWords(failedSql);
            if (!words.isEmpty() && text.contains(words))
                return true;
        }
        const int32_t value = failedSql != 0 ? failedSql : failedResult;
        return (holdsNumber(text, failedCode) && holdsNumber(text, value)) || namesCode(text, value);
    }

    // True when text names an item's refusal, as names() does the action's.
    static bool namesItem(const QString &text, const ItemRefusal &r)
    {
        if (text.isEmpty())
            return false;
        if (text.contains(r.cause) || (holdsNumber(text, r.code) && holdsNumber(text, r.value)) || namesCode(text, r.value))
            return true;
        if (r.sql && effects().serverWords) {
            const QString words = effects().serverWords(r.value);
            return !words.isEmpty() && text.contains(words);
        }
        return false;
    }

    // True when the status line's text tells the refused item r: its cause and its name
    // (the cause alone does not say which item it was), unless a box named the item.
    bool tellsItem(const QString &text, const ItemRefusal &r) const
    {
        if (!namesItem(text, r))
            return false;
        return r.item.isEmpty() || r.nameBoxed || text.contains(r.item);
    }

    // True when text says a write failed and gives the server's code ("Villa: 239",
    // "sqlvilla 5", "Tókst ekki að eyða færslu (5)").
    static bool namesCode(const QString &text, int32_t value)
    {
        static const QRegularExpression failure(QStringLiteral("villa|villu|kóði|svar|tókst ekki|mistókst|hafnað"),
                                                QRegularExpression::CaseInsensitiveOption);
        return holdsNumber(text, value) && failure.match(text).hasMatch();
    }

    static bool holdsNumber(const QString &text, int32_t n)
    {
        const QString digits = QString::number(n);
        for (qsizetype at = text.indexOf(digits); at >= 0; at = text.indexOf(digits, at + 1)) {
            const qsizetype after = at + digits.size();
            const bool openBefore = at == 0 || !(text.at(at - 1).isDigit() || (n >= 0 && text.at(at - 1) == u'-'));
            const bool openAfter = after >= text.size() || !text.at(after).isDigit();
            if (openBefore && openAfter)
                return true;
        }
        return false;
    }

    // Rolls back the transaction the action opened, once a write of it was refused.
    void rollBackWhenDue()
    {
        if (!rollbackDue)
            return;
        rollbackDue = false;
        openedTransaction = false;
        if (!gFaerslaOpin)
            return;
        // The caller reads the refusal's status record, not the rollback's.
        const Svarstada refused = gSvarstada;
        if (effects().rollBack)
            effects().rollBack();
        rolledBack = true;
        gSvarstada = refused;
    }

    // The end of the action: what it began goes back, and a refusal whose cause is not
    // on screen is told now, once.
    void finish()
    {
        rollBackWhenDue();
        tellIfUntold();
        recordAction(*this, !outsidePress);
        end();
    }

    QString statusNow() const
    {
        return effects().statusText ? effects().statusText() : QString();
    }

    // Writes text on the status line as the action's last word, over any hold.
    void writeLastWord(const QString &text)
    {

        if (!effects().writeStatus)
            return;
        pinning = true;
        pinned = false;
        if (effects().writeHeld) {
            // Held as a window's word: what runs after the action (a later press in a
            // window it opened, a reload) does not clear it.
            if (statusNow() != text)
                effects().writeStatus(QString());
            effects().writeHeld(text);
        } else {
            effects().writeStatus(QString());
            effects().writeStatus(text);
        }
        pinned = true;
        pinning = false;
    }

    // What the user must see when the action ends: the cause of every refused write, in
    // a box or on the status line. Words of the window's that did not name it leave the
    // cause to the status line; when the window said nothing, the wire's box tells it.
    void tellIfUntold()
    {
        if (telling)
            return;
        telling = true;
        if (failed && !notSent && !itemFailure && !namedByBox) {
            // The line names it in the window's own words, or in the wire's (which no
            // one but the wire wrote: a box tells it then, as nothing else did).
            const QString line = statusNow();
            const bool onTheLine = names(line);
            // The window said nothing of it: the wire's box tells it, as before.
            if (!toldByBox && !windowWrote) {
                SkrifaLog(cause());
                if (effects().tell)
                    effects().tell(cause());
            }
            // The line keeps it past the action, as a window's own word stays: a press
            // in a window the action opened does not clear it.
            writeLastWord(onTheLine ? line : cause());
        }
        QStringList untold;
        bool boxed = itemBoxShown;
        const QString now = statusNow();
        for (const ItemRefusal &r : itemRefusals)
            if (!r.named && !tellsItem(now, r))
                untold << (r.item.isEmpty() ? r.cause : r.item + QStringLiteral(": ") + r.cause);
        if (!untold.isEmpty()) {
            const QString list = untold.join(QStringLiteral("; "));
            SkrifaLog(list);
            if (!boxed && effects().tell)
                effects().tell(list);
            const QString last = statusNow();
            writeLastWord(last.trimmed().isEmpty() || useraction::isSuccessText(last) || last.contains(list)
                              ? list
                              : last + QStringLiteral("; ") + list);
        }
        telling = false;
    }

    // A cause stays on the line past its action until the user acts again. A press that
    // closes a window is no new act on it: the writes of the close (a sum brought up to
    // date, a window read again) and their words of success leave it standing, unless
    // the refused request itself now goes through. Any other press that clears the line
    // or writes on it takes its place.
    bool standsOnLine() const
    {
        return standing && closing;
    }

    void end()
    {
        if (pinned) {
            standing = true;
            standingCode = failedCode;
        }
        closing = false;
        clearFailure();
        itemRefusals.clear();
        itemBoxShown = false;
        pinned = false;
        running = false;
        outsidePress = false;
        openedTransaction = false;
        nested.clear();
        ++generation;
    }

    void begin()
    {
        finish();
        running = true;
        noteActionBegun(*this);
    }

    // A press in a window the running action's press opened: its own action, begun
    // afresh; the action that opened the window waits until it is handled.
    void beginNested()
    {
        nested.append(record());
        static_cast<ActionRecord &>(*this) = ActionRecord();
        noteActionBegun(*this);
    }

    // The end of a press's own action in the window it went to: told, and the action
    // that opened the window goes on as it stood.
    void finishNested()
    {
        rollBackWhenDue();
        tellIfUntold();
        recordAction(*this, true);
        static_cast<ActionRecord &>(*this) = nested.takeLast();
    }

    // A write outside any press: an action that ends when control is back in the event
    // loop it ran from (a box of its own is a loop inside it).
    void beginOutsidePress()
    {
        begin();
        outsidePress = true;
        const int level = loopLevel();
        outsideLevel = level;
        endWhenBack(generation, level, 0);
    }

    void endWhenBack(int gen, int level, int delayMs)
    {
        if (!QCoreApplication::instance())
            return;
        QTimer::singleShot(delayMs, QCoreApplication::instance(), [this, gen, level] {
            if (gen != generation)
                return;
            if (loopLevel() > level || pressDepth > 0) {
                endWhenBack(gen, level, 20);
                return;
            }
            finish();
        });
    }

    static UserActionState &the()
    {
        static UserActionState s;
        return s;
    }
};

namespace {

UserActionState &state()
{
    return UserActionState::the();
}

// Notes a press that closes a window (its cancel button, Esc, the close box).
class CloseWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType() && state().pressDepth > 0)
            state().closing = true;
        return false;
    }
};

void watchCloses()
{
    if (state().watchingCloses || !QCoreApplication::instance())
        return;
    state().watchingCloses = true;
    auto *watch = new CloseWatch;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

} // namespace

UserInputScope::UserInputScope(bool startsAction, const void *window, bool intoDialog, bool intoBox)
    : UserInputScope(PressInput{startsAction, window, intoDialog, intoBox, false})
{
}

UserInputScope::UserInputScope(const PressInput &in)
{
    watchCloses();
    UserActionState &s = state();
    // Made while a press waited and no going on with what the user was doing then
    // (the input rule's judgement), wherever it goes now.
    if (in.fromUser && in.throughWindowSystem && in.madeDuringWait) {
        s.refuseUsers(in.afterTold);
        s.pendingPress.clear();
        m_refused = true;
        return;
    }
    if (!s.mayTake(in)) {
        s.refuseUsers(in.afterTold);
        s.pendingPress.clear();
        m_refused = true;
        return;
    }
    // A press of the user's taken begins a road of its own: the tries refused after it
    // are counted afresh. Keys typed on are no press of their own.
    if (in.fromUser && in.throughWindowSystem && in.startsAction && !in.typesOn)
        s.triesTold = 0;
    const bool startsAction = in.startsAction;
    const void *window = in.window;
    const bool intoDialog = in.intoDialog;
    const bool intoBox = in.intoBox;
    if (s.pressDepth == 0 && s.running && s.outsidePress && intoDialog
        && (loopLevel() > s.outsideLevel || s.boxDepth > 0)) {
        // A box the action raised (in a loop of its own, or answered in place of one)
        // while it runs outside any press.
        m_joined = true;
    } else if (s.pressDepth == 0) {
        s.begin();
        s.sentPressed = s.pendingPress;
    } else if (window && !intoBox && s.boxDepth == 0 && !s.windows.contains(window)) {
        // A press (or the release that ends a click) in a window the action opened (a
        // dialog of its own, not a box): an action of its own, whose refusal binds only
        // its own writes.
        s.beginNested();
        s.sentPressed = s.pendingPress;
        m_nested = true;
    } else if (startsAction && s.failed && !s.items && window && window == s.failWindow) {
        // What the refusal left untold is told before the user's next try.
        s.rollBackWhenDue();
        s.tellIfUntold();
        s.clearFailure();
        s.openedTransaction = false;
        s.pinned = false;
    }
    s.pendingPress.clear();
    ++s.pressDepth;
    m_outerStep = std::exchange(s.inStep, false);
    s.windows.append(window);
    // Every input handled is a press the user's next one may not join: a button's
    // click runs from its release.
    s.pressBegun();
}

UserInputScope::~UserInputScope()
{
    if (m_refused)
        return;
    UserActionState &s = state();
    // Told while the press still runs: the answer to that box is part of it.
    if (m_nested)
        s.finishNested();
    else if (s.pressDepth == 1 && !m_joined)
        s.finish();
    s.windows.removeLast();
    --s.pressDepth;
    s.inStep = m_outerStep;
    s.tellNotTakenWhenDone();
    // After what the action tells at its end: a box of that is the press's.
    if (!s.presses.isEmpty())
        s.pressEnded();
}

void useraction::notePressTarget(const QObject *receiver)
{
    if (!qEnvironmentVariableIsEmpty("KORVALL_RECORD_WRITES"))
        state().pendingPress = pressedControl(receiver);
}

BoxAnswerScope::BoxAnswerScope()
{
    ++state().boxDepth;
}

BoxAnswerScope::~BoxAnswerScope()
{
    --state().boxDepth;
}

IndependentItems::IndependentItems(const char *name) : m_name(name), m_outer(state().items)
{
    state().items = this;
}

IndependentItems::~IndependentItems()
{
    UserActionState &s = state();
    s.items = m_outer;
    // The action goes on after its items; the status line keeps what was refused.
    if (s.failed && s.itemFailure && !m_failed.isEmpty())
        s.clearFailure();
}

void IndependentItems::nextItem(const QString &item)
{
    UserActionState &s = state();
    // Only an item's refusal stops no more than its item: items begun after the action
    // itself was refused (a step before them) are held back with the rest of it.
    if (s.items == this && s.failed && s.itemFailure)
        s.clearFailure();
    m_item = item;
}

bool IndependentItems::itemFailed() const
{
    return state().items == this && state().failed;
}

namespace {
WriteAnswer *s_answers = nullptr;
} // namespace

WriteAnswer::WriteAnswer(int32_t code, std::initializer_list<int32_t> values)
    : m_code(code), m_values(values), m_outer(s_answers)
{
    s_answers = this;
}

WriteAnswer::~WriteAnswer()
{
    s_answers = m_outer;
}

bool WriteAnswer::covers(int32_t code, int32_t value) const
{
    return code == m_code && m_values.contains(value);
}

bool answeredByCaller(int32_t code, int32_t value)
{
    for (const WriteAnswer *a = s_answers; a; a = a->m_outer)
        if (a->covers(code, value))
            return true;
    return false;
}

void setRefusalEffects(RefusalEffects e)
{
    effects() = std::move(e);
}

void setServerWords(std::function<QString(int32_t)> words)
{
    effects().serverWords = std::move(words);
}

namespace useraction {

bool pressRunning()
{
    return state().pressDepth > 0;
}

void windowShown(const void *window, bool waits)
{
    UserActionState &s = state();
    if (s.presses.isEmpty())
        return;
    UserActionState::Press &p = s.presses.last();
    if (!p.opened.contains(window))
        p.opened.append(window);
    if (waits && !p.waiting.contains(window)) {
        p.waiting.append(window);
        s.pointerNow();
    }
}

void windowHidden(const void *window)
{
    for (UserActionState::Press &p : state().presses) {
        p.opened.removeOne(window);
        p.waiting.removeOne(window);
    }
}

void eventsRun()
{
    if (!state().presses.isEmpty())
        state().pointerNow();
}

bool takingInWaitedQueue()
{
    return state().takingInQueue();
}

void setWaitHooks(WaitHooks hooks)
{
    state().waitHooks = std::move(hooks);
}

void queueTakenIn()
{
    state().tellNotTakenWhenDone();
}

void replyCame()
{
    state().replyCame();
}

void takeInBeforeEndingBox()
{
    UserActionState &s = state();
    if (s.pressDepth == 0 || !s.takingInQueue())
        return;
    if (s.waitHooks.takeIn)
        s.waitHooks.takeIn();
    // Told with the box; the press's own words after it may take the line, and then its
    // end tells it again.
    const bool pending = s.notTaken;
    s.tellNotTaken();
    s.notTaken = pending;
}

StepScope::StepScope() : m_outer(std::exchange(state().inStep, true)) {}

StepScope::~StepScope()
{
    state().inStep = m_outer;
}

QString notTakenDuringWait()
{
    return QStringLiteral("Ekki tekið við því sem gert var á meðan beðið var");
}

int runningPresses()
{
    return int(state().presses.size());
}

bool mayTakeUsersPress(const void *window)
{
    PressInput in;
    in.startsAction = true;
    in.window = window;
    in.fromUser = true;
    return state().mayTake(in);
}

void setPressPointer(std::function<void(bool busy)> show)
{
    state().pointer = std::move(show);
    // A wait of the program's own (a timer's poll, an activation's switch) freezes the
    // windows as a press's does: once it lasts, the busy pointer shows until control is
    // back in the event loop.
    korvall::setSlowWaitListener(state().pointer ? [] {
        UserActionState &s = state();
        if (!s.pointer || s.stepPointer || (!s.presses.isEmpty() && !s.inStep) || !QCoreApplication::instance())
            return;
        s.stepPointer = true;
        s.pointer(true);
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            UserActionState &st = state();
            st.stepPointer = false;
            if (st.pointer && !st.pointerBusy)
                st.pointer(false);
        });
    } : std::function<void()>());
}

bool lastBlocked()
{
    return state().lastBlocked;
}

QString refusalCause()
{
    const UserActionState &s = state();
    return s.failed ? s.cause() : QString();
}

namespace {

bool mayGo(int32_t code)
{
    state().lastBlocked = false;
    // The press waits on the server from here.
    if (!state().presses.isEmpty())
        state().pointerNow();
    if (!isWriteRequest(code))
        return true;
    UserActionState &s = state();
    if (!s.running && s.pressDepth == 0)
        s.beginOutsidePress();
    if (code == kRollback) {
        // The window ends what the action began itself; once is enough.
        s.rollbackDue = false;
        if (s.failed)
            s.rolledBack = true;
        return true;
    }
    if (!s.failed) {
        noteWriteSent(s, code);
        return true;
    }
    s.rollBackWhenDue();
    gSvarstada.set("-1", "-1", "0", "0");
    noteAnsweredRequest(0);
    state().lastBlocked = true;
    SkrifaLog(QStringLiteral("Beiðni ") + QString::number(code) + QStringLiteral(" ekki send: beiðni ")
              + QString::number(s.failedCode) + QStringLiteral(" var hafnað"));
    return false;
}

} // namespace

bool maySend(int32_t code)
{
    if (!mayGo(code))
        return false;
    // What the user does while the request waits stays in the window system's queue.
    state().pressWaits();
    return true;
}

SendResult blockedResult()
{
    // Held back by a field refused before it: read as that refusal was.
    if (state().notSent)
        return SendResult::refusedField();
    const int32_t r = state().failedResult;
    return SendResult(r != 0 ? r : -1);
}

namespace {

bool noteWrite(int32_t code, double sql, int32_t result, bool answered, bool notSent)
{
    if (!isWriteRequest(code) || code == kRollback)
        return false;
    UserActionState &s = state();
    if (sql == 0 && result == 0) {
        if ((code == 501 || code == 803) && gFaerslaOpin == 0)
            s.openedTransaction = true;
        if (code == s.standingCode)
            s.standing = false;
        return false;
    }
    if (answered || s.failed || answeredByCaller(code, sql != 0 ? int32_t(sql) : result))
        return false;
    s.failed = true;
    s.standing = false;
    s.failedCode = code;
    s.failedResult = sql != 0 ? int32_t(sql) : result;
    // A field refused before anything went out is told by the field check itself.
    s.notSent = notSent;
    s.failedSql = notSent ? 0 : int32_t(sql);
    s.failWindow = s.windows.isEmpty() ? nullptr : s.windows.last();
    s.toldByBox = false;
    s.markItemFailed();
    // Nothing of the action stands: the transaction it opened goes back. A transaction
    // an earlier action left open is its window's to end; a refused commit has ended
    // its transaction.
    // It goes back at the action's next write, commit or end, so that the window can
    // still read the refusal's reply and the server's log of it inside the transaction.
    s.rollbackDue = s.openedTransaction && !s.items && code != 502 && code != 804;
    // The cause replaces whatever the action wrote before it.
    s.pinned = false;
    if (effects().writeStatus)
        effects().writeStatus(QString());
    return true;
}

} // namespace

bool noteReply(int32_t code, double sql, int32_t result, bool answered)
{
    return noteWrite(code, sql, result, answered, false);
}

bool noteFieldRefused(int32_t code)
{
    // Recorded as the status record is set then: SQL field and result -1.
    return noteWrite(code, -1, -1, false, true);
}

bool failed()
{
    return state().failed;
}

bool itemRefused()
{
    return state().failed && state().itemFailure;
}

void setFrameTellsItem(bool on)
{
    state().frameTellsItem = on;
}

void noteServerText(const QString &line)
{
    UserActionState &s = state();
    constexpr int kKept = 32;     // lines enough for any error log a window shows
    constexpr int kShortest = 4;  // a field shorter than this is a code or a flag
    if (!s.failed || s.serverTexts.size() >= kKept)
        return;
    for (const QStringView field : QStringView(line).split(u';')) {
        const QStringView t = field.trimmed();
        if (t.size() >= kShortest && !s.serverTexts.contains(t))
            s.serverTexts << t.toString();
    }
}

bool rolledBack()
{
    return state().rolledBack && gFaerslaOpin == 0;
}

bool mayShowBox(int style, const QString &text)
{
    const UserActionState &s = state();
    if (!s.failed || (style & 15) != 0)
        return true;
    if (s.frameTellsItem) {
        SkrifaLog(QStringLiteral("Á stöðulínu, atriðið er sagt með hinum: ") + text);
        return false;
    }
    // A plain box right after a request that never went out is its caller's word of a
    // failure that was not its own: the refusal before it is what is told.
    if (state().lastBlocked && !s.names(text)) {
        SkrifaLog(QStringLiteral("Ekki sýnt, beiðnin var ekki send: ") + text);
        return false;
    }
    if (!s.toldByBox && !isSuccessText(text))
        return true;
    SkrifaLog(QStringLiteral("Sagt áður: ") + text);
    return false;
}

void boxShown(const QString &text)
{
    UserActionState &s = state();
    // A box after refused items (during them or when the window sums them up) tells
    // them; it names those whose cause and name it gives. One that gives the cause
    // alone leaves the item's name to the status line.
    if (!s.itemRefusals.isEmpty()) {
        s.itemBoxShown = true;
        for (auto &r : s.itemRefusals) {
            r.nameBoxed = r.nameBoxed || (!r.item.isEmpty() && text.contains(r.item));
            if (!r.named)
                r.named = UserActionState::namesItem(text, r) && (r.item.isEmpty() || r.nameBoxed);
        }
    }
    if (!s.failed)
        return;
    s.toldByBox = true;
    s.namedByBox = s.namedByBox || s.names(text);
}

bool isSuccessText(const QString &text)
{
    // The message codes' words of success, and those the windows write themselves.
    static const char16_t *const kSuccess[] = {
        u"Færsla uppfærð", u"Færslu eytt", u"Færslu breytt", u"Nýtt mat myndað",
        u"Breytingar færðar yfir í matsgrunn", u"Nýtt Fastanúmer myndað", u"Skrifað í tengitöflu",
        u"Fasteign mynduð", u"Færslum eytt úr vinnugrunni", u"Vélmati lokið", u"Vinnugögnum eytt úr vinnugrunni",
        u"Búið að flytja gögn", u"Úthlutað heitisnúmeri", u"eigendur afritaðir", u"Uppruna breytt fyrir F",
        u"Uppgjöri lokið", u"Póstur sendur", u"Nýtt matseiningarnúmer", u"Fasteign var eytt",
        u"Eigandi skráður í eigandaskrá", u"Breytingar skráðar í eigandaskrá", u"Mhl "};
    const QString t = text.trimmed();
    // What stood followed by what did not ("Vinnugögnum eytt úr vinnugrunni; skráning í
    // máli tókst ekki") tells a failure: no word of success.
    if (t.contains(QStringLiteral("tókst ekki"), Qt::CaseInsensitive))
        return false;
    for (const char16_t *w : kSuccess) {
        const QString word = QString::fromUtf16(w);
        if (word == u"Mhl " ? (t.startsWith(word) && t.endsWith(QStringLiteral(" eytt"))) : t.startsWith(word))
            return true;
    }
    return false;
}

bool blocksStatusText(const QString &text)
{
    UserActionState &s = state();
    if ((text.trimmed().isEmpty() || isSuccessText(text)) && (s.pinned || s.standsOnLine()))
        return true;
    // The text takes the line: the cause of an earlier action no longer stands on it.
    s.standing = false;
    return false;
}

void statusShown()
{
    UserActionState &s = state();
    if (s.failed && !s.pinning)
        s.windowWrote = true;
}

bool keepsStatusLine()
{
    UserActionState &s = state();
    if (s.pinned || s.standsOnLine())
        return true;
    // The line is the caller's to clear or write over.
    s.standing = false;
    return false;
}

void pinCause()
{
    UserActionState &s = state();
    if (!s.failed)
        return;
    if (effects().statusText && effects().writeStatus && effects().statusText().isEmpty()) {
        s.pinning = true;
        effects().writeStatus(s.cause());
        s.pinning = false;
    }
    s.pinned = true;
}

void endOutsidePress()
{
    UserActionState &s = state();
    if (s.running && s.outsidePress && s.pressDepth == 0)
        s.finish();
}

void reset()
{
    UserActionState &s = state();
    state().lastBlocked = false;
    s.items = nullptr;
    s.pressDepth = 0;
    s.windows.clear();
    s.presses.clear();
    s.pointerBack();
    s.inStep = false;
    s.notTaken = false;
    s.notTakenAgain = false;
    s.triesTold = 0;
    s.waiting = false;
    if (s.waitHooks.reset)
        s.waitHooks.reset();
    s.sentWrites.clear();
    s.end();
    s.standing = false;
}

} // namespace useraction

} // namespace korvall
