# shellcheck shell=bash
# Sourced by tests/desktop/run.sh: how the program asks the window manager to
# activate its windows. Under mutter, boxes opened and answered, the main
# window taking the keyboard back each time, and never the warning mutter
# gives a client that stamps _NET_ACTIVE_WINDOW with a time of 0.

activation_rounds=8

check_activation_stamps() {
    local round warnings
    launch "$program"
    if ! { wait_until 20 help_box_shows && answer_help_box wait_until 5 main_window_shows; }; then
        fail "$manager: the program shows its main window" "see $out/game.log"
        return 1
    fi
    for ((round = 0; round < activation_rounds; round++)); do
        press F1
        wait_until 10 help_box_shows || { fail "$manager: F1 opens the help box, round $round"; return 1; }
        press Return
        wait_until 5 box_is_gone || { fail "$manager: Return answers the box, round $round"; return 1; }
    done
    press alt+F4
    check_program_ends
    warnings=$(grep -c '_NET_ACTIVE_WINDOW message with a timestamp of 0' "$out/$manager.log")
    expect "$manager: $((activation_rounds + 1)) boxes opened and answered, no warning of an activation stamped 0" \
        0 "$warnings"
}
