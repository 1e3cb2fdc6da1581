#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, from Debian's packages, what the end-to-end suite and the package
# test use: the list of the README's test command (tools/dev.sh), which
# CI installs too. Run as root once per machine.
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DEBIAN_FRONTEND=noninteractive
export DEBIAN_FRONTEND
apt-get update -qq
# shellcheck disable=SC2046
apt-get install -y -qq --no-install-recommends $(bash "$here/../../tools/dev.sh" packages)
