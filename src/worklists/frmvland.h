#pragma once
// The land-parcel list frmVLand: the grid sprLand in one of three modes (ListaHamur 1
// working data, 2 data delivered in a period, 3 register search), its buttons, the
// period combo, the status filter and the links to the filter dialogs. An MDI child
// of the registered workspace, tag "g"; one instance, loaded on first reference and
// reused by every opener until it is unloaded.
//
// What it sends and shows comes from the list's rules (landlistpayload.h,
// landlistshow.h, changeright.h); the loaders (landlisti.h) reach the window's parts
// through LandGridHost.
#include "landgridhost.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ValinLandeign;
namespace korvall {
class SpreadGrid;
}

class frmVLand : public QWidget, public LandGridHost
{
    Q_OBJECT
public:
    // The loaded window, loading it (hidden, inside the registered workspace when one
    // is registered) when it is not loaded.
    static frmVLand *instance();
    // The loaded window or null.
    static frmVLand *loaded();
    // Unloads the window when it is loaded (stores the period position).
    static void unloadWindow();

    // 1 working data, 2 delivered data, 3 register search; set by the opener before
    // it fills the list.
    int32_t ListaHamur = 0;
    // Rows the fills of the present list have read (the list's page count): 0 before
    // a new search, so that its fill starts the list anew; "M&eira" appends after it.
    int SidaTeljari = 0;

    // -- What the openers call (the search windows, the street-name lists, the
    // notification list). Each sets the mode, adjusts the mode's controls, fills the
    // grid and shows the window.
    // Mode 1: the user's working data (193).
    void opnaVinnugogn();
    // Mode 2: the data delivered in the period chosen in CmbTimabil (273).
    void opnaAfhentGogn();
    // Mode 3: a new register search (SidaTeljari := 0; 646 with a number, 645 with a
    // location key), "M&eira" enabled.
    void opnaLeit(const QString &texti, int16_t beidni);
    // Only the mode's controls, for openers that fill the grid themselves.
    void stillaVinnugogn();
    void stillaAfhentGogn();
    void stillaLeit();
    // Shows the window (not modal) and makes it the active one.
    void synaGlugga();
    // A fill has put the cursor on a row without the grid's own row change: that row
    // is the selection now. Its selection step runs at once when the list is in
    // front, else when the list is shown or activated.
    void valinEftirFyllingu();

    // -- Controls by their system names.
    korvall::SpreadGrid *sprLand() const { return m_sprLand; }
    QPushButton *Command1() const { return m_command1; }
    QPushButton *cmdTeikning() const { return m_cmdTeikning; }
    QPushButton *Command3() const { return m_command3; }
    QPushButton *butStofnhl() const { return m_butStofnhl; }
    QPushButton *butMeira() const { return m_butMeira; }
    QPushButton *Command4() const { return m_command4; }
    QComboBox *CmbTimabil() const { return m_cmbTimabil; }
    QLabel *labAfhent() const { return m_labAfhent; }
    QLabel *labSvfn() const { return m_labSvfn; }
    QLabel *lblFlokkar() const { return m_lblFlokkar; }
    QLabel *lblLodir() const { return m_lblLodir; }
    QGroupBox *frstodur() const { return m_frstodur; }
    QCheckBox *chkstodur(int index) const { return (index >= 0 && index < 4) ? m_chkstodur[index] : nullptr; }
    QLineEdit *fpmSkyrr() const { return m_fpmSkyrr; }

    // -- Handlers (also reached from the main window's menus).
    void Command1_Click();   // "&Matshlutar", also a double click
    void Command3_Click();   // "&Skoða"
    void cmdTeikning_Click(); // "S&kjalaskráning"
    void butStofnhl_Click(); // "Ný &landeign"
    void butMeira_Click();   // "M&eira" / "Afh.gögn"
    void CmbTimabil_Click(); // a period chosen
    void chkstodur_Click(int index);
    // The selection step for a move of the cursor from oldRow to newRow.
    void veljaRod(int oldRow, int newRow);
    // The right button on the grid: a heading sorts, a row raises the parcel menu.
    void sprLand_RightClick(int col, int row, const QPoint &globalPos);
    // Writes labSvfn from the stored municipality range.
    void skrifaLabSvfn();
    // The column last sorted ascending (0: none).
    int radadDalkur() const { return m_radadDalkur; }
    // The wide layout (the "Síur" menu was enabled at load): column 10 shown.
    bool breidUppsetning() const { return m_wide; }
    // Places the grid for a list with the filter labels above it (273) or not.
    void setjaToflu(bool withFilters);
    void placeStatusFrame();

    // -- What the loaders ask of the window (LandGridHost).
    int &sidaTeljari() override { return SidaTeljari; }
    void beginWorkList(bool delivered) override;
    bool wideLayout() const override { return m_wide; }
    std::optional<korvall::LandFilter> deliveredFilter() const override;
    void showFilterMarks(const LandFilterMarks &marks) override;
    void enableNewParcel(bool on) override;
    void offerNewParcel() override;
    void showDocuments(bool shown) override;

    // The filters of the dialogs and, while they show, the status boxes; the range
    // only when it is re-applied.
    korvall::LandFilter filter(bool withRange) const;

    QSize sizeHint() const override { return m_designSize; }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmVLand(QWidget *parent = nullptr);
    ~frmVLand() override;
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void storePeriod();
    void buildControls();
    void fillPeriods();
    void showParcelMenu(int row, const QPoint &globalPos);
    void linkLabelClicked(QLabel *label);
    void linkLabelHover(QLabel *label);
    void apply(const LandModeShow &show);
    // The row as the globals of the selected parcel take it.
    ValinLandeign rowOf(int row) const;
    void veljaBidandiRod();
    // The list is the window in front (the workspace's current one).
    bool erFremst() const;

    static QPointer<frmVLand> s_instance;
    korvall::SpreadGrid *m_sprLand = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_cmdTeikning = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_butStofnhl = nullptr;
    QPushButton *m_butMeira = nullptr;
    QPushButton *m_command4 = nullptr;
    QComboBox *m_cmbTimabil = nullptr;
    QLabel *m_labAfhent = nullptr;
    QLabel *m_labSvfn = nullptr;
    QLabel *m_lblFlokkar = nullptr;
    QLabel *m_lblLodir = nullptr;
    QGroupBox *m_frstodur = nullptr;
    QCheckBox *m_chkstodur[4] = {};
    QLineEdit *m_fpmSkyrr = nullptr;
    QSize m_designSize{793, 440};
    int m_radadDalkur = 0;
    bool m_wide = false;
    bool m_loading = false;
    bool m_unloaded = false;
    // A fill's row whose selection step has not run yet.
    bool m_valBidur = false;
};

// Re-applies the category, parcel-type, municipality and status filters to every row
// of the list window's grid (only hides; shows every row first).
void SiaLandeignalista();

// Reloads the list window in its mode and puts the cursor on the parcel's row (a
// register-search list gets the parcel's fresh row in place of its old one).
void UppfaeraLandeignalista(const QString &landnr);
