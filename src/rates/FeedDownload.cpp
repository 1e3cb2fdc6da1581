// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedDownload.h"

#include "Texts.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace {

constexpr int kMaxRedirects = 5;
// How far the download may read ahead of the caller taking the body.
constexpr qint64 kReadAhead = 64 * 1024;

} // namespace

QString FeedDownload::kTimedOut() {
    return Texts::get("RateRefresh.kTimedOut", "la BCE n'a pas répondu dans les %1 s");
}
QString FeedDownload::kHttpStatus() {
    return Texts::get("RateRefresh.kHttpStatus",
                      "le serveur de la BCE a répondu par l'erreur HTTP %1");
}
QString FeedDownload::kUnreachable() {
    return Texts::get("RateRefresh.kUnreachable", "le serveur de la BCE est injoignable");
}
QString FeedDownload::kCertificate() {
    return Texts::get("RateRefresh.kCertificate",
                      "le certificat du serveur de la BCE a été refusé");
}
QString FeedDownload::kTooLarge() {
    return Texts::get("RateRefresh.kTooLarge", "la réponse de la BCE est trop volumineuse");
}
QString FeedDownload::kInterrupted() {
    return Texts::get("RateRefresh.kInterrupted", "le téléchargement a été interrompu");
}
QString FeedDownload::kNotAnAddress() {
    return Texts::get("RateRefresh.kNotAnAddress", "l'adresse des taux n'est pas une adresse web");
}

std::optional<QByteArray> FeedDownload::refuse(const QString& why) {
    mFailure = why;
    return std::nullopt;
}

std::optional<QByteArray> FeedDownload::get(const QUrl& url, const Limits& limits,
                                            const Progress& progress) {
    mFailure.clear();
    // The program's own address is https; a plain http address is taken as
    // given (a local server), but never reached by a redirect from https.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return refuse(kNotAnAddress());

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!mEnv.caCertificates.isEmpty())
        tls.setCaCertificates(mEnv.caCertificates);
    request.setSslConfiguration(tls);

    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(request);
    // The body is taken as it comes and the reply reads only a little ahead,
    // so that a body without end is stopped at the bound instead of piling
    // up in memory first.
    reply->setReadBufferSize(kReadAhead);
    QByteArray body;
    bool timedOut = false;
    bool tooLarge = false;
    auto take = [&] {
        body += reply->readAll();
        if (body.size() > limits.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The whole download is bounded, not only the silences within it.
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&](qint64 received, qint64 total) {
                         if (total > limits.maxBytes) {
                             tooLarge = true;
                             reply->abort();
                             return;
                         }
                         if (progress)
                             progress(received, total);
                     });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(limits.timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    if (!reply->isFinished()) {
        // The loop was left because the application is quitting.
        reply->abort();
        return refuse(kInterrupted());
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut)
        return refuse(kTimedOut().arg((limits.timeoutMs + 999) / 1000));
    if (tooLarge)
        return refuse(kTooLarge());
    if (status != 0 && (status < 200 || status > 299))
        return refuse(kHttpStatus().arg(status));
    if (reply->error() == QNetworkReply::SslHandshakeFailedError)
        return refuse(kCertificate());
    if (status == 0)
        return refuse(kUnreachable());
    // Answered, then cut off.
    if (reply->error() != QNetworkReply::NoError)
        return refuse(kInterrupted());
    take();
    if (tooLarge)
        return refuse(kTooLarge());
    return body;
}
