#!/usr/bin/env bash
# Builds the Windows program and plays it under Wine on this display, in code
# page 936 so that its boxes read as Chinese. Installs what is missing first
# (as root). The Wine prefix lives in build/windows/wine-prefix.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

if [ -z "${DISPLAY:-}" ]; then
    echo "play.sh: no display to play on (DISPLAY is not set); run it from a desktop session" >&2
    exit 1
fi

scripts/install-packages.sh play
cmake --preset windows >/dev/null
cmake --build --preset windows -j 8

build=$repo/build/windows
source tests/wine/wine_env.sh
qx_prepare_locale "$build"
qx_use_prefix "$build/wine-prefix"
qx_make_prefix
exec "${qx_wine[@]}" wine "$build/qxstakko.exe"
