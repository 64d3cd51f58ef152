#pragma once
// The program's application object: every press it dispatches is one user action
// (src/link/wire/useraction.h), the handling of a press inside another's (a box the
// action raised) part of the outer one. A press of the user's that arrives while
// another runs, outside a box or dialog the running one opened, is not dispatched, nor
// the release or double click that ends it (useraction.h, UserInputScope).
//
// A press is what the user did, however Qt hands it over:
// - a control pressed by its access key, or a button by Enter, takes the focus as a
//   click does before it is clicked, so the field the user is in is left as a click
//   leaves it (stored, asked about, or held: a held change stops it); the key filter
//   that does so, and sends an access key to the window the user is in, is PressByKey
//   (pressbykey.h);
// - the user's close of a window while a press runs waits until the press ends, and
//   is then handled as the user's close; the program's own close() always goes;
// - what the user did while a press waited on the server, handed over by the window
//   system after the wait, is judged as one stream in the order it was made, by the
//   input rule (inputstream.h), and what it refuses is not taken (useraction.h), nor
//   the release that ends it, nor the double click the window system makes of it and
//   the press after it. What the window system hands a window while another input's
//   window half runs (a button its key pressed, waiting on the server) is an input of
//   its own, however that press began.
// docs/presses.md lists every kind of input and what becomes of it.
#include "inputstream.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>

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

    // The closes held while a press ran, handed back to the windows that may take them.
    void handBackHeldCloses();

    bool m_atWindow = false;   // a window's input is being handed to its widget
    bool m_closeMayRun = true; // the user's close the window's half hands on may run now
    // The user's closes held, each with the presses that ran when it came: handed back
    // once the press it came in has ended.
    struct HeldClose
    {
        QPointer<QWidget> window;
        int presses = 0;
    };
    QList<HeldClose> m_heldCloses;
    bool m_programKey = false; // the program's own key press is being handled
    int m_offering = 0;          // a key is being offered to the shortcuts
    bool m_keyThroughWindow = false; // that key came from the window system
    // What the user made and where it goes: the stream kept through a press's wait.
    InputStream *m_input = nullptr;
    Qt::MouseButtons m_refusedButtons;
    // The buttons whose last press was refused, and the press taken after one: the window
    // system's double click of the two is no double click.
    Qt::MouseButtons m_lastPressRefused;
    Qt::MouseButton m_secondHalfOfRefused = Qt::NoButton;
    QList<int> m_refusedKeys;
};

} // namespace korvall
