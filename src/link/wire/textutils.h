#pragma once
// Field, text, number and date routines on the road between the controls and the
// server. None of them sends a request. A blank is the space character only.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace korvall {
// The text without its leading and trailing blanks.
inline QStringView blankTrimmed(QStringView text)
{
    const char16_t *b = text.utf16();
    const char16_t *e = b + text.size();
    while (b < e && *b == u' ')
        ++b;
    while (e > b && e[-1] == u' ')
        --e;
    return QStringView(b, e - b);
}
// The text without white space at its ends, exactly as QStringView::trimmed() takes
// it, without the call for the usual field whose ends are plainly no blanks (a blank is
// at most a space, U+0085, U+00A0 or a character past Latin-1).
inline bool mayBeWhiteSpace(char16_t c)
{
    return c <= u' ' || c == 0x85 || c == 0xa0 || c >= 0x100;
}
// whiteTrimmed of a text with white space, or what may be, at an end.
QStringView whiteTrimmedEnds(QStringView text);
Q_ALWAYS_INLINE QStringView whiteTrimmed(QStringView text)
{
    // Taken where it is read: most fields are this.
    const qsizetype n = text.size();
    if (n == 0 || (!mayBeWhiteSpace(text.utf16()[0]) && !mayBeWhiteSpace(text.utf16()[n - 1])))
        return text;
    return whiteTrimmedEnds(text);
}

// A field read as a number as every conversion of a field reads one: white space at
// its ends dropped, then the whole text a number. A number too large for a double is
// still a number, one too large: its conversion overflows, it is no wrong type. One
// too near 0 for a double ("1e-400") is read as 0. "inf", "nan" and their like are
// no numbers.
struct FieldNumber
{
    enum Kind { NotANumber, Number, TooLarge } kind = NotANumber;
    double value = 0;
};
FieldNumber fieldNumber(const QString &field);

// The run-time error of a field that did not convert to a number in [lowest, highest]:
// 6 "Overflow" for a number past the range (of any length), 13 "Type mismatch" for a
// text that is no number.
struct ConversionFault
{
    int number = 13;
    QString description;
};
ConversionFault conversionFault(const QString &field, double lowest, double highest);

// shownDate(text) written into out, which has room for kShownDateRoom characters: the
// length written, 0 when the text is no date (shownDate keeps such a text as it is).
// Lists show thousands of dates without a string of their own for each.
inline constexpr qsizetype kShownDateRoom = 16;
qsizetype shownDateInto(QStringView text, char16_t *out);
} // namespace korvall

// Field n (from 1) of a separated line, blanks trimmed; empty outside the pieces.
// The flag changes nothing.
QString FaSvid(const QString &line, int n, const QString &separator = QStringLiteral(";"),
               bool flag = false);

// Field n untrimmed. reuse false: splits line and keeps the split; reuse true: line
// is ignored and field n comes from the last kept split (many fields of one long
// reply line without splitting it again).
QString FaSvidOsnyrt(const QString &line, int n, const QString &separator = QStringLiteral(";"),
                     bool reuse = false);

// Free text for a request: the first ";" becomes a blank, every further one ","; a
// tab, CR, LF or NUL becomes a blank (a CR LF pair one blank). Cleans the caller's
// text in place and returns it.
QString FjarlaegjaSemikommur(QString &text);

// Drops a leading character that is not a digit 0-9 (once), in place; returns it.
QString HreinsaNumer(QString &text);

// The text without any occurrence of c.
QString FjarlaegjaTakn(const QString &text, QChar c);

// Decimal point and comma: only the first one is turned.
QString BreytaPunktiIKommu(const QString &number);
QString BreytaKommuIPunkt(const QString &number);
// As BreytaPunktiIKommu; the empty text gives "0,0".
QString BreytaIKommutolu(const QString &number);

// Every "/" overwritten by the first character of gDateSign (unless it is "/" or empty).
QString LagaDagsetningu(const QString &date);

// The calendar date of a date text as the server writes it or a user types it, blanks
// around it dropped:
// - day, month and year, the day and month of one or two digits, the year of four,
//   with any one separator that is not a digit written twice ("01.02.2001", "1/2/2001",
//   "01-02-2001");
// - year first with "-" ("2001-02-01", "2001-2-1");
// - the eight digits "ddmmyyyy";
// a time of day "hh:mm" or "hh:mm:ss" may follow either dated form after a blank (after
// "T" too when the year is first) and is dropped. Invalid for the empty text, any other
// form, a day that does not exist and an hour that does not exist.
QDate lesaDagsetningu(const QString &text);

// The one way a date is shown to the user, the register's: "dd.mm.yyyy", and
// "dd.mm.yyyy hh:mm" with a time of day; empty for an invalid date.
QString shownDate(const QDate &date);
QString shownDateTime(const QDateTime &when);
// A date text as the server writes it (any form lesaDagsetningu reads, or the year
// first with "." or "/") shown so, its time of day kept when it has one; a text that
// is no date stays as it is.
QString shownDate(const QString &text);

// Completes the day, month and year parts of a typed date into "mmddyyyy" from
// today (an invalid `today` means the current date), then clamps the day.
QString SmidaDagsetningu(const QString &day, const QString &month, const QString &year,
                         const QDate &today = QDate());

// "mmddyyyy" with a day past the month's end pulled back to it (29, 30 and 31 of
// February by the calendar's leap-year rule; 31 of the 30-day months). Nothing else
// is corrected.
QString LagaManadardag(const QString &mmddyyyy);

// The search key of an upper-cased name: Þ Æ Ö sort after Z, accents and Ð drop.
QString SmidaRodunarlykil(const QString &name);

// The words of the program's command line (blanks and tabs separate; quotes are
// plain characters), at most max of them.
QStringList SkiptaSkipanalinu(int max = 10);
QStringList SkiptaSkipanalinu(const QString &commandLine, int max);

// True when path names a file that can be opened for reading.
bool ErSkraTil(const QString &path);
