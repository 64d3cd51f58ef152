#include "desktopopener.h"

#include "messages.h"
#include "msgbox.h"
#include "statusline.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace korvall {

namespace {

QString shown(const QUrl &url)
{
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
}

void tellNotOpened(const QUrl &url)
{
    SynaSkilabod(QStringLiteral("Ekki tókst að opna %1: ekkert forrit á tölvunni tók við því.").arg(shown(url)), 48);
}

// The longest the busy pointer shows for one hand-off: an opener that runs the other
// program itself ends only when that program does, and by then it has long had it.
constexpr int kLongestWaitMs = 30000;

// While the desktop's opener has not yet handed a file or address on (or refused it),
// the user sees the wait: the busy pointer and a word on the status line. Ended once,
// by the opener's end or by the longest wait.
class HandOffWait : public QObject
{
public:
    HandOffWait(const QUrl &url, QObject *parent) : QObject(parent), m_word(QStringLiteral("Opna %1 …").arg(shown(url)))
    {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        korvall::writeStatusProgress(m_word);
        QTimer::singleShot(kLongestWaitMs, this, [this] { end(); });
    }
    ~HandOffWait() override { end(); }

    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        QApplication::restoreOverrideCursor();
        // The word goes; a text written since stays.
        if (korvall::statusLineText() == m_word)
            korvall::writeStatusProgress(QString());
    }

private:
    QString m_word;
    bool m_ended = false;
};

} // namespace

void DesktopOpener::open(const QUrl &url)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        tellNotOpened(url);
        return;
    }
    auto *process = new QProcess(this);
    process->setProgram(program);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    auto *wait = new HandOffWait(url, process);
    connect(process, &QProcess::finished, this, [process, wait, url](int code, QProcess::ExitStatus status) {
        wait->end();
        if (status != QProcess::NormalExit || code != 0)
            tellNotOpened(url);
        process->deleteLater();
    });
    connect(process, &QProcess::errorOccurred, this, [process, wait, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        wait->end();
        tellNotOpened(url);
        process->deleteLater();
    });
    process->start();
}

void installDesktopOpener()
{
    static DesktopOpener opener;
    for (const char *scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opener, "open");
}

void tellDocumentSearchRefused(const QString &base)
{
    if (base.trimmed().isEmpty())
        SynaVillu(5, QStringLiteral("Slóð skjalaleitar (SKJALAVEFUR) er ekki í stillingum"));
    else
        SynaVillu(5, QStringLiteral("Slóð skjalaleitar (SKJALAVEFUR) er ekki vefslóð: \"%1\"").arg(base));
}

} // namespace korvall
