#pragma once
// The designator register window frmGotur ("Skráning staðvísis"): the street, farm and
// place designators of one settlement, where the user creates and changes them with
// their four cases, short name, suffix and roman numeral, records an explanation and
// deletes those no address uses. Shown modally over the main window.
//
// The opener sets the public members, then creates the window (which loads the list
// from sveit, Byggd and Gata), fills the header fields and shows it. The members are
// shared by every opening: an opener that sets no Gata finds the list on the one it
// was on last time, and after the window closes the opener reads Gata (the number of
// the designator last saved or the one handed in).
#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

class QComboBox;
class QLineEdit;
namespace Ui {
class frmGotur;
}

constexpr int32_t VISTA_STADVISI = 833;
constexpr int32_t EYDA_STADVISI = 838;
constexpr int32_t VISTA_STADVISISSKYRINGU = 900;
constexpr int32_t SAEKJA_STADVISISSKYRINGU = 901;

class frmGotur : public QDialog
{
    Q_OBJECT
public:
    static inline QString sveit;     // municipality number, 4 characters
    static inline QString Byggd;     // settlement number, 2 characters
    static inline QString Gata;      // designator in focus; "0" for a new one
    static inline QString KalladFra; // "frmHeiti2" or "frmStofn2"

    // Loads the list (from sveit, Byggd and Gata) and shows the designator in focus.
    explicit frmGotur(QWidget *parent = nullptr);
    ~frmGotur() override;

    // The header fields, as the opener fills them after creating the window.
    void setjaHaus(const QString &sveitarfelag, const QString &hverfi);

    // The parcel window's "Breyta staðvísum": the designator chosen in cboGotur (if
    // any) becomes Gata, sveit and Byggd come from the municipality-settlement text
    // (first 4 and last 2 characters), and the window is shown modally over the main
    // window. The caller refills its combo afterwards.
    static void opnaFraStofn2(QComboBox *cboGotur, const QString &sveitarfelag, const QString &hverfi);

    // Buttons.
    void cmdnygata_Click();
    void cmdStadfesta_Click();
    void cmdEyda_Click();
    void Command1_Click();

public slots:
    // The close box and the window system's close go back as "Til baka" does.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Fills the grid from 852; the row of Gata, 0 when it is not there (or the load failed).
    int lesaLista();
    // Copies a row into the detail fields and looks up its count and explanation.
    void synaStadvisi(int row);
    void cboTegund_Click();
    void txtHeitinf_Change();
    // code: the released key's code (letters and digits by their upper-case character).
    void txtromvnr_KeyUp(int code, Qt::KeyboardModifiers modifiers);
    void Text1_KeyUp();
    // The type number of the type list's text ("0" with nothing chosen).
    QString tegund() const;
    void hreinsaReiti();
    void layOut();

    std::unique_ptr<Ui::frmGotur> ui;
    int m_rows = 0;              // rows the last load filled
    bool m_mouseDown = false;    // a click in the list is under way
    bool m_placed = false;
};
