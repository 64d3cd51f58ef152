#pragma once
// The user action that is running, and the one rule every write of it keeps: once a
// write is refused, nothing more of the action is written.
//
// A user action is the handling of one press (a key, a mouse button, a close from a
// window's frame) in one window that the application dispatches: the boxes it raises
// (messages, questions, file and printer choices, popup lists) and the buttons the user
// presses in them belong to it. A window the press opens (a dialog of the program's
// own) runs its presses as actions of their own: a refusal there binds only the writes
// of that press, is told when that press ends, and the action that opened the window
// goes on as it stood. A request sent outside any press (a timer's step, start-up)
// runs in an action that ends when control is back in the event loop it ran from.
//
// A write is refused when the server answers it with an SQL code or with a result other
// than 0 (the few answers that callers read as an answer are not refusals, below). From
// then on:
// - the frame sends no further write of the action: SendaBeidni, sendDirect and the
//   long-text upload answer the first refusal's result at once, without the link, and
//   mark the status record as not sent (lastBlocked()); reads still go, so a window
//   reads back what stands and puts itself back. A request that was not sent is
//   nobody's failure: a plain box right after it is not shown;
// - a transaction the action opened is rolled back (503) at the action's next write,
//   its commit or its end, whichever comes first (the window may still read the
//   refusal's reply and the server's log of it before); a later rollback of the same
//   transaction sends nothing;
// - the refusal is told by its cause: a box or the status line must name it (the
//   refused request and the server's code, a word of the failure with the code, the
//   wire's own words of it, or the server's words read after it). A progress text, a
//   sum or a box that names something else does not tell it; when the action ends with
//   its cause named nowhere, the wire tells it (its box when no box followed the
//   refusal) and the status line keeps the cause past the action;
// - a plain box (OK only) after a box that told it is written to the debug log instead
//   of shown;
// - the status line keeps the cause: no later word of success of the action, nor an
//   empty text, replaces it; past the action too, until the user acts again: a later
//   press that closes a window is no new act on it (what its close writes, and the
//   close's word of success, are the program's), unless the refused request itself
//   goes through then. Other words on the line take its place.
//
// An action whose items stand each on its own (ticked documents, the rows of a table)
// declares so by name with IndependentItems: a refusal then stops the item it came in,
// and the action goes on with the next one; a record that names the items it made
// reads failedItems() first. A refused item stays told after the later ones: when the
// action ends, every refused item whose cause no box named is named with it on the
// status line after the window's own last word. The frame's words of an item's SQL
// code go on the status line, not in a box of its own: the items' list tells it, once.
#include "sendresult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;

namespace korvall {

// True for a request that changes the register or the working database (or takes a
// number from it): what a refusal stops. Reads, the database switch, the login, the
// pulse and the shutdown are not writes; the rollback 503 is a write that always goes.
bool isWriteRequest(int32_t code);

// One press at a time. While a press is being handled, a second press the user makes
// (the window system's click or key, or a shortcut, which reach the program only where
// the press lets events run: a processEvents, a box's loop) is not taken, in any
// window, except in a box or dialog the running press opened: those answer it. The
// program's own presses inside the press (a key it sends, a window it closes) are part
// of it and always taken. The user's close of a window (its close box, the window
// system's close) is judged as a press: one that may not run now waits until the press
// ends (korvall::Application holds it), the program's own close() always goes.
// The link waits for the server without running events, so what the user does during
// that wait stays in the window system's queue until the press ends or lets events
// run. The windows layer's input rule (korvall::InputStream, inputstream.h) keeps that
// queue as one stream and judges it in the order the user made it; what it refuses
// (PressInput::madeDuringWait) is not taken, and the status line says once, when the
// press has ended and the queue has come in, that what was done during the wait was
// not taken; a try the user made after that was told, refused too, is told again, the
// words counting the tries ("… (2)"), until a press of the user's is taken: the next
// refusal is a road's first. A close made then is held as any close is, and goes once
// the press has ended. A request that no press of the user's sent (a timer's step, an activation's
// switch, start-up) waits for no press: what the user does meanwhile is taken as it
// comes.
// The busy pointer shows from the moment the press first waits (its first request, or
// the first time it lets events run) until it ends, save while a box or dialog it
// opened waits for the user's answer: a keystroke that waits for nothing leaves it.
struct PressInput
{
    bool startsAction = false; // a press of a key or a button (not a release or a move)
    const void *window = nullptr; // the top-level window it went to
    bool intoDialog = false;   // that window is a dialog or a box
    bool intoBox = false;      // that window is a box
    bool fromUser = false;     // the user's own press, not one the program sent itself
    // It comes from the window system's queue (to a window first, or a shortcut of a
    // key that did), as the user's input always comes.
    bool throughWindowSystem = false;
    // Made while a press waited on the server, and no going on with what the user was
    // doing as the program froze (the input rule's judgement): refused, wherever it goes.
    bool madeDuringWait = false;
    // A new try made after the last refusal was told (the input rule's judgement): refused
    // too, it is told again, so that the user sees this try was not taken either.
    bool afterTold = false;
    // A key typed on into what has the keyboard (text, a move): no press of its own. Only
    // a press refused counts as a try, and a press taken begins the count again.
    bool typesOn = false;
};

// The handling of one press the application dispatches; the application's event
// routine (korvall::Application) holds one around every input event. The outermost
// one is the action. A press inside the action in the window a refusal came in is the
// user's next try there (a dialog that stayed open over it); a press in a box of an
// action that runs outside any press belongs to that action. A press of the user's
// that may not run now is refused(): the application does not dispatch it.
class UserInputScope
{
public:
    explicit UserInputScope(const PressInput &input);
    UserInputScope(bool startsAction, const void *window, bool intoDialog, bool intoBox = false);
    ~UserInputScope();
    UserInputScope(const UserInputScope &) = delete;
    UserInputScope &operator=(const UserInputScope &) = delete;

    bool refused() const { return m_refused; }

private:
    bool m_joined = false;
    bool m_nested = false;
    bool m_refused = false;
    bool m_outerStep = false; // the program's own step this press came in
};

// While one lives, a box of the running action is answered in place of the loop a
// modal box runs (the message box's responder): the presses that answer it belong to
// the action, as they would in the box's own loop.
class BoxAnswerScope
{
public:
    BoxAnswerScope();
    ~BoxAnswerScope();
    BoxAnswerScope(const BoxAnswerScope &) = delete;
    BoxAnswerScope &operator=(const BoxAnswerScope &) = delete;
};

// Items of one action that stand each on its own. name says which action (as the
// list of actions in docs/ names it). Between nextItem() calls a refusal stops only
// the item; the items' refusals are told as any other.
class IndependentItems
{
public:
    explicit IndependentItems(const char *name);
    ~IndependentItems();
    IndependentItems(const IndependentItems &) = delete;
    IndependentItems &operator=(const IndependentItems &) = delete;

    // Starts the next item, named as the user knows it (a land number, a row).
    void nextItem(const QString &item);
    // True when a write of the current item was refused.
    bool itemFailed() const;
    // The items a write of which was refused, in order.
    QStringList failedItems() const { return m_failed; }
    const char *name() const { return m_name; }

private:
    friend struct UserActionState;
    const char *m_name;
    QString m_item;
    QStringList m_failed;
    IndependentItems *m_outer;
};

// While one lives, the named answers of one write are answers its caller reads (an
// allocation that says "taken", a duplicate the caller goes on from), not refusals:
// the action goes on. values: the SQL code when it is not 0, else the result.
class WriteAnswer
{
public:
    WriteAnswer(int32_t code, std::initializer_list<int32_t> values);
    ~WriteAnswer();
    WriteAnswer(const WriteAnswer &) = delete;
    WriteAnswer &operator=(const WriteAnswer &) = delete;

    bool covers(int32_t code, int32_t value) const;

private:
    friend bool answeredByCaller(int32_t code, int32_t value);
    int32_t m_code;
    QList<int32_t> m_values;
    WriteAnswer *m_outer;
};

// What a refusal does beyond the wire's own record of it, registered once at start
// (korvall::installRefusalEffects, refusaleffects.h): the rollback of the open
// transaction, the box that tells a refusal nobody told, and the status line. Without
// them the wire only stops the writes.
struct RefusalEffects
{
    std::function<void()> rollBack;
    std::function<void(const QString &)> tell;
    std::function<QString()> statusText;
    // As the frame writes an outcome (no hold); the empty text clears the line.
    std::function<void(const QString &)> writeStatus;
    // As a window writes its word: held until the user's next action outside the
    // window's dialogs.
    std::function<void(const QString &)> writeHeld;
    // The server's own words for an SQL code (setServerWords).
    std::function<QString(int32_t sql)> serverWords;
};
void setRefusalEffects(RefusalEffects effects);
// The server's own words for an SQL code (the database's message), which a window may
// give in place of the code: they name the refusal too.
void setServerWords(std::function<QString(int32_t sql)> words);

namespace useraction {

// The frame's gate before a request: true when it may go out. False for a write
// after the running action (or item) had a write refused: nothing is sent, the status
// record is marked not sent and blockedResult() is the answer to give.
bool maySend(int32_t code);
SendResult blockedResult();

// True when the last request the frame was asked for was not sent because a write
// before it in the same action (or item) was refused. Its caller tells nothing of it:
// it names no request that never went out, fetches no log of it and reports no broken
// link; the refusal before it is told as the wire tells it.
bool lastBlocked();

// The running action's refusal in words that name it: the refused request and the
// server's code ("svarkóði 5 (beiðni 614)"), empty when nothing was refused.
QString refusalCause();

// The frame's note after a request came back: sql and result as the status record
// has them. A refused write is recorded (and a transaction the action opened is rolled
// back) before the frame tells it; answered: the caller reads this answer as an answer
// (a duplicate the caller goes on from, a "none found" it asked for). True when this
// reply is the running action's refusal, which the caller tells and then pins.
bool noteReply(int32_t code, double sql, int32_t result, bool answered);
// The same for a write that never went out because a field of it was refused: the
// action stops there as at a refusal of the server's, and the field check tells it.
bool noteFieldRefused(int32_t code);

// True while the running action (or item) has had a write refused.
bool failed();
// True when that refusal is an item's (IndependentItems): it is told with the items.
bool itemRefused();
// While on, the frame is telling an item's refusal: a plain box of it goes on the status
// line instead, and the items' list at the end boxes it once.
void setFrameTellsItem(bool on);

// A reply line read after the running action's refusal: the server's own words of it
// (an error log), which a box or status text naming the refusal may give.
void noteServerText(const QString &line);

// True when a rollback need not be sent: the running action already rolled back the
// transaction it opened and no other is open.
bool rolledBack();

// The message box's note: false when a plain box of the running action should not be
// shown (its refusal was told already, or the box follows a request that was never
// sent); a box shown after a refusal tells it, and names it when its text holds the
// refused request and the server's code (or the wire's words of the cause).
bool mayShowBox(int style, const QString &text);
void boxShown(const QString &text);
// The status line's note: a text other than the wire's own cause, shown after a
// refusal, tells it.
void statusShown();

// After the frame said what it says of the refusal (its own message, if any): the
// status line keeps the cause (the frame's words, else the refused request and its
// code) until the action ends.
void pinCause();
// True when text may not go on the status line now: while the running action has had a
// write refused (or a press closes a window after an earlier refusal), the line keeps
// its cause against an empty text and a word of success (isSuccessText); the window's
// own words of the failure still go.
bool blocksStatusText(const QString &text);
// True while the status line keeps the cause of the running action's refusal (or an
// earlier action's, through a close); false lets the caller clear it or write over it.
bool keepsStatusLine();

// A text that says a write went through ("Færsla uppfærð", "Búið að flytja gögn"):
// never shown after a refusal of the same action. One that also says what did not go
// through ("... tókst ekki") is none.
bool isSuccessText(const QString &text);

// Ends an action that runs outside any press, as control coming back to the event
// loop it ran from ends it (a routine run directly, as a test runs it, has returned).
void endOutsidePress();

// True while a press is being handled (the program's own events inside it included).
bool pressRunning();

// True while the queue the window system kept through a press's wait is being taken
// in (the input rule's answer): what it hands over now was made during the wait.
bool takingInWaitedQueue();

// The words the status line gets, once, when a press made during a wait was not taken.
QString notTakenDuringWait();

// What the input rule of the windows layer (korvall::InputStream) is told and asked,
// registered once at start: the wire keeps no part of the queue itself.
struct WaitHooks
{
    // A press's own request is about to wait on the server (the program freezes here);
    // a step of the program's inside a press waits for no press.
    std::function<void()> pressWaits;
    // The window system's queue kept through that wait is being taken in.
    std::function<bool()> takingIn;
    // The tests' fresh start (reset()).
    std::function<void()> reset;
    // That wait has ended: the link's answer came, or the link failed.
    std::function<void()> waitEnded;
    // What the user made during the wait is taken in now, inside the press (and so
    // refused).
    std::function<void()> takeIn;
    // The status line has told that what the user made was not taken.
    std::function<void()> told;
};
void setWaitHooks(WaitHooks hooks);
// The input rule's word that the queue kept through a wait has come in: a refusal of
// what was made then is told now, once the press has ended too.
void queueTakenIn();
// The link is back from a request (answered, or failed): a press's wait on it has ended.
void replyCame();
// A press's wait ended in a box after which the program ends (the link failed; the
// register refused the database switch): what the user made during the wait is taken in
// first, refused, and told with the box, so that none of it runs in the box's loop nor
// is lost unseen behind it. The press's end tells it again where its own words took the
// line meanwhile.
void takeInBeforeEndingBox();

// While one lives, the program runs a step of its own inside a press (a timer's): the
// requests it sends are no press's and mark nothing. A press inside it is a press.
class StepScope
{
public:
    StepScope();
    ~StepScope();
    StepScope(const StepScope &) = delete;
    StepScope &operator=(const StepScope &) = delete;

private:
    bool m_outer;
};

// How many presses are being handled now, one inside another (a box's answer inside
// the press that raised it); 0 outside any.
int runningPresses();

// True when a press of the user's in window would be taken now (no press runs, or
// window is one the running press opened).
bool mayTakeUsersPress(const void *window);

// A top-level window shown or hidden (the application's note of it): one shown while a
// press runs is that press's, and presses in it are taken while it shows; waits: a
// modal window or a popup, which waits for the user's answer (no busy pointer over it).
void windowShown(const void *window, bool waits);
void windowHidden(const void *window);
// The program lets events run (a processEvents, a loop's turn): inside a press, the
// busy pointer shows.
void eventsRun();
// How the busy pointer is shown (true) and put back (false), registered once at start
// by the windows layer; without it the pointer is left alone. A wait no press of the
// user's sent (a timer's poll, an activation's switch) that lasts a moment shows it too,
// until control is back in the event loop.
void setPressPointer(std::function<void(bool busy)> show);

// Ends the running action at once, telling nothing (a test's fresh start).
void reset();

} // namespace useraction

} // namespace korvall
