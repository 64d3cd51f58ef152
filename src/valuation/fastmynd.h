#pragma once
// The valuation-unit window FastMynd: one valuation unit of a parcel, its usage, type,
// shares, tax class, name and additional names, its link units (tengieiningar.h), and
// the forming of new units. A child of the main window with the tag "vg"; one at a
// time: each opening loads it afresh in place of the one shown.
//
// Two ways in: LesaMatseiningu reads an existing unit and shows it here
// ("Breyta matseiningu"); OpnaNyjaMatseiningu shows the values its opener gives for a
// new unit, numbered "0000000" ("Mynda matseiningu"). "&Staðfesta" saves: a new unit
// gets a number (166), is created (570) and its reason recorded (595); an existing one
// is saved (576). Closing it after a change reloads the window it was opened from,
// named by the opener's tag ("Matshlutar", "Yfirlit", "Plan", "Hlun", "LandRett").
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>


namespace Ui {
class FastMynd;
}
namespace korvall::valuation {
struct NyMatseining;
}

class FastMynd : public QWidget
{
    Q_OBJECT
public:
    // A new window in place of the one loaded (which goes without its close steps).
    static FastMynd *nyrGluggi();
    // The loaded window, or null.
    static FastMynd *loaded();
    // Removes the window without its close steps (the end of the program, tests).
    static void unloadWindow();

    ~FastMynd() override;

    // Valuation method of the unit's part (field 44); "&Tengja" only for method 0.
    int MhlAdferd = 0;

    // Fills the window from the record Matseining and shows it; tag: the opener's.
    void birta(int readOnly, const QString &tag);
    // Shows the opener's values of a new unit.
    void nyEining(const korvall::valuation::NyMatseining &gildi);

    // The opener's tag, which picks the window reloaded at close.
    QString kallari() const { return m_kallari; }

    // The window's own change mark (the system's gFaerslaBreytt, one per window): -1
    // something was saved, picked or deleted here, so that closing reloads the opener;
    // 0 nothing. No other window reads or clears it.
    int faerslaBreytt() const { return m_faerslaBreytt; }
    void setFaerslaBreytt(int merki) { m_faerslaBreytt = merki; }

    void OkCMD_Click();
    void HaettaCMD_Click();
    void EheitiCMD_Click();
    void DelFasteCMD_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit FastMynd(QWidget *parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    void setjaMatsnumer(const QString &fnum);
    void setjaFyrirsogn(const QString &fyrirsogn);
    void setjaTexta(QWidget *w, const QString &texti);
    QString dagsetning() const;
    int skattflokkur() const;
    // The save; true when the window may close after it.
    bool vista();
    void notkunVelja();
    void naestiReitur();

    std::unique_ptr<Ui::FastMynd> ui;
    QString m_kallari;
    bool m_malar = false; // filling: the change handlers stay quiet
    bool m_afhlodid = false;
    int m_faerslaBreytt = 0;
    // The workspace window active when this one opened (the hub, say): it is made the
    // active one again before this closes, so the workspace does not pick another
    // (a search window would close the hub and leave the working database).
    QPointer<QWidget> m_opnari;
};

// Reads a valuation unit from the server (661) and shows it in FastMynd with the
// caller's tag (kallari). Every caller reads by number (byNumber true) and for editing
// (readOnly 0); a blank part, floor or unit is sent as "* ". A refused read writes
// "Villa: (n) lesa faste" on the status line. The window, or null when it is not shown.
QWidget *LesaMatseiningu(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining,
                         int readOnly, bool byNumber, const QString &fnum, const QString &kallari);

// Reads the reply line of 661 into Matseining and shows it in a new FastMynd with the
// opener's tag; the window, or null when no line came.
QWidget *BirtaMatseiningu(int readOnly, const QString &kallari);

// FastMynd prepared with the opener's values for a new unit and shown.
QWidget *OpnaNyjaMatseiningu(const korvall::valuation::NyMatseining &gildi);
