// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <functional>

// One download over HTTP(S), as the rate feeds need it: what is asked, and
// what came of it. A download runs while the event loop does and tells its
// end through a callback. The transfer itself (Qt's network library, and the
// TLS library with it) lives in a module of its own, loaded with the first
// download rather than with the program.
struct TransferResult {
    enum class Failure {
        None,
        TimedOut,
        HttpStatus,
        Unreachable,
        Certificate,
        TooLarge,
        Interrupted,
        // Stopped by the caller.
        Cancelled,
        // The network module could not be loaded.
        Unavailable,
    };
    Failure failure = Failure::Unavailable;
    int httpStatus = 0;
    QByteArray body;
};

struct TransferRequest {
    QUrl url;
    // Bounds: the body's size, the whole transfer's time.
    qint64 maxBytes = 0;
    int timeoutMs = 0;
    // Certificate authorities trusted (PEM); empty means the system's own
    // store. TLS peers are always verified.
    QList<QByteArray> caCertificates;
    // Bytes received so far and the whole size (-1 when not announced).
    std::function<void(qint64 received, qint64 total)> progress;
    // Asked now and then during the transfer: true stops it (Cancelled).
    std::function<bool()> cancelled;
    // Told once what came of the transfer, from the event loop, never from
    // within the call that starts it.
    std::function<void(TransferResult result)> finished;
};

// Starts one download and returns at once; the request's `finished` tells
// how it ended.
using Transfer = std::function<void(const TransferRequest& request)>;

// The module's one entry point, by this name: starts the download.
using TransferEntry = void (*)(const TransferRequest* request);
inline constexpr char kTransferEntry[] = "vantelo_start_transfer";
