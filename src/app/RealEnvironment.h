// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"

// The environment of the running program: the ECB's address, the real
// connectivity check, the system clock, the user's data folder, the installed
// resources folder, real dialogs and the live Shift key.
Environment makeRealEnvironment();

// The running program's resources folder (see findResourcesFolder); needs a
// QCoreApplication.
QString realResourcesFolder();
