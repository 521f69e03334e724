# shellcheck shell=bash
# Sourced by the end-to-end tests of the real program, the Windows one under
# Wine and the native desktop one: results, the screen under Xvfb, keys, and
# reading the game's picture from screenshots.
#
# The sourcing script sets out (where logs and screenshots go) and, once the
# program runs, game_pid; start_screen sets display; the script sets the
# client area's place on the screen, client_x, client_y, client_width and
# client_height, before the picture is read.

# The game's geometry on the 1024 x 768 screen, in client-area pixels where not said otherwise.
square=25
well_left=25 well_top=25 well_columns=12 well_rows=20
preview_left=375 preview_top=25
spawn_columns="4 5 6 7"
# Colours 0 to 6 of the palette, one per piece type: fill, light edge, dark edge.
piece_fill=(0,190,190 190,0,0 0,0,190 0,190,0 190,0,190 190,190,0 115,115,115)
piece_light=(0,255,255 255,0,0 0,0,255 0,255,0 255,0,255 255,255,0 155,155,155)
piece_dark=(0,130,130 130,0,0 0,0,130 0,130,0 130,0,130 130,130,0 75,75,75)
# Pixels of the two frames: the raised outer frame (colour 8: fill 100, light 140,
# dark 60) and the sunken inner one (colour 9: light 60, dark 140), as "x y r,g,b".
well_frame_pixels=(
    "0 0 140,140,140" "0 300 140,140,140" "200 0 140,140,140"
    "12 300 100,100,100" "336 300 100,100,100" "200 12 100,100,100" "200 536 100,100,100"
    "348 300 60,60,60" "200 548 60,60,60" "349 300 0,0,0"
    "24 300 60,60,60" "200 24 60,60,60" "325 300 140,140,140" "200 525 140,140,140"
)
preview_frame_pixels=(
    "350 0 140,140,140" "350 100 140,140,140" "360 12 100,100,100" "488 75 100,100,100" "425 136 100,100,100"
    "498 75 60,60,60" "425 148 60,60,60"
    "374 50 60,60,60" "400 24 60,60,60" "475 50 140,140,140" "400 125 140,140,140"
    "425 300 0,0,0"
)
source "$(dirname "${BASH_SOURCE[0]}")/script_checks.sh"

# Everything the test starts, ended by its id on the way out.
xvfb_pid=
game_pid=
end_started_processes() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; fi
    wait 2>/dev/null
}

# Runs a condition command every few tenths of a second until it holds, for at
# most the given number of seconds.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        if [ $SECONDS -ge $deadline ]; then return 1; fi
        sleep 0.3
    done
}

press() {
    timeout 20 env DISPLAY="$display" xdotool key "$1" 2>>"$out/xdotool.log"
}

shoot() {
    timeout 20 import -display "$display" -window root "$out/$1"
}

# WHAT COMMAND...: passes the check WHAT, with a screenshot of the help box,
# once the command says the box shows; fails it otherwise, pointing at the
# program's log, with a screenshot of the screen as it is. A command that
# knows why the box is missing leaves the reason in help_box_missing.
help_box_missing=
check_help_box_shows() {
    local what=$1
    shift
    help_box_missing=
    if ! "$@"; then
        fail "$what" "${help_box_missing:+$help_box_missing, }see $out/game.log"
        shoot 1-no-help-box.png
        return 1
    fi
    pass "$what"
    shoot 1-help-box.png
}

# Answers the help box with Return, again if a key press was lost, until the
# command given says the main window shows; a check that fails otherwise.
answer_help_box() {
    for _ in 1 2 3; do
        press Return
        if "$@"; then return 0; fi
    done
    fail "the main window shows once the help box is answered"
    shoot 2-no-main-window.png
    return 1
}

# The desktop entry that the linux preset's build BUILD staged for its
# package, in desktop_entry, and the application id, which names the entry,
# the icons and the AppStream metadata, in app_id; a failed check when the
# build staged not exactly one entry.
desktop_entry=
app_id=
read_app_id() {
    local entries=() entry
    for entry in "$1"/linux-package/*.desktop; do
        if [ -f "$entry" ]; then entries+=("$entry"); fi
    done
    if [ ${#entries[@]} -ne 1 ]; then
        fail "the linux preset's build staged one desktop entry" \
            "${#entries[@]} in $1/linux-package: cmake --preset linux stages it"
        return 1
    fi
    desktop_entry=${entries[0]}
    app_id=$(basename "$desktop_entry" .desktop)
}

# The mapped X windows titled exactly $1, by _NET_WM_NAME, which holds the
# title in UTF-8 whatever the program's locale.
windows_titled() {
    local window
    for window in $(env DISPLAY="$display" xdotool search --onlyvisible --name . 2>/dev/null); do
        if [ "$(xprop -display "$display" -id "$window" -notype _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME = \"$1\"" ]; then
            echo "$window"
        fi
    done
}

# The program's help box and main window on the screen; each look keeps the
# window found, for the checks that follow.
help_box=
help_box_shows() {
    help_box=$(windows_titled 帮助)
    [ -n "$help_box" ]
}

main_window=
main_window_shows() {
    main_window=$(windows_titled Qx_Stakko)
    [ -n "$main_window" ]
}

# The client area of a screenshot: one "r,g,b" entry a pixel, row after row.
pixels=()
load_client() {
    mapfile -t pixels < <(convert "$out/$1" -crop "${client_width}x${client_height}+${client_x}+${client_y}" +repage \
        -depth 8 rgb:- | od -An -v -tu1 -w3 | awk '{print $1 "," $2 "," $3}')
    [ "${#pixels[@]}" -eq $((client_width * client_height)) ]
}

pixel_at() {
    REPLY=${pixels[$(($2 * client_width + $1))]}
}

# The square whose top-left corner is at x, y: its piece type when it is painted
# in that type's fill with light and dark edges in place, '.' when black, '?' otherwise.
square_at() {
    local centre light dark type
    pixel_at $(($1 + 12)) $(($2 + 12))
    centre=$REPLY
    if [ "$centre" = 0,0,0 ]; then
        REPLY=.
        return
    fi
    pixel_at "$1" "$2"
    light=$REPLY
    pixel_at $(($1 + square - 2)) $(($2 + 12))
    dark=$REPLY
    for type in "${!piece_fill[@]}"; do
        if [ "$centre" = "${piece_fill[type]}" ] && [ "$light" = "${piece_light[type]}" ] &&
            [ "$dark" = "${piece_dark[type]}" ]; then
            REPLY=$type
            return
        fi
    done
    REPLY='?'
}

# Fills picture with one string a row of squares, top row first.
picture=()
read_squares() {
    local left=$1 top=$2 columns=$3 rows=$4 row column line
    picture=()
    for ((row = 0; row < rows; row++)); do
        line=
        for ((column = 0; column < columns; column++)); do
            square_at $((left + column * square)) $((top + row * square))
            line+=$REPLY
        done
        picture+=("$line")
    done
}

# Describes the squares of picture: how many, which types, which columns.
square_count=0
square_types=
square_columns=
survey_squares() {
    local row column mark
    square_count=0
    square_types=
    square_columns=
    for row in "${picture[@]}"; do
        for ((column = 0; column < ${#row}; column++)); do
            mark=${row:column:1}
            if [ "$mark" != . ]; then
                square_count=$((square_count + 1))
                [[ $square_types == *"$mark"* ]] || square_types+=$mark
                [[ " $square_columns " == *" $column "* ]] || square_columns+=" $column"
            fi
        done
    done
    square_columns=${square_columns# }
}

# Whether picture holds exactly one piece: four squares of one piece type.
one_piece_shows() {
    survey_squares
    [ $square_count -eq 4 ] && [[ $square_types =~ ^[0-6]$ ]]
}

# Whether every column after the first argument is one of the first argument's.
columns_within() {
    local allowed=" $1 " column
    shift
    for column; do
        [[ $allowed == *" $column "* ]] || return 1
    done
}

show_picture() {
    printf '    %s\n' "${picture[@]}"
}

frame_mismatches() {
    local entry x y colour mismatches=
    for entry in "$@"; do
        read -r x y colour <<<"$entry"
        pixel_at "$x" "$y"
        [ "$REPLY" = "$colour" ] || mismatches+=" ($x,$y) is $REPLY, not $colour;"
    done
    REPLY=$mismatches
}

# [XVFB SCREEN OPTION]...: one 1024 x 768 screen when none are given. The
# server is kept from resetting as its last client leaves: a program started
# just as the one before it ends would otherwise be cut off by the reset and
# find no display.
start_screen() {
    local screens=("$@")
    if [ ${#screens[@]} -eq 0 ]; then screens=(-screen 0 1024x768x24); fi
    : >"$out/display"
    Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3>"$out/display" >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if ! wait_until 30 test -s "$out/display"; then
        fail "Xvfb starts" "no display after 30 s, see $out/xvfb.log"
        return 1
    fi
    display=:$(head -n 1 "$out/display")
}

# The board as a new game shows it: the frames, the preview piece, and the
# falling piece near the top, still in the spawn columns.
new_game_shows() {
    shoot 2-new-game.png && load_client 2-new-game.png || return 1
    read_squares $preview_left $preview_top 4 4
    one_piece_shows || return 1
    read_squares $well_left $well_top $well_columns $well_rows
    one_piece_shows && columns_within "$spawn_columns" $square_columns
}

check_new_game() {
    if wait_until 10 new_game_shows; then
        pass "the falling piece shows in the spawn columns in its palette colour"
    else
        fail "the falling piece shows in the spawn columns in its palette colour" \
            "the well shows $square_count squares of types '$square_types' in columns $square_columns:"
        show_picture
    fi
    read_squares $preview_left $preview_top 4 4
    if one_piece_shows; then
        pass "the preview piece shows in its box in its palette colour"
    else
        fail "the preview piece shows in its box in its palette colour" "the box shows:"
        show_picture
    fi
    frame_mismatches "${well_frame_pixels[@]}"
    expect "the well frame is drawn" "" "$REPLY"
    frame_mismatches "${preview_frame_pixels[@]}"
    expect "the preview frame is drawn" "" "$REPLY"
}

# The well as text, from a fresh screenshot; empty when the shot failed.
well_now() {
    REPLY=
    shoot "$1" && load_client "$1" || return 1
    read_squares $well_left $well_top $well_columns $well_rows
    REPLY=$(printf '%s\n' "${picture[@]}")
}

well_stands_still() {
    local before
    well_now 3-paused.png
    before=$REPLY
    sleep 1
    well_now 3-paused.png
    [ -n "$REPLY" ] && [ "$REPLY" = "$before" ] && [[ $REPLY != *'?'* ]]
}

frozen_count=0
auto_play_has_locked_squares() {
    well_now 4-auto-play.png || return 1
    survey_squares
    [[ ${picture[well_rows - 1]} =~ [0-6] ]] && [ $square_count -ge $((frozen_count + 4)) ]
}

# Pause stops the timer, so the falling piece stands still; F3 then starts the
# timer at the automatic interval without clearing the pause, so pieces moving
# and locking again can only come from automatic play.
check_keys() {
    press Pause
    if ! wait_until 15 well_stands_still; then
        fail "Pause stops the falling piece" "the well keeps changing"
        return 1
    fi
    pass "Pause stops the falling piece"
    survey_squares
    frozen_count=$square_count
    press F3
    if wait_until 30 auto_play_has_locked_squares; then
        pass "F3 starts automatic play: squares lock at the bottom of the well"
    else
        fail "F3 starts automatic play: squares lock at the bottom of the well" "the well shows:"
        show_picture
    fi
}

game_has_ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}

# After the main window was closed: the program ends, with exit code 0.
check_program_ends() {
    if ! wait_until 20 game_has_ended; then
        fail "the program ends when its window is closed" "it still runs after 20 s"
        return 1
    fi
    wait "$game_pid"
    local status=$?
    game_pid=
    expect "the program ends with exit code 0" 0 "$status"
}
