#include "inputstream.h"

#include "inputcharacters.h"
#include "useraction.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace korvall {

namespace {

constexpr char kEnterMoves[] = "korvallEnterMovesOn";

// Which controls of the window declared Enter moves on from.
class EnterRule : public QObject
{
public:
    EnterRule(QWidget *w, EnterMovesFromControl from) : QObject(w), movesFrom(std::move(from)) {}
    EnterMovesFromControl movesFrom;
};

bool isEnterKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The events the mark of the window system's queue and of a held letter go round on.
struct MarkRound : QEvent
{
    static Type type()
    {
        static const int t = QEvent::registerEventType();
        return Type(t);
    }
    enum Of { Queue, Composed };
    MarkRound(Of o, int m, int left) : QEvent(type()), of(o), mark(m), roundsLeft(left) {}
    Of of;
    int mark;
    int roundsLeft;
};

// The input rule the application object made: a test's window system puts its clock in.
InputStream *s_stream = nullptr;

// How long the window system may take to answer the time a wait ended: one lost leaves
// the judging to the queue's mark.
constexpr int kEndAnswerMs = 2000;
// How long the link's box waits for what its press's wait queued to come in.
constexpr int kTakeInMs = 2000;
// How long after a refusal was told the user may have seen it and answered: a press made
// sooner was on its way already (docs/presses.md gives the figure's reason).
constexpr quint64 kSeenAfterMs = 150;

} // namespace

bool typesOn(const QKeyEvent *key, const QWidget *focus)
{
    // AltGr (the window system's group switch) types a letter of its own: @, €, {.
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    if (!focus)
        return false;
    // Enter is a move where the window makes it one, as Tab is; elsewhere it presses.
    if (isEnterKey(key))
        return enterMovesFrom(focus);
    const QString text = key->text();
    const bool printable =
        !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
    // A list or grid takes typed text as a move to the row it names (or into its cell);
    // Space there chooses, as on a button.
    if (qobject_cast<const QAbstractItemView *>(focus))
        return printable && key->key() != Qt::Key_Space;
    // Text goes only into a field that takes it.
    if (!focus->testAttribute(Qt::WA_InputMethodEnabled))
        return false;
    return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || printable;
}

bool isModifierKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

void enterMovesOn(QWidget *w, EnterMovesFromControl from)
{
    w->setProperty(kEnterMoves, true);
    if (from)
        new EnterRule(w, std::move(from));
}

bool enterMovesFrom(const QWidget *focus)
{
    // The field declared, or a window above it, by the controls it moves on from (each but
    // a button, which takes its own Enter, where it says nothing of them).
    for (const QWidget *w = focus; w; w = w->parentWidget()) {
        if (w->property(kEnterMoves).toBool()) {
            for (const QObject *child : w->children())
                if (const auto *rule = dynamic_cast<const EnterRule *>(child))
                    return rule->movesFrom(focus);
            return w == focus || !qobject_cast<const QAbstractButton *>(focus);
        }
        if (w->isWindow())
            break;
    }
    return false;
}

const QWidget *widgetOfWindow(const QWindow *window)
{
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

QWidget *clickedWidget(const QObject *receiver, const QMouseEvent *event)
{
    if (receiver->isWidgetType())
        return const_cast<QWidget *>(static_cast<const QWidget *>(receiver));
    if (!receiver->isWindowType())
        return nullptr;
    if (QWidget *grabber = QWidget::mouseGrabber())
        return grabber;
    QWidget *top = const_cast<QWidget *>(widgetOfWindow(static_cast<const QWindow *>(receiver)));
    if (!top)
        return nullptr;
    QWidget *under = top->childAt(event->position().toPoint());
    return under ? under : top;
}

InputStream::InputStream(QObject *parent) : QObject(parent), m_platformClock(platformInputClock())
{
    m_clock = m_platformClock.get();
    s_stream = this;
    useraction::setWaitHooks({[this] { pressWaits(); }, [this] { return m_takingIn; }, [this] { reset(); },
                              [this] { waitEnded(); }, [this] { takeIn(); }, [this] { told(); }});
    // The program runs events (a loop's turn, a processEvents inside a press).
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { ++m_turns; });
}

InputStream::~InputStream()
{
    if (s_stream == this)
        s_stream = nullptr;
    useraction::setWaitHooks({});
}

InputClock *useInputClock(InputClock *clock)
{
    if (!s_stream)
        return nullptr;
    InputClock *old = s_stream->m_clock == s_stream->m_platformClock.get() ? nullptr : s_stream->m_clock;
    s_stream->m_clock = clock ? clock : s_stream->m_platformClock.get();
    s_stream->m_endsCome = s_stream->m_endsAsked;
    s_stream->m_anyEnd = false;
    s_stream->m_endReckoned.reset();
    s_stream->m_startAsked = false;
    s_stream->m_waitStart.reset();
    ++s_stream->m_startsAsked;
    s_stream->m_lastMade.reset();
    s_stream->m_toldAt.reset();
    ++s_stream->m_toldAsked;
    return old;
}

std::vector<WaitOnTheClock> waitsOnTheClock()
{
    if (!s_stream)
        return {};
    return {s_stream->m_waitsSeen.cbegin(), s_stream->m_waitsSeen.cend()};
}

void InputStream::takeIn()
{
    // Handed over now, inside the press, each input made during the wait is refused.
    const QDeadlineTimer due(kTakeInMs);
    while ((m_takingIn || endPending()) && !due.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

InputStream::Handling::Handling(InputStream &stream)
    : m_stream(stream), m_outerTurn(std::exchange(stream.m_handlingTurn, stream.m_turns))
{
    ++m_stream.m_handling;
}

InputStream::Handling::~Handling()
{
    --m_stream.m_handling;
    m_stream.m_handlingTurn = m_outerTurn;
}

bool InputStream::fromInputMethod() const
{
    return m_handingOver || m_handling == 0 || m_handlingTurn != m_turns;
}

bool InputStream::typeAsKeys(QObject *receiver, QInputMethodEvent *event)
{
    const QString text = event->commitString();
    if (text.isEmpty() || !event->preeditString().isEmpty() || event->replacementLength() != 0)
        return false;
    // A control character committed goes on as the input method's, as pasted text does.
    if (!typableAsKeys(text))
        return false;
    // Made with the last key that composed it: the held letter's own, else the key read in
    // last.
    quint64 made = 0;
    if (m_handingOver)
        made = m_handingOverTime;
    else if (m_clock && m_clock->lastKeyTime())
        made = *m_clock->lastKeyTime();
    // What the keys' handling sends on is the program's, as inside any input.
    const bool handingOver = std::exchange(m_handingOver, false);
    // Read in where its last key was.
    const std::optional<quint64> outerOrder = std::exchange(
        m_typingOrder, handingOver ? m_handingOverOrder : m_clock ? m_clock->lastKeyOrder() : std::nullopt);
    // The first to where the input method put the text, each after it to what has the
    // keyboard then (the editor the first opened).
    const QPointer<QObject> put = receiver;
    bool first = true;
    for (const TypedKey &k : keysTyping(text)) {
        QObject *to = first || !QGuiApplication::focusObject() ? put.data() : QGuiApplication::focusObject();
        first = false;
        if (!to)
            break;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, k.key, k.modifiers, k.text);
            key.setTimestamp(made);
            const QEvent *outer = std::exchange(m_typedKey, &key);
            QCoreApplication::sendEvent(to, &key);
            m_typedKey = outer;
        }
    }
    m_handingOver = handingOver;
    m_typingOrder = outerOrder;
    event->accept();
    return true;
}

bool InputStream::takeTypedKey(const QEvent *event)
{
    if (!m_typedKey || event != m_typedKey)
        return false;
    m_typedKey = nullptr;
    return true;
}

bool InputStream::holdComposed(QObject *, QEvent *event)
{
    // Only where a letter is composed as the window system's events are read in (the
    // window system's time of each key as it is read in says which of the keys still
    // queued came before it), and only what is read in while no press runs: inside a
    // press the user's text is refused wherever it lands (useraction.h).
    if (event->type() != QEvent::InputMethod || m_handingOver || !m_clock || !m_clock->readsAhead()
        || !m_clock->lastKeyTime() || !fromInputMethod() || useraction::runningPresses() > 0)
        return false;
    const auto *im = static_cast<const QInputMethodEvent *>(event);
    if (im->commitString().isEmpty() || !im->preeditString().isEmpty() || im->replacementLength() != 0
        || !im->attributes().isEmpty())
        return false;
    // Made with its own last key, and read in there: the keys read in after it were made
    // after it, whatever their stamps.
    m_composed.append({im->commitString(), *m_clock->lastKeyTime(), m_clock->lastKeyOrder()});
    if (m_composed.size() == 1)
        QCoreApplication::postEvent(this, new MarkRound(MarkRound::Composed, ++m_composedMark, 2), Qt::LowEventPriority);
    event->accept();
    return true;
}

void InputStream::handedOver(const QObject *receiver, const QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && m_clock)
        m_offerMade = m_clock->madeAt(*static_cast<const QKeyEvent *>(event));
    // As the window system hands an input to its window, before the widget's half: its
    // place among the inputs read in, asked once.
    if (event != m_handed) {
        m_handed = nullptr;
        m_handedOrder.reset();
    }
    if (!event->spontaneous() || !receiver->isWindowType())
        return;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        m_handed = event;
        m_handedOrder = m_clock ? m_clock->readOrder(*static_cast<const QInputEvent *>(event)) : std::nullopt;
        break;
    case QEvent::MouseButtonDblClick:
        // The second press's, handed over just before it.
        break;
    default:
        return;
    }
    if (!m_composed.isEmpty())
        handOverComposed(static_cast<const QInputEvent *>(event)->timestamp(), m_handedOrder);
}

void InputStream::handOverComposed(quint64 before, std::optional<quint64> readAfter)
{
    // Each as the keys it was typed with, in the field the keys before it left the
    // keyboard in: a letter read in before the input handed over now was made before it;
    // where the window system does not tell the order, its stamp says.
    const auto madeFirst = [before, readAfter](const Composed &c) {
        if (readAfter && c.order)
            return *c.order <= *readAfter;
        return madeBefore(c.time, before);
    };
    while (!m_composed.isEmpty() && madeFirst(m_composed.first())) {
        const Composed c = m_composed.takeFirst();
        QObject *to = QGuiApplication::focusObject();
        if (!to)
            continue;
        QInputMethodEvent letter;
        letter.setCommitString(c.text);
        m_handingOver = true;
        m_handingOverTime = c.time;
        m_handingOverOrder = c.order;
        QCoreApplication::sendEvent(to, &letter);
        m_handingOver = false;
    }
    // What is still held waits for its own round.
    if (m_composed.isEmpty())
        ++m_composedMark;
}

void InputStream::noteInput(const QObject *receiver, const QEvent *event)
{
    ++m_inputs;
    m_press = {};
    m_press.type = event->type();
    if (event->type() == QEvent::KeyPress)
        m_press.typing = typesOn(static_cast<const QKeyEvent *>(event), QApplication::focusWidget());
    else if (event->type() == QEvent::InputMethod)
        m_press.typing = true;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
        || event->type() == QEvent::MouseButtonDblClick) {
        const auto *m = static_cast<const QMouseEvent *>(event);
        m_press.target = clickedWidget(receiver, m);
        m_press.button = m->button();
        m_press.time = m->timestamp();
        m_press.at = m->globalPosition().toPoint();
    }
    if (byTheClock()) {
        if (const std::optional<quint64> made = madeAt(event))
            m_press.madeDuringWait = madeDuringWait(*made);
    }
}

std::optional<quint64> InputStream::madeAt(const QEvent *event) const
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu: {
        // A menu asked for by the mouse or the menu key is made with it.
        const auto *input = static_cast<const QInputEvent *>(event);
        if (input->timestamp() == 0)
            return m_lastMade;
        return m_clock->madeAt(*input);
    }
    case QEvent::Shortcut:
        // Triggered by a key offered to the shortcuts as it came.
        return m_offerMade;
    case QEvent::InputMethod:
        return m_clock->lastKeyTime();
    default:
        return std::nullopt;
    }
}

bool InputStream::endPending() const
{
    return m_clock && m_endsCome < m_endsAsked && !m_endDue.hasExpired();
}

bool InputStream::byTheClock() const
{
    // An answer lost (it never came in time) leaves the judging to the queue's mark until
    // the next one comes.
    return m_clock && (m_endsCome == m_endsAsked || !m_endDue.hasExpired());
}

bool InputStream::madeBeforeTheWait(quint64 made) const
{
    // The program freezes in a wait as its request goes out: on a busy machine well after
    // the input that sends it, and what the user made before that was made with nothing
    // waiting. An input handed over while the moment is still to come was read in before
    // it, and so made before it.
    if (!m_startAsked)
        return false;
    return !m_waitStart || madeBefore(made, *m_waitStart);
}

bool InputStream::madeDuringWait(quint64 made) const
{
    if (madeBeforeTheWait(made))
        return false;
    // While the answer is still to come, by the clock's reckoning of the end, where it has
    // one.
    if (endPending())
        return !m_endReckoned || madeBefore(made, *m_endReckoned);
    return m_anyEnd && madeBefore(made, m_waitEnded);
}

InputStream::Judgement InputStream::judge(const QObject *receiver, const QEvent *event)
{
    m_toldAskedAtJudge = m_toldAsked;
    const std::optional<quint64> made = byTheClock() ? madeAt(event) : std::nullopt;
    if (!made) {
        // The queue's mark: what comes in until it has gone round was made during the wait.
        if (!m_takingIn)
            return {};
        return judgeInStream(receiver, event);
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // A press handed over after inputs made after it was judged as they were.
        if (const auto ahead = m_judgedAhead.find(*made); ahead != m_judgedAhead.end()) {
            Judgement j;
            j.madeDuringWait = ahead->second;
            m_judgedAhead.erase(ahead);
            return j;
        }
    }
    // Judged in the order the user made them: a press made in a window of the program's
    // that the window system still holds for another client (a window manager hands a
    // click on late, after keys made after it) comes first, as it will be judged if it
    // comes. Whether it comes only the window system tells, later: a press made during a
    // wait ends the stream either way; one made after it refuses nothing by itself, and
    // the keys after it are taken where the keyboard is.
    // As they stood as the input was read in: a letter held is typed as its key was read.
    const std::optional<quint64> readAt = event == m_handed ? m_handedOrder : m_typingOrder;
    for (const InputClock::MadePress &press : m_clock->pressesHeld(*made, readAt)) {
        if (!m_judgedAhead.count(press.time))
            if (const std::optional<bool> refused = judgePressAhead(press.time))
                m_judgedAhead[press.time] = *refused;
    }
    // A gap longer than keys typed together take is a pause: what the user does after it
    // is done having seen the screen.
    const quint64 together = quint64(QGuiApplication::styleHints()->keyboardInputInterval());
    const bool paused = !m_lastMade || madeBefore(*m_lastMade + together, *made);
    m_lastMade = *made;
    const bool beforeTheWait =
        madeBeforeTheWait(*made) && (endPending() || (m_anyEnd && madeBefore(*made, m_waitEnded)));
    if (madeDuringWait(*made)) {
        Judgement j = judgeInStream(receiver, event);
        j.afterTold = afterTold(*made, paused || !typesOnAt(event) || !m_ended);
        return j;
    }
    // Made after the wait ended: the user's own, unless a refusal before it ended what the
    // user was doing and the user went on without a pause. A press made once the refusal
    // could be seen is a new try; keys typed on are not.
    const bool typing = typesOnAt(event);
    // Keys typed on without a pause after a refused input are that try still.
    const bool newTry = paused || !typing || !m_ended;
    if (paused || (m_ended && !typing && m_toldAt && !madeBefore(*made, *m_toldAt + kSeenAfterMs)))
        m_ended = false;
    Judgement j;
    j.madeDuringWait = m_ended;
    j.afterTold = afterTold(*made, newTry);
    j.beforeTheWait = beforeTheWait;
    return j;
}

std::optional<bool> InputStream::judgePressAhead(quint64 made)
{
    const quint64 together = quint64(QGuiApplication::styleHints()->keyboardInputInterval());
    const bool paused = !m_lastMade || madeBefore(*m_lastMade + together, made);
    if (!m_lastMade || madeBefore(*m_lastMade, made))
        m_lastMade = made;
    if (madeDuringWait(made)) {
        // Made while the program waited: refused, and the stream ends there; unless it may
        // be the second half of a double click on what the program froze in, which only
        // its own coming tells.
        if (m_frozen.type == QEvent::MouseButtonPress)
            return std::nullopt;
        m_ended = true;
        return true;
    }
    if (paused || (m_ended && m_toldAt && !madeBefore(made, *m_toldAt + kSeenAfterMs)))
        m_ended = false;
    return m_ended;
}

bool InputStream::afterTold(quint64 made, bool newTry) const
{
    return newTry && m_toldAt && !madeBefore(made, *m_toldAt);
}

bool InputStream::typesOnAt(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return typesOn(static_cast<const QKeyEvent *>(event), QApplication::focusWidget());
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

void InputStream::told()
{
    if (!m_clock)
        return;
    // The moment the words went on the line, on the window system's clock (reckoned, as
    // the end of a wait is, where the answer comes late).
    m_toldAt.reset();
    const quint64 asked = ++m_toldAsked;
    const std::optional<quint64> reckoned = m_clock->reckonNow();
    m_clock->askNow([this, asked, reckoned](quint64 now) {
        if (asked == m_toldAsked)
            m_toldAt = reckoned && madeBefore(*reckoned, now) ? *reckoned : now;
    });
}

InputStream::Judgement InputStream::judgeInStream(const QObject *receiver, const QEvent *event) const
{
    Judgement j;
    // The first input of the stream refused ends it.
    j.goesOn = !m_ended;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Typed on, while a key typed before it waited (the field's own read as it is
        // typed, the row's as the list is walked), into the field the user's keys left
        // the keyboard in. Keys made while a press of another kind waited are no typing
        // on: the user pressed something and did not see what came of it.
        QWidget *focus = QApplication::focusWidget();
        j.goesOn = j.goesOn && m_frozen.typing && focus && focus == m_frozen.focus
            && typesOn(static_cast<const QKeyEvent *>(event), focus);
        break;
    }
    case QEvent::InputMethod: {
        // An input method's text stands for the keys it was typed with.
        QWidget *focus = QApplication::focusWidget();
        j.goesOn = j.goesOn && m_frozen.typing && focus && focus == m_frozen.focus
            && focus->testAttribute(Qt::WA_InputMethodEnabled);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The second half of a double click on what its first half chose: the press the
        // program froze in was that first half, and this one came soon enough after it,
        // near enough, to double it (by the window system's clock, as the window system
        // judges a double click). A click whose action ran as it was released has ended
        // its gesture: pressing again repeats it.
        const auto *m = static_cast<const QMouseEvent *>(event);
        const QStyleHints *hints = QGuiApplication::styleHints();
        const quint64 after = m->timestamp() - m_frozen.time;
        j.goesOn = j.goesOn && m_frozen.type == QEvent::MouseButtonPress && m_frozen.target
            && m->button() == m_frozen.button && m->timestamp() >= m_frozen.time
            && after < quint64(hints->mouseDoubleClickInterval())
            && (m->globalPosition().toPoint() - m_frozen.at).manhattanLength() <= hints->mouseDoubleClickDistance()
            && clickedWidget(receiver, m) == m_frozen.target;
        break;
    }
    default:
        j.goesOn = false;
        break;
    }
    j.madeDuringWait = !j.goesOn;
    return j;
}

void InputStream::noteRefused(const Judgement &judged)
{
    // By the clock a refusal ends what the user was doing, until the user pauses or could
    // have seen it told.
    if (m_takingIn || byTheClock())
        m_ended = true;
    // A try made after the words were told is told again: until then nothing tells it
    // (unless told already, as its press was refused).
    if (judged.afterTold && m_toldAsked == m_toldAskedAtJudge) {
        m_toldAt.reset();
        ++m_toldAsked;
    }
}

void InputStream::noteHandled(const QEvent *event, const Judgement &judged, bool outermost)
{
    if (!m_takingIn && !byTheClock())
        return;
    const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // The keys typed on go where the last of them left the keyboard (Tab, or Enter that
    // moves on, to the next field), the key the program froze in too: it may take the
    // keyboard on after its wait (a name read, then the share field). So does what the
    // user made before the program froze that it takes only now: the user was there.
    const bool typedOn = (judged.goesOn && !click) || (outermost && m_inputs == m_frozenIn && m_frozen.typing)
        || (outermost && judged.beforeTheWait && !judged.madeDuringWait);
    if (!typedOn)
        return;
    QWidget *focus = QApplication::focusWidget();
    // Within its window: a key that took the keyboard into another (a box it opened)
    // leaves the field the keys after it were aimed at.
    if (!m_frozen.focus || (focus && focus->window() == m_frozen.focus->window()))
        m_frozen.focus = focus;
}

void InputStream::pressWaits()
{
    // The program freezes in the press: where the user was then is what the stream
    // made meanwhile is judged against. Requests one after another in the same stream
    // share it: by the clock, those of an input made during a wait before.
    if (byTheClock() ? m_frozenIn != m_inputs && !m_press.madeDuringWait : !m_takingIn) {
        m_frozen = m_press;
        m_frozen.focus = QApplication::focusWidget();
        m_frozenIn = m_inputs;
        m_ended = false;
    }
    // The moment it froze, on the window system's clock (reckoned, as the end is, where
    // the answer comes late): the first request of the stream's.
    if (!m_takingIn && m_clock) {
        const quint64 asked = ++m_startsAsked;
        m_startAsked = true;
        m_waitStart.reset();
        const std::optional<quint64> reckoned = m_clock->reckonNow();
        m_clock->askNow([this, asked, reckoned](quint64 now) {
            if (asked != m_startsAsked)
                return;
            m_waitStart = reckoned && madeBefore(*reckoned, now) ? *reckoned : now;
            m_waitsSeen.push_back({*m_waitStart, std::nullopt});
            if (m_waitsSeen.size() > 16)
                m_waitsSeen.pop_front();
        });
    }
    m_takingIn = true;
    if (m_firstRoundDue)
        return;
    m_firstRoundDue = true;
    // Behind what is posted by now, what the wait queued included.
    QCoreApplication::postEvent(this, new MarkRound(MarkRound::Queue, ++m_mark, 2), Qt::LowEventPriority);
}

void InputStream::waitEnded()
{
    if (!m_clock)
        return;
    // The moment the wait ended, on the window system's clock: its answer comes behind
    // every input queued before it, but late on a busy display; the clock's own reckoning
    // of the moment, where it has one, is never later than the answer nor earlier than
    // the end.
    const quint64 asked = ++m_endsAsked;
    m_endDue.setRemainingTime(kEndAnswerMs);
    m_endReckoned = m_clock->reckonNow();
    m_clock->askNow([this, asked](quint64 now) {
        if (asked <= m_endsCome)
            return;
        m_endsCome = asked;
        m_waitEnded = m_endReckoned && madeBefore(*m_endReckoned, now) ? *m_endReckoned : now;
        m_anyEnd = true;
        if (!m_waitsSeen.empty())
            m_waitsSeen.back().ended = m_waitEnded;
    });
}

bool InputStream::event(QEvent *e)
{
    if (e->type() != MarkRound::type())
        return QObject::event(e);
    const auto *r = static_cast<const MarkRound *>(e);
    if (r->of == MarkRound::Queue ? (r->mark != m_mark || !m_takingIn) : r->mark != m_composedMark)
        return true;
    if (r->roundsLeft > 1) {
        if (r->of == MarkRound::Queue)
            m_firstRoundDue = false;
        // Behind what was posted before it, not behind what is posted later: a chain of
        // the program's posted events does not hold the user's input back.
        QCoreApplication::postEvent(this, new MarkRound(r->of, r->mark, r->roundsLeft - 1));
        return true;
    }
    if (r->of == MarkRound::Composed) {
        // The queue before the letters has come in.
        while (!m_composed.isEmpty())
            handOverComposed(m_composed.first().time + 1, m_composed.first().order);
        ++m_composedMark;
        return true;
    }
    m_takingIn = false;
    useraction::queueTakenIn();
    return true;
}

void InputStream::reset()
{
    m_takingIn = false;
    ++m_mark;
    m_firstRoundDue = false;
    m_ended = false;
    m_frozen = {};
    m_composed.clear();
    ++m_composedMark;
    m_endsCome = m_endsAsked;
    m_anyEnd = false;
    m_endReckoned.reset();
    m_startAsked = false;
    m_waitStart.reset();
    ++m_startsAsked;
    m_lastMade.reset();
    m_offerMade.reset();
    m_toldAt.reset();
    ++m_toldAsked;
    m_judgedAhead.clear();
}

} // namespace korvall
