/*
 * Fills a fake server with the demo scenarios and cuts single sections out of README.md, finding
 * both through the source folder that KORVALL_SOURCE_DIR names.
 */
#include "demoscenarios.h"

#include <QDir>
#include <QFile>

namespace korvall::test {

bool loadDemoScenarios(fake::FakeServer &server, QString *error, const QString &ahead)
{
    const QDir folder(QStringLiteral(KORVALL_SOURCE_DIR "/scenarios"));
    QStringList files{QStringLiteral("demo.scn")};
    for (const QString &name : folder.entryList({QStringLiteral("*.scn")}, QDir::Files, QDir::Name))
        if (name != files.first())
            files << name;
    server.clearRules();
    // Script::answer takes the first rule that matches, so these must be loaded before the files
    // to win over them.
    if (!ahead.isEmpty() && !server.script().load(ahead, error, QStringLiteral("the test's own rules")))
        return false;
    for (const QString &name : files)
        if (!server.loadScenario(folder.filePath(name), error)) {
            *error = name + QStringLiteral(": ") + *error;
            return false;
        }
    return true;
}

QString readmeSection(const QString &title)
{
    QFile file(QStringLiteral(KORVALL_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    // The newline makes the whole title count: "Demo" does not find "## Demo roads".
    const QString head = QStringLiteral("## ") + title + QLatin1Char('\n');
    const qsizetype start = text.indexOf(head);
    if (start < 0)
        return QString();
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + head.size());
    // A last section has no heading after it, and -1 takes the rest of the text.
    return text.mid(start, end < 0 ? -1 : end - start);
}

} // namespace korvall::test
