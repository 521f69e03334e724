#!/usr/bin/env bash
# The native desktop program on a screen of its own (Xvfb, 1024 x 768, no
# window manager, so each window is an X window the size of its client area):
# the help box first, with the main window hidden; what each window tells the
# X server, its caption, class, style and icon; the main window's place and
# picture; keys; the game-over box; F1's box centred on the screen with the
# main window moved away; Alt+F4 ending the program with exit code 0. Then
# the program's test build: the window on the screen shows the layer's own
# surface pixel for pixel, and an X error read as SDL ends goes to the
# program's handler. Then replays: a game recorded with --record and
# replayed with --replay at twice its speed, its boxes showing as they did
# and the keys typed in it ignored, to the same last picture; Alt+F4 stopping
# a replay; every journal of tests/replay/, whatever host recorded it (the
# headless layer, the desktop, the page), replayed to the picture kept with
# it; the long-gap journal at its own pace in seconds; a journal taken over
# and played on, whose journal replays whole; a journal that cannot be
# written in full said at the game's end. Then
# screens of other sizes and two screens: the help box and the main window
# centred on the primary display each time. Then scales (scale_checks.sh),
# two heads side by side and keyboard layouts (two_heads_checks.sh), and
# Wayland (wayland_checks.sh). Last, an X error and the display's end each
# end the test build in one line with exit code 1.
#
# With --openbox the same runs under a window manager, Debian's openbox, which
# frames the windows; then also the frame's place, the actions the window
# manager allows each window, a box transient for the main window, its close
# button answering it, keys in the disabled main window still answering it,
# and the main window's close button doing nothing while it is open; and a
# stress run of boxes opened and answered as fast as keys come. Then full
# screen under openbox, xfwm4 and mutter (full_screen_checks.sh), and
# mutter's word on how the program activates its windows
# (activation_checks.sh). The replays of tests/replay/, the journal cut by
# its size limit, scales, two heads, layouts and Wayland run only without it.
#   tests/desktop/run.sh [--openbox] [BUILD_DIR]    BUILD_DIR: the linux preset's build, build/linux by default
# Screenshots for a person to look at go to BUILD_DIR/desktop-test/*.png, or
# BUILD_DIR/desktop-test/openbox/*.png.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
window_manager=
if [ "${1:-}" = --openbox ]; then
    window_manager=openbox
    shift
fi
build=$(realpath -m "${1:-$repo/build/linux}")
program=$build/qxstakko
snapshot_program=$build/tests/desktop/qxstakko_snapshot
out=$build/desktop-test${window_manager:+/$window_manager}
source "$repo/tests/support/game_screen.sh"
source "$here/window_checks.sh"
source "$here/placement_checks.sh"
source "$here/icon_checks.sh"
source "$here/x_server_checks.sh"
source "$here/replay_checks.sh"
source "$here/scale_checks.sh"
source "$here/full_screen_checks.sh"
source "$here/activation_checks.sh"
source "$here/two_heads_checks.sh"
source "$here/wayland_checks.sh"

layer_surface=$out/layer-surface.png
# SDL asks the session bus about input methods; with none named, D-Bus would
# start a bus of its own for the X display, which outlives the test. The
# window managers' sessions name theirs.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/qxstakko-test-bus

wm_pid=
end_test_processes() {
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null; fi
    wm_pid=
    end_started_processes
    xvfb_pid=
}
trap end_test_processes EXIT

# Left, top, width and height of an X window on the screen.
window_geometry() {
    xwininfo -display "$display" -id "$1" |
        awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
             END {print x, y, w, h}'
}

# PROGRAM [NAME=VALUE]... [--scale N]: the program on the test's screen.
launch() {
    local started=$1 settings=()
    shift
    while [ $# -gt 0 ] && [[ $1 == *=* ]]; do
        settings+=("$1")
        shift
    done
    env DISPLAY="$display" "${settings[@]}" "$started" "$@" >>"$out/game.log" 2>&1 &
    game_pid=$!
}

check_help_box() {
    check_help_box_shows "the help box captioned 帮助 appears" wait_until 20 help_box_shows || return 1
    expect "the main window is still hidden while the help box is open" "" "$(windows_titled Qx_Stakko)"
    check_identity "the help box" "$help_box" 帮助 "$window_class"
    check_box_style "the help box" "$help_box"
    expect "the help box is transient for nothing while its owner is hidden" "WM_TRANSIENT_FOR:  not found." \
        "$(window_property "$help_box" WM_TRANSIENT_FOR)"
    check_box_centred "the help box" "$help_box"
    check_icon "the help box" "$help_box"
}

# The Motif hints' functions and decorations, as xprop prints them: flags
# (functions and decorations given), functions, decorations.
main_window_motif="_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x2c, 0x3a, 0x0, 0x0"  # move, minimize, close; border, title, menu, minimize
box_motif="_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a, 0x0, 0x0"          # move, close; border, title, menu

# A box is a modal dialog that asks for a close button only; under a window
# manager, the actions it allows hold no maximizing or resizing.
check_box_style() {
    expect "$1 is a dialog" "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG" \
        "$(window_property "$2" _NET_WM_WINDOW_TYPE)"
    expect "$1 is modal" "_NET_WM_STATE(ATOM) = _NET_WM_STATE_MODAL" "$(window_property "$2" _NET_WM_STATE)"
    expect "$1 asks for a close button only" "$box_motif" "$(window_property "$2" _MOTIF_WM_HINTS)"
    if [ -n "$window_manager" ]; then check_allowed_actions "$1" "$2"; fi
}

# The actions the window manager allows: closing and moving, no maximizing or resizing.
check_allowed_actions() {
    local actions
    actions=$(window_property "$2" _NET_WM_ALLOWED_ACTIONS)
    if [[ $actions == *_NET_WM_ACTION_CLOSE* && $actions == *_NET_WM_ACTION_MOVE* &&
        $actions != *_NET_WM_ACTION_MAXIMIZE* && $actions != *_NET_WM_ACTION_RESIZE* ]]; then
        pass "$1 can be closed and moved, not maximized or resized"
    else
        fail "$1 can be closed and moved, not maximized or resized" "$actions"
    fi
}

# Answers the help box; takes the client area's place from the main window.
check_main_window() {
    answer_help_box wait_until 5 main_window_shows || return 1
    read -r client_x client_y client_width client_height <<<"$(window_geometry "$main_window")"
    expect_main_window_place
    expect "the main window's client area stands centred on the ${primary_width} x ${primary_height} primary display" \
        "$expected_client" "$client_x $client_y $client_width $client_height"
    [ "$client_width" -ge 499 ] && [ "$client_height" -ge 550 ]
}

# The frame's left, right, top and bottom widths, which the window manager sets.
frame_extents() {
    window_property "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p'
}

# The main window as the program styled it: its caption and class, and a
# minimize button without maximize button or sizing border. Framed, the frame
# stands centred where the program centred its outer rectangle.
check_main_window_style() {
    check_identity "the main window" "$main_window" Qx_Stakko "$window_class"
    expect "the main window asks for a minimize button, no maximize button and no sizing border" \
        "$main_window_motif" "$(window_property "$main_window" _MOTIF_WM_HINTS)"
    [ -n "$window_manager" ] || return 0
    check_allowed_actions "the main window" "$main_window"
    if [[ $(window_property "$main_window" _NET_WM_ALLOWED_ACTIONS) == *_NET_WM_ACTION_MINIMIZE* ]]; then
        pass "the main window can be minimized"
    else
        fail "the main window can be minimized"
    fi
    check_frame_centred
}

check_frame_centred() {
    local left right top bottom
    read -r left right top bottom <<<"$(frame_extents "$main_window")"
    if [ -z "$bottom" ]; then
        fail "the window manager frames the main window" "no _NET_FRAME_EXTENTS"
        return 1
    fi
    expect "the main window's frame is centred where the program centred its outer rectangle (twice its centre)" \
        "$expected_double_centre" \
        "$((2 * (client_x - left) + left + client_width + right)) $((2 * (client_y - top) + top + client_height + bottom))"
}

# Clicks the close button at the right end of a framed window's title bar,
# as wide as the title bar is high.
click_close_button() {
    local x y width height left right top bottom
    read -r x y width height <<<"$(window_geometry "$1")"
    read -r left right top bottom <<<"$(frame_extents "$1")"
    timeout 20 env DISPLAY="$display" xdotool mousemove $((x + width + right - top / 2 - 1)) $((y - top / 2)) click 1 \
        2>>"$out/xdotool.log"
}

box_is_gone() {
    [ -z "$(windows_titled 帮助)" ]
}

# Whether the window manager stacks the box above the main window: its list
# of the windows it manages runs from the bottom up.
box_above_main_window() {
    local stacking main_id box_id
    stacking=$(xprop -display "$display" -root _NET_CLIENT_LIST_STACKING 2>/dev/null)
    main_id=$(printf '0x%x' "$main_window")
    box_id=$(printf '0x%x' "$help_box")
    [[ $stacking == *"$main_id"*"$box_id"* ]]
}

# F1 opens the help box again, owned by the shown main window: transient for
# it and stacked above it. Its close button, Alt+F4 and keys typed in the
# disabled main window answer it; the main window's close button does nothing
# while it is open.
check_owned_box() {
    local main_id
    press F1
    if ! wait_until 10 help_box_shows; then
        fail "F1 opens the help box over the main window"
        return 1
    fi
    shoot 6-owned-box.png
    main_id=$(printf '0x%x' "$main_window")
    expect "the owned box is transient for the main window" "WM_TRANSIENT_FOR(WINDOW): window id # $main_id" \
        "$(window_property "$help_box" WM_TRANSIENT_FOR)"
    check_box_style "the owned box" "$help_box"
    click_close_button "$main_window"
    sleep 1
    if help_box_shows && main_window_shows; then
        pass "the main window's close button does nothing while a box is open"
    else
        fail "the main window's close button does nothing while a box is open"
        shoot 6-main-window-closed.png
        return 1
    fi
    if box_above_main_window; then
        pass "the owned box stays above the main window, its close button clicked"
    else
        fail "the owned box stays above the main window, its close button clicked" \
            "$(xprop -display "$display" -root _NET_CLIENT_LIST_STACKING)"
    fi
    click_close_button "$help_box"
    if wait_until 5 box_is_gone && main_window_shows; then
        pass "the box's close button answers it"
    else
        fail "the box's close button answers it"
        shoot 6-box-not-closed.png
        return 1
    fi
    press F1
    wait_until 10 help_box_shows || return 1
    press alt+F4
    if wait_until 5 box_is_gone && main_window_shows; then
        pass "the window manager's Alt+F4 answers the box and leaves the main window"
    else
        fail "the window manager's Alt+F4 answers the box and leaves the main window"
        return 1
    fi
    press F1
    wait_until 10 help_box_shows || return 1
    timeout 20 env DISPLAY="$display" xdotool windowfocus --sync "$main_window" 2>>"$out/xdotool.log"
    press Return
    if wait_until 5 box_is_gone; then
        pass "Return typed in the disabled main window answers the box"
    else
        fail "Return typed in the disabled main window answers the box"
    fi
}

# [NAME]: the window manager NAME, openbox unless told, manages the screen;
# xfwm4 and mutter each in a D-Bus session of its own, which ends with it.
# Its pid is kept to end it, its output in $out/NAME.log.
manager=
start_window_manager() {
    manager=${1:-openbox}
    local command=(openbox --sm-disable)
    case $manager in
        xfwm4) command=(xfwm4 --compositor=off --sm-client-disable) ;;
        mutter) command=(mutter --x11 --sm-disable) ;;
    esac
    if [ "$manager" = openbox ]; then
        env DISPLAY="$display" "${command[@]}" >"$out/$manager.log" 2>&1 &
        wm_pid=$!
    else
        : >"$out/$manager.pid"
        env DISPLAY="$display" dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' "$out/$manager.pid" \
            "${command[@]}" >"$out/$manager.log" 2>&1 &
        wait_until 10 test -s "$out/$manager.pid"
        wm_pid=$(cat "$out/$manager.pid")
    fi
    if ! wait_until 20 window_manager_runs; then
        fail "$manager manages the screen" "see $out/$manager.log"
        return 1
    fi
}

window_manager_runs() {
    xprop -display "$display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# The game-over box: a dialog of the program's class with an empty caption.
game_over_box=
game_over_box_shows() {
    local window
    for window in $(env DISPLAY="$display" xdotool search --onlyvisible --class "^$window_class\$" 2>/dev/null); do
        if [[ $(window_property "$window" _NET_WM_NAME) =~ ^_NET_WM_NAME\(UTF8_STRING\)\ =\ *$ ]]; then
            game_over_box=$window
            return 0
        fi
    done
    return 1
}

# Rows pushed in at the bottom until the stack tops out end the game: the
# game-over box shows, a box as the help box is, and Return answers it. Out of
# the automatic play and the pause that check_keys left, so that the
# autoplayer's notice of no place for a piece does not come first, each
# falling piece is dropped onto the rows.
check_game_over_box() {
    local pushes
    press F3
    press Pause
    for ((pushes = 0; pushes < 40; pushes++)); do
        press Insert
        press i
        if game_over_box_shows; then break; fi
    done
    if ! wait_until 10 game_over_box_shows; then
        fail "rows pushed in until the stack tops out end the game" "no game-over box, see $out/game.log"
        shoot 4-no-game-over-box.png
        return 1
    fi
    pass "rows pushed in until the stack tops out end the game with the game-over box"
    shoot 4-game-over-box.png
    check_box_style "the game-over box" "$game_over_box"
    check_box_centred "the game-over box" "$game_over_box"
    check_icon "the game-over box" "$game_over_box"
    press Return
    if wait_until 5 eval '! game_over_box_shows' && main_window_shows; then
        pass "Return answers the game-over box and leaves the main window"
    else
        fail "Return answers the game-over box and leaves the main window"
        return 1
    fi
}

# The main window moved away from the centre, F1's box still stands centred
# on the screen, the monitor the main window is on.
check_box_after_move() {
    timeout 20 env DISPLAY="$display" xdotool windowmove "$main_window" 20 30 2>>"$out/xdotool.log"
    sleep 0.5
    press F1
    if ! wait_until 10 help_box_shows; then
        fail "F1 opens the help box over the moved main window"
        return 1
    fi
    check_box_centred "F1's box, the main window moved to the screen's corner," "$help_box"
    press Return
    wait_until 5 box_is_gone || fail "Return answers the box over the moved main window"
}

check_close() {
    press alt+F4
    check_program_ends
}

# The test build writes the layer's surface on F12. Paused, the picture stands
# still, so the screenshot after it shows the same moment.
check_pixel_identity() {
    launch "$snapshot_program" QX_SNAPSHOT="$layer_surface"
    wait_until 20 help_box_shows && check_main_window || {
        fail "the test build shows its main window" "see $out/game.log"
        return 1
    }
    press Pause
    if ! wait_until 15 well_stands_still; then
        fail "the test build pauses" "the well keeps changing"
        return 1
    fi
    press F12
    if ! wait_until 10 test -s "$layer_surface"; then
        fail "the test build writes the layer's surface on F12" "no $layer_surface, see $out/game.log"
        return 1
    fi
    shoot 5-screen-and-surface.png
    convert "$out/5-screen-and-surface.png" -crop "${client_width}x${client_height}+${client_x}+${client_y}" +repage \
        "$out/5-client-area.png"
    expect "the window on the screen shows the layer's surface pixel for pixel (pixels that differ)" 0 \
        "$(compare -metric AE "$out/5-client-area.png" "$layer_surface" null: 2>&1)"
    press alt+F4
    check_program_ends
}

for file in "$program" "$snapshot_program"; do
    if [ ! -x "$file" ]; then
        fail "the linux preset is built" "$file is missing: cmake --preset linux && cmake --build --preset linux"
        summary
    fi
done
read_app_id "$build" || summary
window_class=$(startup_class "$desktop_entry")
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
read_expected_icon
if start_screen && { [ -z "$window_manager" ] || start_window_manager; } && read_primary_display; then
    launch "$program"
    if check_help_box && check_main_window; then
        check_main_window_style
        check_icon "the main window" "$main_window"
        check_new_game && check_keys && check_game_over_box
        if [ -n "$window_manager" ]; then check_owned_box; fi
        check_box_after_move
    fi
    if [ -n "$game_pid" ]; then check_close; fi
    check_pixel_identity
    check_errors_after_the_end
    check_record_and_replay && check_replay_stops
    # What a window manager plays no part in, once.
    if [ -z "$window_manager" ]; then
        check_corpus_replays
        check_long_gap_in_real_time
        check_take_over
        check_record_write_fails
    fi
fi
for screen in "${other_screens[@]}"; do
    IFS='|' read -r name options <<<"$screen"
    read -ra options <<<"$options"
    check_centred_on "$name" "${options[@]}"
done
if [ -n "$window_manager" ]; then
    end_test_processes
    start_screen && start_window_manager && read_primary_display && check_box_stress
    # Full screen under each window manager, on a screen where the picture
    # fits twice; mutter's word on the activations.
    for other in openbox xfwm4 mutter; do
        end_test_processes
        echo "--- full screen under $other: 1280 x 1200"
        start_screen -screen 0 1280x1200x24 && start_window_manager "$other" && read_primary_display && check_full_screen
    done
    check_activation_stamps
else
    check_scales
    check_two_heads
    check_wayland
fi
end_test_processes
if start_screen; then
    check_x_error
    check_display_lost
fi
echo "screenshots: $out/*.png"
summary
