#!/usr/bin/env bash
# Plays the game on this display. Installs what is missing first, through sudo
# when not run as root; builds and plays as the user who runs it.
#   scripts/play.sh          builds the native desktop program with the linux preset and runs
#                            build/linux/qxstakko
#   scripts/play.sh --wine   builds the Windows program and plays it under Wine, in code page 936
#                            so that its boxes read as Chinese; the Wine prefix lives in
#                            build/windows/wine-prefix
#   scripts/play.sh --web    builds the page with the web preset and serves build/web on
#                            127.0.0.1 only, printing the address to open in a browser
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

case "${1:-}" in
    "") route=native ;;
    --wine) route=wine ;;
    --web) route=web ;;
    *) echo "usage: $0 [--wine|--web]" >&2; exit 2 ;;
esac

if [ "$route" = web ]; then
    scripts/install-packages.sh web
    cmake --preset web >/dev/null
    cmake --build --preset web
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    echo "play.sh: the game is at http://127.0.0.1:$port/ (Ctrl+C stops serving it)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
fi

# The native program plays on a Wayland compositor when SDL_VIDEODRIVER asks
# for it and one answers; else, as Wine always does, on the X display.
wayland_asked() {
    [ "$route" = native ] && [ "${SDL_VIDEODRIVER:-}" = wayland ] && [ -n "${WAYLAND_DISPLAY:-}" ] &&
        { [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/$WAYLAND_DISPLAY" ] || [ -S "$WAYLAND_DISPLAY" ]; }
}

if ! wayland_asked && [ -z "${DISPLAY:-}" ]; then
    echo "play.sh: no display to play on (DISPLAY is not set); run it from a desktop session" >&2
    exit 1
fi

# Before the build, which takes a while, the display is asked whether it answers.
check_display() {
    if ! wayland_asked && ! xdpyinfo >/dev/null 2>&1; then
        echo "play.sh: cannot open the display $DISPLAY: no X server answers there or it refuses this user; run it from a desktop session" >&2
        exit 1
    fi
}

if [ "$route" = native ]; then
    scripts/install-packages.sh play
    check_display
    cmake --preset linux >/dev/null
    cmake --build --preset linux --target qxstakko
    exec build/linux/qxstakko
fi

scripts/install-packages.sh wine
check_display
cmake --preset windows >/dev/null
cmake --build --preset windows

build=$repo/build/windows
source tests/wine/wine_env.sh
qx_prepare_locale "$build"
qx_use_prefix "$build/wine-prefix"
qx_make_prefix
exec "${qx_wine[@]}" wine "$build/qxstakko.exe"
