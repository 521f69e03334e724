# shellcheck shell=bash
# Sourced by tests/desktop/run.sh: the program on two monitors side by side,
# and under keyboard layouts. Xvfb stacks its Xinerama screens at the origin
# and cannot change its keymap, so the screen here is Xorg's, with the dummy
# driver: two 1920 x 1080 heads side by side through Xinerama, which leaves
# the server without RandR, and SDL sees one display as wide as both.

# Two dummy cards, a screen on each, the second right of the first.
write_two_heads_config() {
    local card
    {
        printf 'Section "ServerFlags"\n    Option "Xinerama" "on"\n    Option "AutoAddDevices" "false"\n'
        printf '    Option "DontVTSwitch" "true"\nEndSection\n'
        for card in 0 1; do
            printf 'Section "Device"\n    Identifier "card%s"\n    Driver "dummy"\n    VideoRam 32768\nEndSection\n' "$card"
            printf 'Section "Monitor"\n    Identifier "monitor%s"\n    HorizSync 5.0 - 1000.0\n    VertRefresh 5.0 - 200.0\n' "$card"
            printf '    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync\nEndSection\n'
            printf 'Section "Screen"\n    Identifier "screen%s"\n    Device "card%s"\n    Monitor "monitor%s"\n' "$card" "$card" "$card"
            printf '    DefaultDepth 24\n    SubSection "Display"\n        Depth 24\n        Modes "1920x1080"\n'
            printf '        Virtual 1920 1080\n    EndSubSection\nEndSection\n'
        done
        printf 'Section "ServerLayout"\n    Identifier "two heads"\n    Screen 0 "screen0"\n'
        printf '    Screen 1 "screen1" RightOf "screen0"\nEndSection\n'
    } >"$1"
}

# Xorg started in the test's own directory, which the server wants its
# configuration's path relative to; its pid kept as the screen's.
start_two_heads() {
    local here=$out/two-heads
    mkdir -p "$here/xorg.conf.d"
    write_two_heads_config "$here/xorg.conf"
    : >"$here/display"
    (cd "$here" && exec Xorg -displayfd 3 -config xorg.conf -configdir xorg.conf.d -logfile "$here/xorg.log" \
        -nolisten tcp -noreset -novtswitch -sharevts 3>"$here/display" >"$here/xorg.out" 2>&1) &
    xvfb_pid=$!
    if ! wait_until 30 test -s "$here/display"; then
        fail "Xorg starts with two dummy heads" "see $here/xorg.log"
        return 1
    fi
    display=:$(head -n 1 "$here/display")
}

# The Xinerama head N's left, top, width and height.
xinerama_head() {
    xdpyinfo -display "$display" -ext XINERAMA |
        awk -v head="head #$1:" '$0 ~ head {split($3, size, "x"); split($5, at, ","); print at[1], at[2], size[1], size[2]}'
}

# WHAT WINDOW X Y WIDTH HEIGHT: the window stands centred on the monitor, within a pixel.
check_centred_within() {
    local x y width height
    read -r x y width height <<<"$(window_geometry "$2")"
    local dx=$((2 * x + width - 2 * $3 - $5)) dy=$((2 * y + height - 2 * $4 - $6))
    if ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)); then
        pass "$1 stands centred on the monitor at $3, $4 ($width x $height at $x, $y)"
    else
        fail "$1 stands centred on the monitor at $3, $4, $5 x $6" "it stands at $x, $y, $width x $height"
    fi
}

# The keys typed by keycode, at the places of these keys on a US keyboard:
# the game's letters first, then the letters Latin layouts move.
layout_places=(S F O I U Y Q A W Z M)
layout_keycodes=(39 41 32 31 30 29 24 38 25 52 58)
# LAYOUT|what the journal reads for them, "-" for no key. As the platform
# names them: a Latin layout's keys by what they show (AZERTY's comma where
# US has M is none); Cyrillic and Greek letter keys by their place.
layouts=(
    "us|S F O I U Y Q A W Z M"
    "fr|S F O I U Y A Q Z W -"
    "de|S F O I U Z Q A W Y M"
    "ru|S F O I U Y Q A W Z M"
    "gr|S F O I U Y Q A W Z M"
)

# The keys of a journal after each F12, one line a layout, "-" where a key
# reached no key.
journal_keys_by_layout() {
    grep -o 'key [A-Za-z0-9]*' "$1" | awk '
        $2 == "F12" { if (started) print line; line = ""; started = 1; next }
        started { line = line (line == "" ? "" : " ") $2 }
        END { if (started) print line }'
}

# Each layout in turn, set with setxkbmap while the game runs, gets the keys
# typed by keycode after an F12 that marks its start; the journal written
# with --record reads them back, as a table.
check_layouts() {
    local entry layout expected got row=0 lines=()
    for entry in "${layouts[@]}"; do
        layout=${entry%%|*}
        setxkbmap -display "$display" "$layout" || { fail "setxkbmap sets the $layout layout"; return 1; }
        sleep 0.5
        press F12
        timeout 20 env DISPLAY="$display" xdotool key --delay 30 "${layout_keycodes[@]}" 2>>"$out/xdotool.log"
    done
    setxkbmap -display "$display" us
    press alt+F4
    check_program_ends
    mapfile -t lines < <(journal_keys_by_layout "$out/layouts.journal")
    echo "keyboard layouts: keys typed by keycode at the US places of ${layout_places[*]}, read back from the journal:"
    for entry in "${layouts[@]}"; do
        layout=${entry%%|*}
        expected=${entry#*|}
        got=$(align_keys "$expected" "${lines[row]:-}")
        printf '    %-3s %s\n' "$layout" "$got"
        expect "under the $layout layout the keys read ${expected}" "$expected" "$got"
        row=$((row + 1))
    done
}

# EXPECTED GOT: the keys got, with "-" where EXPECTED has "-", so that a key
# missing or added shows where it is.
align_keys() {
    local expected got aligned=() index=0 key
    read -ra expected <<<"$1"
    read -ra got <<<"$2"
    for key in "${expected[@]}"; do
        if [ "$key" = - ]; then
            aligned+=(-)
        else
            aligned+=("${got[index]:-?}")
            index=$((index + 1))
        fi
    done
    aligned+=("${got[@]:index}")
    echo "${aligned[*]}"
}

# Two heads: the help box and the main window on head 0, the primary; the
# main window moved to head 1, F1's box there; no word of the RandR the
# server lacks; then the keyboard layouts.
check_two_heads() {
    local x0 y0 w0 h0 x1 y1 w1 h1 main
    end_test_processes
    echo "--- two heads side by side: Xorg's dummy driver, Xinerama without RandR"
    start_two_heads || return 1
    read -r x0 y0 w0 h0 <<<"$(xinerama_head 0)"
    read -r x1 y1 w1 h1 <<<"$(xinerama_head 1)"
    if [ "$x1" != "$((x0 + w0))" ]; then
        fail "the server has two heads side by side" "$(xdpyinfo -display "$display" -ext XINERAMA | grep head)"
        return 1
    fi
    primary_x=$x0 primary_y=$y0 primary_width=$w0 primary_height=$h0
    env DISPLAY="$display" "$program" --record "$out/layouts.journal" >>"$out/game.log" 2>"$out/two-heads.err" &
    game_pid=$!
    check_help_box_shows "two heads: the help box appears" wait_until 20 help_box_shows || return 1
    check_centred_within "two heads: the help box" "$help_box" "$x0" "$y0" "$w0" "$h0"
    check_main_window || return 1
    expect "two heads: the main window's client area stands on head 0 where the game puts it" "$expected_client" \
        "$client_x $client_y $client_width $client_height"
    main=$main_window
    timeout 20 env DISPLAY="$display" xdotool windowmove "$main" $((x1 + 300)) 200 2>>"$out/xdotool.log"
    press F1
    wait_until 10 help_box_shows || { fail "two heads: F1 opens the help box"; return 1; }
    shoot 10-two-heads.png
    check_centred_within "two heads: F1's box, the main window moved to head 1," "$help_box" "$x1" "$y1" "$w1" "$h1"
    press Return
    wait_until 5 box_is_gone || { fail "two heads: Return answers the box"; return 1; }
    timeout 20 env DISPLAY="$display" xdotool windowfocus --sync "$main" 2>>"$out/xdotool.log"
    check_layouts
    expect "two heads: the program says nothing on stderr, of RandR or else" "" "$(cat "$out/two-heads.err")"
}
