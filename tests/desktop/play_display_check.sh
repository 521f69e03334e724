#!/usr/bin/env bash
# scripts/play.sh asks the display whether it answers before it builds: with a
# DISPLAY where no X server listens it says so in one line on standard error
# and exits 1, and neither the native route nor the Wine route has run cmake.
# The script runs from a copy, with a PATH of a few commands whose dpkg finds
# every package installed and whose cmake only notes that it ran.
#   tests/desktop/play_display_check.sh
set -uo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tests/support/script_checks.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts" "$work/bin"
cp "$repo/scripts/play.sh" "$repo/scripts/install-packages.sh" "$work/scripts/"
for command in bash env dirname xdpyinfo; do
    ln -s "$(command -v "$command")" "$work/bin/$command"
done
printf '#!/bin/bash\n[ "$1" = -s ]\n' >"$work/bin/dpkg"
printf '#!/bin/bash\necho "cmake $*" >>"%s/cmake-ran"\n' "$work" >"$work/bin/cmake"
chmod a+x "$work/bin/dpkg" "$work/bin/cmake"

# No X server listens at display 987 on a test machine.
for route in "" --wine; do
    rm -f "$work/cmake-ran"
    name="play.sh${route:+ $route}"
    env -i PATH="$work/bin" DISPLAY=:987 "$work/scripts/play.sh" $route >"$work/stdout" 2>"$work/stderr"
    status=$?
    expect "$name on a display that does not answer exits 1" 1 "$status"
    expect "$name says so in one line" \
        "play.sh: cannot open the display :987: no X server answers there or it refuses this user; run it from a desktop session" \
        "$(cat "$work/stderr")"
    expect "$name builds nothing first" "" "$(cat "$work/cmake-ran" 2>/dev/null)"
done
summary
