#pragma once
// The building registration table frmNyRein ("Byggingahluti"): the table of one
// building valuation part on three tab controls (the part with its structures and
// description, floors, spaces with their sizes, comments and descriptions, shared
// ownership of some, the computed summary, the ownership parts). A child of the main
// window with the tag "vg"; one instance, opened only by OpnaSkraningartoflu and
// reused, header overwritten, for another part. Each tab loads its grid when it is
// selected; while the window is in front the server works on the user's working
// database. Closing it reloads the valuation-part hub.
//
// The controls carry the system's names as object names (elements of a control array
// as name_index: sprEiningar_0, sprEiningar_1, optRegla_0 ... optRegla_3). The
// subject of every request is the tag of labLandnr (the land number itself) and the
// caption of labMhlnr.
#include "breytingamerki.h"
#include "buildingtablewindow.h"
#include "freshstart.h"
// The window's controls, their classes declared with them.
#include "frmnyreinstjornur.h"
#include "toflugluggi.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class frmNyRein : public QWidget, public korvall::buildingtable::BuildingTableWindow
{
    Q_OBJECT
public:
    // The window, loaded (placed, its lists filled) when it is not.
    static frmNyRein *instance();
    // The loaded window, or null.
    static frmNyRein *loaded();
    // Removes the window without its closing steps (the end of the program, tests).
    static void unloadWindow();

    ~frmNyRein() override;

    // The subject: the tag of labLandnr and the caption of labMhlnr.
    QString landnr() const override;
    QString mhlnr() const override;

    // The opening's steps after the header request: the header of the part (the
    // registration-table date and the name number included), the units grid, the
    // window shown, its starting tabs selected and the focus in the units grid.
    // birtLandnr is the displayed land number. A view-only opening locks the window
    // for as long as it shows that part.
    struct Haus
    {
        QString landnr, birtLandnr, mhlnr, heinum, heiti, sveit, skranDags;
    };
    void opna(const Haus &haus, bool skodun);

    // -- Loaders of the tabs. Each sends its request with the land number and the
    // part number, fills its grid or fields, and gives 0; a refused request leaves the
    // grid emptied. beraSaman has no effect but on FaMatseiningar, where it merges the
    // stored units into the formed ownership parts instead of listing them.
    int16_t FaAthugasemdir(const QString &lnr, const QString &mnr);
    int16_t FaByggLys(const QString &lnr, const QString &mnr, bool beraSaman);
    int16_t faHaedir(const QString &lnr, const QString &mnr);
    int16_t FaMannvirki(const QString &lnr, const QString &mnr, bool beraSaman);
    int16_t FaRlys(const QString &lnr, const QString &mnr);
    int16_t FaSamSum(const QString &lnr, const QString &mnr);
    int16_t FaMatseiningar(const QString &lnr, const QString &mnr, bool beraSaman) override;

    // The window's own change mark (the system's gFaerslaBreytt, one per window): 0
    // nothing pending, -1 the description or the registration-table date changed, above
    // 0 the column last changed in the grid row being left. No other window reads or
    // clears it, nor does the window's activation.
    int faerslaBreytt() const { return m_faerslaBreytt; }
    void setFaerslaBreytt(int merki) { m_faerslaBreytt = merki; }

    // The tax class (column 10 of sprEignir) still waits for the property-number
    // check: true from loading until a listing of the ownership parts opens it.
    bool SkattflokkurLaestur() const { return m_skattflokkurLaestur; }
    void setSkattflokkurLaestur(bool on) { m_skattflokkurLaestur = on; }

    // -- Controls by their system names.
    korvall::SpreadGrid *sprEiningar(int index) const;
    korvall::SpreadGrid *sprHaed() const;
    korvall::SpreadGrid *sprSumir() const;
    korvall::SpreadGrid *sprRlys() const;
    korvall::SpreadGrid *sprEignir() const;
    korvall::SpreadGrid *sprAth() const;
    korvall::SpreadGrid *sprMannv() const;
    korvall::SpreadGrid *sprYfirlit() const;
    QLabel *labLandnr() const;
    QLabel *labMhlnr() const;
    QLabel *labHeiti() const;
    QLabel *labSveit() const;
    QLabel *labHeinum() const;
    QLabel *labHeinum2() const;
    korvall::DateEdit *datSkranDags() const;
    QTabWidget *tabLysing() const;
    QTabWidget *tabBygg() const;
    QTabWidget *tabEin() const;
    QRadioButton *optRegla(int index) const;
    QPushButton *butMannv() const;
    QPushButton *butSkipta() const;
    QPushButton *butSkoda() const;
    QPushButton *butUppgj() const;
    QPushButton *butMatsnr() const;
    QPushButton *buttVott() const;
    QPushButton *cmdSkrifaExcel() const;
    QPushButton *Command1(int index) const;
    QPushButton *Command2() const;
    QPushButton *Command3() const;
    QPushButton *skraningILF() const;
    // The description fields of the tab "&Lýsing" by name (cmbAfst, txtIFjhaed,
    // datBdags, ...), or null.
    QWidget *lysingarreitur(const QString &name) const;

    // -- The ownership-parts grid: the rule of "&Nýtt matsnr." applied to a row (the
    // computation applies it to row 1).
    void stillaMatsnr(int row);

    // -- The computation ("&Reikna") and new unit numbers ("&Nýtt matsnr.").
    // Reikna runs the chain: Einingar (512), Samantekt (513), Eignir (514, the merge
    // of the stored units and the stores of 616), then the units grid again; each step
    // gives its request's result (0 done), and the first refusal ends the chain.
    void Reikna();
    int16_t Einingar();
    int16_t Samantekt();
    int16_t Eignir();
    // Floor row haed against summary row haedS: the floor's area and volume turn red
    // where they differ from the summary's; true when one does. No step of the chain.
    bool Villutekk(int haed, int haedS);
    // Kept for the callers that name it; it moves nothing.
    void Flytja_línu(int fra, int til, int fjoldi);
    // The registration-table date left: the structures row stored with it as leaving
    // that row would, when the date or the description changed (-1) or the row itself
    // holds a change; nothing otherwise.
    void skranDagsFarinn();
    // The reason of a block of new numbers as frmskyring gave it (";index;text;"), or
    // empty.
    QString gSkyring;

public slots:
    // Row-leave handlers of the grids: the cell (col, row) is left for (newCol,
    // newRow); *cancel keeps the cursor. Other windows and the import call them with
    // a cancel flag of 0 to store a row as the user's leaving it would.
    void sprHaed_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprEiningar_LeaveCell(int index, int col, int row, int newCol, int newRow, bool *cancel);
    void sprAth_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprMannv_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprSumir_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprEignir_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprRlys_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);

private slots:
    // The grids' other handlers: a changed cell, a move past the last cell, a key.
    void sprHaed_Change(int col, int row);
    void sprHaed_Advance(bool forward);
    void sprHaed_KeyDown(int *key, Qt::KeyboardModifiers shift);
    void sprEiningar_Change(int index, int col, int row);
    void sprEiningar_Advance(int index, bool forward);
    void sprEiningar_KeyDown(int index, int *key, Qt::KeyboardModifiers shift);
    void sprAth_Change(int col, int row);
    void sprAth_Advance(bool forward);
    void sprAth_KeyDown(int *key, Qt::KeyboardModifiers shift);
    void sprMannv_Change(int col, int row);
    void sprMannv_Advance(bool forward);
    void sprMannv_KeyDown(int *key, Qt::KeyboardModifiers shift);
    void sprSumir_Change(int col, int row);
    void sprSumir_Advance(bool forward);
    void sprSumir_KeyDown(int *key, Qt::KeyboardModifiers shift);
    void sprEignir_Change(int col, int row);
    void sprEignir_Advance(bool forward);
    void sprEignir_KeyDown(int *key, Qt::KeyboardModifiers shift);
    void sprRlys_Change(int col, int row);
    void sprRlys_Advance(bool forward);
    void sprRlys_KeyDown(int *key, Qt::KeyboardModifiers shift);
    // The buttons whose work belongs to the computation, the description and the
    // settlement: "Stað&festa", "&Sk&ipta", "Sk&oða", "&Uppgjör", "&Nýtt matsnr.",
    // "Fasteignir", "&Reikna", "&Opna Excel", "E&xcel gögn", "Skrifa skráningu".
    void butMannv_Click();
    void butSkipta_Click();
    void butSkoda_Click();
    void butUppgj_Click();
    void butMatsnr_Click();
    void buttVott_Click();
    void Command3_Click();
    void Command1_Click(int index);
    void cmdSkrifaExcel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit frmNyRein(QWidget *parent = nullptr);

    // Built in frmnyrein_layout.cpp.
    void byggja();
    void stillaToflur();
    // The description tab's handlers, in frmnyrein_lysing.cpp.
    void tengjaLysingu();
    // Asks the description's pending question now (a close asks before it goes on).
    void spyrjaUmLysingu();

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    void undirbuaLysingu();
    void tabLysing_Click(int tab);
    void tabEin_Click(int tab);
    void tabBygg_Click(int tab);
    void Command2_Click();
    void skraningILF_Click();
    void setjaFyrirsogn(const QString &flipatexti);
    // The row changes of the part shown that are not stored, each named with its part
    // and grid ("L200102-02 Hæðir: breyting í línu 3 var ekki vistuð"); empty when none.
    // Of the grids named only, when some are (the grids a road reads over).
    QString ovistadarBreytingar(const QList<const korvall::SpreadGrid *> &adeins = {}) const;
    // -- Each grid row's own change (breytingamerki.h). A cell changed in grid g.
    void merkjaBreytingu(korvall::SpreadGrid *g, int col, int row);
    // A departure from row of grid g for as long as it lives: the shared marker stands
    // for that row's own change while the row's handler runs, and what the handler
    // leaves pending stays that row's. The grid's own departures run in one; a caller
    // that stores a row by name ("&Nýtt matsnr.", a block, the stage for all) marks
    // that row first.
    class RadBrottfor
    {
    public:
        // urGrind: the keyboard leaves the grid (no cell to go to).
        RadBrottfor(frmNyRein *w, korvall::SpreadGrid *g, int row, bool *cancel, bool urGrind = false);
        ~RadBrottfor();
        RadBrottfor(const RadBrottfor &) = delete;
        RadBrottfor &operator=(const RadBrottfor &) = delete;

    private:
        frmNyRein *m_w;
        korvall::SpreadGrid *m_g;
        int m_row;
        bool *m_cancel;
        bool m_urGrind;
        int m_adur;
        int m_eigid;
        bool m_innan;
    };
    // Locks the grid whole while the window shows another user's working data.
    void laesaEfSkodun(korvall::SpreadGrid *grid);
    // The structures' locks of the design: in row 1 the estimated values and the
    // volumes, row 2 whole.
    static void laesaMannvirki(korvall::SpreadGrid *grid);

    friend QWidget *OpnaSkraningartoflu(const QString &landnr, const QString &mhl);

    // -- The ownership-parts grid (frmnyrein_eignir.cpp) and the space-description
    // grid (frmnyrein_rlys.cpp).
    // Their handlers beyond the rows' four, connected once at construction.
    void tengjaEignir();
    void tengjaRlys();
    void sprEignir_Click(int col, int row);
    void sprEignir_DblClick(int col, int row);
    void sprEignir_KeyPress(QChar *ch);
    void sprEignir_RightClick(const QPoint &globalPos);
    void sprEignir_GotFocus();
    // "?" in the active cell: the names picker in column 4, the usage picker in 6.
    void veljaIEignum();
    void sprRlys_KeyPress(QChar *ch);
    void sprRlys_DblClick(int col, int row);
    void sprRlys_EditMode(int col, int row, int mode);
    void sprRlys_RightButtonDown(int col, int row);
    void sprRlys_RightButtonUp(int col, int row, const QPoint &globalPos);
    // Names the rows of a store of several whose store was refused, each with its cause.
    void segjaOvistadar(const QStringList &hafnadar);
    void veljaByggingarstig();
    void stillaByggingarstigAllra();
    // Whether the grids' data may be written: gMaBreytaGognum, which every switch of
    // the database sets again, and never in a window opened for viewing.
    bool maBreytaGognum() const;
    // A picker, a question box or a store of the grid is under way: the grid's report
    // of the focus going to it is no move of the user's.
    bool m_eignirUpptekinn = false;
    bool m_rlysUpptekinn = false;
    // The ownership grid's own picker is open or its pick not taken yet: only then is a
    // pick in the picker's globals this grid's. One another window's picker left there
    // would mark a row nobody changed, and leaving it would store the row.
    bool m_eignirVal = false;

    // -- The computation (frmnyrein_reikna.cpp) and new unit numbers
    // (frmnyrein_matsnr.cpp).
    // Stores the numbered ownership parts again after the merge; those the server
    // refused stay red. The number refused.
    int skraEignir();
    // "&Nýtt matsnr." on one row, and on the block of rows r1 to r2.
    void nyttMatsnumerRod(int rod);
    void nyttMatsnumerBlokk(int r1, int r2);
    // Writes a new number into a row as the button gives it and stores the row as the
    // user's leaving it would.
    void skrifaMatsnumer(int rod, const QString &numer, const QString &merking);
    // Ownership parts the last computation could not store, and the words of a field
    // out of its form that kept them all from the register.
    int m_oskradarEignir = 0;
    QString m_eignirHafnadar;

    // -- The registration workbook: writing (frmnyrein_excel.cpp) and reading
    // (frmnyrein_excelgogn.cpp).
    // The export reloads every grid it writes by visiting their tabs.
    // Returns the grids it read again.
    QList<const korvall::SpreadGrid *> endurhladaFyrirBok();
    // The template to write from: the kept one, else the user's choice; empty when
    // there is none to use (the user has been told).
    QString snidmatTilAdSkrifa(bool hesthus);
    // The workbook "&Opna Excel" chose; "E&xcel gögn" reads it from disk.
    QString m_skraningarbok;

    using Stjornur = NyReinStjornur;
    std::unique_ptr<Stjornur> c;
    bool m_skattflokkurLaestur = true;
    korvall::FreshStart m_fersk;
    // The register view was opened from the working database.
    bool m_vinnugognIFasteignaskra = false;
    bool m_skodun = false;
    bool m_afhlodid = false;
    korvall::buildingtable::Breytingamerki m_merki;
    int m_faerslaBreytt = 0;
    // Departures under way: one inside another leaves the marker to the outer one.
    int m_brottfarir = 0;
    // The departure under way refused its row's change with the cursor let go on (the
    // ownership parts' "Ólöglegt matsnúmer"): the row holds what was typed, not stored.
    bool m_linaHafnad = false;
};

// Opens the registration table of a building part: the header request 612 with the
// land number and the part number; on success the window (loaded when it is not) is
// filled and shown. The window, or null when the server refused the header.
QWidget *OpnaSkraningartoflu(const QString &landnr, const QString &mhl);
