#!/usr/bin/env bash
# Installs the Debian packages a task needs, as root, when any is missing.
#   scripts/install-packages.sh test   everything the test command uses
#   scripts/install-packages.sh play   what building and running the Windows program needs
set -euo pipefail

common=(cmake ninja-build g++ g++-mingw-w64-x86-64 wine wine64 xvfb xdotool x11-utils imagemagick
        fonts-wqy-microhei fonts-wine locales)
case "${1:-}" in
    test) wanted=("${common[@]}" libgtest-dev libbenchmark-dev libgif-dev clang libclang-rt-14-dev clang-tidy binutils-mingw-w64-x86-64) ;;
    play) wanted=("${common[@]}") ;;
    *) echo "usage: $0 test|play" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
