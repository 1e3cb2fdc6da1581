#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program answers its command line with no display at all (no DISPLAY,
# no WAYLAND_DISPLAY, no QT_QPA_PLATFORM), as help2man and a terminal need.
# Usage: cli-without-display.sh PROGRAM
set -u
program=$1
failed=0
# check STATUS PATTERN STREAM ARGS...: STREAM (out or err) matches PATTERN.
check() {
    local status=$1 pattern=$2 stream=$3 out err actual err_file
    shift 3
    err_file=$(mktemp)
    out=$(env -i PATH=/usr/bin:/bin HOME=/nonexistent "$program" "$@" 2>"$err_file")
    actual=$?
    err=$(cat "$err_file")
    rm -f "$err_file"
    local text=$out
    [ "$stream" = err ] && text=$err
    if [ "$actual" != "$status" ] || ! grep -q -- "$pattern" <<<"$text"; then
        echo "FAIL: vantelo $* gave status $actual, out: $out, err: $err"
        failed=1
    else
        echo "ok: vantelo $* (status $actual)"
    fi
}
check 0 '^Usage : vantelo' out --help
check 0 '^Vantelo 1\.2\.0' out --version
check 2 'option inconnue « --display »' err --display
exit $failed
