#pragma once
// The link-record window of a land parcel, from three sides, one tab each: its link
// records with the usage units of the chosen record (and the linking of a common part),
// its valuation units, and its properties with their owners. An MDI child of the main
// window with the tag "vg"; one instance, loaded and shown by SaekjaTengifaerslur (the
// owners door the hub's "S&kráning" opens).
//
// One window, several files:
//   frmtengi.cpp          the frame: controls, loading (516, 519), the tab switch,
//                         sorting, layout, closing, the error-check button
//   frmtengi_tengja.cpp   linking a common part (the panel panTengi: 352, 787, 522)
//   frmtengi_matsein.cpp  the valuation-unit tab (328, sprFaste and its buttons)
//   frmtengi_eigendur.cpp the properties-and-owners tab (FastSpread and its buttons)
#include <QString>
#include <QPoint>
#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace korvall {
class SpreadGrid;
}
using korvall::SpreadGrid;

class frmTengi : public QWidget
{
    Q_OBJECT
public:
    explicit frmTengi(QWidget *parent = nullptr);
    ~frmTengi() override;

    // The one window (created on first use), and the loader.
    static frmTengi *instance();
    static frmTengi *existing();
    void SaekjaTengifaerslur(const QString &heiti, const QString &landnr, const QString &birtLandnr);

    // Written only by SaekjaTengifaerslur.
    QString prLandnr;
    QString prHeinum;
    QString prHeiti;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- the frame (frmtengi.cpp) ----
    void Form_Load();
    // The window loaded for one parcel, loaded for another: back to what a new window
    // shows before its first load (header, grids, the linking panel, the owner marks,
    // the view-only setting), so that nothing of the other parcel stays or is sent.
    void endurstilla();
    // Shown in the workspace, in front.
    void synaGlugga();
    void Form_Resize();
    void SaekjaNotaeiningar(const QString &matseininganr, const QString &landnr, const QString &mhl);
    void tabLod_Click(int tab);
    void sprStengi_RodSkipti(int nyRod);
    void rada(int dalkur);
    void butStadfesting_Click();
    void Command1_Click();

    // ---- linking a common part (frmtengi_tengja.cpp) ----
    void butTengja_Click();
    void sprStengi_DblClick(int dalkur, int rod);
    void sprSaman_DblClick(int dalkur, int rod);
    void Command3_Click();
    void Command2_Click();
    // Builds the panel's controls (called by the constructor).
    void byggjaTengipanel();

    // ---- the valuation-unit tab (frmtengi_matsein.cpp) ----
public:
    // Fills sprFaste (328); also the reload hook of other windows.
    void SaekjaFasteignayfirlit(const QString &landnr);
private:
    void sprFaste_DblClick(int dalkur, int rod);
    void butBreyta_Click();
    void butSum_Click();
    void cmdSkodaSkjol_Click();
    // The right button down over sprFaste; pos in the grid's viewport.
    void sprFaste_HaegriSmellur(int dalkur, int rod, QPoint pos);

    // ---- the properties-and-owners tab (frmtengi_eigendur.cpp) ----
    // Loads the tab (called by the tab switch for tab 2).
    void hladaEigendaflipa();
    void butESkra_Click();
    void butEBreyta_Click();
    void butEEyda_Click();
    void Command4_Click();
    void cmdEndursaekja_Click();
    void cmdthinglyst_Click();
    void cmdFasteign_Click();
    void FastSpread_DblClick(int dalkur, int rod);
    // Installs the owners grid's mouse and key handling (called by the constructor).
    void byggjaEigendaflipa();

    int m_merktir = 0; // owner rows marked for deletion

    // Header.
    QLabel *labHeiti = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *labLandnr = nullptr; // its "Tag" property holds the land-number key
    QLabel *Label3 = nullptr;
    QLabel *labHeinum = nullptr;
    QLabel *labSveit = nullptr;
    QTabWidget *tabLod = nullptr;
    // Tab 0.
    SpreadGrid *sprStengi = nullptr;
    SpreadGrid *sprBrein = nullptr;
    QPushButton *butTengja = nullptr;
    QFrame *panTengi = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtSameign = nullptr;
    SpreadGrid *sprSaman = nullptr;
    QGroupBox *frmUppgjor = nullptr;
    QRadioButton *optAdferd_0 = nullptr;
    QRadioButton *optAdferd_1 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command2 = nullptr;
    // Tab 1.
    SpreadGrid *sprFaste = nullptr;
    QPushButton *butSum = nullptr;
    QPushButton *butBreyta = nullptr;
    QPushButton *cmdSkodaSkjol = nullptr;
    QPushButton *cmdFasteign = nullptr;
    // Tab 2.
    SpreadGrid *FastSpread = nullptr;
    QPushButton *butESkra = nullptr;
    QPushButton *butEBreyta = nullptr;
    QPushButton *butEEyda = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *cmdEndursaekja = nullptr;
    QPushButton *cmdthinglyst = nullptr;
    // Outside the tabs.
    QPushButton *Command1 = nullptr;
    QPushButton *butStadfesting = nullptr;
    QFrame *frmSummur = nullptr;
    QLabel *fSumTxt1 = nullptr;
    QLabel *fSumTxt2 = nullptr;
    QLabel *FjFastTxt = nullptr;
    QLabel *labSBruni = nullptr;
    QLineEdit *txtist120 = nullptr;
};
