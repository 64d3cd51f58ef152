// Replies read to their ends through the wire built with the undefined-behaviour
// checks: every reader of reply lines meets the end of a reply (an empty view with no
// bytes behind it), empty lines, a line cut at its NUL and empty status fields.
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "payload.h"
#include "qz.h"
#include "replyrows.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RepliesToTheirEnds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(server.writeClientIni(tmp.filePath(QStringLiteral("config/korvall"))));
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        ASSERT_GT(gTengi, 0);
    }
    void TearDown() override
    {
        Svarstada st;
        if (gTengi > 0)
            lokaQz(gTengi, st);
        gTengi = 0;
        server.stop();
    }

    QStringList readLines(int code, int maxLength)
    {
        QStringList lines;
        if (SendaBeidni(code, korvall::Payload().key(QStringLiteral("A")), 40) != 0)
            return {QStringLiteral("<failed>")};
        QString line;
        while (LesaLinu(line, maxLength) == 0)
            lines << line;
        // Past the end the reader keeps answering "no more" with nothing in the line.
        EXPECT_NE(LesaLinu(line, maxLength), 0);
        EXPECT_TRUE(line.isEmpty());
        return lines;
    }

    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
};

TEST_F(RepliesToTheirEnds, EveryReaderMeetsTheEndOfAReplySafely)
{
    server.on(315).reply({QStringLiteral("1;a;"), QString(), QStringLiteral("2;b;")});
    server.on(316).reply({});
    server.on(317).result(0).sql(QString()).aux(QString()).reply({QStringLiteral("x;")});
    EXPECT_EQ(readLines(315, 256), (QStringList{"1;a;", "", "2;b;"}));
    EXPECT_EQ(readLines(316, 256), QStringList{});
    EXPECT_EQ(readLines(317, 256), QStringList{"x;"});

    ASSERT_EQ(SendaBeidni(315, korvall::Payload().key(QStringLiteral("A")), 40), 0);
    korvall::ReplyRows rows;
    EXPECT_EQ(rows.readAll(256), 3);
    EXPECT_EQ(rows.readAll(256), 0);

    ASSERT_EQ(SendaBeidni(316, korvall::Payload().key(QStringLiteral("A")), 40), 0);
    QByteArray buffer(64, 'z');
    EXPECT_NE(lesaQz(gTengi, buffer), 0);
    EXPECT_EQ(buffer.at(0), '\0');

    EXPECT_TRUE(korvall::replyLineBytes(QByteArrayView(), 256).isEmpty());
    Svarstada status;
    status.set(QByteArrayView(), QByteArrayView(), QByteArrayView(), QByteArrayView());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
