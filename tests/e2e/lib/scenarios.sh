# The scenarios of the end-to-end suite, in the order they run. Each
# scenario_NAME function runs in its own subshell inside the sandbox, with
# the helpers of helpers.sh; it passes by returning, fails through `fail`,
# and is skipped through `skip` (a feature the program does not have yet).

SANDBOX_SCENARIOS=(
    sandbox_check
    first_start
    window_place
    shift_quit
    first_start_online
    clipboard_copy
    restart_restores_choices
    restart_offline
    first_start_offline
    server_never_answers
)

FEED=feed-2026-07-06.xml
FEED_URL=https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml

# Texts whose presence in the executable tells that a feature is built.
FEATURE_RATES="Absence de connection à Internet"
FEATURE_CLIPBOARD="Intitulés+valeurs"
FEATURE_CHOICES="Tri Noms"

# ---------------------------------------------------------------- layout
#
# Controls are found through the accessibility bus by role and name. The
# amount fields have no name of their own: they are clicked where the layout
# places them in the 600 × 320 content area (the bottom of the window, under
# the menu bar and the toolbar).

declare -A CONTROL_POINT=(
    [EuroValue]="143 136"
    [EuroTVA]="143 188"
    [EuroTotal]="143 240"
    [CurrencyValue]="460 136"
    [CurrencyTVA]="460 190"
    [CurrencyTotal]="460 240"
)
VAT_MENU="^[0-9]*,[0-9] %\$"
CURRENCY_MENU="^[A-Z]{3} - |- [A-Z]{3}\$"
SORT_BUTTON="^Tri (BCE|Noms)\$"
# The toolbar's clipboard button and the rows of its menu, as the
# accessibility bus names them.
CLIPBOARD_BUTTON="^Copier > p.papier\$"
BUTTON_ROLES="push button|toggle button|menu button|button"
CLIPBOARD_ROWS=("Valeurs seules" "Intitulés+valeurs")

RED="rgb(255,0,0)"
GREEN="rgb(105,154,44)"

content_top() {
    local x y w h
    read -r x y w h <<<"$(window_geometry "$1")"
    echo $((h > 320 ? h - 320 : 0))
}

# click_control WIN NAME: a click in the middle of a control of the window.
click_control() {
    local top x y
    top=$(content_top "$1")
    read -r x y <<<"${CONTROL_POINT[$2]}"
    click_at "$1" "$x" $((y + top))
}

# date_label_colours: prints "RED GREEN", the number of pixels of each of
# the two freshness colours in the date label.
date_label_colours() {
    local region shot
    region=$(poll 5 a11y box label "^Taux de change du : ") || fail "no date label is shown"
    shot=$(screenshot "date-label-$RANDOM") || fail "no screenshot"
    echo "$(count_colour "$shot" "$RED" "$region")" "$(count_colour "$shot" "$GREEN" "$region")"
}

# copy_values WIN [ROW]: chooses row ROW (1: "Valeurs seules", 2:
# "Intitulés+valeurs") of the toolbar's clipboard menu; prints the copied text.
copy_values() {
    local row=${CLIPBOARD_ROWS[$((${2:-1} - 1))]}
    clipboard_mark
    click_named "$1" "$BUTTON_ROLES" "$CLIPBOARD_BUTTON"
    click_named "$1" "menu item" "^${row//+/\\+}\$"
    clipboard_wait_change || fail "nothing reached the clipboard from \"$row\""
    clipboard_read
}

# currency_rows: the rows of the currency menu, as the accessibility bus
# lists them (the menu is the combo box whose row names a currency code).
currency_rows() { a11y items "combo box" "$CURRENCY_MENU"; }

# date_label: the text of the date label.
date_label() { label_text "^Taux de change du : "; }

rates_stored() { [ "$(db_query "SELECT count(*) FROM TauxBCE")" = "$1" ]; }
wait_for_rates() {
    poll "$WAIT_WINDOW" rates_stored "$1" ||
        fail "TauxBCE holds $(db_query "SELECT count(*) FROM TauxBCE") rows, expected $1"
}

# French display form of an amount: two decimals, comma, narrow no-break
# space between thousands.
french_amount() {
    "$PYTHON" -c 'import sys
from decimal import Decimal, ROUND_HALF_EVEN
v = Decimal(sys.argv[1]).quantize(Decimal("0.01"), rounding=ROUND_HALF_EVEN)
s = "{:,.2f}".format(v).replace(",", "\u202f").replace(".", ",")
print(s[1:] if s.startswith("0,") else s)' "$1"
}

# ---------------------------------------------------------------- scenarios

# The sandbox itself: names, trust store and feed server work as the program
# needs them, and an untrusted server is refused.
scenario_sandbox_check() {
    server_start serve "$FEED"
    ping -c 1 -W 3 "$PING_HOST" >/dev/null 2>&1 || fail "ping $PING_HOST fails in the online sandbox"
    note "ping $PING_HOST: online"

    local body=$SCENARIO_ARTIFACTS/curl-feed.xml
    curl -sS --fail --max-time 10 -o "$body" "$FEED_URL" || fail "curl with verification cannot fetch $FEED_URL"
    cmp -s "$body" "$FIXTURES/ecb/$FEED" || fail "curl fetched something else than the feed"
    note "curl (verifying) fetched the feed"

    local out
    out=$(openssl s_client -connect 127.0.0.1:443 -servername "$FEED_HOST" -verify_hostname "$FEED_HOST" \
        -verify_return_error </dev/null 2>&1) || fail "openssl s_client does not trust the server: $(echo "$out" | tail -3)"
    echo "$out" | grep -q 'Verify return code: 0 (ok)' || fail "openssl s_client did not verify the server"
    note "openssl s_client: verify return code 0"

    if [ -n "$TLS_PROBE" ]; then
        out=$("$TLS_PROBE" "$FEED_URL" 2>&1) || fail "Qt does not trust the server: $out"
        note "Qt probe: $out"
    else
        note "Qt probe not given (--tls-probe): Qt's trust not checked"
    fi

    # A server whose certificate comes from another authority is refused.
    local rogue_pid ready=$TMPDIR/rogue-ready
    "$PYTHON" "$E2E_DIR/feed_server.py" --cert "$SANDBOX_DIR/pki/rogue.pem" --key "$SANDBOX_DIR/pki/rogue.key" \
        --port 8443 --feed "$FIXTURES/ecb/$FEED" --log "$SCENARIO_ARTIFACTS/rogue.log" --ready "$ready" &
    rogue_pid=$!
    for _ in $(seq 1 100); do [ -f "$ready" ] && break; sleep 0.1; done
    [ -f "$ready" ] || fail "the untrusted server did not start"
    curl -sS --max-time 10 -o /dev/null "https://$FEED_HOST:8443/stats/eurofxref/eurofxref-daily.xml" 2>/dev/null
    [ $? = 60 ] || fail "curl did not refuse a server from an untrusted authority"
    if [ -n "$TLS_PROBE" ]; then
        "$TLS_PROBE" "https://$FEED_HOST:8443/stats/eurofxref/eurofxref-daily.xml" >/dev/null 2>&1 &&
            fail "Qt accepted a server from an untrusted authority"
    fi
    kill "$rogue_pid" 2>/dev/null
    note "a server from an untrusted authority is refused"

    sandbox_offline
    local start end
    start=$(date +%s.%N)
    ping -c 1 -W 3 "$PING_HOST" >/dev/null 2>&1 && fail "ping $PING_HOST succeeds in the offline sandbox"
    end=$(date +%s.%N)
    note "offline: ping $PING_HOST fails after $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')s"
    sandbox_online
}

# First start on an empty home folder: the missing-database notice, then the
# main window; the database holds its tables and the 32 currency names.
scenario_first_start() {
    server_start serve "$FEED"
    first_start_to_window
    screenshot main-window >/dev/null
    [ -f "$DB_FILE" ] || fail "no database file at $DB_FILE"
    local table
    for table in TauxBCE NomMonnaies VanteloPrefs; do
        expect_equal "table $table" "$(db_query "SELECT name FROM sqlite_master WHERE type = 'table' AND name = '$table'")" "$table"
    done
    expect_equal "currency names" "$(db_query "SELECT count(*) FROM NomMonnaies")" 32
    expect_equal "first currency name" "$(db_query "SELECT IdxBCE, IsoCode, NomComplet FROM NomMonnaies ORDER BY IdxBCE LIMIT 1")" \
        "1|USD|Dollar des États-Unis"
    expect_equal "leftover files beside the database" \
        "$(find "$(dirname "$DB_FILE")" -mindepth 1 ! -name "$APP_NAME.sqlite" ! -name "$APP_NAME.sqlite-journal" \
            ! -name "$APP_NAME.sqlite-wal" ! -name "$APP_NAME.sqlite-shm" | wc -l)" 0
    quit_with_keys "$MAIN_WINDOW"
    note "database created with TauxBCE, NomMonnaies (32 names) and VanteloPrefs"
}

# The window's place is stored at quit (by the shortcut or by the window's
# close button) and found again at the next start.
scenario_window_place() {
    server_start serve "$FEED"
    first_start_to_window
    move_window "$MAIN_WINDOW" 137 91
    quit_with_keys "$MAIN_WINDOW"
    local stored
    stored=$(pref "Window_$APP_NAME")
    case $stored in 137,91,*) ;; *) fail "Window_$APP_NAME holds \"$stored\" after Ctrl+Q, expected 137,91,…" ;; esac
    note "Ctrl+Q stored Window_$APP_NAME = $stored"

    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    find_dialog "" >/dev/null && fail "a dialog showed on the second start"
    local x y w h
    read -r x y w h <<<"$(window_geometry "$MAIN_WINDOW")"
    expect_equal "window place at the second start" "$x,$y" "137,91"

    move_window "$MAIN_WINDOW" 211 57
    close_window "$MAIN_WINDOW" || fail "could not ask the window to close"
    wait_program_exit
    expect_equal "exit status after closing the window" "$PROGRAM_STATUS" 0
    stored=$(pref "Window_$APP_NAME")
    case $stored in 211,57,*) ;; *) fail "Window_$APP_NAME holds \"$stored\" after closing, expected 211,57,…" ;; esac
    note "the close button stored Window_$APP_NAME = $stored"

    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    read -r x y w h <<<"$(window_geometry "$MAIN_WINDOW")"
    expect_equal "window place at the third start" "$x,$y" "211,57"
    quit_with_keys "$MAIN_WINDOW"
}

# Quitting with Shift held erases every preference and says so; the next
# start finds none (the window is back at its first place).
scenario_shift_quit() {
    require_feature "Toutes les préférences ont été effacées." "the erase-on-Shift quit"
    server_start serve "$FEED"
    first_start_to_window
    local first_place
    first_place=$(window_geometry "$MAIN_WINDOW")
    move_window "$MAIN_WINDOW" 150 100
    # Shift is held from before the close until the notice is up.
    xdotool keydown shift
    close_window "$MAIN_WINDOW" || { xdotool keyup shift; fail "could not ask the window to close"; }
    local notice
    notice=$(wait_for_dialog "") || { xdotool keyup shift; exit 1; }
    xdotool keyup shift
    local text
    text=$(dialog_text "$notice") || fail "could not copy the notice's text"
    case $text in *"Toutes les préférences ont été effacées."*) ;; *) fail "the notice says: $text" ;; esac
    answer_dialog "$notice"
    wait_program_exit
    expect_equal "exit status" "$PROGRAM_STATUS" 0
    expect_equal "stored preferences after the Shift quit" "$(db_query "SELECT count(*) FROM ${APP_NAME}Prefs")" 0

    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    expect_equal "window place after the preferences were erased" "$(window_geometry "$MAIN_WINDOW")" "$first_place"
    quit_with_keys "$MAIN_WINDOW"
    note "preferences erased; the next start used the first place again"
}

# First start online: the rates of the feed are stored, the currency menu
# lists them in the ECB's order, the date label is coloured.
scenario_first_start_online() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    expect_equal "requests to the feed server" "$(server_requests)" 1
    grep -q "GET /stats/eurofxref/eurofxref-daily.xml host=www.ecb.europa.eu" "$SERVER_LOG" ||
        fail "the program did not ask for the feed's path on the ECB's host"

    local code
    for code in $(feed_codes "$FEED"); do
        expect_equal "stored rate of $code" "$(db_query "SELECT Rate FROM TauxBCE WHERE IsoCode = '$code'")" \
            "$(db_query "SELECT CAST('$(feed_rate "$FEED" "$code")' AS REAL)")"
    done
    # The view, which fills the menu, follows the ECB's order.
    expect_equal "currencies of the menu, in order" \
        "$(db_query "SELECT IsoCode FROM TauxBCEView" | tr '\n' ' ')" \
        "$(db_query "SELECT IsoCode FROM NomMonnaies ORDER BY IdxBCE" | grep -Fx -f <(feed_codes "$FEED") | tr '\n' ' ')"

    local red green
    read -r red green <<<"$(date_label_colours)"
    note "date label: $red red and $green green pixels"
    [ $((red + green)) -gt 0 ] || fail "the date label is neither red nor green"
    [ "$red" -gt 0 ] && [ "$green" -gt 0 ] && fail "the date label is both red and green"

    local d
    d=$(feed_date "$FEED")
    expect_equal "date label" "$(date_label)" "Taux de change du : ${d:8:2}/${d:5:2}/${d:0:4}"
    # The menu as the user sees it: every row, in the ECB's order.
    expect_equal "rows of the currency menu" "$(currency_rows)" \
        "$(db_query "SELECT IsoCode || ' - ' || NomComplet FROM TauxBCEView")"
    expect_equal "first row of the currency menu" "$(currency_rows | head -1)" "USD - Dollar des États-Unis"
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "DateOfLastRateChange" "$(pref DateOfLastRateChange)" "$(feed_date "$FEED")"
}

# Typing 100 in the euro amount, then "Copier > p.papier" ▸ "Valeurs seules".
scenario_clipboard_copy() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "$FEATURE_CLIPBOARD" "the toolbar's clipboard menu"
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    click_control "$MAIN_WINDOW" EuroValue
    type_keys "$MAIN_WINDOW" 100
    press_keys "$MAIN_WINDOW" Tab
    local text rate expected
    text=$(copy_values "$MAIN_WINDOW" 1)
    printf '%s\n' "$text" >"$SCENARIO_ARTIFACTS/clipboard.txt"
    rate=$(feed_rate "$FEED" USD)
    local d=$(feed_date "$FEED")
    expected=$(printf '20,0 %%\tUSD - Dollar des États-Unis\n%s\t%s\n%s\t%s\n%s\t%s\n%s\t%s' \
        "${d:8:2}/${d:5:2}/${d:0:4}" "$rate" \
        "$(french_amount 100)" "$(french_amount "$(echo "100 * $rate" | bc -l)")" \
        "$(french_amount 20)" "$(french_amount "$(echo "20 * $rate" | bc -l)")" \
        "$(french_amount 120)" "$(french_amount "$(echo "120 * $rate" | bc -l)")")
    [ "$text" = "$expected" ] || fail "clipboard text differs:
--- expected
$expected
--- copied
$text"
    quit_with_keys "$MAIN_WINDOW"
}

# The VAT list and its selection, the currency and the menu order are found
# again at the next start.
scenario_restart_restores_choices() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "$FEATURE_CHOICES" "the sort button"
    require_feature "$FEATURE_CLIPBOARD" "the toolbar's clipboard menu"
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    # VAT 10 % (one row up from 20 %), the second currency, name order.
    click_named "$MAIN_WINDOW" "combo box" "$VAT_MENU"
    xdotool key --delay 100 Escape Up
    click_named "$MAIN_WINDOW" "combo box" "$CURRENCY_MENU"
    xdotool key --delay 100 Escape Down
    click_named "$MAIN_WINDOW" "$BUTTON_ROLES" "$SORT_BUTTON"
    local before
    before=$(copy_values "$MAIN_WINDOW" 1 | head -1)
    expect_equal "choices before the restart" "$before" "$(printf '10,0 %%\tYen japonais - JPY')"
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "stored sort order" "$(pref SortBvBtn)" "Tri Noms"
    expect_equal "stored VAT rows" "$(pref TVARatePupMnu_Items)" 4
    expect_equal "stored VAT selection" "$(pref TVARatePupMnu_Selection)" 2

    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    server_wait_for "status 200" || fail "no second download"
    local after
    after=$(copy_values "$MAIN_WINDOW" 1 | head -1)
    expect_equal "choices after the restart" "$after" "$before"
    quit_with_keys "$MAIN_WINDOW"
}

# A start without a connection after an online one: the notice, the stored
# rates, the stored date in red.
scenario_restart_offline() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    quit_with_keys "$MAIN_WINDOW"

    sandbox_offline
    start_program
    expect_dialog "Absence de connection à Internet" "Vous n'êtes pas connecté à Internet" \
        "Le taux de change utilisé sera celui de la dernière connexion"
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    expect_equal "requests to the feed server" "$(server_requests)" 1
    local red green
    read -r red green <<<"$(date_label_colours)"
    note "date label: $red red and $green green pixels"
    [ "$red" -gt 0 ] && [ "$green" = 0 ] || fail "the date label is not red ($red red, $green green)"
    expect_equal "date label" "$(date_label)" "Taux de change du : $(feed_date "$FEED")"
    if program_has_text "$FEATURE_CLIPBOARD"; then
        expect_equal "currency from the stored rates" "$(copy_values "$MAIN_WINDOW" 1 | head -1 | cut -f2)" \
            "USD - Dollar des États-Unis"
    fi
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "DateOfLastRateChange after an offline run" "$(pref DateOfLastRateChange)" "$(feed_date "$FEED")"
    sandbox_online
}

# The very first start without a connection: the stop dialog, then the
# program ends with status 0 and stores no rate.
scenario_first_start_offline() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    server_start serve "$FEED"
    sandbox_offline
    new_home
    start_program
    expect_dialog "" "The database file is missing."
    expect_dialog "Absence de connection à Internet" \
        "Vous devez être connecté à Internet lors de la première utilisation" \
        "Il n'y a pas de taux de change disponible, l'utilitaire va s'arrêter" "Stop"
    wait_program_exit
    expect_equal "exit status after Stop" "$PROGRAM_STATUS" 0
    expect_equal "stored rates" "$(db_query "SELECT count(*) FROM TauxBCE")" 0
    expect_equal "requests to the feed server" "$(server_requests)" 0
    sandbox_online
}

# A feed server that accepts the request and never answers: the window stays
# alive during the wait, the program gives up by itself and stores nothing.
scenario_server_never_answers() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    server_start hang
    first_start_to_window
    server_wait_for " GET " || fail "the program did not ask for the feed"
    # While the download waits, the window answers: its File menu opens.
    local before after
    before=$(xdotool search --onlyvisible --classname '^vantelo$' 2>/dev/null | wc -l)
    press_keys "$MAIN_WINDOW" alt+f
    sleep 0.5
    after=$(xdotool search --onlyvisible --classname '^vantelo$' 2>/dev/null | wc -l)
    screenshot menu-during-download >/dev/null
    grep -q "client-closed" "$SERVER_LOG" && fail "the download ended before the window was tried"
    [ "$after" -gt "$before" ] || fail "the File menu did not open while the download waited"
    xdotool key Escape
    server_wait_for "client-closed" 60 || fail "the program never gave up the download"
    note "the program gave up $(grep -o 'client-closed after=[0-9.]*' "$SERVER_LOG" | cut -d= -f2)s after its request"
    program_alive || fail "the program ended after the download failed"
    expect_equal "stored rates" "$(db_query "SELECT count(*) FROM TauxBCE")" 0
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "DateOfLastRateChange" "$(pref DateOfLastRateChange)" ""
}
