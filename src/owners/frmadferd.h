#pragma once
// The window frmAdferd ("Velja aðferð"): the division method of a land parcel ("L") or
// of a valuation part ("M") before the server computes a new division. The caller sets
// gTeg, gAdferd (the method letter in force) and the question in lblSkilabod, shows it
// modally and reads gVal once it is hidden: the chosen item's value, 0 when cancelled.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmAdferd : public QDialog
{
    Q_OBJECT
public:
    explicit frmAdferd(QWidget *parent = nullptr);

    QString gTeg;
    QString gAdferd;
    int gVal = 0;

    QComboBox *cobAdferd() const { return m_cobAdferd; }
    QLabel *lblSkilabod() const { return m_lblSkilabod; }
    QPushButton *cmdStadfesta() const { return m_cmdStadfesta; }
    QPushButton *CancelButton() const { return m_CancelButton; }

    // The items of gTeg, the one of gAdferd preselected.
    void Form_Load();
    void cmdStadfesta_Click();
    // "&Hætta við", Escape and the close box: gVal 0.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *m_cobAdferd;
    QLabel *m_lblSkilabod;
    QPushButton *m_cmdStadfesta;
    QPushButton *m_CancelButton;
    bool m_hladinn = false;
};

namespace korvall::owners {
// The method dialog as the hub's settlement asks it: gTeg, gAdferd and the question
// set, shown modally over the main window; its gVal.
int VeljaAdferd(const QString &adferd, const QString &teg, const QString &skilabod);
} // namespace korvall::owners
