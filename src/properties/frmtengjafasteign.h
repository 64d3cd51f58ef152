#pragma once
// The unit-linking window: the valuation units of a target parcel are linked to the
// properties of the window's own parcel through a pending list (lstvTIL) that
// "&Framkvæma" sends to the server in one request. The link-record window opens a new
// one through the door frmTengjaFasteign, keeps it in gOpidForm while it is shown
// modally, and reads Breytt afterwards; the group window (mode 2), the parcel picker
// and the allocation list reach it there.
//
// One window, several files:
//   frmtengjafasteign.cpp         the controls, loading and activation, the lists and
//                                 their fillers, the target parcel and the layout
//   frmtengjafasteign_bidlisti.cpp the pending list: adding, taking back, cancelling
//   frmtengjafasteign_framkvaema.cpp executing the pending list
//   frmtengjafasteign_adgerdir.cpp the property operations and their menu
//   frmtengjafasteign_sameina.cpp  merging, pairing ("++") and the main unit
#include "opidform.h"
#include "payload.h"
#include "uthlutunargluggi.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmTengjaFasteign : public QDialog, public korvall::properties::UthlutunarGluggi, public korvall::OpidFormGluggi
{
    Q_OBJECT
    // Read and written by the group window (mode 2) by name.
    Q_PROPERTY(bool Breytt READ breytt WRITE setBreytt)
public:
    explicit frmTengjaFasteign(QWidget *parent = nullptr);
    ~frmTengjaFasteign() override;

    // Set by the opener before the window is shown.
    QString Landnr;     // internal land number of the window's parcel
    QString BirtLandnr; // that land number as shown
    QString matseining; // the current property number ("0" none)
    QString Heinum;     // the name number the opener passed

    bool breytt() const { return m_breytt; }
    void setBreytt(bool breytt) override { m_breytt = breytt; }
    // Its pending list holds links only: never a move.
    bool erBidandi(bool flutningar) const override;
    void ekkertAdur() override;

    // The door: a new window in gOpidForm with the members set, centred, shown
    // modally, gOpidForm released after. Returns Breytt.
    static bool Opna(QWidget *eigandi, const QString &landnr, const QString &birtLandnr,
                     const QString &matseining, const QString &heinum);

    // The allocated-number list reads the window through this.
    QList<Eign> fasteignir() const override;
    QString birtLandnr() const override;
    QString sveitarfelag() const override;
    QString cmhl() const override;
    QString gluggaheiti() const override;

    // Esc and the close box: the way of cmdhaetta, so pending units are cancelled
    // before the window can close.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- the window, its lists and the target parcel (frmtengjafasteign.cpp) ----
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void SaekjaFasteignir();
    void BirtaFasteign();
    void SaekjaTengdarEiningar();
    bool SaekjaEiningarHeitis(QTreeWidget *listi, const QString &heitislykill);
    void SaekjaEiningarLands(QTreeWidget *listi, const QString &landnr);
    void SaekjaHeitislykla(const QString &landnr);
    bool ErILista(const QString &lykill, QTreeWidget *listi) const;
    void cmbheiti_Click();
    void chkSynaOvirkar_Click();
    void cmdAdur_Click();
    void tilLandnr_Change();
    void tilLandnr_LostFocus();
    void cmdFinnaLandnr_Click();
    void lstvFasteignir_Click();
    void lstvFasteignir_ColumnClick(int dalkur);
    void lstvFRA_Click();
    void lstvFRA_MouseDown(const QPoint &pos);
    void lstvTIL_MouseDown(const QPoint &pos);
    // The internal land number of the target parcel (tilLandnr's "tag" property), its
    // digits only: what goes into 882, 520, 730, 729, 706 and the execution.
    QString tilLandnrTag() const;
    void setTilLandnrTag(const QString &landnr);
    // The target back to the window's own parcel after a refusal.
    void tilEiginLands();
    // The units added and not executed are dropped (another property or another
    // target parcel became current): nothing is left to execute and the count of
    // pending units starts again. The caller has refilled the lists.
    void hendaBidandi();

    // ---- the pending list (frmtengjafasteign_bidlisti.cpp) ----
    void cmdBaetaVid_Click();
    void cmdTakaAf_Click();
    void cmdhaetta_Click();
    void lstvTIL_Click();

    // ---- execution, property operations, merging (the other files) ----
    void cmdFramkvaema_Click();
    void lstvFasteignir_MouseDown(int button, QPoint pos);
    void cmdNyFasteign_Click();
    void cmdNyAnUppruna_Click();
    void mnuStofnaFast_Click();
    void cmdBreyta_Click();
    void mnuBreytaFast_Click();
    void mnuovirkja_Click();
    void mnuuppruni_Click();
    void mnuskodaskannad_Click();
    void mnuskodauppruna_Click();
    void cmdvottord_Click();
    void cmdSameina_Click();
    void cmdSameinaJ_Click();
    void cmdTengjaMarga_Click();
    void mnuBreyaIadal_Click();
    // Builds the property menu mnuBreyta with its entries (called by the constructor).
    void byggjaFasteignavalmynd();
    void mnuSameina_Click();
    // The merge that ">>" starts on a main unit of another property, after it has
    // uploaded that property's number: 199 with payload ("matseining;user;"), then the
    // lists reloaded.
    void SameinaEignir(const korvall::Payload &payload);
    // A merge whose properties' upload (787) failed: a refusal is told in the merge's
    // words.
    void sameiningHafnad();
    // The origins (787), 886 with the count; "++" shown on success.
    bool StofnaUrUppruna(const QStringList &uppruni, const QString &ist120, const QString &flokkun,
                         const QString &heinum, int fjoldi);
    // Deselects the selected unconfirmed properties; true when there was any.
    bool AfveljaOstadfestar();
    // The property list's selected item (the focused one when it is selected), or null.
    QTreeWidgetItem *valinFasteign() const;
    // The lists after a merge or a pairing, and the group-log check of cmdAdur.
    void endurhladaEftirSameiningu();
    QLineEdit *txtSameign = nullptr; // hidden: the picker writes the remaining property
    QList<bool> vistudSyn;           // the eight buttons "++" hides, their own Visible flags
    int vistadValhamur = 0;          // lstvFRA's selection mode before "++"
    // The pairs (property, unit) "++" has linked in this round of the mode: after a
    // refused pair the next click sends only the others.
    QList<QPair<QString, QString>> sendPor;

    // State (form variables).
    bool m_breytt = false;
    QString birtFasteign;
    QString upphafsnumer;
    bool fyrstaVirkjun = true;
    QString gerdLands;
    bool tengjaMargaHamur = false;
    int fjoldiValdraFasteigna = 0;
    int fjoldiValdraEininga = 0;
    int fjoldiBidandi = 0;
    QString sidastaTilLandnr;
    bool m_hladinn = false;      // Form_Load has run
    int m_rodunDalkur = -1;      // lstvFasteignir's sort column once a head was clicked
    Qt::SortOrder m_rodun = Qt::DescendingOrder; // and its order, flipped by every click
    struct Hnappasyn
    {
        bool cmdNyFasteign = false, cmdNyAnUppruna = false, cmdSameina = false, cmdSameinaJ = false,
             cmdBreyta = false, cmdBaetaVid = false, cmdTakaAf = false, cmdFramkvaema = false,
             cmdAdur = false;
    } vistudHnappasyn;

    // Controls (objectName = the name below). Units linked to the current property
    // are grey in lstvTIL, its main unit bold (korvall::pendingRow, pendingrow.h);
    // Key and Tag of every list item are read through keyeditems.h.
    QLabel *lblInfo = nullptr;
    QWidget *pnlFlutningur = nullptr; // everything below lblInfo
    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *Label1_0 = nullptr;
    QLabel *intLandnr = nullptr;
    QLabel *Label_FraHeiti = nullptr;
    QLabel *Label_FraSvfn = nullptr;
    QLabel *Label4 = nullptr;
    QCheckBox *chkSynaOvirkar = nullptr;
    QTreeWidget *lstvFasteignir = nullptr;
    QPushButton *cmdNyFasteign = nullptr;
    QPushButton *cmdNyAnUppruna = nullptr;
    QPushButton *cmdSameina = nullptr;
    QPushButton *cmdSameinaJ = nullptr;
    QPushButton *cmdBreyta = nullptr;
    QLabel *lbmatseining = nullptr;
    QTreeWidget *lstvTIL = nullptr;
    QLabel *Label1_3 = nullptr;
    QLineEdit *tilLandnr = nullptr; // its "Tag" property holds the internal land number
    QPushButton *cmdFinnaLandnr = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *cmbheiti = nullptr;
    QLabel *Label_Heiti = nullptr;
    QLabel *Label_Svfn = nullptr;
    QLabel *Label3 = nullptr;
    QTreeWidget *lstvFRA = nullptr;
    QPushButton *cmdTengjaMarga = nullptr;
    QPushButton *cmdBaetaVid = nullptr;
    QPushButton *cmdTakaAf = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblvaldarfasteignir = nullptr;
    QLabel *lbvaldarmatseiningar = nullptr;
    QPushButton *cmdAdur = nullptr;
    QPushButton *cmdFramkvaema = nullptr;
    QPushButton *cmdvottord = nullptr;
    QPushButton *cmdhaetta = nullptr;
    // Hidden pop-up menus.
    QMenu *mnuadaleign = nullptr;
    QAction *mnuBreyaIadal = nullptr;
    QMenu *mnuStofna = nullptr;
    QAction *mnuStofnaFast = nullptr;
    QMenu *mnuBreyta = nullptr;
    QAction *mnuBreytaFast = nullptr;
    QAction *mnuSameina = nullptr;
    QAction *mnuovirkja = nullptr;
    QAction *mnuuppruni = nullptr;
    QAction *mnuskodaskannad = nullptr;
    QAction *mnuskodauppruna = nullptr;
};
