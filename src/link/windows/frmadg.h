#pragma once
// The login window: logs the user in (login mode, shown by start-up) or switches the
// acting user (switch mode, shown from the main window's user panel). The caller
// sets the mode before showing it; the outcome of a login is gBodSvar (6 = logged
// in). The main window's panels follow the signals.
#include <QDialog>
#include <memory>

class QLineEdit;
namespace korvall {
class Payload;
}

namespace Ui {
class frmAdg;
}

class frmAdg : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Login, Switch };

    explicit frmAdg(QWidget *parent = nullptr);
    ~frmAdg() override;

    // Switch mode: butAdg_1 hidden, butAdg_0 shown as "&Skipta", Label2 reads
    // "Notandanúmer" and the password field takes the user number.
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // The server cut the link while the login waited: the window closed itself.
    bool linkCut() const { return m_linkCut; }

    void done(int result) override;

signals:
    // The user-number panel panVer shows this number.
    void userNumberShown(int number);
    // The user panel panNot shows this name.
    void userNameShown(const QString &name);
    // The acting user was switched: the main window's caption is its Tag, followed
    // by " - Byggingarfulltrúar" when gZuzeraduraui is set.
    void actingUserSwitched();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void logIn();
    void switchUser();
    // A field the request could not carry: named to the user, and the field in the
    // payload's order (first, then second) selected for another try.
    bool refuseField(const korvall::Payload &payload, QLineEdit *first, QLineEdit *second);

    std::unique_ptr<Ui::frmAdg> ui;
    Mode m_mode = Mode::Login;
    bool m_linkCut = false;
    QString m_userAtLoad; // gNotandi when the window was loaded
    bool m_switched = false; // the server knew the number and the acting user changed
};
