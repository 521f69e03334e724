#!/usr/bin/env bash
# The simulator past one machine: a run played as SHARDS shards of JOBS workers
# each, side by side on this machine as a cluster would play them, against the
# same run on one worker per core; then the merge of the shards, --verify 10 on
# them, and the report page made from the merged run. Then a merge of
# MERGE_GAMES drawn games (bench/synthetic_shards), as 8 shards and as one file:
# its time and peak memory, goal under 2 x the largest file and under 64 MiB.
# Last the advice latency in the workers' CPU time beside the wall time, of
# LATENCY_GAMES games on every core, with the machine idle and then loaded with
# a busy loop on every core.
#   bench/autoplay_sim_shards_bench.sh [BUILD_DIR] [GAMES] [SHARDS] [JOBS] [MERGE_GAMES] [LATENCY_GAMES]
# (build/linux, 10000 games, 8 shards, 2 workers each, 2000000, 200 unless
# told). The files stay in BUILD_DIR/shards-bench/. The machine's load is shown
# first, as other work slows every run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/linux}
games=${2:-10000}
shards=${3:-8}
jobs=${4:-2}
merge_games=${5:-2000000}
latency_games=${6:-200}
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

# What runs of the same games share: all but the timing and each game's seconds.
untimed() {
    sed -e '/^"timing"/d' -e 's/, "seconds": [0-9.]*}/}/' "$1"
}

# Runs the command, its output thrown away: its time and its peak memory.
measured() {
    /usr/bin/python3 - "$@" <<'EOF'
import resource, subprocess, sys, time
start = time.monotonic()
done = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
seconds = time.monotonic() - start
if done.returncode != 0:
    sys.exit("failed: " + done.stderr)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"{seconds:.2f} s, peak memory {peak:.1f} MiB")
EOF
}

# The median, 99th percentile and maximum of both latencies of the --json report on standard input.
latencies() {
    /usr/bin/python3 -c "$(
        cat <<'EOF'
import json, sys
timing = json.load(sys.stdin)["timing"]
for name, key in (("CPU time:", "advise_cpu_us"), ("wall time:", "advise_us")):
    figures = timing[key]
    print("  %-11s median %8.1f us, p99 %8.1f us, max %8.1f us" % (name, figures["median"], figures["p99"], figures["max"]))
EOF
    )"
}

# The longest time a game of the --json report took to play.
longest_game() {
    /usr/bin/python3 -c 'import json, sys; print("%.2f s" % max(g.get("seconds", 0) for g in json.load(open(sys.argv[1]))["per_game"]))' "$1"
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
verified=$("$simulator" merge --verify 10 --verify-seed 1 --no-progress "$out"/shard-*.json 2>&1 >/dev/null)
echo "merge --verify 10:                $(echo "$verified" | grep -o 'in [0-9.]* s$')" \
    "(games $(echo "$verified" | grep -o 'games: [0-9, ]*' | cut -d ' ' -f 2- | sed 's/, *$//');" \
    "the run's longest game took $(longest_game "$out/merged.json") to play)"

start=$(now)
/usr/bin/python3 tools/sim_report.py "$out/merged.json" -o "$out/report.html"
echo "report page of $games games:     $(since "$start"), $(stat -c %s "$out/report.html") bytes"

drawn=$out/drawn
mkdir -p "$drawn/8" "$drawn/1"
"$build/bench/synthetic_shards" "$drawn/8" "$merge_games" 8
"$build/bench/synthetic_shards" "$drawn/1" "$merge_games" 1
for parts in 8 1; do
    largest=$(stat -c %s "$drawn/$parts"/shard-*.json | sort -n | tail -n 1)
    echo "merge --json of $merge_games drawn games in $parts file(s)," \
        "the largest $(awk -v bytes="$largest" 'BEGIN { printf "%.1f", bytes / 1048576 }') MiB:" \
        "$(measured "$simulator" merge --json --no-progress "$drawn/$parts"/shard-*.json)"
done
rm -rf "$drawn"

echo "advice latency of $latency_games games on $cores workers, the machine as it is:"
"$simulator" --games "$latency_games" --seed 1 --jobs "$cores" --json --no-progress | latencies
busy=()
trap 'for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done' EXIT
for ((core = 0; core < cores; ++core)); do
    (while :; do :; done) &
    busy+=($!)
done
echo "the same with a busy loop on each of the $cores cores:"
"$simulator" --games "$latency_games" --seed 1 --jobs "$cores" --json --no-progress | latencies
