#!/usr/bin/env bash
# The simulator past one machine: a run played as SHARDS shards of JOBS workers
# each, side by side on this machine as a cluster would play them, against the
# same run on one worker per core; then the merge of the shards, and the report
# page made from the merged run.
#   bench/autoplay_sim_shards_bench.sh [BUILD_DIR] [GAMES] [SHARDS] [JOBS]
# (build/linux, 10000 games, 8 shards, 2 workers each unless told). The files
# stay in BUILD_DIR/shards-bench/. The machine's load is shown first, as other
# work slows every run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/linux}
games=${2:-10000}
shards=${3:-8}
jobs=${4:-2}
simulator=$build/tools/autoplay_sim/autoplay_sim
out=$build/shards-bench
cores=$(nproc)
run=(--games "$games" --seed 1 --no-progress)
mkdir -p "$out"
rm -f "$out"/shard-*.json

now() {
    echo "$EPOCHREALTIME"
}

since() {
    awk -v start="$1" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.2f s", end - start }'
}

untimed() {
    sed -e '/^"timing"/d' -e 's/, "seconds": [0-9.]*}/}/' "$1"
}

echo "load before the runs: $(cut -d ' ' -f 1-3 /proc/loadavg) on $cores cores"
start=$(now)
"$simulator" "${run[@]}" --jobs "$cores" --json >"$out/one-machine.json"
echo "one run, --jobs $cores:            $(since "$start")"

start=$(now)
pids=()
for ((k = 0; k < shards; ++k)); do
    "$simulator" "${run[@]}" --jobs "$jobs" --shard "$k/$shards" >"$out/shard-$k.json" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid"
done
echo "$shards shards of --jobs $jobs side by side: $(since "$start")"

start=$(now)
"$simulator" merge --json --no-progress "$out"/shard-*.json >"$out/merged.json"
echo "merge of the $shards shards:          $(since "$start")"
if cmp -s <(untimed "$out/one-machine.json") <(untimed "$out/merged.json"); then
    echo "merged report: the one-machine run's, apart from the timing"
else
    echo "merged report: DIFFERS from the one-machine run's" >&2
    exit 1
fi

start=$(now)
/usr/bin/python3 tools/sim_report.py "$out/merged.json" -o "$out/report.html"
echo "report page of $games games:     $(since "$start"), $(stat -c %s "$out/report.html") bytes"
