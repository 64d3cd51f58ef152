#include "qz.h"


#include "ansi.h"
#include "paths.h"
#include "profile.h"
#include "wire.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSslConfiguration>
#include <QSslSocket>

#include <cstring>
#include <functional>
#include <map>
#include <memory>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace {

using korvall::wire::FrameReader;

constexpr int kDefaultConnectTimeout = 10000;
constexpr int kDefaultReadTimeout = 120000;
const QString kSection = QStringLiteral("Socket Tvinnir");

struct Link
{
    std::unique_ptr<QSslSocket> socket;
    FrameReader reader;
    int readTimeout = kDefaultReadTimeout;
    bool replyOpen = false; // lines of the last reply are still to come
    bool broken = false;
    bool encrypted = false; // TLS with the server's certificate verified
    int calls = 0;          // library calls under way on this link
    QString failure;        // why the link broke
    int16_t handle = 0;

    Link() = default;
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;
    // The socket outlives the other members as they go: its last signals must not
    // reach them.
    ~Link()
    {
        if (socket)
            QObject::disconnect(socket.get(), nullptr, nullptr, nullptr);
    }
};

// Marks a library call on a link: what arrives meanwhile is waited for.
class InCall
{
public:
    explicit InCall(Link &l) : m_link(l) { ++m_link.calls; }
    ~InCall() { --m_link.calls; }
    InCall(const InCall &) = delete;
    InCall &operator=(const InCall &) = delete;

private:
    Link &m_link;
};

QString unaskedText()
{
    return QStringLiteral("Þjónninn sendi gögn sem ekki var beðið um; tengingunni var lokað");
}

std::map<int16_t, std::unique_ptr<Link>> &links()
{
    static std::map<int16_t, std::unique_ptr<Link>> all;
    return all;
}

QByteArray &lastError()
{
    static QByteArray text;
    return text;
}

int16_t nextHandle()
{
    static int16_t next = 1;
    for (int tries = 0; tries < 32767; ++tries) {
        const int16_t h = next;
        next = next == 32767 ? 1 : int16_t(next + 1);
        if (!links().count(h))
            return h;
    }
    return 0;
}

Link *find(int16_t handle)
{
    auto it = links().find(handle);
    return it == links().end() ? nullptr : it->second.get();
}

void setError(const QString &text)
{
    lastError() = korvall::toAnsi(text);
}

void markBroken(Link &l, const QString &text)
{
    setError(text);
    l.failure = text;
    l.broken = true;
    l.replyOpen = false;
    l.reader.clear();
}

void fail(Link &l, const QString &text)
{
    markBroken(l, text);
    l.socket->abort();
}

// Whether data is waiting that no request asked for: anything past the last reply.
// Only decrypted data counts (TLS records of its own, such as session tickets, are not
// the server's answers).
bool unaskedBuffered(const Link &l)
{
    return l.reader.buffered() > 0 || l.socket->bytesAvailable() > 0;
}

// Whether the network has data for the socket that it has not read yet, without
// waiting. Asked of the system directly where it can be: the socket's own way (a
// wait of no time) reports the usual "nothing there" as an error, which costs more
// than a request is allowed to.
bool networkHasData(QSslSocket &s)
{
#ifdef Q_OS_UNIX
    pollfd p{int(s.socketDescriptor()), POLLIN, 0};
    if (p.fd < 0)
        return false;
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
#else
    Q_UNUSED(s);
    return true;
#endif
}

// The same as unaskedBuffered, after fetching without waiting what has reached the
// machine but not yet the socket.
bool unaskedWaiting(Link &l)
{
    if (unaskedBuffered(l))
        return true;
    if (l.socket->state() != QAbstractSocket::ConnectedState || !networkHasData(*l.socket))
        return false;
    l.socket->waitForReadyRead(0);
    return l.socket->bytesAvailable() > 0;
}

// Data that arrives while no call waits for it and no reply is open: the server is
// out of step (or hostile). The link fails at once, so that its buffer stops growing
// and the next request reports why.
std::function<void(int16_t)> &breakListener()
{
    static std::function<void(int16_t)> listener;
    return listener;
}

std::function<void()> &slowWaitListener()
{
    static std::function<void()> listener;
    return listener;
}

// How long a wait for the server may take before it is told as slow.
constexpr int kSlowWaitMs = 150;

// A link that broke while nobody was using it is told of now, not at the next call.
void tellIdleBreak(const Link &l)
{
    if (l.handle <= 0 || !breakListener())
        return;
    const int16_t handle = l.handle;
    // Told from the event loop, after the socket's own signal has returned.
    QMetaObject::invokeMethod(
        qApp, [handle] {
            if (breakListener())
                breakListener()(handle);
        },
        Qt::QueuedConnection);
}

void onReadyRead(Link &l)
{
    if (l.calls > 0 || l.replyOpen || l.broken)
        return;
    markBroken(l, unaskedText());
    // Not closed from inside the socket's own signal: the event loop does it next.
    QMetaObject::invokeMethod(l.socket.get(), &QAbstractSocket::abort, Qt::QueuedConnection);
    tellIdleBreak(l);
}

// The server closed the link while no call was under way.
void onDisconnected(Link &l)
{
    if (l.calls > 0 || l.broken)
        return;
    markBroken(l, QStringLiteral("Þjónninn lokaði tengingunni"));
    tellIdleBreak(l);
}

int iniTimeout(const QString &ini, const char *key, int fallback)
{
    bool ok = false;
    const int v = korvall::profileString(ini, kSection, QLatin1String(key)).toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

// Waits for the next whole frame. On failure the link is marked broken.
bool nextFrame(Link &l, char *type, QByteArrayView *body)
{
    QDeadlineTimer deadline(QDeadlineTimer::Forever);
    bool waited = false;
    for (;;) {
        switch (l.reader.next(type, body)) {
        case FrameReader::Ok:
            return true;
        case FrameReader::Malformed:
            fail(l, l.reader.error());
            return false;
        case FrameReader::NeedMore:
            break;
        }
        QSslSocket &s = *l.socket;
        if (s.bytesAvailable() == 0 && s.encryptedBytesAvailable() > 0) {
            // With the read buffer full, the socket leaves what is still encrypted for
            // its event loop; decrypt it now rather than wait for the network.
            QCoreApplication::sendPostedEvents(&s, QEvent::MetaCall);
        }
        if (s.bytesAvailable() == 0) {
            if (s.state() != QAbstractSocket::ConnectedState) {
                fail(l, QStringLiteral("Þjónninn lokaði tengingunni í miðju svari"));
                return false;
            }
            // The clock is only read when the frame is not already here.
            bool ready = false;
            if (!waited) {
                deadline.setRemainingTime(l.readTimeout);
                waited = true;
                // A wait that outlasts a moment is told once, as it goes on.
                if (slowWaitListener() && l.readTimeout > kSlowWaitMs) {
                    ready = s.waitForReadyRead(kSlowWaitMs);
                    if (!ready && s.state() == QAbstractSocket::ConnectedState)
                        slowWaitListener()();
                }
            }
            const qint64 left = ready ? 1 : deadline.remainingTime();
            if (!ready && (left == 0 || !s.waitForReadyRead(int(left)))) {
                if (s.state() != QAbstractSocket::ConnectedState)
                    fail(l, QStringLiteral("Þjónninn lokaði tengingunni í miðju svari"));
                else
                    fail(l, QStringLiteral("Ekkert svar frá þjóni innan %1 sekúndna")
                                .arg(l.readTimeout / 1000.0));
                return false;
            }
        }
        l.reader.readFrom(s);
    }
}

// The CA file's path as Tvinnir.ini names it, or empty: a relative path is taken
// from the folder of Tvinnir.ini.
QString caFilePath(const QString &ini)
{
    const QString caFile = korvall::profileString(ini, kSection, QStringLiteral("CAFile")).trimmed();
    if (caFile.isEmpty())
        return {};
    return QDir::isRelativePath(caFile) ? QFileInfo(ini).dir().filePath(caFile) : caFile;
}

// The certificates of a PEM file. Every link of a run names the same file and reading
// its certificates costs a link much of its set-up, so they are kept with the bytes
// they were read from: the file is read at each link, and what it holds then is what
// the link trusts.
QList<QSslCertificate> caCertificates(const QString &path)
{
    static QMutex mutex;
    static QString keptPath;
    static QByteArray keptBytes;
    static QList<QSslCertificate> kept;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QByteArray bytes = file.readAll();
    const QMutexLocker lock(&mutex);
    if (path != keptPath || bytes != keptBytes) {
        kept = QSslCertificate::fromData(bytes, QSsl::Pem);
        keptPath = path;
        keptBytes = bytes;
    }
    return kept;
}

// Reads how the link is secured from Tvinnir.ini: Encryption=tls (the default) or
// none, and CAFile, the PEM file of the certificates that the server's certificate
// must chain to (a relative path is taken from the folder of Tvinnir.ini; without
// it the system's trusted certificates are used). False with the error text set on
// a setting that cannot be used: a wrong setting never falls back to plain text.
bool linkSecurity(const QString &ini, bool *encrypt, QSslConfiguration *tls)
{
    const QString mode = korvall::profileString(ini, kSection, QStringLiteral("Encryption")).trimmed();
    if (mode.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        *encrypt = false;
        return true;
    }
    if (!mode.isEmpty() && mode.compare(QLatin1String("tls"), Qt::CaseInsensitive) != 0) {
        setError(QStringLiteral("Óþekkt gildi Encryption=%1 í %2 (leyfð gildi: tls, none)").arg(mode, ini));
        return false;
    }
    *encrypt = true;
    if (!QSslSocket::supportsSsl()) {
        setError(QStringLiteral("Dulkóðun (TLS) er ekki í boði á þessari vél"));
        return false;
    }
    *tls = QSslConfiguration::defaultConfiguration();
    tls->setProtocol(QSsl::TlsV1_2OrLater);
    tls->setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString path = caFilePath(ini);
    if (!path.isEmpty()) {
        const QList<QSslCertificate> cas = caCertificates(path);
        if (cas.isEmpty()) {
            setError(QStringLiteral("Engin gild rótarskilríki í %1 (CAFile í %2)").arg(path, ini));
            return false;
        }
        tls->setCaCertificates(cas);
    }
    return true;
}

QString handshakeFailure(const QSslSocket &s, const QString &host, uint port)
{
    const QList<QSslError> errors = s.sslHandshakeErrors();
    if (errors.isEmpty())
        return QStringLiteral("Tókst ekki að koma á dulkóðaðri tengingu við %1:%2 (%3)")
            .arg(host)
            .arg(port)
            .arg(s.errorString());
    QStringList texts;
    for (const QSslError &e : errors)
        texts << e.errorString();
    return QStringLiteral("Skilríki þjónsins %1:%2 stóðust ekki sannprófun: %3")
        .arg(host)
        .arg(port)
        .arg(texts.join(QLatin1String("; ")));
}

bool unexpected(Link &l, char type)
{
    fail(l, QStringLiteral("Óvænt svar frá þjóni (rammi '%1')").arg(QLatin1Char(type)));
    return false;
}

// Reads and drops what is left of the previous reply, so the link is in step.
bool drainReply(Link &l)
{
    while (l.replyOpen) {
        char type;
        QByteArrayView body;
        if (!nextFrame(l, &type, &body))
            return false;
        if (type == korvall::wire::End)
            l.replyOpen = false;
        else if (type != korvall::wire::Line)
            return unexpected(l, type);
    }
    return true;
}

bool writeAll(Link &l, const QByteArray &data)
{
    if (l.socket->write(data) != data.size()) {
        fail(l, QStringLiteral("Tókst ekki að senda til þjóns: %1").arg(l.socket->errorString()));
        return false;
    }
    l.socket->flush();
    return true;
}

} // namespace

void Svarstada::clear()
{
    std::memset(bytes, ' ', sizeof bytes);
}

void Svarstada::set(QByteArrayView a, QByteArrayView b, QByteArrayView c, QByteArrayView d)
{
    clear();
    auto put = [this](int offset, int width, QByteArrayView v) {
        // An empty field may come with no bytes behind it at all.
        if (!v.isEmpty())
            std::memcpy(bytes + offset, v.data(), std::min<qsizetype>(width, v.size()));
    };
    put(0, 2, a);
    put(2, 8, b);
    put(10, 8, c);
    put(18, 8, d);
}

double leadingNumber(QByteArrayView field)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && (field[i] == ' ' || field[i] == '\t' || field[i] == '\0'))
        ++i;
    const qsizetype start = i;
    if (i < n && (field[i] == '-' || field[i] == '+'))
        ++i;
    bool digits = false;
    while (i < n && field[i] >= '0' && field[i] <= '9') {
        ++i;
        digits = true;
    }
    if (i < n && field[i] == '.') {
        ++i;
        while (i < n && field[i] >= '0' && field[i] <= '9') {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    return QByteArray(field.data() + start, i - start).toDouble();
}

int16_t opnaQz(int32_t, QByteArrayView service, QByteArrayView user, QByteArray &userNumber,
               Svarstada &status)
{
    status.clear();
    userNumber.clear();
    const QString ini = korvall::tvinnirIniPath();
    const QString serviceName = korvall::fromAnsi(service);
    const QString host = korvall::profileString(ini, kSection, QStringLiteral("Server"));
    if (host.isEmpty()) {
        setError(QStringLiteral("Enginn þjónn skráður í %1").arg(ini));
        return 0;
    }
    bool ok = false;
    const uint port = korvall::profileString(ini, kSection, serviceName).toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        setError(QStringLiteral("Ekkert gilt port skráð fyrir þjónustuna %1 í %2").arg(serviceName, ini));
        return 0;
    }
    bool encrypt = true;
    QSslConfiguration tls;
    if (!linkSecurity(ini, &encrypt, &tls))
        return 0;
    auto link = std::make_unique<Link>();
    link->socket = std::make_unique<QSslSocket>();
    link->readTimeout = iniTimeout(ini, "ReadTimeout", kDefaultReadTimeout);
    const InCall call(*link);
    QSslSocket &s = *link->socket;
    // A server that sends faster than the client reads is held back by TCP, not
    // buffered here without end.
    s.setReadBufferSize(korvall::kLinkReadBufferSize);
    QObject::connect(&s, &QIODevice::readyRead, &s, [l = link.get()] { onReadyRead(*l); });
    QObject::connect(&s, &QAbstractSocket::disconnected, &s, [l = link.get()] { onDisconnected(*l); });
    const QDeadlineTimer deadline(iniTimeout(ini, "ConnectTimeout", kDefaultConnectTimeout));
    if (encrypt) {
        s.setSslConfiguration(tls);
        s.setPeerVerifyName(host);
        s.connectToHostEncrypted(host, quint16(port));
    } else {
        s.connectToHost(host, quint16(port));
    }
    if (!s.waitForConnected(int(deadline.remainingTime()))) {
        setError(QStringLiteral("Tókst ekki að tengjast %1:%2 (%3)").arg(host).arg(port).arg(s.errorString()));
        return 0;
    }
    s.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (encrypt) {
        if (!s.waitForEncrypted(int(deadline.remainingTime())) || !s.isEncrypted()) {
            setError(handshakeFailure(s, host, port));
            s.abort();
            return 0;
        }
        link->encrypted = true;
    }

    QByteArray body(service.data(), service.size());
    body.append('\0');
    body.append(user.data(), user.size());
    if (!writeAll(*link, korvall::wire::frame(korvall::wire::Open, body)))
        return 0;
    char type;
    QByteArrayView reply;
    if (!nextFrame(*link, &type, &reply))
        return 0;
    if ((type != korvall::wire::Opened && type != korvall::wire::Refused)
        || reply.size() < korvall::wire::kStatusSize) {
        unexpected(*link, type);
        return 0;
    }
    std::memcpy(status.bytes, reply.data(), korvall::wire::kStatusSize);
    const QByteArrayView rest = reply.sliced(korvall::wire::kStatusSize);
    if (type == korvall::wire::Refused) {
        setError(rest.isEmpty() ? QStringLiteral("Þjónninn hafnaði tengingu við %1").arg(serviceName)
                                : korvall::fromAnsi(rest));
        return 0;
    }
    userNumber = QByteArray(rest.data(), std::min<qsizetype>(10, rest.size()));
    if (unaskedWaiting(*link)) {
        userNumber.clear();
        fail(*link, unaskedText());
        return 0;
    }
    const int16_t handle = nextHandle();
    if (handle <= 0) {
        setError(QStringLiteral("Of margar tengingar opnar"));
        return 0;
    }
    link->handle = handle;
    links()[handle] = std::move(link);
    return handle;
}

int16_t beidniQz(int16_t handle, int32_t code, QByteArrayView payload, int32_t length, int32_t flag,
                 Svarstada &status)
{
    status.clear();
    Link *l = find(handle);
    if (!l) {
        setError(QStringLiteral("Tenging %1 er ekki opin").arg(handle));
        return 0;
    }
    if (l->broken) {
        setError(QStringLiteral("Tengingin við þjóninn hefur rofnað: ") + l->failure);
        return 0;
    }
    const InCall call(*l);
    const qsizetype n = std::clamp<qsizetype>(length, 0, payload.size());
    if (n > korvall::wire::kMaxRequestPayload) {
        // Never sent: the server would take the frame for a broken one. The link stays.
        setError(QStringLiteral("Beiðni %1 er of löng fyrir tenginguna (%2 bæti, mest %3)")
                     .arg(code)
                     .arg(n)
                     .arg(korvall::wire::kMaxRequestPayload));
        return 0;
    }
    if (!drainReply(*l))
        return 0;
    // Whatever waits now was sent with no request open: it must never pass for the
    // answer to this one.
    if (unaskedWaiting(*l)) {
        fail(*l, unaskedText());
        return 0;
    }
    QByteArray out;
    out.reserve(n + 13);
    QByteArray body;
    body.reserve(n + 8);
    korvall::wire::appendInt32(body, code);
    korvall::wire::appendInt32(body, flag);
    body.append(payload.data(), n);
    korvall::wire::appendFrame(out, korvall::wire::Request, body);
    if (!writeAll(*l, out))
        return 0;

    char type;
    QByteArrayView reply;
    if (!nextFrame(*l, &type, &reply))
        return 0;
    if (type != korvall::wire::Status || reply.size() < 1 + korvall::wire::kStatusSize) {
        unexpected(*l, type);
        return 0;
    }
    std::memcpy(status.bytes, reply.data() + 1, korvall::wire::kStatusSize);
    if (reply[0] != 1) {
        // The server reports a link failure; it closes the link after this frame.
        const QByteArrayView text = reply.sliced(1 + korvall::wire::kStatusSize);
        l->broken = true;
        l->socket->abort();
        setError(text.isEmpty() ? QStringLiteral("Þjónninn tilkynnti rof á tengingu")
                                : korvall::fromAnsi(text));
        return 0;
    }
    l->replyOpen = true;
    return 1;
}

int16_t lesaQzView(int16_t handle, QByteArrayView &line)
{
    line = QByteArrayView();
    Link *l = find(handle);
    if (!l || l->broken || !l->replyOpen)
        return 1;
    const InCall call(*l);
    char type;
    QByteArrayView body;
    if (!nextFrame(*l, &type, &body))
        return 1;
    if (type == korvall::wire::End) {
        l->replyOpen = false;
        // Anything after the end of the reply was sent unasked (what comes later, the
        // event loop or the next request finds).
        if (unaskedBuffered(*l))
            fail(*l, unaskedText());
        return 1;
    }
    if (type != korvall::wire::Line) {
        unexpected(*l, type);
        return 1;
    }
    line = body;
    return 0;
}

int16_t lesaQz(int16_t handle, char *buffer, int32_t size)
{
    if (buffer && size > 0)
        buffer[0] = '\0';
    QByteArrayView body;
    if (lesaQzView(handle, body) != 0)
        return 1;
    // The buffer bounds the line: a longer line is cut to it, the rest of that line
    // is dropped and the link stays in step.
    const qsizetype n = buffer && size > 0 ? std::min<qsizetype>(body.size(), size) : 0;
    if (n > 0)
        std::memcpy(buffer, body.data(), n);
    if (buffer && n < size)
        buffer[n] = '\0';
    return 0;
}

int16_t lesaQz(int16_t handle, QByteArray &buffer)
{
    return lesaQz(handle, buffer.data(), int32_t(buffer.size()));
}

void bodQz(QByteArray &buffer)
{
    buffer = lastError();
}

int16_t lokaQz(int16_t handle, Svarstada &status)
{
    status.clear();
    auto it = links().find(handle);
    if (it == links().end())
        return 0;
    Link &l = *it->second;
    if (!l.broken && l.socket->state() == QAbstractSocket::ConnectedState) {
        const InCall call(l);
        l.socket->write(korvall::wire::frame(korvall::wire::Close, {}));
        l.socket->flush();
        l.socket->disconnectFromHost();
        if (l.socket->state() != QAbstractSocket::UnconnectedState)
            l.socket->waitForDisconnected(1000);
    }
    links().erase(it);
    return 1;
}

namespace korvall {

QString tvinnirIniPath()
{
    return findFileNoCase(configFolder(), QStringLiteral("Tvinnir.ini"));
}

void prepareLinkSecurity()
{
    const QString path = caFilePath(tvinnirIniPath());
    if (!path.isEmpty())
        caCertificates(path);
}

bool linkIsOpen(int16_t handle)
{
    const Link *l = find(handle);
    return l && !l->broken;
}

bool linkIsEncrypted(int16_t handle)
{
    const Link *l = find(handle);
    return l && !l->broken && l->encrypted && l->socket->isEncrypted();
}

qint64 linkBufferedBytes(int16_t handle)
{
    const Link *l = find(handle);
    if (!l)
        return 0;
    return l->reader.buffered() + l->socket->bytesAvailable() + l->socket->encryptedBytesAvailable();
}

} // namespace korvall

void korvall::setLinkBreakListener(std::function<void(int16_t handle)> listener)
{
    breakListener() = std::move(listener);
}

void korvall::setSlowWaitListener(std::function<void()> listener)
{
    slowWaitListener() = std::move(listener);
}
