#!/usr/bin/env bash
# The native desktop program on a screen of its own (Xvfb, 1024 x 768, no
# window manager, so each window is an X window the size of its client area):
# the help box first, with the main window hidden; what each window tells the
# X server, its caption, class and style; the main window's place, icon and
# picture; keys; Alt+F4 ending the program with exit code 0. Then the
# program's test build: the window on the screen shows the layer's own surface
# pixel for pixel.
#
# With --openbox the same runs under a window manager, Debian's openbox, which
# frames the windows; then also the frame's place, the actions the window
# manager allows each window, a box transient for the main window, its close
# button answering it, keys in the disabled main window still answering it,
# and the main window's close button doing nothing while it is open.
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

# The client area on the 1024 x 768 screen: left, top, width, height. The
# program puts its outer rectangle at 264, 99; the frame takes 3 px at the
# sides and 22 px above.
expected_client="267 121 499 550"
# The program's outer rectangle, 264, 99, 505 x 575, has its centre at
# 516.5, 386.5: twice that, so that a framed window's centre compares in
# whole pixels.
expected_double_centre="1033 773"
layer_surface=$out/layer-surface.png

wm_pid=
end_test_processes() {
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null; fi
    end_started_processes
}
trap end_test_processes EXIT

# Left, top, width and height of an X window on the screen.
window_geometry() {
    xwininfo -display "$display" -id "$1" |
        awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
             END {print x, y, w, h}'
}

# PROGRAM [NAME=VALUE]...: the program on the test's screen.
launch() {
    local started=$1
    shift
    env DISPLAY="$display" "$@" "$started" >>"$out/game.log" 2>&1 &
    game_pid=$!
}

check_help_box() {
    check_help_box_shows "the help box captioned 帮助 appears" wait_until 20 help_box_shows || return 1
    expect "the main window is still hidden while the help box is open" "" "$(windows_titled Qx_Stakko)"
    check_identity "the help box" "$help_box" 帮助 "$window_class"
    check_box_style "the help box" "$help_box"
    expect "the help box is transient for nothing while its owner is hidden" "WM_TRANSIENT_FOR:  not found." \
        "$(window_property "$help_box" WM_TRANSIENT_FOR)"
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
    expect "the main window's client area stands at 267, 121 and measures 499 x 550" "$expected_client" \
        "$client_x $client_y $client_width $client_height"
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
    local left right top bottom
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

start_window_manager() {
    env DISPLAY="$display" openbox --sm-disable >"$out/openbox.log" 2>&1 &
    wm_pid=$!
    if ! wait_until 20 window_manager_runs; then
        fail "openbox manages the screen" "see $out/openbox.log"
        return 1
    fi
}

window_manager_runs() {
    xprop -display "$display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# The window manager's icon is the program's icon file, pixel for pixel:
# width, height, then one 0xAARRGGBB value a pixel.
check_icon() {
    local shown committed
    shown=$(xprop -display "$display" -notype -id "$main_window" -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON)
    committed="_NET_WM_ICON=32, 32$(convert "$repo/resources/qxstakko.ico" -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk '{printf ", %.0f", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3}')"
    if [ "$shown" = "$committed" ]; then
        pass "the window's icon is the program's icon, pixel for pixel"
    else
        fail "the window's icon is the program's icon, pixel for pixel" "got ${shown:0:80}..."
    fi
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
if start_screen && { [ -z "$window_manager" ] || start_window_manager; }; then
    launch "$program"
    if check_help_box && check_main_window; then
        check_main_window_style
        check_icon
        check_new_game && check_keys
        if [ -n "$window_manager" ]; then check_owned_box; fi
    fi
    if [ -n "$game_pid" ]; then check_close; fi
    check_pixel_identity
fi
echo "screenshots: $out/*.png"
summary
