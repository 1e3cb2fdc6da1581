// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedDownload.h"

#include "Texts.h"

#include <QPointer>

QString FeedDownload::kTimedOut() {
    // The %1 is filled by end() with the time-out in whole seconds.
    return Texts::get("RateRefresh.kTimedOut", "la BCE n'a pas répondu dans les %1 s");
}
QString FeedDownload::kHttpStatus() {
    // The %1 is filled by end() with the status the server gave.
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
QString FeedDownload::kNoNetworkModule() {
    return Texts::get("RateRefresh.kNoNetworkModule",
                      "le module réseau de Vantelo est introuvable : réinstallez le programme");
}
QString FeedDownload::kNotAnAddress() {
    return Texts::get("RateRefresh.kNotAnAddress", "l'adresse des taux n'est pas une adresse web");
}

// The body is emptied at once, but failure() and finished(false) come only from the event loop,
// after start() has returned, so a caller that connects to finished() right after calling start()
// still hears of the refusal.
void FeedDownload::refuse(const QString& why) {
    mBody.clear();
    QMetaObject::invokeMethod(
        this,
        [this, why] {
            mFailure = why;
            Q_EMIT finished(false);
        },
        Qt::QueuedConnection);
}

void FeedDownload::start(const QUrl& url, const Limits& limits) {
    // Every start clears the last download's failure, body and cancel, so one object can serve
    // several downloads one after another.
    mFailure.clear();
    mBody.clear();
    mCancelled = false;
    // The program's own address is https; a plain http address is taken as
    // given (a local server), but never reached by a redirect from https.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return refuse(kNotAnAddress());

    if (!mEnv.transfer)
        return refuse(kNoNetworkModule());
    TransferRequest request;
    request.url = url;
    request.maxBytes = limits.maxBytes;
    request.timeoutMs = limits.timeoutMs;
    request.caCertificates = mEnv.caCertificates;
    // The download may outlive this object (a window closed meanwhile): it
    // then stops, and tells no one.
    const QPointer<FeedDownload> self(this);
    // Each callback goes through `self`: once this object is gone, progress is not told, the
    // transfer is asked to stop, and its end is dropped.
    request.progress = [self](qint64 received, qint64 total) {
        if (self)
            Q_EMIT self->progress(received, total);
    };
    request.cancelled = [self] { return !self || self->mCancelled; };
    request.finished = [self, timeoutMs = limits.timeoutMs](TransferResult result) {
        if (self)
            self->end(std::move(result), timeoutMs);
    };
    mEnv.transfer(request);
}

void FeedDownload::end(TransferResult result, int timeoutMs) {
    using Failure = TransferResult::Failure;
    switch (result.failure) {
    case Failure::None:
        // Only a good end fills the body; every failure leaves it as start() emptied it.
        mBody = std::move(result.body);
        Q_EMIT finished(true);
        return;
    case Failure::TimedOut:
        // The seconds are rounded up: 10000 ms gives 10, 10500 ms gives 11.
        mFailure = kTimedOut().arg((timeoutMs + 999) / 1000);
        break;
    case Failure::HttpStatus:
        mFailure = kHttpStatus().arg(result.httpStatus);
        break;
    case Failure::Unreachable:
        mFailure = kUnreachable();
        break;
    case Failure::Certificate:
        mFailure = kCertificate();
        break;
    case Failure::TooLarge:
        mFailure = kTooLarge();
        break;
    case Failure::Interrupted:
    // A stop asked through cancel() is worded like a transfer cut off midway.
    case Failure::Cancelled:
        mFailure = kInterrupted();
        break;
    case Failure::Unavailable:
        mFailure = kNoNetworkModule();
        break;
    }
    Q_EMIT finished(false);
}
