// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkTransfer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace {

constexpr int kMaxRedirects = 5;
// How far the download may read ahead of the caller taking the body.
constexpr qint64 kReadAhead = 64 * 1024;

TransferResult failed(TransferResult::Failure failure, int httpStatus = 0) {
    TransferResult result;
    result.failure = failure;
    result.httpStatus = httpStatus;
    return result;
}

} // namespace

TransferResult networkTransfer(const TransferRequest& asked) {
    using Failure = TransferResult::Failure;
    QNetworkRequest request(asked.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!asked.caCertificates.isEmpty()) {
        QList<QSslCertificate> authorities;
        for (const QByteArray& pem : asked.caCertificates)
            authorities += QSslCertificate::fromData(pem, QSsl::Pem);
        tls.setCaCertificates(authorities);
    }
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
        if (body.size() > asked.maxBytes) {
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
                         if (total > asked.maxBytes) {
                             tooLarge = true;
                             reply->abort();
                             return;
                         }
                         if (asked.progress)
                             asked.progress(received, total);
                     });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    bool cancelled = false;
    QTimer watch;
    if (asked.cancelled) {
        QObject::connect(&watch, &QTimer::timeout, reply, [&] {
            if (!cancelled && asked.cancelled()) {
                cancelled = true;
                reply->abort();
            }
        });
        watch.start(50);
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(asked.timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    watch.stop();
    if (cancelled)
        return failed(Failure::Cancelled);
    if (!reply->isFinished()) {
        // The loop was left because the application is quitting.
        reply->abort();
        return failed(Failure::Interrupted);
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut)
        return failed(Failure::TimedOut);
    if (tooLarge)
        return failed(Failure::TooLarge);
    if (status != 0 && (status < 200 || status > 299))
        return failed(Failure::HttpStatus, status);
    if (reply->error() == QNetworkReply::SslHandshakeFailedError)
        return failed(Failure::Certificate);
    if (status == 0)
        return failed(Failure::Unreachable);
    // Answered, then cut off.
    if (reply->error() != QNetworkReply::NoError)
        return failed(Failure::Interrupted);
    take();
    if (tooLarge)
        return failed(Failure::TooLarge);
    TransferResult result;
    result.failure = Failure::None;
    result.httpStatus = status;
    result.body = std::move(body);
    return result;
}
