#pragma once
// The window tengiPros ("Breyta prósentum"): the valuation and area percentages of one
// row of the settlement table, sent with 578 and, once the server has them, written
// back into that row (marked divided by hand). It lives only while the user edits the
// row: any loss of activation closes it.
#include <QDialog>

class QLabel;
class QPushButton;
namespace korvall {
class NumberEdit;
class SpreadGrid;
} // namespace korvall

class tengiPros : public QDialog
{
    Q_OBJECT
public:
    // tafla, lina: the table row the percentages are written back into; landnr the
    // parcel of the table. The row's unit (gTengiMhl, gTengiHaed, gTengiEin,
    // gFastanumer, as its opener set them) is taken as the window opens.
    tengiPros(korvall::SpreadGrid *tafla, int lina, const QString &landnr, QWidget *parent = nullptr);

    QLabel *fnumText() const { return m_fnumText; }
    QLabel *mheinText() const { return m_mheinText; }
    korvall::NumberEdit *Mapros() const { return m_Mapros; }
    korvall::NumberEdit *FlPros() const { return m_FlPros; }
    QPushButton *BreytaCMD() const { return m_BreytaCMD; }
    QPushButton *HaettaCMD() const { return m_HaettaCMD; }

    void BreytaCMD_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    korvall::SpreadGrid *m_tafla;
    int m_lina;
    // What the percentages are sent for: the parcel and the row's unit.
    QString m_landnr, m_mhl, m_haed, m_ein, m_fastanr;
    QLabel *m_fnumText;
    QLabel *m_mheinText;
    korvall::NumberEdit *m_Mapros;
    korvall::NumberEdit *m_FlPros;
    QPushButton *m_BreytaCMD;
    QPushButton *m_HaettaCMD;
    bool m_varVirkur = false;
};
