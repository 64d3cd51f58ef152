#include "profile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace korvall {

namespace {

QStringList readLines(const QString &filePath)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        text = ansi.decode(data);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "[Name]" -> Name, anything else -> null.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool keyOf(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString profileString(const QString &filePath, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    bool inSection = false;
    for (const QString &line : readLines(filePath)) {
        const QString s = sectionOf(line);
        if (!s.isNull()) {
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && keyOf(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return defaultValue;
}

bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const QString &value)
{
    // A line end would write lines of its own: other keys, or a section.
    for (const QString *text : {&section, &key, &value}) {
        if (text->contains(QLatin1Char('\n')) || text->contains(QLatin1Char('\r')))
            return false;
    }
    QStringList lines = readLines(filePath);
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionStart = -1;
    qsizetype lastInSection = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString s = sectionOf(lines[i]);
        if (!s.isNull()) {
            if (sectionStart >= 0)
                break; // the section ended without the key
            if (s.compare(section, Qt::CaseInsensitive) == 0)
                sectionStart = lastInSection = i;
            continue;
        }
        if (sectionStart < 0)
            continue;
        QString k;
        if (keyOf(lines[i], &k, nullptr)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                done = true;
            }
        }
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
    }
    if (!done) {
        if (sectionStart < 0) {
            lines << (QLatin1Char('[') + section + QLatin1Char(']')) << entry;
        } else {
            lines.insert(lastInSection + 1, entry);
        }
    }
    QByteArray data = lines.join(QLatin1Char('\n')).toUtf8();
    data.append('\n');
    // Unbuffered, so that a short write (a full disk) is seen here: the file is then
    // left as it was, never replaced by a cut one.
    QSaveFile f(filePath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace korvall
