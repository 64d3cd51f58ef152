#pragma once
// Helpers windows call when they load, activate or change mode.
//
// The main window (the multiple-document frame) registers its workspace with
// korvall::setMdiArea(); "the main window" below is that workspace's top-level
// window. It names its toolbar panel "PicToolBar", the toolbar menu action
// "mnuLina" (checkable) and the database status panel "panBas" (any widget with a
// "text" property). Without a registered workspace the helpers that need the main
// window do nothing. Tests create a bare QMdiArea (inside a QMainWindow when they
// need those controls) and register it.
//
// Window tags: a window's tag is kept in its dynamic property "tag" (set it with
// korvall::setWindowTag(window, "g")). Search and list windows carry "g", the
// windows that show or edit working data "vg". For an MDI child the tag is read
// from the widget inside the QMdiSubWindow (or from the subwindow itself).
#include "twips.h"

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

class QComboBox;
class QListWidget;
class QMdiArea;
class QWidget;

namespace korvall {

void setMdiArea(QMdiArea *area);
QMdiArea *mdiArea();
// The main window: the registered workspace's top-level window, or null.
QWidget *mainWindow();

void setWindowTag(QWidget *window, const QString &tag);
QString windowTag(const QWidget *window);

// Closes every open "vg" window but those kept, without asking: for when the working
// data those windows show are gone (released, sent on, delivered, confirmed or
// rejected). The window doing the work and the hub it reloads are kept. (A list or
// search window brought to the front closes them as the user does: LokaVgGluggum.)
void closeWorkingDataWindows(const QWidget *except);
void closeWorkingDataWindows(std::initializer_list<const QWidget *> kept);

// The working data's windows open now ("vg") that were shown while the link was on
// the working database, the last opened first, but those of road (the window itself
// and the windows under it): for an MDI child its frame.
QList<QWidget *> openWorkingDataWindows(const QWidget *road);

// The property a working-data window gets each time it is shown: whether the link was
// on the working database then.
inline constexpr char kShownOnWorkingDatabase[] = "korvallShownOnWorkingDatabase";
// The property of a working-data window that says by itself whether it works on the
// working database (korvall::workingDatabase::adopt or hold): its showing says nothing.
inline constexpr char kHoldsByItself[] = "korvallHoldsByItself";

// The property of a working-data window that names the parcel it works on (its land
// number): taken from the selected parcel (gLandnr) as the window is first shown,
// unless the window named its own first (setWindowParcel). The release closes the
// released parcels' windows by it, and asks the others.
inline constexpr char kOwnParcel[] = "korvallOwnParcel";
void setWindowParcel(QWidget *window, const QString &landnr);
// The parcel the window (or the window in a frame) works on; empty when it names none.
QString windowParcel(const QWidget *window);

// The working data of parcels are gone: their windows close without asking. A window
// that names no parcel counts as theirs; except and the windows under it stay.
void closeParcelWindows(const QStringList &parcels, const QWidget *except);

// Closes them as the user closes them: each stores the field in hand and asks about
// its change, the last opened first. False, and the rest left open, as soon as one is
// kept open.
bool closeWorkingDataWindowsAsked(std::initializer_list<const QWidget *> kept);

} // namespace korvall

// Places the window over the main window and gives it the main window's icon. An
// MDI child that is minimised or maximised is left alone.
void MidjaGlugga(QWidget *window);

// Restores a minimised window, gives it the main window's icon and places it.
void StillaGlugga(QWidget *window);

// Hourglass pointer on the widget, or on the whole program when none is given;
// FelaStundaglas sets the default pointer back.
void SetjaStundaglas(QWidget *widget = nullptr);
void FelaStundaglas(QWidget *widget = nullptr);
// The busy pointer of a running press (the wire's press scope asks for it): over the
// whole program, or the default pointer back. Cheap when it already shows.
void showPressPointer(bool busy);

// Enables (and puts in the tab order) or disables every input control of the
// window; buttons, labels, menus, frames, tab controls and panels are left alone.
void VirkjaStyringar(QWidget *window, bool enable);

// Selects the first item whose text begins with text (case counting), or none.
void VeljaILista(QListWidget *list, const QString &text);
void VeljaILista(QComboBox *combo, const QString &text);

// Toggles the toolbar check mark (of window, and of the main window) and shows or
// hides the main window's toolbar.
void VixlaHnappalinu(QWidget *window);

// When a "g" window is activated while the working database is selected, closes
// every open "vg" window as the user closes it (the field in hand stored, a change
// asked about), the last opened first; one kept open keeps those opened before it, and
// the same window's activations ask no more until the focus has been elsewhere.
void LokaVgGluggum(QWidget *activated);

// Writes the database name into the main window's status panel panBas.
void SkrifaGrunnheiti(const QString &text);

// Before a list goes to the printer: when the printer setting is blank or unknown
// ("un…", as the settings reader gives it), asks "Stilla á prentara" (Yes: the
// printer window through frmPrt). False, with "Listi ekki prentaður" on the status
// line, when still no printer is set.
bool PrentariValinn(const std::function<void()> &frmPrt);
