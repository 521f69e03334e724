#!/usr/bin/env bash
# Installs the Debian packages a task needs when any is missing: as root, or
# through sudo for a user who is not. A user who is neither root nor has sudo
# gets one line naming the missing packages, and exit 1.
#   scripts/install-packages.sh test      everything the test command uses
#   scripts/install-packages.sh play      what building and running the native desktop program needs
#   scripts/install-packages.sh package   that, and what making its Debian package needs
#   scripts/install-packages.sh wine      what building and running the Windows program under Wine needs
#   scripts/install-packages.sh web       what building the page needs
set -euo pipefail

build=(cmake ninja-build g++)
# The linux preset configures the tests and benchmarks beside the program.
build_linux=("${build[@]}" libgtest-dev libbenchmark-dev libgif-dev zlib1g-dev)
desktop=(libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev libxext-dev libxinerama-dev fonts-wqy-microhei)
# Asking the display whether it answers before building for it (scripts/play.sh).
display_check=(x11-utils)
# nsis makes the setup program; icoutils and python3 read the program files' resources.
wine_route=("${build[@]}" g++-mingw-w64-x86-64 wine wine64 fonts-wqy-microhei fonts-wine locales nsis icoutils
            python3)
screen=(xvfb xdotool x11-utils imagemagick)
# Building the page, and its test in headless Chromium.
web=(cmake ninja-build emscripten)
web_test=("${web[@]}" chromium python3-websocket fonts-wqy-microhei)
# The simulator's cluster recipes, through GNU parallel and on a Slurm cluster of
# this machine (gcc builds the library that keeps its daemons on 127.0.0.1, ss
# of iproute2 shows where they listen), and its report page, opened in a browser.
simulator=(parallel slurmctld slurmd slurm-client munge gcc iproute2 python3-matplotlib python3-websocket chromium)
# Making the Debian package: dpkg-shlibdeps for its Depends, file for finding the programs to strip.
make_package=(dpkg-dev file)
# Checking the Debian package, its hardening among it, and the desktop program under a window manager.
linux_package=("${make_package[@]}" fakeroot lintian desktop-file-utils appstream man-db devscripts openbox)
# The desktop program's other screens: full screen under xfwm4 and mutter, two
# heads on Xorg's dummy driver, keyboard layouts, and mutter's Wayland, with
# the software renderer SDL's Wayland driver draws through and the title bars
# it asks for.
desktop_screens=(xfwm4 mutter dbus-daemon xserver-xorg-core xserver-xorg-video-dummy x11-xkb-utils
                 libgl1-mesa-dri libegl-mesa0 libdecor-0-plugin-1-cairo)
case "${1:-}" in
    test) wanted=("${build_linux[@]}" "${desktop[@]}" "${wine_route[@]}" "${screen[@]}" "${simulator[@]}"
                  "${linux_package[@]}" "${desktop_screens[@]}" "${web_test[@]}"
                  clang libclang-rt-14-dev clang-tidy binutils-mingw-w64-x86-64) ;;
    play) wanted=("${build_linux[@]}" "${desktop[@]}" "${display_check[@]}") ;;
    package) wanted=("${build_linux[@]}" "${desktop[@]}" "${make_package[@]}") ;;
    wine) wanted=("${wine_route[@]}" "${screen[@]}") ;;
    web) wanted=("${web[@]}") ;;
    *) echo "usage: $0 test|play|package|wine|web" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    # The lists share packages; each is named once.
    if [[ " ${missing[*]} " == *" $package "* ]]; then continue; fi
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
    if ((EUID != 0)) && ! command -v sudo >/dev/null; then
        echo "$0: missing packages: ${missing[*]}; installing them needs root or sudo, and there is no sudo here: run it as root" >&2
        exit 1
    fi
    echo "installing: ${missing[*]}"
    as_root=()
    if ((EUID != 0)); then
        echo "installing them with sudo, as you are not root; building and playing stay yours"
        as_root=(sudo)
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
