// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Transfer.h"

// One download, bounded in size and in time, while the window keeps
// answering: redirects only as safe as the address asked, TLS peers
// verified. Built into the network module the program loads with its first
// download, and into the tests.
TransferResult networkTransfer(const TransferRequest& request);
