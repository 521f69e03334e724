#!/usr/bin/env bash
# Replays through the simulator: how much faster than the game was played
# `autoplay_sim --replay` plays each journal of tests/replay/ and a long game of
# automatic play at 0 ms that it records first (game 15 of seed 1, which lasts
# past 5,000 pieces), the quickest of 5 runs each: "replay s" as the simulator
# times the replay, "command s" the whole command, reading the journal and
# starting the process too, and the speed of each against the game's own time.
# build/linux/bench/replay_bench measures the replay alone on journals of
# 1,000 pieces.
#   bench/autoplay_sim_replay_bench.sh [BUILD_DIR] [PIECES]    (build/linux and 5000 unless told)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/linux}
pieces=${2:-5000}
simulator=$build/tools/autoplay_sim/autoplay_sim
runs=5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
automatic=$scratch/automatic_${pieces}_pieces.journal
"$simulator" --game 15 --seed 1 --max-pieces "$pieces" --record "$automatic" --no-progress > /dev/null

# One number of the replay's JSON report.
field() {
    grep -o "\"$1\": [0-9.]*" | head -n 1 | cut -d ' ' -f 2
}

echo "load before the runs: $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores; the quickest of $runs runs"
printf "%-30s %7s %7s %9s %9s %9s %9s %9s\n" journal lines pieces "played s" "replay s" speed "command s" speed
for journal in tests/replay/*.journal "$automatic"; do
    replay= command=
    for _ in $(seq "$runs"); do
        start=$(date +%s.%N)
        report=$("$simulator" --replay "$journal" --json --no-progress)
        end=$(date +%s.%N)
        replay=$(awk -v best="$replay" -v this="$(echo "$report" | field seconds)" \
            'BEGIN { print (best == "" || this < best) ? this : best }')
        command=$(awk -v best="$command" -v this="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
            'BEGIN { print (best == "" || this < best) ? this : best }')
    done
    played=$(echo "$report" | field milliseconds)
    awk -v name="$(basename "$journal")" -v lines="$(wc -l < "$journal")" -v pieces="$(echo "$report" | field pieces)" \
        -v played="$played" -v replay="$replay" -v command="$command" 'BEGIN {
        printf "%-30s %7d %7d %9.1f %9.4f %8.0fx %9.4f %8.0fx\n", name, lines, pieces, played / 1000, replay,
               played / 1000 / replay, command, played / 1000 / command
    }'
done
