// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedDownload.h"

#include "Texts.h"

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
QString FeedDownload::kNoNetworkModule() {
    return Texts::get("RateRefresh.kNoNetworkModule",
                      "le module réseau de Vantelo est introuvable : réinstallez le programme");
}
QString FeedDownload::kNotAnAddress() {
    return Texts::get("RateRefresh.kNotAnAddress", "l'adresse des taux n'est pas une adresse web");
}

std::optional<QByteArray> FeedDownload::refuse(const QString& why) {
    mFailure = why;
    return std::nullopt;
}

std::optional<QByteArray> FeedDownload::get(const QUrl& url, const Limits& limits,
                                            const Progress& progress,
                                            const std::function<bool()>& cancelled) {
    mFailure.clear();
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
    request.progress = progress;
    request.cancelled = cancelled;
    TransferResult result = mEnv.transfer(request);
    using Failure = TransferResult::Failure;
    switch (result.failure) {
    case Failure::None:
        return std::move(result.body);
    case Failure::TimedOut:
        return refuse(kTimedOut().arg((limits.timeoutMs + 999) / 1000));
    case Failure::HttpStatus:
        return refuse(kHttpStatus().arg(result.httpStatus));
    case Failure::Unreachable:
        return refuse(kUnreachable());
    case Failure::Certificate:
        return refuse(kCertificate());
    case Failure::TooLarge:
        return refuse(kTooLarge());
    case Failure::Interrupted:
    case Failure::Cancelled:
        return refuse(kInterrupted());
    case Failure::Unavailable:
        break;
    }
    return refuse(kNoNetworkModule());
}
