#pragma once
// Hands a file or an address to the desktop's own program for it. The desktop's
// opener runs apart from the client and tells of a failure only by its exit: one that
// fails or cannot start is told in a box in the program's words, not left on the
// standard error where no user looks. Until it has handed the file on or refused
// it, the busy pointer and the word "Opna ... …" on the status line show the wait.
#include <QObject>
#include <QUrl>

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

// The box for a document-search address (the SKJALAVEFUR setting) that is no web
// address: it names the setting, and says so when the setting is not there at all.
void tellDocumentSearchRefused(const QString &base);

} // namespace korvall
