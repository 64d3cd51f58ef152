#pragma once
// "Skjöl á landeign, <land number>": the building documents of one parcel. Tab 0 lists
// the entries (348); tab 1 is the entry form that registers or changes one (347); a
// selected entry can be deleted (349). A user without the right to register drawings
// only sees the list.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvall {
class DateEdit;
}

class frmByggSkjol : public QDialog
{
    Q_OBJECT
public:
    explicit frmByggSkjol(QWidget *parent = nullptr);

    // Opens the window modally for a parcel: displayed is appended to the caption,
    // landnr (a leading letter removed) is what the requests carry.
    static void Opna(const QString &displayed, const QString &landnr, bool viewOnly);

    // Sets the parcel, loads the list and applies the user's rights: what Opna does
    // before showing the window.
    void undirbua(const QString &displayed, const QString &landnr, bool viewOnly);

    QTabWidget *tabSkraning() const { return m_tabSkraning; }
    QTreeWidget *lstListi() const { return m_lstListi; }
    QLineEdit *txtSerial() const { return m_txtSerial; }
    QLineEdit *txtLandnr() const { return m_txtLandnr; }
    QLineEdit *txtSkraningarAdili() const { return m_txtSkraningarAdili; }
    korvall::DateEdit *DatDag() const { return m_DatDag; }
    QComboBox *lstTegund() const { return m_lstTegund; }
    QLineEdit *txtSkyring() const { return m_txtSkyring; }
    QPushButton *cmdTabbi() const { return m_cmdTabbi; }
    QPushButton *cmdEyda() const { return m_cmdEyda; }
    QPushButton *cmdHreinsa() const { return m_cmdHreinsa; }
    QPushButton *cmdStadfesta() const { return m_cmdStadfesta; }
    QPushButton *cmdTilbaka() const { return m_cmdTilbaka; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void tabSkraning_Click(int tab);
    void endurhladaLista();
    void veljaRod();
    void lstListi_DblClick(QTreeWidgetItem *item);
    void cmdTabbi_Click();
    void cmdHreinsa_Click();
    void cmdStadfesta_Click();
    void cmdEyda_Click();
    void txtSerial_Change(const QString &text);
    QString landnr() const;
    QString dagsTexti() const;

    QTabWidget *m_tabSkraning;
    QTreeWidget *m_lstListi;
    QLineEdit *m_txtSerial;
    QLineEdit *m_txtLandnr;
    QLineEdit *m_txtSkraningarAdili;
    korvall::DateEdit *m_DatDag;
    QComboBox *m_lstTegund;
    QLineEdit *m_txtSkyring;
    QPushButton *m_cmdTabbi;
    QPushButton *m_cmdEyda;
    QPushButton *m_cmdHreinsa;
    QPushButton *m_cmdStadfesta;
    QPushButton *m_cmdTilbaka;
    QString m_valinnLykill; // the row to select again after a reload; "" none
    QString m_dagsRadar;    // the chosen row's date text when the date field cannot show it
    bool m_syndur = false;
};
