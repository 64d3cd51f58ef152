#pragma once
// The program's application object: every press it dispatches is one user action
// (src/link/wire/useraction.h), the handling of a press inside another's (a box the
// action raised) part of the outer one. A press of the user's that arrives while
// another runs, outside a box or dialog the running one opened, is not dispatched, nor
// the release or double click that ends it (useraction.h, UserInputScope).
#include <QApplication>
#include <QList>

namespace korvall {

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void noteRefused(const QEvent *event);
    // True for the release (or double click) of a press that was not dispatched.
    bool restOfRefusedPress(const QEvent *event);

    bool m_atWindow = false;   // a window's input is being handed to its widget
    bool m_programKey = false; // the program's own key press is being handled
    Qt::MouseButtons m_refusedButtons;
    QList<int> m_refusedKeys;
};

} // namespace korvall
