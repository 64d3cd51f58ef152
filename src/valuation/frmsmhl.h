#pragma once
// The base-record window of a valuation part ("Matshluti - stofn"): a child of the
// main window with the tag "vg", one instance, reused for every part it shows. Its
// loader OpnaMatshluta fetches the record (160) into MatshlutiStofn, offers to create
// a missing part in the working database, and SynaMatshlutaStofn paints it here. The
// window checks the part number, looks up or picks the name number, the type code and
// the usage code, saves with the save code its loader set (558 new, 559 existing),
// may first have the server turn a building part into land rights (534), registers
// the fee decision of a new part (389), and pages through the hub's parts. Closing it
// reloads the hub.
//
// The hub's grid is its sprVMhl, reached through the worklists door (loadedHub)
// (rows 1 to gFjoldiMhl; column 1 the part number, 7 the land number).
#include "gluggaupphaf.h"
#include "matshlutistofn.h"
#include "payload.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class frmNotk;
class QComboBox;

namespace Ui {
class frmSMhl;
}

class frmSMhl : public QWidget
{
    Q_OBJECT
public:
    // The window, loaded (placed, its lists filled, its load step run) when it is not.
    static frmSMhl *instance();
    // The loaded window, or null.
    static frmSMhl *loaded();
    // Removes the window without its close steps (the end of the program, tests).
    static void unloadWindow();

    ~frmSMhl() override;

    // Fills the controls from MatshlutiStofn and the parcel globals, then shows the
    // window with the focus in the name number.
    void synaStofn();

    // The buttons and the page keys, as the user presses them.
    void butNyskra_Click();
    void butTilbaka_Click();
    void butEyda_Click();
    void butLheiti_Click();
    void butLgerd_Click();
    void FlettaMatshluta(int skref);

    // The save text of the controls as they stand (558 and 559).
    void SmidaVistunartexta(korvall::Payload &texti) const;

    // The window's own change mark (the system's gFaerslaBreytt, one per window): -1
    // the record changed since it was read or saved, 0 nothing pending. No other
    // window reads or clears it.
    int faerslaBreytt() const { return m_faerslaBreytt; }
    // 0 also takes back what the user changed in the window (korvall::userChanged).
    void setFaerslaBreytt(int merki);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit frmSMhl(QWidget *parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    // The save with its checks; true when the window may close after it.
    bool vista();
    // The save text's fields as the controls hold them.
    korvall::valuation::Vistunarsvid vistunarsvid() const;
    // The parcel the window works on: the one it was opened on.
    QString eiginLandnr() const;
    // Writes the window's own record and save code into the shared ones.
    void birtaStofn() const;
    // The closing step of every road that closes the window: the fee decision, then
    // "Færslu hefur verið breytt, geyma breytingar ?"; true when the window may close.
    bool maLoka();
    // Closes the window without its question (its unload reloads the hub).
    void loka();

    void merkjaBreytt();
    void skiptaGerdNotkun(bool notkun);
    void stillaMatshlutanumer();
    // Delete and new part by the rights, as the window's load sets them.
    void stillaHnappa();
    void hreinsaGjaldtoku();
    bool gjaldtakaVirk() const;
    void setjaTexta(QWidget *w, const QString &texti);

    // Name number, type code and usage code: their focus, leave, key and change steps.
    void heitiFokus();
    void heitiUt();
    void heitiVelja();
    void gerdFokus();
    void gerdBreytt();
    void gerdEnter();
    void gerdVelja();
    void notkunFokus();
    void notkunUt();
    void notkunVelja(bool byHnapp);
    bool keyPress(QObject *watched, QKeyEvent *key);

    std::unique_ptr<Ui::frmSMhl> ui;
    QPointer<frmNotk> m_gerdir;  // the type picker, shown modeless
    QString m_upphafsgildi;      // the type or usage field's text when it was entered
    QPoint m_gerdStadur;         // where the type field and its label stand
    QPoint m_gerdMerkiStadur;
    bool m_malar = false;        // painting: the change handlers only mark the change
    bool m_skrifar = false;      // a handler is writing into its own field
    bool m_afhlodid = false;
    int m_faerslaBreytt = 0;
    // The usage field's own picker was opened and its pick not yet ended: only then is
    // a pick in the picker's globals this field's. One another window's picker left
    // there (the class picker leaves gValidKodi at 1) would become the part's usage.
    bool m_notkunVal = false;
    // The controls as the window's load left them; a part opened under other rights
    // starts from them.
    korvall::valuation::Upphafsstada m_upphaf;
    // The part the window shows and saves, and its save code (new or update): its own
    // copy, taken as it is painted.
    Matshlutastofn m_stofn;
    int16_t m_vistunarkodi = 0;
};

// Loads the base record of a part (160); mode -1 paints and shows frmSMhl and, in the
// working database with the right to change the parcel, offers to create a missing
// part; any other mode only loads the record. Returns the window when it shows.
QWidget *OpnaMatshluta(const QString &landnr, const QString &mhlnr, int hamur);

// Paints frmSMhl from MatshlutiStofn, loading the window first, and shows it.
void SynaMatshlutaStofn();
