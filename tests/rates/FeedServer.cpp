// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedServer.h"

#include "TestSupport.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Runs a local HTTP or HTTPS server for tests: the constructor picks a plain or TLS listener, and
// each accepted socket gathers bytes until a blank line ends the request head. It then records the
// request's first line and answers with the response set for that path, or else the default one.
// Answers are written by hand as HTTP/1.1 text, and the response's mode decides how the body goes
// out: whole, cut short, never, one space now and then, or streamed in bounded chunks as the peer
// drains them. The free helpers build responses and error pages and point a TestEnvironment at the
// server, trusting only the test authority.
QSslCertificate certificate(const QString& name) {
    return QSslCertificate(fixture(QStringLiteral("tls/") + name), QSsl::Pem);
}

} // namespace

// Loads a single certificate, so the list always has exactly one entry; useServer makes it the
// only trusted authority.
QList<QSslCertificate> FeedServer::testAuthority() {
    return {certificate(QStringLiteral("ca.pem"))};
}

FeedServer::FeedServer(Tls tls, QObject* parent) : QObject(parent), mTls(tls) {
    if (tls == Tls::None) {
        mServer = new QTcpServer(this);
    } else {
        auto* server = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // Any TLS value other than Trusted or Expired falls through to the untrusted certificate;
        // all three share the one EC key loaded below.
        const QString file = tls == Tls::Trusted   ? QStringLiteral("server.pem")
                             : tls == Tls::Expired ? QStringLiteral("expired.pem")
                                                   : QStringLiteral("untrusted.pem");
        configuration.setLocalCertificate(certificate(file));
        configuration.setPrivateKey(
            QSslKey(fixture(QStringLiteral("tls/server.key")), QSsl::Ec, QSsl::Pem));
        // The server never asks the client for a certificate, so clients need no identity of their
        // own.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        mServer = server;
    }
    // Drains the whole queue each time, since one signal may stand for several waiting
    // connections.
    connect(mServer, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = mServer->nextPendingConnection())
            accept(socket);
    });
    // Port 0 lets the system pick a free port, which url() reads back; a failed listen leaves
    // isListening() false, which useServer checks.
    mServer->listen(QHostAddress::LocalHost, 0);
}

FeedServer::~FeedServer() = default;

bool FeedServer::isListening() const {
    return mServer->isListening();
}

// The scheme follows the TLS choice, and the host is the loopback address the server listens on,
// so the client's certificate check meets the server's certificate there.
QUrl FeedServer::url(const QString& path) const {
    QUrl url;
    url.setScheme(mTls == Tls::None ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(mServer->serverPort());
    url.setPath(path);
    return url;
}

// Replaces the whole default response, so mode and headers go back to their defaults (Whole,
// none). A status of 300 or more switches the type to HTML: serve(page, 404, "Not Found") sends
// text/html, while 200 keeps text/xml.
void FeedServer::serve(const QByteArray& body, int status, const QByteArray& reason) {
    Response response;
    response.body = body;
    response.status = status;
    response.reason = reason;
    if (status >= 300)
        response.contentType = "text/html; charset=utf-8";
    mResponse = response;
}

void FeedServer::accept(QTcpSocket* socket) {
    ++mConnections;
    socket->setParent(this);
    // Owned by the connection below, which goes with the socket or the server.
    auto request = std::make_shared<QByteArray>();
    // Bytes accumulate until "\r\n\r\n" arrives; a request body is never awaited. For "GET /a.xml
    // HTTP/1.1", split on spaces gives "/a.xml" at index 1, and value(1) gives an empty path when
    // there is no space.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n") || request->isEmpty())
            return;
        const QByteArray line = request->left(request->indexOf("\r\n"));
        mRequests.append(line);
        request->clear();
        answer(socket, line.split(' ').value(1));
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void FeedServer::answer(QTcpSocket* socket, const QByteArray& path) {
    // The match is on the raw request target, so a query string makes it miss and the default
    // response answers.
    const auto atPath = mResponsesAt.constFind(path);
    const Response& r = atPath != mResponsesAt.constEnd() ? atPath.value() : mResponse;
    // The request still counts in requests(), but nothing is written; the socket stays open until
    // the client gives up.
    if (r.mode == Response::Mode::Silent)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.reason + "\r\n";
    head += "Content-Type: " + r.contentType + "\r\n";
    for (const auto& [name, value] : r.headers)
        head += name + ": " + value + "\r\n";
    // Whole and ShortOfLength announce the real body size and Drip announces 1000 bytes, so the
    // client waits for more; CloseDelimited and Stream send no length, and the close ends their
    // body.
    switch (r.mode) {
    case Response::Mode::Whole:
    case Response::Mode::ShortOfLength:
        head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        break;
    case Response::Mode::Drip:
        head += "Content-Length: 1000\r\n";
        break;
    default:
        break;
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    switch (r.mode) {
    case Response::Mode::Whole:
    case Response::Mode::CloseDelimited:
        socket->write(r.body);
        socket->disconnectFromHost();
        break;
    case Response::Mode::ShortOfLength:
        // A 10-byte body announced as 10 sends 5 bytes and then closes, so the client sees the
        // connection end before the body does.
        socket->write(r.body.left(r.body.size() / 2));
        socket->disconnectFromHost();
        break;
    case Response::Mode::Drip: {
        // Never silent for long: only a bound on the whole download ends it.
        auto* drip = new QTimer(socket);
        QPointer<QTcpSocket> guarded(socket);
        connect(drip, &QTimer::timeout, socket, [guarded] {
            if (guarded)
                guarded->write(" ");
        });
        drip->start(100);
        break;
    }
    case Response::Mode::Stream:
        stream(socket);
        break;
    case Response::Mode::Silent:
        break;
    }
}

void FeedServer::stream(QTcpSocket* socket) {
    // A little at a time, and only while the peer keeps reading: the server
    // itself never holds the whole body. A TLS socket keeps what it has
    // encrypted but not yet sent apart from what waits to be encrypted.
    static constexpr qint64 kChunk = 64 * 1024;
    // Shared by every call of more below, which counts it down to zero; its start is the default
    // response's streamLength.
    auto remaining = std::make_shared<qint64>(mResponse.streamLength);
    QPointer<QTcpSocket> guarded(socket);
    auto* tls = qobject_cast<QSslSocket*>(socket);
    // What Qt still holds: plaintext waiting to be encrypted, plus ciphertext waiting to go out on
    // a TLS socket.
    auto pending = [guarded, tls] {
        return guarded->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
    };
    // The kernel's buffer for the stream stays small too.
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kChunk);
    auto more = [this, guarded, remaining, pending] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
            return;
        // Keeps at most four chunks (256 KiB) waiting. For streamLength 1,000,000 the first call
        // writes four 65,536-byte chunks, later calls top up, and the last chunk is 1,000,000 −
        // 15×65,536 = 16,960.
        while (*remaining > 0 && pending() < 4 * kChunk) {
            const qint64 size = qMin(kChunk, *remaining);
            guarded->write(QByteArray(size, ' '));
            *remaining -= size;
            mBodyBytesSent += size;
        }
        // Closing only once nothing is left pending marks the end of a body that has no announced
        // length.
        if (*remaining == 0 && pending() == 0)
            guarded->disconnectFromHost();
    };
    // Each progress signal calls more again; the TLS one also reports ciphertext leaving, which
    // bytesWritten alone does not cover.
    connect(socket, &QTcpSocket::bytesWritten, this, more);
    if (tls)
        connect(tls, &QSslSocket::encryptedBytesWritten, this, more);
    // The first call starts the flow. With streamLength 0, nothing is written, and the close comes
    // once the header bytes have been sent.
    more();
}

FeedServer::Response response(const QByteArray& body, int status, FeedServer::Response::Mode mode,
                              const QByteArray& contentType) {
    FeedServer::Response r;
    r.body = body;
    r.status = status;
    // Any status other than 200 gets the reason "Failed".
    r.reason = status == 200 ? "OK" : "Failed";
    r.mode = mode;
    r.contentType = contentType;
    return r;
}

QByteArray htmlPage(const QByteArray& title) {
    return "<!DOCTYPE html>\n<html><head><title>" + title + "</title></head><body><h1>" + title +
           "</h1><p>The requested URL was not found on this server.<br></p></body></html>";
}

// On failure QVERIFY returns from this function, leaving the environment untouched.
void useServer(TestEnvironment& test, const FeedServer& server, int timeoutMs) {
    QVERIFY(server.isListening());
    test.env.feedUrl = server.url();
    // Replaces any earlier trust list with the test authority as PEM.
    test.env.caCertificates.clear();
    for (const QSslCertificate& authority : FeedServer::testAuthority())
        test.env.caCertificates += authority.toPem();
    test.env.downloadTimeoutMs = timeoutMs;
}

QByteArray genuineFeed() {
    return fixture(QStringLiteral("ecb/feed-2026-07-06.xml"));
}

// The members are built in declaration order, test and then server, so both exist before this body
// runs.
GenuineFeed::GenuineFeed() {
    server.serve(genuineFeed());
    useServer(test, server);
}
