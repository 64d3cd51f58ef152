#pragma once
// What the editing windows of a surface part (frmSPlan) and of a benefits part
// (frmSHlun) share: the parcel heading, the save and delete buttons given only in the
// working database to a user who may change the parcel, the page keys through the
// hub's parts of the window's kind, Enter through the tab order, the close question and
// the valuation-unit button. Each window is a fixed child of the main window with the
// tag "vg", one instance, repainted in place for each part; closing it only closes it
// (the hub list is not reloaded).
//
// The hub's grid is its sprVMhl, reached through the worklists door (loadedHub)
// (column 1 the part number, 5 the kind, 7 the land number).
#include "gluggaupphaf.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

class MatshlutaGluggi : public QWidget
{
    Q_OBJECT
public:
    // The window's own change mark (the system's gFaerslaBreytt, one per window): no
    // other window's load or activation clears it. -1 changed, 0 not.
    void setjaBreytt(bool breytt);
    int faerslaBreytt() const { return m_breytt ? -1 : 0; }
    // The buttons and the page keys, as the user works them.
    void butTilbaka_Click();
    void Command1_Click();
    void FaraIMatshluta(int skref);

    // Whether the window w, open for a part (none: nothing open), may be filled again
    // for landnr's part: what the user typed there goes as at its close (saved or let
    // go on its question), and the filling works on the database of its opener from
    // now; false when the user kept the change, and the window stays as it is.
    static bool maFyllaAftur(MatshlutaGluggi *w, const QString &landnr);

protected:
    // What sets one kind's window apart.
    struct Tegund
    {
        QString teg;            // the kind in the hub's column 5
        QString kallari;        // the valuation-unit window's tag
        QString heiti;          // the window's caption, the title of its boxes
        bool sveitAfLykli;      // a new unit's municipality from the land-number key, else from its shown form
        bool hreinsaStodu;      // any other key pressed clears the status line
        bool hubOfanVid107;     // past the last filled row the hub's cell goes to the row above
    };

    MatshlutaGluggi(const Tegund &tegund, QWidget *parent);

    // After setupUi: the controls in tab order, the land number and the part number
    // first; the window then sees every key and focus move before its controls.
    void tengja(const QList<QWidget *> &rod);

    // The save with its result shown; true when the part was saved.
    virtual bool vista() = 0;
    // Opens the part of the hub's row with the window's current save code.
    virtual void opnaHluta(const QString &landnr, const QString &mhl) = 0;
    // Where Enter turns back to the first field.
    virtual QWidget *sidastiReitur() const = 0;
    // A field the user leaves.
    virtual void reiturUt(QObject *field);
    // Each time the window becomes the active one.
    virtual void Form_Activate() = 0;

    // The field that has the focus stores its value before a button acts, also when it
    // is pressed by its shortcut or by Esc, which move no focus.
    void geymaReit();
    // The parcel heading, the land number (shown, its key in the tag) and the part number;
    // the part's name number is kept as its opener handed it over.
    void malaHaus(const QString &landnr, const QString &mhl);
    // Save and delete only in the working database, for a user who may change the parcel.
    void stillaHnappa();
    void syna();
    // Closes the window without its question (after a save).
    void loka();
    // The closing step of every road that closes the window: "Færslu breytt, geyma
    // breytingar ?" for a pending change; true when the window may close.
    bool maLoka();
    // The close routine after a delete: a part the server deleted is no longer changed,
    // so only a delete that failed leaves anything to offer for saving.
    void lokaEftirEydingu(bool eytt);
    // The part's land number: the key in the tag of txtPLandnr.
    QString landnr() const;
    // The changes the user makes mark the record changed; painting does not.
    void merkjaBreytt();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

    bool m_malar = false;
    bool m_afhlodid = false;
    bool m_breytt = false;
    // The controls as the window's load left them; a part opened under other rights
    // starts from them.
    korvall::valuation::Upphafsstada m_upphaf;

private:
    bool keyPress(QWidget *focused, QKeyEvent *key);
    void enterFra(QWidget *focused);

    Tegund m_tegund;
    QList<QWidget *> m_rod;
    QLineEdit *m_landnr = nullptr;
    QLineEdit *m_mhl = nullptr;
    QLineEdit *m_fnum = nullptr;
    QPushButton *m_sam = nullptr;
    QPushButton *m_eyda = nullptr;
    // The name number of the part shown: the hub hands each part it opens its row's, so
    // a unit formed here later is the part's own and not that of a part opened since.
    QString m_heinum;
    // The workspace window active when this one was shown (the hub, say): it is made
    // the active one again as this closes, so that the workspace does not pick another
    // (a search window would close the hub and leave the working database).
    QPointer<QMdiSubWindow> m_opnari;
};
