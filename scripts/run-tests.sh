#!/usr/bin/env bash
# Runs every test: the unit and end-to-end tests on the headless layer, the
# native desktop program under Xvfb without and with a window manager, its
# Debian package installed and purged again and built again elsewhere to the
# same bytes, the page in headless Chromium, the Windows cross build with its
# setup program and zip, the setup and the real program under Wine, the same
# tests again with AddressSanitizer and UndefinedBehaviorSanitizer, a bounded
# fuzzing run and the static checks. Every build is CI's (the ci-* presets, linux-asan and fuzz), where a
# warning is an error; each writes where the player's preset does.
# Every step runs even when an earlier one fails; the last line sums them up.
# It uses as many jobs as the processors it may run on (taskset -c 0,1 makes 2).
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh test || exit 1

jobs=$(nproc)
passed=0
failed=0
failures=()

step() {
    local name=$1
    shift
    printf '\n=== %s\n' "$name"
    local started=$SECONDS
    if "$@"; then
        passed=$((passed + 1))
        printf '=== passed in %d s: %s\n' $((SECONDS - started)) "$name"
    else
        failed=$((failed + 1))
        failures+=("$name")
        printf '=== FAILED in %d s: %s\n' $((SECONDS - started)) "$name"
    fi
}

build_and_test() {
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs" && ctest --preset "$1" -j "$jobs"
}

# The package and the source archive are made from the first step's build; both
# are made again from the source archive at another path, with the players'
# linux preset, so that a player's package is shown to be CI's byte for byte.
linux_package() {
    cmake --build --preset ci-linux -j "$jobs" --target package package_source || return 1
    local status=0
    tests/package/check_deb.sh build/linux || status=1
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs tests/package/check_reproducible.sh build/linux || status=1
    return $status
}

windows_build() {
    cmake --preset ci-windows >/dev/null && cmake --build --preset ci-windows -j "$jobs"
}

windows_package() {
    cmake --build --preset ci-windows -j "$jobs" --target package &&
        CMAKE_BUILD_PARALLEL_LEVEL=$jobs tests/package/check_package.sh build/windows
}

# The web build once (the page, its test build and the zip), then the page in
# headless Chromium. The build's long output goes to a log, shown when the
# build fails.
web_page() {
    local log=build/web/build.log
    cmake --preset ci-web >/dev/null || return 1
    if ! cmake --build --preset ci-web -j "$jobs" --target all package >"$log" 2>&1; then
        cat "$log"
        echo "the page's build failed; its output is above and in $log"
        return 1
    fi
    tests/web/run.sh build/web build/linux
}

# 50 s of the game's events, then 10 s of replay journals, seeded with the
# journals of tests/replay/ (new inputs go to build/fuzz/journal-corpus).
fuzz_for_a_minute() {
    cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "$jobs" || return 1
    mkdir -p build/fuzz/corpus build/fuzz/journal-corpus
    local log=build/fuzz/last-run.log journal_log=build/fuzz/last-journal-run.log
    # An event takes a few bytes of input. Grown gradually, inputs would stay a
    # few events long for the whole minute; -len_control=0 allows the full
    # length from the start.
    build/fuzz/tests/fuzz/game_fuzzer -max_total_time=50 -max_len=4096 -len_control=0 -print_final_stats=1 \
        build/fuzz/corpus >"$log" 2>&1
    local status=$?
    grep -E "^(Done|stat::number_of_executed_units)|game rule broken|ERROR|SUMMARY" "$log"
    build/fuzz/tests/fuzz/journal_fuzzer -max_total_time=10 -max_len=16384 -print_final_stats=1 \
        build/fuzz/journal-corpus tests/replay >"$journal_log" 2>&1
    local journal_status=$?
    grep -E "^(Done|stat::number_of_executed_units)|not one printable line|ERROR|SUMMARY" "$journal_log"
    ((status == 0 && journal_status == 0))
}

# clang-tidy on every C++ source but tests/wine/'s (the real Win32's), one file a
# process, each into a log of its own so that parallel findings never interleave;
# the tests first, as most of the slow files are theirs. The sources that only the
# web and fuzz presets compile (the rest of web/, tests/fuzz/) have no command of
# their own in the linux preset's database: clang-tidy takes the one of their
# nearest neighbour there (web/dom_keys.cpp's, a test's), whose include
# directories and standard they share, as none includes an Emscripten or libFuzzer header.
static_checks() {
    local logs=build/linux/clang-tidy
    rm -rf "$logs" && mkdir -p "$logs" || return 1
    { git ls-files 'tests/*.cpp' ':!:tests/wine/' && git ls-files '*.cpp' ':!:tests/'; } |
        xargs -P "$jobs" -I{} sh -c 'clang-tidy -p build/linux --quiet "$1" >"$2/$(echo "$1" | tr / @).log" 2>&1' \
            check {} "$logs"
    local status=$?
    cat "$logs"/*.log | grep -v -E "^[0-9]+ warnings? generated\.$"
    ((status == 0)) && echo "clang-tidy: no findings"
    return $status
}

# clang-tidy takes minutes of processor time. The steps that measure time (the
# desktop program under Xvfb and window managers, the package's program played
# there, the page in Chromium, the setup program and the program under Wine)
# run before it, on a machine it does not load. It starts once they are done,
# at the lowest priority, beside the steps whose results load cannot change
# (the sanitizers' build and tests, on the layer's virtual time, and the
# fuzzer, which leaves a core idle), and its step at the end waits for it and
# reports it. In a process group of its own, so that the test command ending
# early, at Ctrl+C say, ends it with everything it started.
static_log=build/linux/clang-tidy.out
static_pid=
start_static_checks() {
    set -m
    (renice -n 19 "$BASHPID" >/dev/null && static_checks) >"$static_log" 2>&1 &
    static_pid=$!
    set +m
}
finish_static_checks() {
    wait "$static_pid"
    local status=$?
    static_pid=
    cat "$static_log"
    return $status
}
end_static_checks() {
    if [ -n "$static_pid" ]; then
        kill -TERM -- "-$static_pid" 2>/dev/null
    fi
}
trap end_static_checks EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

step "linux: build and test" build_and_test ci-linux
step "linux: the native desktop program under Xvfb" tests/desktop/run.sh build/linux
step "linux: the native desktop program under openbox" tests/desktop/run.sh --openbox build/linux
step "linux: the Debian package, installed and purged, and reproducible" linux_package
step "web: the page in headless Chromium" web_page
step "windows: cross build" windows_build
step "windows: the setup program and the zip for players" windows_package
step "windows: the setup program and the real program under Wine" tests/wine/run.sh build/windows
# What measures time is done: clang-tidy runs beside what load cannot move.
start_static_checks
step "linux-asan: build and test" build_and_test linux-asan
step "fuzz: 50 s of the game fuzzer, 10 s of the journal fuzzer" fuzz_for_a_minute
step "static checks: clang-tidy (run beside the sanitizers' build and the fuzzer)" finish_static_checks

printf '\n'
for name in "${failures[@]}"; do
    printf 'failed: %s\n' "$name"
done
printf 'steps: %d passed, %d failed\n' "$passed" "$failed"
((failed == 0))
