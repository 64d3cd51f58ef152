#include "profile.h"

#include "ansi.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace korvall {

namespace {

// How a settings file is stored, kept so that a write gives it back as it came: an
// editor that saved it as UTF-16 or in the code page, with CR LF, must read it again.
// A file of ASCII alone is the code page's: what a write adds beyond ASCII goes in the
// code page the platform's own reader reads, never UTF-8 by surprise.
struct FileForm
{
    enum class Encoding { Utf8, Ansi, Utf16LE, Utf16BE } encoding = Encoding::Ansi;
    QByteArray mark;                        // the byte-order mark the file begins with
    QString lineEnd = QStringLiteral("\n"); // of the lines a write adds: the file's first
};

// One line: its text, its own end ("\r\n", "\n", "\r", or none after the last line)
// and its bytes as the file has them, which go back unchanged unless the line is written.
struct Line
{
    QString text;
    QString end;
    QByteArray bytes; // without the end
    bool written = false;
};

struct IniFile
{
    FileForm form;
    std::vector<Line> lines;
    // What the user is to be told of a file whose code page its bytes cannot tell.
    QString doubt;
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

bool isAscii(QByteArrayView data)
{
    for (const char c : data)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The length of the UTF-8 letter that begins at i (its lead byte and the bytes that
// follow it, as UTF-8 allows them: no overlong form, no surrogate, nothing past
// U+10FFFF); 0 when the byte there begins none: a byte of another encoding.
int utf8Letter(QByteArrayView data, qsizetype i)
{
    const uchar b = uchar(data[i]);
    int n = 0;
    uchar low = 0x80, high = 0xBF; // what the byte after the lead may be
    if (b >= 0xC2 && b <= 0xDF) {
        n = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 2;
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 3;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + n >= data.size())
        return 0;
    for (int k = 1; k <= n; ++k) {
        const uchar f = uchar(data[i + k]);
        if (f < (k == 1 ? low : 0x80) || f > (k == 1 ? high : 0xBF))
            return 0;
    }
    return n + 1;
}

// The file's bytes are UTF-8 throughout and hold a letter beyond ASCII. The code page's
// own text is so only where each of its letters beyond ASCII happens to stand before a
// sign that pairs with it ("Æ–" as C6 96) and nowhere else, which nothing tells from
// UTF-8; any other of its letters ("Þó", "ö" before ASCII) is no UTF-8 sequence.
bool utf8Throughout(QByteArrayView data)
{
    bool beyondAscii = false;
    for (qsizetype i = 0; i < data.size();) {
        if (uchar(data[i]) < 0x80) {
            ++i;
            continue;
        }
        const int n = utf8Letter(data, i);
        if (n == 0)
            return false;
        beyondAscii = true;
        i += n;
    }
    return beyondAscii;
}

// Bytes both code pages read as text: UTF-8 throughout whose every letter beyond ASCII
// is a capital of the code page (a lead byte from Ä to ß, C4 to DF) before a dash, a
// quote, an ellipsis, a bullet or the euro sign, as the code page's text has them ("É–"
// is C9 96, UTF-8's "ɖ"). A UTF-8 letter of another pair (Ã³ for "ó", Å‚ for "ł")
// is no text of the code page's anyone types.
bool bothCodePages(QByteArrayView data)
{
    static const QByteArrayView signs("\x80\x84\x85\x91\x92\x93\x94\x95\x96\x97");
    bool beyondAscii = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const uchar b = uchar(data[i]);
        if (b < 0x80)
            continue;
        if (utf8Letter(data, i) != 2 || b < 0xC4 || !signs.contains(data[i + 1]))
            return false;
        beyondAscii = true;
        ++i;
    }
    return beyondAscii;
}

QString decoded(FileForm::Encoding encoding, QByteArrayView bytes)
{
    switch (encoding) {
    // A byte that makes no UTF-8 letter (in a file with UTF-8's mark) reads as none,
    // U+FFFD: the line is then not read whole, and the user's store says so.
    case FileForm::Encoding::Utf8: return QString::fromUtf8(bytes);
    // One byte a character, widened by the code page's table: its converter is costly
    // to make, and a file is read line by line, several times in a start-up.
    case FileForm::Encoding::Ansi: return fromAnsi(bytes);
    case FileForm::Encoding::Utf16LE: return QStringDecoder(QStringDecoder::Utf16LE, QStringConverter::Flag::Stateless)(bytes);
    case FileForm::Encoding::Utf16BE: return QStringDecoder(QStringDecoder::Utf16BE, QStringConverter::Flag::Stateless)(bytes);
    }
    return QString();
}

// The text in the file's encoding; false when the encoding cannot hold it.
bool encoded(FileForm::Encoding encoding, const QString &text, QByteArray *out)
{
    switch (encoding) {
    case FileForm::Encoding::Utf8: *out = text.toUtf8(); return true;
    case FileForm::Encoding::Ansi: {
        if (isAscii(QStringView(text))) {
            *out = text.toLatin1();
            return true;
        }
        QStringEncoder ansi("windows-1252");
        *out = ansi.encode(text);
        return !ansi.hasError() && QStringDecoder("windows-1252").decode(*out) == text;
    }
    case FileForm::Encoding::Utf16LE:
    case FileForm::Encoding::Utf16BE: {
        QStringEncoder enc(encoding == FileForm::Encoding::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        *out = enc.encode(text);
        return !enc.hasError();
    }
    }
    return false;
}

// A file's bytes read into lines: each line ends at CR LF, LF or a lone CR, as
// editors of any platform end them.
IniFile parse(const QByteArray &data)
{
    IniFile ini;
    FileForm &form = ini.form;
    qsizetype from = 0;
    bool little = true;
    if (data.startsWith("\xEF\xBB\xBF")) {
        form.encoding = FileForm::Encoding::Utf8;
        from = 3;
    } else if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        form.encoding = data.startsWith("\xFF\xFE") ? FileForm::Encoding::Utf16LE : FileForm::Encoding::Utf16BE;
        from = 2;
    } else if (looksLikeUtf16(data, &little)) {
        form.encoding = little ? FileForm::Encoding::Utf16LE : FileForm::Encoding::Utf16BE;
    } else if (utf8Throughout(data)) {
        // One code page for the whole file, never a line's own: UTF-8 only when every
        // byte beyond ASCII is UTF-8's, else the code page's.
        form.encoding = FileForm::Encoding::Utf8;
    }
    form.mark = data.left(from);

    const bool wide = form.encoding == FileForm::Encoding::Utf16LE || form.encoding == FileForm::Encoding::Utf16BE;
    const qsizetype width = wide ? 2 : 1;
    const auto unit = [&](qsizetype i) -> char16_t {
        if (!wide)
            return uchar(data[i]);
        const uchar a = uchar(data[i]), b = uchar(data[i + 1]);
        return form.encoding == FileForm::Encoding::Utf16LE ? char16_t(a | b << 8) : char16_t(a << 8 | b);
    };
    bool endFound = false;
    const auto addLine = [&](qsizetype start, qsizetype textEnd, QString end) {
        Line line;
        line.bytes = data.mid(start, textEnd - start);
        line.text = decoded(form.encoding, line.bytes);
        if (!end.isEmpty() && !endFound) {
            form.lineEnd = end;
            endFound = true;
        }
        line.end = std::move(end);
        ini.lines.push_back(std::move(line));
    };
    qsizetype start = from, i = from;
    while (i + width <= data.size()) {
        const char16_t u = unit(i);
        if (u != u'\n' && u != u'\r') {
            i += width;
            continue;
        }
        const qsizetype textEnd = i;
        i += width;
        QString end = u == u'\n' ? QStringLiteral("\n") : QStringLiteral("\r");
        if (u == u'\r' && i + width <= data.size() && unit(i) == u'\n') {
            i += width;
            end = QStringLiteral("\r\n");
        }
        addLine(start, textEnd, std::move(end));
        start = i;
    }
    if (start < data.size())
        addLine(start, data.size(), QString());

    // A file without a mark whose code page its bytes cannot tell is read in one, and
    // the user is told which line could be the other and what to do.
    if (from == 0 && !wide) {
        const auto lineOf = [&](size_t i) { return QString::number(qsizetype(i) + 1); };
        if (form.encoding == FileForm::Encoding::Utf8 && bothCodePages(data)) {
            for (size_t i = 0; i < ini.lines.size() && ini.doubt.isEmpty(); ++i)
                if (!isAscii(QByteArrayView(ini.lines[i].bytes)))
                    ini.doubt = QStringLiteral("getur verið hvort heldur í UTF-8 eða Windows-1252: lína %1 er lesin sem "
                                               "UTF-8, „%2“, en í Windows-1252 væri hún „%3“. Opnaðu skrána í textaritli "
                                               "í þeirri stafatöflu sem hún er skrifuð í og vistaðu hana sem UTF-8 með "
                                               "merki (BOM); þá er hún lesin eins og hún er skrifuð.")
                                    .arg(lineOf(i), ini.lines[i].text, fromAnsi(ini.lines[i].bytes));
        } else if (form.encoding == FileForm::Encoding::Ansi) {
            qsizetype utf8 = -1, ansi = -1;
            for (size_t i = 0; i < ini.lines.size(); ++i) {
                const QByteArrayView bytes(ini.lines[i].bytes);
                if (isAscii(bytes))
                    continue;
                if (!utf8Throughout(bytes)) {
                    if (ansi < 0)
                        ansi = qsizetype(i);
                } else if (utf8 < 0 && !bothCodePages(bytes)) {
                    utf8 = qsizetype(i);
                }
            }
            if (utf8 >= 0 && ansi >= 0)
                ini.doubt = QStringLiteral("er ekki í einni stafatöflu: lína %1 er í UTF-8 en lína %2 í Windows-1252, og "
                                           "skráin er lesin öll sem Windows-1252 (lína %1 sem „%3“). Lagaðu línu %2 í "
                                           "textaritli og vistaðu skrána sem UTF-8 með merki (BOM); þá er hún lesin eins "
                                           "og hún er skrifuð.")
                                .arg(lineOf(size_t(utf8)), lineOf(size_t(ansi)), ini.lines[size_t(utf8)].text);
        }
    }
    return ini;
}

QByteArray readBytes(const QString &filePath)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The bytes of a file that is there, or none of one that is not; false with why when a
// file is there and cannot be read (a write must not then put a file of its own lines
// alone in its place).
bool readWhole(const QString &filePath, QByteArray *data, QString *why)
{
    data->clear();
    QFile f(filePath);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("skráin var ekki lesin: %1").arg(f.errorString());
        return false;
    }
    *data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *why = QStringLiteral("skráin var ekki lesin: %1").arg(f.errorString());
        return false;
    }
    return true;
}

IniFile readFile(const QString &filePath)
{
    return parse(readBytes(filePath));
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

QString encodingName(FileForm::Encoding encoding)
{
    switch (encoding) {
    case FileForm::Encoding::Utf8: return QStringLiteral("UTF-8");
    case FileForm::Encoding::Ansi: return QStringLiteral("Windows-1252");
    case FileForm::Encoding::Utf16LE:
    case FileForm::Encoding::Utf16BE: return QStringLiteral("UTF-16");
    }
    return QString();
}

// Why the file's encoding cannot hold text: its first character that does not go in.
QString unencodable(FileForm::Encoding encoding, const QString &text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString c = text.mid(i, pair ? 2 : 1);
        i += c.size();
        if (encoded(encoding, c, &bytes))
            continue;
        const char32_t u = pair ? QChar::surrogateToUcs4(c.at(0), c.at(1)) : c.at(0).unicode();
        // A blank or a character that shows nothing goes by its number.
        const QString shown = QChar::isPrint(u) && !QChar::isSpace(u)
                                  ? QStringLiteral("„%1“").arg(c)
                                  : QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
        return QStringLiteral("skráin getur ekki geymt stafinn %1 (%2)").arg(shown, encodingName(encoding));
    }
    return QStringLiteral("skráin getur ekki geymt textann (%1)").arg(encodingName(encoding));
}

// Why a file in the code page would read as UTF-8 once written: its bytes beyond ASCII
// would all pair into UTF-8, the first pair ("Æ–") into a letter of its own ("Ɩ").
QString readAsUtf8(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size() && uchar(data[i]) < 0x80)
        ++i;
    const QByteArrayView pair = data.sliced(i, std::max(utf8Letter(data, i), 1));
    return QStringLiteral("skráin yrði lesin sem UTF-8, „%1“ sem „%2“ (Windows-1252)")
        .arg(QString(QStringDecoder("windows-1252", QStringConverter::Flag::Stateless)(pair)), QString::fromUtf8(pair));
}

bool encode(const IniFile &ini, QByteArray *out, QString *why)
{
    QByteArray data = ini.form.mark;
    QByteArray bytes;
    for (const Line &line : ini.lines) {
        if (line.written) {
            // The code page cannot hold what was asked: the file is not written.
            if (!encoded(ini.form.encoding, line.text, &bytes)) {
                *why = unencodable(ini.form.encoding, line.text);
                return false;
            }
            data += bytes;
        } else {
            data += line.bytes;
        }
        if (!encoded(ini.form.encoding, line.end, &bytes)) {
            *why = unencodable(ini.form.encoding, line.end);
            return false;
        }
        data += bytes;
    }
    // The file must read back as written: a write that would make it read in another
    // encoding (UTF-16 without a mark that no longer looks like it) is not made.
    const IniFile back = parse(data);
    bool same = back.lines.size() == ini.lines.size();
    for (size_t i = 0; same && i < ini.lines.size(); ++i)
        same = back.lines[i].text == ini.lines[i].text;
    if (!same) {
        *why = back.form.encoding == FileForm::Encoding::Utf8 && ini.form.encoding == FileForm::Encoding::Ansi
            ? readAsUtf8(data)
            : QStringLiteral("skráin yrði ekki lesin aftur eins og hún væri skrifuð (%1)")
                  .arg(encodingName(ini.form.encoding));
        return false;
    }
    *out = data;
    return true;
}

} // namespace

QString profileString(const QString &filePath, const QString &section, const QString &key,
                      const QString &defaultValue, bool *found, QString *codePageDoubt)
{
    if (found)
        *found = false;
    const IniFile ini = readFile(filePath);
    if (codePageDoubt)
        *codePageDoubt = ini.doubt.isEmpty() ? QString()
                                             : QStringLiteral("Stillingaskráin %1 %2").arg(filePath, ini.doubt);
    bool inSection = false;
    for (const Line &l : ini.lines) {
        const QString &line = l.text;
        const QString s = sectionOf(line);
        if (!s.isNull()) {
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && keyOf(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return v;
        }
    }
    return defaultValue;
}

QString profileCodePageDoubt(const QString &filePath)
{
    QString doubt;
    profileString(filePath, QString(), QString(), QString(), nullptr, &doubt);
    return doubt;
}

namespace {

// The value as the line is to hold it: one the reader would read otherwise (blanks at
// its ends, which it trims, or a pair of like quotes round it, which it takes off)
// goes within a pair of quotes of its own.
QString valueAsWritten(const QString &value)
{
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front();
    if (quoted || value.trimmed().size() != value.size())
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

// Sets key in section among the file's lines, adding the section or the key where
// missing. As the user's own file: the key keeps the file's spelling and its blanks
// round the equals sign, and a line that already reads as the value stays as it stands.
void setKey(IniFile &ini, const QString &section, const QString &key, const QString &value, bool usersOwn)
{
    std::vector<Line> &lines = ini.lines;
    const QString written = usersOwn ? valueAsWritten(value) : value;
    // The key is written where the reader finds it: its first line in any section of
    // the name (a section may stand twice); a new key goes at the end of the first.
    qsizetype sectionStart = -1;
    qsizetype lastInSection = -1;
    bool inSection = false, inFirst = false;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        Line &line = lines[size_t(i)];
        const QString s = sectionOf(line.text);
        if (!s.isNull()) {
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            inFirst = inSection && sectionStart < 0;
            if (inFirst)
                sectionStart = lastInSection = i;
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (keyOf(line.text, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            if (!usersOwn) {
                line.text = key + QLatin1Char('=') + value;
            } else if (v != value) {
                // The line up to its value as the user wrote it: indent, key, blanks.
                qsizetype at = line.text.indexOf(QLatin1Char('=')) + 1;
                while (at < line.text.size() && line.text.at(at).isSpace())
                    ++at;
                line.text = line.text.left(at) + written;
            } else {
                return;
            }
            line.written = true;
            return;
        }
        if (inFirst && !line.text.trimmed().isEmpty())
            lastInSection = i;
    }
    const auto added = [&](const QString &text) {
        Line line;
        line.text = text;
        line.end = ini.form.lineEnd;
        line.written = true;
        return line;
    };
    qsizetype at = sectionStart < 0 ? qsizetype(lines.size()) : lastInSection + 1;
    // Lines added after a last line without its end: that line ends as lines do.
    if (at > 0 && lines[size_t(at - 1)].end.isEmpty())
        lines[size_t(at - 1)].end = ini.form.lineEnd;
    if (sectionStart < 0)
        lines.insert(lines.begin() + at++, added(QLatin1Char('[') + section + QLatin1Char(']')));
    lines.insert(lines.begin() + at, added(key + QLatin1Char('=') + written));
}

// The first line whose bytes do not come back from its text (a letter in the code page
// in a UTF-8 file, UTF-16 cut within a letter), counted from 1; 0 when none.
qsizetype lineNotReadWhole(const IniFile &ini)
{
    QByteArray bytes;
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        const Line &line = ini.lines[i];
        if (!encoded(ini.form.encoding, line.text, &bytes) || bytes != line.bytes)
            return qsizetype(i) + 1;
    }
    return 0;
}

ProfileWrite writeKeys(const QString &filePath, const QString &section,
                       const QList<std::pair<QString, QString>> &values, QString &why, bool usersOwn)
{
    why.clear();
    // A line end would write lines of its own: other keys, or a section.
    const auto holdsLineEnd = [](const QString &text) {
        return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    };
    bool lineEnd = holdsLineEnd(section);
    for (const auto &[key, value] : values)
        lineEnd = lineEnd || holdsLineEnd(key) || holdsLineEnd(value);
    if (lineEnd) {
        why = QStringLiteral("skráin getur ekki geymt línuskil í stillingu");
        return ProfileWrite::NotHeld;
    }
    QByteArray before;
    if (!readWhole(filePath, &before, &why))
        return ProfileWrite::NotRead;
    IniFile ini = parse(before);
    if (usersOwn) {
        // What is not read whole is not written back: the lines it cannot read would
        // be kept as bytes, but a save would be told as made over a file half read.
        if (const qsizetype bad = lineNotReadWhole(ini)) {
            why = QStringLiteral("skráin var ekki lesin í heild: lína %1 er ekki gildur %2-texti; opnaðu skrána í "
                                 "textaritli, lagaðu línuna og vistaðu hana sem %2")
                      .arg(bad)
                      .arg(encodingName(ini.form.encoding));
            return ProfileWrite::NotRead;
        }
        // A new file, or one of ASCII alone, holds any letter: UTF-8, as the user's
        // own store has always been written.
        if (ini.form.encoding == FileForm::Encoding::Ansi && isAscii(QByteArrayView(before)))
            ini.form.encoding = FileForm::Encoding::Utf8;
    }
    for (const auto &[key, value] : values)
        setKey(ini, section, key, value, usersOwn);
    QByteArray data;
    if (!encode(ini, &data, &why))
        return ProfileWrite::NotHeld;
    // The file already holds every byte of it (the start-up writes the same port and
    // server each time): it is left alone rather than replaced and synced again.
    if (data == before)
        return ProfileWrite::Written;
    // Unbuffered, so that a short write (a full disk) is seen here: the file is then
    // left as it was, never replaced by a cut one.
    QSaveFile f(filePath);
    const auto failed = [&] {
        why = QStringLiteral("skráin var ekki skrifuð: %1").arg(f.errorString());
        return ProfileWrite::NotWritten;
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed();
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return failed();
    }
    return f.commit() ? ProfileWrite::Written : failed();
}

} // namespace

bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const QString &value, QString *reason)
{
    QString ignored;
    return writeKeys(filePath, section, {{key, value}}, reason ? *reason : ignored, false) == ProfileWrite::Written;
}

ProfileWrite writeUserProfileStrings(const QString &filePath, const QString &section,
                                     const QList<std::pair<QString, QString>> &values, QString *reason)
{
    QString ignored;
    return writeKeys(filePath, section, values, reason ? *reason : ignored, true);
}

} // namespace korvall
