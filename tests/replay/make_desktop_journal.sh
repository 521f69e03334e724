#!/usr/bin/env bash
# Records the journal of tests/replay/ that the desktop program makes, and its
# final frame beside it: a short game played under Xvfb by xdotool's keys
# (tests/desktop/replay_checks.sh): the help box opened mid-play, a game over
# and F2. Run again when the game's own sources change, as the journals name
# the build that recorded them:
#   tests/replay/make_desktop_journal.sh [BUILD_DIR]    the linux preset's build, build/linux by default
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/linux}")
snapshot_program=$build/tests/desktop/qxstakko_snapshot
out=$build/desktop-journal
name=desktop_box_game_over_f2
source "$repo/tests/support/game_screen.sh"
source "$repo/tests/desktop/window_checks.sh"
source "$repo/tests/desktop/x_server_checks.sh"
source "$repo/tests/desktop/replay_checks.sh"
trap end_started_processes EXIT

if [ ! -x "$snapshot_program" ]; then
    echo "$snapshot_program is missing: cmake --preset linux && cmake --build --preset linux" >&2
    exit 1
fi
mkdir -p "$out"
read_app_id "$build" || exit 1
window_class=$(startup_class "$desktop_entry")
start_screen || exit 1
play_recorded_game "$snapshot_program" "$out/$name.journal" "$out/recorded.log" || exit 1
frame=$(final_frame "$out/recorded.log")
if [ "$failed" -ne 0 ] || [ -z "$frame" ]; then
    echo "the game was not recorded as it should be: see $out/recorded.log" >&2
    exit 1
fi
cp "$out/$name.journal" "$here/$name.journal" && echo "$frame" >"$here/$name.frame" || exit 1
echo "$name.journal: $(wc -c <"$here/$name.journal") bytes, final frame $frame"
