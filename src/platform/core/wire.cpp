/*
 * Packs and unpacks frames: a four-byte big-endian length, a type byte, then the body. FrameReader
 * gathers bytes through append or readFrom, and next takes one frame off per call, with m_pos
 * marking where the unread bytes begin.
 */
#include "wire.h"

#include <QIODevice>
#include <QtEndian>

namespace korvall::wire {

void appendInt32(QByteArray &out, qint32 v)
{
    char b[4];
    qToBigEndian<qint32>(v, b);
    out.append(b, 4);
}

qint32 readInt32(const char *p)
{
    return qFromBigEndian<qint32>(p);
}

void appendFrame(QByteArray &out, char type, QByteArrayView body)
{
    char head[5];
    // The length counts the type byte but not itself: a 10-byte body gives 11, and 15 bytes in
    // all.
    qToBigEndian<quint32>(quint32(body.size() + 1), head);
    head[4] = type;
    out.append(head, 5);
    out.append(body.data(), body.size());
}

QByteArray frame(char type, QByteArrayView body)
{
    QByteArray out;
    out.reserve(body.size() + 5);
    appendFrame(out, type, body);
    return out;
}

void FrameReader::append(const char *data, qsizetype size)
{
    // Drop what has been consumed before the buffer grows again.
    if (m_pos > 0 && (m_pos == m_buf.size() || m_pos > 65536)) {
        // Waiting until everything is read or 64 KB has passed saves moving the unread tail for
        // each small frame.
        m_buf.remove(0, m_pos);
        m_pos = 0;
    }
    m_buf.append(data, size);
}

qint64 FrameReader::readFrom(QIODevice &device)
{
    const qint64 avail = device.bytesAvailable();
    if (avail <= 0)
        return 0;
    if (m_pos > 0 && (m_pos == m_buf.size() || m_pos > 65536)) {
        m_buf.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype old = m_buf.size();
    m_buf.resize(old + avail);
    const qint64 got = device.read(m_buf.data() + old, avail);
    // Cuts the buffer back to what arrived; a failed read (-1) adds nothing and is still returned.
    m_buf.resize(old + std::max<qint64>(got, 0));
    return got;
}

FrameReader::Result FrameReader::next(char *type, QByteArrayView *body)
{
    const qsizetype avail = m_buf.size() - m_pos;
    if (avail < 4)
        return NeedMore;
    const quint32 len = qFromBigEndian<quint32>(m_buf.constData() + m_pos);
    // A length of 0 leaves no room for the type. m_pos stays put, so further calls give Malformed
    // again until clear.
    if (len == 0 || len > kMaxFrame) {
        m_error = QStringLiteral("Gallaður rammi frá þjóni (lengd %1)").arg(len);
        return Malformed;
    }
    if (avail < qsizetype(len) + 4)
        return NeedMore;
    // The body is a view into m_buf, to be used before the next append, readFrom or clear.
    const char *p = m_buf.constData() + m_pos + 4;
    *type = p[0];
    *body = QByteArrayView(p + 1, len - 1);
    m_pos += 4 + len;
    return Ok;
}

void FrameReader::clear()
{
    m_buf.clear();
    m_pos = 0;
    m_error.clear();
}

} // namespace korvall::wire
