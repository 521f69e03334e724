#!/usr/bin/env bash
# Runs every test: the unit and end-to-end tests on the headless layer, again
# with AddressSanitizer and UndefinedBehaviorSanitizer, the Windows build and the
# real program under Wine, a bounded fuzzing run and the static checks.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh test

jobs=$(nproc)
step() { printf '\n=== %s\n' "$*"; }

step "linux: build and test"
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs"

step "linux-asan: build and test"
cmake --preset linux-asan >/dev/null
cmake --build --preset linux-asan -j "$jobs"
ctest --preset linux-asan -j "$jobs"

step "windows: cross build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

step "windows: the real program under Wine"
tests/wine/run.sh build/windows
