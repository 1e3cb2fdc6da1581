# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the end-to-end scenarios: drive the program as a person would,
# through the X server (keys, clicks, the clipboard, screenshots), and look at
# what it leaves behind (its database). Sourced by run-e2e.sh in the sandbox.
#
# A scenario runs in its own subshell: `fail` ends it with status 1, `skip`
# with status 77. Waits are bounded so that a stuck program ends the scenario
# instead of the suite; no check depends on how long something took.

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FIXTURES=$(cd "$E2E_DIR/../fixtures" && pwd)
PYTHON=/usr/bin/python3
APP_NAME=Vantelo
# The X class of the program's windows: its executable's name.
PROGRAM_CLASS=$(basename "$PROGRAM")
# Upper bounds for waits; generous, for a loaded two-core machine.
WAIT_WINDOW=${WAIT_WINDOW:-30}
WAIT_EXIT=${WAIT_EXIT:-30}

# Messages go to standard error, so that they show even from helpers whose
# standard output is captured (w=$(wait_for_window ...) || exit 1).
note() { printf '    %s\n' "$*" >&2; }
fail() {
    printf '    failed: %s\n' "$*" >&2
    screenshot "failure" >/dev/null 2>&1
    exit 1
}
skip() {
    printf '    skipped: %s\n' "$*" >&2
    exit 77
}

# poll SECONDS COMMAND ARGS...: runs COMMAND every tenth of a second until it
# succeeds (its output is passed on) or SECONDS have gone by (status 1).
poll() {
    local bound=$1 tries=0
    shift
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -ge $((bound * 10)) ] && return 1
        sleep 0.1
    done
}

# ---------------------------------------------------------------- the program

# program_has_text TEXT: true when the program's executable holds TEXT (as
# UTF-8 or UTF-16), a sign that the feature showing it has been built.
program_has_text() {
    "$PYTHON" - "$PROGRAM" "$1" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
text = sys.argv[2]
sys.exit(0 if text.encode("utf-8") in data or text.encode("utf-16-le") in data else 1)
EOF
}

# require_feature TEXT WHAT: skips the scenario when the program lacks TEXT.
require_feature() {
    program_has_text "$1" || skip "the program does not have $2 yet"
}

# new_home: an empty home folder for the next program start.
new_home() {
    HOME_DIR=$(mktemp -d "$TMPDIR/home.XXXXXX")
    RUNTIME_DIR=$(mktemp -d "$TMPDIR/runtime.XXXXXX")
    chmod 700 "$RUNTIME_DIR"
    DB_FILE=$HOME_DIR/.local/share/MoxaSqlDb/$APP_NAME/$APP_NAME.sqlite
}

# start_program: starts the program in the current home folder with the
# environment of a desktop session and nothing else: French, unless
# PROGRAM_LANG names another locale (en_US.UTF-8, C); drawn at the scale
# PROGRAM_SCALE (2 for 200 %) when set, as the desktop's display settings do;
# with the platform theme PROGRAM_THEME (qt6ct) when set, as a desktop
# session that sets one does; natively on the Wayland compositor whose socket
# PROGRAM_WAYLAND names, when set, as in Debian's default session.
start_program() {
    [ -n "$HOME_DIR" ] || new_home
    RUN_COUNT=$((${RUN_COUNT:-0} + 1))
    PROGRAM_LOG=$SCENARIO_ARTIFACTS/program-$RUN_COUNT.log
    env -i HOME="$HOME_DIR" USER=root LOGNAME=root SHELL=/bin/bash \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$RUNTIME_DIR" LANG="${PROGRAM_LANG:-fr_FR.UTF-8}" \
        ${PROGRAM_SCALE:+QT_SCALE_FACTOR="$PROGRAM_SCALE"} \
        ${PROGRAM_THEME:+QT_QPA_PLATFORMTHEME="$PROGRAM_THEME"} \
        ${PROGRAM_WAYLAND:+QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$PROGRAM_WAYLAND"} \
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
        "$PROGRAM" >"$PROGRAM_LOG" 2>&1 &
    PROGRAM_PID=$!
    PROGRAM_STATUS=
}

program_alive() { [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; }

# wait_program_exit [SECONDS]: waits for the program to end; its exit status
# is left in PROGRAM_STATUS. Fails when it is still running after the bound.
program_ended() { ! program_alive; }
wait_program_exit() {
    poll "${1:-$WAIT_EXIT}" program_ended || fail "the program is still running after ${1:-$WAIT_EXIT}s"
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_STATUS=$?
    PROGRAM_PID=
}

# stop_program: ends a program still running at the end of a scenario.
stop_program() {
    if program_alive; then
        kill "$PROGRAM_PID" 2>/dev/null
        sleep 0.5
        program_alive && kill -9 "$PROGRAM_PID" 2>/dev/null
        wait "$PROGRAM_PID" 2>/dev/null
    fi
    PROGRAM_PID=
}

# ---------------------------------------------------------------- windows

# The program's visible top-level windows whose title matches the extended
# regular expression; a dialog's title is shown as "Title — Vantelo" and an
# untitled one as "Vantelo".
visible_windows() {
    local w
    # xdotool's own name search reads WM_NAME only; Qt puts an untitled
    # dialog's name in _NET_WM_NAME, which getwindowname reads.
    for w in $(xdotool search --onlyvisible --classname "^$PROGRAM_CLASS\$" 2>/dev/null); do
        window_name "$w" | grep -Eq -- "$1" && echo "$w"
    done
}

is_transient() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; }

# window_name WIN
window_name() { xdotool getwindowname "$1" 2>/dev/null; }

# find_window TITLE: a visible document window titled exactly TITLE.
find_window() {
    local w
    for w in $(visible_windows "^$1\$"); do
        is_transient "$w" || { echo "$w"; return 0; }
    done
    return 1
}

# A pop-up (a drop-down menu, a combo box's open list) is a window the X
# server places itself, without a window manager: override-redirect.
is_popup() { xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'; }

# find_dialog [TITLE]: a visible dialog titled TITLE (empty: an untitled one).
find_dialog() {
    local w pattern
    if [ -n "$1" ]; then pattern="^$1( — $APP_NAME)?\$"; else pattern="^$APP_NAME\$"; fi
    for w in $(visible_windows "$pattern"); do
        is_transient "$w" && ! is_popup "$w" && { echo "$w"; return 0; }
    done
    return 1
}

# find_popup: the program's pop-up window shown.
find_popup() {
    local w
    for w in $(visible_windows ""); do
        is_popup "$w" && { echo "$w"; return 0; }
    done
    return 1
}

# shown_or_ended FINDER TITLE: the window's id when FINDER finds it; ends the
# scenario when the program has ended meanwhile.
shown_or_ended() {
    "$1" "$2" && return 0
    program_alive || fail "the program ended before \"${2:-untitled}\" showed (see $PROGRAM_LOG)"
    return 1
}

# wait_for_window TITLE [SECONDS]: the id of the program's window TITLE once
# it is mapped.
wait_for_window() {
    poll "${2:-$WAIT_WINDOW}" shown_or_ended find_window "$1" ||
        fail "window \"$1\" did not show within ${2:-$WAIT_WINDOW}s"
}

# wait_for_dialog [TITLE] [SECONDS]: the id of a dialog once it is mapped.
wait_for_dialog() {
    poll "${2:-$WAIT_WINDOW}" shown_or_ended find_dialog "$1" ||
        fail "dialog \"${1:-untitled}\" did not show within ${2:-$WAIT_WINDOW}s"
}

# wait_window_gone WIN [SECONDS]
window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
wait_window_gone() {
    poll "${2:-$WAIT_WINDOW}" window_gone "$1" || fail "window $1 is still shown after ${2:-$WAIT_WINDOW}s"
}

# focus_window WIN: gives WIN the keyboard focus (there is no window manager
# to do it on a click).
focus_window() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.2
}

# press_keys WIN KEY...: keys as xdotool names them (Return, ctrl+q, Down).
press_keys() {
    local w=$1
    shift
    focus_window "$w"
    xdotool key --delay 60 "$@"
}

# type_keys WIN TEXT: types TEXT into the control that has the focus in WIN.
type_keys() {
    focus_window "$1"
    xdotool type --delay 80 -- "$2"
}

# click_at WIN X Y: a left click at X,Y of WIN's own coordinates.
click_at() {
    focus_window "$1"
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.2
}

# window_geometry WIN: prints "X Y WIDTH HEIGHT".
window_geometry() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# move_window WIN X Y: moves WIN as a person dragging its title bar would, and
# waits until the X server reports it there.
window_at() { [ "$(window_geometry "$1" | cut -d' ' -f1,2)" = "$2 $3" ]; }
move_window() {
    xdotool windowmove --sync "$1" "$2" "$3" 2>/dev/null || xdotool windowmove "$1" "$2" "$3"
    poll 5 window_at "$1" "$2" "$3" || fail "window $1 did not move to $2,$3"
    sleep 0.3 # let the program take in the configure event
}

# close_window WIN: the title bar's close button (WM_DELETE_WINDOW).
close_window() { "$PYTHON" "$E2E_DIR/xclose.py" "$1"; }

# ---------------------------------------------------------------- dialogs

# dialog_text WIN: the dialog's title, message, explanation and button
# captions, one a line, as a screen reader reads them.
dialog_texts_shown() {
    local text
    text=$(a11y dialog-texts) && [ -n "$text" ] && echo "$text"
}
dialog_text() { poll 5 dialog_texts_shown; }

# ---------------------------------------------------------------- accessibility

# a11y COMMAND ARGS...: see a11y.py.
a11y() { timeout 20 "$PYTHON" "$E2E_DIR/a11y.py" --app "$APP_NAME" "$@" 2>/dev/null; }

# click_named WIN ROLE NAME [WINDOW]: clicks the control of that role whose
# name matches NAME (an extended regular expression), where it is on the
# screen; WINDOW (a pattern of top-level window names) narrows the search.
click_named() {
    local point x y
    point=$(poll 5 a11y point "$2" "$3" ${4:+"$4"}) || fail "no $2 named \"$3\" is shown"
    read -r x y <<<"$point"
    focus_window "$1"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.3
}

# label_text PATTERN: the text of the first label whose text matches.
label_text() { a11y texts "^$APP_NAME\$" | grep -E -m1 -- "$1"; }

# control_name ROLE NAME: the name of the first shown control of that role
# whose name matches NAME (a combo box is named after its shown row).
control_name() { a11y name "$1" "$2"; }

# control_value ROLE NAME: the text that control holds (a text field's).
control_value() { a11y value "$1" "$2"; }

# click_field WIN NAME: a click in the amount field named NAME.
click_field() { click_named "$1" text "^$2\$"; }

# listen_for VAR PATTERN: starts listening, in the background, for the first
# announcement (a control's new name) matching PATTERN, for at most a minute;
# `hear_it VAR` then waits for it (half a minute at most) and prints it.
listen_for() {
    local ready=$TMPDIR/heard-ready-$RANDOM heard=$TMPDIR/heard-$RANDOM
    timeout 70 "$PYTHON" "$E2E_DIR/a11y.py" heard 60 "$ready" "$2" >"$heard" 2>/dev/null &
    printf -v "$1" '%s %s' "$!" "$heard"
    poll 10 test -f "$ready" || fail "the accessibility bus listener did not start"
}
hear_it() {
    local pid file
    read -r pid file <<<"${!1}"
    poll 30 heard_or_ended "$pid" "$file" && [ -s "$file" ] && cat "$file"
}
heard_or_ended() { [ -s "$2" ] || ! kill -0 "$1" 2>/dev/null; }

# ---------------------------------------------------------------- pop-ups

# context_menu_items WIN X Y: the items of the context menu that a right click
# at X,Y of WIN's own coordinates opens, one a line, as a screen reader hears
# the menu open; the menu is closed again with Escape.
context_menu_items() {
    local ready=$TMPDIR/popup-ready-$RANDOM heard=$TMPDIR/popup-$RANDOM listener
    timeout 20 "$PYTHON" "$E2E_DIR/a11y.py" popup 10 "$ready" >"$heard" 2>/dev/null &
    listener=$!
    poll 10 test -f "$ready" || fail "the accessibility bus listener did not start"
    focus_window "$1"
    xdotool mousemove --window "$1" "$2" "$3" click 3
    wait "$listener" || fail "no context menu opened at $2,$3"
    xdotool key Escape
    sleep 0.3
    cat "$heard"
}
#
# The toolkit does not publish its pop-up windows on the accessibility bus,
# so a row of a drop-down menu is chosen as a person using the keyboard
# would: once the pop-up is open, Down moves to the next row (in a toolbar
# button's menu the first Down reaches the first row; in a combo box's list
# the shown row starts highlighted), Return chooses.

# open_popup WIN ROLE NAME: clicks the control, waits for its pop-up; leaves
# the pop-up's id in POPUP.
open_popup() {
    POPUP=
    click_named "$1" "$2" "$3"
    POPUP=$(poll 5 find_popup) || fail "no pop-up opened from the $2 named \"$3\""
}

# press_in_popup KEY COUNT: KEY pressed COUNT times, then Return; waits until
# the pop-up is gone. The keys go where the pop-up holds the keyboard: no
# focus is given to any window, which would close the pop-up.
press_in_popup() {
    local -a keys=()
    local i
    for ((i = 0; i < $2; i++)); do keys+=("$1"); done
    xdotool key --delay 80 "${keys[@]}" Return
    wait_window_gone "$POPUP" 5
}

# choose_menu_row WIN ROLE NAME ROW: row ROW (1 for the first) of the
# drop-down menu of the control.
choose_menu_row() {
    open_popup "$1" "$2" "$3"
    press_in_popup Down "$4"
}

# choose_combo_row WIN PATTERN ROW-TEXT: makes ROW-TEXT the shown row of the
# combo box whose name matches PATTERN, through its open list.
choose_combo_row() {
    local rows current from to
    rows=$(a11y items "combo box" "$2") || fail "no combo box named \"$2\""
    current=$(control_name "combo box" "$2") || fail "no combo box named \"$2\" is shown"
    from=$(grep -nFx -m1 -- "$current" <<<"$rows" | cut -d: -f1)
    to=$(grep -nFx -m1 -- "$3" <<<"$rows" | cut -d: -f1)
    [ -n "$from" ] || fail "the shown row \"$current\" is not among the rows of the combo box"
    [ -n "$to" ] || fail "the combo box has no row \"$3\""
    open_popup "$1" "combo box" "$2"
    if [ "$to" -ge "$from" ]; then press_in_popup Down $((to - from)); else press_in_popup Up $((from - to)); fi
    poll 5 shown_row_is "$2" "$3" ||
        fail "the combo box shows \"$(control_name "combo box" "$2")\" instead of \"$3\""
}
shown_row_is() { [ "$(control_name "combo box" "$1")" = "$2" ]; }

# answer_dialog WIN [KEY]: presses Return (the default button) or KEY.
answer_dialog() {
    press_keys "$1" "${2:-Return}"
    wait_window_gone "$1"
}

# click_dialog_button WIN X Y: clicks a button at X,Y of the dialog.
click_dialog_button() {
    click_at "$1" "$2" "$3"
    wait_window_gone "$1"
}

# expect_dialog TITLE TEXT...: waits for the dialog, checks that its copied
# text holds every TEXT, answers it with Return.
expect_dialog() {
    local title=$1 w text expected
    shift
    w=$(wait_for_dialog "$title") || exit 1
    text=$(dialog_text "$w") || fail "could not copy the text of dialog \"${title:-untitled}\""
    DIALOG_COUNT=$((${DIALOG_COUNT:-0} + 1))
    screenshot "dialog-$DIALOG_COUNT" >/dev/null
    for expected in "$@"; do
        case $text in
        *"$expected"*) ;;
        *) fail "dialog \"${title:-untitled}\" does not say \"$expected\"; it says: $(echo "$text" | tr '\n' '|')" ;;
        esac
    done
    answer_dialog "$w"
}

# ---------------------------------------------------------------- clipboard

CLIPBOARD_MARK=

# clipboard_mark: puts a marker on the clipboard so that a copy made after it
# can be told from what was there before.
clipboard_mark() {
    CLIPBOARD_MARK="e2e-mark-$RANDOM$RANDOM"
    printf '%s' "$CLIPBOARD_MARK" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    poll 5 clipboard_is "$CLIPBOARD_MARK" || fail "could not set the clipboard"
}

clipboard_read() { timeout 5 xclip -selection clipboard -o 2>/dev/null; }
# clipboard_save FILE: the clipboard's text, byte for byte.
clipboard_save() { clipboard_read >"$1"; }
clipboard_is() { [ "$(clipboard_read)" = "$1" ]; }
clipboard_changed() { ! clipboard_is "$CLIPBOARD_MARK"; }

# clipboard_wait_change: waits until something else than the marker is there.
clipboard_wait_change() { poll 10 clipboard_changed; }

# ---------------------------------------------------------------- pictures

# screenshot NAME: the whole screen into the scenario's artifacts; prints the
# file name.
screenshot() {
    local file=$SCENARIO_ARTIFACTS/$1.png
    import -window root "$file" 2>/dev/null && echo "$file"
}

# window_shot WIN NAME: the screen cut to the window (with whatever the
# program shows over it, such as an open menu).
window_shot() {
    local file=$SCENARIO_ARTIFACTS/$2.png x y w h
    read -r x y w h <<<"$(window_geometry "$1")"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$file" 2>/dev/null && echo "$file"
}

# icon_colour WIN FX FY: "rgb(R,G,B)" of the window's icon (as the task bar
# shows it) at the point FX, FY in fractions of the icon's size.
icon_colour() { "$PYTHON" "$E2E_DIR/xicon.py" "$1" colour "$2" "$3"; }

# icon_shot WIN NAME: the window's icon into the scenario's artifacts.
icon_shot() {
    local pam=$TMPDIR/icon-$$.pam
    "$PYTHON" "$E2E_DIR/xicon.py" "$1" save "$pam" && convert "$pam" "$SCENARIO_ARTIFACTS/$2.png" 2>/dev/null
    rm -f "$pam"
}

# same_pictures FILE FILE: true when the two pictures are pixel for pixel
# the same.
same_pictures() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# count_colour FILE COLOUR [WxH+X+Y]: number of pixels of exactly COLOUR
# (e.g. "rgb(255,0,0)"), in the whole picture or in the given region.
count_colour() {
    local file=$1 colour=$2 region=$3
    local -a crop=()
    [ -n "$region" ] && crop=(-crop "$region" +repage)
    convert "$file" "${crop[@]}" -alpha off -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}

# text_contrast FILE WxH+X+Y: "RATIO TEXT BACKGROUND" of the text in that
# region of the picture (see contrast.py).
text_contrast() {
    convert "$1" -crop "$2" +repage -alpha off -depth 8 rgb:- 2>/dev/null | "$PYTHON" "$E2E_DIR/contrast.py"
}

# ---------------------------------------------------------------- database

# db_query SQL: runs SQL on the program's database, read-only; one row per
# line, columns separated by "|".
db_query() {
    [ -f "$DB_FILE" ] || fail "no database at $DB_FILE"
    sqlite3 -readonly -batch -noheader "$DB_FILE" "$1" 2>&1
}

# pref VALUE-OF-KEY: a stored preference, empty when absent.
pref() { db_query "SELECT PValues FROM ${APP_NAME}Prefs WHERE PName = '$1' ORDER BY PID DESC LIMIT 1"; }

expect_equal() {
    [ "$2" = "$3" ] || fail "$1: expected \"$3\", got \"$2\""
}

# ---------------------------------------------------------------- feed server

# server_start MODE [FEED]: the HTTPS stand-in on 127.0.0.1:443; MODE is
# "serve" (FEED, a file name in tests/fixtures/ecb, or any file by its full
# path) or "hang".
server_start() {
    server_stop
    local mode=$1 feed=${2:-} ready
    SERVER_LOG=$SCENARIO_ARTIFACTS/server.log
    ready=$(mktemp -u "$TMPDIR/server-ready.XXXXXX")
    local -a args=(--cert "$SANDBOX_DIR/pki/server.pem" --key "$SANDBOX_DIR/pki/server.key"
        --mode "$mode" --log "$SERVER_LOG" --ready "$ready" --port "${SERVER_PORT:-443}")
    case $feed in
    "") ;;
    /*) args+=(--feed "$feed") ;;
    *) args+=(--feed "$FIXTURES/ecb/$feed") ;;
    esac
    # History files, when a scenario names them (full paths).
    [ -n "${SERVER_HIST90:-}" ] && args+=(--hist90 "$SERVER_HIST90")
    [ -n "${SERVER_HIST:-}" ] && args+=(--hist "$SERVER_HIST")
    "$PYTHON" "$E2E_DIR/feed_server.py" "${args[@]}" 2>>"$SCENARIO_ARTIFACTS/server.err" &
    SERVER_PID=$!
    poll 10 server_up_or_ended "$ready"
    [ -f "$ready" ] || fail "the feed server did not start: $(cat "$SCENARIO_ARTIFACTS/server.err")"
}

server_up_or_ended() { [ -f "$1" ] || ! kill -0 "$SERVER_PID" 2>/dev/null; }

server_stop() {
    if [ -n "$SERVER_PID" ]; then
        kill "$SERVER_PID" 2>/dev/null
        wait "$SERVER_PID" 2>/dev/null
        SERVER_PID=
    fi
}

# server_requests: how many requests the server received.
server_requests() { grep -c ' GET ' "$SERVER_LOG" 2>/dev/null || true; }

# server_wait_for PATTERN [SECONDS]: waits for a line of the server's log.
server_wait_for() { poll "${2:-$WAIT_WINDOW}" grep -q -- "$1" "$SERVER_LOG"; }

# feed_codes FEED: the currency codes of a fixture feed, in its order.
feed_codes() { grep -o "currency='[A-Z]*'" "$FIXTURES/ecb/$1" | cut -d"'" -f2; }
# feed_rate FEED CODE
feed_rate() { grep -o "currency='$2' rate='[0-9.]*'" "$FIXTURES/ecb/$1" | cut -d"'" -f4; }
# feed_date FEED
feed_date() { grep -o "time='[0-9-]*'" "$FIXTURES/ecb/$1" | head -1 | cut -d"'" -f2; }

# ---------------------------------------------------------------- common paths

# first_start_to_window: a start on an empty home folder up to the main
# window, which a first start opens without a dialog.
first_start_to_window() {
    new_home
    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
}

# quit_with_keys WIN: File ▸ Quit by its shortcut; expects exit status 0.
quit_with_keys() {
    press_keys "$1" ctrl+q
    wait_program_exit
    expect_equal "exit status after Ctrl+Q" "$PROGRAM_STATUS" 0
}
