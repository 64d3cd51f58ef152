#pragma once
// The settings window "Stillingar": the idle pulse and the Excel template of the
// building registration tables. Modeless, owned by the main window.
#include <QDialog>
#include <QString>

namespace Ui {
class frmStillingar;
}

class frmStillingar : public QDialog
{
    Q_OBJECT
public:
    explicit frmStillingar(QWidget *mainWindow);
    ~frmStillingar() override;

    // Shows the window (one at a time), centred on the main window.
    static frmStillingar *open(QWidget *mainWindow);

    void Form_Load();
    void Command1_Click();
    void cmdStadfesta_Click();
    void cmdTilBaka_Click();

    QString templatePath() const { return m_path; }

private:
    void showPath();
    void centreOnOwner();

    Ui::frmStillingar *ui;
    QString m_path;
};
