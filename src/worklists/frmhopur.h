#pragma once
// The processing-group window: the group log of a parcel's group, one action per row,
// where the user undoes a move of a valuation part ("Flutningur") or a link of a
// valuation unit ("Tenging"). Merges are not undone here. Filled and shown modally by
// BirtaHopvinnslu (the whole log) and BirtaFlutningaIHop (the moves of one parcel).
//
// There is one window, kept between uses: the opener sets Hamur, then calls a filler
// (other subsystems through the worklists doors frmHopur or HopurGluggi, the window as
// a GroupWindow, and BirtaHopvinnslu and BirtaFlutningaIHop).
//
//   Hamur  opened by                          after an undo empties the list
//   0      the hub, before a release          the window closes
//   1      the move window's cmdAdur          the move window's cmdAdur is disabled, the window closes
//   2      the link window's cmdAdur          the window closes
//   3      the hub, before dropping a parcel  the window closes
//          from its group (BirtaFlutningaIHop)
//
// The contract with the move window (mode 1) and the link window (mode 2): while the
// group window is open from them, the calling window is in gOpidForm and answers as
// korvall::OpidFormGluggi (opidform.h): before an undo the group window asks whether
// its pending list holds a move (mode 1) or a link (mode 2) not yet confirmed, sets
// its flag Breytt (true when the user goes on with an undo, back to false when he
// stops at the question; the caller reloads its lists when it finds it true
// afterwards), and in mode 1 turns its "Áður fra&mkvæmt" off when the undo left
// nothing in the group log.
#include "groupwindow.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class frmHopur;
}
struct HopurRod;

// Set by the window when, opened for a release, it has nothing left to undo (-1);
// cleared by both fillers, read by them after the window closes.
extern int gHopurAfgreiddur;

class frmHopur : public QWidget, public korvall::worklists::GroupWindow
{
    Q_OBJECT
public:
    // The one window (made when first asked for).
    static frmHopur *instance();
    // The window, or nullptr when none has been made.
    static frmHopur *existing();
    // Destroys the window (tests, and the end of the program).
    static void unloadWindow();

    ~frmHopur() override;

    // The mode; the opener sets it before it calls a filler.
    int Hamur() const override { return m_hamur; }
    void setHamur(int hamur) override { m_hamur = hamur; }
    // Set by the fillers: the window was opened to release the parcel from the working
    // database.
    bool hopurEydaUrVinnugrunni = false;
    // The land number shown (the window's Tag).
    QString Tag;

    QTreeWidget *lstvHopur() const;
    QPushButton *cmdTakaAftur() const;
    QPushButton *cmdTilBaka() const;
    QLabel *Label1() const;

    // The fillers' side of the window: they add their rows to lstvHopur.
    void emptyList();
    // Shows the window modally over its owner, with the caption "Hópvinnsla nr:"
    // followed by captionTail and the land number as its Tag; returns when it closes.
    void showFor(const QString &captionTail, const QString &landnr);

    void cmdTakaAftur_Click();
    void cmdTilBaka_Click();
    void lstvHopur_Click();
    void lstvHopur_DblClick();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit frmHopur(QWidget *parent = nullptr);

    QTreeWidgetItem *selectedRow() const;
    HopurRod rowOf(const QTreeWidgetItem *item) const;
    void undoMove(QTreeWidgetItem *item);
    void undoLink(QTreeWidgetItem *item);
    // The check of the calling window's pending work before an undo (modes 1 and 2):
    // false when the user stops.
    bool callerAgrees(bool moves);
    void reload();
    void unload();
    void placeControls();

    std::unique_ptr<Ui::frmHopur> ui;
    int m_hamur = 0;
};

// The whole log of the parcel's group (720 with the land number and the kind, 1 or 0).
// Without fill, only the test whether the parcel is in a group (true when it is).
// False: the parcel is in no group; release set and the log holds no move or link
// (the window is not shown); the window, opened for a release, closed with nothing
// left to undo. True otherwise, also for a refill of the open window.
bool BirtaHopvinnslu(const QString &landnr, int umfang, bool fill, int release);

// The moves of one parcel (720 with the land number and kind 0), when the hub drops the
// parcel from its group; always opened for a release. True without the window when
// no other new parcel is left in the group (after a message); false when the parcel
// is in no group, no move of it is listed, or the window closed with nothing left
// to undo; true otherwise.
bool BirtaFlutningaIHop(const QString &landnr);
