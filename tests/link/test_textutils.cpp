/*
 * Checks the helpers that cut, clean and rewrite text: fields of a line, free text and numbers,
 * decimal signs, dates, sort keys, command-line words and a file test. Most tests run a table of
 * inputs and expected outputs through one or two functions, with no server or fixture. Date
 * reading is also compared with a second reading by regular expressions over a large generated set
 * of texts. State outlives a call in two places, the store of the last split line and the global
 * gDateSign, so the order of calls matters in the tests that use them.
 */
#include "faerslur.h"
#include "textutils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Decodes the literals as UTF-8, so that a letter such as "Þ" reaches the helpers as one character
// and not as two bytes.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

// Fields count from 1, and a number of 0, below 0 or past the end gives an empty text. The line
// "a;b;" has an empty third field after its last separator and no fourth; both read the same.
// FaSvid trims blanks but not tabs, while FaSvidOsnyrt leaves the field as it stands.
TEST(Fields, CutAtEverySeparator)
{
    struct Case
    {
        const char *line;
        int n;
        const char *sep;
        const char *trimmed;
        const char *untrimmed;
    };
    const Case cases[] = {
        {"12;Laugavegur ; 3;", 1, ";", "12", "12"},
        {"12;Laugavegur ; 3;", 2, ";", "Laugavegur", "Laugavegur "},
        {"12;Laugavegur ; 3;", 3, ";", "3", " 3"},
        {"12;Laugavegur ; 3;", 4, ";", "", ""},
        {"12;Laugavegur ; 3;", 5, ";", "", ""},
        {"12;Laugavegur ; 3;", 0, ";", "", ""},
        {"12;Laugavegur ; 3;", -1, ";", "", ""},
        {"411|449", 2, "|", "449", "449"},
        {"a;b;", 3, ";", "", ""},
        {"a;b;", 4, ";", "", ""},
        {"", 1, ";", "", ""},
        {" x ;y", 1, ";", "x", " x "},
        {"\tx\t;y", 1, ";", "\tx\t", "\tx\t"},     // tabs are not blanks
        {"a<>b<>c", 3, "<>", "c", "c"},           // a separator of two characters
        {"aXbxc", 2, "x", "c", "c"},              // case counts
        {"aXbxc", 1, "x", "aXb", "aXb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.line) + " / " + std::to_string(c.n));
        EXPECT_EQ(FaSvid(u(c.line), c.n, u(c.sep)), u(c.trimmed));
        EXPECT_EQ(FaSvidOsnyrt(u(c.line), c.n, u(c.sep)), u(c.untrimmed));
    }
    // Without a third argument the separator is ";".
    EXPECT_EQ(FaSvid(u("1;2"), 2), u("2"));
}

// With true as the last argument FaSvidOsnyrt ignores the line it is given and reads from the line
// it split last. The calls therefore build on each other and can't be reordered.
TEST(Fields, ReuseReadsTheLastSplitLine)
{
    EXPECT_EQ(FaSvidOsnyrt(u("a; b ;c ;d"), 1), u("a"));
    EXPECT_EQ(FaSvid(u("x;y;z"), 3), u("z")); // FaSvid keeps out of the store
    // The given line has only two fields; "c " is the third field of "a; b ;c ;d", with its blank
    // kept.
    EXPECT_EQ(FaSvidOsnyrt(u("anything;else"), 3, u(";"), true), u("c "));
    EXPECT_EQ(FaSvidOsnyrt(QString(), 2, u(";"), true), u(" b "));
    EXPECT_EQ(FaSvidOsnyrt(QString(), 9, u(";"), true), QString());
    // The store takes the separator of the split.
    FaSvidOsnyrt(u("1|2;3"), 1, u("|"));
    // The stored line was cut at "|" into "1" and "2;3", so the ";" passed here cuts nothing.
    EXPECT_EQ(FaSvidOsnyrt(QString(), 2, u(";"), true), u("2;3"));
    // Splitting an empty line also replaces the store, so the old "1" is gone afterwards.
    FaSvidOsnyrt(QString(), 1);
    EXPECT_EQ(FaSvidOsnyrt(QString(), 1, u(";"), true), QString());
}

TEST(FreeText, CleaningInPlace)
{
    // The first semicolon becomes a blank and the second a comma, so the text keeps its length:
    // "a;;b" gives "a ,b".
    const std::pair<const char *, const char *> semicolons[] = {
        {"a;b;c", "a b,c"}, {";;", " ,"}, {";", " "}, {"a;;b", "a ,b"}, {"abc", "abc"}, {"", ""}};
    for (const auto &[in, out] : semicolons) {
        QString text = u(in);
        // The function both returns the cleaned text and changes its argument, so each is checked.
        EXPECT_EQ(FjarlaegjaSemikommur(text), u(out)) << in;
        EXPECT_EQ(text, u(out)) << in;
    }
    // At most one leading character is dropped, and only when it is no digit: "AB12" keeps its B,
    // and "-5" loses its sign.
    const std::pair<const char *, const char *> numbers[] = {
        {"L123456", "123456"}, {"123456", "123456"}, {"", ""}, {" 12", "12"},
        {"AB12", "B12"},       {"-5", "5"},          {"5", "5"}, {"Þ1", "1"}};
    for (const auto &[in, out] : numbers) {
        QString text = u(in);
        EXPECT_EQ(HreinsaNumer(text), u(out)) << in;
        EXPECT_EQ(text, u(out)) << in;
    }
    // Here each occurrence goes, inside the text as well as at its start.
    EXPECT_EQ(FjarlaegjaTakn(u("  12 3"), QLatin1Char(' ')), u("123"));
    EXPECT_EQ(FjarlaegjaTakn(u("11X"), QLatin1Char('1')), u("X"));
    EXPECT_EQ(FjarlaegjaTakn(u("  "), QLatin1Char(' ')), QString());
}

TEST(DecimalSign, OnlyTheFirstIsTurned)
{
    EXPECT_EQ(BreytaPunktiIKommu(u("1.234.5")), u("1,234.5"));
    EXPECT_EQ(BreytaPunktiIKommu(u("7")), u("7"));
    EXPECT_EQ(BreytaPunktiIKommu(QString()), QString());
    EXPECT_EQ(BreytaKommuIPunkt(u("12,5")), u("12.5"));
    EXPECT_EQ(BreytaKommuIPunkt(u("1,2,3")), u("1.2,3"));
    // An empty text becomes a zero with a decimal comma, but a whole number such as "7" gets no
    // decimals added.
    EXPECT_EQ(BreytaIKommutolu(QString()), u("0,0"));
    EXPECT_EQ(BreytaIKommutolu(u("7")), u("7"));
    EXPECT_EQ(BreytaIKommutolu(u("7.25")), u("7,25"));
}

TEST(Dates, DateSign)
{
    // The sign is global, so it is put back at the end. The checks are EXPECT, which goes on after
    // a failure; an ASSERT would return before the restore.
    const QString saved = gDateSign;
    gDateSign = u("-");
    EXPECT_EQ(LagaDagsetningu(u("1/2/3")), u("1-2-3"));
    gDateSign = u("/");
    EXPECT_EQ(LagaDagsetningu(u("1/2/3")), u("1/2/3"));
    gDateSign = u(".");
    EXPECT_EQ(LagaDagsetningu(u("12/11/2026")), u("12.11.2026"));
    // With no sign set the slashes stay. With a sign of two characters only the first is used, as
    // the next case shows.
    gDateSign = QString();
    EXPECT_EQ(LagaDagsetningu(u("12/11/2026")), u("12/11/2026"));
    gDateSign = u(".-");
    EXPECT_EQ(LagaDagsetningu(u("1/2")), u("1.2"));
    gDateSign = saved;
}

TEST(Dates, CompletingATypedDate)
{
    // Passed in, so that the table doesn't depend on the clock. Missing parts are filled from it:
    // day "7" alone gives 7 December 2026.
    const QDate today(2026, 12, 11);
    struct Case
    {
        const char *day, *month, *year, *result;
    };
    // Results are written month, day, year. A day past the end of its month is pulled back, so 31
    // April gives "04302026", but month 13 is left as it is, and so is its day 45. A lone zero in
    // day or month becomes 01, while eight zeros are kept whole.
    const Case cases[] = {
        {"31", "4", "2026", "04302026"},
        {"30", "2", "2024", "02292024"},
        {"30", "2", "2023", "02282023"},
        {"7", "", "", "12072026"},
        {"7", "  ", "    ", "12072026"},
        {"12", "5", "26", "05122026"},      // a two-character year is not taken
        {"31", "11", "2026", "11302026"},
        {"31", "2", "2100", "02282100"},    // 2100 is no leap year
        {"31", "2", "2000", "02292000"},    // 2000 is
        {"29", "2", "2025", "02282025"},
        {"29", "2", "2024", "02292024"},
        {"00", "00", "0000", "00000000"},   // eight zeros stay eight zeros
        {"0", "0", "", "01012026"},
        {"5", "3", "2027", "03052027"},
        {"123", "3", "2027", "03112027"},   // three characters: today's day
        {"45", "13", "2026", "13452026"},   // no other correction
        {"31", "12", "1999", "12311999"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SmidaDagsetningu(u(c.day), u(c.month), u(c.year), today), u(c.result))
            << c.day << "/" << c.month << "/" << c.year;
    // Without a fourth argument the missing parts come from the current date.
    EXPECT_EQ(SmidaDagsetningu(QString(), QString(), QString()),
              QDate::currentDate().toString(QStringLiteral("MMddyyyy")));
}

TEST(Dates, ClampingTheDay)
{
    // The texts are month, day, year. February follows the century rule: 1900 and 2100 end on the
    // 28th, 2000 on the 29th. A day that fits its month is unchanged, and eight zeros pass
    // through.
    const std::pair<const char *, const char *> cases[] = {
        {"02311900", "02281900"}, {"02302100", "02282100"}, {"02292000", "02292000"},
        {"02292024", "02292024"}, {"02292023", "02282023"}, {"06312026", "06302026"},
        {"07312026", "07312026"}, {"09302026", "09302026"}, {"02282023", "02282023"},
        {"00000000", "00000000"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(LagaManadardag(u(in)), u(out)) << in;
}

TEST(Dates, ReadingADate)
{
    struct Case
    {
        const char *text;
        QDate date; // invalid: refused
    };
    const QDate feb1(2001, 2, 1);
    // Refusal is an invalid QDate, and two invalid dates compare equal, so QDate() matches
    // whatever the reason for the refusal. A time of day is checked although it is not returned:
    // "25:00" refuses the whole text. "T" before the time is taken only after a year-first date.
    const Case cases[] = {
        {"01.02.2001", feb1},
        {"1.2.2001", feb1},
        {"01/02/2001", feb1},
        {"1/2/2001", feb1},
        {"01-02-2001", feb1},
        {"1 2 2001", feb1},
        {" 01.02.2001\t", feb1},
        {"01.02.2001 14:07", feb1},
        {"01/02/2001 14:07:00", feb1},
        {"2001-02-01", feb1},
        {"2001-2-1", feb1},
        {"2001-02-01 14:07:00", feb1},
        {"2001-02-01T14:07:00", feb1},
        {"2001-02-01 14:07", feb1},
        {"01022001", feb1},           // day first, as the other day-first forms
        {"29.02.2024", QDate(2024, 2, 29)},
        {"", QDate()},
        {"   ", QDate()},
        {"31.02.2001", QDate()},      // no such day
        {"29.02.2023", QDate()},
        {"01132001", QDate()},        // no thirteenth month
        {"01.13.2001", QDate()},
        {"01.02/2001", QDate()},      // two separators
        {"01.02.01", QDate()},        // a two-digit year
        {"001.02.2001", QDate()},
        {"1.2.+2001", QDate()},
        {"1.2.-2001", QDate()},
        {"2001/02/01", QDate()},      // year first only with "-"
        {"0102200", QDate()},
        {"010220011", QDate()},
        {"01.02.2001 25:00", QDate()}, // no such hour
        {"01.02.2001 9:05", QDate()},
        {"01.02.2001 14", QDate()},
        {"01.02.2001T14:07", QDate()},
        {"01.02.2001.", QDate()},
        {"febrúar 2001", QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lesaDagsetningu(u(c.text)), c.date) << c.text;
}

// Every date the user reads takes one form, whatever form the server wrote it in; a
// time of day stays (without its seconds); what is no date stays as it was.
TEST(Dates, TheShownForm)
{
    // More is shown than lesaDagsetningu reads: year first with "." or "/" is accepted here too,
    // as in "2024/03/01".
    const struct
    {
        const char *text, *shown;
    } cases[] = {
        {"12/06/2019", "12.06.2019"},
        {"12.06.2019", "12.06.2019"},
        {"1/6/2019", "01.06.2019"},
        {"2019-06-12", "12.06.2019"},
        {"2024.03.01", "01.03.2024"},
        {"2024/03/01", "01.03.2024"},
        {"12062019", "12.06.2019"},
        {"05/03/2024 14:07", "05.03.2024 14:07"},
        {"2024-03-05T14:07:33", "05.03.2024 14:07"},
        {"", ""},
        {"31.02.2019", "31.02.2019"},
        {"2024.13.01", "2024.13.01"},
        {"Í vinnslu", "Í vinnslu"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shownDate(u(c.text)), u(c.shown)) << c.text;
    EXPECT_EQ(shownDate(QDate(2026, 12, 14)), "14.12.2026");
    EXPECT_EQ(shownDate(QDate()), "");
    // The seconds are cut, not rounded: 14:07:59 stays 14:07.
    EXPECT_EQ(shownDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 59))), "05.03.2024 14:07");
}

namespace {

// Date texts read by patterns: the reading every hand-written reader of dates must
// agree with, character for character.
QDate datePatterns(const QString &text)
{
    // The second separator must repeat the first, whatever non-digit it is, so "01.02/2001"
    // doesn't match. Group 5 is the time of day, empty when there is none.
    static const QRegularExpression dagurFyrst(
        QStringLiteral("^([0-9]{1,2})(\\D)([0-9]{1,2})\\2([0-9]{4})(?: ([0-9]{2}:[0-9]{2}(?::[0-9]{2})?))?$"));
    static const QRegularExpression arFyrst(
        QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:[ T]([0-9]{2}:[0-9]{2}(?::[0-9]{2})?))?$"));
    static const QRegularExpression samfelld(QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{4})$"));
    // The patterns check only the digits of a time, so "25:00" gets through them and is refused
    // here. Five characters are read as hours and minutes, otherwise seconds are expected.
    const auto klukkaGild = [](const QString &timi) {
        return timi.isEmpty()
            || QTime::fromString(timi, timi.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"))
                   .isValid();
    };
    // No text fits two of the patterns: day first has a non-digit by its third character, year
    // first has "-" after four digits, and the last takes eight digits. So the order of the tries
    // doesn't affect the result. QDate itself turns 31 February or year 0 into an invalid date.
    const QString t = text.trimmed();
    QRegularExpressionMatch m = dagurFyrst.match(t);
    if (m.hasMatch())
        return klukkaGild(m.captured(5)) ? QDate(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt())
                                         : QDate();
    m = arFyrst.match(t);
    if (m.hasMatch())
        return klukkaGild(m.captured(4)) ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                                         : QDate();
    m = samfelld.match(t);
    return m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
}

QString shownDatePatterns(const QString &text)
{
    // Only the end or a blank may follow the date, so "2024.03.01T14:07" is not matched. Other
    // text after the blank is allowed: "2024.03.01 abc" is shown as "01.03.2024".
    static const QRegularExpression arFyrst(QStringLiteral("^([0-9]{4})([./])([0-9]{1,2})\\2([0-9]{1,2})(?=$| )"));
    // The seconds lie outside the captured group, which is how they drop out of the shown text.
    static const QRegularExpression klukka(QStringLiteral("[ T]([0-9]{2}:[0-9]{2})(?::[0-9]{2})?$"));
    QDate date = datePatterns(text);
    if (!date.isValid()) {
        const QRegularExpressionMatch a = arFyrst.match(text.trimmed());
        if (a.hasMatch())
            date = QDate(a.captured(1).toInt(), a.captured(3).toInt(), a.captured(4).toInt());
    }
    // Returns the text as it came, not the trimmed copy, so blanks around a text that is no date
    // survive.
    if (!date.isValid())
        return text;
    const QString shown = date.toString(QStringLiteral("dd.MM.yyyy"));
    const QRegularExpressionMatch m = klukka.match(text.trimmed());
    return m.hasMatch() ? shown + u' ' + m.captured(1) : shown;
}

// Date texts of every shape near the forms the server and the user write: each part
// of each length around its own, every kind of separator (the same twice or not), and
// a time of day, right or wrong, or other text after it.
QStringList dateShapes()
{
    const QStringList days{"", "1", "01", "001", "31", "29", "0", "00"};
    const QStringList months{"", "2", "02", "12", "13", "0", "002"};
    const QStringList years{"2001", "2024", "2000", "1900", "0001", "0000", "9999", "200", "20011"};
    // The two faces share the first half of their surrogate pair and differ in the second, so a
    // reader comparing single QChars could take them for the same separator. The patterns see two
    // different characters.
    const QList<QPair<QString, QString>> separators{
        {".", "."}, {"/", "/"}, {"-", "-"}, {" ", " "}, {"T", "T"}, {u("é"), u("é")}, {u("😀"), u("😀")},
        {"\n", "\n"}, {".", "/"}, {u("😀"), u("😃")}, {"", ""}};
    const QStringList ends{"", " 14:07", " 14:07:33", "T14:07", "T14:07:33", " 24:00", " 23:59:60", " 23:60",
                           " 9:05", " 14", " 14:07:3", " abc", " abc 14:07", "  14:07", "x", " 14:07 ", "\t",
                           u(" 14:07😀")};
    // The loops give 8 days, 7 months, 11 separator pairs, 9 years and 18 ends, each in two
    // orders: 199,584 texts. One more entry in a list multiplies through the others.
    QStringList shapes;
    for (const QString &d : days)
        for (const QString &m : months)
            for (const auto &[s1, s2] : separators)
                for (const QString &y : years)
                    for (const QString &e : ends) {
                        shapes << d + s1 + m + s2 + y + e; // day first
                        shapes << y + s1 + m + s2 + d + e; // year first
                    }
    for (const char *eight : {"01022001", "29022023", "31122024", "00000000", "0102200", "010220011", "01022001 14:07"})
        shapes << u(eight);
    // trimmed() also removes no-break, em and ideographic spaces, so a reader that strips only
    // plain blanks and tabs would differ here.
    shapes << u(" \t01.02.2001\u00a0") << u("\u200301.02.2001\u2003") << u("\u00a0 2024.03.01 14:07\u3000");
    // Halves of a surrogate pair alone: no pattern reads such a text.
    shapes << QString("01.02.2001") + QChar(0xd83d) << QChar(0xde00) + QString("01.02.2001")
           << QString("01") + QChar(0xd83d) + "02" + QChar(0xd83d) + "2001"
           << QString("2024.03.01 ") + QChar(0xdc00);
    return shapes;
}

} // namespace

// The dates read by hand read every shape exactly as the patterns read it, and show it
// in the same text.
TEST(Dates, EveryShapeReadAsThePatternsReadIt)
{
    const QStringList shapes = dateShapes();
    int dates = 0;
    for (const QString &text : shapes) {
        const QDate expected = datePatterns(text);
        // ASSERT stops at the first text that differs, which is named in the message, instead of
        // reporting thousands of alike failures.
        ASSERT_EQ(lesaDagsetningu(text), expected) << text.toStdString();
        ASSERT_EQ(shownDate(text), shownDatePatterns(text)) << text.toStdString();
        dates += expected.isValid();
    }
    // Two readers that refused everything would also agree, so a minimum of true dates is
    // required.
    EXPECT_GT(dates, 1000); // the shapes hold many true dates, not only refusals
}

// Þ, Æ and Ö become "]", "^" and "_", which follow Z in ASCII in that same order, so a plain
// comparison of keys sorts them last. Accented vowels lose their accent and Ð becomes D. A small
// "ö" is left alone, so the text must be in capitals beforehand.
TEST(SearchKey, IcelandicLettersSortAfterZ)
{
    EXPECT_EQ(SmidaRodunarlykil(u("ÞÓRSGATA")), u("]ORSGATA"));
    EXPECT_EQ(SmidaRodunarlykil(u("ÆGISSÍÐA")), u("^GISSIDA"));
    EXPECT_EQ(SmidaRodunarlykil(u("ÖLDUGATA")), u("_LDUGATA"));
    EXPECT_EQ(SmidaRodunarlykil(u("ÁÉÍÓÚÝ 12-A")), u("AEIOUY 12-A"));
    EXPECT_EQ(SmidaRodunarlykil(u("HÖFÐI ö")), u("H_FDI ö"));
}

TEST(CommandLine, WordsSplitAtBlanksAndTabs)
{
    EXPECT_EQ(SkiptaSkipanalinu(u("  /debug   /udo "), 10), (QStringList{"/debug", "/udo"}));
    EXPECT_EQ(SkiptaSkipanalinu(u("a\tb \t c"), 10), (QStringList{"a", "b", "c"}));
    // Quotes don't hold words together; they stay as ordinary characters.
    EXPECT_EQ(SkiptaSkipanalinu(u("\"a b\""), 10), (QStringList{"\"a", "b\""}));
    EXPECT_TRUE(SkiptaSkipanalinu(u("   "), 10).isEmpty());
    EXPECT_TRUE(SkiptaSkipanalinu(QString(), 10).isEmpty());
    // Words past the limit are dropped, not joined to the last one taken.
    const QString twelve = u("1 2 3 4 5 6 7 8 9 10 11 12");
    EXPECT_EQ(SkiptaSkipanalinu(twelve, 10), twelve.split(' ').mid(0, 10));
    EXPECT_EQ(SkiptaSkipanalinu(twelve, 2), (QStringList{"1", "2"}));
}

TEST(FileTest, OnlyReadableFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("til.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is left empty, so the test below shows that a file of no bytes still counts, while
    // a directory that exists does not.
    f.close();
    EXPECT_TRUE(ErSkraTil(file));
    EXPECT_FALSE(ErSkraTil(dir.path()));
    EXPECT_FALSE(ErSkraTil(dir.filePath(QStringLiteral("engin.txt"))));
    EXPECT_FALSE(ErSkraTil(QString()));
}
