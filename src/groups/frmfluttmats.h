#pragma once
// The move and merge window "Flutningur/Sameining á matshlutum": valuation parts of a
// parcel (lstvFRA) are moved to another parcel or renumbered within it, or merged into
// another part of the same parcel, through a pending list (lstvTIL) that nothing sends
// to the server before "&Framkvæma". The hub opens a new one through the door
// OpnaFlutningsglugga and keeps it in gOpidForm while it is shown modally; the parcel
// picker and the group window (mode 1) reach it there by name: the field "tilLandnr"
// (its "tag" property the internal land number), the property Breytt, the items of
// "lstvTIL" (a pending move green 0x00FF00) and the button "cmdAdur".
//
// One window, three files:
//   frmfluttmats.cpp            the controls, loading, the lists, the target parcel
//                               and the two modes
//   frmfluttmats_bidlisti.cpp   the detail panel and the pending list
//   frmfluttmats_framkvaema.cpp executing the pending list, the property check and
//                               the group log ("Áður framkvæmt")
#include "opidform.h"
#include "payload.h"

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvall {
class MaskedEdit;
class WholeAction;
}

class frmfluttmats : public QDialog, public korvall::OpidFormGluggi
{
    Q_OBJECT
    // Written by the group window (mode 1) by name, read after it closes.
    Q_PROPERTY(bool Breytt READ breytt WRITE setBreytt)
public:
    explicit frmfluttmats(QWidget *parent = nullptr);
    ~frmfluttmats() override;

    // Internal land number of the source parcel; set by the opener before the window
    // is shown.
    QString Landnr;

    bool breytt() const { return m_breytt; }
    void setBreytt(bool breytt) override { m_breytt = breytt; }
    bool erBidandi(bool flutningar) const override;
    void ekkertAdur() override;

    // The door: a new window for the parcel in gOpidForm, centred and shown modally;
    // gOpidForm is given back after.
    static void Opna(const QString &landnr);

    // The state of a list item, which its text colour shows: a pending move green, a
    // pending merge grey, black once executed or taken back.
    enum class Stada { Engin, Flutningur, Sameining, Framkvaemt };
    static Stada stada(const QTreeWidgetItem *item);
    static void setStada(QTreeWidgetItem *item, Stada stada);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- the window (frmfluttmats.cpp) ----
    void Form_Load();
    void FyllaMhlLista(QTreeWidget *listi, int hamur, const QString &landnr);
    void hladaLista(); // both lists by the two tags, the register for an empty target
    void tilLandnr_LostFocus();
    void tilLandnr_Change();
    void tilEiginLands();
    void cmdFinnaLandnr_Click();
    void chkSameina_Click();
    void lstvFRA_Click();
    void lstvTIL_Click();
    void flutningshamur(); // texts, captions and heading of move mode
    void sameiningarhamur();
    void virkjaTilLandnr();
    QString tilTag() const;
    QString fraTag() const;
    bool samaLand() const; // the two fields show the same text
    // ---- the pending list (frmfluttmats_bidlisti.cpp) ----
    void cmdBaetaVid_Click();
    void opnaPanel();
    void lokaPanel();
    void BirtaGjaldtoku(const korvall::Payload &lykill);
    void cmdStadfesta1_Click();
    void SaekjaYfirlitBreytinga(const QString &landnr, const QString &fra, const QString &til, bool ofugRod);
    void cmdStadfesta0_Click();
    void Command2_Click();
    void cmdTakaAf_Click();
    bool ErILista(const QString &lykill, QTreeWidget *listi) const;
    bool erTilILista(const QString &texti) const;
    QString skjal() const;
    QString athugasemd();
    // ---- execution (frmfluttmats_framkvaema.cpp) ----
    void cmdFramkvaema_Click();
    // The target and its linked parcels taken in, as steps of the execution.
    // ekkiTengdar: the linked parcels whose link was refused, each with its cause.
    bool takaInn(const QString &tilLandnr, korvall::WholeAction &framkvaemd, QStringList &ekkiTengdar);
    bool AthugaFasteignirMhl(const QString &landnr, const QString &mhl);
    void AthugaFyrstaFlutning();
    void cmdAdur_Click();

    // State.
    // The case the links of the target's linked parcels go under (741): the case of the
    // window's own parcel, read as the window opens (its hub's, else its state
    // record's); nothing when it could not be read, and then no link is sent.
    std::optional<int> m_malsnr;
    bool m_breytt = false;
    bool m_hladinn = false;
    bool sameiningarhamurOn = false;
    bool upptekinn = false; // the target loader runs
    QString gerdLands;
    QString sidastHladid; // tilLandnr's text after the last run of the target loader

    // Controls (objectName = the name below).
    QWidget *pnlFlutningur = nullptr;
    korvall::MaskedEdit *intLandnr = nullptr;
    korvall::MaskedEdit *tilLandnr = nullptr;
    QLabel *Label_FraHeiti = nullptr, *Label_FraSvfn = nullptr, *Label_Heiti = nullptr, *Label_Svfn = nullptr;
    QLabel *lblInfo = nullptr;
    QTreeWidget *lstvFRA = nullptr;
    QTreeWidget *lstvTIL = nullptr;
    QPushButton *cmdBaetaVid = nullptr, *cmdTakaAf = nullptr;
    QCheckBox *chkSameina = nullptr, *chkHeiti = nullptr, *chkfasteign = nullptr;
    QPushButton *cmdFinnaLandnr = nullptr, *cmdAdur = nullptr, *cmdFramkvaema = nullptr, *Command4 = nullptr;
    // The detail panel.
    QFrame *pnlFlytja = nullptr;
    QLabel *lblMhlfra = nullptr, *lblmhltil = nullptr, *lbinfo = nullptr, *lblAth = nullptr, *lblgjald = nullptr;
    QLabel *lblskjal = nullptr, *Label4 = nullptr;
    QLineEdit *txtMhl = nullptr;
    QGroupBox *frGjaldtaka = nullptr;
    QRadioButton *opGjald0 = nullptr, *opGjald1 = nullptr;
    QCheckBox *chkRod = nullptr;
    QPushButton *cmdStadfesta0 = nullptr, *cmdStadfesta1 = nullptr, *Command2 = nullptr;
    QComboBox *cobSkjol = nullptr;
    QTextEdit *txtAthugasemd = nullptr;
    // The overview panel.
    QFrame *pnlListi = nullptr;
    QLabel *lblSameinad = nullptr;
    QTreeWidget *lstvEiningar = nullptr;
};
