#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program under valgrind's memcheck on a private X server
# (display :88) with an empty home folder, answers its dialogs with Return
# (the first start's notice about the missing database, and the offline
# notices), quits it with Ctrl+Q and prints valgrind's summary.
#
#   bash tools/valgrind-startup.sh [program]     default: build/stage/bin/vantelo
#
# Exits non-zero when valgrind reports an invalid read or write, or memory
# definitely lost that tools/valgrind.supp does not put down to the libraries
# beneath the program (Qt's X11 and font set-up). The whole log is kept in
# the folder it names.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$here/build/stage/bin/vantelo}")"
display=:88
class=$(basename "$program")

for tool in valgrind Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 2; }

work=$(mktemp -d /tmp/vantelo-valgrind.XXXXXX)
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
log="$work/valgrind.log"
xvfb_pid=
program_pid=
finish() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    DISPLAY=$display xprop -root >/dev/null 2>&1 && break
    sleep 0.2
done
export DISPLAY=$display

env -i PATH="$PATH" HOME="$work/home" DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" \
    LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40 \
    --child-silent-after-fork=yes \
    --suppressions="$here/tools/valgrind.supp" --gen-suppressions=all \
    --log-file="$log" "$program" &
program_pid=$!

# Under valgrind the program starts in tens of seconds: poll its windows.
# A dialog (a transient window) gets Return; the main window, Ctrl+Q.
is_transient() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; }
deadline=$((SECONDS + 600))
quits=0
while kill -0 "$program_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    for w in $(xdotool search --onlyvisible --classname "^$class\$" 2>/dev/null); do
        if is_transient "$w"; then
            echo "dialog \"$(xdotool getwindowname "$w" 2>/dev/null)\": Return"
            xdotool windowfocus --sync "$w" 2>/dev/null || true
            xdotool key --window "$w" Return
            sleep 2
        elif [ "$quits" -lt 5 ]; then
            echo "window \"$(xdotool getwindowname "$w" 2>/dev/null)\": Ctrl+Q"
            xdotool windowfocus --sync "$w" 2>/dev/null || true
            xdotool key ctrl+q
            quits=$((quits + 1))
            sleep 5
        fi
    done
    sleep 1
done

status=0
if kill -0 "$program_pid" 2>/dev/null; then
    echo "the program did not end within 10 minutes" >&2
    kill "$program_pid"
    status=1
fi
wait "$program_pid" || status=$?
program_pid=

echo "--- valgrind summary (whole log: $log)"
sed -n '/HEAP SUMMARY/,$p' "$log" | sed 's/^==[0-9]*== //'
invalid=$(grep -cE "Invalid (read|write)" "$log" || true)
echo "invalid reads and writes: $invalid; exit status: $status"
[ "$invalid" -eq 0 ] && [ "$status" -eq 0 ]
