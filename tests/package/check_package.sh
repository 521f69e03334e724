#!/usr/bin/env bash
# Checks what a Windows player downloads, made by the package target of the
# windows preset. The zip holds the program just built, importing only system
# libraries, a README for players naming every key of the project's README,
# the licence and the notices of the runtime libraries linked into the
# program, all in one folder of the zip's name. The program's version
# resource names the project's version; the setup program beside the zip is
# a 64-bit Windows program with the game's icon. Both packages and the
# program come out the same from another copy of the tree
# (check_windows_reproducible.sh); the Wine test installs the setup program.
#   tests/package/check_package.sh [BUILD_DIR]    BUILD_DIR: build/windows by default
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/windows}")

source "$repo/tests/support/script_checks.sh"
source "$here/windows_resources.sh"

version=$(package_version "$build")
if [ -z "$version" ]; then
    fail "the windows preset is configured" "no package version in $build/CPackConfig.cmake"
    summary
fi
name=qxstakko-$version-win64
zip=$build/$name.zip
if [ ! -f "$zip" ]; then
    fail "the package is built" "$zip is missing: cmake --build --preset windows --target package"
    summary
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
contents=$(cd "$unpacked" && cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')
expect "$name.zip holds the program, the README, the licence and the third-party notices in $name/" \
    "$name/LICENSE.txt $name/README.txt $name/THIRD-PARTY.txt $name/qxstakko.exe " "$contents"
if ! (cd "$unpacked" && cmake -E tar xf "$zip"); then
    fail "the zip unpacks" "cmake -E tar xf $zip"
    summary
fi
folder=$unpacked/$name

if cmp -s "$folder/qxstakko.exe" "$build/qxstakko.exe"; then
    pass "the zip's program is the one just built"
else
    fail "the zip's program is the one just built" "it differs from $build/qxstakko.exe"
fi
expect_system_imports "$folder/qxstakko.exe" "the zip's program"

readme=$folder/README.txt
if [ -f "$readme" ] && ! grep -q -v $'\r$' "$readme"; then
    pass "README.txt has Windows line ends"
else
    fail "README.txt has Windows line ends"
fi
expect "README.txt has every placeholder filled in" "" "$(grep -o '@[A-Za-z_]*@' "$readme")"
# Each key of the table heads a line of its own, its action beside it.
missing=
while IFS= read -r key; do
    awk -v key="$key  " 'index($0, key) == 1 { found = 1 } END { exit !found }' "$readme" || missing+=" '$key'"
done < <(sed -n '/^## Keys$/,/^## /s/^| \([^|]*[^ |]\) *|.*/\1/p' "$repo/README.md" | tail -n +2)
expect "README.txt lists every key of the project's README" "" "$missing"
for text in "Version $version" "code page 936" ":)死了......" "没有可放的位置" "This program requires Windows NT!" \
    "This program could not create its window!"; do
    if grep -q -F "$text" "$readme"; then pass "README.txt tells of \"$text\""; else fail "README.txt tells of \"$text\""; fi
done

licence=$folder/LICENSE.txt
for text in "MIT License" "Copyright (c) 2026 the Qx_Stakko developers"; do
    if grep -q -F "$text" "$licence"; then pass "LICENSE.txt holds \"$text\""; else fail "LICENSE.txt holds \"$text\""; fi
done

# The notices that the licences of the statically linked runtime parts ask a
# binary to carry: the MinGW-w64 runtime's two licences and libstdc++'s
# template headers' permission notices.
notices=$folder/THIRD-PARTY.txt
for text in "GCC RUNTIME LIBRARY EXCEPTION" "Copyright 2009-2016 the mingw-w64 project" \
    "Redistributions in binary form must reproduce the accompanying" "Copyright 1997-2001 Lucent Technologies" \
    "Hewlett-Packard Company makes no" "Silicon Graphics makes no"; do
    if grep -q -F "$text" "$notices"; then pass "THIRD-PARTY.txt holds \"$text\""; else fail "THIRD-PARTY.txt holds \"$text\""; fi
done

vendor=$(sed -n 's/^set(CPACK_PACKAGE_VENDOR "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
copyright=$(grep -m 1 '^Copyright ' "$repo/LICENSE")
expect_version_fields "the program" "$build/qxstakko.exe" "FixedFileVersion $version.0" \
    "FixedProductVersion $version.0" "FileVersion $version" "ProductVersion $version" "ProductName Qx_Stakko" \
    "CompanyName $vendor" "FileDescription Qx_Stakko" "LegalCopyright $copyright" "OriginalFilename qxstakko.exe"
expect "the program's version resource is Chinese (PRC) in UTF-16, as its icon" "StringTable 080404b0" \
    "$(version_fields "$build/qxstakko.exe" | grep '^StringTable')"

setup=$build/$name-setup.exe
if [ -f "$setup" ]; then
    headers=$(x86_64-w64-mingw32-objdump -p "$setup")
    if grep -q -E '^Magic[[:space:]]+020b' <<<"$headers" && grep -q '(Windows GUI)' <<<"$headers"; then
        pass "$name-setup.exe is a 64-bit Windows GUI program"
    else
        fail "$name-setup.exe is a 64-bit Windows GUI program" "$(grep -E '^(Magic|Subsystem)' <<<"$headers" | tr '\n' ' ')"
    fi
    expect_game_icon "$name-setup.exe" "$setup"
    expect_version_fields "$name-setup.exe" "$setup" "ProductVersion $version" "ProductName Qx_Stakko" \
        "CompanyName $vendor"
else
    fail "the setup program is built" "$setup is missing: cmake --build --preset windows --target package"
fi

if "$here/check_windows_reproducible.sh" "$build"; then
    pass "the program, the zip and the setup program are reproducible"
else
    fail "the program, the zip and the setup program are reproducible" "see the lines above"
fi
summary
