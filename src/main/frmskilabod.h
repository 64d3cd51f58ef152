#pragma once
// The messages window "Skilaboð": pages through the user's messages from the register
// keeper and sends one back. Reading mode ("&Fletta") and writing mode ("&Senda")
// take turns through "&Hreinsa".
#include <QWidget>

namespace Ui {
class frmSkilabod;
}

class frmSkilabod : public QWidget
{
    Q_OBJECT
public:
    explicit frmSkilabod(QWidget *mainWindow);
    ~frmSkilabod() override;

    // Shows the window (one at a time); brought forward when already open.
    static frmSkilabod *open(QWidget *mainWindow);
    // The window when it is open, else null.
    static frmSkilabod *shown();

    void Form_Load();
    void Command1_Click();
    void butHreinsa_Click();
    void butSenda_Click();
    void butTilbaka_Click();

    bool writing() const { return m_writing; }
    // A message typed in writing mode and not sent (blanks alone are none).
    bool holdsUnsentMessage() const;

private:
    // Reads the message after the first n shown; the paging number moves on.
    void LesaSkilabod(const QString &n);
    void setWriting(bool writing);
    // The closing step: a message not sent goes only when the user throws it away.
    bool maLoka();

    Ui::frmSkilabod *ui;
    bool m_writing = false;
};
