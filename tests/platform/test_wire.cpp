#include "ansi.h"
#include "wire.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace korvall;

TEST(Wire, FramesArriveWholeWhateverTheChunks)
{
    QByteArray stream;
    wire::appendFrame(stream, wire::Line, "abc");
    wire::appendFrame(stream, wire::End, {});
    wire::FrameReader r;
    char type = 0;
    QByteArrayView body;
    for (char ch : stream.first(6)) {
        EXPECT_EQ(r.next(&type, &body), wire::FrameReader::NeedMore);
        r.append(&ch, 1);
    }
    EXPECT_EQ(r.next(&type, &body), wire::FrameReader::NeedMore);
    r.append(stream.sliced(6));
    ASSERT_EQ(r.next(&type, &body), wire::FrameReader::Ok);
    EXPECT_EQ(type, wire::Line);
    EXPECT_EQ(body, "abc");
    ASSERT_EQ(r.next(&type, &body), wire::FrameReader::Ok);
    EXPECT_EQ(type, wire::End);
    EXPECT_TRUE(body.isEmpty());
}

TEST(Wire, ImpossibleLengthsAreMalformed)
{
    for (const QByteArray &head : {QByteArray("\0\0\0\0", 4), QByteArray("\xff\xff\xff\xff", 4),
                                   QByteArray("\x00\x10\x00\x01", 4)}) {
        wire::FrameReader r;
        r.append(head);
        char type;
        QByteArrayView body;
        EXPECT_EQ(r.next(&type, &body), wire::FrameReader::Malformed) << head.toHex().constData();
    }
}

TEST(Ansi, RoundTripsIcelandicInWindows1252)
{
    const QString text = QString::fromUtf8("þðæöÞÐÆÖáéíóúý€");
    const QByteArray bytes = toAnsi(text);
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
    ASSERT_EQ(expected.size(), 256);
    EXPECT_EQ(fromAnsi(all), expected);
    QString reused = QStringLiteral("a longer text read before");
    fromAnsi(all, reused);
    EXPECT_EQ(reused, expected);
}
