/*
 * Checks two ways of taking text in: framed messages that arrive in pieces, and single-byte text
 * that becomes UTF-16. The frame tests build a byte stream with appendFrame, feed it to a
 * FrameReader and poll next until it hands out a frame, asks for more or rejects the length. The
 * conversion tests hold the fast widening routines to fromAnsi, which is itself held to Qt's
 * windows-1252 decoder, so that comparison carries the others.
 */
#include "ansi.h"
#include "widensplit.h"
#include "wire.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace korvall;

TEST(Wire, FramesArriveWholeWhateverTheChunks)
{
    // Two frames back to back, the second with no body, so the reader must also find where one
    // ends and the next begins.
    QByteArray stream;
    wire::appendFrame(stream, wire::Line, "abc");
    wire::appendFrame(stream, wire::End, {});
    wire::FrameReader r;
    char type = 0;
    QByteArrayView body;
    // next is asked before each of the first six bytes and once after them. Every answer must be
    // NeedMore, the one on an empty reader included.
    for (char ch : stream.first(6)) {
        EXPECT_EQ(r.next(&type, &body), wire::FrameReader::NeedMore);
        r.append(&ch, 1);
    }
    EXPECT_EQ(r.next(&type, &body), wire::FrameReader::NeedMore);
    r.append(stream.sliced(6));
    ASSERT_EQ(r.next(&type, &body), wire::FrameReader::Ok);
    EXPECT_EQ(type, wire::Line);
    EXPECT_EQ(body, "abc");
    // No bytes are added between the two calls: the rest of the stream came in one append, and the
    // reader must have kept what followed the first frame.
    ASSERT_EQ(r.next(&type, &body), wire::FrameReader::Ok);
    EXPECT_EQ(type, wire::End);
    EXPECT_TRUE(body.isEmpty());
}

TEST(Wire, ImpossibleLengthsAreMalformed)
{
    // The explicit size 4 matters: without it QByteArray would stop at the first NUL, and the
    // first and third heads would come out empty.
    for (const QByteArray &head : {QByteArray("\0\0\0\0", 4), QByteArray("\xff\xff\xff\xff", 4),
                                   QByteArray("\x00\x10\x00\x01", 4)}) {
        wire::FrameReader r;
        r.append(head);
        char type;
        QByteArrayView body;
        // Only the four length bytes are given, so the verdict must come from them alone and not
        // wait for a body. Zero is refused although an empty body is fine, so the length counts
        // more than the body.
        EXPECT_EQ(r.next(&type, &body), wire::FrameReader::Malformed) << head.toHex().constData();
    }
}

TEST(Ansi, RoundTripsIcelandicInWindows1252)
{
    const QString text = QString::fromUtf8("þðæöÞÐÆÖáéíóúý€");
    const QByteArray bytes = toAnsi(text);
    // The euro sign is the one character here whose byte (80) differs from its code point
    // (U+20AC).
    EXPECT_EQ(bytes.toHex(), "fef0e6f6ded0c6d6e1e9edf3fafd80");
    EXPECT_EQ(fromAnsi(bytes), text);
    EXPECT_EQ(toAnsi("plain;text;"), "plain;text;");
}

TEST(Ansi, EveryByteReadsAsTheCodePagesDecoderReadsIt)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    QStringDecoder decoder("windows-1252");
    const QString expected = decoder.decode(all);
    // One UTF-16 unit for each byte; anything else would make the comparison below meaningless.
    ASSERT_EQ(expected.size(), 256);
    EXPECT_EQ(fromAnsi(all), expected);
    // Holds 25 characters, so the call must grow it to 256 and leave none of the old text.
    QString reused = QStringLiteral("a longer text read before");
    fromAnsi(all, reused);
    EXPECT_EQ(reused, expected);
}

TEST(Ansi, ALineWidenedToItsNulIsTheLineCutThereAndWidened)
{
    // Lengths about the widening's 16-byte steps, a NUL at each place or none, bytes
    // of the upper half (the undefined 0x81 among them) before and after it.
    for (int len = 0; len <= 40; ++len) {
        // -1 stands for a line without a NUL.
        for (int nulAt = -1; nulAt < len; ++nulAt) {
            QByteArray line(len, 'x');
            for (int i = 0; i < len; ++i)
                line[i] = i % 3 == 0 ? '\xfe' : (i % 7 == 1 ? '\x81' : char('a' + i % 26));
            if (nulAt >= 0)
                line[nulAt] = '\0';
            // A NUL at place 2 of a five-byte line must give two characters, and one at place 0 an
            // empty text.
            const QString want = fromAnsi(nulAt >= 0 ? line.first(nulAt) : line);
            // Longer than the longest line (40), so a tail that was not cut off would show.
            QString got = QStringLiteral("a text read before, longer than any of these lines");
            fromAnsiLine(line, got);
            EXPECT_EQ(got, want) << len << " " << nulAt;
        }
    }
    QString got = QStringLiteral("before");
    fromAnsiLine(QByteArrayView(), got);
    EXPECT_TRUE(got.isEmpty());
}

TEST(Ansi, ALineSplitAsItIsWidenedStopsWhereItsReaderHasEnough)
{
    // Lines of every length up to 40, separators every third or fifth place, bytes of
    // the upper half beside them; each read in full and stopped after 1 to 4 fields.
    for (int len = 0; len <= 40; ++len) {
        for (int step : {3, 5}) {
            QByteArray line(len, 'x');
            for (int i = 0; i < len; ++i)
                line[i] = i % step == step - 1 ? ';' : (i % 2 ? '\x8a' : '\xe9');
            const QString want = fromAnsi(line);
            QList<qsizetype> seps;
            for (int i = 0; i < len; ++i)
                if (line[i] == ';')
                    seps << i;
            // 0 means the reader never stops the split.
            for (int stopAfter : {0, 1, 2, 4}) {
                std::vector<char16_t> out(size_t(len) + 1, u'?');
                QList<qsizetype> found;
                const qsizetype widened = widenAndSplit(line, ';', out.data(), [&](qsizetype at) {
                    found << at;
                    // False ends the split. With stopAfter 2 the first separator answers true and
                    // the second false.
                    return stopAfter == 0 || found.size() < stopAfter;
                });
                const bool stopped = stopAfter > 0 && seps.size() >= stopAfter;
                EXPECT_EQ(found, stopped ? seps.first(stopAfter) : seps) << len << " " << step << " " << stopAfter;
                // A stopped split may widen past the last separator it reported, but never less
                // than up to and including it. How far past is left open, up to the line's length.
                if (stopped)
                    EXPECT_GT(widened, found.last());
                else
                    EXPECT_EQ(widened, len);
                EXPECT_LE(widened, len);
                EXPECT_EQ(QStringView(out.data(), widened).toString(), want.first(widened))
                    << len << " " << step << " " << stopAfter;
            }
        }
    }
}
