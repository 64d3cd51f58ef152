// The query's reply read into heads and rows, the text of a failed query, and the
// numbers of a result read and written the Icelandic way.
#include "fyrirspurn.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace kr = korvall::reports;

namespace {

// Heads "|"-joined, then each row "key=cells".
QStringList read(const QStringList &lines, const QStringList &oldHeads = {})
{
    // A fresh result, so the count of columns still has its starting value when the first line is
    // read.
    kr::Nidurstada n;
    // Old heads get right alignment and a tag, which a new head line must drop and a reply without
    // one must keep. They go straight into hausar and set no column count, so "x;1;2" after them
    // still gives "0K=1".
    for (const QString &h : oldHeads)
        n.hausar.append(kr::Dalkhaus{h, true, QStringLiteral("INT")});
    for (const QString &line : lines)
        n.lesaLinu(line);
    QStringList heads;
    // A plain head shows as its text alone; "A>INT" is a right-aligned head tagged INT.
    for (const kr::Dalkhaus &h : n.hausar)
        heads << h.texti + (h.haegri ? QStringLiteral(">") : QString()) + h.tag;
    // The heads take the first entry even when there are none, so no lines at all give a list of
    // one empty text and not an empty list.
    QStringList out{heads.join(u'|')};
    // Joining keeps empty cells countable: "0K=1||" is a row of three cells whose last two are
    // empty.
    for (size_t r = 0; r < n.rodir.size(); ++r)
        out << kr::rodarlykill(int(r)) + u'=' + n.rodir[r].reitir.join(u'|');
    return out;
}

TEST(QueryReply, LinesBecomeHeadsAndRows)
{
    const struct
    {
        const char *name;
        QStringList lines;
        QStringList oldHeads;
        QStringList expected;
    } cases[] = {
        {"a head line and rows, fields trimmed, the first field not shown",
         {"D;3; Landnr ;Heiti;Stærð", "x; 100 ;Lyngbrekka; 12,5 ", "whatever;101;Melur;3,5"},
         {},
         {"Landnr|Heiti|Stærð", "0K=100|Lyngbrekka|12,5", "1K=101|Melur|3,5"}},
        {"a short line leaves its last cells empty, extra fields are ignored",
         {"D;3;A;B;C", "x;1", "x;1;2;3;4;5"},
         {},
         {"A|B|C", "0K=1||", "1K=1|2|3"}},
        {"rows before any head line hold their first column only",
         {"x;1;2;3", "D;2;A;B", "x;4;5"},
         {},
         {"A|B", "0K=1", "1K=4|5"}},
        {"a second head line replaces the heads and keeps the rows above it",
         {"D;2;A;B", "x;1;2", "D;3;C;D;E", "x;3;4;5"},
         {},
         {"C|D|E", "0K=1|2", "1K=3|4|5"}},
        {"a reply without a head line keeps the heads, their alignment and tags",
         {"x;1;2"},
         {"A", "B"},
         {"A>INT|B>INT", "0K=1"}},
        {"a head line with fewer heads than it counts gives empty heads",
         {"D;3;A"},
         {},
         {"A||"}},
        {"a head count that is no number gives no columns",
         {"D;x;A", "x;1;2"},
         {},
         {"", "0K=1"}},
        {"no lines", {}, {}, {""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(c.lines, c.oldHeads), c.expected) << c.name;
}

TEST(QueryReply, KeysFollowTheReplyOrder)
{
    kr::Nidurstada n;
    n.lesaLinu(QStringLiteral("D;1;A"));
    // Twelve rows take the keys past one digit.
    for (int i = 0; i < 12; ++i)
        n.lesaLinu(QStringLiteral("x;%1").arg(i));
    // A key is the row's position, counted from 0 and not padded, followed by K. It is made from
    // the number alone, without the row.
    EXPECT_EQ(kr::rodarlykill(0), "0K");
    EXPECT_EQ(kr::rodarlykill(11), "11K");
    EXPECT_EQ(n.rodir.size(), 12u);
}

TEST(QueryReply, FailureTextsCarryTheCodeAsReceivedAndItsReason)
{
    const struct
    {
        // Codes are eight bytes and their padding stays in the text: "100" with its five blanks,
        // then the blank before the bracket, leaves six. A code without a known reason gives empty
        // brackets.
        QByteArray code;
        const char *expected;
    } cases[] = {
        {"100     ", "Villa 100      (Ekkert fannst), gat ekki framkvæmt fyrirspurn "},
        {"674     ", "Villa 674      (Fann ekki stefju), gat ekki framkvæmt fyrirspurn "},
        {"-942    ", "Villa -942     (), gat ekki framkvæmt fyrirspurn "},
        {"      ab", "Villa       ab (), gat ekki framkvæmt fyrirspurn "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kr::fyrirspurnarvilla(c.code), QString::fromUtf8(c.expected)) << c.code.constData();
}

// The register writes numbers the Icelandic way whatever the desktop's own settings.
TEST(QueryReply, NumbersAreReadTheIcelandicWayWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is kept here to be put back at the
    // end.
    const QLocale saved;
    // In this locale comma and point have the opposite roles: "1.5" would read as a number and
    // "1.234" as little more than one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        const char *text;
        // Empty means the text is no number. A point may only part groups of three digits, so
        // "1.234" is 1234 but "1234.567" is refused, and a comma needs digits on both sides.
        // Blanks around the number are dropped, one inside it is not.
        std::optional<double> value;
    } cases[] = {
        {"12,5", 12.5},     {"1.234", 1234},   {"1.234.567,25", 1234567.25}, {"-3,5", -3.5}, {" 17 ", 17},
        {"0012", 12},       {"1.5", {}},       {"12.05.2024", {}},           {"1234.567", {}}, {"1,", {}},
        {",5", {}},         {"", {}},          {"-", {}},                    {"12a", {}},    {"1 000", {}},
        {"1.234,5.6", {}},  {"١٢", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kr::islenskTala(QString::fromUtf8(c.text)), c.value) << c.text;
    // Reached after a failed case too, as EXPECT_EQ goes on where ASSERT_EQ would leave the test
    // with the locale changed.
    QLocale::setDefault(saved);
}

TEST(QueryReply, SumsAndThousandsFormsAreIcelandic)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A sum must be readable as the next sum's input: 12,5 + 3,5 is 16, and with 1,25 it is 17,25.
    EXPECT_EQ(kr::islenskSumma(kr::islenskSumma("12,5", "3,5"), "1,25"), "17,25");
    // Grouped input is read, but the sum comes out ungrouped; the points are added by
    // thusundaform.
    EXPECT_EQ(kr::islenskSumma("1.234", "567"), "1801");
    // In binary doubles this sum is slightly more than 0.3, and the surplus digits must not show.
    EXPECT_EQ(kr::islenskSumma("0,1", "0,2"), "0,3");
    // A text that is no number adds nothing.
    EXPECT_EQ(kr::islenskSumma("texti", "2"), "2");
    EXPECT_EQ(kr::islenskSumma("-2,5", "2,5"), "0");
    const struct
    {
        const char *text;
        // With decimals, 1234,5 is filled to two places and 1,2345 is rounded to three; without,
        // 2,4 becomes 2. A text that is no number comes back unchanged.
        bool decimals;
        const char *expected;
    } forms[] = {
        {"1801", false, "1.801"},        {"1234567", false, "1.234.567"}, {"17,25", true, "17,25"},
        {"1234,5", true, "1.234,50"},    {"1,2345", true, "1,235"},       {"2,4", false, "2"},
        {"abc", false, "abc"},
    };
    for (const auto &f : forms)
        EXPECT_EQ(kr::thusundaform(QString::fromUtf8(f.text), f.decimals), QString::fromUtf8(f.expected)) << f.text;
    QLocale::setDefault(saved);
}

} // namespace
