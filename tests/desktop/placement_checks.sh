# shellcheck shell=bash
# Sourced by tests/desktop/run.sh: where the program puts its windows on the
# screens players have, computed from the screen the X server tells.

# The primary display, where SDL's display 0 is and the program centres its
# windows: the X server's first monitor (Xinerama's head 0, which RandR makes
# the primary output). Its left, top, width and height, in primary_x,
# primary_y, primary_width and primary_height.
read_primary_display() {
    read -r primary_x primary_y primary_width primary_height < <(xdpyinfo -display "$display" -ext XINERAMA |
        awk '/head #0:/ {split($3, size, "x"); split($5, at, ","); print at[1], at[2], size[1], size[2]; exit}')
    if [ -z "${primary_height:-}" ]; then
        fail "the X server tells where its first monitor is" "$(xdpyinfo -display "$display" -ext XINERAMA | tail -n 3)"
        return 1
    fi
}

# Where the program puts its main window on the primary display: its outer
# rectangle, 505 x 575, at x = (W + 5 - 500) / 2 and y = (H - 20 - 550) / 2,
# truncated toward zero as the program divides; the frame takes 3 px at the
# sides and 22 px above. Sets expected_client (left, top, width and height of
# the client area) and expected_double_centre (the outer rectangle's centre
# doubled, so that a framed window's centre compares in whole pixels).
expect_main_window_place() {
    local outer_x=$((primary_x + (primary_width + 5 - 500) / 2))
    local outer_y=$((primary_y + (primary_height - 20 - 550) / 2))
    expected_client="$((outer_x + 3)) $((outer_y + 22)) 499 550"
    expected_double_centre="$((2 * outer_x + 505)) $((2 * outer_y + 575))"
}

# WHAT WINDOW: a box stands centred on the primary display, its client area
# half the spare width and height in from the display's edges.
check_box_centred() {
    local x y width height
    read -r x y width height <<<"$(window_geometry "$2")"
    expect "$1 stands centred on the ${primary_width} x ${primary_height} primary display" \
        "$((primary_x + (primary_width - width) / 2)) $((primary_y + (primary_height - height) / 2))" "$x $y"
}

# Screens of other sizes, and two screens (Xinerama of two Xvfb screens, which
# this Xvfb stacks at the origin, the second larger than the first): NAME and
# Xvfb's screen options.
other_screens=(
    "1280x1024|-screen 0 1280x1024x24"
    "1920x1080|-screen 0 1920x1080x24"
    "two-screens|+xinerama -screen 0 1280x1024x24 -screen 1 1920x1080x24"
)

# NAME XVFB SCREEN OPTION...: on a screen of its own, the help box and then
# the main window stand centred on the primary display; framed, the frame
# stands centred where the program centred its outer rectangle.
check_centred_on() {
    local name=$1
    shift
    end_test_processes
    start_screen "$@" && { [ -z "$window_manager" ] || start_window_manager; } && read_primary_display || return 1
    echo "--- $name: $*"
    launch "$program"
    if check_help_box_shows "$name: the help box appears" wait_until 20 help_box_shows; then
        check_box_centred "$name: the help box" "$help_box"
        if check_main_window; then
            if [ -n "$window_manager" ]; then check_frame_centred; fi
            echo "$name: the client area stands at $client_x, $client_y on the $primary_width x $primary_height display"
            shoot "7-$name.png"
        fi
    fi
    check_close
}
