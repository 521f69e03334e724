# shellcheck shell=bash
# Sourced by tests/desktop/run.sh: the icon every window of the program
# gives the window manager.

# A picture as _NET_WM_ICON holds it: ", width, height" then ", 0xAARRGGBB"
# a pixel in decimal, as xprop prints it.
icon_items() {
    convert "$1" -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk -v size="$2" 'BEGIN {printf ", %d, %d", size, size} {printf ", %.0f", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3}'
}

# What a window's icon must hold: at 32 px the program's icon file, at 16, 48
# and 64 px the icon theme's pictures that the linux preset's build made.
expected_icon=
read_expected_icon() {
    local size
    expected_icon="_NET_WM_ICON=$(icon_items "$build/icons/hicolor/16x16/apps/$app_id.png" 16)"
    expected_icon+=$(icon_items "$repo/resources/qxstakko.ico" 32)
    for size in 48 64; do
        expected_icon+=$(icon_items "$build/icons/hicolor/${size}x${size}/apps/$app_id.png" "$size")
    done
    expected_icon=${expected_icon/=, /=}
}

# The sizes of the pictures an _NET_WM_ICON value holds, for a failure's message.
icon_sizes() {
    sed 's/^_NET_WM_ICON=//' <<<"$1" | tr -d ' ' | tr ',' '\n' |
        awk 'skip > 0 {skip--; next} width == "" {width = $1; next} {printf "%sx%s ", width, $1; skip = width * $1; width = ""}'
}

# WHAT WINDOW: the window manager's icon is the program's, pixel for pixel, at
# 16, 32, 48 and 64 px: for each size its width, its height, then one
# 0xAARRGGBB value a pixel.
check_icon() {
    local shown
    shown=$(xprop -display "$display" -notype -id "$2" -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON)
    if [ "$shown" = "$expected_icon" ]; then
        pass "$1's icon is the program's icon at 16, 32, 48 and 64 px, pixel for pixel"
    else
        fail "$1's icon is the program's icon at 16, 32, 48 and 64 px, pixel for pixel" \
            "it holds $(icon_sizes "$shown")(${shown:0:60}...)"
    fi
}
