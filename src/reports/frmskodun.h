#pragma once
// The building-stage change report window frmskodun ("Skoða breytingar á
// byggingarstigi"): a period and whether to read history records; "&Skoða" prints
// the changes the server finds (443) in the report preview. A fixed child of the
// main window's workspace, one instance, modeless.
#include <QWidget>

class QCheckBox;
class frmskyrslur;
class QGroupBox;
class QLabel;
class QPushButton;
namespace korvall {
class DateEdit;
}

class frmskodun : public QWidget
{
    Q_OBJECT
public:
    // Shows the window (loading it, both dates today, when it is not) and places it
    // over the main window.
    static void Birta();
    static frmskodun *loaded();
    static void unloadWindow();

    ~frmskodun() override;

    korvall::DateEdit *fpDagFra() const { return m_fpDagFra; }
    korvall::DateEdit *fpDagTil() const { return m_fpDagTil; }
    QCheckBox *chksaga() const { return m_chksaga; }
    QPushButton *cmdPrenta() const { return m_cmdPrenta; }
    QPushButton *cmdHaetta() const { return m_cmdHaetta; }

    // Prints the changes of the period in the preview.
    void PrentaStigbreytingar();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit frmskodun(QWidget *parent = nullptr);
    void cmdPrenta_Click();

    QGroupBox *m_Frame1 = nullptr;
    QLabel *m_Label1 = nullptr;
    QLabel *m_Label2 = nullptr;
    korvall::DateEdit *m_fpDagFra = nullptr;
    korvall::DateEdit *m_fpDagTil = nullptr;
    QCheckBox *m_chksaga = nullptr;
    QPushButton *m_cmdPrenta = nullptr;
    QPushButton *m_cmdHaetta = nullptr;
};

// The shared preview made ready for a building-stage report: its caption, portrait A4
// with the stage reports' margins, the fixed-pitch font at 10 points, nothing another
// report left, and a table begun; the document is named docName.
frmskyrslur &byrjaStigskyrslu(const QString &caption, const QString &docName);
