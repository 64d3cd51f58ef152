#include "desktopopener.h"

#include "messages.h"
#include "msgbox.h"
#include "statusline.h"

#include <QApplication>
#include <QCursor>
#include <QList>
#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace korvall {

namespace {

QString shown(const QUrl &url)
{
    if (url.isLocalFile())
        return QDir::toNativeSeparators(url.toLocalFile());
    // A mail's address carries its whole text, encoded: its recipient names it.
    if (url.scheme() == QLatin1String("mailto"))
        return QStringLiteral("póst til %1").arg(url.path(QUrl::FullyDecoded));
    return url.toString();
}

QString noProgram()
{
    return QStringLiteral("ekkert forrit á tölvunni tók við því");
}

QString notOpened(const QUrl &url)
{
    return QStringLiteral("Ekki tókst að opna %1: %2.").arg(shown(url), noProgram());
}

void tellNotOpened(const QUrl &url)
{
    SynaSkilabod(notOpened(url), 48);
}

// A hand-off whose caller waits to hear how it ended.
struct Waiting
{
    QUrl url;
    QPointer<QObject> context;
    bool hasContext = false;
    std::function<void(const HandOffEnd &)> done;
};

// The hand-off handOff is making while QDesktopServices calls the opener; the opener
// takes it over when the address is the one handed.
Waiting *s_making = nullptr;
bool s_taken = false;

// The end of a hand-off the opener ran: told to its caller, or, with none (or the
// caller gone), a refusal in the opener's own box.
void ended(const std::shared_ptr<Waiting> &waiting, const QUrl &url, bool handedOn)
{
    if (waiting && (!waiting->hasContext || waiting->context)) {
        waiting->done(handedOn ? HandOffEnd{true, QString()} : HandOffEnd{false, noProgram()});
        return;
    }
    if (!handedOn)
        tellNotOpened(url);
}

// The longest the busy pointer shows for one hand-off: an opener that runs the other
// program itself ends only when that program does, and by then it has long had it.
int s_longestWaitMs = 30000;

class HandOffWait;
// The hand-offs whose wait shows now.
QList<HandOffWait *> s_waits;

// While the desktop's opener has not yet handed a file or address on (or refused it),
// the user sees the wait: the busy pointer and a word on the status line. Ended once,
// by the opener's end or by the longest wait, which says that no end was heard.
class HandOffWait : public QObject
{
public:
    HandOffWait(const QUrl &url, QObject *parent)
        : QObject(parent), m_url(url), m_word(QStringLiteral("Opna %1 …").arg(shown(url)))
    {
        if (s_waits.isEmpty())
            QApplication::setOverrideCursor(Qt::BusyCursor);
        s_waits.append(this);
        korvall::writeStatusProgress(m_word);
        QTimer::singleShot(s_longestWaitMs, this, [this] { end(true); });
    }
    ~HandOffWait() override { end(); }

    void end(bool unheard = false)
    {
        if (m_ended)
            return;
        m_ended = true;
        s_waits.removeOne(this);
        // The press that ran the hand-off may have put the pointer back since; the
        // hand-offs' pointer goes with the last of them.
        if (s_waits.isEmpty()) {
            if (const QCursor *c = QApplication::overrideCursor(); c && c->shape() == Qt::BusyCursor)
                QApplication::restoreOverrideCursor();
        }
        // The word goes; a text written since stays. After the longest wait the opener
        // has said nothing yet: that is said in its place, until it does.
        if (korvall::statusLineText() == m_word) {
            if (unheard)
                m_unheard = QStringLiteral("Ekkert hefur enn heyrst frá forritinu sem átti að opna %1").arg(shown(m_url));
            korvall::writeStatusProgress(m_unheard);
        }
    }

    // The opener ended after the longest wait: the line that said nothing was heard
    // says how it ended (a refusal also has its box), or goes.
    void heardLate(bool handedOn)
    {
        if (!m_unheard.isEmpty() && korvall::statusLineText() == m_unheard)
            korvall::writeStatusProgress(handedOn ? QString() : notOpened(m_url));
        m_unheard.clear();
    }

private:
    QUrl m_url;
    QString m_word;
    QString m_unheard; // the word of a wait that ended unheard, while it shows
    bool m_ended = false;
};

} // namespace

void DesktopOpener::open(const QUrl &url)
{
    std::shared_ptr<Waiting> waiting;
    if (s_making && !s_taken && s_making->url == url) {
        waiting = std::make_shared<Waiting>(std::move(*s_making));
        s_taken = true;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        if (!waiting) {
            tellNotOpened(url);
            return;
        }
        // Told once the desktop's call has returned, as a refusal by the opener is.
        QTimer::singleShot(0, this, [waiting, url] { ended(waiting, url, false); });
        return;
    }
    auto *process = new QProcess(this);
    process->setProgram(program);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    auto *wait = new HandOffWait(url, process);
    connect(process, &QProcess::finished, this,
            [process, wait, url, waiting](int code, QProcess::ExitStatus status) {
                const bool handedOn = status == QProcess::NormalExit && code == 0;
                wait->end();
                wait->heardLate(handedOn);
                process->deleteLater();
                ended(waiting, url, handedOn);
            });
    connect(process, &QProcess::errorOccurred, this, [process, wait, url, waiting](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        wait->end();
        wait->heardLate(false);
        process->deleteLater();
        ended(waiting, url, false);
    });
    process->start();
}

bool handOffWaiting()
{
    return !s_waits.isEmpty();
}

void setLongestHandOffWait(int ms)
{
    s_longestWaitMs = ms;
}

void installDesktopOpener()
{
    static DesktopOpener opener;
    for (const char *scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opener, "open");
}

void handOff(const QUrl &url, QObject *context, std::function<void(const HandOffEnd &)> done)
{
    Waiting waiting{url, context, context != nullptr, std::move(done)};
    Waiting *const outer = s_making;
    const bool outerTaken = s_taken;
    s_making = &waiting;
    s_taken = false;
    const bool accepted = QDesktopServices::openUrl(url);
    const bool taken = s_taken;
    s_making = outer;
    s_taken = outerTaken;
    if (taken)
        return;
    // Another handler took it on the spot, or none would: either way it has ended.
    waiting.done(accepted ? HandOffEnd{true, QString()} : HandOffEnd{false, noProgram()});
}

void tellDocumentSearchRefused(const QString &base)
{
    if (base.trimmed().isEmpty())
        SynaVillu(5, QStringLiteral("Slóð skjalaleitar (SKJALAVEFUR) er ekki í stillingum"));
    else
        SynaVillu(5, QStringLiteral("Slóð skjalaleitar (SKJALAVEFUR) er ekki vefslóð: \"%1\"").arg(base));
}

} // namespace korvall
