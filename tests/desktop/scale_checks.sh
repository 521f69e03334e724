# shellcheck shell=bash
# Sourced by tests/desktop/run.sh: the program at a scale, on a 2560 x 1440
# screen. With --scale 2 the layer's screen is half the display each way, the
# window stands at twice the layer's place, 998 x 1100, and shows the layer's
# surface pixel for pixel, each pixel as 2 x 2; the boxes are twice as large.
# Without it, the scale is the desktop's: Xft.dpi of 192 gives 2, GDK_SCALE
# wins over it.

# The client area of the window a picture of the layer's surface shows,
# scaled by FACTOR: the pixels of the screenshot SHOT that differ from it.
pixels_differing_from_layer() {
    local shot=$1 factor=$2 x=$3 y=$4
    convert "$layer_surface" -filter point -resize "$((factor * 100))%" "$out/layer-scaled.png" &&
        convert "$out/$shot" -crop "$((499 * factor))x$((550 * factor))+$x+$y" +repage "$out/shown.png" &&
        compare -metric AE "$out/shown.png" "$out/layer-scaled.png" null: 2>&1
}

# The same, once the screen has caught up with the window: a compositing
# window manager shows the window's last picture a frame or more later, later
# still on a loaded machine, so the screen is shot again for a few seconds
# until it shows the surface.
pixels_differing_once_shown() {
    local shot=$1 factor=$2 x=$3 y=$4 differing deadline=$((SECONDS + 5))
    differing=$(pixels_differing_from_layer "$shot" "$factor" "$x" "$y")
    while [ "$differing" != 0 ] && [ $SECONDS -lt $deadline ]; do
        sleep 0.3
        shoot "$shot"
        differing=$(pixels_differing_from_layer "$shot" "$factor" "$x" "$y")
    done
    echo "$differing"
}

# The test build paused, its surface written on F12 and the screen shot:
# the well stands still between the two.
pause_and_snapshot() {
    rm -f "$layer_surface"
    press Pause
    sleep 1
    press F12
    wait_until 10 test -s "$layer_surface" && shoot "$1"
}

check_scale_two() {
    local outer_x outer_y
    launch "$snapshot_program" QX_SNAPSHOT="$layer_surface" --scale 2
    check_help_box_shows "--scale 2: the help box appears" wait_until 20 help_box_shows || return 1
    check_box_centred "--scale 2: the help box" "$help_box"
    shoot 11-scale-2-help-box.png
    answer_help_box wait_until 5 main_window_shows || return 1
    read -r client_x client_y client_width client_height <<<"$(window_geometry "$main_window")"
    # The game centres its window on the layer's screen, half the display each way.
    outer_x=$(((primary_width / 2 + 5 - 500) / 2))
    outer_y=$(((primary_height / 2 - 20 - 550) / 2))
    expect "--scale 2: the client area is 998 x 1100 at twice the game's place on the half-size screen" \
        "$((2 * (outer_x + 3))) $((2 * (outer_y + 22))) 998 1100" "$client_x $client_y $client_width $client_height"
    if pause_and_snapshot 11-scale-2.png; then
        expect "--scale 2: the window shows the layer's surface pixel for pixel, doubled (pixels that differ)" 0 \
            "$(pixels_differing_once_shown 11-scale-2.png 2 "$client_x" "$client_y")"
    else
        fail "--scale 2: the test build writes the layer's surface on F12" "see $out/game.log"
    fi
    press alt+F4
    check_program_ends
}

# RESOURCES [NAME=VALUE]... EXPECTED: the main window's size when the
# program starts with the root window's resources and the environment given.
check_desktop_scale() {
    local resources=$1 expected=${*: -1}
    local settings=("${@:2:$#-2}")
    xprop -display "$display" -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$resources"
    launch "$program" "${settings[@]}"
    if wait_until 20 help_box_shows && answer_help_box wait_until 5 main_window_shows; then
        read -r _ _ client_width client_height <<<"$(window_geometry "$main_window")"
        expect "resources '${resources//$'\n'/ }' ${settings[*]}: the main window's client area" "$expected" \
            "$client_width x $client_height"
    else
        fail "resources '$resources' ${settings[*]}: the main window shows" "see $out/game.log"
    fi
    press alt+F4
    check_program_ends
}

check_scales() {
    end_test_processes
    echo "--- scales: 2560 x 1440"
    start_screen -screen 0 2560x1440x24 && read_primary_display || return 1
    check_scale_two
    check_desktop_scale $'Xft.dpi:\t192\n' "998 x 1100"
    check_desktop_scale $'Xft.dpi:\t96\n' "499 x 550"
    check_desktop_scale $'Xft.dpi:\t192\n' GDK_SCALE=1 "499 x 550"
}
