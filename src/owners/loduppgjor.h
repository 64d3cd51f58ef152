#pragma once
// The window LodUppgjor ("Uppgjör landeignar"): the older settlement table of a land
// parcel, one read-only row per unit as the server's fixed-width lines give them
// (180), with the parcel's division total and number of private units (174).
// "Breyta prósentum" (or a double click) opens tengiPros on the chosen row. Filled and
// shown modally by SynaUppgjorstoflu.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace korvall {
class SpreadGrid;
}

class LodUppgjor : public QDialog
{
    Q_OBJECT
public:
    explicit LodUppgjor(QWidget *parent = nullptr);

    korvall::SpreadGrid *LodSpread() const { return m_LodSpread; }
    QLabel *LandnrTxt() const { return m_LandnrTxt; }
    QLabel *HeitiTxt() const { return m_HeitiTxt; }
    QLabel *SveitTxt() const { return m_SveitTxt; }
    QLineEdit *FjSerTxt() const { return m_FjSerTxt; }
    QLineEdit *Skflm() const { return m_Skflm; }
    QPushButton *BreytaCMD() const { return m_BreytaCMD; }
    QPushButton *HaettaCMD() const { return m_HaettaCMD; }

    // "Breyta prósentum": the active row's unit into tengiPros, shown modally.
    void BreytaCMD_Click();

    // The parcel whose table the window shows, handed on to tengiPros.
    void setLandnr(const QString &landnr) { m_landnr = landnr; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    korvall::SpreadGrid *m_LodSpread;
    QLabel *m_LandnrTxt;
    QLabel *m_HeitiTxt;
    QLabel *m_SveitTxt;
    QLineEdit *m_FjSerTxt;
    QLineEdit *m_Skflm;
    QPushButton *m_BreytaCMD;
    QPushButton *m_HaettaCMD;
    QString m_landnr;
};

// The settlement table of the parcel (the hub's hourglass meanwhile): the division
// totals (174, "* " every part), then the table (180); when the table comes, its rows
// ("M" rows magenta, rows of any type but "R" and "M" dark blue and followed by an
// empty row), the land number gBirtLandnr, the name, the municipality and the two
// figures, shown modally. A refused table shows nothing.
void SynaUppgjorstoflu(const QString &landnr, const QString &heiti, const QString &svfnHeiti);
