#include "desktopopener.h"

#include "messages.h"
#include "msgbox.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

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
    connect(process, &QProcess::finished, this, [process, url](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            tellNotOpened(url);
        process->deleteLater();
    });
    connect(process, &QProcess::errorOccurred, this, [process, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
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
