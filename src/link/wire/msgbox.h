#pragma once
// The program's own message box, as every layer calls it. The box itself is a
// window (frmBodBox) of the layer above; it registers itself here at start, so the
// wire and the services show their messages without depending on any window.
#include <QString>
#include <functional>

// Shows text in the program's message box with the platform's numeric style
// (buttons + 16 x icon + 256 x default button + 4096 x system-modal) and returns the
// standard result code (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No),
// also kept in gBodSvar. An empty title shows the program's title; a non-empty
// captionK replaces the caption of button K.
int SynaSkilabod(const QString &text, int style = 0, const QString &title = QString(),
                 const QString &caption1 = QString(), const QString &caption2 = QString(),
                 const QString &caption3 = QString());

extern int gSjalfgefinnHnappur; // default-button part of the last style

namespace korvall {

// What shows messages to the user: the message box, the plain error box and the
// warning sound.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    virtual int showBox(const QString &text, int style, const QString &title, const QString &caption1,
                        const QString &caption2, const QString &caption3) = 0;
    virtual void showPlainBox(const QString &text) = 0;
    virtual void beep() = 0;
};

// Registers the presenter (the window layer's, at start). Without one a message is
// only written to the debug log and the box answers its default button.
void setMessagePresenter(MessagePresenter *presenter);
MessagePresenter *messagePresenter();

// The plain box with only "OK" that unexpected failures use.
void showPlainBox(const QString &text);
// The short warning sound given before an error text.
void soundWarning();

// The frame's message for a non-zero SQL code: the message layer above registers
// its routine (SynaSqlskilabod); without one nothing is shown.
using SqlMessageHandler = std::function<int(int code)>;
void setSqlMessageHandler(SqlMessageHandler handler);
int showSqlMessage(int code);

// Closes the main window, whose unload runs the program's shutdown; registered by
// the window layer.
void setMainWindowCloser(std::function<void()> closer);
void closeMainWindow();

} // namespace korvall
