#pragma once
// The land-parcel registration window frmStofn2 ("Ný landeign"): a parcel's land
// number, location key, usage, type, area and registrant on the first tab, its
// addresses with their coordinates on the second, its owners and the owner and holder
// categories on the third. An MDI child of the main window with a fixed dialog border;
// one instance, loaded on first use and addressed by every opener.
//
// Other subsystems set the public state through QObject::setProperty on the window
// they are handed (Samruni, Halda, BuidAdVista, HeinumLodar, breytthnit); an opener
// sets them after the window is loaded and before it touches controls.
//
// The land number travels in intLandnr: its "tag" property holds the key ("0" until
// one is allocated), its text the displayed land number.
#include "faerslur.h"
#include "landeignargogn.h"
#include "parcelformwindow.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLineEdit;
class QMdiSubWindow;
class QPushButton;
namespace korvall {
class SpreadGrid;
}
namespace korvall::land {
class EigendaTafla;
}
namespace Ui {
class frmStofn2;
}

class frmStofn2 : public QWidget, public korvall::land::ParcelFormWindow
{
    Q_OBJECT
    Q_PROPERTY(bool Samruni MEMBER Samruni)
    Q_PROPERTY(bool Halda MEMBER Halda)
    Q_PROPERTY(bool BuidAdVista MEMBER BuidAdVista)
    Q_PROPERTY(QString HeinumLodar MEMBER HeinumLodar)
    Q_PROPERTY(bool breytthnit MEMBER breytthnit)
public:
    // The loaded window, loading it (inside the registered workspace when there is one)
    // when it is not loaded.
    static frmStofn2 *instance();
    // The loaded window or null.
    static frmStofn2 *loaded();
    // Unloads the window when it is loaded.
    static void unloadWindow();
    // The new-parcel opener of the land-parcel list: shows the window and sets it up
    // for a new parcel (land number "0", name number 0, the allocation button and
    // "N&æsta >" enabled, the fee frame shown, the location key open for typing).
    static void opnaNyjaLandeign();

    // -- What the merge window does to the form it hands the merged parcel to, and
    // the deletion window's close (parcelformwindow.h).
    QWidget *gluggi() override { return this; }
    void synaSemNyjaSamrunalandeign() override;
    void felaSkiptinguOgSamruna() override;
    bool flatarmalIHekturum() const override;
    void setjaFlatarmal(const QString &text) override;
    void setjaStadgreini(const QString &head) override;
    void stillaSamruna(bool halda) override;
    void unload() override;

    ~frmStofn2() override;

    bool Samruni = false;     // the window works on the result of a merge
    bool Halda = false;       // the merge keeps the land number of a merged parcel
    bool BuidAdVista = false; // the address fields hold no unsaved change
    QString HeinumLodar;      // name number of the parcel's own name; "" while none
    bool breytthnit = false;  // the coordinate grid holds unregistered changes

    // Shows the window and makes it the active one.
    void synaGlugga();

    // The form's fields read in one go, texts as typed.
    korvall::land::Landeignargogn gogn() const;

    // The land number key (tag of intLandnr) and the displayed land number.
    QString landnrLykill() const;
    void setjaLandnr(const QString &key, const QString &shown);

    // -- Handlers, also reached from other windows.
    void butLandnr_Click(int index); // 0 allocates a land number, 1 a name number, 2 "&Staðfesta"
    void butFyrri_Click();
    void butNext_Click();
    void butTilbaka_Click();
    // The closing step of every road that closes the window: "Hætta við breytingar ?"
    // when something is not saved; true when the window may close.
    bool maLoka();
    // The form's own field mark (the system's gReitBreytt, one per window): -1 while
    // the form fills its fields or after a usage lookup, 0 once its owners are read,
    // above 0 after the user changed a field. No other window's load clears it.
    int reitBreytt() const { return m_reitBreytt; }
    void setReitBreytt(int merki) { m_reitBreytt = merki; }
    void butLNotk_Click();
    void cmdsveitarfelog_Click();

    // -- A parcel opened for change, and the address tab (frmstofn2_addresses.cpp).
    // Opens the working-data parcel of the land number key for change; the window,
    // or null when the parcel is held elsewhere or not found.
    static QWidget *SaekjaStofnhluta(const QString &landnr, const QString &heiti = QString());
    // 648: the parcel's addresses into sprStadfong; merki ticks its row ("0" leaves the
    // boxes), velja becomes the active row.
    void SaekjaStadfangalista(const QString &landnr, const QString &merki, const QString &velja);
    // 652: one address into the address fields.
    void LesaStadfang(const QString &heinum);
    void cmdVista_Click();
    void cmdnyttstadfang_Click();
    void cmdEyda_Click();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmStofn2(QWidget *parent = nullptr);

    QPushButton *butLandnr(int index) const;
    void Form_Load();
    void showButtonsAsLoaded();
    void Form_Activate();
    void Form_Unload();
    // Back to the state the load leaves: no parcel, no address, nothing changed, the
    // first tab, and the view-only lock of an earlier opening lifted. A window used
    // before for another parcel starts from it when it is opened again.
    void startAfresh();
    // Every opener begins here, for the parcel landnr (its land number key, "0" for a
    // new one): a window opened before asks about what the user typed as at a close,
    // then starts afresh on the database of this opening's road; false, and nothing
    // opened, when the user keeps the change.
    bool beginOpening(const QString &landnr);
    // The new-parcel state the openers give: land number key "0", name number 0, the
    // allocation button and "N&æsta >" enabled, the fee frame shown.
    void setUpForNewParcel();
    // The enabled state and locks of the controls as the load leaves them, so that
    // startAfresh can lift a view-only lock.
    void rememberLoadLocks();
    void restoreLoadLocks();
    void fillFixedLists();
    void setUpGrids();
    void connectControls();

    // Tab changes (previous: the tab that was showing) and their parts.
    void tabStofnhluti_Click(int previous);
    void applyTabRules();
    void decideOwnersGridEditing();
    void arrangeCategoryLists();
    // The owners tab (frmstofn2_owners.cpp): the grid's editing, its loading and the recall.
    void setUpOwners();
    void loadOwners();
    void recallOwner();

    // Field events (frmstofn2_fields.cpp).
    void txtSvfnb_Change();
    void txtINotk_Change();
    void txtINotk_LostFocus();
    void txtPAukaHnum_Change();
    void intLandnr_Change();
    void addressField_Change();
    void parcelField_Change();
    void cboGotur_Click();
    void setLabSveitarfelag(const QString &text);
    void setLabNotkun(const QString &text);
    void openSettlementPicker();
    // Enter/Tab along the fixed order; true when the key moved the focus.
    bool followEnterOrder(QObject *from);
    // Enter in the fields of the Enter order moves on, as Tab does (typing on).
    void declareEnterOrder();
    void recallLastParcel();
    // Subdivision and deletion of the parcel (frmstofn2_subdivision.cpp).
    void cmdStofnaLodir_Click();
    void butEydaStofnhl_Click();
    // The case the window's presses work under: its own once its road opened one; a
    // merger's none before that (it opens its own, never using another road's); any
    // other parcel's the current one, handed on by its opener (the hub's parcel's).
    int malVegarins() const;
    // After a press that worked under undir, with fundid current before it: a case the
    // press opened becomes the window's own (but the open hub's, for a change of the
    // hub's parcel); with none of its own, fundid stays current.
    void eftirMalsnumeri(int fundid, const QString &fundidLandnr, int undir);
    // The window's own case ends: what was current before it is so again.
    void lokaEiginMali();

    // The address tab (frmstofn2_addresses.cpp).
    void connectAddressTab();
    void fillFromChangeReply(const QString &parcel, const QString *address);
    void sprStadfong_ButtonClicked(int row);
    void sprStadfong_DblClick(int row);
    void sprHnit_LeaveCell(int row);
    void sprHnit_Kort(int row);
    void sprHnit_EydaHniti();
    void cmbHverfi_Change();

    std::unique_ptr<Ui::frmStofn2> ui;
    QPointer<QMdiSubWindow> m_sub;
    bool m_hledst = false;       // Hledst: the window is being filled by code
    QString m_samrunaRadnr;      // serial number of the current merge; "" when none
    int m_reitBreytt = 0;
    int m_tab = 0;               // the tab showing, for the tab-change rules
    bool m_unloaded = false;
    // The case (gMalsnr) the window's own road opened, 0 while none: it serves the
    // window's later presses and ends with the window, however the window closes or
    // starts afresh. m_malsnrAdur was current when the window's own case became so,
    // and is current again when it ends (unless another road's case is by then).
    int m_eigidMal = 0;
    int m_malsnrAdur = 0;
    QString m_malsnrAdurLandnr;
    // The case the road that opened the form handed it (current as it opened); the
    // form works under it until it opens one of its own.
    int m_afhentMal = 0;
    // The subdivision opened from the form runs: the case current is the subdivision's.
    bool m_iSkiptingu = false;
    bool m_sjalfstadfesting = false; // the merger's own confirmation on activation is running
    bool m_hakaVirk = false;     // a check-box click of the address list is being handled
    int m_vistunarkodi = 0;      // the request of the last further-address save (649 / 650)
    korvall::land::EigendaTafla *m_eigendur = nullptr;
    struct LoadLock
    {
        QPointer<QWidget> control;
        bool enabled = true;   // not disabled of its own
        int inputType = -1;    // InputEdit control type; -1 for other controls
        int gridMode = -1;     // SpreadGrid operation mode; -1 for other controls
    };
    QList<LoadLock> m_loadLocks;
    QString m_feeTitle;          // the fee frame's caption as loaded
    bool m_opened = false;       // an opener has put a parcel (or a new one) into the window
};

// Sets the lock of every cell of the grid (row 1, column 1 to the last row and column).
void LaesaToflu(korvall::SpreadGrid *grid, bool laesa);

constexpr int32_t HEFUR_STODU = 854;

// 854: whether the land number (key) has a standing in the address register (the
// server answers 88).
bool HefurStodu(const QString &landnr);

// The character rule of a description or suffix field: letters a-z and A-Z, the
// Icelandic letters, digits, "-", blanks and "."; at the first other character a
// plain message box names it and the whole text, the focus goes back to the field and
// the answer is false.
bool AthugaVidskeyti(QLineEdit *field);

// 834: the address-register record of a name number into the window's designator
// combo (or its tag while empty), description (when empty) and special names.
void LesaStadfangaskra(QWidget *window, const QString &heinum);
