// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// A small HTTP or HTTPS server on 127.0.0.1 that answers every request with
// one scripted response. It runs on the test's own thread: it answers while
// the code under test waits in an event loop.
class FeedServer : public QObject {
    Q_OBJECT
public:
    enum class Tls {
        None,      // plain HTTP
        Trusted,   // certificate signed by the test authority
        Expired,   // signed by the test authority, expired in 2001
        Untrusted, // self-signed
    };

    struct Response {
        enum class Mode {
            Whole,          // status, headers and body, then close
            ShortOfLength,  // announces the whole body, sends half, closes
            CloseDelimited, // no length: sends the body then closes
            Silent,         // reads the request and never answers
            Drip,           // headers, then one byte of body now and then, forever
            Stream,         // no length: `streamLength` bytes of body, made as
                            // fast as the peer reads them, then close
        };
        int status = 200;
        QByteArray reason = "OK";
        QByteArray contentType = "text/xml";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        Mode mode = Mode::Whole;
        qint64 streamLength = 0;
    };

    explicit FeedServer(Tls tls, QObject* parent = nullptr);
    ~FeedServer() override;

    bool isListening() const;
    QUrl url(const QString& path = QStringLiteral("/stats/eurofxref/eurofxref-daily.xml")) const;

    void setResponse(const Response& response) { mResponse = response; }
    void serve(const QByteArray& body, int status = 200, const QByteArray& reason = "OK");
    // The response for the requests of one path ("/stats/…"), instead of
    // the one for every request.
    void setResponseAt(const QByteArray& path, const Response& response) {
        mResponsesAt.insert(path, response);
    }

    // Requests read so far (their first lines), and connections accepted.
    const QList<QByteArray>& requests() const { return mRequests; }
    int connections() const { return mConnections; }
    // Bytes of body handed to the sockets so far.
    qint64 bodyBytesSent() const { return mBodyBytesSent; }

    // The authority the trusted and expired certificates chain to.
    static QList<QSslCertificate> testAuthority();

private:
    void accept(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& path);
    void stream(QTcpSocket* socket);

    Tls mTls;
    QTcpServer* mServer = nullptr;
    Response mResponse;
    QHash<QByteArray, Response> mResponsesAt;
    QList<QByteArray> mRequests;
    int mConnections = 0;
    qint64 mBodyBytesSent = 0;
};

// A response with the given body, status, mode and content type.
FeedServer::Response response(const QByteArray& body, int status = 200,
                              FeedServer::Response::Mode mode = FeedServer::Response::Mode::Whole,
                              const QByteArray& contentType = "text/xml");

// An HTML page such as web servers send with an error status.
QByteArray htmlPage(const QByteArray& title);

// Points the test's feed address at `server`, trusting the test authority,
// with a bound of `timeoutMs` on the whole download.
void useServer(TestEnvironment& test, const FeedServer& server, int timeoutMs = 3000);

// The genuine ECB feed of 6 July 2026.
QByteArray genuineFeed();

// A test environment whose feed address is a trusted local server that
// serves the genuine feed of 6 July 2026.
struct GenuineFeed {
    GenuineFeed();
    TestEnvironment test;
    FeedServer server{FeedServer::Tls::Trusted};
};
