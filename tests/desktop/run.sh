#!/usr/bin/env bash
# The native desktop program on a screen of its own (Xvfb, 1024 x 768, no
# window manager, so each window is an X window the size of its client area):
# the help box first, with the main window hidden; the main window's place,
# icon and picture; keys; Alt+F4 ending the program with exit code 0. Then the
# program's test build: the window on the screen shows the layer's own surface
# pixel for pixel.
#   tests/desktop/run.sh [BUILD_DIR]    BUILD_DIR: the linux preset's build, build/linux by default
# Screenshots for a person to look at go to BUILD_DIR/desktop-test/*.png.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/linux}")
program=$build/qxstakko
snapshot_program=$build/tests/desktop/qxstakko_snapshot
out=$build/desktop-test
source "$repo/tests/support/game_screen.sh"

# The client area on the 1024 x 768 screen: left, top, width, height. The
# program puts its outer rectangle at 264, 99; the frame takes 3 px at the
# sides and 22 px above.
expected_client="267 121 499 550"
layer_surface=$out/layer-surface.png

trap end_started_processes EXIT

help_box_shows() {
    [ -n "$(windows_titled 帮助)" ]
}

main_window=
main_window_shows() {
    main_window=$(windows_titled Qx_Stakko)
    [ -n "$main_window" ]
}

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
    if ! wait_until 20 help_box_shows; then
        fail "the help box captioned 帮助 appears" "see $out/game.log"
        shoot 1-no-help-box.png
        return 1
    fi
    pass "the help box captioned 帮助 appears"
    shoot 1-help-box.png
    expect "the main window is still hidden while the help box is open" "" "$(windows_titled Qx_Stakko)"
}

# Answers the help box; takes the client area's place from the main window.
check_main_window() {
    answer_help_box wait_until 5 main_window_shows || return 1
    read -r client_x client_y client_width client_height <<<"$(window_geometry "$main_window")"
    expect "the main window's client area stands at 267, 121 and measures 499 x 550" "$expected_client" \
        "$client_x $client_y $client_width $client_height"
    [ "$client_width" -ge 499 ] && [ "$client_height" -ge 550 ]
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
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
if start_screen; then
    launch "$program"
    if check_help_box && check_main_window; then
        check_icon
        check_new_game && check_keys
    fi
    if [ -n "$game_pid" ]; then check_close; fi
    check_pixel_identity
fi
echo "screenshots: $out/*.png"
summary
