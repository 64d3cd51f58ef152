#pragma once
// The main window: the multiple-document frame every other window opens in, with its
// toolbar, status bar, idle timer, start-up and end of the run.
#include "coltegundir.h"
#include "mainhooks.h"
#include "menutree.h"

#include <QBrush>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <future>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;
class frmAdg;
class kvdHaetta;

namespace korvall::main {
class ParcelMenuItems;
}

class Dud : public QMainWindow, public MainWindowHooks
{
    Q_OBJECT
public:
    explicit Dud(QWidget *parent = nullptr);
    ~Dud() override;

    // Start-up: settings, server, switches, port query, main link, login, start-up
    // data. Runs once; may end the program.
    void MDIForm_Load();
    // The end of an ordinary run: saves the municipality, sends 999, ends the program.
    void MDIForm_Unload();

    // The words start-up reads its switches from (by default the program's arguments).
    void setCommandLine(const QString &commandLine) { m_commandLine = commandLine; }
    QLabel *panNot() const { return m_panNot; }
    QLabel *panVer() const { return m_panVer; }

    // Counts the user's open tasks (request 445) into lblVinnLiFj.
    void TeljaVerkefni();
    // Builds the report entries of "&Skrár" from KORVALLREPORT (request 315).
    void SmidaSkyrsluvalmynd();
    const colTegundir &reportList() const { return m_reports; }

    // The idle timer's tick: the pulse to the server after gPuls idle minutes.
    void adgerdarleysi_Timer();
    QTimer &adgerdarleysi() { return m_adgerdarleysi; }

    // MainWindowHooks
    void setStatusText(const QString &text) override;
    void setIdleTimerActive(bool active) override;

    QMdiArea *mdiArea() const { return m_mdi; }
    QComboBox *cmbSveit() const { return m_cmbSveit; }
    QMenu *mnugs() const { return m_mnugs; }
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // The help file set at start-up.
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString &path) { m_helpFile = path; }

    // The quit window "Hætta vinnslu ?" (modeless; brought forward when already open).
    void showQuitWindow();

    // The search window frmLeit, through the search subsystem's door.
    void showSearchWindow();

    // The toolbar and ribbon actions by index.
    void Command3D1_Click(int index);
    void GroupPush3D1_Click(int index);
    void lbleidbeiningar_Click();
    void PicVidhengi_Click();
    // The acting-user switch gesture on panNot.
    void panNot_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mnuReport_Click(int index);

    // The menus: built from the menu tree; an item or menu action by its name.
    QAction *menuAction(const char *name) const;
    void applyMenuChanges(const QList<korvall::main::MenuChange> &changes);
    void mnuOpna_Click();
    void mnuLoka_Click();
    void mnuArrange_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True while a window of the program's own other than the main window is shown.
    bool ownWindowShown() const;
    void connectLoginWindow(frmAdg *window);
    void buildToolBar();
    void buildStatusBar();
    void buildMenus();
    void fillWindowList();
    void MDIForm_Resize();
    void placeComboLabel(int designLeft);
    void closeActiveWindow();
    void unloadChildWindows();
    void setWorkspaceColor(const QBrush &brush);
    void cmbSveit_LostFocus();
    void cmbSveit_KeyDown(int key);

    std::optional<QString> m_commandLine;
    QString m_tag;
    QString m_helpFile;
    QMdiArea *m_mdi = nullptr;
    QBrush m_workspaceBrush;
    QFrame *m_toolBar = nullptr;
    QFrame *m_statusBar = nullptr;
    QToolButton *m_command3D1[4] = {};
    QToolButton *m_groupPush3D1[4] = {};
    QFrame *m_frame1 = nullptr;
    QLabel *m_picVidhengi = nullptr;
    QLabel *m_picVerkefni = nullptr;
    QFrame *m_frVinnufj = nullptr;
    QLabel *m_lblVinnLiFj = nullptr;
    QLabel *m_lbleidbeiningar = nullptr;
    QLabel *m_labMidlari = nullptr;
    QComboBox *m_cmbMidlari = nullptr;
    QLabel *m_labSveit = nullptr;
    QComboBox *m_cmbSveit = nullptr;
    QLabel *m_panBod = nullptr;
    QLabel *m_panBas = nullptr;
    QLabel *m_panVer = nullptr;
    QLabel *m_panNot = nullptr;
    QLabel *m_picLock = nullptr;
    QMenu *m_mnugs = nullptr;
    QAction *m_lina2 = nullptr;
    QAction *m_mnuSyslumTilkynning = nullptr;
    QList<QAction *> m_mnuReport;
    QMenu *m_mnuGluggar = nullptr;
    korvall::main::ParcelMenuItems *m_parcelMenu = nullptr;
    QTimer m_adgerdarleysi;
    colTegundir m_reports;
    QPointer<kvdHaetta> m_quitWindow;
    bool m_unloading = false;
    // The TLS library loaded and set up while the window is built (see the constructor).
    std::future<void> m_tlsReady;
    // The fonts, image readers and sort-order tables looked up meanwhile (see the
    // constructor).
    std::future<void> m_screenReady;
};
