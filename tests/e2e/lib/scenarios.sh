# SPDX-License-Identifier: GPL-3.0-or-later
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
    french_keyboard
    copy_keys_change_no_amount
    refused_feed_keeps_the_choice
    currency_no_longer_published
    older_feed_keeps_newer_rates
    language_fr
    language_c
    language_en
    keyboard_session
    screen_reader
    scaled_window
    rates_of_a_past_date
    dark_palette
    wayland_session
    typed_rate_dates
    a_history_short_of_the_day
    journal_record_reopen
    journal_reopen_fetches_history
    journal_export_justificatif
    journal_export_full_disk
    rate_history
    rate_history_genuine
    quit_while_history_stored
    two_sessions_one_database
)

FEED=feed-2026-07-06.xml
FEED_URL=https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml

# Texts whose presence in the executable tells that a feature is built.
FEATURE_RATES="Absence de connection à Internet"
FEATURE_CLIPBOARD="Intitulés+valeurs"
FEATURE_CHOICES="Tri Noms"

# ---------------------------------------------------------------- controls
#
# Controls are found through the accessibility bus by role and name: the
# amount fields by their names (EuroValue…), the combo boxes by the row they
# show, the buttons by their captions.

VAT_MENU="^[0-9]*,[0-9]{1,2} %\$"
CURRENCY_MENU="^[A-Z]{3} - |- [A-Z]{3}\$"
SORT_BUTTON="^Tri (BCE|Noms)\$"
BUTTON_ROLES="push button|toggle button|menu button|button"
# The toolbar's clipboard button; its menu's rows are "Valeurs seules" (1)
# and "Intitulés+valeurs" (2).
CLIPBOARD_BUTTON="^Copier > p.papier\$"
VALUES_ONLY=1
HEADINGS_AND_VALUES=2
VAT_BUTTON="^Modifier taux de TVA\$"
VAT_EDITOR="Modification taux de TVA"

RED="rgb(190,0,0)"
GREEN="rgb(40,110,0)"
# The dot on the window's icon: a disc at (360, 360), 150 across, in a
# 512-wide drawing of the icon; its centre in fractions of the icon's size.
ICON_DOT_CENTRE="0.85 0.85"

# date_label_colour: "red" or "green", the colour of the date label's text
# (and "neither" or "both" when it is not one of the two).
date_label_colour() {
    local region shot red green
    region=$(poll 5 a11y box label "^Taux de change du : ") || fail "no date label is shown"
    shot=$(screenshot "date-label-$RANDOM") || fail "no screenshot"
    red=$(count_colour "$shot" "$RED" "$region")
    green=$(count_colour "$shot" "$GREEN" "$region")
    note "date label: $red red and $green green pixels"
    if [ "$red" -gt 0 ] && [ "$green" -gt 0 ]; then echo both
    elif [ "$red" -gt 0 ]; then echo red
    elif [ "$green" -gt 0 ]; then echo green
    else echo neither; fi
}

# icon_dot_colour WIN: "red", "green" or the colour seen at the centre of the
# dot of the window's icon.
icon_dot_colour() {
    local colour
    colour=$(icon_colour "$1" $ICON_DOT_CENTRE) || fail "the window has no icon (_NET_WM_ICON)"
    case $colour in "$RED") echo red ;; "$GREEN") echo green ;; *) echo "$colour" ;; esac
}

# expected_freshness FEED: the colour the rates of FEED must be shown in
# today. The fixture's feeds are months old: red, unless the machine's clock
# stands within a few days of the feed's date, where either colour is right
# ("any").
expected_freshness() {
    local feed_day today
    feed_day=$(date -d "$(feed_date "$1")" +%s)
    today=$(date +%s)
    if [ $((today - feed_day)) -gt $((5 * 86400)) ]; then echo red; else echo any; fi
}

# copy_to_file WIN ROW FILE: chooses row ROW of the toolbar's clipboard menu
# and puts what reached the clipboard, byte for byte, in FILE.
copy_to_file() {
    clipboard_mark
    choose_menu_row "$1" "$BUTTON_ROLES" "$CLIPBOARD_BUTTON" "$2"
    clipboard_wait_change || fail "nothing reached the clipboard from row $2 of the clipboard menu"
    clipboard_save "$3"
}

# expect_same_text WHAT EXPECTED-FILE FILE: the two files hold the same bytes.
expect_same_text() {
    cmp -s "$2" "$3" && return 0
    fail "$1 differs (tabs as ^I, line ends as \$):
--- expected
$(cat -A "$2")
--- got
$(cat -A "$3")"
}

# first_clipboard_line WIN: the first line of a values-only copy.
first_clipboard_line() {
    local file=$TMPDIR/clip-$RANDOM
    copy_to_file "$1" "$VALUES_ONLY" "$file"
    head -1 "$file"
}

# currency_rows: the rows of the currency menu, as the accessibility bus
# lists them (the menu is the combo box whose row names a currency code).
currency_rows() { a11y items "combo box" "$CURRENCY_MENU"; }

# date_label: the text of the date label.
date_label() { label_text "^Taux de change du : "; }
# status_line: the line under the window that tells how the refresh went.
status_line() { label_text "^Mise à jour"; }
status_line_is() { [ "$(status_line)" = "$1" ]; }
# short_date YYYY-MM-DD: the date as the French locale writes it short.
short_date() { echo "${1:8:2}/${1:5:2}/${1:0:4}"; }

rates_stored() { [ "$(db_query "SELECT count(*) FROM TauxBCE")" = "$1" ]; }
currency_shown() { control_name "combo box" "$CURRENCY_MENU" >/dev/null; }
# wait_for_rates COUNT: until the rate table holds COUNT rows and the
# currency menu shows one.
wait_for_rates() {
    poll "$WAIT_WINDOW" rates_stored "$1" ||
        fail "TauxBCE holds $(db_query "SELECT count(*) FROM TauxBCE") rows, expected $1"
    poll "$WAIT_WINDOW" currency_shown || fail "the currency menu shows no currency"
}

# The rows of the currency menu as the database gives them, in ECB order or
# in name order.
view_rows_ecb() { db_query "SELECT IsoCode || ' - ' || NomComplet FROM TauxBCEView"; }
view_rows_by_name() { db_query "SELECT NomComplet || ' - ' || IsoCode FROM TauxBCEView ORDER BY NomComplet"; }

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

# First start on an empty home folder: the main window, with no dialog
# before or beside it; the database holds its tables and the 32 currency names.
scenario_first_start() {
    server_start serve "$FEED"
    first_start_to_window
    screenshot main-window >/dev/null
    find_dialog "" >/dev/null && fail "a dialog greets the first start"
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


sort_button_is() { [ "$(control_name "$BUTTON_ROLES" "$SORT_BUTTON")" = "$1" ]; }
field_holds() { [ "$(control_value text "^$1\$")" = "$2" ]; }
expect_field() {
    poll 5 field_holds "$1" "$2" || fail "$1 holds \"$(control_value text "^$1\$")\", expected \"$2\""
}

# add_vat_rate WIN RATE: the toolbar's "Modifier taux de TVA" opens the
# VAT-rate editor; RATE is typed into its field, then "Ajouter" and
# "Terminer" are pressed.
add_vat_rate() {
    local editor scope="^$VAT_EDITOR\$"
    click_named "$1" "$BUTTON_ROLES" "$VAT_BUTTON"
    editor=$(wait_for_dialog "$VAT_EDITOR") || exit 1
    click_named "$editor" text "^\$" "$scope"
    type_keys "$editor" "$2"
    click_named "$editor" "push button" "^Ajouter\$" "$scope"
    local shown
    shown=$(a11y name "combo box" "" "$scope")
    expect_equal "rate shown by the editor after \"Ajouter\"" "$shown" "$2 %"
    click_named "$editor" "push button" "^Terminer\$" "$scope"
    wait_window_gone "$editor"
}

# Quitting with Shift held erases every preference and says so; the next
# start finds none: the window is back at its first place, the sort order
# and the VAT rate are those of a first start.
scenario_shift_quit() {
    require_feature "Toutes les préférences ont été effacées." "the erase-on-Shift quit"
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "$FEATURE_CHOICES" "the sort button"
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    local first_place
    first_place=$(window_geometry "$MAIN_WINDOW")
    move_window "$MAIN_WINDOW" 150 100
    click_named "$MAIN_WINDOW" "$BUTTON_ROLES" "$SORT_BUTTON"
    poll 5 sort_button_is "Tri Noms" || fail "the sort button does not read \"Tri Noms\" after a press"
    choose_combo_row "$MAIN_WINDOW" "$VAT_MENU" "10,0 %"
    # Shift is held from before the close until the notice is up.
    xdotool keydown shift
    close_window "$MAIN_WINDOW" || { xdotool keyup shift; fail "could not ask the window to close"; }
    local notice
    notice=$(wait_for_dialog "") || { xdotool keyup shift; exit 1; }
    xdotool keyup shift
    screenshot erase-notice >/dev/null
    local text
    text=$(dialog_text "$notice") || fail "could not copy the notice's text"
    case $text in *"Toutes les préférences ont été effacées."*) ;; *) fail "the notice says: $text" ;; esac
    answer_dialog "$notice"
    wait_program_exit
    expect_equal "exit status" "$PROGRAM_STATUS" 0
    # The date of the stored rates is no preference: it stays with them.
    expect_equal "stored preferences after the Shift quit" \
        "$(db_query "SELECT PName FROM ${APP_NAME}Prefs")" DateOfLastRateChange
    expect_equal "date of the stored rates after the Shift quit" "$(pref DateOfLastRateChange)" "$(feed_date "$FEED")"

    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    expect_equal "window place after the preferences were erased" "$(window_geometry "$MAIN_WINDOW")" "$first_place"
    expect_equal "sort button after the preferences were erased" "$(control_name "$BUTTON_ROLES" "$SORT_BUTTON")" "Tri BCE"
    expect_equal "VAT rate after the preferences were erased" "$(control_name "combo box" "$VAT_MENU")" "20,0 %"
    quit_with_keys "$MAIN_WINDOW"
    note "preferences erased; the next start used the first place, ECB order and 20,0 % again"
}

# First start online: the rates of the feed are stored, the currency menu
# lists them in the ECB's order, the date label and the dot on the window's
# icon show the same freshness colour.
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

    # The menu as the user sees it: every currency of the feed, in the feed's
    # (the ECB's) order, code first, then its French name.
    local rows
    rows=$(currency_rows) || fail "the currency menu cannot be read"
    printf '%s\n' "$rows" >"$SCENARIO_ARTIFACTS/currency-menu.txt"
    expect_equal "codes of the currency menu, in order" "$(sed 's/ - .*//' <<<"$rows" | tr '\n' ' ')" \
        "$(feed_codes "$FEED" | tr '\n' ' ')"
    expect_equal "rows of the currency menu" "$rows" "$(view_rows_ecb)"
    expect_equal "shown currency" "$(control_name "combo box" "$CURRENCY_MENU")" "USD - Dollar des États-Unis"

    local d
    d=$(feed_date "$FEED")
    local label_colour dot_colour expected
    label_colour=$(date_label_colour) || exit 1
    # Out of date is said in words as well as in red.
    expect_equal "date label" "$(date_label)" \
        "Taux de change du : ${d:8:2}/${d:5:2}/${d:0:4}$([ "$label_colour" = red ] && echo ", pas à jour")"
    dot_colour=$(icon_dot_colour "$MAIN_WINDOW") || exit 1
    icon_shot "$MAIN_WINDOW" window-icon
    note "date label $label_colour, dot on the window's icon $dot_colour"
    case $label_colour in red | green) ;; *) fail "the date label is neither red nor green ($label_colour)" ;; esac
    expect_equal "colour of the dot on the window's icon" "$dot_colour" "$label_colour"
    expected=$(expected_freshness "$FEED")
    [ "$expected" = any ] || expect_equal "colour of the rates of $d on $(date +%F)" "$label_colour" "$expected"
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "DateOfLastRateChange" "$(pref DateOfLastRateChange)" "$d"
}

# 100 typed into the euro amount excluding tax, then "Copier > p.papier" ▸
# "Valeurs seules" and ▸ "Intitulés+valeurs": the clipboard holds exactly the
# five lines of each form.
scenario_clipboard_copy() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "$FEATURE_CLIPBOARD" "the toolbar's clipboard menu"
    # The expected texts below are those of this feed: USD at 1.1415.
    expect_equal "USD rate of $FEED" "$(feed_rate "$FEED" USD) $(feed_date "$FEED")" "1.1415 2026-07-06"
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    click_field "$MAIN_WINDOW" EuroValue
    type_keys "$MAIN_WINDOW" 100
    expect_field CurrencyTotal "136,98"
    window_shot "$MAIN_WINDOW" window-typing-100 >/dev/null
    # Leaving the field writes it in the display form.
    press_keys "$MAIN_WINDOW" Tab
    expect_field EuroValue "100,00"
    window_shot "$MAIN_WINDOW" window-after-100 >/dev/null

    local expected=$SCENARIO_ARTIFACTS/expected-values.txt got=$SCENARIO_ARTIFACTS/clipboard-values.txt
    printf '%s\t%s\n' "20,0 %" "USD - Dollar des États-Unis" "06/07/2026" "1,1415" "100,00" "114,15" \
        "20,00" "22,83" "120,00" "136,98" >"$expected"
    copy_to_file "$MAIN_WINDOW" "$VALUES_ONLY" "$got"
    expect_same_text "the copy of the values" "$expected" "$got"
    note "\"Valeurs seules\": five lines of values, as expected"

    expected=$SCENARIO_ARTIFACTS/expected-headings.txt got=$SCENARIO_ARTIFACTS/clipboard-headings.txt
    printf '%s\t%s\t%s\t%s\n' \
        "Taux TVA : " "20,0 %" "Monnaie : " "USD - Dollar des États-Unis" \
        "Date validité : " "06/07/2026" "Taux change : " "1,1415" \
        "Valeur € : " "100,00" "Valeur monnaie : " "114,15" \
        "TVA € : " "20,00" "TVA monnaie : " "22,83" \
        "Total € : " "120,00" "Total monnaie : " "136,98" >"$expected"
    copy_to_file "$MAIN_WINDOW" "$HEADINGS_AND_VALUES" "$got"
    expect_same_text "the copy of the headings and values" "$expected" "$got"
    note "\"Intitulés+valeurs\": five lines of headings and values, as expected"
    quit_with_keys "$MAIN_WINDOW"
}

# The window's place, the VAT list and its selection, the currency and the
# menu's order are found again at the next start.
scenario_restart_restores_choices() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "$FEATURE_CHOICES" "the sort button"
    require_feature "$FEATURE_CLIPBOARD" "the toolbar's clipboard menu"
    local count rates="2,1 %|5,5 %|8,5 %|10,0 %|20,0 %|" currency="Yen japonais - JPY"
    count=$(feed_codes "$FEED" | wc -l)
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$count"

    # 8,5 % added in the VAT-rate editor, which selects it.
    add_vat_rate "$MAIN_WINDOW" "8,5"
    poll 5 shown_row_is "$VAT_MENU" "8,5 %" ||
        fail "the VAT menu shows \"$(control_name "combo box" "$VAT_MENU")\" after 8,5 was added"
    expect_equal "VAT rates after 8,5 was added" "$(a11y items "combo box" "$VAT_MENU" | tr '\n' '|')" "$rates"
    # Name order, then a currency chosen in it.
    click_named "$MAIN_WINDOW" "$BUTTON_ROLES" "^Tri BCE\$"
    poll 5 sort_button_is "Tri Noms" || fail "the sort button does not read \"Tri Noms\" after a press"
    expect_equal "rows of the currency menu in name order" "$(currency_rows)" "$(view_rows_by_name)"
    choose_combo_row "$MAIN_WINDOW" "$CURRENCY_MENU" "$currency"
    move_window "$MAIN_WINDOW" 173 61
    window_shot "$MAIN_WINDOW" window-choices >/dev/null
    local before
    before=$(first_clipboard_line "$MAIN_WINDOW") || exit 1
    expect_equal "choices before the restart" "$before" "$(printf '8,5 %%\t%s' "$currency")"
    quit_with_keys "$MAIN_WINDOW"

    local row
    row=$(view_rows_by_name | grep -nFx -- "$currency" | cut -d: -f1)
    expect_equal "stored sort order" "$(pref SortBvBtn)" "Tri Noms"
    expect_equal "stored VAT rows" "$(pref TVARatePupMnu_Items)" 5
    expect_equal "stored VAT selection" "$(pref TVARatePupMnu_Selection)" 2
    expect_equal "stored currency row" "$(pref CurrencyPupMnu)" $((row - 1))
    case $(pref "Window_$APP_NAME") in 173,61,*) ;; *) fail "Window_$APP_NAME holds \"$(pref "Window_$APP_NAME")\"" ;; esac

    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    poll "$WAIT_WINDOW" shown_row_is "$CURRENCY_MENU" "$currency" ||
        fail "the currency menu shows \"$(control_name "combo box" "$CURRENCY_MENU")\" after the restart"
    expect_equal "requests to the feed server" "$(server_requests)" 2
    local x y w h
    read -r x y w h <<<"$(window_geometry "$MAIN_WINDOW")"
    expect_equal "window place after the restart" "$x,$y" "173,61"
    expect_equal "sort button after the restart" "$(control_name "$BUTTON_ROLES" "$SORT_BUTTON")" "Tri Noms"
    expect_equal "rows of the currency menu after the restart" "$(currency_rows)" "$(view_rows_by_name)"
    expect_equal "VAT rate after the restart" "$(control_name "combo box" "$VAT_MENU")" "8,5 %"
    expect_equal "VAT rates after the restart" "$(a11y items "combo box" "$VAT_MENU" | tr '\n' '|')" "$rates"
    window_shot "$MAIN_WINDOW" window-restored >/dev/null
    local after
    after=$(first_clipboard_line "$MAIN_WINDOW") || exit 1
    expect_equal "choices after the restart" "$after" "$before"
    quit_with_keys "$MAIN_WINDOW"
    note "place 173,61, VAT rates ${rates//|/ }(8,5 % chosen), $currency, name order: all back"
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
    poll "$WAIT_WINDOW" currency_shown || fail "the currency menu shows no currency"
    window_shot "$MAIN_WINDOW" window-offline >/dev/null
    expect_equal "requests to the feed server" "$(server_requests)" 1
    local colour
    colour=$(date_label_colour) || exit 1
    expect_equal "colour of the stored date" "$colour" red
    expect_equal "date label" "$(date_label)" "Taux de change du : $(short_date "$(feed_date "$FEED")"), pas à jour"
    expect_equal "status line" "$(status_line)" \
        "Mise à jour impossible : pas de connexion à Internet — taux du $(short_date "$(feed_date "$FEED")") conservés"
    expect_equal "rows of the currency menu" "$(currency_rows)" "$(view_rows_ecb)"
    expect_equal "codes of the currency menu, in order" "$(currency_rows | sed 's/ - .*//' | tr '\n' ' ')" \
        "$(feed_codes "$FEED" | tr '\n' ' ')"
    if program_has_text "$FEATURE_CLIPBOARD"; then
        local line
        line=$(first_clipboard_line "$MAIN_WINDOW") || exit 1
        expect_equal "currency from the stored rates" "$(cut -f2 <<<"$line")" "USD - Dollar des États-Unis"
    fi
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "DateOfLastRateChange after an offline run" "$(pref DateOfLastRateChange)" "$(feed_date "$FEED")"
    sandbox_online
}

# The very first start without a connection: the rates shipped with the
# program (the feed of 2026-07-06) are stored and used, said so, dated in
# red; a euro amount and its currency amounts are computed and copied with
# the shipped date. The next start online replaces them with the served feed.
scenario_first_start_offline() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "livrés avec Vantelo" "the shipped rates"
    local shipped=06/07/2026
    server_start serve "$FEED"
    sandbox_offline
    new_home
    start_program
    expect_dialog "Absence de connection à Internet" "Vous n'êtes pas connecté à Internet" \
        "Les taux de change utilisés sont ceux livrés avec Vantelo, du $shipped"
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    expect_equal "requests to the feed server" "$(server_requests)" 0
    expect_equal "date label" "$(date_label)" "Taux de change du : $shipped, pas à jour"
    expect_equal "colour of the shipped rates' date" "$(date_label_colour)" red
    expect_equal "status line" "$(label_text "^Pas de connexion")" \
        "Pas de connexion à Internet : taux livrés avec Vantelo, du $shipped, mis à jour dès le retour de la connexion"
    expect_equal "shown currency" "$(control_name "combo box" "$CURRENCY_MENU")" "USD - Dollar des États-Unis"

    click_field "$MAIN_WINDOW" EuroValue
    type_keys "$MAIN_WINDOW" 100
    expect_field EuroTotal "120,00"
    expect_field CurrencyTotal "136,98"
    press_keys "$MAIN_WINDOW" Tab
    window_shot "$MAIN_WINDOW" window-shipped-rates >/dev/null
    if program_has_text "$FEATURE_CLIPBOARD"; then
        local expected=$SCENARIO_ARTIFACTS/expected-values.txt got=$SCENARIO_ARTIFACTS/clipboard-values.txt
        printf '%s\t%s\n' "20,0 %" "USD - Dollar des États-Unis" "$shipped" "1,1415" "100,00" "114,15" \
            "20,00" "22,83" "120,00" "136,98" >"$expected"
        copy_to_file "$MAIN_WINDOW" "$VALUES_ONLY" "$got"
        expect_same_text "the copy of the values" "$expected" "$got"
    fi
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "DateOfLastRateChange" "$(pref DateOfLastRateChange)" 2026-07-06
    note "offline first start: the 29 shipped rates of $shipped stored, 100 € computed and copied"

    # Marked, so that the replacement shows even with a feed of the same day.
    db_query "UPDATE TauxBCE SET Rate = 9.9999 WHERE IsoCode = 'USD'" >/dev/null
    sandbox_online
    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    server_wait_for "status 200" || fail "the next start online did not ask for the feed"
    local usd
    usd=$(db_query "SELECT CAST('$(feed_rate "$FEED" USD)' AS REAL)")
    poll "$WAIT_WINDOW" usd_rate_is "$usd" ||
        fail "USD is stored at $(db_query "SELECT Rate FROM TauxBCE WHERE IsoCode = 'USD'") after the online start"
    find_dialog "" >/dev/null && fail "a dialog showed at the online start"
    quit_with_keys "$MAIN_WINDOW"
    note "the next start online stored the served feed over the shipped rates"
}
usd_rate_is() { [ "$(db_query "SELECT Rate FROM TauxBCE WHERE IsoCode = 'USD'")" = "$1" ]; }

# A feed server that takes the request and never answers, at a start after
# an online one: while the download waits, the window repaints and takes
# input; the program gives up by itself and keeps the stored rates whole.
scenario_server_never_answers() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    quit_with_keys "$MAIN_WINDOW"
    local stored=$SCENARIO_ARTIFACTS/rates-before.txt now=$SCENARIO_ARTIFACTS/rates-after.txt
    db_query "SELECT IsoCode, Rate FROM TauxBCE ORDER BY IsoCode" >"$stored"

    server_start hang
    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    server_wait_for " GET " || fail "the program did not ask for the feed"
    poll 5 status_line_is "Mise à jour des taux…" ||
        fail "while the download waits, the status line reads \"$(status_line)\""
    expect_equal "date label during the download" "$(date_label)" \
        "Taux de change du : $(short_date "$(feed_date "$FEED")"), pas à jour"
    # During the wait: 100 typed into the euro amount gives the tax and the
    # total, and the window's picture changes.
    local before after
    before=$(window_shot "$MAIN_WINDOW" during-download-1) || fail "no screenshot"
    click_field "$MAIN_WINDOW" EuroValue
    type_keys "$MAIN_WINDOW" 100
    expect_field EuroTVA "20,00"
    expect_field EuroTotal "120,00"
    after=$(window_shot "$MAIN_WINDOW" during-download-2) || fail "no screenshot"
    grep -q "client-closed" "$SERVER_LOG" && fail "the download ended before the window was tried"
    same_pictures "$before" "$after" && fail "the window was not repainted while 100 was typed during the download"
    note "during the download the window took 100 and computed 20,00 and 120,00"

    server_wait_for "client-closed" 60 || fail "the program never gave up the download"
    note "the program gave up $(grep -o 'client-closed after=[0-9.]*' "$SERVER_LOG" | cut -d= -f2)s after its request"
    program_alive || fail "the program ended after the download failed"
    window_shot "$MAIN_WINDOW" after-giving-up >/dev/null
    find_dialog "" >/dev/null && fail "a dialog showed after the download failed"
    db_query "SELECT IsoCode, Rate FROM TauxBCE ORDER BY IsoCode" >"$now"
    cmp -s "$stored" "$now" || fail "the stored rates changed: $(diff "$stored" "$now" | head -5 | tr '\n' '|')"
    # The stored rates then serve: the menu lists them, the stored date is
    # shown in red.
    poll 5 currency_shown || fail "the currency menu shows no currency after the download failed"
    expect_equal "rows of the currency menu after the download failed" "$(currency_rows)" "$(view_rows_ecb)"
    local colour
    colour=$(date_label_colour) || exit 1
    expect_equal "colour of the date after the download failed" "$colour" red
    expect_equal "date label after the download failed" "$(date_label)" \
        "Taux de change du : $(short_date "$(feed_date "$FEED")"), pas à jour"
    expect_equal "status line after the download failed" "$(status_line)" \
        "Mise à jour impossible : la BCE n'a pas répondu dans les 10 s — taux du $(short_date "$(feed_date "$FEED")") conservés"
    note "the $(wc -l <"$now") stored rates are whole and fill the menu"
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "DateOfLastRateChange" "$(pref DateOfLastRateChange)" "$(feed_date "$FEED")"
}

# french_keyboard_window: the AZERTY layout on the X server (the US one back
# when the scenario ends), then a first start on $FEED with the window in front.
french_keyboard_window() {
    command -v setxkbmap >/dev/null || fail "setxkbmap is missing (x11-xkb-utils)"
    setxkbmap -display "$DISPLAY" fr || fail "setxkbmap fr failed"
    # Added to the runner's own EXIT trap, which stops the program and the
    # feed server: replacing it would leave the server on its port.
    trap 'setxkbmap -display "$DISPLAY" us; stop_program; server_stop' EXIT
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    focus_window "$MAIN_WINDOW"
}

# A French desktop: the AZERTY layout, whose digits need Shift, and a numeric
# keypad, with real (XTEST) keys. Typing starts in EuroValue without a click;
# a digit stays whichever of its key and Shift is let go first; the keypad's
# decimal key types the comma, so 12.5 on the keypad is 12,5, not 125.
scenario_french_keyboard() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    french_keyboard_window
    # "1" is Shift + "&", "2" Shift + "é": the digit's key let go first, then
    # Shift let go first.
    xdotool keydown Shift_L keydown ampersand keyup ampersand keyup Shift_L
    xdotool keydown Shift_L keydown eacute keyup Shift_L keyup eacute
    expect_field EuroValue "12"
    expect_field EuroTVA "2,40"
    expect_equal "VAT rate after typing at start" "$(control_name "combo box" "$VAT_MENU")" "20,0 %"
    # The keypad: the decimal key, then 5, in both release orders again for
    # the digit typed on the main keyboard.
    xdotool key KP_Decimal
    xdotool keydown Shift_L keydown parenleft keyup Shift_L keyup parenleft
    expect_field EuroValue "12,5"
    expect_field EuroTVA "2,50"
    expect_field EuroTotal "15,00"
    window_shot "$MAIN_WINDOW" window-keypad-12-5 >/dev/null
    note "AZERTY digits in both release orders and the keypad's decimal key: 12,5 at 20 %"
    # A full stop on the main keyboard (Shift + ";") once the comma is there
    # is refused; the amount stays.
    xdotool keydown Shift_L keydown semicolon keyup semicolon keyup Shift_L
    expect_field EuroValue "12,5"
    expect_field EuroTVA "2,50"
    quit_with_keys "$MAIN_WINDOW"
}

# fields_now: the six amount fields' texts, on one line.
fields_now() {
    local name
    for name in EuroValue EuroTVA EuroTotal CurrencyValue CurrencyTVA CurrencyTotal; do
        printf '%s|' "$(control_value text "^$name\$")"
    done
}

# The two copy shortcuts on an AZERTY keyboard, with real (XTEST) keys let go
# in both orders (the modifiers first, then C; C first): each copies, and no
# amount changes, so that copies made one after the other agree. Ctrl+A and
# Ctrl+C then copy the typed amount itself.
scenario_copy_keys_change_no_amount() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    french_keyboard_window
    # 98765,43 on the AZERTY digits (Shift + ç _ è - ( ' ") and the comma key.
    xdotool key --delay 60 shift+ccedilla shift+underscore shift+egrave shift+minus \
        shift+parenleft comma shift+apostrophe shift+quotedbl
    expect_field EuroValue "98765,43"
    local before copy first second mods order
    before=$(fields_now)
    for mods in Shift_L Alt_L; do
        first=
        for order in modifiers-first key-first; do
            clipboard_mark
            if [ "$order" = modifiers-first ]; then
                xdotool keydown Control_L keydown "$mods" keydown c keyup Control_L keyup "$mods" keyup c
            else
                xdotool keydown Control_L keydown "$mods" keydown c keyup c keyup "$mods" keyup Control_L
            fi
            clipboard_wait_change || fail "Control+$mods+C ($order) put nothing on the clipboard"
            # The release has reached the field once a later key has.
            sleep 0.5
            expect_equal "amounts after Control+$mods+C ($order)" "$(fields_now)" "$before"
            copy=$(clipboard_read)
            if [ -z "$first" ]; then first=$copy; else second=$copy; fi
        done
        expect_equal "the second copy by Control+$mods+C" "$second" "$first"
        note "Control+$mods+C in both release orders: copied, amounts unchanged"
    done
    # The field's own copy: Ctrl+A then Ctrl+C put the amount on the clipboard.
    clipboard_mark
    xdotool key --delay 60 ctrl+a ctrl+c
    clipboard_wait_change || fail "Ctrl+A then Ctrl+C put nothing on the clipboard"
    expect_equal "the amount copied by Ctrl+C" "$(clipboard_read)" "98765,43"
    expect_equal "amounts after Ctrl+A and Ctrl+C" "$(fields_now)" "$before"
    quit_with_keys "$MAIN_WINDOW"
}

# A refused feed at a start keeps everything the user had: the stored rates
# fill the menu, the chosen currency stays chosen and is stored again, the
# status line says why in French. A later feed without BGN moves every row
# after it: the choice follows its code.
scenario_refused_feed_keeps_the_choice() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    local old=feed-2024-02-27.xml currency="SEK - Couronne suédoise"
    server_start serve "$old"
    first_start_to_window
    wait_for_rates "$(feed_codes "$old" | wc -l)"
    choose_combo_row "$MAIN_WINDOW" "$CURRENCY_MENU" "$currency"
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "stored currency code" "$(pref CurrencyPupMnu_IsoCode)" SEK
    expect_equal "stored currency row" "$(pref CurrencyPupMnu)" 9

    local page=$TMPDIR/maintenance.html
    printf '<html><head><title>Maintenance</title></head><body><p>Revenez plus tard</body></html>' >"$page"
    local refused
    for refused in "$page" hist-90d-2024-02-27.xml; do
        server_start serve "$refused"
        start_program
        MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
        server_wait_for "status 200" || fail "the program did not ask for the feed"
        poll "$WAIT_WINDOW" status_line_is \
            "Mise à jour impossible : la réponse n'est pas le fichier quotidien des taux de la BCE — taux du 27/02/2024 conservés" ||
            fail "after $(basename "$refused") the status line reads \"$(status_line)\""
        expect_equal "shown currency after $(basename "$refused")" "$(control_name "combo box" "$CURRENCY_MENU")" "$currency"
        expect_equal "rows of the currency menu" "$(currency_rows)" "$(view_rows_ecb)"
        expect_equal "date label" "$(date_label)" "Taux de change du : 27/02/2024, pas à jour"
        expect_equal "colour of the date" "$(date_label_colour)" red
        find_dialog "" >/dev/null && fail "a dialog showed for a refused feed"
        window_shot "$MAIN_WINDOW" "refused-$(basename "$refused")" >/dev/null
        quit_with_keys "$MAIN_WINDOW"
        expect_equal "stored currency code after $(basename "$refused")" "$(pref CurrencyPupMnu_IsoCode)" SEK
        expect_equal "stored rates after $(basename "$refused")" "$(db_query "SELECT count(*) FROM TauxBCE")" 30
    done
    note "an HTML page and the 90-day feed were refused; SEK stayed chosen"

    server_start serve "$FEED"
    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    poll "$WAIT_WINDOW" shown_row_is "$CURRENCY_MENU" "$currency" ||
        fail "after BGN left, the currency menu shows \"$(control_name "combo box" "$CURRENCY_MENU")\""
    expect_equal "status line after a good feed" "$(label_text "^Mise à jour" || true)" ""
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "stored currency row after BGN left" "$(pref CurrencyPupMnu)" 8
    expect_equal "stored currency code after BGN left" "$(pref CurrencyPupMnu_IsoCode)" SEK
    note "with the feed of $(feed_date "$FEED") (no BGN) SEK is still chosen, one row up"
}

# The chosen currency leaves the ECB's list: the first row is chosen
# instead and the user is told once.
scenario_currency_no_longer_published() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    local old=feed-2024-02-27.xml
    server_start serve "$old"
    first_start_to_window
    wait_for_rates "$(feed_codes "$old" | wc -l)"
    choose_combo_row "$MAIN_WINDOW" "$CURRENCY_MENU" "BGN - Lev bulgare"
    quit_with_keys "$MAIN_WINDOW"

    server_start serve "$FEED"
    start_program
    expect_dialog "" "La devise BGN n'est plus publiée par la BCE."
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    poll 5 shown_row_is "$CURRENCY_MENU" "USD - Dollar des États-Unis" ||
        fail "the currency menu shows \"$(control_name "combo box" "$CURRENCY_MENU")\""
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "stored currency code" "$(pref CurrencyPupMnu_IsoCode)" USD

    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    poll "$WAIT_WINDOW" currency_shown || fail "the currency menu shows no currency"
    server_wait_for "status 200" || fail "the program did not ask for the feed"
    sleep 1
    find_dialog "" >/dev/null && fail "the notice about BGN showed a second time"
    quit_with_keys "$MAIN_WINDOW"
    note "BGN gave way to USD, with one notice"
}

# A server still handing out an older feed: the newer stored rates stay in
# use, and the date label and the reload dialog give their date.
scenario_older_feed_keeps_newer_rates() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    local older=feed-2023-12-01.xml newer
    newer=$(short_date "$(feed_date "$FEED")")
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    quit_with_keys "$MAIN_WINDOW"
    local stored=$SCENARIO_ARTIFACTS/rates-before.txt now=$SCENARIO_ARTIFACTS/rates-after.txt
    db_query "SELECT IsoCode, Rate FROM TauxBCE ORDER BY IsoCode" >"$stored"

    server_start serve "$older"
    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    server_wait_for "status 200" || fail "the program did not ask for the feed"
    poll "$WAIT_WINDOW" currency_shown || fail "the currency menu shows no currency"
    sleep 1
    expect_equal "date label with an older feed served" "$(date_label)" "Taux de change du : $newer, pas à jour"
    db_query "SELECT IsoCode, Rate FROM TauxBCE ORDER BY IsoCode" >"$now"
    cmp -s "$stored" "$now" || fail "an older feed changed the stored rates"

    click_named "$MAIN_WINDOW" "$BUTTON_ROLES" "^Change BCE\$"
    expect_dialog "Chargement du dernier taux de change BCE" "Dernier taux en date du : $newer"
    quit_with_keys "$MAIN_WINDOW"
    expect_equal "DateOfLastRateChange" "$(pref DateOfLastRateChange)" "$(feed_date "$FEED")"
    note "the feed of $(feed_date "$older") left the rates of $newer in use, dated so everywhere"
}

# ---------------------------------------------------------------- languages
#
# The program speaks French under a French locale and under C, English under
# an English one. Each run reads over the accessibility bus the menus and the
# main window, the help window and its context menu, the about box, the
# error shown for a database that is not one, and the notice for a database
# gone since the last run; none may hold a word of the other language
# (brand names, currency codes and the French currency names aside).

# The words that must not show in French, and those that must not show in
# English (extended regular expressions, matched as whole words).
ENGLISH_WORDS="Quit|Undo|Cut|Copy|Paste|Delete|Select All|Help|About|Box|File|Edit|Error|database|missing|Memory|Values|rates?|Cancel|Close"
FRENCH_WORDS="Fichier|Édition|Edition|Aide|Quitter|Annuler|Couper|Copier|Coller|Supprimer|sélectionner|propos|Taux|Valeurs|Tri|Modifier|Erreur|données|Dernier|connecté|Intitulés|seules|Terminer|Ajouter|Abandonner|Monnaie|développeurs|Icônes|équipe|Fermer|disparu|Impossible"

# language_texts_free_of WORDS FILE: fails naming the lines of FILE that hold
# one of WORDS; the currency menu's rows (French names) and SQLite's own
# words ("file is not a database") are left out.
language_texts_free_of() {
    local found
    found=$(grep -Ev -- "$CURRENCY_MENU|^error\|file is not a database" "$2" | grep -Ew -- "$1")
    [ -z "$found" ] || fail "$(basename "$2") speaks the other language: $(echo "$found" | sort -u | tr '\n' '|')"
}

# language_run LANG EXPECTED...: runs of the program under LANG; the texts
# read are kept in $SCENARIO_ARTIFACTS/texts.txt, each line headed by where
# it was read: "menus" (the main window and its menus), "help", "context"
# (the help window's context menu), "about", "error" or "gone". Each EXPECTED
# is "where|text": a text that must be among those read there.
language_run() {
    local lang=$1 texts=$SCENARIO_ARTIFACTS/texts.txt help_button help_title about_key about_item
    shift
    case $lang in
    en*) help_button=Help help_title="Help for $APP_NAME" about_key=alt+h about_item="About $APP_NAME…" ;;
    *) help_button=Aide help_title="Aide de $APP_NAME" about_key=alt+a about_item="À propos de $APP_NAME…" ;;
    esac
    : >"$texts"
    PROGRAM_LANG=$lang
    server_start serve "$FEED"

    # The first start: no dialog, then the window, its menus and controls.
    first_start_to_window
    find_dialog "" >/dev/null && fail "a dialog greets the first start under $lang"
    a11y texts "^$APP_NAME\$" | sed 's/^/menus|/' >>"$texts"

    # The help window, its page and its context menu.
    click_named "$MAIN_WINDOW" "$BUTTON_ROLES" "^$help_button\$"
    local help geometry x y
    help=$(wait_for_window "$help_title") || exit 1
    a11y texts "^$help_title\$" | head -20 | sed 's/^/help|/' >>"$texts"
    context_menu_items "$help" 200 200 | sed 's/^/context|/' >>"$texts"
    close_window "$help"
    wait_window_gone "$help"

    # The about box, from the Help menu opened by its mnemonic.
    press_keys "$MAIN_WINDOW" "$about_key"
    click_named "$MAIN_WINDOW" "menu item" "^$about_item\$"
    local about
    about=$(wait_for_dialog "${about_item%…}") || exit 1
    dialog_text "$about" | sed 's/^/about|/' >>"$texts"
    answer_dialog "$about"
    quit_with_keys "$MAIN_WINDOW"

    # A database file that is not a database.
    mv "$DB_FILE" "$DB_FILE.kept"
    echo "not a database" >"$DB_FILE"
    start_program
    local error
    error=$(wait_for_dialog ".+") || exit 1
    { window_name "$error"; dialog_text "$error"; } | sed 's/^/error|/' >>"$texts"
    answer_dialog "$error"
    wait_program_exit
    expect_equal "exit status after the database error under $lang" "$PROGRAM_STATUS" 0

    # A database gone since the last run.
    rm -f "$DB_FILE"
    start_program
    local gone
    gone=$(wait_for_dialog "") || exit 1
    dialog_text "$gone" | sed 's/^/gone|/' >>"$texts"
    answer_dialog "$gone"
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    quit_with_keys "$MAIN_WINDOW"

    local expected
    for expected in "$@"; do
        grep -F -- "${expected%%|*}|" "$texts" | grep -qF -- "${expected#*|}" ||
            fail "under $lang, ${expected%%|*} does not show \"${expected#*|}\""
    done
    case $lang in
    en*) language_texts_free_of "$FRENCH_WORDS" "$texts" ;;
    *) language_texts_free_of "$ENGLISH_WORDS" "$texts" ;;
    esac
    note "under $lang: $(grep -c '^menus|' "$texts") texts of the window and its menus, $(grep -c '^context|' "$texts") context menu items, the about box, two database dialogs; none in the other language"
}

# language_run_french LANG: a run under LANG, which must speak French.
language_run_french() {
    language_run "$1" \
        "menus|Fichier" "menus|Quitter" "menus|Édition" "menus|Annuler" "menus|Couper" "menus|Copier" \
        "menus|Coller" "menus|Supprimer" "menus|Tout sélectionner" "menus|Aide de $APP_NAME" \
        "menus|À propos de $APP_NAME…" "menus|Taux de TVA" "menus|H.T." \
        "menus|Montant hors taxe en euros" "menus|Total toutes taxes comprises en euros" \
        "help|Taper un montant" \
        "context|Copier	Ctrl+C" "context|Tout sélectionner	Ctrl+A" \
        "about|À propos de $APP_NAME" "about|Aide" "about|OK" \
        "error|Erreur lors d'accès à la base de données" \
        "error|Impossible d'ouvrir la base de données de $APP_NAME" "error|Mettez-le de côté" \
        "gone|La base de données de $APP_NAME a disparu"
}

scenario_language_fr() {
    language_run_french fr_FR.UTF-8
}

scenario_language_c() {
    language_run_french C
}

scenario_language_en() {
    language_run en_US.UTF-8 \
        "menus|File" "menus|Quit" "menus|Edit" "menus|Undo" "menus|Cut" "menus|Copy" "menus|Paste" \
        "menus|Delete" "menus|Select All" "menus|Help for $APP_NAME" "menus|About $APP_NAME…" \
        "menus|VAT rate" "menus|Excl. VAT" "menus|Edit VAT rates" \
        "menus|Amount before tax in euros" "menus|Total including tax in euros" \
        "help|Typing an amount" \
        "context|Copy	Ctrl+C" "context|Select All	Ctrl+A" \
        "about|About $APP_NAME" "about|Help" "about|OK" \
        "error|Database error" "error|$APP_NAME's database cannot be opened" "error|Move it aside" \
        "gone|$APP_NAME's database has disappeared"
}

# ---------------------------------------------------------------- keyboard

# A whole session by keyboard alone, no click: an amount typed where the
# window starts, F6 to the VAT rate and a rate chosen, Shift+Tab back to the currency
# and another one chosen, F5 reloads, Ctrl+Shift+C copies, F1 opens the help
# and Escape closes it, the about box from the Help menu's mnemonic, Ctrl+Q.
scenario_keyboard_session() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"

    type_keys "$MAIN_WINDOW" 100
    expect_field EuroTVA "20,00"
    press_keys "$MAIN_WINDOW" F6 Up
    poll 5 shown_row_is "$VAT_MENU" "10,0 %" ||
        fail "after F6 and Up the VAT menu shows \"$(control_name "combo box" "$VAT_MENU")\""
    expect_field EuroTVA "10,00"
    press_keys "$MAIN_WINDOW" shift+Tab Down
    poll 5 shown_row_is "$CURRENCY_MENU" "JPY - Yen japonais" ||
        fail "after Shift+Tab and Down the currency menu shows \"$(control_name "combo box" "$CURRENCY_MENU")\""
    note "typed 100, chose 10,0 % and JPY with F6, Shift+Tab and the arrows"

    press_keys "$MAIN_WINDOW" F5
    expect_dialog "Chargement du dernier taux de change BCE" "Dernier taux en date du : "
    note "F5 reloaded the rates"

    clipboard_mark
    press_keys "$MAIN_WINDOW" ctrl+shift+c
    clipboard_wait_change || fail "Ctrl+Shift+C put nothing on the clipboard"
    expect_equal "first line copied by Ctrl+Shift+C" "$(clipboard_read | head -1)" "$(printf '10,0 %%\tJPY - Yen japonais')"

    press_keys "$MAIN_WINDOW" F1
    local help
    help=$(wait_for_window "Aide de $APP_NAME") || exit 1
    press_keys "$help" Escape
    wait_window_gone "$help"
    note "F1 opened the help, Escape closed it"

    press_keys "$MAIN_WINDOW" alt+a
    sleep 0.5
    xdotool key --delay 80 Up Return
    local about
    about=$(wait_for_dialog "À propos de $APP_NAME") || exit 1
    answer_dialog "$about"
    note "Alt+A, Up, Return opened the about box; Return closed it"
    quit_with_keys "$MAIN_WINDOW"
}

# ---------------------------------------------------------------- accessibility

# What a screen reader hears: the amount fields by what they hold, in the
# selected currency, the rate label in full, what the menus are for, and the
# announcements of a rate update and of a copy.
scenario_screen_reader() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    local reload_heard copy_heard
    listen_for reload_heard "^Taux de change mis à jour\\. .* JPY"
    listen_for copy_heard "presse-papiers"

    local field name
    while IFS='|' read -r field name; do
        expect_equal "name of $field" "$(control_name text "^$field\$")" "$name"
    done <<'NAMES'
EuroValue|Montant hors taxe en euros
EuroTVA|TVA en euros
EuroTotal|Total toutes taxes comprises en euros
CurrencyValue|Montant hors taxe en dollars des États-Unis
CurrencyTVA|TVA en dollars des États-Unis
CurrencyTotal|Total toutes taxes comprises en dollars des États-Unis
NAMES
    local rate day
    rate=$(printf '%.4f' "$(feed_rate "$FEED" USD)" | tr . ,)
    day=$(date -d "$(feed_date "$FEED")" +%d/%m/%Y)
    expect_equal "name of the rate label" "$(control_name label "^Taux de change : ")" \
        "Taux de change : 1 € = $rate USD, du $day"
    expect_equal "description of the VAT menu" "$(a11y description "combo box" "$VAT_MENU")" \
        "Taux de TVA appliqué aux montants ; Ctrl+T pour modifier la liste"
    # A combo box is read by its shown row: what it is for comes from its label.
    expect_equal "label of the currency menu" "$(a11y label "combo box" "$CURRENCY_MENU")" "Devise"
    expect_equal "label of the VAT menu" "$(a11y label "combo box" "$VAT_MENU")" "Taux de TVA"
    note "the six amount fields, the rate label and the VAT and currency menus read by their names"

    # The currency's name follows the menu.
    press_keys "$MAIN_WINDOW" F6 shift+Tab Down
    poll 5 shown_row_is "$CURRENCY_MENU" "JPY - Yen japonais" || fail "Down did not choose JPY"
    poll 5 field_named CurrencyTVA "TVA en yens japonais" ||
        fail "CurrencyTVA is named \"$(control_name text "^CurrencyTVA\$")\" after JPY was chosen"

    local heard
    press_keys "$MAIN_WINDOW" F5
    heard=$(hear_it reload_heard) || fail "no rate update was announced after F5"
    expect_equal "announcement of the reload" "$heard" \
        "Taux de change mis à jour. Taux de change : 1 € = $(printf '%.4f' "$(feed_rate "$FEED" JPY)" | tr . ,) JPY, du $day"
    expect_dialog "Chargement du dernier taux de change BCE" "Dernier taux en date du : "

    press_keys "$MAIN_WINDOW" ctrl+shift+c
    heard=$(hear_it copy_heard) || fail "no copy was announced after Ctrl+Shift+C"
    expect_equal "announcement of the copy" "$heard" "Valeurs copiées dans le presse-papiers"
    note "heard: the reload's new rate and the copy"
    quit_with_keys "$MAIN_WINDOW"
}
field_named() { [ "$(control_name text "^$1\$")" = "$2" ]; }

# The window at 200 %: every control inside the window and at twice its
# size; the picture is kept in the artifacts.
scenario_scaled_window() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    server_start serve "$FEED"
    PROGRAM_SCALE=2
    first_start_to_window
    PROGRAM_SCALE=
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    window_shot "$MAIN_WINDOW" scaled >/dev/null
    local wx wy ww wh
    read -r wx wy ww wh <<<"$(window_geometry "$MAIN_WINDOW")"
    note "window at 200 %: ${ww}x${wh}"
    [ "$ww" -ge 1200 ] || fail "the window is ${ww} wide at 200 %, less than twice its 600"
    local role pattern box w h x y
    while IFS='|' read -r role pattern; do
        box=$(a11y box "$role" "$pattern") || fail "no $role \"$pattern\" is shown at 200 %"
        IFS='x+' read -r w h x y <<<"$box"
        [ "$x" -ge "$wx" ] && [ "$y" -ge "$wy" ] && [ $((x + w)) -le $((wx + ww)) ] &&
            [ $((y + h)) -le $((wy + wh)) ] ||
            fail "$role \"$pattern\" ($box) is not wholly inside the window (${ww}x${wh}+$wx+$wy)"
    done <<'CONTROLS'
text|^EuroValue$
text|^CurrencyTotal$
label|^Taux de change du : 
label|^Taux de change : 
combo box|^[A-Z]{3} - 
push button|^Tri (BCE|Noms)$
CONTROLS
    quit_with_keys "$MAIN_WINDOW"
}

# make_history FILE LAST [DAYS]: a 90-day history in the layout of the ECB's
# (one line a day, newest first, double quotes, trailing zeros dropped), for
# every weekday of the 90 days (or DAYS days) up to LAST, with the currencies
# of $FEED; USD's rate moves by 0.0005 a day, so that its amounts have exact
# cents.
make_history() {
    "$PYTHON" - "$1" "$2" "$FIXTURES/ecb/$FEED" "${3:-90}" <<'PYTHON'
import datetime, decimal, re, sys
out, last, feed = sys.argv[1], datetime.date.fromisoformat(sys.argv[2]), sys.argv[3]
codes = re.findall(r"currency='([A-Z]{3})'", open(feed, encoding="utf-8").read())
days = []
for back in range(int(sys.argv[4])):
    day = last - datetime.timedelta(days=back)
    if day.weekday() < 5 and (day.month, day.day) not in ((1, 1), (5, 1), (12, 25), (12, 26)):
        days.append(day)
def rate(i, day):
    step = decimal.Decimal(day.toordinal() % 200) * decimal.Decimal("0.0005")
    value = (decimal.Decimal("1.1") if i == 0 else decimal.Decimal(i * 3 + 2)) + step
    return format(value.normalize(), "f")
lines = ['<Cube time="%s">%s</Cube>' % (day.isoformat(), "".join(
    '<Cube currency="%s" rate="%s"/>' % (code, rate(i, day)) for i, code in enumerate(codes)))
    for day in days]
with open(out, "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?><gesmes:Envelope xmlns:gesmes="http://www.gesmes.org/xml/2002-08-01" '
            'xmlns="http://www.ecb.int/vocabulary/2002-08-01/eurofxref"><gesmes:subject>Reference rates</gesmes:subject>'
            '<gesmes:Sender><gesmes:name>European Central Bank</gesmes:name></gesmes:Sender><Cube>'
            + "\n".join(lines) + "</Cube></gesmes:Envelope>")
PYTHON
}

# saturday_before WHEN: the Saturday on or before WHEN (a `date -d` text).
saturday_before() {
    local day
    day=$(date -d "$1" +%F)
    while [ "$(date -d "$day" +%u)" != 6 ]; do day=$(date -d "$day -1 day" +%F); done
    echo "$day"
}
# publication_for FILE DAY: the publication of the history FILE that serves
# DAY (the day itself or the latest before it).
publication_for() {
    local published=$2
    while [ -z "$(history_rate "$1" "$published" USD)" ]; do
        published=$(date -d "$published -1 day" +%F)
    done
    echo "$published"
}

# history_rate FILE DAY CODE: the rate of CODE on DAY in a history file.
history_rate() { grep -o "time=\"$2\"><Cube[^>]*>.*" "$1" | grep -o "currency=\"$3\" rate=\"[0-9.]*\"" | head -1 | cut -d'"' -f4; }

# cents EXPR: EXPR computed exactly, in the display form (two decimals, comma).
cents() { "$PYTHON" -c "import decimal,sys; print(format(decimal.Decimal(sys.argv[1]) * decimal.Decimal(sys.argv[2]), '.2f').replace('.', ','))" "$1" "$2"; }

# rate_copy RATE DECIMALS: RATE as a French copy writes it, with at least
# DECIMALS decimals (those of the ECB's daily feed) and a comma.
rate_copy() { "$PYTHON" -c "import decimal,sys; d=decimal.Decimal(sys.argv[1]); print(format(d, '.%df' % max(int(sys.argv[2]), -d.as_tuple().exponent)).replace('.', ','))" "$1" "$2"; }

# choose_rate_date WIN DAY: DAY (YYYY-MM-DD) typed into the date control, then Enter.
choose_rate_date() {
    click_named "$1" "spin button|text" "^Taux du"
    type_keys "$1" "$(date -d "$2" +%d%m%Y)"
    press_keys "$1" Return
}
dated_label() { label_text "^taux BCE du "; }

# start_offline_to_window: the sandbox offline, a start on the same home up to
# the main window (after the notice that says so) and its currency shown.
start_offline_to_window() {
    sandbox_offline
    start_program
    expect_dialog "Absence de connection à Internet" "Vous n'êtes pas connecté à Internet"
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    poll "$WAIT_WINDOW" currency_shown || fail "the currency menu shows no currency"
}
dated_label_is() { [ "$(dated_label)" = "$1" ]; }

# The rates of a past date (an invoice's): with an amount typed, a date 40 days
# back is typed into the date control; the 90-day history is fetched from the
# feed's server, the label names the publication used, the figures and the
# copy's "Date validité" are that day's. At the next start, offline, the same
# date gives the same figures from the stored history.
scenario_rates_of_a_past_date() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "$FEATURE_CLIPBOARD" "the toolbar's clipboard menu"
    require_feature "Taux du :" "the date of the rates"
    local day published hist=$SCENARIO_ARTIFACTS/hist-90d.xml usd label
    day=$(date -d '-40 days' +%F)
    make_history "$hist" "$(date -d yesterday +%F)"
    # The day's publication: the day itself, or the last weekday before it.
    published=$day
    while [ -z "$(history_rate "$hist" "$published" USD)" ]; do
        published=$(date -d "$published -1 day" +%F)
    done
    usd=$(history_rate "$hist" "$published" USD)
    note "asked $day, published $published, USD $usd"
    label="taux BCE du $(short_date "$published") pour le $(short_date "$day")"
    local expected=$SCENARIO_ARTIFACTS/expected-values.txt
    printf '%s\t%s\n' "20,0 %" "USD - Dollar des États-Unis" "$(short_date "$published")" "$(rate_copy "$usd" 4)" \
        "100,00" "$(cents 100 "$usd")" "20,00" "$(cents 20 "$usd")" "120,00" "$(cents 120 "$usd")" >"$expected"

    SERVER_HIST90=$hist SERVER_HIST=$hist server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    click_field "$MAIN_WINDOW" EuroValue
    type_keys "$MAIN_WINDOW" 100
    expect_field CurrencyTotal "136,98"
    choose_rate_date "$MAIN_WINDOW" "$day"
    poll "$WAIT_WINDOW" dated_label_is "$label" || fail "date label: expected \"$label\", got \"$(dated_label)\""
    server_wait_for "GET /stats/eurofxref/eurofxref-hist-90d.xml" || fail "the 90-day history was not asked for"
    expect_field CurrencyTotal "$(cents 120 "$usd")"
    window_shot "$MAIN_WINDOW" window-past-date >/dev/null
    local got=$SCENARIO_ARTIFACTS/clipboard-online.txt
    copy_to_file "$MAIN_WINDOW" "$VALUES_ONLY" "$got"
    expect_same_text "the copy at the past date" "$expected" "$got"
    quit_with_keys "$MAIN_WINDOW"
    local requests
    requests=$(server_requests)

    start_offline_to_window
    expect_equal "date label at the restart" "$(date_label | cut -d, -f1)" \
        "Taux de change du : $(short_date "$(feed_date "$FEED")")"
    click_field "$MAIN_WINDOW" EuroValue
    type_keys "$MAIN_WINDOW" 100
    choose_rate_date "$MAIN_WINDOW" "$day"
    poll "$WAIT_WINDOW" dated_label_is "$label" || fail "offline date label: expected \"$label\", got \"$(dated_label)\""
    expect_field CurrencyTotal "$(cents 120 "$usd")"
    got=$SCENARIO_ARTIFACTS/clipboard-offline.txt
    copy_to_file "$MAIN_WINDOW" "$VALUES_ONLY" "$got"
    expect_same_text "the copy at the past date, offline" "$expected" "$got"
    expect_equal "requests to the feed server" "$(server_requests)" "$requests"
    quit_with_keys "$MAIN_WINDOW"
    sandbox_online
}

# Under a dark colour scheme of the desktop (qt6ct's "darker"), every text of
# the window reads on what is behind it, measured on the screen.
scenario_dark_palette() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    [ -f /usr/share/qt6ct/colors/darker.conf ] && ls /usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so >/dev/null 2>&1 ||
        skip "qt6ct is not installed"
    server_start serve "$FEED"
    new_home
    mkdir -p "$HOME_DIR/.config/qt6ct"
    cat >"$HOME_DIR/.config/qt6ct/qt6ct.conf" <<'CONF'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
CONF
    PROGRAM_THEME=qt6ct
    start_program
    PROGRAM_THEME=
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    sleep 0.5
    local shot
    shot=$(screenshot dark) || fail "no screenshot"

    local role pattern box measured ratio text background
    while IFS='|' read -r role pattern; do
        box=$(a11y box "$role" "$pattern" "^$APP_NAME\$") || fail "no $role \"$pattern\" is shown"
        measured=$(text_contrast "$shot" "$box") || fail "$pattern could not be measured"
        read -r ratio text background <<<"$measured"
        note "$pattern: $text on $background, $ratio:1"
        awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "\"$pattern\" reads at $ratio:1 ($text on $background)"
        # The scheme is in force: the window's own texts are light on dark.
        if [ "$pattern" = "^Valeurs en €\$" ]; then
            case $background in
            '#'[0-3]?????) ;;
            *) fail "the dark scheme is not in force: the window is $background" ;;
            esac
        fi
    done <<'TEXTS'
label|^Taux de TVA$
label|^Taux du :$
label|^Taux de change : 
label|^Taux de change du : 
label|^Valeurs en €$
label|^H\.T\.$
label|^T\.V\.A$
TEXTS
    quit_with_keys "$MAIN_WINDOW"
}

# A session on a Wayland compositor (weston, headless), as Debian's default
# desktop is: the program runs natively there, and its window's place, which
# Wayland does not tell, is not stored over the one an X11 session stored.
scenario_wayland_session() {
    command -v weston >/dev/null 2>&1 && ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
        skip "weston or qt6-wayland is not installed"
    first_start_to_window
    move_window "$MAIN_WINDOW" 137 91
    quit_with_keys "$MAIN_WINDOW"
    local stored
    stored=$(pref "Window_$APP_NAME")
    case $stored in 137,91,*) ;; *) fail "Window_$APP_NAME holds \"$stored\" after the X11 session" ;; esac

    XDG_RUNTIME_DIR=$RUNTIME_DIR weston --backend=headless-backend.so --socket=wayland-e2e --idle-time=0 \
        >"$SCENARIO_ARTIFACTS/weston.log" 2>&1 &
    local weston=$!
    poll 10 test -S "$RUNTIME_DIR/wayland-e2e" || fail "weston did not start (see weston.log)"
    # No X server for this start: the program draws on Wayland or not at all.
    local display=$DISPLAY
    DISPLAY= PROGRAM_WAYLAND=wayland-e2e start_program
    DISPLAY=$display
    poll "$WAIT_WINDOW" a11y texts "^$APP_NAME\$" >/dev/null ||
        { program_alive || fail "the program ended under Wayland: $(head -c 400 "$PROGRAM_LOG")"; fail "no window on Wayland"; }
    a11y press "menu item" "^Quitter" || fail "File ▸ Quit could not be chosen through the accessibility bus"
    wait_program_exit
    kill "$weston" 2>/dev/null
    wait "$weston" 2>/dev/null
    expect_equal "exit status under Wayland" "$PROGRAM_STATUS" 0
    local after
    after=$(pref "Window_$APP_NAME")
    note "Window_$APP_NAME: $stored after X11, $after after Wayland"
    expect_equal "place kept through the Wayland session" "$(cut -d, -f1,2 <<<"$after")" "137,91"
}

# rate_date_value: what the date control holds.
rate_date_value() { control_value "spin button|text" "^Taux du"; }
rate_date_value_is() { [ "$(rate_date_value)" = "$1" ]; }
# dated_for DATE: the label names the publication used for DATE (dd/mm/yyyy).
dated_for() { case "$(dated_label)" in *" pour le $1") return 0 ;; esac; return 1; }

# Dates typed on a French keyboard as people type them: with "/" (Shift+:
# on AZERTY), with full stops and a two-digit year, over a date already set
# after Shift+Tab, after Alt+T; a text that is not a date is refused in
# French and leaves everything as it was; Escape puts back the date shown;
# F4 opens the calendar and Escape closes it.
scenario_typed_rate_dates() {
    require_feature "Taux du :" "the date of the rates"
    command -v setxkbmap >/dev/null || fail "setxkbmap is missing (x11-xkb-utils)"
    local hist=$SCENARIO_ARTIFACTS/hist-90d.xml first second first_label second_label
    first=$(date -d '-40 days' +%F)
    second=$(date -d '-50 days' +%F)
    make_history "$hist" "$(date -d yesterday +%F)"
    setxkbmap -display "$DISPLAY" fr || fail "setxkbmap fr failed"
    trap 'setxkbmap -display "$DISPLAY" us; stop_program; server_stop' EXIT
    SERVER_HIST90=$hist SERVER_HIST=$hist server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"

    # A click in "dernier taux", the day, "/", the month, "/", the year.
    click_named "$MAIN_WINDOW" "spin button|text" "^Taux du"
    type_keys "$MAIN_WINDOW" "$(date -d "$first" +%d/%m/%Y)"
    press_keys "$MAIN_WINDOW" Return
    poll "$WAIT_WINDOW" dated_for "$(short_date "$first")" ||
        fail "typed $(date -d "$first" +%d/%m/%Y): the label says \"$(dated_label)\""
    first_label=$(dated_label)
    expect_equal "the date control" "$(rate_date_value)" "$(short_date "$first")"

    # Over the date set: Tab to the ↺ button, Shift+Tab back, full stops and
    # a two-digit year.
    press_keys "$MAIN_WINDOW" Tab shift+Tab
    type_keys "$MAIN_WINDOW" "$(date -d "$second" +%-d.%-m.%y)"
    press_keys "$MAIN_WINDOW" Return
    poll "$WAIT_WINDOW" rate_date_value_is "$(short_date "$second")" ||
        fail "typed $(date -d "$second" +%-d.%-m.%y): the control holds \"$(rate_date_value)\""
    poll "$WAIT_WINDOW" dated_for "$(short_date "$second")" ||
        fail "typed $(date -d "$second" +%-d.%-m.%y): the label says \"$(dated_label)\""
    second_label=$(dated_label)

    # Not a date: said in French, and nothing changes.
    press_keys "$MAIN_WINDOW" ctrl+a
    type_keys "$MAIN_WINDOW" "31/02/2024"
    press_keys "$MAIN_WINDOW" Return
    expect_dialog "" "« 31/02/2024 » n'est pas une date" "par exemple 31/10/2020"
    expect_equal "the date control after the refusal" "$(rate_date_value)" "$(short_date "$second")"
    expect_equal "the label after the refusal" "$(dated_label)" "$second_label"

    # Escape while editing puts back the date shown.
    focus_window "$MAIN_WINDOW"
    press_keys "$MAIN_WINDOW" ctrl+a
    type_keys "$MAIN_WINDOW" "05/01"
    press_keys "$MAIN_WINDOW" Escape
    poll 5 rate_date_value_is "$(short_date "$second")" ||
        fail "after Escape the control holds \"$(rate_date_value)\""

    # From the amounts, Alt+T reaches the field; F4 opens the calendar,
    # Escape closes it.
    click_field "$MAIN_WINDOW" EuroValue
    press_keys "$MAIN_WINDOW" alt+t F4
    local popup
    popup=$(poll 5 find_popup) || fail "F4 opened no calendar"
    window_shot "$popup" calendar >/dev/null
    press_keys "$MAIN_WINDOW" Escape
    poll 5 window_gone "$popup" || fail "Escape did not close the calendar"
    # Alt+T had put the focus in the field: a date typed there is used.
    press_keys "$MAIN_WINDOW" ctrl+a
    type_keys "$MAIN_WINDOW" "$(date -d "$first" +%d%m%Y)"
    press_keys "$MAIN_WINDOW" Return
    poll "$WAIT_WINDOW" dated_label_is "$first_label" ||
        fail "after Alt+T: the label says \"$(dated_label)\""
    quit_with_keys "$MAIN_WINDOW"
}

# A server whose history files stop two months ago (both the 90-day one and
# the whole one): a date ten days back is asked. The program asks both files,
# says the day is not in them, and keeps the latest rates; at the next start,
# offline, the same date is not answered from what was stored either.
scenario_a_history_short_of_the_day() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "Taux du :" "the date of the rates"
    local day hist=$SCENARIO_ARTIFACTS/hist-stale.xml
    day=$(date -d '-10 days' +%F)
    make_history "$hist" "$(date -d '-60 days' +%F)"
    SERVER_HIST90=$hist SERVER_HIST=$hist server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    choose_rate_date "$MAIN_WINDOW" "$day"
    expect_dialog "" "Les taux BCE du $(short_date "$day") ne figurent pas dans les historiques"
    server_wait_for "GET /stats/eurofxref/eurofxref-hist.xml" || fail "the whole history was not asked for"
    grep -q "GET /stats/eurofxref/eurofxref-hist-90d.xml" "$SERVER_LOG" || fail "the 90-day history was not asked for"
    [ -z "$(dated_label)" ] || fail "the day was answered: \"$(dated_label)\""
    expect_equal "date label" "$(date_label | cut -d, -f1)" "Taux de change du : $(short_date "$(feed_date "$FEED")")"
    quit_with_keys "$MAIN_WINDOW"

    start_offline_to_window
    choose_rate_date "$MAIN_WINDOW" "$day"
    expect_dialog "" "Les taux BCE du $(short_date "$day") ne sont pas enregistrés"
    [ -z "$(dated_label)" ] || fail "offline, the day was answered: \"$(dated_label)\""
    quit_with_keys "$MAIN_WINDOW"
    sandbox_online
}

# The journal of conversions: an amount at a past Saturday's rates (Friday's
# publication serves it), Ctrl+S with a reference; the database holds the
# entry as shown; Ctrl+J lists it. At the next start, offline, the journal
# still lists it, and reopening it (Enter on its row) brings back the date,
# the currency and the amount, and the same figures computed again.
scenario_journal_record_reopen() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "Journal des conversions" "the journal of conversions"
    local day published hist=$SCENARIO_ARTIFACTS/hist-90d.xml usd label reference
    past_day_of_history "$hist" "-40 days"
    reference='F-2026-07; "Dupont & fils"'
    local figures
    figures="100.00|20.00|120.00|$(cents 100 "$usd" | tr , .)|$(cents 20 "$usd" | tr , .)|$(cents 120 "$usd" | tr , .)"

    first_start_at_past_day "$hist" "$day" "$label" "$usd"

    press_keys "$MAIN_WINDOW" ctrl+s
    local dialog
    dialog=$(wait_for_dialog "Enregistrer la conversion") || exit 1
    screenshot record-dialog >/dev/null
    type_keys "$dialog" "$reference"
    press_keys "$dialog" Return
    wait_window_gone "$dialog"
    poll "$WAIT_WINDOW" journal_entries_are 1 || fail "no entry in ConversionJournal"
    expect_equal "the entry recorded" \
        "$(db_query "SELECT Reference, Asked, Published, CurrencyCode, Rate, VatRate, TypedField, TypedText FROM ConversionJournal")" \
        "$reference|$day|$published|USD|$usd|20|0|100"
    expect_equal "the figures recorded" \
        "$(db_query "SELECT EuroNet, EuroVat, EuroTotal, CurrencyNet, CurrencyVat, CurrencyTotal FROM ConversionJournal")" \
        "$figures"
    expect_equal "digest length" "$(db_query "SELECT length(PublicationDigest) FROM ConversionJournal")" 64

    press_keys "$MAIN_WINDOW" ctrl+j
    local journal
    journal=$(wait_for_window "Journal des conversions") || exit 1
    window_shot "$journal" journal >/dev/null
    poll 10 journal_lists "$reference" || fail "the journal window does not list \"$reference\""
    quit_with_keys "$MAIN_WINDOW"

    sandbox_offline
    start_program
    expect_dialog "Absence de connection à Internet" "Vous n'êtes pas connecté à Internet"
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    poll "$WAIT_WINDOW" currency_shown || fail "the currency menu shows no currency"
    press_keys "$MAIN_WINDOW" ctrl+j
    journal=$(wait_for_window "Journal des conversions") || exit 1
    poll 10 journal_lists "$reference" || fail "after the restart, the journal does not list \"$reference\""
    poll 10 journal_lists "$(cents 120 "$usd")" || fail "the journal does not show the total in dollars"
    press_keys "$journal" Return
    poll "$WAIT_WINDOW" dated_label_is "$label" || fail "reopened: expected \"$label\", got \"$(dated_label)\""
    expect_field EuroValue "100"
    expect_field EuroTVA "20,00"
    expect_field EuroTotal "120,00"
    expect_field CurrencyValue "$(cents 100 "$usd")"
    expect_field CurrencyTVA "$(cents 20 "$usd")"
    expect_field CurrencyTotal "$(cents 120 "$usd")"
    window_shot "$MAIN_WINDOW" window-reopened >/dev/null
    [ -z "$(find_dialog "")" ] || fail "a message was shown at the reopening"
    quit_with_keys "$MAIN_WINDOW"
    sandbox_online
}

# past_day_of_history HIST WHEN: a 90-day history to yesterday made in HIST,
# and the Saturday on or before WHEN (a `date -d` text) in it; sets the
# caller's `day`, `published` (the publication that serves it), `usd` (its
# dollar rate) and `label` (the date label that day shows).
past_day_of_history() {
    make_history "$1" "$(date -d yesterday +%F)"
    day=$(saturday_before "$2")
    published=$(publication_for "$1" "$day")
    usd=$(history_rate "$1" "$published" USD)
    note "asked $day, published $published, USD $usd"
    label="taux BCE du $(short_date "$published") pour le $(short_date "$day")"
}

# first_start_at_past_day HIST DAY LABEL USD: a first start online with the
# history HIST served as both history files, DAY chosen in the date control
# (the label then reads LABEL) and 100 typed in EuroValue (its dollar total
# at the rate USD checked).
first_start_at_past_day() {
    SERVER_HIST90=$1 SERVER_HIST=$1 server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    choose_rate_date "$MAIN_WINDOW" "$2"
    poll "$WAIT_WINDOW" dated_label_is "$3" || fail "date label: expected \"$3\", got \"$(dated_label)\""
    click_field "$MAIN_WINDOW" EuroValue
    type_keys "$MAIN_WINDOW" 100
    expect_field CurrencyTotal "$(cents 120 "$4")"
}

# An entry whose day's history is no longer in the database (deleted while
# the program is closed, as on a database carried from another computer):
# reopened online from the journal, the 90-day history is fetched again and
# the entry comes back whole, its six figures as recorded, read from the
# clipboard's copy, with no message.
scenario_journal_reopen_fetches_history() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "Journal des conversions" "the journal of conversions"
    local day published hist=$SCENARIO_ARTIFACTS/hist-90d.xml usd label reference=F-reopen
    past_day_of_history "$hist" "-40 days"
    local expected=$SCENARIO_ARTIFACTS/expected-values.txt got=$SCENARIO_ARTIFACTS/clipboard-reopened.txt
    printf '%s\t%s\n' "20,0 %" "USD - Dollar des États-Unis" "$(short_date "$published")" "$(rate_copy "$usd" 4)" \
        "100,00" "$(cents 100 "$usd")" "20,00" "$(cents 20 "$usd")" "120,00" "$(cents 120 "$usd")" >"$expected"

    first_start_at_past_day "$hist" "$day" "$label" "$usd"
    press_keys "$MAIN_WINDOW" ctrl+s
    record_with_reference "$reference"
    poll "$WAIT_WINDOW" journal_entries_are 1 || fail "no entry in ConversionJournal"
    quit_with_keys "$MAIN_WINDOW"

    sqlite3 -batch "$DB_FILE" "DELETE FROM TauxBCEHisto" || fail "the history could not be deleted"
    expect_equal "history rows left" "$(db_query "SELECT count(*) FROM TauxBCEHisto")" 0
    local asked_before
    asked_before=$(grep -c 'eurofxref-hist-90d.xml' "$SERVER_LOG" || true)

    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    poll "$WAIT_WINDOW" currency_shown || fail "the currency menu shows no currency"
    press_keys "$MAIN_WINDOW" ctrl+j
    local journal
    journal=$(wait_for_window "Journal des conversions") || exit 1
    poll 10 journal_lists "$reference" || fail "the journal does not list \"$reference\""
    press_keys "$journal" Return
    poll "$WAIT_WINDOW" server_asked_more_than "eurofxref-hist-90d.xml" "$asked_before" ||
        fail "the 90-day history was not asked for again"
    poll "$WAIT_WINDOW" dated_label_is "$label" || fail "reopened: expected \"$label\", got \"$(dated_label)\""
    expect_field EuroValue "100"
    expect_field CurrencyTotal "$(cents 120 "$usd")"
    window_shot "$MAIN_WINDOW" window-reopened >/dev/null
    [ -z "$(find_dialog "")" ] || fail "a message was shown at the reopening"
    # The amount typed is in its field, as typed; leaving it writes it in
    # the display form, as the other figures are.
    press_keys "$MAIN_WINDOW" Tab
    expect_field EuroValue "100,00"
    copy_to_file "$MAIN_WINDOW" "$VALUES_ONLY" "$got"
    expect_same_text "the copy of the entry reopened" "$expected" "$got"
    expect_equal "history rows stored again" \
        "$(db_query "SELECT count(*) > 0 FROM TauxBCEHisto WHERE Date = '$published'")" 1
    quit_with_keys "$MAIN_WINDOW"
}

# server_asked_more_than TEXT N: more than N requests of the server's log hold TEXT.
server_asked_more_than() { [ "$(grep -c -- "$1" "$SERVER_LOG" || true)" -gt "$2" ]; }

# journal_entries_are N: ConversionJournal holds N rows.
journal_entries_are() { [ "$(db_query "SELECT count(*) FROM ConversionJournal")" = "$1" ]; }
# journal_lists TEXT: the journal window shows TEXT in one of its cells.
journal_lists() { a11y texts "^Journal des conversions\$" | grep -qF -- "$1"; }

# The journal's proofs: an amount at a past Saturday's rates, Ctrl+S with a
# reference holding ";", quotes and an emoji; Ctrl+J, then the export to a CSV
# file named in the real file dialog. LibreOffice Calc (headless, French) reads
# the six figures shown as numbers of exactly their value, the rate, both
# dates as dates, the reference whole and the digest. Ctrl+P then writes the
# justificatif: its text holds every figure, the rate, both dates and the
# digest. The digest is rebuilt here from the history served, as the help
# page describes it: the publication's date, then "CODE rate" per currency in
# code order, each line ended by a line feed, hashed with SHA-256.
scenario_journal_export_justificatif() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "Enregistrer le justificatif" "the justificatif"
    command -v soffice >/dev/null || skip "LibreOffice Calc is not installed (soffice)"
    command -v pdftotext >/dev/null || skip "pdftotext is not installed (poppler-utils)"
    local day published hist=$SCENARIO_ARTIFACTS/hist-90d.xml usd reference digest
    local csv=$SCENARIO_ARTIFACTS/journal.csv pdf=$SCENARIO_ARTIFACTS/justificatif.pdf
    make_history "$hist" "$(date -d yesterday +%F)"
    day=$(saturday_before "-30 days")
    published=$(publication_for "$hist" "$day")
    usd=$(history_rate "$hist" "$published" USD)
    digest=$(publication_digest "$hist" "$published")
    note "asked $day, published $published, USD $usd, digest $digest"
    reference='F-2026-08; "Dupont" 🙂 ok'

    first_start_at_past_day "$hist" "$day" \
        "taux BCE du $(short_date "$published") pour le $(short_date "$day")" "$usd"
    # The six figures as the window shows them.
    local field shown=()
    for field in EuroValue EuroTVA EuroTotal CurrencyValue CurrencyTVA CurrencyTotal; do
        shown+=("$(control_value text "^$field\$")")
    done
    note "shown: ${shown[*]}"

    press_keys "$MAIN_WINDOW" ctrl+s
    record_with_reference "$reference"
    poll "$WAIT_WINDOW" journal_entries_are 1 || fail "no entry in ConversionJournal"
    expect_equal "the reference recorded" "$(db_query "SELECT Reference FROM ConversionJournal")" "$reference"
    expect_equal "the digest recorded" "$(db_query "SELECT PublicationDigest FROM ConversionJournal")" "$digest"

    # The export, through the file dialog.
    press_keys "$MAIN_WINDOW" ctrl+j
    local journal
    journal=$(wait_for_window "Journal des conversions") || exit 1
    poll 10 journal_lists "$reference" || fail "the journal window does not list \"$reference\""
    click_named "$journal" "$BUTTON_ROLES" "^Exporter en CSV"
    save_as "Exporter le journal" "$csv"
    [ -z "$(find_dialog "")" ] || fail "a message was shown after the export: $(dialog_text)"

    "$PYTHON" - "$csv" "$SCENARIO_ARTIFACTS/calc" "$reference" "$day" "$published" "$usd" "$digest" \
        "${shown[@]}" <<'PYTHON' >&2 || fail "LibreOffice Calc did not read the export as the window showed it"
import decimal, os, shutil, subprocess, sys
import xml.etree.ElementTree as ET
csv, work, reference, asked, published, rate, digest = sys.argv[1:8]
shown = sys.argv[8:14]
os.makedirs(work, exist_ok=True)
shutil.copy(csv, os.path.join(work, "journal.csv"))
# ";" separated, '"' quoted, UTF-8, from line 1, French, special numbers
# (dates) detected, formulas evaluated.
subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                "--infilter=CSV:59,34,76,1,,1036,false,true,false,false,false,-1,true",
                "--convert-to", "fods", "--outdir", work, os.path.join(work, "journal.csv")],
               check=True, timeout=240, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
def q(prefix, name): return "{%s}%s" % (ns[prefix], name)
rows = []
for row in ET.parse(os.path.join(work, "journal.fods")).iter(q("table", "table-row")):
    cells = []
    for cell in row.findall("table:table-cell", ns):
        kind = cell.get(q("office", "value-type"), "")
        value = cell.get(q("office", "value")) or cell.get(q("office", "date-value")) or ""
        text = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", ns))
        cells += [(kind, value, text, cell.get(q("table", "formula")))] * int(
            cell.get(q("table", "number-columns-repeated"), "1"))
    rows.append(cells)
row = rows[1]
failures = []
def check(ok, what):
    if not ok: failures.append(what)
def number(cell, plain):
    return cell[0] == "float" and decimal.Decimal(cell[1]) == decimal.Decimal(plain)
check(row[1][:3] == ("string", "", reference) and row[1][3] is None, "reference %r" % (row[1],))
check(row[2][0] == "date" and row[2][1].startswith(asked), "date asked %r" % (row[2],))
check(row[3][0] == "date" and row[3][1].startswith(published), "publication %r" % (row[3],))
check(row[5][2] == "USD", "currency %r" % (row[5],))
check(number(row[7], rate), "rate %r, expected %s" % (row[7], rate))
for i, figure in enumerate(shown):
    check(number(row[11 + i], figure.replace(",", ".")), "figure %d %r, shown %s" % (i + 1, row[11 + i], figure))
check(row[17][2] == digest, "digest %r" % (row[17],))
print("\n".join("    " + f for f in failures) or "    Calc read: %s" % [c[1] or c[2] for c in row[:18]])
sys.exit(1 if failures else 0)
PYTHON

    # The justificatif: Ctrl+P records again, then asks where to write.
    press_keys "$MAIN_WINDOW" ctrl+p
    record_with_reference "$reference"
    save_as "Enregistrer le justificatif" "$pdf"
    poll "$WAIT_WINDOW" journal_entries_are 2 || fail "Ctrl+P recorded no entry"
    pdftotext -layout "$pdf" "$SCENARIO_ARTIFACTS/justificatif.txt" || fail "pdftotext cannot read the justificatif"
    local text what
    text=$(tr -s ' \n' ' ' <"$SCENARIO_ARTIFACTS/justificatif.txt")
    # The reference whole, its emoji written by its code (a PDF's text keeps
    # only the first plane of Unicode).
    for what in "${shown[@]}" "1 EUR = $(tr . , <<<"$usd") USD" "$(short_date "$published")" \
        "$(short_date "$day")" "${reference/🙂/[U+1F642]}"; do
        grep -qF -- "$what" <<<"$text" || fail "the justificatif does not hold \"$what\""
    done
    tr -d ' \n' <"$SCENARIO_ARTIFACTS/justificatif.txt" | grep -qF "$digest" ||
        fail "the justificatif does not hold the digest $digest"
    [ -z "$(find_dialog "")" ] || fail "a message was shown after the justificatif: $(dialog_text)"
    quit_with_keys "$MAIN_WINDOW"
}

# The export on a full disk: HOME on a tmpfs of 2 MB, six entries in the
# journal, Ctrl+J, Alt+E (Exporter en CSV) to a file in the home folder; the
# disk filled to the brim; Alt+E again to the same file, its replacement
# confirmed in the file dialog. A message in French tells that the disk is
# full, and the first export is still there byte for byte, with no hidden
# file beside it.
scenario_journal_export_full_disk() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "Exporter le journal" "the journal's export"
    command -v sqlite3 >/dev/null || skip "sqlite3 is not installed"
    local csv kept=$SCENARIO_ARTIFACTS/first-export.csv journal dialog message text i
    new_home
    mount -t tmpfs -o size=2m vantelo-home "$HOME_DIR" || skip "no tmpfs can be mounted on the home folder"
    csv=$HOME_DIR/journal.csv

    # A first start makes the database; six entries are then put in its
    # journal while the program is closed.
    server_start serve "$FEED"
    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    quit_with_keys "$MAIN_WINDOW"
    for i in 1 2 3 4 5 6; do
        sqlite3 "$DB_FILE" "INSERT INTO ConversionJournal VALUES (NULL,
            '2026-07-0${i}T10:15:30+02:00', 'F-2026-0$i', '2026-07-0$i', '2026-07-0$i', 'USD',
            'Dollar des États-Unis', '1.1415', '20', 0, '10$i', '10$i.00', '20.20', '121.20',
            '115.29', '23.06', '138.35', '$(printf '%064d' "$i")')" ||
            fail "the journal could not be filled"
    done

    start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    press_keys "$MAIN_WINDOW" ctrl+j
    journal=$(wait_for_window "Journal des conversions") || exit 1
    poll 10 journal_lists "F-2026-06" || fail "the journal window does not list its six entries"
    press_keys "$journal" alt+e
    save_as "Exporter le journal" "$csv"
    [ -z "$(find_dialog "")" ] || fail "a message was shown after the first export: $(dialog_text)"
    expect_equal "lines of the first export" "$(grep -c . "$csv")" 7
    cp "$csv" "$kept"
    note "first export: $(stat -c %s "$csv") bytes"

    head -c 8388608 /dev/zero >"$HOME_DIR/fill" 2>/dev/null
    note "room left on the home's disk: $(df --output=avail -B1 "$HOME_DIR" | tail -1) bytes"

    press_keys "$journal" alt+e
    dialog=$(wait_for_dialog "Exporter le journal") || exit 1
    press_keys "$dialog" ctrl+a
    type_keys "$dialog" "$csv"
    press_keys "$dialog" Return
    # The file dialog asks before replacing the file; "Non" is its default.
    click_named "$dialog" "$BUTTON_ROLES" "^&?Oui\$"
    message=$(wait_for_dialog "") || exit 1
    window_shot "$message" "full-disk-message" >/dev/null
    text=$(dialog_text) || fail "the message has no text"
    note "message: $(tr '\n' ' ' <<<"$text")"
    grep -qF "Le fichier $csv n'a pas pu être écrit : le disque est plein" <<<"$text" ||
        fail "the message does not say that the disk is full: $text"
    cmp -s "$kept" "$csv" || fail "the first export was changed ($(stat -c %s "$csv") bytes now)"
    expect_equal "files in the home folder" "$(ls -A "$HOME_DIR" | grep -v '^\.local$\|^\.config$\|^\.cache$' | tr '\n' ' ')" "fill journal.csv "
    press_keys "$message" Return
    wait_window_gone "$message"

    # Room again for the program's own files at its end.
    rm -f "$HOME_DIR/fill"
    quit_with_keys "$MAIN_WINDOW"
}

# record_with_reference TEXT: the record dialog, answered with TEXT.
record_with_reference() {
    local dialog
    dialog=$(wait_for_dialog "Enregistrer la conversion") || exit 1
    type_keys "$dialog" "$1"
    press_keys "$dialog" Return
    wait_window_gone "$dialog"
}

# save_as TITLE PATH: the file dialog TITLE answered with PATH, typed into
# its file name field (which has the focus, the proposed name selected).
save_as() {
    local dialog
    dialog=$(wait_for_dialog "$1") || exit 1
    window_shot "$dialog" "file-dialog-$RANDOM" >/dev/null
    press_keys "$dialog" ctrl+a
    type_keys "$dialog" "$2"
    press_keys "$dialog" Return
    # A completion list still open takes the first Return.
    poll 3 window_gone "$dialog" || press_keys "$dialog" Return
    wait_window_gone "$dialog"
    poll "$WAIT_WINDOW" test -s "$2" || fail "nothing was written to $2"
}

# publication_digest FILE DAY: SHA-256 of the canonical text of DAY's rates in
# the history FILE.
publication_digest() {
    "$PYTHON" - "$1" "$2" <<'PYTHON'
import decimal, hashlib, re, sys
xml, day = open(sys.argv[1], encoding="utf-8").read(), sys.argv[2]
cube = re.search(r'<Cube time="%s">(.*?)</Cube>' % day, xml).group(1)
def plain(rate):
    text = format(decimal.Decimal(rate), "f")
    return text.rstrip("0").rstrip(".") if "." in text else text
rates = sorted(re.findall(r'currency="([A-Z]{3})" rate="([0-9.eE+-]+)"', cube))
canonical = day + "\n" + "".join("%s %s\n" % (code, plain(rate)) for code, rate in rates)
print(hashlib.sha256(canonical.encode("utf-8")).hexdigest())
PYTHON
}

# chart_lines FILE CODE MONTHS [FEED]: what the rate-history window writes
# under its chart for CODE over MONTHS months up to today, computed from the
# served history FILE (and the daily FEED's day, which is stored with it):
# the lowest, highest (the first day reached) and latest rates as published.
chart_lines() {
    "$PYTHON" - "$@" <<'PYTHON'
import calendar, datetime, decimal, re, sys
path, code, months = sys.argv[1], sys.argv[2], int(sys.argv[3])
rates = {}
for day, body in re.findall(r"time=[\"']([0-9-]+)[\"']>(.*?)</Cube>",
                            "".join(open(f, encoding="utf-8").read() for f in [path] + sys.argv[4:5]), re.S):
    found = re.search(r"currency=[\"']%s[\"'] rate=[\"']([0-9.]+)[\"']" % code, body)
    if found:
        rates[datetime.date.fromisoformat(day)] = found.group(1)
today = datetime.date.today()
month = today.month - months
year = today.year + (month - 1) // 12
month = (month - 1) % 12 + 1
first = datetime.date(year, month, min(today.day, calendar.monthrange(year, month)[1]))
days = sorted(d for d in rates if first <= d <= today)
value = lambda d: decimal.Decimal(rates[d])
low = min(days, key=lambda d: (value(d), d))
high = min(days, key=lambda d: (-value(d), d))
write = lambda d: "%s le %s" % (format(value(d).normalize(), "f").replace(".", ","), d.strftime("%d/%m/%Y"))
print("Plus bas : %s   ·   Plus haut : %s   ·   Dernier : %s" % (write(low), write(high), write(days[-1])))
PYTHON
}
chart_text() { a11y texts "^Historique du taux\$" | grep -E -m1 -- "$1"; }
chart_lines_are() { [ "$(chart_text "^Plus bas : ")" = "$1" ]; }

# The rate's history: a 90-day history made as the ECB's (to yesterday),
# served as both history files. Ctrl+H opens the window on the chosen
# currency; for a month, three months and a year, its lowest, highest and
# latest rates and their days are those of the served file; a click on a day
# sets that date in the main window (the day rule: that day's publication).
# At the next start, offline, the same chart is drawn from what was stored,
# with no request.
scenario_rate_history() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "Historique du taux" "the rate's history"
    local hist=$SCENARIO_ARTIFACTS/hist-90d.xml feed=$FIXTURES/ecb/$FEED chart expected span day
    make_history "$hist" "$(date -d yesterday +%F)"
    SERVER_HIST90=$hist SERVER_HIST=$hist server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    press_keys "$MAIN_WINDOW" ctrl+h
    chart=$(wait_for_window "Historique du taux") || exit 1
    # The span starts at three months; Alt+P, then Home: a month.
    expected=$(chart_lines "$hist" USD 3 "$feed")
    poll "$WAIT_WINDOW" chart_lines_are "$expected" ||
        fail "3 months: expected \"$expected\", got \"$(chart_text "^Plus bas : ")\""
    server_wait_for "GET /stats/eurofxref/eurofxref-hist" || fail "no history was asked for"
    window_shot "$chart" chart-3-months >/dev/null
    press_keys "$chart" alt+p Home
    expected=$(chart_lines "$hist" USD 1 "$feed")
    poll "$WAIT_WINDOW" chart_lines_are "$expected" ||
        fail "1 month: expected \"$expected\", got \"$(chart_text "^Plus bas : ")\""
    press_keys "$chart" alt+p Down Down
    expected=$(chart_lines "$hist" USD 12 "$feed")
    poll "$WAIT_WINDOW" chart_lines_are "$expected" ||
        fail "1 year: expected \"$expected\", got \"$(chart_text "^Plus bas : ")\""
    chart_text "ne sont pas enregistrés" >/dev/null || fail "the days the year lacks are not said"
    window_shot "$chart" chart-1-year >/dev/null
    press_keys "$chart" alt+p Home
    # A click in the middle of the chart: the day under it is asked for.
    local X Y WIDTH HEIGHT
    read -r X Y WIDTH HEIGHT <<<"$(window_geometry "$chart")"
    click_at "$chart" $((WIDTH / 2)) $((HEIGHT / 2))
    day=$(chart_text "^[0-9]{2}/[0-9]{2}/[0-9]{4} : " | cut -c1-10)
    [ -n "$day" ] || fail "the cursor says no day"
    poll "$WAIT_WINDOW" dated_label_is "taux BCE du $day pour le $day" ||
        fail "after the click: expected \"taux BCE du $day pour le $day\", got \"$(dated_label)\""
    expected=$(chart_text "^Plus bas : ")
    quit_with_keys "$MAIN_WINDOW"
    local requests
    requests=$(server_requests)

    start_offline_to_window
    press_keys "$MAIN_WINDOW" ctrl+h
    chart=$(wait_for_window "Historique du taux") || exit 1
    poll "$WAIT_WINDOW" chart_lines_are "$expected" ||
        fail "offline: expected \"$expected\", got \"$(chart_text "^Plus bas : ")\""
    window_shot "$chart" chart-offline >/dev/null
    expect_equal "requests to the feed server" "$(server_requests)" "$requests"
    quit_with_keys "$MAIN_WINDOW"
    sandbox_online
}

# The rate's history over the ECB's genuine 90-day file (to 27/02/2024),
# served as both history files beside the daily feed of 06/07/2026: the
# three months to today hold no publication, and the window says which days
# it lacks; over five years and over every day since 1999, its lowest,
# highest and latest rates and their days are those of the genuine file and
# of the daily feed, computed here from the files.
scenario_rate_history_genuine() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "Historique du taux" "the rate's history"
    local hist=$FIXTURES/ecb/hist-90d-2024-02-27.xml feed=$FIXTURES/ecb/$FEED chart expected
    SERVER_HIST90=$hist SERVER_HIST=$hist server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    press_keys "$MAIN_WINDOW" ctrl+h
    chart=$(wait_for_window "Historique du taux") || exit 1
    server_wait_for "GET /stats/eurofxref/eurofxref-hist" || fail "no history was asked for"
    poll "$WAIT_WINDOW" chart_text "ne sont pas enregistrés" >/dev/null ||
        fail "the three months without a publication stored are not said"
    window_shot "$chart" chart-3-months-empty >/dev/null
    # Alt+P, Home, then three rows down: five years.
    press_keys "$chart" alt+p Home Down Down Down
    expected=$(chart_lines "$hist" USD 60 "$feed")
    note "five years: $expected"
    poll "$WAIT_WINDOW" chart_lines_are "$expected" ||
        fail "5 years: expected \"$expected\", got \"$(chart_text "^Plus bas : ")\""
    window_shot "$chart" chart-5-years >/dev/null
    press_keys "$chart" alt+p End
    expected=$(chart_lines "$hist" USD 360 "$feed")
    poll "$WAIT_WINDOW" chart_lines_are "$expected" ||
        fail "every day: expected \"$expected\", got \"$(chart_text "^Plus bas : ")\""
    quit_with_keys "$MAIN_WINDOW"
}

# Ctrl+Q while a whole history (every working day since 1999, to the Friday
# before the daily feed's day) is downloaded, read or stored, after a date of
# 2010 was typed: the program is gone within about a second, with no dialog;
# VanteloPrefs keeps every row it had, and TauxBCEHisto holds the days it
# held before or the whole history, never a part of it. Several rounds: quit
# about a second after Return, then once the store is seen under way (the
# database's write-ahead log has grown past a megabyte: the store's pages
# spill there before its commit), at once, the window keeping the focus.
scenario_quit_while_history_stored() {
    require_feature "$FEATURE_RATES" "the rate refresh"
    require_feature "Taux du :" "the date of the rates"
    local hist=$SCENARIO_ARTIFACTS/hist-whole.xml last first=1999-01-04
    last=$(date -d "$(feed_date "$FEED") -3 days" +%F)
    make_history "$hist" "$last" "$(( ($(date -d "$last" +%s) - $(date -d "$first" +%s)) / 86400 + 1 ))"
    local whole
    whole=$(grep -c '<Cube time=' "$hist")
    note "a whole history of $whole days, to $(short_date "$last")"
    SERVER_HIST90=$hist SERVER_HIST=$hist server_start serve "$FEED"
    first_start_to_window
    wait_for_rates "$(feed_codes "$FEED" | wc -l)"
    quit_with_keys "$MAIN_WINDOW"
    local prefs_before days_before
    prefs_before=$(db_query "SELECT PName FROM ${APP_NAME}Prefs ORDER BY PName")
    days_before=$(db_query "SELECT count(DISTINCT Date) FROM TauxBCEHisto")
    note "before: $(echo "$prefs_before" | wc -l) preferences, $days_before day(s) of history"

    local round when start gone elapsed days prefs_after
    for round in 1 2 3 4 5; do
        if [ "$round" -le 3 ]; then when=second; else when=storing; fi
        start_program
        MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
        choose_rate_date "$MAIN_WINDOW" 2010-03-15
        if [ "$when" = second ]; then
            sleep 1
            start=$(date +%s.%N)
            press_keys "$MAIN_WINDOW" ctrl+q
        else
            poll "$WAIT_WINDOW" wal_larger_than 1048576 ||
                fail "round $round: the history's store was not seen under way"
            start=$(date +%s.%N)
            xdotool key ctrl+q
        fi
        gone=
        # Bounded: 3 s at most, the program should be gone within about one.
        for _ in $(seq 30); do
            program_alive || { gone=yes; break; }
            find_dialog "" >/dev/null && fail "round $round: a dialog showed at quit: $(dialog_text "$(find_dialog "")" | tr '\n' '|')"
            sleep 0.1
        done
        elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
        [ -n "$gone" ] || fail "round $round: the program is still running ${elapsed}s after Ctrl+Q"
        awk -v e="$elapsed" 'BEGIN { exit !(e <= 1.5) }' ||
            fail "round $round: the program took ${elapsed}s to end after Ctrl+Q"
        wait_program_exit
        expect_equal "round $round: exit status after Ctrl+Q" "$PROGRAM_STATUS" 0
        prefs_after=$(db_query "SELECT DISTINCT PName FROM ${APP_NAME}Prefs ORDER BY PName")
        [ -z "$(comm -23 <(echo "$prefs_before") <(echo "$prefs_after"))" ] ||
            fail "round $round: preferences lost at quit: $(comm -23 <(echo "$prefs_before") <(echo "$prefs_after") | tr '\n' ' ')"
        days=$(db_query "SELECT count(DISTINCT Date) FROM TauxBCEHisto")
        case $days in
        "$days_before") note "round $round ($when): gone ${elapsed}s after Ctrl+Q, the history left as it was" ;;
        $((days_before + whole)))
            note "round $round ($when): gone ${elapsed}s after Ctrl+Q, the whole history stored before it"
            # Taken out again, so that the next round has a history to store.
            sqlite3 "$DB_FILE" "DELETE FROM TauxBCEHisto WHERE Date <> '$(feed_date "$FEED")'" ||
                fail "could not empty the history again"
            ;;
        *) fail "round $round: TauxBCEHisto holds $days days, neither $days_before nor $((days_before + whole))" ;;
        esac
    done
}

# wal_larger_than BYTES: the database's write-ahead log holds more than BYTES;
# looked at every few milliseconds for a moment (poll calls it again), so
# that a store is caught early.
wal_larger_than() {
    local _
    for _ in $(seq 20); do
        [ "$(stat -c %s "$DB_FILE-wal" 2>/dev/null || echo 0)" -gt "$1" ] && return 0
        sleep 0.005
    done
    return 1
}

# Two sessions of one user (the same home, two runtime folders, as a local
# and a remote login have): the second start finds the database held, says
# so, and ends with nothing written; the first keeps running alone. Once the
# first has ended, or has been killed, a start of the other session runs.
scenario_two_sessions_one_database() {
    server_start serve "$FEED"
    first_start_to_window
    local first_pid=$PROGRAM_PID first_window=$MAIN_WINDOW local_runtime=$RUNTIME_DIR remote_runtime
    remote_runtime=$(mktemp -d "$TMPDIR/runtime.XXXXXX")
    chmod 700 "$remote_runtime"
    poll "$WAIT_WINDOW" currency_shown || fail "the currency menu shows no currency"
    local sums_before sums_after
    sums_before=$(cd "$(dirname "$DB_FILE")" && sha256sum "$APP_NAME".sqlite* | sort)

    RUNTIME_DIR=$remote_runtime start_program
    expect_dialog "" "Vantelo est déjà ouvert sur cette base de données dans une autre session"
    wait_program_exit
    expect_equal "exit status of the refused start" "$PROGRAM_STATUS" 0
    kill -0 "$first_pid" 2>/dev/null || fail "the first copy ended"
    expect_equal "windows named $APP_NAME" "$(visible_windows "^$APP_NAME\$" | wc -l)" 1
    sums_after=$(cd "$(dirname "$DB_FILE")" && sha256sum "$APP_NAME".sqlite* | sort)
    expect_equal "the database files after the refused start" "$sums_after" "$sums_before"
    note "a start with another runtime folder was refused, the database untouched"

    PROGRAM_PID=$first_pid
    quit_with_keys "$first_window"
    RUNTIME_DIR=$remote_runtime start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    find_dialog "" >/dev/null && fail "a dialog showed once the first copy had ended"
    note "once the first copy ended, the other session's start runs"

    # A holder killed, with no chance to clean up, keeps nobody out.
    kill -9 "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=
    RUNTIME_DIR=$local_runtime start_program
    MAIN_WINDOW=$(wait_for_window "$APP_NAME") || exit 1
    quit_with_keys "$MAIN_WINDOW"
    note "after the holder was killed, the next start runs"
}
