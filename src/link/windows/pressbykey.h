#pragma once
// A press by key is a press by mouse, and a key goes where the user is
// (docs/presses.md):
// - a control's access key (Alt and its caption's marked letter) is taken by the window
//   the user is in (the workspace's sub-window that holds the focus, else the window
//   itself) before the main menu: a button, a tab of a tab bar, a label's buddy, a
//   group box. One control with the letter is pressed as a click presses it: the focus
//   goes as the click takes it (the field is left: stored, asked about or held; a held
//   change stops the press), then the button is clicked, or the tab gets the click, so
//   that whatever holds a tab sees it. Two or more with one letter: the focus goes to
//   the next of them after the focus, in the focus chain, and nothing is clicked. A
//   letter no control of that window claims goes on to the shortcuts as before (the
//   main menu's letters); when none takes it, its key press reaches the field without
//   its letter: an access key types nothing;
// - Enter that nothing in the window took presses the focused push button, and a
//   dialog's default button only when the focus is not on a push button.
// Installed on the application object by korvall::Application.
#include <QKeySequence>
#include <QObject>
#include <QPointer>

class QWidget;

namespace korvall {

class PressByKey : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The access key taken from the shortcuts for a control of the window the user is
    // in: the key press that follows it is that control's press.
    QKeySequence m_taken;
    QPointer<QWidget> m_takenIn;
    // The access key no control of the user's window claims, and the press of it sent on
    // without its letter.
    QKeySequence m_unclaimed;
    const QEvent *m_untyped = nullptr;
    // The Enter the focused push button passed on to its window (it does not take
    // Enter itself): that button's press. An Enter given to the window itself is the
    // window's.
    const QEvent *m_enterPassedOn = nullptr;
    QPointer<QWidget> m_enterFrom;
};

} // namespace korvall
