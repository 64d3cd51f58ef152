#include "databaseowner.h"

#include "closing.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "requestdatabase.h"
#include "transactions.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <algorithm>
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

// The windows that work on a database of their own, by address: forgotten as they go.
struct OwnDatabase
{
    const QObject *window;
    int database;
};
std::vector<OwnDatabase> &ownDatabases()
{
    static std::vector<OwnDatabase> list;
    return list;
}

int registeredDatabase(const QObject *o)
{
    for (const OwnDatabase &d : ownDatabases())
        if (d.window == o)
            return d.database;
    return -1;
}

// The steps of windows running now, innermost last, each with the count of presses
// that ran as it began.
struct Step
{
    const QWidget *window;
    int presses;
};
std::vector<Step> &runningSteps()
{
    static std::vector<Step> list;
    return list;
}

// The frame's hook: the link goes to the sender's database before the request.
void switchToSendersDatabase(int32_t)
{
    const int database = korvall::sendersDatabase();
    if (database < 0 || database == gGagnagrunnur)
        return;
    korvall::selectDatabase(database);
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
    auto &list = ownDatabases();
    if (database < 0) {
        list.erase(std::remove_if(list.begin(), list.end(), [window](const OwnDatabase &d) { return d.window == window; }),
                   list.end());
        return;
    }
    for (OwnDatabase &d : list) {
        if (d.window == window) {
            d.database = database;
            return;
        }
    }
    list.push_back({window, database});
    QObject::connect(window, &QObject::destroyed, [window] {
        auto &l = ownDatabases();
        l.erase(std::remove_if(l.begin(), l.end(), [window](const OwnDatabase &d) { return d.window == window; }),
                l.end());
    });
}

int windowDatabase(const QObject *w)
{
    if (ownDatabases().empty())
        return -1;
    for (const QObject *o = w; o; o = o->parent()) {
        if (const int d = registeredDatabase(o); d >= 0)
            return d;
        // The window's frame in the workspace (its title bar, its close box).
        if (const auto *frame = qobject_cast<const QMdiSubWindow *>(o); frame && frame->widget())
            if (const int d = registeredDatabase(frame->widget()); d >= 0)
                return d;
    }
    return -1;
}

WindowStep::WindowStep(const QWidget *window)
{
    runningSteps().push_back({window, useraction::runningPresses()});
}

WindowStep::~WindowStep()
{
    runningSteps().pop_back();
}

int sendersDatabase()
{
    int presses = 0;
    const QObject *target = useraction::pressTarget(&presses);
    // A step begun inside the press (or outside any) is the sender; a press begun
    // inside the step sends its own.
    const auto &steps = runningSteps();
    if (!steps.empty() && steps.back().presses >= presses)
        return windowDatabase(steps.back().window);
    return target ? windowDatabase(target) : -1;
}

void installRequestDatabase()
{
    setRequestDatabaseHook(&::switchToSendersDatabase);
}

namespace workingDatabase {

void hold(const QObject *holder)
{
    if (gGagnagrunnur != 1)
        selectDatabase(1);
    addHolder(holder);
}

void adopt(const QObject *holder)
{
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

void serverSelected()
{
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
