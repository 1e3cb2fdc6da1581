#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end suite: runs the real, unchanged program as a person would, on a
# real X server, against a stand-in of the ECB's web server, inside a private
# sandbox (own mount and network namespaces, loopback only).
#
# Usage: run-e2e.sh [options] PROGRAM
#   PROGRAM            the program to run (build/stage/bin/vantelo, or an
#                      installed /usr/bin/vantelo)
#   --only LIST        comma-separated scenario names (see --list)
#   --list             print the scenario names and exit
#   --artifacts DIR    screenshots and logs (default: a new folder under
#                      the build folder, or under /var/tmp)
#   --tls-probe EXE    the Qt TLS probe built beside the suite, used by the
#                      sandbox check
#   --build-dir DIR    build folder for the package scenario
#   --no-package       leave out the package scenario (it installs a .deb)
#
# Prints PASS, FAIL or SKIP with the duration of each scenario and ends with
# "N passed, N failed" (and ", N skipped"); exits 1 when a scenario failed.
# Without root, or without unshare, it prints "SKIPPED: ..." and exits 0.

set -u
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

ONLY=
LIST=0
ARTIFACTS=
TLS_PROBE=
BUILD_DIR=
WITH_PACKAGE=1
INSIDE=0
PROGRAM=
while [ $# -gt 0 ]; do
    case $1 in
    --only) ONLY=$2; shift 2 ;;
    --list) LIST=1; shift ;;
    --artifacts) ARTIFACTS=$2; shift 2 ;;
    --tls-probe) TLS_PROBE=$2; shift 2 ;;
    --build-dir) BUILD_DIR=$2; shift 2 ;;
    --no-package) WITH_PACKAGE=0; shift ;;
    --inside) INSIDE=1; shift ;;
    -h | --help) sed -n '2,21p' "$0"; exit 0 ;;
    -*) echo "run-e2e.sh: unknown option $1" >&2; exit 2 ;;
    *) PROGRAM=$1; shift ;;
    esac
done

# shellcheck source=lib/scenarios.sh
source "$E2E_DIR/lib/scenarios.sh"

if [ "$LIST" = 1 ]; then
    printf '%s\n' "${SANDBOX_SCENARIOS[@]}" package
    exit 0
fi

# report NAME STATUS START: one result line; counts it.
report() {
    local seconds
    seconds=$(awk -v a="$3" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    case $2 in
    0) echo "PASS $1 (${seconds}s)"; passed=$((passed + 1)) ;;
    77) echo "SKIP $1 (${seconds}s)"; skipped=$((skipped + 1)) ;;
    *) echo "FAIL $1 (${seconds}s)"; failed=$((failed + 1)) ;;
    esac
}

selected() {
    [ -z "$ONLY" ] && return 0
    case ",$ONLY," in *",$1,"*) return 0 ;; esac
    return 1
}

# ---------------------------------------------------------------- inside

run_inside() {
    # shellcheck source=lib/sandbox.sh
    source "$E2E_DIR/lib/sandbox.sh"
    # shellcheck source=lib/helpers.sh
    source "$E2E_DIR/lib/helpers.sh"
    if ! sandbox_setup; then
        echo "FAIL sandbox setup"
        echo "0 1 0" >"$ARTIFACTS/counts"
        exit 1
    fi
    local passed=0 failed=0 skipped=0 name start
    for name in "${SANDBOX_SCENARIOS[@]}"; do
        selected "$name" || continue
        SCENARIO_ARTIFACTS=$ARTIFACTS/$name
        mkdir -p "$SCENARIO_ARTIFACTS"
        start=$(date +%s.%N)
        (
            HOME_DIR=
            RUN_COUNT=0
            SERVER_PID=
            PROGRAM_PID=
            trap 'stop_program; server_stop' EXIT
            "scenario_$name"
        ) >"$SCENARIO_ARTIFACTS/output.log" 2>&1
        report "$name" $? "$start"
        sed 's/^/  /' "$SCENARIO_ARTIFACTS/output.log"
    done
    echo "$passed $failed $skipped" >"$ARTIFACTS/counts"
}

if [ "$INSIDE" = 1 ]; then
    [ -d "$ARTIFACTS" ] || { echo "run-e2e.sh: --inside is for the runner itself" >&2; exit 2; }
    run_inside
    exit 0
fi

# ---------------------------------------------------------------- outside

skip_suite() {
    echo "SKIPPED: $*"
    exit 0
}

[ -n "$PROGRAM" ] || { echo "usage: run-e2e.sh [options] PROGRAM" >&2; exit 2; }
[ "$(id -u)" = 0 ] || skip_suite "the end-to-end suite needs root (for its private namespaces)"
command -v unshare >/dev/null 2>&1 || skip_suite "unshare is not available"
unshare --mount --net --pid --fork --mount-proc true 2>/dev/null ||
    skip_suite "unshare cannot create mount, network and process namespaces here"
[ -x "$PROGRAM" ] || { echo "run-e2e.sh: $PROGRAM is not an executable" >&2; exit 2; }
PROGRAM=$(realpath -s "$PROGRAM")
[ -z "$TLS_PROBE" ] || TLS_PROBE=$(readlink -f "$TLS_PROBE")

missing=
for tool in Xvfb xdotool xclip xprop xwininfo import convert compare sqlite3 openssl curl ping ip awk \
    dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing="$missing python3-pyatspi"
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || missing="$missing python3-xlib"
[ -z "$missing" ] || skip_suite "missing tools:$missing (tests/e2e/install-deps.sh installs them)"

if [ -z "$ARTIFACTS" ]; then
    base=$(dirname "$(dirname "$(dirname "$PROGRAM")")")
    if [ -w "$base" ] && [ -f "$base/CMakeCache.txt" ]; then
        ARTIFACTS=$base/e2e-artifacts
    else
        ARTIFACTS=$(mktemp -d /var/tmp/vantelo-e2e-artifacts.XXXXXX)
    fi
fi
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
ARTIFACTS=$(cd "$ARTIFACTS" && pwd -P)
echo "e2e: program $PROGRAM"
echo "e2e: artifacts in $ARTIFACTS"

unshare --mount --net --pid --fork --mount-proc --kill-child \
    /bin/bash "$E2E_DIR/run-e2e.sh" --inside --artifacts "$ARTIFACTS" ${ONLY:+--only "$ONLY"} \
    ${TLS_PROBE:+--tls-probe "$TLS_PROBE"} "$PROGRAM"

read -r passed failed skipped <"$ARTIFACTS/counts" 2>/dev/null || { passed=0; failed=1; skipped=0; }

if [ "$WITH_PACKAGE" = 1 ] && selected package; then
    start=$(date +%s.%N)
    "$E2E_DIR/package-test.sh" ${BUILD_DIR:+--build-dir "$BUILD_DIR"} --artifacts "$ARTIFACTS/package" \
        >"$ARTIFACTS/package.log" 2>&1
    report package $? "$start"
    sed 's/^/  /' "$ARTIFACTS/package.log"
fi

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
