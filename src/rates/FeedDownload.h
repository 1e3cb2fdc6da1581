// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <utility>

// One download of an ECB feed over verified TLS (or plain HTTP from a local
// address given as such), bounded in size and in time, while the window
// keeps answering. Every refusal comes with its reason in plain French:
// time-out, HTTP error status, unreachable server, refused certificate,
// oversize body, interrupted transfer.
class FeedDownload : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qint64 maxBytes = 1024 * 1024;
        int timeoutMs = 10000;
    };

    explicit FeedDownload(const Environment& env, QObject* parent = nullptr)
        : QObject(parent), mEnv(env) {}

    // Starts the download and returns at once; finished() tells its end,
    // from the event loop. One download at a time.
    void start(const QUrl& url, const Limits& limits);
    // Stops the download under way: it ends as interrupted.
    void cancel() { mCancelled = true; }

    // The body of the download that ended well; empty before and after
    // another end.
    QByteArray takeBody() { return std::exchange(mBody, QByteArray()); }
    // Why the download that ended did not bring a body ("" when it did).
    const QString& failure() const { return mFailure; }

    static QString kTimedOut();
    static QString kHttpStatus();
    static QString kUnreachable();
    static QString kCertificate();
    static QString kTooLarge();
    static QString kInterrupted();
    static QString kNotAnAddress();
    static QString kNoNetworkModule();

Q_SIGNALS:
    // Bytes received so far and the whole size (-1 when not announced).
    void progress(qint64 received, qint64 total);
    // The download has ended: with a body (takeBody()), or not (failure()).
    void finished(bool received);

private:
    void end(TransferResult result, int timeoutMs);
    // Ends at once, from the event loop, for `why`.
    void refuse(const QString& why);

    const Environment& mEnv;
    bool mCancelled = false;
    QByteArray mBody;
    QString mFailure;
};
