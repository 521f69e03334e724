#!/usr/bin/env bash
# Checks that the Debian package and the source archive, made by the package
# and package_source targets of the linux preset, are reproducible: the source
# archive holds exactly the files git tracks, then the MANIFEST file that lists
# them and the COMMIT file that names their commit, in one folder of its name,
# owned by 0/0; and a second build, from another copy of the tree at another
# path, at another time, in another time zone and locale and under another
# umask, gives both again byte for byte. The copy is the source archive
# itself, unpacked under /tmp as a player or a distribution unpacks it, with
# no git work tree, so it packs the files its MANIFEST lists and names the
# commit the archive does; its build tree lies outside it, and only what the
# package installs is built there.
#   tests/package/check_reproducible.sh [BUILD_DIR]    BUILD_DIR: build/linux by default
# CMAKE_BUILD_PARALLEL_LEVEL sets the second build's jobs, as for cmake --build.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/linux}")
source "$repo/tests/support/script_checks.sh"

version=$(package_version "$build")
name=qxstakko-$version
deb=qxstakko_${version}_amd64.deb
for made in "$deb" "$name.tar.gz"; do
    if [ -z "$version" ] || [ ! -f "$build/$made" ]; then
        fail "the package and the source archive are built" \
            "$build/$made is missing: cmake --build --preset linux --target package package_source"
        summary
    fi
done

second=$(mktemp -d /tmp/qx-second-build.XXXXXX)
trap 'rm -rf "$second"' EXIT
trap 'exit 1' INT TERM HUP

check_source_archive() {
    local listed tracked owners
    listed=$(tar -tzf "$build/$name.tar.gz")
    tracked=$({ git -C "$repo" ls-files | LC_ALL=C sort; echo MANIFEST; echo COMMIT; } | sed "s|^|$name/|")
    if [ "$listed" = "$tracked" ]; then
        pass "$name.tar.gz holds exactly the files git tracks, in $name/, sorted by name, then MANIFEST and COMMIT"
    else
        fail "$name.tar.gz holds exactly the files git tracks, in $name/, sorted by name, then MANIFEST and COMMIT" \
            "$(diff <(echo "$tracked") <(echo "$listed") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
    fi
    owners=$(tar --numeric-owner -tvzf "$build/$name.tar.gz" | awk '{print $2}' | sort -u | tr '\n' ' ')
    expect "$name.tar.gz's files are owned by 0/0" "0/0 " "$owners"
}

# The work tree from the source archive, at a path of its own, with files as
# new as now and modes of a umask that lets no other user read them. The
# build follows, with the players' linux preset, into a tree beside it,
# fourteen hours ahead of UTC. The first build may be CI's ci-linux, whose
# warnings are errors: a player's package must be CI's, byte for byte.
build_second() {
    umask 0027
    export TZ=UTC-14 LC_ALL=C.UTF-8
    mkdir "$second/tree" &&
        tar -C "$second/tree" --strip-components=1 --touch -xzf "$build/$name.tar.gz" || return 1
    (cd "$second/tree" && cmake --preset linux -B "$second/build") >"$second/configure.log" 2>&1 || {
        cat "$second/configure.log"
        return 1
    }
    {
        cmake --build "$second/build" --target linux_package_files &&
            (cd "$second/build" && cpack --config CPackConfig.cmake && cpack --config CPackSourceConfig.cmake)
    } >"$second/build.log" 2>&1 || {
        tail -n 20 "$second/build.log"
        return 1
    }
}

build_id() {
    readelf -n "$1" 2>/dev/null | sed -n 's/^ *Build ID: //p'
}

# What a difference is made of, for a failure's lines: the members' listing
# and the control files, and the files whose sums differ.
describe_deb_difference() {
    local side
    for side in first second; do
        mkdir -p "$second/$side"
    done
    dpkg-deb -R "$build/$deb" "$second/first" && dpkg-deb -R "$second/build/$deb" "$second/second" || return
    diff -r "$second/first/DEBIAN" "$second/second/DEBIAN" | head -n 10
    diff <(dpkg-deb -c "$build/$deb") <(dpkg-deb -c "$second/build/$deb") | head -n 10
}

check_same() {
    local what=$1 first=$2 again=$3
    if cmp -s "$first" "$again"; then
        pass "$what is the same, byte for byte, from another copy at another path (sha256 $(sha256sum <"$first" | cut -c1-64))"
        return 0
    fi
    fail "$what is the same, byte for byte, from another copy at another path" \
        "$(cmp "$first" "$again" 2>&1); second build in $second"
    return 1
}

check_source_archive
if (build_second); then
    pass "the source archive builds the package, at another path and later"
    expect "the program's GNU build-id is the same from both paths" \
        "$(build_id "$build/qxstakko")" "$(build_id "$second/build/qxstakko")"
    check_same "$deb" "$build/$deb" "$second/build/$deb" || describe_deb_difference
    check_same "$name.tar.gz" "$build/$name.tar.gz" "$second/build/$name.tar.gz"
else
    fail "the source archive builds the package, at another path and later" "see $second"
fi
if [ "$failed" -ne 0 ]; then
    # Kept for a look at what differs.
    trap - EXIT
fi
summary
