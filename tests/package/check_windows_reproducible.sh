#!/usr/bin/env bash
# Checks that the windows preset's program, zip and setup program are
# reproducible: a second build, from a copy of the work tree at another path,
# at another time, in another time zone and locale and under another umask,
# gives all three again byte for byte. The copy holds the files git would
# commit, as they are in the work tree; its build tree lies beside it, and
# only the program and the packages are built there.
#   tests/package/check_windows_reproducible.sh [BUILD_DIR]    BUILD_DIR: build/windows by default
# CMAKE_BUILD_PARALLEL_LEVEL sets the second build's jobs, as for cmake --build.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/windows}")
source "$repo/tests/support/script_checks.sh"

version=$(package_version "$build")
name=qxstakko-$version-win64
made=(qxstakko.exe "$name.zip" "$name-setup.exe")
for file in "${made[@]}"; do
    if [ -z "$version" ] || [ ! -f "$build/$file" ]; then
        fail "the program and its packages are built" \
            "$build/$file is missing: cmake --build --preset windows --target package"
        summary
    fi
done

second=$(mktemp -d /tmp/qx-second-windows.XXXXXX)
trap 'rm -rf "$second"' EXIT
trap 'exit 1' INT TERM HUP

build_second() {
    umask 0027
    export TZ=UTC-14 LC_ALL=C.UTF-8
    mkdir "$second/tree" || return 1
    (cd "$repo" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) |
        tar -C "$second/tree" --touch -xf - || return 1
    (cd "$second/tree" && cmake --preset windows -B "$second/build") >"$second/configure.log" 2>&1 || {
        cat "$second/configure.log"
        return 1
    }
    {
        cmake --build "$second/build" --target qxstakko && (cd "$second/build" && cpack --config CPackConfig.cmake)
    } >"$second/build.log" 2>&1 || {
        tail -n 20 "$second/build.log"
        return 1
    }
}

check_same() {
    local file=$1
    if cmp -s "$build/$file" "$second/build/$file"; then
        pass "$file is the same, byte for byte, from another copy at another path (sha256 $(sha256sum <"$build/$file" | cut -c1-64))"
        return
    fi
    fail "$file is the same, byte for byte, from another copy at another path" \
        "$(cmp -l "$build/$file" "$second/build/$file" 2>&1 | wc -l) bytes differ, the first at $(cmp "$build/$file" "$second/build/$file" 2>&1); second build in $second"
}

if (build_second); then
    pass "the work tree's copy builds the program and its packages, at another path and later"
    for file in "${made[@]}"; do
        check_same "$file"
    done
else
    fail "the work tree's copy builds the program and its packages, at another path and later" "see $second"
fi
if [ "$failed" -ne 0 ]; then
    # Kept for a look at what differs.
    trap - EXIT
fi
summary
