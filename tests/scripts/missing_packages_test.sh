#!/usr/bin/env bash
# scripts/play.sh, by each of its routes, and scripts/install-packages.sh for
# its own tasks, run by a player who is not root on a machine without sudo,
# with one package the route needs missing: each says in one line on standard
# error which package is missing and that installing it needs root or sudo,
# writes nothing else, and exits 1. Nothing is uninstalled for it: the
# scripts run with a PATH of a few commands, sudo not among them, whose dpkg
# finds every package but the one the case names.
#   tests/scripts/missing_packages_test.sh
set -uo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tests/support/script_checks.sh"
source "$repo/tests/support/as_player.sh"

# Each case: the script and its arguments, and the package it finds missing.
cases=(
    "play.sh|libsdl2-dev"
    "play.sh --wine|wine"
    "play.sh --web|emscripten"
    "install-packages.sh package|dpkg-dev"
    "install-packages.sh test|clang"
)

# The scripts in a directory that the player can read, with the commands
# they run before they install anything.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/scripts" "$work/bin"
cp "$repo/scripts/play.sh" "$repo/scripts/install-packages.sh" "$work/scripts/"
for command in bash env dirname; do
    ln -s "$(command -v "$command")" "$work/bin/$command"
done
cat >"$work/bin/dpkg" <<'EOF'
#!/bin/bash
# dpkg -s PACKAGE, as install-packages.sh asks it: every package is installed but $MISSING_PACKAGE.
[ "$1" = -s ] && [ "$2" != "$MISSING_PACKAGE" ]
EOF
chmod -R a+rX "$work"
chmod a+x "$work/bin/dpkg"

for entry in "${cases[@]}"; do
    IFS='|' read -r command package <<<"$entry"
    read -ra words <<<"$command"
    (as_player PATH="$work/bin" MISSING_PACKAGE="$package" DISPLAY=:0 "$work/scripts/${words[0]}" "${words[@]:1}") \
        >"$work/stdout" 2>"$work/stderr"
    status=$?
    said=$(cat "$work/stderr")
    expect "$command, without root or sudo and without $package, exits 1" 1 "$status"
    expect "$command writes nothing to standard output" "" "$(cat "$work/stdout")"
    if [ "$(wc -l <"$work/stderr")" -eq 1 ] && [[ " $said " == *" $package;"* ]] && [[ $said == *"root or sudo"* ]]; then
        pass "$command says in one line that $package is missing and needs root or sudo"
    else
        fail "$command says in one line that $package is missing and needs root or sudo" "said '$said'"
    fi
done
summary
