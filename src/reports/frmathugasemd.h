#pragma once
// "Athugasemdir fyrir <land number>": the comments of one parcel, current ones in the
// grid and older ones behind "Sjá eldri færslur"; comments of high weight in blue.
// "Skrá nýja" opens the comment field for a new one, "Staðfesta" registers it (655).
#include "athugasemd.h"

#include <QDialog>
#include <QHash>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace korvall {
class SpreadGrid;
}

class frmAthugasemd : public QDialog
{
    Q_OBJECT
public:
    explicit frmAthugasemd(QWidget *parent = nullptr);

    // Opens it modally over the main window for a parcel: landnr as the list holds it,
    // birtLandnr as it shows it (for the caption).
    static void Opna(const QString &landnr, const QString &birtLandnr);

    // Loads the grid with the parcel's comments; the window keeps the land number for
    // registering and reloading.
    void SaekjaAthugasemdir(const QString &landnr);

    bool erAdSkra() const { return m_adSkra; }

    korvall::SpreadGrid *sprListi() const { return m_sprListi; }
    QPlainTextEdit *txtAth() const { return m_txtAth; }
    QLabel *Label1() const { return m_Label1; }
    QRadioButton *vaegi(int i) const { return i == 0 ? m_vaegi0 : m_vaegi1; }
    QCheckBox *SSCsjaeldri() const { return m_SSCsjaeldri; }
    QPushButton *cmdskra() const { return m_cmdskra; }
    QPushButton *Command1() const { return m_Command1; }

private:
    void synaAthugasemd(int row);
    void SSCsjaeldri_Click(bool checked);
    void cmdskra_Click();
    void setjaHam(bool adSkra);

    korvall::SpreadGrid *m_sprListi;
    QPlainTextEdit *m_txtAth;
    QLabel *m_Label1;
    QRadioButton *m_vaegi0;
    QRadioButton *m_vaegi1;
    QCheckBox *m_SSCsjaeldri;
    QPushButton *m_cmdskra;
    QPushButton *m_Command1;
    QString m_landnr;
    QHash<QString, korvall::reports::clsAthugasemd> m_athugasemdir; // "K" and the row number
    bool m_adSkra = false; // entering a new comment, else viewing
};
