// The version check: request 657 and the answers of the two boxes.
#include "mainfixture.h"
#include "urlcatcher.h"

#include "mainhooks.h"
#include "utgafa.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

using namespace korvall::test;

namespace {

// Each case gives the fake server an answer to request 657, calls AthugaUtgafu and judges it by
// what it left behind: the request lines, the boxes shown and the URLs caught. GoogleTest builds a
// new fixture for each case, so boxes and urls start afresh.
class VersionTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Set to a known number because the payload ends with it, as "2001;" in the first case.
        gAdgangsnr = 2001;
    }
    BoxAnswers boxes;
    UrlCatcher urls;
};

} // namespace

TEST_F(VersionTest, PayloadNamesVersionProgramFolderAndUser)
{
    server.on(657).result(0);
    AthugaUtgafu(QStringLiteral("KORVALL"));
    // The executable's base name fills %1 and its directory %2. Both go into one arg call, so a
    // percent sign in the name is not taken for a place marker.
    const QString expected = QStringLiteral("657\t1\tKORVALL;1;3;35;Korvall;%1;%2;2001;")
                                 .arg(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                                      QCoreApplication::applicationDirPath());
    EXPECT_EQ(server.requestLines(), QStringList{expected});
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(VersionTest, CurrentVersionOrFailedRequestGoesOn)
{
    // An SQL code the frame passes on (it shows its own message) is no verdict.
    for (const char *rule : {"when 657\nstatus result=0", "when 657\nstatus sql=-201\nreply x;https://example.invalid/",
                             "when 657\nstatus sql=-1\nreply x;https://example.invalid/",
                             "when 657\nstatus sql=100"}) {
        // The rules of the round before must go, so that this round's status alone decides.
        server.clearRules();
        ASSERT_TRUE(server.rules(QString::fromUtf8(rule)));
        boxes.clear();
        EXPECT_NO_THROW(AthugaUtgafu(QStringLiteral("KORVALL"))) << rule;
        // Only the update box is ruled out by its title, since a failed request may bring up the
        // frame's own message.
        for (const ShownBox &b : boxes.shown())
            EXPECT_NE(b.title, QStringLiteral("Nýrri útgáfa til")) << rule;
        EXPECT_TRUE(urls.opened.isEmpty());
    }
}

TEST_F(VersionTest, OptionalUpdateCanBeDeclined)
{
    // The spaces around the text are deliberate: the box is expected to show it trimmed.
    server.rules(QStringLiteral("when 657\nstatus result=1\nreply  Ný útgáfa 1.4 er komin ;https://example.invalid/korvall.tar.gz;"));
    boxes.answer(7);
    EXPECT_NO_THROW(AthugaUtgafu(QStringLiteral("KORVALL")));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Ný útgáfa 1.4 er komin"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Nýrri útgáfa til"));
    EXPECT_EQ(boxes.last().style, 4);
    EXPECT_TRUE(boxes.last().captions.contains(QStringLiteral("Sækja")));
    EXPECT_TRUE(boxes.last().captions.contains(QStringLiteral("Halda áfram")));
    EXPECT_TRUE(urls.opened.isEmpty());
}

TEST_F(VersionTest, RequiredUpdateEndsTheProgramOnQuit)
{
    server.rules(QStringLiteral("when 657\nstatus result=-1\nreply Uppfæra þarf;https://example.invalid/;"));
    boxes.answer(7);
    // The same answer, 7, let the call return when result was 1; with -1 it ends the program,
    // still without opening the address.
    EXPECT_THROW(AthugaUtgafu(QStringLiteral("KORVALL")), korvall::ProgramEnded);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().captions.contains(QStringLiteral("Hætta")));
    EXPECT_TRUE(urls.opened.isEmpty());
}

TEST_F(VersionTest, DownloadOpensOnlyWebAddressesAndEnds)
{
    // Each address ends the program, but only http and https ones are opened, with exit status 0.
    // A file URL, a bare path and an empty address open nothing and give kFailureExitStatus.
    const struct
    {
        const char *address;
        bool opens;
    } cases[] = {{"https://example.invalid/korvall.tar.gz", true},
                 {"http://example.invalid/setup", true},
                 {"file:///usr/bin/xterm", false},
                 {"/usr/bin/xterm", false},
                 {"", false}};
    for (const auto &c : cases) {
        server.clearRules();
        server.rules(QStringLiteral("when 657\nstatus result=-1\nreply Sæktu;%1;").arg(QString::fromUtf8(c.address)));
        // Cleared so that a URL opened in an earlier round does not count in this one.
        urls.opened.clear();
        boxes.answer(6);
        EXPECT_THROW(AthugaUtgafu(QStringLiteral("KORVALL")), korvall::ProgramEnded) << c.address;
        EXPECT_EQ(korvall::lastEndStatus(), c.opens ? 0 : korvall::kFailureExitStatus) << c.address;
        if (c.opens)
            EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(QString::fromUtf8(c.address))}) << c.address;
        else
            EXPECT_TRUE(urls.opened.isEmpty()) << c.address;
    }
}

