#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, from Debian's packages, what the start-up benchmark uses: the
# end-to-end suite's tools (its sandbox and X probes are reused) and valgrind
# for the instruction counts. Run as root once per machine.
set -eu
"$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../tests/e2e/install-deps.sh"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends valgrind
