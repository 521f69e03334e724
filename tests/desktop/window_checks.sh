# shellcheck shell=bash
# Sourced after tests/support/game_screen.sh by the tests that read what the
# desktop program tells the X server about its windows: the desktop test and
# the installed package's check.

# PROPERTY of WINDOW as xprop prints it, in a UTF-8 locale so that text in
# any encoding reads as characters.
window_property() {
    LC_ALL=C.UTF-8 xprop -display "$display" -id "$1" "$2" 2>/dev/null
}

# The WM_CLASS that the desktop entry's StartupWMClass asks for, name and class.
class_for() {
    echo "WM_CLASS(STRING) = \"$1\", \"$1\""
}

# WHAT WINDOW CAPTION WINDOW_CLASS: WM_NAME holds the caption as text, Latin-1
# or compound text as the characters need, and WM_CLASS the desktop entry's class.
check_identity() {
    local name
    name=$(window_property "$2" WM_NAME)
    if [[ $name =~ ^WM_NAME\((STRING|COMPOUND_TEXT)\)\ =\ \"(.*)\"$ ]] && [ "${BASH_REMATCH[2]}" = "$3" ]; then
        pass "$1: WM_NAME reads \"$3\" (${BASH_REMATCH[1]})"
    else
        fail "$1: WM_NAME reads \"$3\"" "got '$name'"
    fi
    expect "$1: WM_CLASS is the desktop entry's StartupWMClass" "$(class_for "$4")" "$(window_property "$2" WM_CLASS)"
}

# The StartupWMClass line of a desktop entry file.
startup_class() {
    sed -n 's/^StartupWMClass=//p' "$1"
}
