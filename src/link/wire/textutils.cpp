#include "textutils.h"

#include "faerslur.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <charconv>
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


// Date texts are read by hand, not by patterns: lists show thousands of them. The
// digits are ASCII only.
bool isDigit(QStringView t, qsizetype i)
{
    return i < t.size() && t[i] >= u'0' && t[i] <= u'9';
}

bool isChar(QStringView t, qsizetype i, char16_t c)
{
    return i < t.size() && t[i] == c;
}

// How many digits stand from i on.
qsizetype digitRun(QStringView t, qsizetype i)
{
    qsizetype n = 0;
    while (isDigit(t, i + n))
        ++n;
    return n;
}

int digitsValue(QStringView t, qsizetype i, qsizetype n)
{
    int v = 0;
    for (qsizetype k = i; k < i + n; ++k)
        v = v * 10 + (t[k].unicode() - u'0');
    return v;
}

// A text holding half a surrogate pair is no date at all.
bool wellFormed(QStringView t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate())
            ++i;
        else
            return false;
    }
    return true;
}

// "hh:mm" or "hh:mm:ss" from i to the end of t; false for anything else. *exists
// whether it is a time of day (hours to 23, minutes and seconds to 59).
bool timeToEnd(QStringView t, qsizetype i, bool *exists)
{
    const qsizetype n = t.size() - i;
    if ((n != 5 && n != 8) || !isDigit(t, i) || !isDigit(t, i + 1) || !isChar(t, i + 2, u':') || !isDigit(t, i + 3)
        || !isDigit(t, i + 4))
        return false;
    if (n == 8 && (!isChar(t, i + 5, u':') || !isDigit(t, i + 6) || !isDigit(t, i + 7)))
        return false;
    *exists = digitsValue(t, i, 2) < 24 && digitsValue(t, i + 3, 2) < 60 && (n == 5 || digitsValue(t, i + 6, 2) < 60);
    return true;
}

// Day and month of one or two digits from i, then sep: the length of the digits, or 0.
qsizetype partBefore(QStringView t, qsizetype i, QStringView sep)
{
    const qsizetype n = digitRun(t, i);
    if (n != 1 && n != 2)
        return 0;
    const QStringView after = t.sliced(i + n);
    return after.size() >= sep.size() && std::equal(sep.begin(), sep.end(), after.begin()) ? n : 0;
}

// A calendar date as read, before it is known to exist.
struct DayMonthYear
{
    int year = 0, month = 0, day = 0;
    // As QDate::isValid for the years of four digits: the Gregorian calendar, no year 0.
    Q_ALWAYS_INLINE bool exists() const
    {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (year < 1 || month < 1 || month > 12 || day < 1)
            return false;
        return day <= kDays[month - 1] || (month == 2 && day == 29 && isLeapYear(year));
    }
};

// The forms lesaDagsetningu reads (on a trimmed, well-formed text): true when t has one
// of them, *date then its parts (a day that does not exist kept as read, an hour that
// does not exist making all parts 0).
bool readDateForms(QStringView t, DayMonthYear *date)
{
    const qsizetype first = digitRun(t, 0);
    bool timeExists = true;
    if (first == 1 || first == 2) {
        // Day, any one character that is no digit, month, the same character, year.
        if (first == t.size())
            return false;
        const QStringView sep = t.sliced(first, t[first].isHighSurrogate() ? 2 : 1);
        const qsizetype m = first + sep.size();
        const qsizetype mLen = partBefore(t, m, sep);
        const qsizetype y = m + mLen + sep.size();
        if (mLen == 0 || digitRun(t, y) != 4)
            return false;
        if (y + 4 < t.size() && !(t[y + 4] == u' ' && timeToEnd(t, y + 5, &timeExists)))
            return false;
        if (timeExists)
            *date = {digitsValue(t, y, 4), digitsValue(t, m, mLen), digitsValue(t, 0, first)};
        return true;
    }
    if (first == 4 && isChar(t, 4, u'-')) {
        // Year first with "-", a time of day after a blank or "T".
        const qsizetype mLen = partBefore(t, 5, u"-");
        const qsizetype d = 5 + mLen + 1;
        const qsizetype dLen = digitRun(t, d);
        if (mLen == 0 || dLen < 1 || dLen > 2)
            return false;
        const qsizetype end = d + dLen;
        if (end < t.size() && !((t[end] == u' ' || t[end] == u'T') && timeToEnd(t, end + 1, &timeExists)))
            return false;
        if (timeExists)
            *date = {digitsValue(t, 0, 4), digitsValue(t, 5, mLen), digitsValue(t, d, dLen)};
        return true;
    }
    if (first == 8 && t.size() == 8) {
        *date = {digitsValue(t, 4, 4), digitsValue(t, 2, 2), digitsValue(t, 0, 2)};
        return true;
    }
    return false;
}

// The year first with "." or "/" as lists write it ("2024.03.01"), anything after a
// blank; all parts 0 for another form.
DayMonthYear yearFirstDate(QStringView t)
{
    if (digitRun(t, 0) != 4 || !(isChar(t, 4, u'.') || isChar(t, 4, u'/')))
        return {};
    const qsizetype mLen = partBefore(t, 5, t.sliced(4, 1));
    const qsizetype d = 5 + mLen + 1;
    const qsizetype dLen = digitRun(t, d);
    if (mLen == 0 || dLen < 1 || dLen > 2 || (d + dLen < t.size() && t[d + dLen] != u' '))
        return {};
    return {digitsValue(t, 0, 4), digitsValue(t, 5, mLen), digitsValue(t, d, dLen)};
}

// The "hh:mm" of a time of day ending t after a blank or "T" ("hh:mm:ss" too); empty
// when t ends otherwise.
QStringView endingTime(QStringView t)
{
    const auto hhmm = [&](qsizetype i) {
        return isDigit(t, i) && isDigit(t, i + 1) && isChar(t, i + 2, u':') && isDigit(t, i + 3) && isDigit(t, i + 4);
    };
    const auto blankOrT = [&](qsizetype i) { return t[i] == u' ' || t[i] == u'T'; };
    const qsizetype n = t.size();
    if (n >= 9 && blankOrT(n - 9) && hhmm(n - 8) && isChar(t, n - 3, u':') && isDigit(t, n - 2) && isDigit(t, n - 1))
        return t.sliced(n - 8, 5);
    if (n >= 6 && blankOrT(n - 6) && hhmm(n - 5))
        return t.sliced(n - 5, 5);
    return {};
}

// A text written as a number ("1e-400", "-0.5E-999": a sign, digits with at most one
// point, an exponent) whose value lies nearer 0 than a double can hold.
bool underflows(const QString &t)
{
    QByteArray b = t.toLatin1();
    if (b.startsWith('+') && b.size() > 1 && b.at(1) != '-' && b.at(1) != '+')
        b.remove(0, 1);
    double v = 0;
    const char *const end = b.constData() + b.size();
    const std::from_chars_result r = std::from_chars(b.constData(), end, v, std::chars_format::general);
    return r.ptr == end && r.ec == std::errc::result_out_of_range;
}

char16_t *putDigits(char16_t *out, int value, int width)
{
    for (int k = width - 1; k >= 0; --k, value /= 10)
        out[k] = char16_t(u'0' + value % 10);
    return out + width;
}

} // namespace

namespace korvall {

QStringView whiteTrimmedEnds(QStringView text)
{
    // Blanks, the usual white space of a field, taken off here.
    const QStringView blank = blankTrimmed(text);
    if (blank.isEmpty() || (!mayBeWhiteSpace(blank.front().unicode()) && !mayBeWhiteSpace(blank.back().unicode())))
        return blank;
    return blank.trimmed();
}

FieldNumber fieldNumber(const QString &field)
{
    const QString t = field.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v))
        return {FieldNumber::Number, v};
    // Qt gives an infinity and a failure for a number past a double's range ("inf"
    // and "nan" written out convert, and are no numbers of a field).
    if (!ok && std::isinf(v))
        return {FieldNumber::TooLarge, v};
    // And 0 and a failure for one nearer 0 than a double can hold ("1e-400"): still
    // a number written as numbers are, and 0 is the nearest a double comes to it.
    if (!ok && v == 0 && underflows(t))
        return {FieldNumber::Number, 0.0};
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

qsizetype shownDateInto(QStringView text, char16_t *out)
{
    const QStringView t = whiteTrimmed(text);
    if (t.size() == 10) {
        // The forms lists mostly hold, "dd.mm.yyyy" with any one separator and
        // "yyyy-mm-dd", shown straight from their digits.
        const char16_t *c = t.utf16();
        const auto digit = [c](int i) { return unsigned(c[i] - u'0') < 10; };
        const auto two = [c](int i) { return (c[i] - u'0') * 10 + (c[i + 1] - u'0'); };
        const auto shown = [out](const char16_t *day, const char16_t *month,
                                 const char16_t *year) __attribute__((always_inline)) {
            out[0] = day[0];
            out[1] = day[1];
            out[2] = out[5] = u'.';
            out[3] = month[0];
            out[4] = month[1];
            for (int k = 0; k < 4; ++k)
                out[6 + k] = year[k];
            return qsizetype(10);
        };
        const bool yearDigits = digit(6) && digit(7) && digit(8) && digit(9);
        if (digit(0) && digit(1) && !digit(2) && c[2] == c[5] && !QChar::isSurrogate(c[2]) && digit(3) && digit(4)
            && yearDigits)
            return DayMonthYear{two(6) * 100 + two(8), two(3), two(0)}.exists() ? shown(c, c + 3, c + 6) : 0;
        if (c[4] == u'-' && c[7] == u'-' && digit(0) && digit(1) && digit(2) && digit(3) && digit(5) && digit(6)
            && digit(8) && digit(9))
            return DayMonthYear{two(0) * 100 + two(2), two(5), two(8)}.exists() ? shown(c + 8, c + 5, c) : 0;
    }
    if (!wellFormed(t))
        return 0;
    DayMonthYear date;
    if (!readDateForms(t, &date) || !date.exists())
        date = yearFirstDate(t);
    if (!date.exists())
        return 0;
    // The year was read from four digits.
    char16_t *p = putDigits(out, date.day, 2);
    *p++ = u'.';
    p = putDigits(p, date.month, 2);
    *p++ = u'.';
    p = putDigits(p, date.year, 4);
    const QStringView time = endingTime(t);
    if (!time.isEmpty()) {
        *p++ = u' ';
        p = std::copy(time.utf16(), time.utf16() + time.size(), p);
    }
    return p - out;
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
    const QStringView t = QStringView(text).trimmed();
    DayMonthYear date;
    if (!wellFormed(t) || !readDateForms(t, &date) || !date.exists())
        return QDate();
    return QDate(date.year, date.month, date.day);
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
    char16_t shown[korvall::kShownDateRoom];
    const qsizetype n = korvall::shownDateInto(text, shown);
    return n > 0 ? QString(reinterpret_cast<const QChar *>(shown), n) : text;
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
