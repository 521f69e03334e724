#!/usr/bin/env bash
# Measures the page beside the native desktop program, in one run:
#   - start (cold, and warm from the service worker's cache), weight, CPU (paused, paused with a
#     gamepad connected, in automatic play, the game recorded all the while), memory, a journal
#     of the largest size the page opens, and the replay viewer's seeks and link in a game of
#     1,000 pieces, of the page in headless Chromium (bench/web_bench.py);
#   - the same figures of the desktop program (bench/desktop_bench.sh), when the linux preset is built;
#   - the autoplayer's search on the measured wells: the native build, and wasm under node
#     without ASYNCIFY and instrumented as the page is, with the ratio to native.
#   bench/web_bench.sh [WEB_BUILD [LINUX_BUILD]]   build/web and build/linux by default
# Measures, asserts nothing; prints one line a figure.
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
web=$(realpath -m "${1:-$repo/build/web}")
linux=$(realpath -m "${2:-$repo/build/linux}")
searches=300
rounds=5

if [ ! -f "$web/qxstakko.wasm" ]; then
    echo "$web/qxstakko.wasm is missing: cmake --preset web && cmake --build --preset web" >&2
    exit 1
fi
cmake --build "$web" --target search_timing_plain search_timing_asyncify >/dev/null 2>&1 || exit 1

/usr/bin/python3 "$repo/bench/web_bench.py" "$web" "$linux" || exit 1

if [ -x "$linux/qxstakko" ]; then
    "$repo/bench/desktop_bench.sh" "$linux" /nonexistent | grep -v "^wine:"
else
    echo "native: not measured, the linux preset is not built ($linux)"
fi

# The fastest time of each well over every round: WELL US.
fastest() {
    grep ": fastest" | sed -E 's/^([^:]+): fastest ([0-9.]+) us.*/\1 \2/' | awk '!($1 in best) || $2 < best[$1] {best[$1] = $2}
        END {for (well in best) print well, best[well]}' | sort
}
if [ -x "$linux/bench/search_timing" ]; then
    # The three in turn, round after round, so that other work on the machine weighs on each alike.
    # Node's wasm is compiled optimised at once (--no-liftoff), as a page that has played for a moment runs:
    # its first, quick compilation would otherwise time the first wells.
    # All three on one core, the last this script may use, so that moving between cores weighs on none.
    core=(taskset -c "$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')")
    native= plain= asyncify=
    for ((round = 0; round < rounds; round++)); do
        native+=$("${core[@]}" "$linux/bench/search_timing" $searches)$'\n'
        plain+=$("${core[@]}" node --no-liftoff "$web/bench/search_timing_plain.js" $searches)$'\n'
        asyncify+=$("${core[@]}" node --no-liftoff "$web/bench/search_timing_asyncify.js" $searches)$'\n'
    done
    join <(fastest <<<"$native") <(fastest <<<"$plain") | join - <(fastest <<<"$asyncify") |
        awk '{printf "search %s: native %.1f us, wasm %.1f us (%.2fx), wasm with ASYNCIFY %.1f us (%.2fx)\n",
              $1, $2, $3, $3 / $2, $4, $4 / $2}'
else
    echo "search: not measured, the linux preset's bench/search_timing is not built"
fi
