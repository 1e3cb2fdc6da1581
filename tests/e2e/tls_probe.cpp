// SPDX-License-Identifier: GPL-3.0-or-later
// Fetches one HTTPS address with Qt's network stack and the system's
// certificate store, the way the program downloads its feed, and tells whether
// the peer was trusted. Used by the end-to-end suite to check its sandbox.
//
// Usage: vantelo_tls_probe URL
// Exit status: 0 when the body arrived over a verified connection, 1 otherwise.

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: vantelo_tls_probe URL\n";
        return 2;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromLocal8Bit(argv[1])));
    request.setTransferTimeout(10000);
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::sslErrors, [&out](const QList<QSslError>& errors) {
        for (const QSslError& error : errors)
            out << "ssl error: " << error.errorString() << '\n';
    });
    QTimer::singleShot(20000, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &app, &QCoreApplication::quit);
    app.exec();

    const QByteArray body = reply->readAll();
    out << "status " << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
        << " bytes " << body.size() << " error " << reply->error() << ' ' << reply->errorString()
        << '\n';
    return reply->error() == QNetworkReply::NoError && !body.isEmpty() ? 0 : 1;
}
