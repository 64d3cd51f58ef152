#include "utgafa.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "textutils.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace korvall {

ProgramVersion programVersion()
{
    return {KORVALL_VERSION_MAJOR, KORVALL_VERSION_MINOR, KORVALL_VERSION_REVISION};
}

QString programVersionText()
{
    const ProgramVersion v = programVersion();
    return QStringLiteral("%1.%2.%3").arg(v.majorVersion).arg(v.minorVersion).arg(v.revision);
}

QString productName()
{
    return QStringLiteral("Korvall");
}

QString programDescription()
{
    return QStringLiteral("Skráningarkerfi Hvelvang");
}

QString programLegalNotice()
{
    return QStringLiteral("© Hvelvang. Allur réttur áskilinn.");
}

Payload versionCheckPayload(const QString &kerfi)
{
    const ProgramVersion v = programVersion();
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return Payload()
        .key(kerfi)
        .key(v.majorVersion)
        .key(v.minorVersion)
        .key(v.revision)
        .key(productName())
        .text(exe)
        .text(QCoreApplication::applicationDirPath())
        .key(gAdgangsnr);
}

bool openWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Addresses come from the server: a web page may open, never a local program or file.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        SkrifaLog(QStringLiteral("Vefslóð hafnað: ") + address);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace korvall

void AthugaUtgafu(const QString &kerfi)
{
    const int32_t result = SendaBeidni(657, korvall::versionCheckPayload(kerfi), 1);
    // Only the application's own answer is a verdict; a failed request (the frame has
    // shown its message) lets start-up go on.
    if (leadingNumber(gSvarstada.Villukodi()) != 0)
        return;
    if (result == 0 || result >= 100)
        return;
    QString line;
    LesaLinu(line, 1024);
    const QString message = FaSvid(line, 1).trimmed();
    const QString address = FaSvid(line, 2);
    const bool required = result == -1;
    const int answer = SynaSkilabod(message, 4, QStringLiteral("Nýrri útgáfa til"), QStringLiteral("Sækja"),
                                    required ? QStringLiteral("Hætta") : QStringLiteral("Halda áfram"));
    if (answer == 6) {
        // Leaving to fetch the new version is an ordinary end; an address that
        // cannot be opened is not.
        const bool opened = korvall::openWebAddress(address);
        korvall::endProgram(opened ? 0 : korvall::kFailureExitStatus);
    }
    if (required && answer == 7)
        korvall::endProgram();
}
