#!/usr/bin/env bash
# Plays the game on this display. Installs what is missing first, through sudo
# when not run as root; builds and plays as the user who runs it.
#   scripts/play.sh          builds the native desktop program with the linux preset and runs
#                            build/linux/qxstakko
#   scripts/play.sh --wine   builds the Windows program and plays it under Wine, in code page 936
#                            so that its boxes read as Chinese; the Wine prefix lives in
#                            build/windows/wine-prefix
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

case "${1:-}" in
    "") route=native ;;
    --wine) route=wine ;;
    *) echo "usage: $0 [--wine]" >&2; exit 2 ;;
esac

if [ -z "${DISPLAY:-}" ]; then
    echo "play.sh: no display to play on (DISPLAY is not set); run it from a desktop session" >&2
    exit 1
fi

if [ "$route" = native ]; then
    scripts/install-packages.sh play
    cmake --preset linux >/dev/null
    cmake --build --preset linux -j 8 --target qxstakko
    exec build/linux/qxstakko
fi

scripts/install-packages.sh wine
cmake --preset windows >/dev/null
cmake --build --preset windows -j 8

build=$repo/build/windows
source tests/wine/wine_env.sh
qx_prepare_locale "$build"
qx_use_prefix "$build/wine-prefix"
qx_make_prefix
exec "${qx_wine[@]}" wine "$build/qxstakko.exe"
