// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// One download of an ECB feed over verified TLS (or plain HTTP from a local
// address given as such), bounded in size and in time, while the window
// keeps answering. Every refusal comes with its reason in plain French:
// time-out, HTTP error status, unreachable server, refused certificate,
// oversize body, interrupted transfer.
class FeedDownload {
public:
    struct Limits {
        qint64 maxBytes = 1024 * 1024;
        int timeoutMs = 10000;
    };
    // Bytes received so far and the whole size (-1 when not announced).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    explicit FeedDownload(const Environment& env) : mEnv(env) {}

    // The body, or nothing and failure() says why.
    // `cancelled`, asked now and then, stops the download when true.
    std::optional<QByteArray> get(const QUrl& url, const Limits& limits,
                                  const Progress& progress = {},
                                  const std::function<bool()>& cancelled = {});

    const QString& failure() const { return mFailure; }

    static QString kTimedOut();
    static QString kHttpStatus();
    static QString kUnreachable();
    static QString kCertificate();
    static QString kTooLarge();
    static QString kInterrupted();
    static QString kNotAnAddress();
    static QString kNoNetworkModule();

private:
    std::optional<QByteArray> refuse(const QString& why);

    const Environment& mEnv;
    QString mFailure;
};
