# shellcheck shell=bash
# Sourced by tests/desktop/run.sh: SDL_VIDEODRIVER=wayland. With no X
# display, the game plays on the Wayland compositor natively: on mutter's
# headless Wayland a journal replayed shows its boxes and ends on the picture
# kept with it; on mutter's nested Wayland, a window on an Xvfb screen that a
# screenshot can read and that passes on the keys typed there, the help box
# is answered, automatic play runs and Alt+F4 ends the game. Where an X
# display answers too, or no compositor does, the game plays on the X
# display, and says why in one line.

wayland_runtime=$out/wayland-runtime
wayland_display=qxstakko-test-wayland

# headless|nested: mutter, its own Wayland compositor and no X server of its
# own, in a D-Bus session of its own: headless with a virtual monitor, or
# nested, its one output a window on the test's X display. Its pid is the
# window manager's.
start_wayland_compositor() {
    local backend=(--headless --virtual-monitor 1280x1024) settings=(-u DISPLAY)
    if [ "$1" = nested ]; then
        backend=(--nested)
        settings=(DISPLAY="$display")
    fi
    rm -rf "$wayland_runtime"
    mkdir -m 700 "$wayland_runtime"
    : >"$out/mutter-wayland.pid"
    env "${settings[@]}" XDG_RUNTIME_DIR="$wayland_runtime" dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' \
        "$out/mutter-wayland.pid" mutter --wayland --no-x11 --wayland-display="$wayland_display" "${backend[@]}" \
        >"$out/mutter-wayland-$1.log" 2>&1 &
    wait_until 10 test -s "$out/mutter-wayland.pid"
    wm_pid=$(cat "$out/mutter-wayland.pid")
    if ! wait_until 20 test -S "$wayland_runtime/$wayland_display"; then
        fail "mutter offers a Wayland display, $1" "see $out/mutter-wayland-$1.log"
        return 1
    fi
}

# COMMAND...: the command on the compositor, with no X display.
on_wayland() {
    env -u DISPLAY XDG_RUNTIME_DIR="$wayland_runtime" WAYLAND_DISPLAY="$wayland_display" SDL_VIDEODRIVER=wayland \
        timeout 60 "$@"
}

check_wayland_replay() {
    local journal=$repo/tests/replay/boxes_mid_play.journal status
    end_test_processes
    echo "--- Wayland: mutter's headless Wayland, no X display"
    start_wayland_compositor headless || return 1
    on_wayland "$snapshot_program" --replay "$journal" --speed 1000 >"$out/wayland-replay.log" \
        2>"$out/wayland-replay.err"
    status=$?
    expect "Wayland: a journal replays on the compositor: exit code" 0 "$status"
    expect "Wayland: the replay says nothing on stderr" "" "$(cat "$out/wayland-replay.err")"
    expect "Wayland: the replay ends on the picture kept with its journal" "$(cat "${journal%.journal}.frame")" \
        "$(final_frame "$out/wayland-replay.log")"
    if grep -q "^qxstakko_snapshot: message boxes shown: .*'帮助'" "$out/wayland-replay.log"; then
        pass "Wayland: the replay showed its boxes, the help box among them"
    else
        fail "Wayland: the replay showed its boxes, the help box among them" "$(grep 'boxes shown' "$out/wayland-replay.log")"
    fi
}

# Whether a fresh screenshot shows the well's frame: thousands of pixels of its grey.
well_frame_shown() {
    shoot 13-wayland-game.png &&
        (($(convert "$out/13-wayland-game.png" -fill black +opaque 'rgb(100,100,100)' -fill white \
            -opaque 'rgb(100,100,100)' -format '%[fx:int(mean*w*h+0.5)]' info:) > 5000))
}

check_wayland_play() {
    end_test_processes
    echo "--- Wayland: mutter's nested Wayland on Xvfb, no X display for the game"
    start_screen -screen 0 1280x1024x24 || return 1
    start_wayland_compositor nested || return 1
    on_wayland "$program" --record "$out/wayland.journal" >"$out/wayland-play.log" 2>&1 &
    game_pid=$!
    local answered=
    sleep 3
    shoot 13-wayland-help-box.png
    timeout 20 env DISPLAY="$display" xdotool mousemove 500 400 2>>"$out/xdotool.log"
    # Again, should the key come before the box: the game ignores Return.
    for _ in 1 2 3; do
        press Return
        if wait_until 5 well_frame_shown; then
            answered=yes
            break
        fi
    done
    if [ -n "$answered" ]; then
        pass "Wayland: the help box answered, the main window shows the well"
    else
        fail "Wayland: the help box answered, the main window shows the well" "see $out/13-wayland-game.png"
    fi
    press F3
    sleep 2
    shoot 13-wayland-game.png
    press alt+F4
    check_program_ends
    expect "Wayland: the game says nothing on stderr" "" "$(cat "$out/wayland-play.log")"
    if grep -q "key F3" "$out/wayland.journal"; then
        pass "Wayland: F3 typed on the compositor reached the game"
    else
        fail "Wayland: F3 typed on the compositor reached the game" "see $out/wayland.journal"
    fi
}

# WHAT WAYLAND_DISPLAY: the game, asked for Wayland, plays on the X display
# instead, and says so in one line.
check_plays_on_x() {
    env DISPLAY="$display" SDL_VIDEODRIVER=wayland XDG_RUNTIME_DIR="$wayland_runtime" WAYLAND_DISPLAY="$2" \
        "$program" >>"$out/game.log" 2>"$out/plays-on-x.err" &
    game_pid=$!
    check_help_box_shows "$1: the help box shows on the X display" wait_until 20 help_box_shows &&
        answer_help_box wait_until 5 main_window_shows
    check_close
    expect "$1: one line says why the game plays on the X display" \
        "qxstakko: on Wayland the compositor places the game's boxes and its windows carry no icon of their own; the game plays on the X display $display instead (XWayland); unset DISPLAY to play on Wayland as it is" \
        "$(cat "$out/plays-on-x.err")"
}

check_wayland() {
    check_wayland_replay
    check_wayland_play
    check_plays_on_x "Wayland and an X display both" "$wayland_display"
    check_plays_on_x "Wayland asked for, no compositor" qxstakko-no-compositor
}
