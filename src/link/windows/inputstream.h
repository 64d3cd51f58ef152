#pragma once
// What the user made and where it goes: the input rule the application's event routine
// (korvall::Application::notify) asks of each input, beside the press rule of the wire
// (useraction.h: what a press writes, which presses run at once and how a refusal is
// told), as Qt keeps its input delivery apart from QAction. The wire tells this rule
// when a press's own request waits on the server and asks it whether the queue kept
// through that wait is coming in (useraction::WaitHooks); the rule tells the wire what
// it refuses (PressInput::madeDuringWait).
//
// - The link waits for the server without running events, so what the user makes
//   meanwhile stays in the window system's queue. Where the window system has a clock
//   (inputclock.h), an input is made during the wait when the window system stamped it
//   before the moment the wait ended, read on the same clock; made after, it is the
//   user's own, taken as at any time. Where it has none (offscreen), a press's wait marks
//   the queue: until the mark has gone twice round the event loop (a turn sends the
//   posted events before it takes in the window system's), what comes in was made during
//   the wait; made before the program froze in it (its request went out late on a busy
//   machine), it was made with nothing waiting. What was made during a wait is one
//   stream, judged in the order it was made (a click a window manager hands on after keys
//   made after it is judged before them: the clock knows each press the window system
//   still holds, InputClock::pressesHeld; a press the program is never handed, elsewhere
//   on the display, on a window a box holds, on its tooltip or taken by another client's
//   grab, is none of its input and judges nothing), against where the user was as the
//   program froze: typing on (keys into the field the
//   keyboard is in, after a key that typed on) and the second half of a double click on
//   what its first half chose are taken while every input of the stream before them was
//   taken; the first input refused ends the stream, and every input after it is refused
//   too. By the window system's clock a refusal ends what the user was doing: what the
//   user makes on after it without a pause (a gap longer than keys typed together take,
//   the keyboard input interval) is refused with it, made after the wait's end too, so
//   that no key aimed at where a refused click aimed types into the field it would have
//   left. A refusal is seen before it counts against the next input: a press the user
//   makes (a click, a key that presses) once the refusal could have been seen (a
//   human's reaction after it was told, docs/presses.md) is a new try, the user's own;
//   a try made after the refusal was told and refused all the same is told again. A
//   refused click leaves no trace: the press after it is never the second half of a
//   double click with it (korvall::Application).
// - The link's box when a press's wait fails (the program ends after it) comes after
//   what the user made during the wait has been taken in: refused, and told with the box.
// - Typing on is a key that types into what has the keyboard or moves on in it: text,
//   the arrows, Tab, and Enter where the window's key handling makes it a move
//   (enterMovesOn). A key with AltGr that types a letter is typing. A modifier key
//   alone (Shift, AltGr, Caps Lock) presses nothing: never refused, never told.
// - A letter an input method or a dead key composes keeps its place: one composed as
//   the window system's events are read in, ahead of keys still queued, is handed over
//   after the keys read in before it and before those read in after it (a busy X server
//   stamps them with one millisecond), in the field they leave the keyboard in. It is
//   typed as the key it stands for (typeAsKeys), made when its last key was: the same
//   editor opened, the same filters and masks, the same judgement as a key's text.
// - An input method's text is the user's when it comes on its own or from the event
//   loop while a press runs events; one a field passes on inside another input's
//   handling is the program's.
// docs/presses.md writes the rule down with the cases where judging one input at a time
// goes wrong.
#include "inputclock.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class QWindow;

namespace korvall {

// True for a key that types into what has the keyboard or moves on in it (to the next
// character, row or field): keys typed on are one typing, taken in order. A key that
// presses something (Enter that the window does not make a move, Esc, Space on a
// button, a key with Ctrl or Alt, a function key) is none. focus: where the key goes.
bool typesOn(const QKeyEvent *key, const QWidget *focus);

// True for a modifier key pressed or let go alone (Shift, Ctrl, AltGr, Caps Lock): it
// changes what the keys after it type and presses nothing. Alt alone is none: the
// main menu takes it.
bool isModifierKey(const QKeyEvent *key);

// Declares that the window's key handling moves the focus on from w on Enter, as Tab
// does (w a field, or a window: each control of it that from takes, by default each but
// a button, which takes its own Enter): Enter there is typing on. The window's key
// handling asks enterMovesFrom too, so that what it does and what the input rule judges
// are one. docs/presses.md lists the windows that declare it.
using EnterMovesFromControl = std::function<bool(const QWidget *control)>;
void enterMovesOn(QWidget *w, EnterMovesFromControl from = {});
// True when the window's key handling makes Enter from focus a move (enterMovesOn).
bool enterMovesFrom(const QWidget *focus);

// The top-level widget whose window system window is window.
const QWidget *widgetOfWindow(const QWindow *window);
// The widget a click the window system hands receiver (its window) goes to: the one
// under the pointer, as the window hands it on.
QWidget *clickedWidget(const QObject *receiver, const QMouseEvent *event);

// The clock the input rule reads the window system's stamps against: a test's window
// system puts its own; null puts the platform's back. Returns the one it replaces.
InputClock *useInputClock(InputClock *clock);

// The moments the last waits of presses began and ended, on the window system's clock,
// the latest last: what the input rule judged the stamps of the user's inputs against
// (the display tests hold their own inputs' stamps to them).
struct WaitOnTheClock
{
    quint64 began = 0;
    std::optional<quint64> ended;
};
std::vector<WaitOnTheClock> waitsOnTheClock();

class InputStream : public QObject
{
public:
    explicit InputStream(QObject *parent);
    ~InputStream() override;

    // An input being handled, and what is handled inside it: an input method's text
    // sent then, with no turn of the event loop between, is the program's.
    class Handling
    {
    public:
        explicit Handling(InputStream &stream);
        ~Handling();
        Handling(const Handling &) = delete;
        Handling &operator=(const Handling &) = delete;

    private:
        InputStream &m_stream;
        quint64 m_outerTurn;
    };

    // True when an input method's text comes from the input method: on its own, from
    // the event loop inside a press, or a held letter handed over; not from a field
    // passing on what it keeps of a key.
    bool fromInputMethod() const;

    // The letters an input method commits (a dead key and a letter: Í, á) typed as the
    // keys they stand for, one key a letter made with the last key that composed it, the
    // first to receiver (where the input method put them), each after it to what has the
    // keyboard then: a typed character takes one road, whichever way the
    // window system hands it. False for text that is no plain commit (an input
    // method's text still being composed), which goes on as it came.
    bool typeAsKeys(QObject *receiver, QInputMethodEvent *event);
    // True for a key typeAsKeys hands over, as it comes: the user's, as the window
    // system's are. The same key handed on inside its own handling (a grid's key to the
    // editor it opens) is its own half, no press of its own.
    bool takeTypedKey(const QEvent *event);

    // A letter an input method composed as the window system's events were read in:
    // held (true: the event is taken off its way) until the input made after it comes,
    // or the queue before it has come in.
    bool holdComposed(QObject *receiver, QEvent *event);
    // An input the window system hands over to receiver: the letters held that were made
    // before it (read in before it, where the window system tells) go first; the time of
    // a key offered to the shortcuts is the time of the shortcut it triggers.
    void handedOver(const QObject *receiver, const QEvent *event);

    // The outermost input begins: noted, for a wait it may freeze the program in.
    void noteInput(const QObject *receiver, const QEvent *event);
    // Input the window system hands over now, judged as the stream it belongs to.
    struct Judgement
    {
        bool madeDuringWait = false; // made while a press waited, and refused
        bool goesOn = false;         // made then, going on with what the user was doing
        bool afterTold = false;      // a new try made after the last refusal was told
        bool beforeTheWait = false;  // made before the wait it is handed over after began
    };
    Judgement judge(const QObject *receiver, const QEvent *event);
    // An input handed over from the waited queue was refused (here or by the press rule):
    // the stream ends there.
    void noteRefused(const Judgement &judged);
    // An input has been handled: the keys typed on after it go where it left the
    // keyboard. outermost: the window system's input, not a half of it inside another.
    void noteHandled(const QEvent *event, const Judgement &judged, bool outermost);

protected:
    bool event(QEvent *e) override;

private:
    friend InputClock *useInputClock(InputClock *clock);
    friend std::vector<WaitOnTheClock> waitsOnTheClock();

    void pressWaits();
    void waitEnded();
    void takeIn();
    void told();
    void reset();
    // The stream's judgement of an input made during a wait.
    Judgement judgeInStream(const QObject *receiver, const QEvent *event) const;
    // When the user made the input, by the window system's clock; none where it has no
    // clock, or no time for the input.
    std::optional<quint64> madeAt(const QEvent *event) const;
    // True while the moment the last wait ended has been asked for and has not come.
    bool endPending() const;
    // True while the window system's clock judges: it has one, and it answers.
    bool byTheClock() const;
    // True for an input made during a press's wait, by the clock.
    bool madeDuringWait(quint64 made) const;
    // True for an input made before the program froze in the wait it is handed over after.
    bool madeBeforeTheWait(quint64 made) const;
    // True for an input made after the last refusal was told that starts a try of its own
    // (newTry: a press, keys after a pause, or keys after no refusal).
    bool afterTold(quint64 made, bool newTry) const;
    // True for a key that types on into what has the keyboard (an input method's text).
    static bool typesOnAt(const QEvent *event);
    // A press the window system still holds, judged before the inputs made after it: true
    // when it will be refused; none when only its coming can tell.
    std::optional<bool> judgePressAhead(quint64 made);
    // The letters held that were composed before the input the window system hands over
    // now: made before its time before, or read in before it (readAfter, its place).
    void handOverComposed(quint64 before, std::optional<quint64> readAfter);

    // What the user was doing: the outermost input, and where the user was as a press's
    // request froze the program.
    struct Press
    {
        QEvent::Type type = QEvent::None;
        bool typing = false;      // a key that types on (or an input method's text)
        QPointer<QWidget> target; // a mouse button's
        Qt::MouseButton button = Qt::NoButton;
        quint64 time = 0; // by the window system's clock
        QPoint at;        // on the screen
        QPointer<QWidget> focus;
        bool madeDuringWait = false; // by the window system's clock
    };
    Press m_press;
    Press m_frozen;
    quint64 m_inputs = 0;    // outermost inputs begun
    quint64 m_frozenIn = 0;  // the one the program froze in
    // The queue kept through a wait is being taken in, until its mark's second round.
    bool m_takingIn = false;
    int m_mark = 0;
    bool m_firstRoundDue = false;
    bool m_ended = false; // an input of the stream was refused: the rest is refused too
    // The event loop's turns, and the turn the innermost input being handled began in.
    quint64 m_turns = 0;
    quint64 m_handlingTurn = 0;
    int m_handling = 0;
    // The letters composed and held, each with the window system's time of the key that
    // composed it.
    struct Composed
    {
        QString text;
        quint64 time = 0;
        std::optional<quint64> order; // its key's place among the inputs read in
    };
    QList<Composed> m_composed;
    int m_composedMark = 0;
    bool m_handingOver = false;
    quint64 m_handingOverTime = 0; // the held letter's
    std::optional<quint64> m_handingOverOrder;
    // The input the window system handed to its window last, and its place among the
    // inputs read in.
    const QEvent *m_handed = nullptr;
    std::optional<quint64> m_handedOrder;
    std::optional<quint64> m_typingOrder; // of the letter typeAsKeys types now
    // The key typeAsKeys hands over now.
    const QEvent *m_typedKey = nullptr;
    // The window system's clock (the platform's, or a test's), and the moments the waits
    // ended asked of it: the last come, and whether a later one is still to come.
    std::unique_ptr<InputClock> m_platformClock;
    InputClock *m_clock = nullptr;
    quint64 m_endsAsked = 0;
    quint64 m_endsCome = 0;
    QDeadlineTimer m_endDue;
    bool m_anyEnd = false;
    quint64 m_waitEnded = 0;
    std::optional<quint64> m_endReckoned; // the clock's own reckoning of the last end
    // The moment the program froze in the stream's first wait, asked as it froze.
    bool m_startAsked = false;
    quint64 m_startsAsked = 0;
    std::optional<quint64> m_waitStart;
    std::deque<WaitOnTheClock> m_waitsSeen;
    // When the user made the input judged last, and the key offered to the shortcuts.
    std::optional<quint64> m_lastMade;
    std::optional<quint64> m_offerMade;
    // When the status line last told that input was not taken, by the window system's
    // clock; none while the moment is still to come.
    std::optional<quint64> m_toldAt;
    quint64 m_toldAsked = 0;
    quint64 m_toldAskedAtJudge = 0; // as the input refused now was judged
    // The presses judged ahead of their coming, by their moment: refused or not.
    std::map<quint64, bool> m_judgedAhead;
};

} // namespace korvall
