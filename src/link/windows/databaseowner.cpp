#include "databaseowner.h"

#include "closing.h"
#include "debuglog.h"
#include "deferredmove.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "requestdatabase.h"
#include "transactions.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace korvall {

// The mirror's writes of this file: it is the database's owner.
class DatabaseOwner
{
public:
    static void write(int database) { SharedRunState::setDatabase(database); }
};

} // namespace korvall

namespace {

constexpr int32_t SKIPTA_UM_GRUNN = 109;

// The windows that hold the working database. Compared by address only: a holder
// lets go in its own unload, before it is gone.
std::vector<const QObject *> &holderList()
{
    static std::vector<const QObject *> list;
    return list;
}

void addHolder(const QObject *holder)
{
    if (!holder || korvall::workingDatabase::heldBy(holder))
        return;
    holderList().push_back(holder);
    // A window deleted without its unload leaves no address behind that a later
    // window could be taken for.
    QObject::connect(holder, &QObject::destroyed, [holder] {
        auto &list = holderList();
        list.erase(std::remove(list.begin(), list.end(), holder), list.end());
    });
}

// What the user calls a window: its frame's caption in the workspace, its own
// otherwise, its name when it has none.
QString caption(const QWidget *w)
{
    const auto *frame = qobject_cast<const QMdiSubWindow *>(w->parentWidget());
    QString text = frame ? frame->windowTitle() : w->windowTitle();
    if (text.isEmpty())
        if (const auto *inner = qobject_cast<const QMdiSubWindow *>(w); inner && inner->widget())
            text = inner->widget()->windowTitle();
    text.remove(QLatin1String("[*]"));
    return text.isEmpty() ? w->objectName() : text;
}

void writePanel(int database)
{
    SkrifaGrunnheiti(database == 1 ? QStringLiteral("Vinnugrunnur") : QStringLiteral("Matsgrunnur"));
}

// The windows' databases, by address: declared (own) or taken as it opened. Forgotten as
// the window goes. open: shown since it opened, and not put away since (closed, or
// hidden by the program): a show while it is open is the window brought back, not opened.
struct WindowDb
{
    const QObject *window;
    int own = -1;
    int opened = -1;
    bool open = false;
};
std::vector<WindowDb> &windowDbs()
{
    static std::vector<WindowDb> list;
    return list;
}

WindowDb *entryOf(const QObject *o)
{
    for (WindowDb &d : windowDbs())
        if (d.window == o)
            return &d;
    return nullptr;
}

WindowDb &entryFor(const QObject *window)
{
    if (WindowDb *d = entryOf(window))
        return *d;
    windowDbs().push_back({window});
    QObject::connect(window, &QObject::destroyed, [window] {
        auto &l = windowDbs();
        l.erase(std::remove_if(l.begin(), l.end(), [window](const WindowDb &d) { return d.window == window; }),
                l.end());
    });
    return windowDbs().back();
}

int databaseOfEntry(const QObject *o)
{
    const WindowDb *d = entryOf(o);
    if (d && d->own >= 0)
        return d->own;
    // A list or search window ("g") reads the register, whatever window opened it.
    if (o->isWidgetType() && korvall::windowTag(static_cast<const QWidget *>(o)).startsWith(QLatin1Char('g')))
        return 0;
    return d ? d->opened : -1;
}

// The window an object is in: the widget of its sub-window in the workspace, else its
// top-level window; for an object that is no widget (a timer, an action, a shortcut),
// that of the widget it belongs to.
const QWidget *senderWindowOf(const QObject *o)
{
    if (o && o->isWindowType()) {
        const QObject *focus = static_cast<const QWindow *>(o)->focusObject();
        if (focus && focus->isWidgetType())
            o = focus;
        else {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->windowHandle() == o)
                    return w;
            return nullptr;
        }
    }
    while (o && !o->isWidgetType())
        o = o->parent();
    for (auto *w = static_cast<const QWidget *>(o); w; w = w->parentWidget()) {
        if (const auto *frame = qobject_cast<const QMdiSubWindow *>(w))
            return frame->widget() ? frame->widget() : frame;
        if (w->parentWidget() && qobject_cast<const QMdiSubWindow *>(w->parentWidget()))
            return w;
        if (w->isWindow())
            return w;
    }
    return nullptr;
}

// The events being handled and the steps running now, innermost last: the window each
// one's object is in, taken as it began (an object may go within its own event), or a
// database step's database.
struct Frame
{
    QPointer<const QWidget> window;
    int database = -1; // a database step's
    bool databaseStep = false;
};
std::vector<Frame> &frames()
{
    // Each thread's own: the events of another thread's objects send nothing here.
    static thread_local std::vector<Frame> list;
    return list;
}

std::function<void(int32_t)> &windowlessListener()
{
    static std::function<void(int32_t)> listener;
    return listener;
}

// The database of the innermost frame's window (a box's is the one it was opened on:
// the window whose event raised it). sender: what sends (false when no window and no
// database step does).
int databaseOfFrames(bool *sender)
{
    const auto &list = frames();
    if (sender)
        *sender = true;
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (it->databaseStep)
            return it->database;
        if (const QWidget *w = it->window.data())
            if (const int d = korvall::windowDatabase(w); d >= 0)
                return d;
    }
    // Outside every event (start-up before the event loop, a routine a test calls) the
    // caller is the program itself.
    if (sender)
        *sender = list.empty();
    return -1;
}

// The frame's hook: the link goes to the sender's database before the request.
void switchToSendersDatabase(int32_t code)
{
    bool sender = false;
    const int database = databaseOfFrames(&sender);
    if (database < 0) {
        if (!sender) {
            if (windowlessListener())
                windowlessListener()(code);
            else
                SkrifaLog(QStringLiteral("beiðni %1 án glugga").arg(code));
        }
        return;
    }
    if (database == gGagnagrunnur)
        return;
    // No mark of the user's moves with it (gMaBreytaGognum, which the user's switches
    // reset); the panel says what the link reads, as after every switch.
    korvall::switchLinkTo(database);
    writePanel(database);
}

} // namespace

namespace korvall {

void selectDatabase(int database, bool checked)
{
    if (checked) {
        SkiptaUmGrunn(database);
    } else {
        SendaBeidni(SKIPTA_UM_GRUNN, korvall::Payload().fixed(QString::number(database)), 0);
        korvall::DatabaseOwner::write(database);
    }
    writePanel(gGagnagrunnur);
}

void setWindowDatabase(const QWidget *window, int database)
{
    if (!window)
        return;
    // A sub-window's frame stands for its window.
    if (const auto *frame = qobject_cast<const QMdiSubWindow *>(window); frame && frame->widget())
        window = frame->widget();
    if (database < 0) {
        if (WindowDb *d = entryOf(window))
            d->own = -1;
        return;
    }
    entryFor(window).own = database;
}

int windowDatabase(const QObject *w)
{
    for (const QObject *o = w; o; o = o->parent()) {
        if (const int d = databaseOfEntry(o); d >= 0)
            return d;
        // The window's frame in the workspace (its title bar, its close box).
        if (const auto *frame = qobject_cast<const QMdiSubWindow *>(o); frame && frame->widget())
            if (const int d = databaseOfEntry(frame->widget()); d >= 0)
                return d;
    }
    return -1;
}

void windowOpened(const QWidget *window)
{
    if (!window)
        return;
    // The sub-window's frame shows with its window: the window takes it.
    if (const auto *frame = qobject_cast<const QMdiSubWindow *>(window); frame && frame->widget())
        window = frame->widget();
    WindowDb &d = entryFor(window);
    // Shown again while open (the main window restored, the frame restored, the window
    // list): the database it opened on stays.
    if (d.open)
        return;
    // A box (a question, a popup menu) works for the window that raised it, whenever it
    // is answered.
    d.opened = sendingDatabase();
    d.open = true;
}

void windowFilledAgain(QWidget *window, const QString &landnr)
{
    if (!window)
        return;
    if (const auto *frame = qobject_cast<const QMdiSubWindow *>(window); frame && frame->widget())
        window = frame->widget();
    // The earlier record's road let go: the last holder switches back unless another
    // window keeps the link there (the opener's own, say).
    if (workingDatabase::heldBy(window))
        workingDatabase::release(window);
    WindowDb &d = entryFor(window);
    d.own = -1;
    d.opened = sendingDatabase();
    d.open = true;
    if (!landnr.trimmed().isEmpty() && window->property(kOwnParcel).isValid())
        setWindowParcel(window, landnr);
}

void windowPutAway(const QWidget *window)
{
    if (!window)
        return;
    if (const auto *frame = qobject_cast<const QMdiSubWindow *>(window); frame && frame->widget())
        window = frame->widget();
    if (WindowDb *d = entryOf(window))
        d->open = false;
}

int sendingDatabase()
{
    const int database = databaseOfFrames(nullptr);
    return database >= 0 ? database : gGagnagrunnur;
}

int databaseOf(const QWidget *window)
{
    if (const auto *frame = qobject_cast<const QMdiSubWindow *>(window); frame && frame->widget())
        window = frame->widget();
    if (const int d = databaseOfEntry(window); d >= 0)
        return d;
    return sendingDatabase();
}

EventSender::EventSender(const QObject *receiver)
{
    frames().push_back({senderWindowOf(receiver)});
}

EventSender::~EventSender()
{
    frames().pop_back();
}

WindowStep::WindowStep(const QWidget *window)
{
    frames().push_back({senderWindowOf(window)});
}

WindowStep::~WindowStep()
{
    frames().pop_back();
}

DatabaseStep::DatabaseStep(const char *, int database)
{
    frames().push_back({nullptr, database, true});
}

DatabaseStep::~DatabaseStep()
{
    frames().pop_back();
}

std::function<void(int32_t)> setWindowlessRequestListener(std::function<void(int32_t)> listener)
{
    return std::exchange(windowlessListener(), std::move(listener));
}

void installRequestDatabase()
{
    setRequestDatabaseHook(&::switchToSendersDatabase);
    // A deferred move is its context's own step.
    setMoveRunner([](QObject *context, const std::function<void()> &move) {
        const EventSender sender(context);
        move();
    });
}

namespace workingDatabase {

void hold(const QObject *holder)
{
    // The holder works there: its requests go there until it lets go.
    if (holder && holder->isWidgetType())
        setWindowDatabase(static_cast<const QWidget *>(holder), 1);
    if (gGagnagrunnur != 1)
        selectDatabase(1);
    addHolder(holder);
}

void adopt(const QObject *holder)
{
    if (holder && holder->isWidgetType())
        setWindowDatabase(static_cast<const QWidget *>(holder), 1);
    korvall::DatabaseOwner::write(1);
    addHolder(holder);
}

bool release(const QObject *holder, const QString &failureText)
{
    auto &list = holderList();
    const auto it = std::find(list.begin(), list.end(), holder);
    if (it == list.end())
        return list.empty();
    list.erase(it);
    // The holder works on the database it was opened on again.
    if (holder->isWidgetType())
        setWindowDatabase(static_cast<const QWidget *>(holder), -1);
    if (!list.empty() || gGagnagrunnur != 1)
        return list.empty();
    // A working-data window kept open still writes there: the link stays with it.
    if (!keptBy(qobject_cast<const QWidget *>(holder)).isEmpty()) {
        writePanel(1);
        return false;
    }
    if (failureText.isEmpty()) {
        selectDatabase(0);
        return true;
    }
    const int32_t r = SendaBeidni(SKIPTA_UM_GRUNN, korvall::Payload().fixed(QStringLiteral("0")), 0);
    if (r != 0) {
        SynaSkilabod(QStringLiteral("Villa: ") + QString::number(r) + failureText, 0);
        gMaBreytaGognum = 1;
        // Unloading the main window ends the program, as a failed run.
        korvall::markRunFailed();
        korvall::closeMainWindow();
        korvall::endProgram();
    }
    korvall::DatabaseOwner::write(0);
    writePanel(0);
    return true;
}

void serverSelected(const QWidget *window)
{
    // The window whose request the server answered so works there from now on.
    setWindowDatabase(window, 1);
    korvall::DatabaseOwner::write(1);
}

void takeFailed()
{
    if (!keptByOthers(nullptr))
        korvall::DatabaseOwner::write(0);
}

void linkOpened()
{
    korvall::DatabaseOwner::write(0);
}

bool keptByOthers(const QWidget *road, const QStringList &released)
{
    if (heldByOthers(road))
        return true;
    const QList<QWidget *> kept = keptBy(road);
    return std::any_of(kept.cbegin(), kept.cend(), [&released](const QWidget *w) {
        // A window that names no parcel goes with the released ones, as it is closed
        // with them.
        const QString parcel = korvall::windowParcel(w);
        return released.isEmpty() || (!parcel.isEmpty() && !released.contains(parcel));
    });
}

void forgetHolder(const QObject *holder)
{
    auto &list = holderList();
    list.erase(std::remove(list.begin(), list.end(), holder), list.end());
}

bool heldBy(const QObject *holder)
{
    const auto &list = holderList();
    return holder && std::find(list.begin(), list.end(), holder) != list.end();
}

bool heldByOthers(const QObject *holder)
{
    const auto &list = holderList();
    return std::any_of(list.begin(), list.end(), [holder](const QObject *h) { return h != holder; });
}

int holders()
{
    return int(holderList().size());
}

void forget()
{
    holderList().clear();
}

QList<QWidget *> keptBy(const QWidget *road)
{
    QList<QWidget *> kept;
    if (gGagnagrunnur != 1)
        return kept;
    kept = korvall::openWorkingDataWindows(road);
    const auto shown = [&kept](const QWidget *w) {
        return std::any_of(kept.cbegin(), kept.cend(), [w](const QWidget *k) { return k == w || k->isAncestorOf(w); });
    };
    const auto &list = holderList();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        auto *w = qobject_cast<QWidget *>(const_cast<QObject *>(*it));
        if (!w || !w->isVisible() || shown(w))
            continue;
        if (road && (w == road || w->isAncestorOf(road) || road->isAncestorOf(w)))
            continue;
        kept << w;
    }
    return kept;
}

bool mayLeave(const QWidget *road, const QString &to)
{
    const QList<QWidget *> kept = keptBy(road);
    if (kept.isEmpty())
        return true;
    tellKept(kept, to);
    return false;
}

void tellKept(const QList<QWidget *> &kept, const QString &to)
{
    if (kept.isEmpty())
        return;
    QStringList names;
    for (const QWidget *w : kept)
        names << QStringLiteral("„%1“").arg(caption(w));
    const QString text = kept.size() == 1
                             ? QStringLiteral("Glugginn %1 er opinn á vinnugrunni. Ljúktu við hann eða lokaðu "
                                              "honum áður en skipt er yfir í %2.")
                                   .arg(names.constFirst(), to)
                             : QStringLiteral("Gluggarnir %1 eru opnir á vinnugrunni. Ljúktu við þá eða lokaðu "
                                              "þeim áður en skipt er yfir í %2.")
                                   .arg(names.join(QStringLiteral(", ")), to);
    SynaSkilabod(text, 0);
}

} // namespace workingDatabase

bool closeOtherParcelsWindowsAsked(const QStringList &parcels, const QWidget *except)
{
    // Each close may take others with it: a window gone since is passed over.
    QList<QPointer<QWidget>> kept;
    for (QWidget *w : workingDatabase::keptBy(except))
        kept << QPointer<QWidget>(w);
    for (const QPointer<QWidget> &window : kept) {
        if (!window)
            continue;
        const QString parcel = windowParcel(window);
        if (parcel.isEmpty() || parcels.contains(parcel))
            continue;
        if (closeAsked(window) || !window || !window->isVisible())
            continue;
        workingDatabase::tellKept({window.data()});
        return false;
    }
    return true;
}

} // namespace korvall
