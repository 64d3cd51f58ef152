// The text arena: texts kept over many blocks stay whole and ended, strings share the
// arena's characters, and a change to a string never reaches the arena or another copy.
#include "textarena.h"

#include <gtest/gtest.h>

#include <QStringList>

using korvall::TextArena;

namespace {

TEST(TextArena, TextsOverManyBlocksStayWholeAndEnded)
{
    // Small blocks, texts of every length up to past the block size: most texts
    // start a block or end one, and the longest need a block of their own.
    TextArena arena(64);
    QStringList wanted;
    std::vector<TextArena::Text> kept;
    for (int i = 0; i < 2000; ++i) {
        const QString text = QString::number(i) + QString(i % 97, QChar(u'a' + i % 26)) + QStringLiteral("þ");
        wanted << text;
        kept.push_back(arena.keep(text));
    }
    EXPECT_GT(arena.blockCount(), 100);
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        const QString s = TextArena::string(kept[size_t(i)]);
        ASSERT_EQ(s, wanted[i]);
        ASSERT_EQ(s.constData()[s.size()], QChar(0)) << "constData() is ended as Qt promises";
    }
    qsizetype chars = 0;
    for (const QString &w : wanted)
        chars += w.size() + 1;
    EXPECT_EQ(arena.charsKept(), chars);
}

TEST(TextArena, RoomKeepsOnlyWhatIsWrittenAndTheNextTextFollows)
{
    struct Case
    {
        const char *name;
        qsizetype room; // asked for
        const char16_t *written;
    };
    const Case cases[] = {
        {"all of the room", 3, u"abc"},
        {"part of the room", 10, u"ab"},
        {"nothing", 5, u""},
        {"more than a block", 40, u"0123456789012345678901234567890123456789"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextArena arena(16);
        const QString text = QString::fromUtf16(c.written);
        char16_t *to = arena.room(c.room);
        std::copy(text.utf16(), text.utf16() + text.size(), to);
        const TextArena::Text t = arena.keep(text.size());
        const TextArena::Text next = arena.keep(QStringView(u"x"));
        EXPECT_EQ(TextArena::string(t), text);
        EXPECT_EQ(TextArena::string(next), QStringLiteral("x"));
        if (!text.isEmpty() && arena.blockCount() == 1) {
            EXPECT_EQ(next.ptr, t.ptr + t.size + 1) << "no room is lost within a block";
        }
    }
}

TEST(TextArena, EmptyTextsAreNullStrings)
{
    TextArena arena;
    EXPECT_TRUE(arena.keep(QStringView()).isEmpty());
    EXPECT_TRUE(TextArena::string(arena.keep(QStringView(u""))).isNull());
    EXPECT_TRUE(TextArena::string(TextArena::Text()).isNull());
    EXPECT_EQ(arena.charsKept(), 0);
}

TEST(TextArena, StringsShareTheArenaAndAChangedCopyIsItsOwn)
{
    TextArena arena;
    const TextArena::Text t = arena.keep(QStringView(u"Kópavogur"));
    const QString cell = TextArena::string(t);
    QString copy = cell;
    EXPECT_EQ(cell.constData(), reinterpret_cast<const QChar *>(t.ptr)) << "no copy of the characters";
    EXPECT_EQ(copy.constData(), cell.constData());

    copy[0] = u'k';
    copy.append(QStringLiteral("sbær"));
    EXPECT_EQ(copy, QStringLiteral("kópavogursbær"));
    EXPECT_EQ(cell, QStringLiteral("Kópavogur"));
    EXPECT_EQ(t.view(), QStringView(u"Kópavogur")) << "the arena's text never changes";
    EXPECT_EQ(TextArena::string(t), QStringLiteral("Kópavogur"));
}

} // namespace
