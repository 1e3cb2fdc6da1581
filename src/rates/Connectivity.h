// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace Connectivity {

// The host whose answer to a ping tells that the Internet can be reached.
inline constexpr char kCheckHost[] = "www.wikipedia.org";

// Runs `ping -c 1 <host>` and answers true when it exits with status 0. The
// user interface keeps answering while it waits; a check that has not ended
// after `timeoutMs` (name resolution included) is stopped and counts as
// offline.
bool ping(const QString& host, int timeoutMs);

// Runs `program` with `arguments` as ping() runs ping: true when it exits
// with status 0 within `timeoutMs`; stopped and false past it, or when it
// cannot start.
bool succeeds(const QString& program, const QStringList& arguments, int timeoutMs);

} // namespace Connectivity
