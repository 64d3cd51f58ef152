#pragma once
// The valuation-part hub frmVMhl ("Matshlutar"): the valuation parts of one parcel in
// the grid sprVMhl, and the place from which the parcel is taken into the user's
// working database and released again, each part's editing window is opened, the
// settlements are run and viewed, and the parcel is delivered, sent on, rejected or
// its parts moved. An MDI child of the main window with the tag "vg"; one instance,
// loaded on first use by BirtaMatshluta and reused by every reload until unloaded.
//
// Three modes, set by each load: the register view (mode other than 1: see the
// parts, take the parcel when allowed), working mode (mode 1 with gMaBreytaGognum
// set: everything) and the working view (mode 1, another user's working data only
// viewed: open and view, no change). Every action takes the parcel's land number
// from the tag (dynamic property "tag") of txtPLandnr.
#include "freshstart.h"
#include "hubwindow.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace Ui {
class frmVMhl;
}
namespace korvall {
class ImageBox;
class MaskedEdit;
class SpreadGrid;
} // namespace korvall

class frmVMhl : public QWidget, public korvall::worklists::HubWindow
{
    Q_OBJECT
public:
    // The loaded window, loading it (inside the registered workspace when there is
    // one) when it is not loaded.
    static frmVMhl *instance();
    // The loaded window or null.
    static frmVMhl *loaded();
    // Unloads the window when it is loaded: its unload steps (the switch back to the
    // register database), then the window goes.
    static void unloadWindow();

    ~frmVMhl() override;

    // Set by the windows that confirm the parcel; cleared at load and by a take.
    bool Stadfest = false;
    void setStadfest(bool stadfest) override { Stadfest = stadfest; }
    QWidget *widget() override { return this; }
    void Unload() override { unloadWindow(); }

    // The whole load of BirtaMatshluta: the parts of landnr in mode (1 the working
    // database), the buttons of the mode, the header from the selected parcel's
    // globals when the hub is loaded for another parcel than its own; notTaken: taking
    // the parcel is not offered (register view only).
    void birta(const QString &landnr, int mode, bool notTaken);
    // Reloads the loaded hub, in its own mode, when it shows landnr; true when it did.
    static bool endurhlada(const QString &landnr);
    // Loaded last in working mode (1): the part windows open from it. Its own, not the
    // link's database: another window may hold the working database meanwhile.
    bool vinnuhamur() const override { return m_vinnuhamur; }

    // The parcel's land number: the tag of txtPLandnr.
    QString landnr() const override;
    int malsnr() const override { return m_eign.malsnr; }
    void takaVidMali(int malsnr) override;
    void malLokid() override;

    // The hub's own change mark (the system's gFaerslaBreytt, one per window): the
    // column of the division number typed in the row not yet left, 0 none.
    int faerslaBreytt() const { return m_breyttRod != 0 ? m_breyttDalkur : 0; }

    // -- Controls by their system names.
    korvall::SpreadGrid *sprVMhl() const override;
    korvall::MaskedEdit *txtPStadgr() const override;
    korvall::MaskedEdit *txtPLandnr() const override;
    QLabel *txtPLodNafn() const override;
    korvall::ImageBox *imFjoleign() const;
    QLabel *lblthinglyst() const;
    QGroupBox *framLod() const;
    QRadioButton *optTeg(int index) const;
    QPushButton *butSenda(int index) const override;
    QPushButton *butBreyta() const override;
    QPushButton *butMUppgj() const override;
    QPushButton *butSkra() const override;
    QPushButton *butVelja() const override;
    QPushButton *butEtengi() const override;
    QPushButton *Command1() const;
    QPushButton *butSMat() const;
    QPushButton *butStofnhl() const;
    QPushButton *butVinnug() const override;
    QPushButton *butTilbaka() const;
    QPushButton *butHenda() const override;
    QPushButton *butSaman() const override;
    QPushButton *cmdFravisa() const override;

    // -- Handlers.
    void butTilbaka_Click() override;  // "Til &baka": leaves the hub (also the deletion window's way out)
    void butVinnug_Click();   // "&Vinnugrunnur": the take
    void butHenda_Click();    // "&Hætta við skráningu": the release
    void butSkra_Click();     // "&Skráning", also a double click in the working database
    void butBreyta_Click();   // "S&tofn"
    void butStofnhl_Click();  // "Stofn&uppl."
    void butSMat_Click();     // "S&kráning" of the parcel frame
    void butSenda_Click(int index); // 1 "&Afhenda", 0 "Senda á&fram"
    void cmdFravisa_Click();  // "Frávísa"
    void butSaman_Click();    // "Sa&meina/flytja"
    void butEtengi_Click();   // "&Uppgjör" of the parcel
    void butMUppgj_Click();   // "U&ppgjör" of a part
    void Command1_Click();    // "Sko&ða" the parcel's settlement
    void butVelja_Click();    // "Sk&oða" the part's settlement
    void imFjoleign_Click();
    void sprVMhl_Change(int col, int row);
    void sprVMhl_LeaveCell(int col, int row, int newCol, int newRow);
    void sprVMhl_DblClick(int col, int row);
    void sprVMhl_RightClick(int col, int row, const QPoint &globalPos);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmVMhl(QWidget *parent = nullptr);
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    // The closing step of every road out: the division number in hand saved, the hub
    // unloaded and the land list reloaded with the parcel.
    bool maLoka();
    void setUpGrid();
    // The load proper: breyta, working mode with editing (mode 1 only).
    void hlada(const QString &landnr, int mode, bool notTaken, bool breyta);
    // Its own parcel again, in its own mode.
    void endurhlada();
    void stillaHnappa(int mode, bool breyta, const QString &landnr, bool notTaken);
    void lesaMatshluta();
    void skrifaHaus();
    QString heiti() const;
    QString birtLandnr() const;
    // "1000" and "01": the municipality and settlement of the location key shown.
    QString sveitarfelag() const;
    QString byggd() const;
    // "&Skráning" proper: the window of the active row's part. rettur: gMaBreyta is
    // first set from the user's right to change this parcel's parts.
    void skraHluta(bool rettur);
    // gMaBreyta := the user's right to change this parcel's parts (none while another
    // user's working data is viewed).
    void setjaMaBreyta();
    // The farm record's row: its existing unit read-only, or a new unit.
    void opnaJord(int row);
    // The settlements, the release: the services that run them.
    void uppgjorLandeignar();
    void uppgjorMatshluta();
    void skodaUppgjorLandeignar();
    void skodaUppgjorMatshluta();
    void haettaVidSkraningu();

    static QPointer<frmVMhl> s_instance;
    std::unique_ptr<Ui::frmVMhl> ui;
    bool m_unloaded = false;
    bool m_vinnuhamur = false;
    // birta is filling the grid. The grid's change event asks this: the parcel form's
    // field mark (gReitBreytt) is the form's own.
    bool m_fyllist = false;
    // The cell whose division number the user typed and the hub has not saved yet, row
    // 0 none. Only the grid's change event (the user's edit) sets it; a load drops it.
    // Leaving the row saves by this, the hub's own change mark (gFaerslaBreytt): the
    // part windows' marks are theirs, and a row nobody typed in here is never written.
    int m_breyttRod = 0;
    int m_breyttDalkur = 0;
    // What the register said about the parcel shown, dropped when another one loads.
    korvall::FreshStart m_fersk;
    // The parcel the hub holds, from its load for that parcel (the head as the list's
    // selection gave it then) and its take (the case): its reloads, its release and its
    // end read these, never the selection or the current case, which other roads move.
    struct Eign
    {
        QString landnr, birtLandnr, svfnByggd, lodarnr, heiti;
        // The mode it was loaded in last: 1 working data, with editing (breyta) or
        // viewed; else the register's view, taking offered unless ekkiBodid.
        int hamur = 0;
        bool breyta = false;
        bool ekkiBodid = false;
        // Its work's case, 0 none.
        int malsnr = 0;
    } m_eign;
};

// Loads the valuation-part hub of the parcel (see frmVMhl::birta) and shows it; the
// header comes from gLandnr, gBirtLandnr, gLandeignHeiti, gSvfnByggd and gLodarnr.
void BirtaMatshluta(const QString &landnr, int mode, bool notTaken);

// Gives every cell of the grid's row the text colour colourIndex of the 16-colour
// palette (0 black, 1 dark blue, 12 red).
void LitaRod(korvall::SpreadGrid *grid, int row, int colourIndex);
