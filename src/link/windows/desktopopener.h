#pragma once
// Hands a file or an address to the desktop's own program for it. The desktop's
// opener runs apart from the client and tells of a failure only by its exit: one that
// fails or cannot start is told in a box in the program's words, not left on the
// standard error where no user looks. Until it has handed the file on or refused
// it, the busy pointer and the word "Opna ... …" on the status line show the wait.
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace korvall {

class DesktopOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    void open(const QUrl &url);
};

// Every file and web address the windows open goes through the opener.
void installDesktopOpener();

// True while a hand-off waits for the desktop's opener: its busy pointer stays when
// the press that made it ends.
bool handOffWaiting();
// How long the busy pointer shows at most for one hand-off (30 s; a test's shorter).
void setLongestHandOffWait(int ms);

// How a hand-off ended: handed on to the desktop's program, or refused with the
// cause in the program's words ("ekkert forrit á tölvunni tók við því").
struct HandOffEnd
{
    bool handedOn = false;
    QString cause;
};

// Hands url on as QDesktopServices::openUrl does, and calls done once the hand-off
// has gone through or been refused: the desktop's opener runs apart, so that may be
// long after this returns. A caller's words of success wait for it, and a refusal is
// told by done, in the caller's words, not by the opener's own box. With context gone
// by then, done is dropped and the opener tells a refusal itself.
void handOff(const QUrl &url, QObject *context, std::function<void(const HandOffEnd &)> done);

// The box for a document-search address (the SKJALAVEFUR setting) that is no web
// address: it names the setting, and says so when the setting is not there at all.
void tellDocumentSearchRefused(const QString &base);

} // namespace korvall
