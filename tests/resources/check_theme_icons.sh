#!/usr/bin/env bash
# Compares each PNG of the icon theme, as the build drew it, with the picture
# drawn afresh at that size, pixel for pixel as ImageMagick decodes the PNG;
# and the 32 x 32 one with the committed icon file, so that the theme and the
# Windows program show one picture.
#   check_theme_icons.sh MAKE_ICON THEME_DIR NAME ICO_FILE
set -uo pipefail
make_icon=$1 theme=$2 name=$3 ico=$4
source "$(dirname "$0")/../../tests/support/script_checks.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rgb_of() {
    convert "$1" -depth 8 rgb:-
}

sizes=()
for folder in "$theme"/*x*/; do
    size=$(basename "$folder")
    sizes+=("${size%%x*}")
done
if [ ${#sizes[@]} -eq 0 ]; then
    fail "the build drew the theme's icons" "no size folders in $theme"
    summary
fi
for size in "${sizes[@]}"; do
    png=$theme/${size}x$size/apps/$name.png
    expect "the ${size} px PNG measures $size x $size" "$size $size" "$(identify -format '%w %h' "$png" 2>&1)"
    if ! "$make_icon" --rgb "$size" "$scratch/drawn"; then
        fail "make_icon draws the picture at $size px"
        continue
    fi
    if cmp -s <(rgb_of "$png") "$scratch/drawn"; then
        pass "the $size px PNG is the picture drawn at $size px, pixel for pixel"
    else
        fail "the $size px PNG is the picture drawn at $size px, pixel for pixel" "$png differs"
    fi
done
png=$theme/32x32/apps/$name.png
if cmp -s <(rgb_of "$png") <(rgb_of "$ico"); then
    pass "the 32 px PNG shows the icon file's picture"
else
    fail "the 32 px PNG shows the icon file's picture" "$png and $ico differ"
fi
summary
