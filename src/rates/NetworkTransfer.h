// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Transfer.h"

// Starts one download, bounded in size and in time, and returns at once; the
// request's `finished` tells its end, from the event loop. Redirects only as
// safe as the address asked, TLS peers verified. Built into the network
// module the program loads with its first download, and into the tests.
void startNetworkTransfer(const TransferRequest& request);
