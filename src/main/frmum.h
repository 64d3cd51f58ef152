#pragma once
// The About window: the program's title, version and description.
#include <QDialog>

namespace Ui {
class frmUm;
}

class frmUm : public QDialog
{
    Q_OBJECT
public:
    explicit frmUm(QWidget *mainWindow);
    ~frmUm() override;

    void cmdOK_Click();
    // The system information of this machine: the operating system's and Qt's own.
    void cmdSysInfo_Click();
    static QString systemInformation();

private:
    Ui::frmUm *ui;
};
