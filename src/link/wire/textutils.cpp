#include "textutils.h"

#include "faerslur.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

QStringList splitPieces(const QString &line, const QString &separator)
{
    if (line.isEmpty())
        return {};
    if (separator.isEmpty())
        return {line};
    return line.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString blankTrimmed(const QString &text)
{
    return korvall::blankTrimmed(QStringView(text)).toString();
}

QStringList &splitStore()
{
    static QStringList store;
    return store;
}

// The numeric value of a text: blanks skipped, then digits; anything else ends it.
int valueOf(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    int v = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        v = v * 10 + (text[i].unicode() - '0');
    return v;
}

// Overwrites up to length characters of text from pos (0-based) with the start of
// replacement; the text keeps its length.
void overwrite(QString &text, qsizetype pos, qsizetype length, const QString &replacement)
{
    const qsizetype n = std::min({length, replacement.size(), std::max<qsizetype>(0, text.size() - pos)});
    for (qsizetype i = 0; i < n; ++i)
        text[pos + i] = replacement[i];
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

QString turnFirst(const QString &text, QChar from, QChar to)
{
    QString out = text;
    const qsizetype i = out.indexOf(from);
    if (i >= 0)
        out[i] = to;
    return out;
}

// Day or month completion: one character is zero-padded ("0" becomes "01"), two are
// taken as they stand, any other length keeps today's.
void completePart(QString &date, qsizetype pos, const QString &part)
{
    const QString trimmed = blankTrimmed(part);
    if (trimmed.size() == 1) {
        const QString text = trimmed == QLatin1String("0") ? QStringLiteral("1") : part;
        overwrite(date, pos, 2, QLatin1Char('0') + text);
    } else if (trimmed.size() == 2) {
        overwrite(date, pos, 2, part);
    }
}

} // namespace

namespace korvall {

FieldNumber fieldNumber(const QString &field)
{
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v))
        return {FieldNumber::Number, v};
    // Qt gives an infinity and a failure for a number past a double's range ("inf"
    // and "nan" written out convert, and are no numbers of a field).
    if (!ok && std::isinf(v))
        return {FieldNumber::TooLarge, v};
    return {};
}

ConversionFault conversionFault(const QString &field, double lowest, double highest)
{
    const FieldNumber n = fieldNumber(field);
    const bool past = n.kind == FieldNumber::TooLarge
                      || (n.kind == FieldNumber::Number
                          && (std::nearbyint(n.value) < lowest || std::nearbyint(n.value) > highest));
    if (past)
        return {6, QStringLiteral("Overflow")};
    return {13, QStringLiteral("Type mismatch")};
}

} // namespace korvall

QString FaSvid(const QString &line, int n, const QString &separator, bool)
{
    // Walks to the field rather than splitting the line: most callers read a few
    // fields of a long reply line.
    if (n < 1 || line.isEmpty())
        return QString();
    if (separator.isEmpty())
        return n == 1 ? blankTrimmed(line) : QString();
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype next = line.indexOf(separator, start);
        if (next < 0)
            return QString();
        start = next + separator.size();
    }
    qsizetype end = line.indexOf(separator, start);
    if (end < 0)
        end = line.size();
    return blankTrimmed(line.mid(start, end - start));
}

QString FaSvidOsnyrt(const QString &line, int n, const QString &separator, bool reuse)
{
    QStringList &store = splitStore();
    if (!reuse)
        store = splitPieces(line, separator);
    if (n < 1 || n > store.size())
        return QString();
    return store[n - 1];
}

QString FjarlaegjaSemikommur(QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char(';'));
    if (first >= 0) {
        text[first] = QLatin1Char(' ');
        for (qsizetype i = first + 1; i < text.size(); ++i)
            if (text[i] == QLatin1Char(';'))
                text[i] = QLatin1Char(',');
    }
    // Tabs, line ends, NUL and the other control characters would split the request
    // or the server's columns: each becomes a blank, a CR LF pair one blank.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != 0x7F)
            continue;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            text.remove(i + 1, 1);
        text[i] = QLatin1Char(' ');
    }
    return text;
}

QString HreinsaNumer(QString &text)
{
    if (!text.isEmpty() && !(text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')))
        text.remove(0, 1);
    return text;
}

QString FjarlaegjaTakn(const QString &text, QChar c)
{
    QString out = text;
    out.remove(c);
    return out;
}

QString BreytaPunktiIKommu(const QString &number)
{
    return turnFirst(number, QLatin1Char('.'), QLatin1Char(','));
}

QString BreytaKommuIPunkt(const QString &number)
{
    return turnFirst(number, QLatin1Char(','), QLatin1Char('.'));
}

QString BreytaIKommutolu(const QString &number)
{
    const QString out = BreytaPunktiIKommu(number);
    return out.isEmpty() ? QStringLiteral("0,0") : out;
}

QString LagaDagsetningu(const QString &date)
{
    if (gDateSign == QLatin1String("/") || gDateSign.isEmpty())
        return date;
    QString out = date;
    out.replace(QLatin1Char('/'), gDateSign[0]);
    return out;
}

QDate lesaDagsetningu(const QString &text)
{
    // Digits are ASCII only; the separator is anything else, the same one both times.
    static const QRegularExpression dagurFyrst(
        QStringLiteral("^([0-9]{1,2})(\\D)([0-9]{1,2})\\2([0-9]{4})(?: ([0-9]{2}:[0-9]{2}(?::[0-9]{2})?))?$"));
    static const QRegularExpression arFyrst(
        QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:[ T]([0-9]{2}:[0-9]{2}(?::[0-9]{2})?))?$"));
    static const QRegularExpression samfelld(QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{4})$"));
    const auto klukkaGild = [](const QString &timi) {
        return timi.isEmpty()
            || QTime::fromString(timi, timi.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"))
                   .isValid();
    };
    const QString t = text.trimmed();
    QRegularExpressionMatch m = dagurFyrst.match(t);
    if (m.hasMatch()) {
        if (!klukkaGild(m.captured(5)))
            return QDate();
        return QDate(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    }
    m = arFyrst.match(t);
    if (m.hasMatch()) {
        if (!klukkaGild(m.captured(4)))
            return QDate();
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    m = samfelld.match(t);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return QDate();
}

QString shownDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString shownDateTime(const QDateTime &when)
{
    return when.isValid() ? shownDate(when.date()) + when.time().toString(QStringLiteral(" HH:mm")) : QString();
}

QString shownDate(const QString &text)
{
    // Lists also come with the year first and a point or a slash ("2024.03.01").
    static const QRegularExpression arFyrst(QStringLiteral("^([0-9]{4})([./])([0-9]{1,2})\\2([0-9]{1,2})(?=$| )"));
    QDate date = lesaDagsetningu(text);
    if (!date.isValid()) {
        const QRegularExpressionMatch a = arFyrst.match(text.trimmed());
        if (a.hasMatch())
            date = QDate(a.captured(1).toInt(), a.captured(3).toInt(), a.captured(4).toInt());
    }
    if (!date.isValid())
        return text;
    static const QRegularExpression klukka(QStringLiteral("[ T]([0-9]{2}:[0-9]{2})(?::[0-9]{2})?$"));
    const QRegularExpressionMatch m = klukka.match(text.trimmed());
    return m.hasMatch() ? shownDate(date) + u' ' + m.captured(1) : shownDate(date);
}

QString SmidaDagsetningu(const QString &day, const QString &month, const QString &year,
                         const QDate &today)
{
    const QDate now = today.isValid() ? today : QDate::currentDate();
    QString date = LagaDagsetningu(now.toString(QStringLiteral("MMddyyyy")));
    completePart(date, 2, day);
    completePart(date, 0, month);
    if (blankTrimmed(year).size() == 4)
        overwrite(date, 4, 4, year);
    return LagaManadardag(date);
}

QString LagaManadardag(const QString &mmddyyyy)
{
    const int month = valueOf(mmddyyyy.mid(0, 2));
    const int day = valueOf(mmddyyyy.mid(2, 2));
    const int year = valueOf(mmddyyyy.mid(4, 4));
    QString out = mmddyyyy;
    const bool february = month == 2 && (day == 29 || day == 30 || day == 31);
    if (february)
        overwrite(out, 2, 2, isLeapYear(year) ? QStringLiteral("29") : QStringLiteral("28"));
    else if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11))
        overwrite(out, 2, 2, QStringLiteral("30"));
    return out;
}

QString SmidaRodunarlykil(const QString &name)
{
    QString key = name;
    for (QChar &c : key) {
        switch (c.unicode()) {
        case 0x00DE: c = QLatin1Char(']'); break; // Þ
        case 0x00C6: c = QLatin1Char('^'); break; // Æ
        case 0x00D6: c = QLatin1Char('_'); break; // Ö
        case 0x00C1: c = QLatin1Char('A'); break; // Á
        case 0x00C9: c = QLatin1Char('E'); break; // É
        case 0x00D0: c = QLatin1Char('D'); break; // Ð
        case 0x00CD: c = QLatin1Char('I'); break; // Í
        case 0x00D3: c = QLatin1Char('O'); break; // Ó
        case 0x00DA: c = QLatin1Char('U'); break; // Ú
        case 0x00DD: c = QLatin1Char('Y'); break; // Ý
        default: break;
        }
    }
    return key;
}

QStringList SkiptaSkipanalinu(const QString &commandLine, int max)
{
    QStringList words;
    QString word;
    bool open = false;
    for (const QChar c : commandLine) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (open) {
                words << word;
                open = false;
            }
            continue;
        }
        if (!open) {
            if (words.size() >= max)
                return words;
            word.clear();
            open = true;
        }
        word += c;
    }
    if (open)
        words << word;
    return words;
}

QStringList SkiptaSkipanalinu(int max)
{
    const QStringList args = QCoreApplication::arguments();
    return SkiptaSkipanalinu(args.mid(1).join(QLatin1Char(' ')), max);
}

bool ErSkraTil(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}
