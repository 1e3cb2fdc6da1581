#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang++-14 (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs one of them for a bounded time.
#
#   bash fuzz/run.sh <amount|feed|history|prefs|journal> <seconds> [more libFuzzer options]
#   bash fuzz/run.sh build          only builds the targets
#
# The corpus grows in build-fuzz/corpus/<target>, seeded from fuzz/seeds/<target>
# (and, for the feed and the history, the ECB fixtures of the tests). An input that breaks a
# check or crashes is written to build-fuzz/findings/<target>/; once the fault
# is fixed, copy it into fuzz/regressions/<target>/, which the test suite
# replays (tst_FuzzRegressions). The last lines of libFuzzer's log give the
# executions (#N) and the coverage (cov: edges, ft: features).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-fuzz"

build_targets() {
    if ! command -v clang++-14 >/dev/null; then
        echo "clang++-14 is missing: apt-get install clang-14 libclang-rt-14-dev" >&2
        exit 2
    fi
    cmake -S "$here/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2
}

case "${1:-}" in
build)
    build_targets
    exit 0
    ;;
amount | feed | history | prefs | journal) target="$1" ;;
*)
    echo "usage: bash fuzz/run.sh <amount|feed|history|prefs|journal> <seconds> [libFuzzer options]" >&2
    echo "       bash fuzz/run.sh build" >&2
    exit 2
    ;;
esac
seconds="${2:?how many seconds}"
shift 2

build_targets
corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
seeds=("$here/fuzz/seeds/$target")
options=()
case "$target" in
feed)
    seeds+=("$here/tests/fixtures/ecb")
    options+=(-dict="$here/fuzz/seeds/feed.dict" -max_len=65536)
    ;;
history)
    seeds+=("$here/tests/fixtures/ecb")
    options+=(-dict="$here/fuzz/seeds/history.dict" -max_len=131072)
    ;;
amount) options+=(-max_len=512) ;;
prefs) options+=(-max_len=4096) ;;
journal) options+=(-dict="$here/fuzz/seeds/journal.dict" -max_len=4096) ;;
esac

cd "$findings"
exec "$build/fuzz_$target" "${options[@]}" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/" "$@" \
    "$corpus" "${seeds[@]}"
