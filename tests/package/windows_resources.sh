# shellcheck shell=bash
# Sourced by the Windows package's checks (check_package.sh, and the Wine
# test's setup checks): what a program file's resources say, read with
# icoutils' wrestool, without running it. Needs script_checks.sh.

windows_resources_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game_icon=$windows_resources_dir/../../resources/qxstakko.ico

# Whether the program file FILE carries the game's icon: its icon image is
# the image of resources/qxstakko.ico, which follows the icon file's
# directory, six bytes and sixteen for each image.
expect_game_icon() {
    local what=$1 file=$2 images
    images=$(od -An -tu2 -j4 -N2 "$game_icon" | tr -d ' ')
    if cmp -s <(wrestool -x --raw --type=icon "$file" 2>/dev/null) <(tail -c +$((6 + 16 * images + 1)) "$game_icon"); then
        pass "$what carries the game's icon"
    else
        fail "$what carries the game's icon" "its icon image is not the one of resources/qxstakko.ico"
    fi
}

# The version resource of FILE as "name value" lines (version_info.py).
version_fields() {
    wrestool -x --raw --type=version "$1" 2>/dev/null | "$windows_resources_dir/version_info.py"
}

# Whether the version resource of FILE holds each "name value" line given.
expect_version_fields() {
    local what=$1 file=$2 fields line missing=
    shift 2
    if ! fields=$(version_fields "$file" 2>&1); then
        fail "$what has a version resource" "$fields"
        return
    fi
    for line; do
        grep -q -x -F "$line" <<<"$fields" || missing+=" '$line';"
    done
    expect "$what's version resource holds every field expected" "" "$missing"
}
