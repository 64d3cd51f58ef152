// The map browser on the real web engine: a page served from loopback, its point read
// from its title and handed to the opener.
#include "boxes.h"
#include "browserview.h"
#include "frmbrowser.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <unistd.h>

using korvall::main::MapPoint;

namespace {

// Answers every GET with one page and keeps the request lines; lives on the test's
// thread, served while the test waits for the page.
class LoopbackPage : public QObject
{
public:
    // With no port given, listen() takes a free one chosen by the system, so parallel runs do not
    // collide. If it fails, port() stays 0, which a test can check.
    explicit LoopbackPage(QByteArray html) : m_html(std::move(html))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // The socket is the context object, so this connection ends when the socket is
                // deleted.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }
    // In order of arrival; the engine may ask for more than the page, so a test looks at the first
    // entry and not at the count.
    QStringList requests;

private:
    void answer(QTcpSocket *socket)
    {
        // A request can arrive in several pieces. They are gathered per socket until the blank
        // line that ends the headers, and nothing is answered before that.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray line = buffer.left(buffer.indexOf("\r\n"));
        buffer.clear();
        requests << QString::fromLatin1(line);
        // Other paths get a 404 with a short text in place of the page, which also covers whatever
        // else the engine asks for by itself.
        const bool page = line.startsWith("GET /kortasja");
        const QByteArray body = page ? m_html : QByteArray("not here");
        // Content-Length is taken from the bytes of the body, so it stays right if a page holds
        // letters longer than one byte in UTF-8.
        socket->write((page ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                      + QByteArray("Content-Type: text/html; charset=utf-8\r\nContent-Length: ")
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the written bytes have gone out; abort() here could cut the page
        // short.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_html;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace

TEST(BrowserEngine, ALoopbackMapPageHandsItsPointToTheOpener)
{
    // As root the engine starts only without its sandbox (tools/test.sh sets this too).
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    korvall::test::BoxAnswers boxes;
    LoopbackPage server("<!DOCTYPE html><html><head><title>x=355000;y=405000;gerd=2</title></head>"
                        "<body>Kort</body></html>");
    ASSERT_NE(server.port(), 0);
    // The port is known only once the server listens, so the address is built after it.
    const QUrl address(QStringLiteral("http://127.0.0.1:%1/kortasja?sfNum=9100&bNum=00").arg(server.port()));

    // Declared before the window, so it is still there for as long as the window's receiver can
    // write to it.
    QList<MapPoint> points;
    frmBrowser window(3);
    window.setReceiver([&points](const MapPoint &p) { points << p; });
    window.SetStartAddr(address, QStringLiteral("Lyngbrekka 4"));
    // The spy has to be in place before navigate(), or a quick load could finish unseen.
    QSignalSpy loaded(window.view(), &korvall::main::BrowserView::loadFinished);
    ASSERT_TRUE(window.navigate());
    window.show();
    // The wait runs the event loop, and that same loop lets the loopback server answer. The minute
    // is an upper limit; it returns as soon as the signal comes.
    ASSERT_TRUE(loaded.wait(60000)) << "the engine never finished the page";
    ASSERT_EQ(loaded.first().first().toBool(), true);
    EXPECT_EQ(server.requests.value(0), "GET /kortasja?sfNum=9100&bNum=00 HTTP/1.1");
    // The window keeps the title it was given; the page's own title serves as the carrier of the
    // point.
    EXPECT_EQ(window.windowTitle(), "Lyngbrekka 4");
    // click() on a disabled button does nothing, so this is settled before the point is looked
    // for.
    ASSERT_TRUE(window.cmdHnit()->isEnabled());
    window.cmdHnit()->click();
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points.first().x, "355000");
    EXPECT_EQ(points.first().y, "405000");
    EXPECT_EQ(points.first().gerd, "2");
    EXPECT_EQ(boxes.count(), 0);
}

TEST(BrowserEngine, APageTheServerRefusesLeavesTheButtonOff)
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    korvall::test::BoxAnswers boxes;
    LoopbackPage server("<html><head><title>x=1;y=2;gerd=3</title></head></html>");
    frmBrowser window(3);
    // The server gives its page only under /kortasja, so this path gets the 404 and the title with
    // the point does not reach the window.
    window.SetStartAddr(QUrl(QStringLiteral("http://127.0.0.1:%1/ekkert").arg(server.port())),
                        QStringLiteral("Lyngbrekka 4"));
    QSignalSpy loaded(window.view(), &korvall::main::BrowserView::loadFinished);
    // navigate() succeeds here too: it tells that the load was started, and the refusal shows up
    // later in loadFinished.
    ASSERT_TRUE(window.navigate());
    ASSERT_TRUE(loaded.wait(60000)) << "the engine never finished the page";
    EXPECT_EQ(loaded.first().first().toBool(), false);
    EXPECT_FALSE(window.cmdHnit()->isEnabled());
    EXPECT_EQ(boxes.count(), 0);
}
