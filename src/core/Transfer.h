// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <functional>

// One download over HTTP(S), as the rate feeds need it: what is asked, and
// what came of it. The transfer itself (Qt's network library, and the TLS
// library with it) lives in a module of its own, loaded with the first
// download rather than with the program.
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
};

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

using Transfer = std::function<TransferResult(const TransferRequest&)>;

// The module's one entry point, by this name.
using TransferEntry = void (*)(const TransferRequest* request, TransferResult* result);
inline constexpr char kTransferEntry[] = "vantelo_transfer";
