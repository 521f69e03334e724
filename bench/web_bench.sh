#!/usr/bin/env bash
# Measures the page beside the native desktop program, in one run:
#   - start, weight, CPU and memory of the page in headless Chromium (bench/web_bench.py);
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

if [ ! -f "$web/qxstakko.wasm" ]; then
    echo "$web/qxstakko.wasm is missing: cmake --preset web && cmake --build --preset web" >&2
    exit 1
fi
cmake --build "$web" --target search_timing_plain search_timing_asyncify >/dev/null || exit 1

/usr/bin/python3 "$repo/bench/web_bench.py" "$web" || exit 1

if [ -x "$linux/qxstakko" ]; then
    "$repo/bench/desktop_bench.sh" "$linux" /nonexistent | grep -v "^wine:"
else
    echo "native: not measured, the linux preset is not built ($linux)"
fi

# WELL: fastest X us, median Y us -> WELL X
fastest() {
    sed -E 's/^([^:]+): fastest ([0-9.]+) us.*/\1 \2/'
}
if [ -x "$linux/bench/search_timing" ]; then
    native=$("$linux/bench/search_timing" $searches | fastest)
    plain=$(node "$web/bench/search_timing_plain.js" $searches | fastest)
    asyncify=$(node "$web/bench/search_timing_asyncify.js" $searches | fastest)
    join <(echo "$native") <(echo "$plain") | join - <(echo "$asyncify") |
        awk '{printf "search %s: native %.1f us, wasm %.1f us (%.2fx), wasm with ASYNCIFY %.1f us (%.2fx)\n",
              $1, $2, $3, $3 / $2, $4, $4 / $2}'
else
    echo "search: not measured, the linux preset's bench/search_timing is not built"
fi
