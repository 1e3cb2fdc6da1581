// SPDX-License-Identifier: GPL-3.0-or-later
// The network module's entry point, which the program looks up by name once
// it has loaded the module for its first download.
#include "NetworkTransfer.h"

extern "C" Q_DECL_EXPORT void vantelo_start_transfer(const TransferRequest* request) {
    startNetworkTransfer(*request);
}
