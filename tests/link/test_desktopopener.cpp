#include "boxes.h"
#include "desktopopener.h"
#include "statusline.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using korvall::test::BoxAnswers;

namespace {

// The desktop's opener stood in by a script that exits as the case says; PATH holds
// only its folder while the case runs.
class Opener
{
public:
    explicit Opener(const char *script)
    {
        if (script) {
            QFile f(m_dir.filePath(QStringLiteral("xdg-open")));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray("#!/bin/sh\n") + script + "\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_path = qgetenv("PATH");
        qputenv("PATH", m_dir.path().toLocal8Bit() + ":/bin:/usr/bin");
        korvall::installDesktopOpener();
    }
    ~Opener() { qputenv("PATH", m_path); }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

// What the desktop could not open is told in a box, whether its opener failed or is
// missing; what it opened is not.
TEST(DesktopOpener, AFailedHandOverIsToldInABox)
{
    const struct
    {
        const char *name;
        const char *script; // nullptr: no opener at all
        bool told;
    } cases[] = {
        {"opened", "exit 0", false},
        {"the opener knows no program for it", "echo 'no method available' >&2; exit 3", true},
        {"killed", "kill -9 $$", true},
        {"no opener on the machine", nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoxAnswers boxes;
        const Opener opener(c.script);
        const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/skráning 12.xlsx"));
        EXPECT_TRUE(QDesktopServices::openUrl(file));
        if (c.told) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.count() > 0; }, 10000));
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text,
                      QStringLiteral("Ekki tókst að opna /tmp/skráning 12.xlsx: ekkert forrit á tölvunni tók við því."));
        } else {
            QTest::qWait(300);
            EXPECT_EQ(boxes.count(), 0);
        }
    }
}

// A hand-off shows its wait until the desktop's opener has handed the file on or
// refused it: the busy pointer and "Opna ... …" on the status line, in place of what
// stood there ("Prentun lokið"); both go when it ends, either way.
TEST(DesktopOpener, AHandOffShowsItsWaitUntilTheOpenerEnds)
{
    const struct
    {
        const char *name;
        const char *script; // each waits until the case lets it end ("go" beside it)
        int boxes;
    } cases[] = {
        {"handed on", "until [ -e \"$(dirname \"$0\")/go\" ]; do sleep 0.05; done; exit 0", 0},
        {"refused", "until [ -e \"$(dirname \"$0\")/go\" ]; do sleep 0.05; done; exit 3", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoxAnswers boxes;
        const Opener opener(c.script);
        SkrifaStodulinu(QStringLiteral("Prentun lokið"));
        EXPECT_TRUE(QDesktopServices::openUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/skráning 12.xlsx"))));
        QTest::qWait(100); // the opener runs and waits: so does the user
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Opna /tmp/skráning 12.xlsx …"));
        EXPECT_EQ(boxes.count(), 0);

        QFile go(opener.folder() + QStringLiteral("/go"));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.count() == c.boxes; }, 10000));
        EXPECT_EQ(korvall::statusLineText(), QString());
    }
}

// A caller that waits on a hand-off hears how it ended, once, and tells a refusal in
// its own words: the opener's box comes only when that caller is gone.
TEST(DesktopOpener, AHandOffTellsItsCallerHowItEnded)
{
    const struct
    {
        const char *name;
        const char *script; // nullptr: no opener at all
        bool callerGone;
        int heard;      // ends the caller heard: 0 or 1
        bool handedOn;  // what it heard
        int boxes;
    } cases[] = {
        {"handed on", "exit 0", false, 1, true, 0},
        {"refused", "exit 3", false, 1, false, 0},
        {"no opener on the machine", nullptr, false, 1, false, 0},
        {"refused, the caller gone", "exit 3", true, 0, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoxAnswers boxes;
        const Opener opener(c.script);
        auto caller = std::make_unique<QObject>();
        QList<korvall::HandOffEnd> heard;
        korvall::handOff(QUrl::fromLocalFile(QStringLiteral("/tmp/skráning 12.xlsx")), caller.get(),
                         [&](const korvall::HandOffEnd &e) { heard << e; });
        EXPECT_TRUE(heard.isEmpty()); // never before the opener has ended
        if (c.callerGone)
            caller.reset();
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard.size() + boxes.count() > 0; }, 10000));
        QTest::qWait(100);
        ASSERT_EQ(heard.size(), c.heard);
        EXPECT_EQ(boxes.count(), c.boxes);
        if (c.heard) {
            EXPECT_EQ(heard.first().handedOn, c.handedOn);
            EXPECT_EQ(heard.first().cause,
                      c.handedOn ? QString() : QStringLiteral("ekkert forrit á tölvunni tók við því"));
        } else {
            EXPECT_EQ(boxes.last().text,
                      QStringLiteral("Ekki tókst að opna /tmp/skráning 12.xlsx: ekkert forrit á tölvunni tók við því."));
        }
    }
}

// The press that hands a file off ends before the desktop's opener does: the busy
// pointer stays over the hand-off's wait as the press puts its own back. An opener that
// never answers ends the wait after the longest wait, with a word that says so.
TEST(DesktopOpener, TheWaitOutlastsItsPressAndEndsInAWord)
{
    BoxAnswers boxes;
    const Opener opener("until [ -e \"$(dirname \"$0\")/go\" ]; do sleep 0.05; done; exit 0");
    showPressPointer(true);
    EXPECT_TRUE(QDesktopServices::openUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/skráning 12.xlsx"))));
    showPressPointer(false); // the press has ended
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QFile go(opener.folder() + QStringLiteral("/go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 10000));

    korvall::setLongestHandOffWait(200);
    const Opener silent("until [ -e \"$(dirname \"$0\")/go\" ]; do sleep 0.05; done; exit 0");
    EXPECT_TRUE(QDesktopServices::openUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/skráning 12.xlsx"))));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 5000));
    korvall::setLongestHandOffWait(30000);
    EXPECT_EQ(korvall::statusLineText(),
              QStringLiteral("Ekkert hefur enn heyrst frá forritinu sem átti að opna /tmp/skráning 12.xlsx"));
    QFile heard(silent.folder() + QStringLiteral("/go"));
    ASSERT_TRUE(heard.open(QIODevice::WriteOnly));
    heard.close();
    // Heard after all, and opened: the line no longer says nothing was heard.
    EXPECT_TRUE(QTest::qWaitFor([] { return korvall::statusLineText().isEmpty(); }, 5000))
        << korvall::statusLineText().toStdString();
    EXPECT_EQ(boxes.count(), 0);
}

// An opener that fails long after the longest wait (as one that tries browser after
// browser does): its box tells the failure, and the line that said nothing had been
// heard yet says how it ended.
TEST(DesktopOpener, AFailureHeardAfterTheLongestWaitReplacesItsWord)
{
    BoxAnswers boxes;
    korvall::setLongestHandOffWait(200);
    const Opener slow("until [ -e \"$(dirname \"$0\")/go\" ]; do sleep 0.05; done; exit 3");
    EXPECT_TRUE(QDesktopServices::openUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/skráning 12.xlsx"))));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 5000));
    korvall::setLongestHandOffWait(30000);
    EXPECT_EQ(korvall::statusLineText(),
              QStringLiteral("Ekkert hefur enn heyrst frá forritinu sem átti að opna /tmp/skráning 12.xlsx"));
    QFile go(slow.folder() + QStringLiteral("/go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    EXPECT_TRUE(QTest::qWaitFor([&boxes] { return boxes.count() == 1; }, 5000));
    const QString failed =
        QStringLiteral("Ekki tókst að opna /tmp/skráning 12.xlsx: ekkert forrit á tölvunni tók við því.");
    EXPECT_EQ(boxes.texts(), QStringList{failed});
    EXPECT_EQ(korvall::statusLineText(), failed);
}
