#!/usr/bin/env bash
# Measures the native desktop program on a screen of its own (Xvfb, 1024 x 768):
#   - from start to the help box on the screen, the median of 5 runs, and the
#     Windows program's under Wine beside it when the windows preset is built;
#   - CPU while the game sits paused for 10 s, and for 10 s of automatic play
#     at 0 ms (the 10 ms timer floor);
#   - CPU while the game sits paused for 10 s with a game controller plugged
#     in (the test build's virtual one), as the host looks at it, and as SDL
#     would looking at it itself (SDL_AUTO_UPDATE_JOYSTICKS=1 in the
#     environment outweighs the host's hint);
#   - resident memory after 30 s and after 60 s of automatic play.
# With --package, the Debian package instead (cmake --build --preset linux
# --target package): its size, the time apt-get takes to install it, and the
# installed program's start to the help box, the median of 5 runs; then it is
# purged again, with whatever the install pulled in. Installing needs root, or
# sudo without a password.
# With --record, what writing the journal costs: CPU for 10 s of automatic
# play at 0 ms without --record and with it, side by side, in 5 rounds that
# take turns, so that the rounds without show the noise; and each journal's
# size.
#   bench/desktop_bench.sh [LINUX_BUILD_DIR [WINDOWS_BUILD_DIR]]   build/linux and build/windows by default
#   bench/desktop_bench.sh --package [LINUX_BUILD_DIR]
#   bench/desktop_bench.sh --record [LINUX_BUILD_DIR]
# Measures, asserts nothing; prints one line a figure. Logs go to LINUX_BUILD_DIR/desktop-bench/.
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
mode=
if [ "${1:-}" = --package ] || [ "${1:-}" = --record ]; then
    mode=${1#--}
    shift
fi
build=$(realpath -m "${1:-$repo/build/linux}")
windows_build=$(realpath -m "${2:-$repo/build/windows}")
program=$build/qxstakko
snapshot_program=$build/tests/desktop/qxstakko_snapshot
out=$build/desktop-bench
source "$repo/tests/support/game_screen.sh"
source "$repo/tests/package/apt_install.sh"
runs=5
clock_ticks=$(getconf CLK_TCK)

end_bench() {
    end_started_processes
    purge_deb "$out/apt.log"
}
trap end_bench EXIT
trap 'exit 1' INT TERM HUP

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Milliseconds from starting COMMAND... to its help box being mapped, polled
# as fast as xdotool answers (a few milliseconds a look).
start_to_help_box() {
    local started
    started=$(now_ms)
    "$@" >>"$out/game.log" 2>&1 &
    game_pid=$!
    until help_box_shows; do
        if ! kill -0 "$game_pid" 2>/dev/null || (($(now_ms) - started > 60000)); then
            echo "never"
            return
        fi
    done
    echo $(($(now_ms) - started))
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null
    game_pid=
}

median() {
    printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}

# Seconds of CPU the game has used so far: user and system time of all its threads.
cpu_seconds() {
    awk -v tick="$clock_ticks" '{printf "%.2f", ($14 + $15) / tick}' "/proc/$game_pid/stat"
}

# Percent of one core the game uses while COMMAND... runs.
cpu_percent_while() {
    local before after started
    started=$(now_ms)
    before=$(cpu_seconds)
    "$@"
    after=$(cpu_seconds)
    awk -v a="$before" -v b="$after" -v ms="$(($(now_ms) - started))" 'BEGIN {printf "%.1f", 100000 * (b - a) / ms}'
}

resident_kib() {
    awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status"
}

# LABEL PROGRAM: the program's start to its help box, run after run.
measure_native_start() {
    local times=() run
    for ((run = 0; run < runs; run++)); do
        times+=("$(start_to_help_box env DISPLAY="$display" "$2")")
    done
    echo "$1: start to help box: median $(median "${times[@]}") ms of $runs runs (${times[*]} ms)"
}

measure_start() {
    local times=() run
    measure_native_start native "$program"
    if [ ! -f "$windows_build/qxstakko.exe" ]; then
        echo "wine: start to help box: not measured, the windows preset is not built ($windows_build)"
        return
    fi
    source "$repo/tests/wine/wine_env.sh"
    qx_prepare_locale "$windows_build" && qx_use_prefix "$windows_build/wine-prefix" && qx_make_prefix || return
    times=()
    for ((run = 0; run < runs; run++)); do
        # Each run starts Wine afresh, its server included, as a player's first start does.
        "${qx_wine[@]}" wineserver -k 2>/dev/null
        times+=("$(start_to_help_box "${qx_wine[@]}" DISPLAY="$display" wine "$windows_build/qxstakko.exe")")
    done
    "${qx_wine[@]}" wineserver -k 2>/dev/null
    echo "wine: start to help box: median $(median "${times[@]}") ms of $runs runs (${times[*]} ms)"
}

# Answers each game-over box within a second while automatic play goes on, so
# that the game stands still for no longer: the box takes the keyboard when it
# opens, and the game ignores Return.
keep_playing_for() {
    local until=$((SECONDS + $1))
    while ((SECONDS < until)); do
        sleep 1
        press Return
    done
}

# [NAME=VALUE]... PROGRAM [ARGUMENT]...: the program started, its help box answered and its game paused.
start_paused() {
    env DISPLAY="$display" "$@" >>"$out/game.log" 2>&1 &
    game_pid=$!
    wait_until 20 help_box_shows && press Return && wait_until 20 main_window_shows || {
        echo "$* did not show its main window, see $out/game.log"
        return 1
    }
    press Pause
    sleep 1
}

# From a paused game, automatic play at 0 ms (Page Down to the fastest).
start_automatic_play() {
    press Pause
    press F3
    for _ in $(seq 10); do press Page_Down; done
    sleep 1
}

# Ended by signal: Alt+F4 could meet a game-over box and only answer it.
end_game() {
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null
    game_pid=
}

measure_running() {
    start_paused "$program" || return 1
    echo "native: CPU while paused for 10 s: $(cpu_percent_while sleep 10) % of a core"
    start_automatic_play
    echo "native: CPU in automatic play at 0 ms for 10 s: $(cpu_percent_while keep_playing_for 10) % of a core"
    keep_playing_for 19
    local at30
    at30=$(resident_kib)
    keep_playing_for 30
    echo "native: resident memory after 30 s and 60 s of automatic play: $at30 KiB, $(resident_kib) KiB"
    end_game
}

# LABEL [NAME=VALUE]...: CPU for 10 s while the test build sits paused with
# its virtual game controller plugged in.
measure_paused_with_pad() {
    local label=$1
    shift
    start_paused QX_VIRTUAL_PAD=1 "$@" "$snapshot_program" || return 1
    echo "native: CPU while paused for 10 s with a game controller plugged in, $label: $(cpu_percent_while sleep 10) % of a core"
    end_game
}

record_rounds=5

# ARGUMENT...: percent of a core in REPLY for 10 s of automatic play at 0 ms,
# of the program given the arguments.
cpu_in_automatic_play() {
    start_paused "$program" "$@" || return 1
    start_automatic_play
    REPLY=$(cpu_percent_while keep_playing_for 10)
    end_game
}

measure_recording() {
    local journal=$out/recorded.journal without=() with=() round
    for ((round = 1; round <= record_rounds; round++)); do
        cpu_in_automatic_play || return 1
        without+=("$REPLY")
        rm -f "$journal"
        cpu_in_automatic_play --record "$journal" || return 1
        with+=("$REPLY")
        echo "round $round: CPU in automatic play at 0 ms for 10 s: ${without[-1]} % of a core without --record," \
            "${with[-1]} % with it (its journal: $(stat -c %s "$journal") bytes)"
    done
    echo "native: CPU in automatic play at 0 ms for 10 s, median of $record_rounds rounds:" \
        "$(median "${without[@]}") % of a core without --record, $(median "${with[@]}") % with it"
}

measure_package() {
    local deb started
    deb=$(ls "$build"/qxstakko_*_amd64.deb 2>/dev/null | head -n 1)
    if [ -z "$deb" ]; then
        echo "no package in $build: cmake --build --preset linux --target package" >&2
        return 1
    fi
    echo "package: $(basename "$deb"): $(stat -c %s "$deb") bytes"
    started=$(now_ms)
    install_deb "$deb" "$out/apt.log" || return 1
    echo "package: apt-get install: $(($(now_ms) - started)) ms"
    measure_native_start installed /usr/games/qxstakko
}

mkdir -p "$out"
rm -f "$out"/*.log
if [ "$mode" = package ]; then
    start_screen && measure_package
    exit
fi
if [ ! -x "$program" ]; then
    echo "$program is missing: cmake --preset linux && cmake --build --preset linux" >&2
    exit 1
fi
start_screen || exit 1
if [ "$mode" = record ]; then
    measure_recording
    exit
fi
measure_start
measure_running
measure_paused_with_pad "the host looking at it once a frame"
measure_paused_with_pad "SDL looking at it itself" SDL_AUTO_UPDATE_JOYSTICKS=1
