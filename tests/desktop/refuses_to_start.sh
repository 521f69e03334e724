#!/usr/bin/env bash
# Starts the desktop program where something it needs is missing and checks
# that it says so in exactly one line on stderr, matching PATTERN, and exits
# non-zero without waiting for anything.
#   refuses_to_start.sh PROGRAM PATTERN [-u NAME]... [NAME=VALUE]...   (as env takes them)
set -uo pipefail
program=$1
pattern=$2
shift 2

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
timeout 20 env "$@" "$program" </dev/null >/dev/null 2>"$errors"
status=$?
mapfile -t lines <"$errors"
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "FAIL: exit status $status, expected a refusal; stderr: ${lines[*]}"
    exit 1
fi
if [ "${#lines[@]}" -ne 1 ] || ! grep -Eq -- "$pattern" <<<"${lines[0]}"; then
    echo "FAIL: expected one line matching '$pattern' on stderr, got ${#lines[@]}:"
    printf '  %s\n' "${lines[@]}"
    exit 1
fi
echo "refused with status $status: ${lines[0]}"
