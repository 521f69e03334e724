#!/usr/bin/env bash
# The autoplay simulator's speed with one worker and with one worker per core,
# and the size of a 200-piece movie.
#   bench/autoplay_sim_bench.sh [BUILD_DIR] [GAMES]    (build/linux and 200 unless told)
# Goals: all the workers together at least 0.8 x cores x the one-worker rate; the
# movie under 2 MB. The machine's load is shown first, as other work slows both runs.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/linux}
games=${2:-200}
simulator=$build/tools/autoplay_sim/autoplay_sim
cores=$(nproc)

# One field of the JSON report's last lines, where the totals and the timing are.
field() {
    grep -o "\"$1\": [0-9.]*" | tail -n 1 | cut -d ' ' -f 2
}

rate() {
    "$simulator" --games "$games" --seed 1 --jobs "$1" --json --no-progress | field pieces_per_second
}

echo "load before the runs: $(cut -d ' ' -f 1-3 /proc/loadavg) on $cores cores"
one=$(rate 1)
printf "%-11s %s pieces per second (%s games)\n" "1 worker:" "$one" "$games"
all=$(rate "$cores")
printf "%-11s %s pieces per second (%s games)\n" "$cores workers:" "$all" "$games"
awk -v one="$one" -v all="$all" -v cores="$cores" 'BEGIN {
    printf "speed-up:       %.2f x, %.2f of the ideal %d x (goal at least 0.80)\n", all / one, all / (one * cores), cores
}'

movie=$(mktemp --suffix=.gif)
trap 'rm -f "$movie"' EXIT
# Game 1 of seed 1 lasts well beyond 200 pieces.
report=$("$simulator" --game 1 --seed 1 --max-pieces 200 --movie "$movie" --json --no-progress)
frames=$(echo "$report" | field frames)
bytes=$(stat -c %s "$movie")
echo "movie:          200 pieces in $frames frames, $bytes bytes (goal under 2000000)"
