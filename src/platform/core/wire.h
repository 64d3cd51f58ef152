#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QtGlobal>

// The link's wire format (docs/protocol.md): frames of a 4-byte big-endian length,
// a type byte and a body, shared by the client library and the fake server.
namespace korvall::wire {

constexpr quint32 kMaxFrame = 1u << 20; // type byte + body
constexpr int kStatusSize = 26;
// The longest request payload a frame carries (after its type, code and flag).
constexpr qsizetype kMaxRequestPayload = qsizetype(kMaxFrame) - 1 - 8;

enum Type : char {
    // client to server
    Open = 'O',     // service name, NUL, user name
    Request = 'Q',  // code (int32 BE), flag (int32 BE), payload
    Close = 'C',    // empty
    // server to client
    Opened = 'o',   // status record (26), user number text
    Refused = 'x',  // status record (26), failure text
    Status = 'S',   // accepted byte (1 went through, 0 link failure), status record (26), failure text
    Line = 'L',     // one reply line
    End = 'E',      // no further line of this reply
};

void appendFrame(QByteArray &out, char type, QByteArrayView body);
QByteArray frame(char type, QByteArrayView body);
void appendInt32(QByteArray &out, qint32 v);
qint32 readInt32(const char *p);

// Cuts frames out of a byte stream as it arrives.
class FrameReader
{
public:
    enum Result { Ok, NeedMore, Malformed };

    void append(const char *data, qsizetype size);
    void append(const QByteArray &data) { append(data.constData(), data.size()); }
    // Reads what the device has straight into the buffer; returns the bytes read.
    qint64 readFrom(QIODevice &device);
    // On Ok, *type and *body describe the next frame; body stays valid until the
    // next append() or next().
    Result next(char *type, QByteArrayView *body);
    QString error() const { return m_error; }
    qsizetype buffered() const { return m_buf.size() - m_pos; }
    void clear();

private:
    QByteArray m_buf;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace korvall::wire
