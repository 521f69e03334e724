# shellcheck shell=bash
# Sourced by tests/desktop/run.sh and tests/replay/make_desktop_journal.sh,
# after tests/support/game_screen.sh, window_checks.sh and x_server_checks.sh:
# games recorded on the desktop with xdotool's keys, journals replayed in its
# window, and one taken over there.

# How long each box of a recorded game stays open, so that a replay at twice
# the speed shows it for long enough to be seen.
box_hold=0.8
replay_speed=2

# PROGRAM JOURNAL LOG: a short game played by xdotool's keys and recorded: the
# help box answered, a few moves, the help box opened mid-play and answered,
# rows pushed in until the game is over, its box answered, F2 and a few moves
# of the new game, then Alt+F4. The program's output goes to LOG. A check
# that fails when the program does not end with exit code 0.
play_recorded_game() {
    local pushes key
    env DISPLAY="$display" "$1" --record "$2" >"$3" 2>&1 &
    game_pid=$!
    if ! wait_until 20 help_box_shows; then
        fail "the recorded game shows its help box" "see $3"
        return 1
    fi
    sleep "$box_hold"
    answer_help_box wait_until 5 main_window_shows || return 1
    for key in s s i f y i F1; do press "$key"; done
    wait_until 10 help_box_shows && sleep "$box_hold"
    press Return
    wait_until 5 eval '! help_box_shows'
    for ((pushes = 0; pushes < 40; pushes++)); do
        press Insert
        press i
        if box_shows; then break; fi
    done
    wait_until 10 box_shows && sleep "$box_hold"
    press Return
    wait_until 5 eval '! box_shows'
    for key in F2 f i; do press "$key"; done
    press alt+F4
    check_program_ends
}

# The digest of the main window's last picture that the test build printed in LOG.
final_frame() {
    sed -n 's/^qxstakko_snapshot: final frame: //p' "$1" | tail -n 1
}

# The program's boxes seen while it runs, each a window of its own; as soon
# as the main window shows, keys of every kind are typed in it and it is
# clicked in the well, none of which a replay takes, while the watch goes on.
boxes_seen=0
watch_replay() {
    local deadline=$((SECONDS + 60)) seen=" " typist=
    while ! game_has_ended && ((SECONDS < deadline)); do
        if box_shows && [[ $seen != *" $REPLY "* ]]; then seen+="$REPLY "; fi
        if [ -z "$typist" ] && main_window_shows; then
            {
                timeout 20 env DISPLAY="$display" xdotool key --delay 20 i F2 Insert Insert Return Escape space F3
                timeout 20 env DISPLAY="$display" xdotool mousemove --window "$main_window" 200 300 click 1
            } 2>>"$out/xdotool.log" &
            typist=$!
        fi
    done
    if [ -n "$typist" ]; then wait "$typist"; fi
    read -ra seen <<<"$seen"
    boxes_seen=${#seen[@]}
}

# A game recorded on the desktop replays there at twice its speed: its three
# boxes show and go as they did, the keys typed meanwhile change nothing,
# every checkpoint is met and the last picture is the one recorded.
check_record_and_replay() {
    local journal=$out/recorded.journal recorded_frame status
    play_recorded_game "$snapshot_program" "$journal" "$out/recorded.log" || return 1
    expect "the journal names the desktop as what recorded it" "host desktop" "$(sed -n 4p "$journal")"
    recorded_frame=$(final_frame "$out/recorded.log")
    env DISPLAY="$display" "$snapshot_program" --replay "$journal" --speed "$replay_speed" >"$out/replayed.log" 2>&1 &
    game_pid=$!
    watch_replay
    expect "the replay at speed $replay_speed shows its boxes as the game did: help, help, game over" 3 "$boxes_seen"
    if ! wait_until 20 game_has_ended; then
        fail "the replay ends" "it still runs, see $out/replayed.log"
        return 1
    fi
    wait "$game_pid"
    status=$?
    game_pid=
    expect "the replay ends with exit code 0" 0 "$status"
    if grep -Eq "^qxstakko: $journal: replayed to its end at line [0-9]+$" "$out/replayed.log"; then
        pass "the replay meets every checkpoint to the journal's end, the keys typed in it ignored"
    else
        fail "the replay meets every checkpoint to the journal's end, the keys typed in it ignored" \
            "$(grep -v '^qxstakko_snapshot' "$out/replayed.log")"
    fi
    expect "the replay's last picture is the recorded game's" "$recorded_frame" "$(final_frame "$out/replayed.log")"
}

# Every journal of tests/replay/, recorded on the headless layer, the desktop
# or the page, replays in the desktop's window as fast as it runs, with every
# checkpoint met, and ends on the picture kept beside it.
check_corpus_replays() {
    local journal name host log
    for journal in "$repo"/tests/replay/*.journal; do
        name=$(basename "$journal" .journal)
        host=$(sed -n 's/^host //p' "$journal" | head -n 1)
        log=$out/corpus-$name.log
        timeout 60 env DISPLAY="$display" "$snapshot_program" --replay "$journal" --speed 1000 >"$log" 2>&1
        expect "$name, recorded on the $host host, replays on the desktop: exit code" 0 "$?"
        if grep -q "^qxstakko: $journal: replayed to its end at line" "$log"; then
            pass "$name, recorded on the $host host: every checkpoint met"
        else
            fail "$name, recorded on the $host host: every checkpoint met" "$(grep -v '^qxstakko_snapshot' "$log")"
        fi
        expect "$name, recorded on the $host host: the last picture is the one kept" \
            "$(cat "${journal%.journal}.frame")" "$(final_frame "$log")"
    done
}

# Alt+F4 in a replay's window stops it at once and ends the program, exit
# code 0, naming the line where it stopped.
check_replay_stops() {
    local status
    env DISPLAY="$display" "$program" --replay "$out/recorded.journal" >"$out/stopped.log" 2>&1 &
    game_pid=$!
    if ! wait_until 20 main_window_shows; then
        fail "the replay shows the main window" "see $out/stopped.log"
        return 1
    fi
    # Again, should the key come before the window has the keyboard.
    for _ in 1 2 3; do
        press alt+F4
        if wait_until 3 game_has_ended; then break; fi
    done
    if ! game_has_ended; then
        fail "Alt+F4 stops the replay" "it still runs, see $out/stopped.log"
        return 1
    fi
    wait "$game_pid"
    status=$?
    game_pid=
    expect "Alt+F4 stops the replay: exit code" 0 "$status"
    if grep -Eq "^qxstakko: .*: stopped at line [0-9]+$" "$out/stopped.log"; then
        pass "Alt+F4 stops the replay: $(cat "$out/stopped.log")"
    else
        fail "Alt+F4 stops the replay, naming the line" "$(cat "$out/stopped.log")"
    fi
}

# A journal that cannot be written in full, its file's size limited to 1 KiB,
# leaves the game to be played on; at the end, one line says so, exit code 1.
check_record_write_fails() {
    local key
    (
        ulimit -f 1
        trap '' XFSZ
        exec env DISPLAY="$display" "$program" --record "$out/limited.journal"
    ) >>"$out/game.log" 2>"$out/one-line.err" &
    game_pid=$!
    wait_until 20 help_box_shows && answer_help_box wait_until 5 main_window_shows || return 1
    for key in s f i s f i; do press "$key"; done
    sleep 1
    if main_window_shows; then
        pass "a journal past its file's size limit leaves the game to be played on"
    else
        fail "a journal past its file's size limit leaves the game to be played on"
    fi
    press alt+F4
    check_ends_in_one_line "a journal past its file's size limit" \
        "^qxstakko: cannot write the journal $out/limited.journal: File too large; the journal stops there$"
}

# The journal with a ten-minute pause and a catch-up of 10^12 ms, a machine
# asleep for years, replays at its own pace in seconds: each long wait is cut
# to a few seconds and said in one line on stderr, and every checkpoint is
# met to the picture kept.
check_long_gap_in_real_time() {
    local journal=$repo/tests/replay/long_gap.journal log=$out/long-gap.log started=$SECONDS status
    timeout 60 env DISPLAY="$display" "$snapshot_program" --replay "$journal" --speed 1 >"$log" 2>"$out/long-gap.err"
    status=$?
    expect "the long-gap journal at speed 1 ends within the minute: exit code" 0 "$status"
    if grep -q "^qxstakko: $journal: replayed to its end at line" "$log"; then
        pass "the long-gap journal replays to its end at speed 1 in $((SECONDS - started)) s"
    else
        fail "the long-gap journal replays to its end at speed 1" "$(grep -v '^qxstakko_snapshot' "$log")"
    fi
    expect "it says each wait it cut short, in passing" \
        "qxstakko: skipped 10 min of waiting at line 23|qxstakko: skipped 32 years of waiting at line 39" \
        "$(paste -sd '|' "$out/long-gap.err")"
    expect "its last picture is the one kept" "$(cat "${journal%.journal}.frame")" "$(final_frame "$log")"
}

# A corpus journal taken over at line 30 is the player's game from the idle
# call after it: keys play it and Alt+F4 ends it, exit code 0. Its journal
# names where it came from, holds the keys, and replays whole to the picture
# the game ended on.
check_take_over() {
    local journal=$repo/tests/replay/game_over_f2.journal taken=$out/taken-over.journal log=$out/taken-over.log key
    rm -f "$taken"
    env DISPLAY="$display" "$snapshot_program" --replay "$journal" --from 30 --play --record "$taken" >"$log" 2>&1 &
    game_pid=$!
    if ! wait_until 20 main_window_shows; then
        fail "the game taken over shows its window" "see $log"
        return 1
    fi
    for key in s s y i f i; do press "$key"; done
    sleep 0.5
    press alt+F4
    check_program_ends
    if grep -q "^qxstakko: $journal: taken over at line 31$" "$log"; then
        pass "the program says where it took the replay over"
    else
        fail "the program says where it took the replay over" "$(grep -v '^qxstakko_snapshot' "$log")"
    fi
    expect "its journal names the journal and line it came from" \
        'taken over from "game_over_f2.journal" at line 31' "$(sed -n 5p "$taken")"
    expect "its journal keeps the replay's lines before line 31" "$(sed -n '5,30p' "$journal")" \
        "$(sed -n '6,31p' "$taken")"
    if tail -n +32 "$taken" | grep -q '^idle key S'; then
        pass "the player's keys reached the game taken over"
    else
        fail "the player's keys reached the game taken over" "no key S after line 31 of $taken"
    fi
    timeout 60 env DISPLAY="$display" "$snapshot_program" --replay "$taken" --speed 1000 >"$out/taken-replayed.log" 2>&1
    expect "the game taken over replays: exit code" 0 "$?"
    if grep -q "^qxstakko: $taken: replayed to its end at line" "$out/taken-replayed.log"; then
        pass "the game taken over replays whole, every checkpoint met"
    else
        fail "the game taken over replays whole" "$(grep -v '^qxstakko_snapshot' "$out/taken-replayed.log")"
    fi
    expect "its replay's last picture is the game's" "$(final_frame "$log")" "$(final_frame "$out/taken-replayed.log")"
}
