# shellcheck shell=bash
# Sourced by tests/desktop/run.sh: the program and the X server when things
# go wrong between them: an error it cannot live with, the display gone, and
# boxes racing the keys under a window manager.

# WHAT PATTERN: the test build, started by the command before, ended with
# exit code 1 and said why in one line on stderr, matching PATTERN.
check_ends_in_one_line() {
    local lines=()
    if ! wait_until 20 game_has_ended; then
        fail "$1" "the program still runs after 20 s"
        return 1
    fi
    wait "$game_pid"
    local status=$?
    game_pid=
    mapfile -t lines <"$out/one-line.err"
    if [ "$status" -eq 1 ] && [ "${#lines[@]}" -eq 1 ] && [[ ${lines[0]} =~ $2 ]]; then
        pass "$1: exit code 1 and one line: ${lines[0]}"
    else
        fail "$1" "exit code $status, ${#lines[@]} lines: ${lines[*]}"
    fi
}

launch_for_one_line() {
    env DISPLAY="$display" "$snapshot_program" >>"$out/game.log" 2>"$out/one-line.err" &
    game_pid=$!
}

# An X error that no rule forgives ends the program in one line naming it:
# the test build asks about a window that never existed on F9.
check_x_error() {
    launch_for_one_line
    wait_until 20 help_box_shows || return 1
    press F9
    check_ends_in_one_line "an X error the program cannot live with ends it" \
        "^qxstakko: the X server refused the game's X_MapWindow on 0x[0-9a-f]+: BadWindow \(invalid Window parameter\); the game ends$"
}

# The display gone (the X server ended under the game) ends it in one line
# too. The screen is gone afterwards.
check_display_lost() {
    launch_for_one_line
    wait_until 20 help_box_shows && answer_help_box wait_until 5 main_window_shows || return 1
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    check_ends_in_one_line "the connection to the display lost ends the program" \
        "^qxstakko: the connection to the display $display was lost; the game ends$"
}

# SDL puts back, as it ends, the error handler it found as it started, and
# then closes its connections, reading what errors the server had still to
# send: the program's own handler, which the test build found as it ran, is
# still there to take them.
check_errors_after_the_end() {
    expect "X errors read as SDL closes its connections go to the program's handler" \
        "the program's handler" "$(sed -n 's/^qxstakko_snapshot: X errors after the end go to //p' "$out/game.log" | tail -n 1)"
}

# Whether a box of the program shows: a dialog of its class, whose X window
# is left in REPLY.
box_shows() {
    local window
    REPLY=
    for window in $(env DISPLAY="$display" xdotool search --onlyvisible --class "^$window_class\$" 2>/dev/null); do
        if [[ $(window_property "$window" _NET_WM_WINDOW_TYPE) == *_NET_WM_WINDOW_TYPE_DIALOG* ]]; then
            REPLY=$window
            return 0
        fi
    done
    return 1
}

# WORDS COUNT: the words repeated COUNT times, as one list of keys.
repeated() {
    local round
    for ((round = 0; round < $2; round++)); do echo -n "$1 "; done
}

stress_rounds=6
# Far fewer than the keys ask for, so a run that lost its keys cannot pass.
least_stress_closings=100

# Boxes opened and answered as fast as the keys come, racing the keys, the
# automatic play at its fastest and the window manager: help boxes by F1 and
# Return with moves between, game-over boxes by rows pushed in until the stack
# tops out, and the autoplayer's notice when it finds no place for a piece.
# The program lives through it all and ends with exit code 0 on Alt+F4 once
# the last box is answered; the test build counts the boxes it showed.
check_box_stress() {
    local round shown closings attempt
    launch "$snapshot_program"
    if ! { wait_until 20 help_box_shows && answer_help_box wait_until 5 main_window_shows; }; then
        fail "the stress run's program shows its main window" "see $out/game.log"
        return 1
    fi
    press F3
    timeout 20 env DISPLAY="$display" xdotool key --delay 5 $(repeated Page_Down 50) 2>>"$out/xdotool.log"
    for ((round = 0; round < stress_rounds; round++)); do
        timeout 60 env DISPLAY="$display" xdotool key --delay 5 $(repeated "F1 Return s F1 space f F1 Escape i" 12) \
            $(repeated "Insert i" 25) Return F1 Return Return 2>>"$out/xdotool.log"
    done
    shoot 8-stress.png
    for ((attempt = 0; attempt < 20; attempt++)); do
        if game_has_ended || ! box_shows; then break; fi
        press Return
        sleep 0.3
    done
    if game_has_ended; then
        fail "the program lives through the boxes' race with the keys and the automatic play" "see $out/game.log"
        check_program_ends
        return 1
    fi
    pass "the program lives through the boxes' race with the keys and the automatic play"
    # A game-over box may open as Alt+F4 comes, which then answers it.
    for ((attempt = 0; attempt < 5; attempt++)); do
        if box_shows; then press Return; else press alt+F4; fi
        if wait_until 3 game_has_ended; then break; fi
    done
    check_program_ends
    # By caption: the help box's, the game-over box's empty one, the notice's.
    shown=$(sed -n 's/^qxstakko_snapshot: message boxes shown: //p' "$out/game.log" | tail -n 1)
    closings=$(grep -oE '[0-9]+ ' <<<"$shown" | awk '{sum += $1} END {print sum + 0}')
    if [ "$closings" -ge "$least_stress_closings" ] && [[ $shown == *"'帮助'"* && $shown == *"''"* ]]; then
        pass "the stress run closed $closings boxes, help and game-over boxes among them ($shown)"
    else
        fail "the stress run closed at least $least_stress_closings boxes, help and game-over boxes among them" \
            "it closed $closings: $shown"
    fi
}
