#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks (Release, in build-bench/ at the top of the source
# tree), runs every in-process benchmark found there, then the start-up
# benchmark, and prints their figures as tables. Nothing is asserted: the
# figures are this machine's at this moment (see BENCHMARKS.md).
#
# Usage: bash bench/run.sh [--median N] [--pairs N] [--no-startup] [--no-build]
#   --median N     QBENCHMARK runs per case, the median is kept (default 5)
#   --pairs N      start-up pairs after the warm-up (default 10)
#   --no-startup   leave out the start-up benchmark
#   --no-build     use what build-bench/ holds

set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build-bench
MEDIAN=5
PAIRS=10
STARTUP=1
BUILD_FIRST=1
while [ $# -gt 0 ]; do
    case $1 in
    --median) MEDIAN=$2; shift 2 ;;
    --pairs) PAIRS=$2; shift 2 ;;
    --no-startup) STARTUP=0; shift ;;
    --no-build) BUILD_FIRST=0; shift ;;
    -h | --help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

if [ "$BUILD_FIRST" = 1 ]; then
    echo "building the benchmarks in $BUILD (Release)..."
    mkdir -p "$BUILD"
    # The program, the baseline, the floor and the benchmark executables
    # only, not the test suite.
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVANTELO_BUILD_BENCHMARKS=ON \
        >"$BUILD/build.log" 2>&1 &&
        targets=$(make -C "$BUILD" help | sed -n 's/^\.\.\. \(bench_[A-Za-z0-9_]*\)$/\1/p' | grep -v '_autogen$' | sort -u) &&
        make -C "$BUILD" -j2 vantelo vantelo_startup_baseline vantelo_startup_floor $targets >>"$BUILD/build.log" 2>&1 ||
        { echo "the build failed; see $BUILD/build.log" >&2; exit 1; }
fi

echo
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo); load average $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
OUTPUT=$BUILD/bench-output
mkdir -p "$OUTPUT"
found=0
for exe in "$BUILD"/bench/*/bench_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    found=1
    name=$(basename "$exe")
    # QBENCHMARK executables take -median; the others run as they are.
    options=()
    "$exe" -help 2>/dev/null | grep -q -- '-median' && options=(-median "$MEDIAN")
    (cd "$OUTPUT" && QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$exe" "${options[@]}") >"$OUTPUT/$name.txt" 2>&1
    echo "$? $name" >>"$OUTPUT/status"
done
[ "$found" = 1 ] || echo "no in-process benchmark in $BUILD/bench (configure with -DVANTELO_BUILD_BENCHMARKS=ON)"
/usr/bin/python3 "$ROOT/bench/results.py" "$OUTPUT"
rm -f "$OUTPUT/status"

if [ "$STARTUP" = 1 ]; then
    echo
    bash "$ROOT/bench/startup/startup-bench.sh" --pairs "$PAIRS" \
        --program "$BUILD/stage/bin/vantelo" --baseline "$BUILD/bench/startup/vantelo_startup_baseline" \
        --floor "$BUILD/bench/startup/vantelo_startup_floor"
fi
