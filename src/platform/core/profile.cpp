#include "profile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace korvall {

namespace {

// How a settings file is stored, kept so that a write gives it back as it came: an
// editor that saved it as UTF-16 or in the code page, with CR LF, must read it again.
struct FileForm
{
    enum class Encoding { Utf8, Ansi, Utf16LE, Utf16BE } encoding = Encoding::Utf8;
    bool bom = false;
    QString lineEnd = QStringLiteral("\n");
    bool endsWithLineEnd = true;
};

struct IniFile
{
    FileForm form;
    QStringList lines;
};

// UTF-16 without a mark: every other byte of a text of Latin letters is NUL.
bool looksLikeUtf16(const QByteArray &data, bool *littleEndian)
{
    if (data.size() < 2)
        return false;
    qsizetype evenNul = 0, oddNul = 0;
    const qsizetype n = data.size() & ~qsizetype(1);
    for (qsizetype i = 0; i < n; i += 2) {
        evenNul += data[i] == 0;
        oddNul += data[i + 1] == 0;
    }
    const qsizetype units = n / 2;
    if (oddNul * 2 > units && evenNul * 8 < units) {
        *littleEndian = true;
        return true;
    }
    if (evenNul * 2 > units && oddNul * 8 < units) {
        *littleEndian = false;
        return true;
    }
    return false;
}

IniFile readFile(const QString &filePath)
{
    IniFile ini;
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return ini;
    QByteArray data = f.readAll();
    FileForm &form = ini.form;
    QString text;
    bool little = true;
    if (data.startsWith("\xEF\xBB\xBF")) {
        form.bom = true;
        text = QString::fromUtf8(data.mid(3));
    } else if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        form.bom = true;
        little = data.startsWith("\xFF\xFE");
        form.encoding = little ? FileForm::Encoding::Utf16LE : FileForm::Encoding::Utf16BE;
        QStringDecoder d(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = d.decode(data.mid(2));
    } else if (looksLikeUtf16(data, &little)) {
        form.encoding = little ? FileForm::Encoding::Utf16LE : FileForm::Encoding::Utf16BE;
        QStringDecoder d(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = d.decode(data);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(data);
        if (utf8.hasError()) {
            form.encoding = FileForm::Encoding::Ansi;
            QStringDecoder ansi("windows-1252");
            text = ansi.decode(data);
        }
    }
    if (text.contains(QLatin1String("\r\n")))
        form.lineEnd = QStringLiteral("\r\n");
    form.endsWithLineEnd = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    // Lines split at LF, each keeping a CR of its own where the file had a lone one
    // before its LF: what the client does not write goes back as it came.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (form.lineEnd.size() == 2) {
        for (QString &line : lines)
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
    }
    ini.lines = lines;
    return ini;
}

// "[Name]" -> Name, anything after the closing bracket (a comment) left aside, as the
// platform's reader does; any other line -> null.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return QString();
    return t.mid(1, close - 1).trimmed();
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
    if (value) {
        // A value within a pair of like quotes is read without them; anything after
        // the value, a ";" included, belongs to it.
        QString v = t.mid(eq + 1).trimmed();
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

bool encode(const IniFile &ini, QByteArray *out)
{
    const FileForm &form = ini.form;
    QString text = ini.lines.join(form.lineEnd);
    if (form.endsWithLineEnd && !ini.lines.isEmpty())
        text += form.lineEnd;
    QByteArray data;
    switch (form.encoding) {
    case FileForm::Encoding::Utf8:
        if (form.bom)
            data = "\xEF\xBB\xBF";
        data += text.toUtf8();
        break;
    case FileForm::Encoding::Ansi: {
        QStringEncoder ansi("windows-1252");
        data = ansi.encode(text);
        // The code page cannot hold what was asked: the file is not written.
        if (ansi.hasError() || QStringDecoder("windows-1252").decode(data) != text)
            return false;
        break;
    }
    case FileForm::Encoding::Utf16LE:
    case FileForm::Encoding::Utf16BE: {
        const bool little = form.encoding == FileForm::Encoding::Utf16LE;
        if (form.bom)
            data = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        QStringEncoder enc(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        data += QByteArray(enc.encode(text));
        break;
    }
    }
    *out = data;
    return true;
}

} // namespace

QString profileString(const QString &filePath, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    bool inSection = false;
    for (const QString &line : readFile(filePath).lines) {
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
    IniFile ini = readFile(filePath);
    QStringList &lines = ini.lines;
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
        // Lines added after a last line without its end: the file ends as lines do.
        ini.form.endsWithLineEnd = true;
    }
    QByteArray data;
    if (!encode(ini, &data))
        return false;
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
