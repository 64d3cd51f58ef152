// A list's reply read once: the same lines and fields as LesaLinu and FaSvid give,
// line by line, for the texts the server sends.
#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "replyrows.h"
#include "textutils.h"

#include <QByteArray>

using korvall::ReplyRows;
using korvall::test::LinkTest;

namespace {

class ReplyRowsRead : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
    }
};

TEST_F(ReplyRowsRead, LinesAndFieldsAreWhatLesaLinuAndFaSvidRead)
{
    const QStringList reply{QString(),
                            QStringLiteral(";"),
                            QStringLiteral("320100;Vesturhlíð 7;2018-04-03"),
                            QStringLiteral("  L200102 ; Þverá  ;;Ölfus €;"),
                            QStringLiteral("a;b;") + QString(400, u'ð') + QStringLiteral(";cut"),
                            QStringLiteral("tab\tseparated;still;one")};
    server.on(193).reply(reply);
    for (const int maxLength : {0, 300}) {
        SCOPED_TRACE(maxLength);
        ASSERT_EQ(SendaBeidni(193, korvall::Payload(), 40), 0);
        QStringList expected;
        QString line;
        while (LesaLinu(line, maxLength) == 0)
            expected << line;
        ASSERT_EQ(SendaBeidni(193, korvall::Payload(), 40), 0);
        ReplyRows rows;
        ASSERT_EQ(rows.readAll(maxLength), expected.size());
        for (int r = 1; r <= rows.count(); ++r) {
            const QString &want = expected[r - 1];
            EXPECT_EQ(rows.line(r).toString(), want);
            EXPECT_EQ(rows.fieldCount(r), int(want.count(u';')) + 1) << want.toStdString();
            for (int n = 1; n <= rows.fieldCount(r) + 1; ++n)
                EXPECT_EQ(rows.trimmed(r, n).toString(), FaSvid(want, n)) << want.toStdString() << " field " << n;
        }
        EXPECT_EQ(rows.field(4, 2).toString(), QStringLiteral(" Þverá  "));
        EXPECT_TRUE(rows.field(0, 1).isEmpty());
        EXPECT_TRUE(rows.field(rows.count() + 1, 1).isEmpty());

        // Line by line: the same lines, and a row's fields at hand are its fields.
        ASSERT_EQ(SendaBeidni(193, korvall::Payload(), 40), 0);
        ReplyRows oneByOne;
        while (oneByOne.readNext(maxLength)) {
        }
        ASSERT_EQ(oneByOne.count(), rows.count());
        for (int r = 0; r <= rows.count() + 1; ++r) {
            EXPECT_EQ(oneByOne.line(r), rows.line(r));
            const ReplyRows::Fields fields = oneByOne.fields(r);
            EXPECT_EQ(fields.count(), rows.fieldCount(r));
            for (int n = 0; n <= rows.fieldCount(r) + 1; ++n)
                EXPECT_EQ(fields.field(n).toString(), rows.field(r, n).toString()) << r << " field " << n;
        }
    }
}

TEST_F(ReplyRowsRead, EveryByteIsWidenedAsTheCodePageSaysAndANulEndsTheLine)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    ReplyRows rows;
    rows.append(all, 512);
    rows.append(QByteArray("ab\0cd;e", 7));
    rows.append(QByteArray(300, 'x'), 0);
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.line(1).toString(), korvall::fromAnsi(all));
    EXPECT_EQ(rows.line(2).toString(), QStringLiteral("ab"));
    EXPECT_EQ(rows.fieldCount(2), 1);
    EXPECT_EQ(rows.line(3).size(), 256);
    // A tab-separated reply.
    ReplyRows tabs(u'\t');
    tabs.append("01-0101\tE\tEinb\xfdlish\xfas\t204.6");
    EXPECT_EQ(tabs.fieldCount(1), 4);
    EXPECT_EQ(tabs.field(1, 3).toString(), QStringLiteral("Einbýlishús"));
}

TEST_F(ReplyRowsRead, SeparatorsAreFoundWhereverTheyFallInTheLine)
{
    // Lines of every length up to 40 with separators at every third, fifth or seventh
    // place, a run of them, or one at each end; bytes above ASCII beside them.
    ReplyRows rows;
    QList<QByteArray> lines;
    for (int len = 0; len <= 40; ++len) {
        for (int step : {1, 3, 5, 7}) {
            QByteArray line(len, 'a');
            for (int i = 0; i < len; ++i)
                line[i] = i % step == 0 ? ';' : (i % 2 ? '\xf0' : 'x');
            if (len > 0)
                line[len - 1] = ';';
            lines << line;
            rows.append(line);
        }
    }
    ASSERT_EQ(rows.count(), lines.size());
    for (int r = 1; r <= rows.count(); ++r) {
        const QStringList want = korvall::fromAnsi(lines[r - 1]).split(u';');
        ASSERT_EQ(rows.fieldCount(r), want.size()) << lines[r - 1].constData();
        for (int n = 1; n <= want.size(); ++n)
            EXPECT_EQ(rows.field(r, n).toString(), want[n - 1]) << lines[r - 1].constData() << " field " << n;
    }
}

// A NUL at any place of a line ends it there, in the 16-byte steps of the read and in
// the bytes after them: the fields are those of the bytes before it, as LesaLinu and
// FaSvid read the line, and no separator or upper-half byte after it counts.
TEST_F(ReplyRowsRead, ANulEndsTheLineWhereverItFalls)
{
    ReplyRows rows;
    QList<QByteArray> lines;
    for (int len : {1, 15, 16, 17, 31, 32, 33, 47, 48, 49}) {
        for (int nul = 0; nul < len; ++nul) {
            QByteArray line(len, 'x');
            for (int i = 0; i < len; ++i)
                line[i] = i % 3 == 0 ? ';' : (i % 5 == 1 ? '\xe6' : char('a' + i % 26));
            line[nul] = '\0';
            lines << line;
            rows.append(line);
        }
    }
    ASSERT_EQ(rows.count(), lines.size());
    for (int r = 1; r <= rows.count(); ++r) {
        const QByteArray &bytes = lines[r - 1];
        const QString want = korvall::fromAnsi(korvall::replyLineBytes(bytes, 256));
        SCOPED_TRACE(testing::Message() << bytes.size() << " bytes, NUL at " << bytes.indexOf('\0'));
        ASSERT_EQ(rows.line(r).toString(), want);
        const QStringList fields = want.split(u';');
        ASSERT_EQ(rows.fieldCount(r), fields.size());
        for (int n = 1; n <= fields.size(); ++n)
            EXPECT_EQ(rows.field(r, n).toString(), fields[n - 1]) << " field " << n;
    }
}

// Lines read later never move those read before: a holder of a row's fields may read
// on while it keeps them, over lines of many fields and a line longer than many.
TEST_F(ReplyRowsRead, FieldsReadBeforeStayAsMoreLinesCome)
{
    ReplyRows rows;
    QList<QByteArray> lines;
    std::vector<ReplyRows::Fields> held;
    for (int i = 0; i < 3000; ++i) {
        QByteArray line = i == 1500 ? QByteArray(40000, ';') : QByteArray::number(i).repeated(3) + ";b;;c;";
        lines << line;
        rows.append(line, 65536);
        held.push_back(rows.fields(rows.count()));
    }
    for (int r = 1; r <= rows.count(); ++r) {
        const QStringList want = korvall::fromAnsi(lines[r - 1]).split(u';');
        ASSERT_EQ(held[size_t(r - 1)].count(), want.size()) << "line " << r;
        for (int n = 1; n <= want.size(); n += (want.size() > 10 ? 997 : 1))
            ASSERT_EQ(held[size_t(r - 1)].field(n).toString(), want[n - 1]) << "line " << r << " field " << n;
        ASSERT_EQ(held[size_t(r - 1)].field(want.size()).toString(), want.back()) << "line " << r;
    }
}

// Long lines, of as many fields as characters or nearly, split as the short ones: every
// field where the separators put it, the last one included.
TEST_F(ReplyRowsRead, LongLinesOfManyFieldsAreSplitWhole)
{
    ReplyRows rows;
    QList<QByteArray> lines;
    for (int len : {510, 511, 512, 513, 1000, 2000}) {
        for (int step : {1, 2, 3}) {
            QByteArray line(len, 'x');
            for (int i = 0; i < len; i += step)
                line[i] = ';';
            line[len - 1] = step == 1 ? ';' : '\xfe';
            lines << line;
            rows.append(line, 4096);
        }
    }
    ASSERT_EQ(rows.count(), lines.size());
    for (int r = 1; r <= rows.count(); ++r) {
        const QStringList want = korvall::fromAnsi(lines[r - 1]).split(u';');
        SCOPED_TRACE(testing::Message() << "line of " << lines[r - 1].size() << " bytes");
        ASSERT_EQ(rows.fieldCount(r), want.size());
        for (int n = 1; n <= want.size(); ++n)
            ASSERT_EQ(rows.field(r, n).toString(), want[n - 1]) << " field " << n;
        EXPECT_EQ(rows.line(r).size(), lines[r - 1].size());
    }
}

TEST_F(ReplyRowsRead, TextsLastAsLongAsTheArenaTheirHolderKeeps)
{
    QString kept;
    std::shared_ptr<korvall::TextArena> keeper;
    {
        ReplyRows rows;
        rows.append("L320100;Vesturhl\xed\xf0 7;");
        kept = ReplyRows::text(rows.trimmed(1, 2));
        keeper = rows.arena();
        EXPECT_TRUE(ReplyRows::text(rows.trimmed(1, 3)).isNull());
    }
    EXPECT_EQ(kept, QStringLiteral("Vesturhlíð 7"));
}

TEST_F(ReplyRowsRead, AHeadLineMayBeReadLongerThanTheRowsAfterIt)
{
    server.on(328).reply({QString(400, u'h'), QString(400, u'r'), QStringLiteral("&")});
    ASSERT_EQ(SendaBeidni(328, korvall::Payload(), 40), 0);
    ReplyRows rows;
    ASSERT_EQ(rows.readAll(350, 220), 3);
    EXPECT_EQ(rows.line(1).size(), 350);
    EXPECT_EQ(rows.line(2).size(), 256); // never less than 256, as LesaLinu reads
    EXPECT_EQ(rows.line(3).toString(), QStringLiteral("&"));
}

TEST_F(ReplyRowsRead, ALinkCutInTheMiddleEndsTheReadWithTheLinesThatCame)
{
    server.on(193).reply({"1;", "2;", "3;"}).cut(2);
    ASSERT_EQ(SendaBeidni(193, korvall::Payload(), 40), 0);
    ReplyRows rows;
    EXPECT_EQ(rows.readAll(256), 2);
    EXPECT_EQ(rows.line(2).toString(), QStringLiteral("2;"));
    EXPECT_FALSE(korvall::linkIsOpen(gTengi));
}

} // namespace
