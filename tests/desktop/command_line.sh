#!/usr/bin/env bash
# The desktop program's command line: --help and --version answer on stdout
# and exit 0, the first of them when both are given; anything else it does
# not take, the options of replays among them, gets one line on stderr and
# exit 2. Each runs
# against a display where no X server listens, so a case that went on to
# start the game would say so on stderr instead.
#   command_line.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
source "$(dirname "$0")/../support/script_checks.sh"

out=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$out" "$errors"' EXIT

# ARGUMENTS|STATUS|PATTERN OF STDOUT'S FIRST LINE|PATTERN OF THE ONE STDERR LINE, empty for none
cases=(
    "--help|0|^Usage: qxstakko \[--help . --version\]$|"
    "--version|0|^qxstakko $version$|"
    "--help --version|0|^Usage: qxstakko \[--help . --version\]$|"
    "--version --help|0|^qxstakko $version$|"
    "--level 3|2||^qxstakko: unknown argument '--level'; try qxstakko --help$"
    "-h|2||^qxstakko: unknown argument '-h'; try qxstakko --help$"
    "--version extra|2||^qxstakko: unknown argument 'extra'; try qxstakko --help$"
    "game.sav|2||^qxstakko: unknown argument 'game.sav'; try qxstakko --help$"
    "--record|2||^qxstakko: --record needs a file; try qxstakko --help$"
    "--replay game.journal --speed|2||^qxstakko: --speed needs a number; try qxstakko --help$"
    "--replay a.journal --replay b.journal|2||^qxstakko: --replay is given twice; try qxstakko --help$"
    "--record a.journal --replay b.journal|2||^qxstakko: --record and --replay go separately: a replay records nothing; try qxstakko --help$"
    "--speed 2|2||^qxstakko: --speed is for --replay; try qxstakko --help$"
    "--record game.journal --version|2||^qxstakko: --version goes alone or with --help; try qxstakko --help$"
    "--scale|2||^qxstakko: --scale needs a number; try qxstakko --help$"
    "--scale 2 --scale 3|2||^qxstakko: --scale is given twice; try qxstakko --help$"
)
# Scales the window does not take: none, past the bounds, not a whole number.
for scale in 0 9 -1 1.5 two 2x 08x; do
    cases+=("--scale $scale|2||^qxstakko: --scale takes a whole number from 1 to 8, not '$scale'; try qxstakko --help$")
done
# Speeds a replay does not take: none, past the bounds, not a number in plain decimals.
for speed in 0 -1 0.001 1000.5 fast 1e3 inf nan 0x10 2x; do
    cases+=("--replay game.journal --speed $speed|2||^qxstakko: --speed takes a number from 0.01 to 1000, not '$speed'; try qxstakko --help$")
done
for entry in "${cases[@]}"; do
    IFS='|' read -r arguments status stdout_pattern stderr_pattern <<<"$entry"
    read -ra words <<<"$arguments"
    timeout 20 env -u SDL_VIDEODRIVER DISPLAY=:987 "$program" "${words[@]}" </dev/null >"$out" 2>"$errors"
    expect "qxstakko $arguments: exit status" "$status" "$?"
    if [ -n "$stdout_pattern" ]; then
        if head -n 1 "$out" | grep -Eq -- "$stdout_pattern"; then
            pass "qxstakko $arguments: stdout"
        else
            fail "qxstakko $arguments: stdout" "got '$(head -n 1 "$out")'"
        fi
    else
        expect "qxstakko $arguments: nothing on stdout" "" "$(cat "$out")"
    fi
    mapfile -t lines <"$errors"
    if [ -z "$stderr_pattern" ]; then
        expect "qxstakko $arguments: nothing on stderr" "" "${lines[*]}"
    elif [ "${#lines[@]}" -eq 1 ] && grep -Eq -- "$stderr_pattern" <<<"${lines[0]}"; then
        pass "qxstakko $arguments: one line on stderr"
    else
        fail "qxstakko $arguments: one line on stderr" "got ${#lines[@]}: ${lines[*]}"
    fi
done
# The help names every option and the exit statuses.
help=$(timeout 20 env -u SDL_VIDEODRIVER DISPLAY=:987 "$program" --help)
missing=
for word in --record --replay --speed --scale F11 --help --version "Exit status: 0" "; 1 when" "; 2, with nothing run,"; do
    [[ $help == *"$word"* ]] || missing+=" '$word'"
done
expect "qxstakko --help names every option and exit status" "" "$missing"
# An answer that cannot be written is no answer.
timeout 20 env -u SDL_VIDEODRIVER DISPLAY=:987 "$program" --version </dev/null >/dev/full 2>"$errors"
expect "qxstakko --version into a full disk: exit status" 1 "$?"
expect "qxstakko --version into a full disk: says so" \
    "qxstakko: cannot write the version to standard output: No space left on device" "$(cat "$errors")"
summary
