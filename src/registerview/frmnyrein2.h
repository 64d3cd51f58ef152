#pragma once
// The register's view of a building registration table, frmNyRein2 ("Byggingahluti"):
// the table of one building valuation part as the live register holds it, in the tabs
// and grids of the building table, every grid, list and number field locked and
// nothing ever saved. A top-level window of its own (tag "vg"), shown modeless, one
// instance. While it is the active window the server works on the register (109 "0"),
// when another window of the program takes over on the working database (109 "1").
// Each tab reads the register when it is selected. Closing it reloads the parcel's
// valuation-part hub. Opened only by the building table's "Skoða í Fasteignaskrá".
//
// Controls carry the system's names as object names (array elements as name_index:
// sprEiningar_0, optRegla_0 ... optRegla_5, Label1_0 ...).
#include "contextraisers.h"
// The window's controls, their classes declared with them.
#include "frmnyreinstjornur.h"
#include "registerviewdoors.h"

#include <QWidget>

#include <array>
#include <cstdint>

class frmNyRein2 : public QWidget, public korvall::main::BuildingRaiser
{
    Q_OBJECT
public:
    // The window, loaded (lists filled, everything locked) when it is not.
    static frmNyRein2 *instance();
    static frmNyRein2 *loaded();
    // Removes the window without its closing steps (the end of the program, tests).
    static void unloadWindow();
    // The opening the building table asks for: the header, the window shown, and its
    // tabs walked as the user would, so that the structures, the overview, the
    // comments and the units are read.
    static frmNyRein2 *opna(const korvall::registerview::NyRein2Haus &haus);

    ~frmNyRein2() override;

    // The subject of every request: the tag of labLandnr and the caption of labMhlnr.
    QString landnr() const;
    QString mhlnr() const;

    // -- The loaders: each clears its grid (or leaves the description as it was on a
    // refusal), reads the register's lines into it and gives 0; their results are
    // not used. beraSaman has no effect here.
    int16_t LFFaMannvirki(const QString &lnr, const QString &mnr, bool beraSaman);
    int16_t LFFaByggLys(const QString &lnr, const QString &mnr, bool beraSaman);
    int16_t LFfaHaedir(const QString &lnr, const QString &mnr);
    int16_t LFFaAthugasemdir(const QString &lnr, const QString &mnr);
    int16_t LFFaRlys(const QString &lnr, const QString &mnr);
    int16_t LFFaSamSum(const QString &lnr, const QString &mnr);
    int16_t LFFaMatseiningar(const QString &lnr, const QString &mnr, bool beraSaman);
    // The summary (513) from the labels; the request's result.
    int16_t LFSamantekt();

    // "Skrifa skráningu": the register's table into a new copy of the workbook.
    void cmdSkrifaExcel_Click();

    // The view's own change mark (the system's gFaerslaBreytt, one per window): what
    // its loaders and locked fields mark, never the building table's.
    int faerslaBreytt() const { return m_faerslaBreytt; }

    // What "Byggingsaga" of the main window's menu reads: the whole part.
    korvall::main::BuildingHistoryKeys buildingHistoryKeys() const override;

    // -- Controls by their system names.
    korvall::SpreadGrid *sprEiningar(int index) const { return index == 0 || index == 1 ? c.sprEiningar[size_t(index)] : nullptr; }
    korvall::SpreadGrid *sprHaed() const { return c.sprHaed; }
    korvall::SpreadGrid *sprSumir() const { return c.sprSumir; }
    korvall::SpreadGrid *sprRlys() const { return c.sprRlys; }
    korvall::SpreadGrid *sprEignir() const { return c.sprEignir; }
    korvall::SpreadGrid *sprAth() const { return c.sprAth; }
    korvall::SpreadGrid *sprMannv() const { return c.sprMannv; }
    korvall::SpreadGrid *sprYfirlit() const { return c.sprYfirlit; }
    QLabel *labLandnr() const { return c.labLandnr; }
    QLabel *labMhlnr() const { return c.labMhlnr; }
    QLabel *labHeiti() const { return c.labHeiti; }
    QLabel *labSveit() const { return c.labSveit; }
    QLabel *labHeinum() const { return c.labHeinum; }
    QLabel *labHeinum2() const { return c.labHeinum2; }
    korvall::DateEdit *datSkranDags() const { return c.datSkranDags; }
    QTabWidget *tabLysing() const { return c.tabLysing; }
    QTabWidget *tabBygg() const { return c.tabBygg; }
    QTabWidget *tabEin() const { return c.tabEin; }
    QRadioButton *optRegla(int index) const { return index >= 0 && index < 6 ? c.optRegla[size_t(index)] : nullptr; }
    QPushButton *cmdSkrifaExcel() const { return c.cmdSkrifaExcel; }
    QPushButton *Command2() const { return c.Command2; }
    // A description field by name (cmbAfst, txtIFjhaed, datBdags, ...), or null.
    QWidget *lysingarreitur(const QString &name) const;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmNyRein2(QWidget *parent = nullptr);

    // frmnyrein2_layout.cpp: the controls as designed.
    void byggja();

    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Form_Resize();
    void Form_Unload();
    void laesa();
    void tabLysing_Click(int tab);
    void tabEin_Click(int tab);
    void tabBygg_Click(int tab);
    void heitiUppfaert();
    void setjaFyrirsogn(const QString &texti);
    void synaByggingarvalmynd(const QPoint &globalPos);
    // The ownership grid's pickers and the comment grid's events (nothing saved).
    void sprEignir_DblClick(int col, int row);
    void sprEignir_KeyPress(QChar *ch);
    void sprEignir_GotFocus();
    void veljaIEignum();
    void sprAth_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprAth_Advance(bool forward);
    void sprAth_KeyDown(int *key, Qt::KeyboardModifiers shift);

    // The controls both building-table windows have (frmnyreinstjornur.h), and the
    // view's own: its marking of the register and the division rule's second frame.
    NyReinStjornur c;
    QGroupBox *m_SSFrame2 = nullptr;
    QLabel *m_lbLF = nullptr;
    bool m_afhlodid = false;
    // Active since the last activation of its own: a box over the window and back
    // switches nothing.
    bool m_aktivur = false;
    bool m_eignirUpptekinn = false;
    // The ownership grid's own picker has just closed: only then is a pick in the
    // picker's globals this grid's. One another window's picker left there would mark
    // a change nobody made.
    bool m_eignirVal = false;
    int m_faerslaBreytt = 0;
};

// Registers the door frmNyRein2.
namespace korvall::registerview {
void registerFrmNyRein2();
}
