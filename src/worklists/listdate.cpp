#include "listdate.h"

#include "textutils.h"

#include <QDate>

#include <algorithm>

namespace korvall {

namespace {

// A day of the calendar (as QDate has it) in a year of four digits.
bool calendarDay(int year, int month, int day)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] || (month == 2 && day == 29 && leap);
}

// The date as the list shows it ("2024/03/05"), 0 characters for no date.
qsizetype writeDate(int year, int month, int day, char16_t *out)
{
    if (!calendarDay(year, month, day))
        return 0;
    char16_t *p = out;
    *p++ = char16_t(u'0' + year / 1000);
    *p++ = char16_t(u'0' + year / 100 % 10);
    *p++ = char16_t(u'0' + year / 10 % 10);
    *p++ = char16_t(u'0' + year % 10);
    *p++ = u'/';
    *p++ = char16_t(u'0' + month / 10);
    *p++ = char16_t(u'0' + month % 10);
    *p++ = u'/';
    *p++ = char16_t(u'0' + day / 10);
    *p++ = char16_t(u'0' + day % 10);
    return 10;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int digits(const char16_t *p, int n)
{
    int v = 0;
    for (int k = 0; k < n; ++k)
        v = v * 10 + (p[k] - u'0');
    return v;
}

// A field of the form the lists are sent ("2024-03-05", nothing around it) read as
// the digit groups below read it, without their scan.
bool plainDate(QStringView f, int *year, int *month, int *day)
{
    if (f.size() != 10)
        return false;
    const char16_t *p = f.utf16();
    for (int k : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(p[k]))
            return false;
    if (p[4] != u'-' || p[7] != u'-')
        return false;
    *year = digits(p, 4);
    *month = digits(p + 5, 2);
    *day = digits(p + 8, 2);
    return true;
}

} // namespace

qsizetype writeListDate(QStringView field, char16_t *out)
{
    // Digit groups of the date: year first ("2024-03-05", "2024/3/5", "20240305")
    // or last ("05.03.2024"); a time after it is ignored.
    const QStringView f = whiteTrimmed(field);
    int year, month, day;
    if (plainDate(f, &year, &month, &day)) {
        // Its digits are the shown ones: copied, not written again from the numbers.
        if (!calendarDay(year, month, day))
            return 0;
        const char16_t *p = f.utf16();
        std::copy(p, p + 10, out);
        out[4] = out[7] = u'/';
        return 10;
    }
    int groups[3] = {0, 0, 0};
    int lens[3] = {0, 0, 0};
    int g = 0;
    qsizetype i = 0;
    if (f.size() >= 8 && f.left(8).toInt() > 0 && (f.size() == 8 || !f.at(8).isDigit())) {
        groups[0] = f.left(4).toInt();
        groups[1] = f.mid(4, 2).toInt();
        groups[2] = f.mid(6, 2).toInt();
        lens[0] = 4;
        g = 3;
    } else {
        while (i < f.size() && g < 3) {
            if (!f.at(i).isDigit())
                break;
            int v = 0, len = 0;
            while (i < f.size() && f.at(i).isDigit() && len < 5) {
                v = v * 10 + f.at(i).digitValue();
                ++i;
                ++len;
            }
            groups[g] = v;
            lens[g] = len;
            ++g;
            if (g < 3) {
                if (i >= f.size() || !(f.at(i) == u'-' || f.at(i) == u'.' || f.at(i) == u'/'))
                    break;
                ++i;
            }
        }
    }
    if (g != 3)
        return 0;
    if (lens[0] == 4) {
        year = groups[0];
        month = groups[1];
        day = groups[2];
    } else if (lens[2] == 4) {
        day = groups[0];
        month = groups[1];
        year = groups[2];
    } else {
        return 0;
    }
    return writeDate(year, month, day, out);
}

QString listDate(QStringView field)
{
    char16_t text[10];
    const qsizetype n = writeListDate(field, text);
    return n ? QString(reinterpret_cast<const QChar *>(text), n) : QString();
}

} // namespace korvall
