#!/usr/bin/env bash
# The report page of a large run: the page of GAMES drawn games in one merged
# report (bench/synthetic_shards), the same run cut short by an interruption,
# and two of them compared, each its time and peak memory, the goal for the page
# of 2,000,000 games under 200 MiB; then a hostile file of 1 GiB in one line,
# refused, with what it took.
#   bench/sim_report_bench.sh [BUILD_DIR] [GAMES]    (build/linux, 2000000 unless told)
# The files stay in BUILD_DIR/sim-report-bench/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/linux}
games=${2:-2000000}
out=$build/sim-report-bench
page=(/usr/bin/python3 tools/sim_report.py)
mkdir -p "$out"

# Runs the command, with the exit status it must give: its time and its peak memory.
measured() {
    /usr/bin/python3 - "$@" <<'EOF'
import resource, subprocess, sys, time
status, command = int(sys.argv[1]), sys.argv[2:]
start = time.monotonic()
done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
seconds = time.monotonic() - start
if done.returncode != status:
    sys.exit(f"exit {done.returncode}, not {status}: {done.stderr}")
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
said = f"; said: {done.stderr.strip()[:120]}" if status else ""
print(f"{seconds:.2f} s, peak memory {peak:.1f} MiB{said}")
EOF
}

"$build/bench/synthetic_shards" "$out" "$games" 1
run=$out/run.json
mv "$out/shard-0.json" "$run"
# The same run stopped as a Ctrl+C stops it: the last tenth of its games not played, the tenth before cut short.
interrupted=$out/interrupted.json
/usr/bin/python3 - "$run" "$interrupted" <<'EOF'
import json, sys
source, target = sys.argv[1:]
with open(source) as run, open(target, "w") as out:
    opening = run.readline()
    count = json.loads(opening + "]}")["games_asked"]
    out.write(opening)
    totals = dict(games=0, pieces=0, capped=0, notices=0, advices=0, cut=0)
    written = 0
    for index, line in enumerate(run):
        if not line.startswith('{"game"'):
            timing = json.loads("{" + run.readlines()[-1])["timing"]
            break
        game = json.loads(line.rstrip().rstrip(","))
        if index >= count * 9 // 10:
            continue
        if index >= count * 8 // 10:
            game.update(pieces=game["pieces"] // 2, rows_cleared=0, notices=0, end="interrupted")
            totals["cut"] += 1
        else:
            totals["games"] += 1
            totals["pieces"] += game["pieces"]
            totals["capped"] += game["end"] == "capped"
            totals["notices"] += game["notices"]
        totals["advices"] += game["advices"]
        out.write(("" if written == 0 else ",\n") + json.dumps(game))
        written += 1
    for key in ("advise_us", "advise_cpu_us"):
        timing[key]["histogram_100ns"] = [[200, totals["advices"]]]
    out.write(f'\n],\n"games": {totals["games"]}, "lost_games": 0, "interrupted_games": {totals["cut"]}, '
              f'"not_played": {count - written}, "interrupted": true, "pieces": {totals["pieces"]}, '
              f'"capped_games": {totals["capped"]}, "stalled_games": 0, "notices": {totals["notices"]}, '
              f'"advices": {totals["advices"]},\n"rows_per_game": {{"mean": null, "ci95_low": null, '
              f'"ci95_high": null}},\n"timing": {json.dumps(timing)}}}\n')
EOF

echo "the report of $games drawn games: $(stat -c %s "$run") bytes"
echo "page of the run:                  $(measured 0 "${page[@]}" "$run" -o "$out/report.html")," \
    "$(stat -c %s "$out/report.html") bytes"
echo "page of the run interrupted:      $(measured 0 "${page[@]}" "$interrupted" -o "$out/interrupted.html")"
echo "page of the two compared:         $(measured 0 "${page[@]}" "$run" "$interrupted" -o "$out/compare.html")"
hostile=$out/one-line.json
{
    printf '{"seed": 1, "max_pieces": 10000, "games_asked": 1, "build": "'
    head -c 1073741824 /dev/zero | tr '\0' 'x'
    printf '"}\n'
} >"$hostile"
echo "1 GiB in one line, refused:       $(measured 2 "${page[@]}" "$hostile" -o "$out/hostile.html")"
rm -f "$hostile"
