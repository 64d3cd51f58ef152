#include "windowhelpers.h"

#include "closing.h"
#include "desktopopener.h"
#include "faerslur.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "panel3d.h"
#include "statusline.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace korvall {

static QPointer<QMdiArea> s_mdiArea;

void setMdiArea(QMdiArea *area)
{
    s_mdiArea = area;
    // A sub-window that closes hands the workspace back to the one in front before it
    // (its opener), never to the first one opened: that may be a search window, whose
    // activation closes the working-data windows.
    if (area)
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
}

QMdiArea *mdiArea()
{
    return s_mdiArea.data();
}

QWidget *mainWindow()
{
    return s_mdiArea ? s_mdiArea->window() : nullptr;
}

namespace {

// Notes, each time a working-data window is shown, whether the link is on the working
// database then: a window filled while it reads the register does not work there.
class ShownOnWorkingDatabase : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->setProperty(kShownOnWorkingDatabase, gGagnagrunnur == 1);
            // Opened for the parcel selected then, unless it named its own.
            if (!watched->property(kOwnParcel).isValid())
                watched->setProperty(kOwnParcel, gLandnr.trimmed());
        }
        return false;
    }
};

} // namespace

void setWindowTag(QWidget *window, const QString &tag)
{
    if (!window)
        return;
    window->setProperty("tag", tag);
    if (tag == QLatin1String("vg")) {
        static auto *watcher = new ShownOnWorkingDatabase(qApp);
        window->installEventFilter(watcher);
    }
}

void setWindowParcel(QWidget *window, const QString &landnr)
{
    if (window)
        window->setProperty(kOwnParcel, landnr.trimmed());
}

QString windowParcel(const QWidget *window)
{
    if (!window)
        return QString();
    const auto *frame = qobject_cast<const QMdiSubWindow *>(window);
    const QWidget *inner = frame && frame->widget() ? frame->widget() : window;
    return inner->property(kOwnParcel).toString();
}

QString windowTag(const QWidget *window)
{
    if (!window)
        return QString();
    const QVariant own = window->property("tag");
    if (own.isValid())
        return own.toString();
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(window); sub && sub->widget())
        return sub->widget()->property("tag").toString();
    return QString();
}

} // namespace korvall

namespace {

// The subwindow of the registered workspace that holds window, or null.
QMdiSubWindow *subWindowOf(QWidget *window)
{
    QMdiArea *area = korvall::mdiArea();
    if (!area || !window)
        return nullptr;
    for (QWidget *w = window; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub->mdiArea() == area ? sub : nullptr;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Parts of a window that VirkjaStyringar leaves alone (it looks inside them).
bool isSkipped(QWidget *w)
{
    if (qobject_cast<QAbstractButton *>(w) && !w->inherits("QCheckBox") && !w->inherits("QRadioButton"))
        return true;
    if (qobject_cast<QLabel *>(w) || qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w)
        || qobject_cast<QGroupBox *>(w) || qobject_cast<QTabWidget *>(w) || qobject_cast<QTabBar *>(w)
        || qobject_cast<QStackedWidget *>(w) || qobject_cast<QSplitter *>(w)
        || qobject_cast<QStatusBar *>(w) || qobject_cast<QToolBar *>(w)
        || qobject_cast<QDialogButtonBox *>(w) || qobject_cast<korvall::Panel3D *>(w))
        return true;
    // Plain containers: frames and panels.
    const char *cls = w->metaObject()->className();
    return qstrcmp(cls, "QFrame") == 0 || qstrcmp(cls, "QWidget") == 0;
}

void setControls(QWidget *parent, bool enable)
{
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        if (isSkipped(w)) {
            setControls(w, enable);
            continue;
        }
        // Tab stop: kept out of the tab order while disabled, back in when enabled.
        if (enable) {
            const QVariant saved = w->property("korvall_focusPolicy");
            if (saved.isValid())
                w->setFocusPolicy(Qt::FocusPolicy(saved.toInt()));
            else if (!(w->focusPolicy() & Qt::TabFocus))
                w->setFocusPolicy(Qt::StrongFocus);
        } else if (w->focusPolicy() & Qt::TabFocus) {
            w->setProperty("korvall_focusPolicy", int(w->focusPolicy()));
            w->setFocusPolicy(Qt::ClickFocus);
        }
        w->setEnabled(enable);
    }
}

} // namespace

void MidjaGlugga(QWidget *window)
{
    QWidget *main = korvall::mainWindow();
    if (!window || !main)
        return;
    const QRect m = main->frameGeometry();
    const double H = m.height() * korvall::kTwipsPerPixel, W = m.width() * korvall::kTwipsPerPixel;
    if (QMdiSubWindow *sub = subWindowOf(window)) {
        if (sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
            return;
        const double h = sub->height() * korvall::kTwipsPerPixel;
        const double w = sub->width() * korvall::kTwipsPerPixel;
        sub->move(korvall::fromTwips((W - w) / 2), korvall::fromTwips((H - h) / 2 - 800));
        sub->setWindowIcon(main->windowIcon());
        if (sub->widget())
            sub->widget()->setWindowIcon(main->windowIcon());
        return;
    }
    QWidget *top = window->window();
    const QRect f = top->frameGeometry();
    const double T = m.y() * korvall::kTwipsPerPixel, L = m.x() * korvall::kTwipsPerPixel;
    const double h = f.height() * korvall::kTwipsPerPixel, w = f.width() * korvall::kTwipsPerPixel;
    const double top_ = h <= H ? T + (H - h) / 2 : T;
    const double left = w <= W ? L + (W - w) / 2 : L;
    top->move(korvall::fromTwips(left), korvall::fromTwips(top_));
    top->setWindowIcon(main->windowIcon());
}

void StillaGlugga(QWidget *window)
{
    if (!window)
        return;
    QWidget *frame = subWindowOf(window);
    if (!frame)
        frame = window->window();
    if (frame->windowState() & Qt::WindowMinimized)
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    if (QWidget *main = korvall::mainWindow())
        frame->setWindowIcon(main->windowIcon());
    MidjaGlugga(window);
}

void SetjaStundaglas(QWidget *widget)
{
    if (widget) {
        widget->setCursor(Qt::WaitCursor);
    } else if (QApplication::overrideCursor()) {
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void FelaStundaglas(QWidget *widget)
{
    if (widget) {
        widget->unsetCursor();
        return;
    }
    // The pointer is set, not stacked: one call puts the default back, but for a
    // hand-off that still waits for the desktop's opener.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (korvall::handOffWaiting())
        QApplication::setOverrideCursor(Qt::BusyCursor);
}

void showPressPointer(bool busy)
{
    if (!busy) {
        FelaStundaglas();
        return;
    }
    const QCursor *now = QApplication::overrideCursor();
    if (!now)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (now->shape() != Qt::WaitCursor)
        QApplication::changeOverrideCursor(Qt::WaitCursor);
}

void VirkjaStyringar(QWidget *window, bool enable)
{
    if (window)
        setControls(window, enable);
}

void VeljaILista(QListWidget *list, const QString &text)
{
    if (!list)
        return;
    list->setCurrentRow(-1);
    list->clearSelection();
    if (text.isEmpty())
        return;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(text, Qt::CaseSensitive)) {
            list->setCurrentRow(i);
            return;
        }
    }
}

void VeljaILista(QComboBox *combo, const QString &text)
{
    if (!combo)
        return;
    combo->setCurrentIndex(-1);
    if (text.isEmpty())
        return;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(text, Qt::CaseSensitive)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void VixlaHnappalinu(QWidget *window)
{
    if (!window)
        return;
    QWidget *main = korvall::mainWindow();
    auto *own = window->findChild<QAction *>(QStringLiteral("mnuLina"));
    if (!own)
        return;
    own->setChecked(!own->isChecked());
    const bool on = own->isChecked();
    if (!main)
        return;
    if (window != main) {
        if (auto *mainAction = main->findChild<QAction *>(QStringLiteral("mnuLina")))
            mainAction->setChecked(on);
    }
    if (auto *toolbar = main->findChild<QWidget *>(QStringLiteral("PicToolBar")))
        toolbar->setVisible(on);
}

namespace {

// The working data's windows open now, the last opened first: the workspace's, then
// the dialogs of their own.
QList<QPointer<QWidget>> workingDataWindows(const std::function<bool(const QWidget *)> &keep)
{
    QList<QPointer<QWidget>> found;
    QWidget *main = korvall::mainWindow();
    if (QMdiArea *area = korvall::mdiArea()) {
        const QList<QMdiSubWindow *> subs = area->subWindowList(QMdiArea::CreationOrder);
        for (auto it = subs.crbegin(); it != subs.crend(); ++it)
            if (!keep((*it)->widget()) && korvall::windowTag(*it) == QLatin1String("vg"))
                found << QPointer<QWidget>(*it);
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != main && !keep(w) && w->isVisible() && korvall::windowTag(w) == QLatin1String("vg"))
            found << QPointer<QWidget>(w);
    return found;
}

// The list or search window for which a working-data window was kept open: the
// activations it gets back (as the question's box closes) ask no more until the focus
// has been in another window.
QPointer<QWidget> s_keptFor;
bool s_asking = false;

void watchKeptFor()
{
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        if (s_keptFor && now && now != s_keptFor && !s_keptFor->isAncestorOf(now))
            s_keptFor = nullptr;
    });
}

} // namespace

void LokaVgGluggum(QWidget *activated)
{
    if (!korvall::windowTag(activated).startsWith(QLatin1Char('g')) || gGagnagrunnur != 1 || s_asking)
        return;
    // A list brought to the front by the program's own close of another window is no
    // road of the user's: the windows would go unasked under that close, and a change
    // typed in them with them. The user's next activation asks them.
    if (korvall::closingByProgram())
        return;
    if (s_keptFor && s_keptFor == activated)
        return;
    s_keptFor = nullptr;
    // Each window is closed as the user closes it: the field in hand is stored and a
    // window with a change asks first; one kept open keeps those opened before it.
    s_asking = true;
    const bool allClosed = korvall::closeWorkingDataWindowsAsked({});
    s_asking = false;
    if (!allClosed) {
        watchKeptFor();
        s_keptFor = activated;
    }
}

namespace korvall {

void closeWorkingDataWindows(const QWidget *except)
{
    closeWorkingDataWindows({except});
}

QList<QWidget *> openWorkingDataWindows(const QWidget *road)
{
    // A window shown while the link read the register is no working-data window of the
    // working database's (one never seen shown counts as one); one that holds it by
    // itself is counted by its hold.
    const auto onRegister = [](const QWidget *w) {
        const auto *frame = qobject_cast<const QMdiSubWindow *>(w);
        const QWidget *inner = frame && frame->widget() ? frame->widget() : w;
        if (inner->property(kHoldsByItself).toBool())
            return true;
        const QVariant shown = inner->property(kShownOnWorkingDatabase);
        return shown.isValid() && !shown.toBool();
    };
    const auto own = [road](const QWidget *w) {
        if (!road || !w)
            return false;
        const auto *frame = qobject_cast<const QMdiSubWindow *>(w);
        const QWidget *inner = frame ? frame->widget() : w;
        return w == road || inner == road || road->isAncestorOf(w) || (inner && inner->isAncestorOf(road))
               || w->isAncestorOf(road);
    };
    QList<QWidget *> open;
    for (const QPointer<QWidget> &w : workingDataWindows(own))
        if (w && w->isVisible() && !onRegister(w))
            open << w.data();
    return open;
}

bool closeWorkingDataWindowsAsked(std::initializer_list<const QWidget *> kept)
{
    const auto keep = [&](const QWidget *w) { return std::find(kept.begin(), kept.end(), w) != kept.end(); };
    for (const QPointer<QWidget> &w : workingDataWindows(keep))
        if (w && !closeAsked(w))
            return false;
    return true;
}

void closeParcelWindows(const QStringList &parcels, const QWidget *except)
{
    const auto keep = [&](const QWidget *w) {
        if (!w)
            return true;
        if (except && (w == except || except->isAncestorOf(w) || w->isAncestorOf(except)))
            return true;
        const QString parcel = windowParcel(w);
        return !parcel.isEmpty() && !parcels.contains(parcel);
    };
    ClosingByProgram byProgram;
    for (const QPointer<QWidget> &w : workingDataWindows(keep))
        if (w)
            w->close();
}

void closeWorkingDataWindows(std::initializer_list<const QWidget *> kept)
{
    const auto keep = [&](const QWidget *w) { return std::find(kept.begin(), kept.end(), w) != kept.end(); };
    // The working data are gone: their windows go with them, and nothing is asked.
    ClosingByProgram byProgram;
    for (const QPointer<QWidget> &w : workingDataWindows(keep))
        if (w)
            w->close();
}

} // namespace korvall

void SkrifaGrunnheiti(const QString &text)
{
    if (QWidget *main = korvall::mainWindow())
        if (QWidget *panel = main->findChild<QWidget *>(QStringLiteral("panBas")))
            panel->setProperty("text", text);
}

bool PrentariValinn(const std::function<void()> &frmPrt)
{
    const QString stilling = gPrentari.trimmed();
    if (stilling.isEmpty() || stilling.startsWith(QLatin1String("un"))) {
        if (SynaSkilabod(QStringLiteral("Stilla á prentara"), 36) == 6)
            korvall::openDoor(frmPrt, QStringLiteral("Stilla á prentara"), {});
        if (gPrentari.trimmed().isEmpty()) {
            SkrifaStodulinu(QStringLiteral("Listi ekki prentaður"));
            return false;
        }
    }
    return true;
}
