#pragma once

#include <QByteArray>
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
        };
        int status = 200;
        QByteArray reason = "OK";
        QByteArray contentType = "text/xml";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        Mode mode = Mode::Whole;
    };

    explicit FeedServer(Tls tls, QObject* parent = nullptr);
    ~FeedServer() override;

    bool isListening() const;
    QUrl url(const QString& path = QStringLiteral("/stats/eurofxref/eurofxref-daily.xml")) const;

    void setResponse(const Response& response) { mResponse = response; }
    void serve(const QByteArray& body, int status = 200, const QByteArray& reason = "OK");

    // Requests read so far (their first lines), and connections accepted.
    const QList<QByteArray>& requests() const { return mRequests; }
    int connections() const { return mConnections; }

    // The authority the trusted and expired certificates chain to.
    static QList<QSslCertificate> testAuthority();

private:
    void accept(QTcpSocket* socket);
    void answer(QTcpSocket* socket);

    Tls mTls;
    QTcpServer* mServer = nullptr;
    Response mResponse;
    QList<QByteArray> mRequests;
    int mConnections = 0;
};
