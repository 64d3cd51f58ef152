#pragma once
// The printer window "Stilla á prentara": the printer and the two print fonts of the
// run, kept for later runs with "Festa val". Only "Staðfesta" changes anything:
// gPrentari, gPropfont, gFixfont and the program's current printer.
#include <QDialog>
#include <QString>

namespace Ui {
class frmPrt;
}

class frmPrt : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrt(QWidget *mainWindow);
    ~frmPrt() override;

    // Shows the window modally over the main window; true when it closed through
    // "Staðfesta".
    static bool showModal(QWidget *mainWindow);

    void Form_Load();
    void List1_Click(const QString &deviceName);
    void Command1_Click();

    // The printer the list stands on: gPrentari's at opening, then the last clicked.
    QString chosenPrinter() const { return m_chosen; }

private:
    void fillFonts(const QString &deviceName);

    Ui::frmPrt *ui;
    QString m_chosen;
};
