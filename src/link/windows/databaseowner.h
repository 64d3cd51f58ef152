#pragma once
// The link's database (request 109) has one owner, this file. A window that works on
// the working database holds it while it needs it: the first hold switches the link
// there, the last to let go switches it back to the register, so two windows that
// each switched it (the new parcel's form, a hub that took its parcel) do not leave
// it on the other's database, nor on the working one when both have closed. Every
// switch writes the main window's database panel: the panel says what the link reads.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace korvall {

// Selects the database, 0 the register or 1 the working database, with 109
// (SkiptaUmGrunn: an answer other than 0 or 1 ends the program) and writes the panel,
// "Matsgrunnur" or "Vinnugrunnur". Unchecked: the request's answer is left, as after
// a confirmation that did not go through, and gGagnagrunnur takes the number. Holds
// are left as they are: the caller switches for reads or writes of its own action.
void selectDatabase(int database, bool checked = true);

// Every window works on a database, 0 the register or 1 the working database, and
// every request goes to the database of the window whose event sends it: a press, the
// focus leaving a field or a grid row, an activation or a deactivation, a timer of the
// window, its opening, its close. The application notes every event it hands a window
// (EventSender), and before each request the frame puts the link on the sender's
// database when it is elsewhere (korvall::toSendersDatabase). No request depends on
// which window was activated last, nor on where another window left the link.
//
// A window's database is the one it declares (setWindowDatabase: the building table,
// the usage units, the register view, the hub by its mode, a window that holds the
// working database) or else the one it was opened on: as a window opens, it takes the
// database of the window whose event opens it (windowOpened), and keeps it for as long
// as it is open. A show while it is open (the main window restored, its frame restored,
// maximised, tiled, chosen from the window list) changes nothing; only a window put
// away (closed, or hidden by the program: windowPutAway) opens anew.
// docs/working-database.md lists the windows that declare theirs.

// Declares window's own database; -1 forgets it (the window then works on the one it
// was opened on). Forgotten when the window goes.
void setWindowDatabase(const QWidget *window, int database);
// The database of the window w is (or is in), or of the window in the frame w is; -1
// when it has none (a window never shown that declares none, no window).
int windowDatabase(const QObject *w);

// The application's note of a window shown: a window that opens now takes the database
// of the window whose event shows it (where the link stands when nothing sends), unless
// it declares its own. A box (a question, a popup menu) so works for the window that
// raised it, whenever it is answered. A window shown again while it is open keeps its
// own.
void windowOpened(const QWidget *window);

// A window filled again while it is open, for another record or the same one, by an
// opener (a list's, the hub's, the search window's or the register view's road): it
// starts afresh as at its opening. It works on the database of this filling's opener
// (the window whose event fills it) from now, forgetting the one it declared for its
// record before and letting go of a hold of the working database that record's road
// took; a window that names its parcel names landnr from now (empty leaves it).
// docs/working-database.md lists every window filled again and its openers.
void windowFilledAgain(QWidget *window, const QString &landnr = QString());

// The application's note of a window put away: closed, or hidden by the program or the
// user (a top-level window or a sub-window's frame hidden itself, not with the main
// window, nor a sub-window minimised in the workspace). Its next show opens it anew.
void windowPutAway(const QWidget *window);

// The database a request sent now goes to: that of the innermost event's window or
// step, or where the link stands when none has one (nothing sends, or the link's own). What a window opening now works on; what a request
// that names its database in its payload names.
int sendingDatabase();

// The database window works on, as it decides what it offers (a save, a deletion): its
// own or the one it was opened on; while it opens and has neither yet, the one it
// opens on (sendingDatabase).
int databaseOf(const QWidget *window);

// While one lives, an event of the program's goes to receiver: the window it is in
// sends the requests the event sends.
// The application makes one for every event it hands over.
class EventSender
{
public:
    explicit EventSender(const QObject *receiver);
    ~EventSender();
    EventSender(const EventSender &) = delete;
    EventSender &operator=(const EventSender &) = delete;
};

// A step of window's own that runs inside another window's event (its opening by
// another window's press): while one lives, the requests sent go to window's database.
class WindowStep
{
public:
    explicit WindowStep(const QWidget *window);
    ~WindowStep();
    WindowStep(const WindowStep &) = delete;
    WindowStep &operator=(const WindowStep &) = delete;
};

// A step that works on one database whatever window runs it (the release of a parcel's
// working data, which the hub runs while it reloads itself in the register's view), or
// that no window sends: while one lives, the requests go to database, or, for
// kLinksOwn, where the link stands: the link's own requests, which read and write no
// database (the idle pulse, the end of the run). name says which, for the list of them
// (docs/working-database.md). A window's step begun inside it sends its own.
inline constexpr int kLinksOwn = -1;
class DatabaseStep
{
public:
    DatabaseStep(const char *name, int database);
    ~DatabaseStep();
    DatabaseStep(const DatabaseStep &) = delete;
    DatabaseStep &operator=(const DatabaseStep &) = delete;
};

// Called with the request's code when a request goes while the program handles an event
// that no window and no program step sends: it goes where the link stands. The tests
// that drive windows fail on it; the program writes it to the debug log.
// Returns the listener it replaces.
std::function<void(int32_t code)> setWindowlessRequestListener(std::function<void(int32_t code)> listener);

// Registers the frame's switch to the sender's database (setRequestDatabaseHook);
// once, at start.
void installRequestDatabase();

namespace workingDatabase {

// holder works on the working database until it lets go: 109 "1" unless the link is
// on it already.
void hold(const QObject *holder);

// The server put the link on the working database itself (a take, 107; another user's
// working data, 116): holder holds it, without a request; gGagnagrunnur is 1. The
// caller writes the panel, which says which working data it shows.
void adopt(const QObject *holder);

// holder lets go. The last holder to let go switches the link back to the register
// when it is on the working database (109 "0", panel "Matsgrunnur"). failureText:
// the caller's own words for a refused switch, "Villa: " + the result + failureText,
// after which the program ends on any answer but 0; empty: SkiptaUmGrunn's rule.
// A holder that holds nothing lets go of nothing; while a working-data window other
// than holder's is open on it (keptBy), the link stays there and the panel says
// "Vinnugrunnur". True when nobody holds it now.
bool release(const QObject *holder, const QString &failureText = QString());

// The server put the link on the working database by a request of window's own that
// went through (a take, 107; another user's working data, 116): gGagnagrunnur is 1, and
// window works there from now on (setWindowDatabase; none: no window's). Nobody holds
// it by that; the window that shows it adopts it if it keeps it.
void serverSelected(const QWidget *window);

// A take (107) that did not go through: the link is counted back on the register, as
// the server leaves it, unless a window keeps it on the working database
// (keptByOthers): then it stays there, or that window's next save would be taken for
// the register's by every switch that follows. No request is sent. A take that went
// through, its actions refused after it, left the link on the working database: its
// caller switches back (selectDatabase), as after a take that went through whole.
void takeFailed();

// A new link reads the register.
void linkOpened();

// holder lets go without a request: the link is gone.
void forgetHolder(const QObject *holder);

// Whether holder holds the working database.
bool heldBy(const QObject *holder);

// Whether a window other than holder (any window, for none) holds it: a switch back
// to the register would take it from under that one.
bool heldByOthers(const QObject *holder);

// Whether a window other than road (and those under it) keeps the link on the working
// database: holds it or is a working-data window shown there (keptBy). A switch back
// to the register would take it from under that one. The windows of the parcels of
// released (windowParcel), whose working data are gone, keep nothing, nor do those
// that name no parcel then: they close with the released ones.
bool keptByOthers(const QWidget *road, const QStringList &released = {});

// The box that names the windows kept open on the working database, after which a
// switch to the register does not go.
void tellKept(const QList<QWidget *> &kept, const QString &to = QStringLiteral("matsgrunn"));

// How many windows hold it.
int holders();

// The windows that keep the link on the working database now, but those of road (the
// window itself and the windows under it): while the link is on it, every window that
// holds it and every open working-data window ("vg") shown while the link was there,
// for each of them writes there. The last opened first; none while the link is on
// the register.
QList<QWidget *> keptBy(const QWidget *road);

// A switch of the user's to the register, from road (null: none), may go now: true
// when no window but road's own keeps the link on the working database. Otherwise a
// box names the window that keeps it, nothing is switched and false: the window's next
// save would otherwise land on the register.
// to: where the switch goes, as the box says it ("matsgrunn", the register; another
// user's working data for 116).
bool mayLeave(const QWidget *road, const QString &to = QStringLiteral("matsgrunn"));

// A fresh run: nobody holds it (the link itself is the caller's).
void forget();

} // namespace workingDatabase

// Another parcel's windows that keep the working database (keptBy, but those of
// except) are closed as the user closes them, before work on parcels starts: a window
// that names one of parcels, or none, is left to that work. False, and a box that
// names the window, when one is kept open.
bool closeOtherParcelsWindowsAsked(const QStringList &parcels, const QWidget *except);

} // namespace korvall
