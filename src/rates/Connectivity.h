// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Connectivity {

// The host whose answer to a ping tells that the Internet can be reached.
inline constexpr char kCheckHost[] = "www.wikipedia.org";

// Told once whether the check succeeded, from the event loop.
using Answer = std::function<void(bool online)>;

// Starts `ping -c 1 <host>` and returns at once; `answer` is told true when it
// exits with status 0. A check that has not ended after `timeoutMs` (name
// resolution included) is stopped and counts as offline.
void ping(const QString& host, int timeoutMs, Answer answer);

// Starts `program` with `arguments` as ping() starts ping: true when it exits
// with status 0 within `timeoutMs`; stopped and false past it, or when it
// cannot start.
void succeeds(const QString& program, const QStringList& arguments, int timeoutMs, Answer answer);

} // namespace Connectivity
