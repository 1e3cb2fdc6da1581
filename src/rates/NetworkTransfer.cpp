// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkTransfer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

namespace {

constexpr int kMaxRedirects = 5;
// How far the download may read ahead of the caller taking the body.
constexpr qint64 kReadAhead = 64 * 1024;
// How often the caller is asked whether to stop.
constexpr int kCancelWatchMs = 50;

TransferResult failed(TransferResult::Failure failure, int httpStatus = 0) {
    TransferResult result;
    result.failure = failure;
    result.httpStatus = httpStatus;
    return result;
}

// One download under way. Its objects (the manager, the reply, the timers)
// belong to the manager, which goes once the download has told its end, or
// with the application when it quits first.
struct Download {
    TransferRequest asked;
    QNetworkAccessManager* manager = nullptr;
    QNetworkReply* reply = nullptr;
    QByteArray body;
    bool timedOut = false;
    bool tooLarge = false;
    bool cancelled = false;
    bool ended = false;

    // The body is taken as it comes and the reply reads only a little ahead,
    // so that a body without end is stopped at the bound instead of piling
    // up in memory first.
    void take() {
        body += reply->readAll();
        if (body.size() > asked.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    }

    TransferResult outcome() {
        using Failure = TransferResult::Failure;
        if (cancelled)
            return failed(Failure::Cancelled);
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

    void end() {
        if (std::exchange(ended, true))
            return;
        TransferResult result = outcome();
        // The callbacks may hold what the caller owns: they go with the download.
        const auto finished = std::move(asked.finished);
        asked = {};
        manager->deleteLater();
        if (finished)
            finished(std::move(result));
    }
};

} // namespace

void startNetworkTransfer(const TransferRequest& asked) {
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

    auto download = std::make_shared<Download>();
    download->asked = asked;
    download->manager = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkReply* reply = download->manager->get(request);
    download->reply = reply;
    reply->setReadBufferSize(kReadAhead);

    // The whole download is bounded, not only the silences within it.
    auto* deadline = new QTimer(download->manager);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [d = download.get()] {
        d->timedOut = true;
        d->reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [d = download.get()](qint64 received, qint64 total) {
                         if (total > d->asked.maxBytes) {
                             d->tooLarge = true;
                             d->reply->abort();
                             return;
                         }
                         if (d->asked.progress)
                             d->asked.progress(received, total);
                     });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [d = download.get()] { d->take(); });
    if (asked.cancelled) {
        auto* watch = new QTimer(download->manager);
        QObject::connect(watch, &QTimer::timeout, reply, [d = download.get()] {
            if (!d->cancelled && d->asked.cancelled && d->asked.cancelled()) {
                d->cancelled = true;
                d->reply->abort();
            }
        });
        watch->start(kCancelWatchMs);
    }
    // The one owner of the download: the connection, gone with the manager.
    QObject::connect(reply, &QNetworkReply::finished, download->manager,
                     [download] { download->end(); });
    deadline->start(asked.timeoutMs);
}
