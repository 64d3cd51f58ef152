#pragma once
// The usage-unit window frmBRein ("Notaeiningar"): the floors, usage units, valuation
// data and inspection data of one building valuation part. A fixed child of the main
// window with the tag "vg", one instance, shown modeless and refilled in place by
// OpnaNotaeiningar. The window keeps its subject in its controls: the land number is
// the last six characters of sprHaed's tag, the part number the last two of
// txtPStadgr's text, the method letter the first character of txtPTegmat.
//
// Layout, opening, page loads, closing, floor sums, the unit-total check and machine
// valuation are in frmbrein*.cpp of this folder. The line handlers of the three tab
// grids (saving, deleting, inserting, renumbering lines, the trash picture and the
// buttons butNylina/butNyhaed) live in the line files (frmbrein_lines*.cpp): their
// slots are added to the marked section below, and tengjaLinur(), defined there, is
// called once by the load to connect them.
//
// Controls carry the system's names as object names (array members as name_index:
// butAdg_0 ... butAdg_3, Label1_0 ... Label1_9).
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class frmBReinLinur;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;

struct BReinStjornur;

namespace korvall {
namespace usageunits {
struct Haed;
struct Velmatskeyrsla;
}
class ImageBox;
class MaskedEdit;
class NumberEdit;
class SpreadGrid;
} // namespace korvall

class frmBRein : public QWidget
{
    Q_OBJECT
public:
    // Columns of the usage-unit grid sprVNot.
    enum VNot {
        VN_RYMI = 1, VN_EIGN, VN_TENG, VN_NOTKUN, VN_NOTTEXTI, VN_IBFLAT, VN_BOTNFL, VN_FLATARMAL, VN_MSH,
        VN_RUMMAL, VN_ATHS, VN_UTVEGGIR, VN_SVALIR, VN_VAEGI, VN_JARDVEGS, VN_HAEDAR, VN_EFJ, VN_SKIPTI,
        VN_DALKAR = VN_SKIPTI
    };
    // Columns of the valuation-data grid sprBMat.
    enum BMat {
        BM_RYMI = 1, BM_EIGN, BM_TENG, BM_NOTKUN, BM_NOTTEXTI, BM_SAMTH, BM_MSTI, BM_MSTIDAGS, BM_BSTI,
        BM_BSTIDAGS, BM_BSAG, BM_FJHAED, BM_STOFUR, BM_HERB, BM_ELDH, BM_GEYM, BM_THVOTT, BM_SERST, BM_GUFUB,
        BM_SKODDAGS, BM_AFSK, BM_AFSKAR, BM_MATSLEIDR, BM_EST, BM_AEST, BM_DALKAR = BM_AEST
    };
    // Columns of the floors grid sprHaed.
    enum Haed { H_HAED = 1, H_FLATARMAL, H_RUMMAL, H_UTVEGGIR, H_DALKAR = H_UTVEGGIR };
    // The inspection grid sprBSkod has 17 columns in either layout; 1 to 5 are the
    // unit's identity, general layout 6 the inspection date, garage layout 6 the year
    // built and 7 the date.
    static constexpr int kSkodDalkar = 17;

    // The window, loaded (laid out by Form_Load) when it is not.
    static frmBRein *instance();
    // The loaded window, or null.
    static frmBRein *loaded();
    // Removes the window without its closing steps (end of the program, tests).
    static void unloadWindow();

    ~frmBRein() override;

    // -- The subject, read back from the controls.
    QString landnr() const;   // last six characters of sprHaed's tag
    QString mhl() const;      // last two characters of txtPStadgr's text
    QChar adferd() const;     // first character of txtPTegmat (null when empty)
    // Editable (gMaBreyta and gGagnagrunnur non-zero when the window loaded) or view-only.
    bool breytanlegt() const { return m_breytanlegt; }
    // The database the window was opened on (0 the register, 1 the working database):
    // its requests go there whatever window is in front.
    int grunnur() const { return m_grunnur; }

    // -- Operations of the window.
    // Rebuilds sprHaed from sprVNot: one row per run of a floor code, then " =" and
    // the totals; the grid grows past its 20 rows when the floors need it.
    void ReiknaHaedir();
    // Checks the unit totals against the building part's gross figures; 1 when a
    // message was put into the error list (which is then showing), 0 otherwise.
    int16_t AthugaEiningasummur();
    // Request 584: 0 when the server brought the part's area figures up to date, -1
    // when not (status message 105 shown).
    int16_t UppfaeraFlatarmal(const QString &landnr, const QString &mhl);
    // The buttons of "&Aðgerðir": 0 floor sums, 1 check, 2 machine valuation, 3 close.
    void butAdg_Click(int index);
    // A machine valuation is polling the server; the window's actions wait.
    bool velmatIGangi() const;
    // The pause between the polls of a machine valuation and the longest a run may
    // take before the window gives up on it, in milliseconds (tests and the demo
    // shorten them).
    static void stillaVelmat(int hle, qint64 mork);

    // -- Controls by their system names.
    korvall::SpreadGrid *sprHaed() const;
    korvall::SpreadGrid *sprVNot() const;
    korvall::SpreadGrid *sprBMat() const;
    korvall::SpreadGrid *sprBSkod() const;
    QTabWidget *tabRein() const;
    QScrollBar *HScroll1() const;
    korvall::MaskedEdit *txtPStadgr() const;
    QLabel *txtHeiti() const;
    QLineEdit *txtPTegmat() const;
    QLineEdit *txtPBstig() const;
    QLineEdit *txtPEfnu() const;
    QLineEdit *txtPAfst() const;
    korvall::NumberEdit *txtFBrm2() const;
    korvall::NumberEdit *txtFBrm3() const;
    korvall::NumberEdit *txtFEst() const;
    korvall::NumberEdit *txtFAest() const;
    korvall::MaskedEdit *txtPFjHaed() const;
    korvall::MaskedEdit *txtPByggar() const;
    QPushButton *butAdg(int index) const;
    QPushButton *butNylina() const;
    QPushButton *butNyhaed() const;
    korvall::ImageBox *Image1() const;

    // The help topic of the page shown: 55 sizes, 56 description, 57/58 inspection,
    // 59 actions.
    int HelpContextID() const { return m_hjalparefni; }

    // -- Line handlers (the line files' section: slots and members added there).
    // Connects the tab grids' line handlers; defined in frmbrein_lines.cpp.
    void tengjaLinur();
    // -- end of the line files' section

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmBRein(QWidget *parent = nullptr);

    // Built in frmbrein_layout.cpp.
    void byggja();
    void Form_Load();
    // The steps of the load that hang on the building part: the mode (gMaBreyta and
    // gGagnagrunnur), the layouts of its valuation method, the first page.
    void stillaFyrirHluta();
    // A window filled for one building part, opened for another: back to what the load
    // leaves, with no row, lock, colour or page of the other part.
    void endurstilla();
    void stillaHaed();
    void stillaVNot();
    void stillaBMat();
    void stillaBSkod(QChar bokstafur);

    void Form_Activate();
    void Form_Unload();
    void tabRein_Click(int tab);
    void HScroll1_Change(int value);
    // Focus to the working control of the page shown (the description boxes, Enter on
    // the tab strip, the opening).
    void fokusASidu(bool lokaurraedi);
    void velmat();
    // Writes the floors and their total into sprHaed.
    void setjaHaedir(const QList<korvall::usageunits::Haed> &haedir);

    friend void OpnaNotaeiningar(const QString &landnr, const QString &mhl);

    std::unique_ptr<BReinStjornur> c;
    // A machine valuation between its start (504) and its result (508).
    std::unique_ptr<korvall::usageunits::Velmatskeyrsla> m_velmat;
    void velmatKonnun();
    void velmatLokid();
    // The building part's gross figures as the check last read them, for a check run
    // after the building part's window has gone.
    struct Brutto
    {
        QString rummal, flatarmal, utveggir;
    } m_brutto;
    bool m_breytanlegt = false;
    int m_grunnur = 0;
    // The land and part number the window was last opened for.
    QString m_lykill;
    int m_hjalparefni = 55;
    bool m_afhlodid = false;
    // The line handlers of the page grids (frmbrein_lines.cpp), made by tengjaLinur.
    frmBReinLinur *m_linur = nullptr;
    // The user turning the pages (a click, the wheel or the arrow keys on the strip,
    // Ctrl+Tab or Ctrl+Page Up/Down on the control). A line in hand that its leaving
    // refuses holds the page by the guard every tabbed window has (pageturn.h); here
    // only what the turn drops is named.
    bool snyrSidu(QObject *watched, QEvent *event) const;
    void sidaFarin();
    // The lines of grid g (all, for null) filled again: no change of theirs is pending.
    void hreinsaLinur(const korvall::SpreadGrid *g);
    // The lines' changes a page turn dropped, named now; those the closing leaves
    // unsaved, in words (empty: none), and those words named after the last word.
    void nefnaSlepptarLinur();
    // Of grid g alone, when one is given.
    QString ovistadarLinur(const korvall::SpreadGrid *g = nullptr) const;
    static void nefnaOvistadarLinur(const QString &ord);
};

// Fills the header from frmSBygg (while it is open), lists the part's usage units
// (342) into the window, sums the floors and shows it.
void OpnaNotaeiningar(const QString &landnr, const QString &mhl);
