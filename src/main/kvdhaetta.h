#pragma once
// The quit window "Hætta vinnslu ?": a child window of the main window, modeless.
#include <QDialog>

namespace Ui {
class kvdHaetta;
}

class kvdHaetta : public QDialog
{
    Q_OBJECT
public:
    explicit kvdHaetta(QWidget *mainWindow);
    ~kvdHaetta() override;

    // Places the window over the main window (once shown in its frame).
    void placeOverMainWindow();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();

protected:
    void reject() override;

private:
    Ui::kvdHaetta *ui;
    QWidget *m_mainWindow;
};
