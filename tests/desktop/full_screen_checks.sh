# shellcheck shell=bash
# Sourced by tests/desktop/run.sh: full screen, asked for by the window
# manager's own window menu (as a pager asks: tests/desktop/full_screen_request)
# and by F11, under the window manager running. Whatever size the window
# manager gives the window, the picture keeps changing in automatic play and
# stands centred at the largest whole scale that fits, on black. F11 makes
# the window as large as the screen and, again, as it was. Each window
# manager's answer is printed.

# WINDOW on|off: the window manager asked, as by its window menu.
ask_for_full_screen() {
    env DISPLAY="$display" "$build/tests/desktop/full_screen_request" "$@" ||
        fail "the window manager is asked for full screen $2"
}

# The main window's size, as "W x H".
main_window_size() {
    read -r _ _ client_width client_height <<<"$(window_geometry "$main_window")"
    echo "$client_width x $client_height"
}

# Whether the main window's size has changed from $1.
size_changed_from() {
    [ "$(main_window_size)" != "$1" ]
}

# WHAT: in automatic play the picture changes, and it stands centred at the
# whole scale the window's size gives, its margins black, the layer's surface
# pixel for pixel. Leaves the game paused as it found it running.
check_picture_fills() {
    local x y factor origin_x origin_y before after
    read -r x y client_width client_height <<<"$(window_geometry "$main_window")"
    factor=$((client_width / 499 < client_height / 550 ? client_width / 499 : client_height / 550))
    ((factor >= 1)) || factor=1
    origin_x=$((x + (client_width - 499 * factor) / 2))
    origin_y=$((y + (client_height - 550 * factor) / 2))
    shoot "12-$1-a.png"
    sleep 0.7
    shoot "12-$1-b.png"
    before=$(convert "$out/12-$1-a.png" -crop "$((499 * factor))x$((550 * factor))+$origin_x+$origin_y" +repage \
        rgb:- | md5sum)
    after=$(convert "$out/12-$1-b.png" -crop "$((499 * factor))x$((550 * factor))+$origin_x+$origin_y" +repage \
        rgb:- | md5sum)
    if [ "$before" != "$after" ]; then
        pass "$manager, $1: the picture keeps changing in automatic play"
    else
        fail "$manager, $1: the picture keeps changing in automatic play" "see $out/12-$1-*.png"
    fi
    if ! pause_and_snapshot "12-$1.png"; then
        fail "$manager, $1: the test build writes the layer's surface on F12"
        return 1
    fi
    expect "$manager, $1: the $client_width x $client_height window shows the picture at ${factor}x, centred (pixels that differ)" \
        0 "$(pixels_differing_once_shown "12-$1.png" "$factor" "$origin_x" "$origin_y")"
    if ((client_width > 499 * factor || client_height > 550 * factor)); then
        expect "$manager, $1: the window's corner beside the picture is black" "0,0,0" \
            "$(convert "$out/12-$1.png" -crop "1x1+$((x + client_width - 1))+$((y + client_height - 1))" -depth 8 rgb:- |
                od -An -tu1 | awk '{print $1 "," $2 "," $3}')"
    fi
    press Pause
    answers+=("$1: $client_width x $client_height, the picture at ${factor}x")
}

# The window manager's full screen, then F11's, from the window as the game
# made it, 499 x 550 at its place.
check_full_screen() {
    local placed answers=()
    launch "$snapshot_program" QX_SNAPSHOT="$layer_surface"
    if ! { wait_until 20 help_box_shows && answer_help_box wait_until 5 main_window_shows; }; then
        fail "$manager: the test build shows its main window" "see $out/game.log"
        return 1
    fi
    placed=$(window_geometry "$main_window")
    # Automatic play at its first pace, 100 ms a move, changes the picture
    # between two shots; any faster, it would load a small machine that the
    # compositing window managers then answer slowly on.
    press F3
    ask_for_full_screen "$main_window" on
    wait_until 3 size_changed_from "499 x 550"
    check_picture_fills "full screen from the window menu"
    ask_for_full_screen "$main_window" off
    wait_until 3 eval '[ "$(main_window_size)" = "499 x 550" ]'
    press F11
    wait_until 10 size_changed_from "499 x 550"
    expect "$manager: F11 makes the window as large as the screen" "$primary_width x $primary_height" \
        "$(main_window_size)"
    check_picture_fills "F11"
    press F11
    wait_until 10 eval '[ "$(main_window_size)" = "499 x 550" ]'
    expect "$manager: F11 again puts the window back as it was" "$placed" "$(window_geometry "$main_window")"
    printf '%s answers full screen: %s\n' "$manager" "$(printf '%s; ' "${answers[@]}")"
    press alt+F4
    check_program_ends
}
