/*
 * Launches the external attachment program and builds the rows for choosing what to attach to.
 * Path, arguments, run and message are separate functions that pass plain values, so an empty path
 * becomes -1 in ExecCmd2 and then an error text in vidhengisSkilabod. The two row fetchers share
 * one request-and-read loop and differ in request code, key and line parser.
 */
#include "vidhengi.h"

#include "databaseowner.h"
#include "faerslur.h"
#include "frame.h"
#include "linksetup.h"
#include "textutils.h"

#include <QProcess>
#include <functional>

namespace korvall::reports {

QString vidhengiForrit()
{
    const QString value = LesaIni(QStringLiteral("tvinnir.ini"), QStringLiteral("KORVALL"), kVidhengiStilling).trimmed();
    // A value that iniValueKnown rejects counts as unset, so ExecCmd2 gets an empty path and
    // starts nothing.
    return korvall::iniValueKnown(value) ? value : QString();
}

int ExecCmd2(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return -1;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The program talks to the user itself; nothing of its output is read here.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // The -1 here and below means no time limit: the calling thread blocks until the program ends.
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    // After a crash exitCode() is not meaningful, so the exit status is tested first.
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QStringList vidhengiRok(const QString &landnr, const QString &fnum, const QString &mhlnr, const QString &eining,
                        int notandanr)
{
    // Only blank text is replaced; other text keeps its spaces. landnr does not pass through here,
    // so a blank one stays blank.
    const auto eda0 = [](const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral("0") : s; };
    return {landnr, eda0(fnum), eda0(mhlnr), eda0(eining), QString::number(notandanr)};
}

Skilabod vidhengisSkilabod(int exitCode)
{
    switch (exitCode) {
    case 0:
        return {QStringLiteral("Skjali bætti við"), 0};
    case 1:
        return {QStringLiteral("Hætt við"), 0};
    default:
        // Also takes the -1 of a failed start, shown as "(-1)".
        return {QStringLiteral("Villa við að tengja skjal (") + QString::number(exitCode) + QLatin1Char(')'), 16};
    }
}

QStringList mhlRod(const QString &line)
{
    // With field 7 "A" and field 8 "B" the text is fields 9 and 10 joined by a space; with both
    // equal, or both empty, it is field 5.
    const QString lysing = FaSvid(line, 8) != FaSvid(line, 7) ? FaSvid(line, 9) + QLatin1Char(' ') + FaSvid(line, 10)
                                                              : FaSvid(line, 5);
    return {FaSvid(line, 1), lysing};
}

QStringList einingarRod(const QString &line, bool vinnugrunnur)
{
    if (vinnugrunnur) {
        const QString tab(QLatin1Char('\t'));
        return {FaSvid(line, 1, tab), FaSvid(line, 7, tab), FaSvid(line, 9, tab)};
    }
    return {FaSvid(line, 1), FaSvid(line, 5), FaSvid(line, 2)};
}

namespace {

std::optional<QList<QStringList>> lesaRadir(int32_t code, const korvall::Payload &payload, int lengd,
                                            const std::function<QStringList(const QString &)> &rod)
{
    // A failed request gives nullopt, while a reply without lines gives an empty list, so callers
    // can tell them apart.
    if (SendaBeidni(code, payload, gListaflagg) != 0)
        return std::nullopt;
    QList<QStringList> radir;
    QString line;
    while (LesaLinu(line, lengd) == 0)
        radir << rod(line);
    return radir;
}

} // namespace

std::optional<QList<QStringList>> saekjaMhlRadir(const QString &landnr)
{
    return lesaRadir(LISTA_MATSHLUTA, korvall::Payload().key(korvall::sendingDatabase()).key(landnr), 220, mhlRod);
}

std::optional<QList<QStringList>> saekjaEiningaRadir(const QString &landnr, const QString &mhlnr)
{
    // Only this branch uses mhlnr; with database 0 it is ignored.
    if (korvall::sendingDatabase() != 0)
        return lesaRadir(LISTA_MATSEININGAR_MHL, korvall::Payload().key(landnr).key(mhlnr, kMhlnr), 350,
                         [](const QString &line) { return einingarRod(line, true); });
    return lesaRadir(LISTA_MATSEININGAR_LANDS, korvall::Payload().key(landnr), 350,
                     [](const QString &line) { return einingarRod(line, false); });
}

} // namespace korvall::reports
