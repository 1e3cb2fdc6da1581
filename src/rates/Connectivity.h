#pragma once

#include <QString>

namespace Connectivity {

// The host whose answer to a ping tells that the Internet can be reached.
inline constexpr char kCheckHost[] = "www.wikipedia.org";

// Runs `ping -c 1 <host>` and answers true when it exits with status 0. The
// user interface keeps answering while it waits; a check that has not ended
// after `timeoutMs` (name resolution included) is stopped and counts as
// offline.
bool ping(const QString& host, int timeoutMs);

} // namespace Connectivity
