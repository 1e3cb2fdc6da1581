#pragma once

#include "Environment.h"

// The environment of the running program: the ECB's address, the real
// connectivity check, the system clock, the user's data folder, the resources
// folder beside the executable's folder, real dialogs and the live Shift key.
Environment makeRealEnvironment();
