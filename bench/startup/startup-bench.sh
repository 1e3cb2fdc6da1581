#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark: the real, unchanged program and a bare Qt window of the
# same shape (the baseline) started in turn, A B A B …, on a real X server,
# as a person starts them; prints how long each took to show its window drawn,
# how much memory it took, and how long the program took to fill its currency
# menu from the rates served on the loopback.
#
# Usage: startup-bench.sh [options]
#   --program EXE      the program (default: build-bench/stage/bin/vantelo)
#   --baseline EXE     the baseline (default:
#                      build-bench/bench/startup/vantelo_startup_baseline)
#   --before EXE       an earlier build of the program, started in the same
#                      rounds (A B C A B C …) so that a change is measured
#                      before and after under the same load
#   --floor EXE        the floor: the bare window doing only what the program
#                      must do at start-up whatever its code (the design's
#                      fonts, the rates' download over TLS), started in the
#                      same rounds (default:
#                      build-bench/bench/startup/vantelo_startup_floor when
#                      built; --floor "" leaves it out)
#   --pairs N          measured pairs after the warm-up (default 10)
#   --refresh-runs N   measured starts for the currency menu (default: N pairs)
#   --artifacts DIR    logs and raw results (default: build-bench/startup-artifacts)
#   --no-instructions  leave out round 3
#
# It runs in the sandbox of the end-to-end suite (tests/e2e/lib/sandbox.sh):
# own mount, network and process namespaces, loopback only, the feed served
# by tests/e2e/feed_server.py for www.ecb.europa.eu, Xvfb on :66 without a
# window manager, a session bus with the accessibility bus. Needs root and
# the suite's tools (tests/e2e/install-deps.sh) plus valgrind
# (bench/startup/install-deps.sh); without them it prints "SKIPPED: …".
#
# Round 1 (start-up): the accessibility bus is switched off, as on most
# desktops. One warm-up start of each (the program's creates its database
# and any dialog it shows is answered), then the pairs. Each start is timed by
# xprobe.py from the exec to the window mapped and to its content drawn, and
# its peak resident memory (VmHWM) is read until 1 s after that.
# Round 2 (currency menu): the accessibility bus is switched on, as the end-
# to-end suite has it: menu_probe.py hears that the currency menu shows a
# currency and where it is, and xprobe.py takes the moment when that place was
# drawn again. The program's database exists already, so this is a usual start:
# connectivity check, download, reading, storing, menu.
# Round 3 (instructions): one start of each under valgrind's callgrind, which
# counts the instructions each process runs from its exec until its window's
# content first reaches the X server (the end of the first backing-store
# flush). Unlike the times, the counts do not depend on what else the machine
# is doing: the same binaries give the same counts within a fraction of a
# percent. Skipped ("n/a") without valgrind.
#
# The times are those of this machine at this moment; nothing is asserted.

set -u
BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$BENCH_DIR/../.." && pwd)
E2E_DIR=$ROOT/tests/e2e
PYTHON=/usr/bin/python3

PROGRAM=$ROOT/build-bench/stage/bin/vantelo
BASELINE=$ROOT/build-bench/bench/startup/vantelo_startup_baseline
PAIRS=10
BEFORE=
FLOOR=$ROOT/build-bench/bench/startup/vantelo_startup_floor
REFRESH_RUNS=
ARTIFACTS=$ROOT/build-bench/startup-artifacts
INSIDE=0
INSTRUCTIONS=1
while [ $# -gt 0 ]; do
    case $1 in
    --program) PROGRAM=$2; shift 2 ;;
    --baseline) BASELINE=$2; shift 2 ;;
    --pairs) PAIRS=$2; shift 2 ;;
    --refresh-runs) REFRESH_RUNS=$2; shift 2 ;;
    --artifacts) ARTIFACTS=$2; shift 2 ;;
    --inside) INSIDE=1; shift ;;
    --no-instructions) INSTRUCTIONS=0; shift ;;
    --before) BEFORE=$2; shift 2 ;;
    --floor) FLOOR=$2; shift 2 ;;
    -h | --help) sed -n '2,50p' "$0"; exit 0 ;;
    *) echo "startup-bench.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
REFRESH_RUNS=${REFRESH_RUNS:-$PAIRS}

FEED=feed-2026-07-06.xml

# ---------------------------------------------------------------- inside

# a11y_switch true|false: the accessibility bus on or off for the next starts.
a11y_switch() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        "variant:boolean:$1" >/dev/null 2>&1
}

# session_env HOME RUNTIME: the environment of a French desktop session.
session_env() {
    echo HOME="$1" USER=root LOGNAME=root SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$2" LANG=fr_FR.UTF-8 \
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
}

new_session() {
    local home runtime
    home=$(mktemp -d "$TMPDIR/home.XXXXXX")
    runtime=$(mktemp -d "$TMPDIR/runtime.XXXXXX")
    chmod 700 "$runtime"
    echo "$home $runtime"
}

# measure LABEL ROUND RUN EXE TITLE HOME RUNTIME [xprobe options...]: one start;
# appends its result to runs.jsonl.
measure() {
    local label=$1 round=$2 run=$3 exe=$4 title=$5 home=$6 runtime=$7 result
    shift 7
    # shellcheck disable=SC2046
    result=$(env -i $(session_env "$home" "$runtime") "$PYTHON" "$BENCH_DIR/xprobe.py" --name "$title" \
        --log "$ARTIFACTS/logs/$label-$round-$run.log" "$@" -- "${RUN_UNDER[@]}" "$exe")
    [ -n "$result" ] || result='{"error": "xprobe failed"}'
    printf '{"program": "%s", "round": "%s", "run": %d, "probe": %s}\n' "$label" "$round" "$run" "$result" \
        >>"$ARTIFACTS/runs.jsonl"
    printf '%-8s %-7s %2d %s\n' "$label" "$round" "$run" "$result" >>"$ARTIFACTS/bench.log"
}

# measure_menu RUN HOME RUNTIME: one start of the program with the menu probe.
measure_menu() {
    local run=$1 home=$2 runtime=$3 flag listener ready
    flag=$TMPDIR/menu-$run.ns
    ready=$TMPDIR/menu-$run.ready
    rm -f "$flag" "$ready"
    # shellcheck disable=SC2046
    env -i $(session_env "$home" "$runtime") "$PYTHON" "$BENCH_DIR/menu_probe.py" --out "$flag" \
        --timeout 40 >"$ready" 2>>"$ARTIFACTS/logs/menu-probe.log" &
    listener=$!
    poll 10 grep -qs ready "$ready" || echo "the menu probe did not start" >&2
    measure vantelo menu "$run" "$PROGRAM" Vantelo "$home" "$runtime" --wait-file "$flag" --wait-timeout 15
    kill "$listener" 2>/dev/null
    wait "$listener" 2>/dev/null
}

run_inside() {
    # shellcheck source=../../tests/e2e/lib/sandbox.sh
    source "$E2E_DIR/lib/sandbox.sh"
    # A display of its own, away from the end-to-end suite's.
    DISPLAY_NUMBER=66
    # shellcheck source=../../tests/e2e/lib/helpers.sh
    source "$E2E_DIR/lib/helpers.sh"
    sandbox_setup || { echo "the sandbox could not be set up" >&2; exit 1; }
    SCENARIO_ARTIFACTS=$ARTIFACTS
    mkdir -p "$ARTIFACTS/logs"
    : >"$ARTIFACTS/runs.jsonl"
    SERVER_PID=
    server_start serve "$FEED"

    local program_session baseline_session before_session floor_session i
    program_session=$(new_session)
    baseline_session=$(new_session)
    before_session=$(new_session)
    floor_session=$(new_session)

    echo "round 1: start-up, accessibility off, $PAIRS pairs after a warm-up" >&2
    a11y_switch false
    # shellcheck disable=SC2086
    measure vantelo warmup 0 "$PROGRAM" Vantelo $program_session --answer-dialogs --hold 2
    # shellcheck disable=SC2086
    measure baseline warmup 0 "$BASELINE" Baseline $baseline_session
    # shellcheck disable=SC2086
    [ -z "$BEFORE" ] || measure before warmup 0 "$BEFORE" Vantelo $before_session --answer-dialogs --hold 2
    # shellcheck disable=SC2086
    [ -z "$FLOOR" ] || measure floor warmup 0 "$FLOOR" Baseline $floor_session
    for i in $(seq 1 "$PAIRS"); do
        # The first pair leaves pictures of the windows as they were found drawn
        # and their memory maps 1 s later.
        local -a shot_a=() shot_b=()
        [ "$i" = 1 ] && shot_a=(--shot "$ARTIFACTS/vantelo-drawn.png" --smaps "$ARTIFACTS/vantelo.smaps") &&
            shot_b=(--shot "$ARTIFACTS/baseline-drawn.png" --smaps "$ARTIFACTS/baseline.smaps")
        # shellcheck disable=SC2086
        measure vantelo startup "$i" "$PROGRAM" Vantelo $program_session "${shot_a[@]}"
        # shellcheck disable=SC2086
        measure baseline startup "$i" "$BASELINE" Baseline $baseline_session "${shot_b[@]}"
        # shellcheck disable=SC2086
        [ -z "$BEFORE" ] || measure before startup "$i" "$BEFORE" Vantelo $before_session
        # shellcheck disable=SC2086
        [ -z "$FLOOR" ] || measure floor startup "$i" "$FLOOR" Baseline $floor_session
    done

    echo "round 2: currency menu, accessibility on, $REFRESH_RUNS starts after a warm-up" >&2
    a11y_switch true
    for i in $(seq 0 "$REFRESH_RUNS"); do
        # shellcheck disable=SC2086
        measure_menu "$i" $program_session
    done

    if [ "$INSTRUCTIONS" = 1 ] && command -v valgrind >/dev/null 2>&1; then
        echo "round 3: instructions until the window is drawn, under callgrind" >&2
        a11y_switch false
        mkdir -p "$ARTIFACTS/callgrind"
        local label exe title session
        for label in vantelo baseline ${BEFORE:+before} ${FLOOR:+floor}; do
            case $label in
            vantelo) exe=$PROGRAM title=Vantelo session=$program_session ;;
            baseline) exe=$BASELINE title=Baseline session=$baseline_session ;;
            before) exe=$BEFORE title=Vantelo session=$before_session ;;
            floor) exe=$FLOOR title=Baseline session=$floor_session ;;
            esac
            RUN_UNDER=(valgrind --tool=callgrind "--dump-after=QWidgetRepaintManager::flush*"
                "--callgrind-out-file=$ARTIFACTS/callgrind/$label.out")
            # shellcheck disable=SC2086
            measure "$label" instructions 1 "$exe" "$title" $session --timeout 120 --hold 0.2
            RUN_UNDER=()
            # The first dump ends with the first flush.
            if [ -f "$ARTIFACTS/callgrind/$label.out.1" ]; then
                printf '{"program": "%s", "round": "instructions", "run": 1, "instructions": %s}\n' "$label" \
                    "$(sed -n 's/^summary: //p' "$ARTIFACTS/callgrind/$label.out.1")" >>"$ARTIFACTS/runs.jsonl"
            fi
        done
    fi
    server_stop
    cp "$SERVER_LOG" "$ARTIFACTS/server.log" 2>/dev/null
}

RUN_UNDER=()
if [ "$INSIDE" = 1 ]; then
    run_inside
    exit 0
fi

# ---------------------------------------------------------------- outside

skip_bench() {
    echo "SKIPPED: $*"
    exit 0
}

[ "$(id -u)" = 0 ] || skip_bench "the start-up benchmark needs root (for its private namespaces)"
command -v unshare >/dev/null 2>&1 || skip_bench "unshare is not available"
unshare --mount --net --pid --fork --mount-proc true 2>/dev/null ||
    skip_bench "unshare cannot create mount, network and process namespaces here"
# The floor is measured when it was built, unless asked for by name.
[ -n "$FLOOR" ] && [ ! -e "$FLOOR" ] && [ "$FLOOR" = "$ROOT/build-bench/bench/startup/vantelo_startup_floor" ] && FLOOR=
for exe in "$PROGRAM" "$BASELINE" ${BEFORE:+"$BEFORE"} ${FLOOR:+"$FLOOR"}; do
    [ -x "$exe" ] || { echo "startup-bench.sh: $exe is not an executable (build with bench/run.sh)" >&2; exit 2; }
done
PROGRAM=$(realpath -s "$PROGRAM")
BASELINE=$(realpath -s "$BASELINE")
[ -z "$BEFORE" ] || BEFORE=$(realpath -s "$BEFORE")
[ -z "$FLOOR" ] || FLOOR=$(realpath -s "$FLOOR")
missing=
for tool in Xvfb xdotool dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher openssl "$PYTHON"; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
"$PYTHON" -c 'import pyatspi' 2>/dev/null || missing="$missing python3-pyatspi"
"$PYTHON" -c 'import Xlib.ext.damage' 2>/dev/null || missing="$missing python3-xlib"
[ -z "$missing" ] || skip_bench "missing tools:$missing (bench/startup/install-deps.sh installs them)"

mkdir -p "$ARTIFACTS"
ARTIFACTS=$(cd "$ARTIFACTS" && pwd -P)
for path in "$PROGRAM" "$BASELINE" ${BEFORE:+"$BEFORE"} ${FLOOR:+"$FLOOR"} "$ARTIFACTS"; do
    case $path/ in /tmp/*) echo "startup-bench.sh: the sandbox hides /tmp; $path must be elsewhere" >&2; exit 2 ;; esac
done
rm -rf "${ARTIFACTS:?}"/*

inside_options=(--pairs "$PAIRS" --refresh-runs "$REFRESH_RUNS" --artifacts "$ARTIFACTS")
[ -z "$BEFORE" ] || inside_options+=(--before "$BEFORE")
inside_options+=(--floor "$FLOOR")
[ "$INSTRUCTIONS" = 1 ] || inside_options+=(--no-instructions)
unshare --mount --net --pid --fork --mount-proc --kill-child \
    /bin/bash "$BENCH_DIR/startup-bench.sh" --inside --program "$PROGRAM" --baseline "$BASELINE" \
    "${inside_options[@]}"

"$PYTHON" "$BENCH_DIR/report.py" "$ARTIFACTS/runs.jsonl"
