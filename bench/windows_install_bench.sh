#!/usr/bin/env bash
# Measures the Windows player's setup program (cmake --build --preset windows
# --target package), under Wine in a prefix of its own, made anew:
#   - its size beside the zip's;
#   - the silent install (/S), from start until the setup program ends;
#   - the silent uninstall (the entry's QuietUninstallString), from start
#     until the game's folder is gone: the uninstaller hands over to a copy of
#     itself at once, and the copy removes the folder last but for the entry;
# each the median of 5 runs, with the Wine server kept running between them
# so that none pays for its start.
#   bench/windows_install_bench.sh [BUILD_DIR]    BUILD_DIR: build/windows by default
# Measures, asserts nothing; prints one line a figure. Logs go to BUILD_DIR/install-bench/.
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build/windows}")
out=$build/install-bench
source "$repo/tests/support/script_checks.sh"
source "$repo/tests/wine/wine_env.sh"
runs=5

version=$(package_version "$build")
name=qxstakko-$version-win64
setup=$build/$name-setup.exe
zip=$build/$name.zip
if [ -z "$version" ] || [ ! -f "$setup" ] || [ ! -f "$zip" ]; then
    echo "$0: $setup or $zip is missing: cmake --build --preset windows --target package" >&2
    exit 1
fi

end_bench() {
    if [ -n "${qx_prefix:-}" ] && [ -d "$qx_prefix" ]; then "${qx_wine[@]}" wineserver -k 2>/dev/null; fi
}
trap end_bench EXIT
trap 'exit 1' INT TERM HUP

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

median() {
    printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}

mkdir -p "$out"
"$repo/scripts/install-packages.sh" wine >&2 || exit 1
qx_prepare_locale "$out" || exit 1
qx_use_prefix "$out/prefix"
"${qx_wine[@]}" wineserver -k 2>/dev/null
rm -rf "$out/prefix"
qx_make_prefix >&2 || exit 1
# No screen: the silent setup program and uninstaller show no window.
wine_quiet=(env -u DISPLAY "${qx_wine[@]}")
"${wine_quiet[@]}" wineserver -p
folder=$qx_prefix/drive_c/Program\ Files/Qx_Stakko

setup_bytes=$(stat -c %s "$setup")
zip_bytes=$(stat -c %s "$zip")
echo "size: $name-setup.exe $setup_bytes bytes, $name.zip $zip_bytes bytes," \
    "the setup program $(awk -v s="$setup_bytes" -v z="$zip_bytes" 'BEGIN { printf "%.2f", s / z }') times the zip"

installs=()
uninstalls=()
for ((run = 1; run <= runs; run++)); do
    started=$(now_ms)
    if ! timeout 120 "${wine_quiet[@]}" wine "$setup" /S >>"$out/bench.log" 2>&1 || [ ! -f "$folder/qxstakko.exe" ]; then
        echo "$0: the silent install failed, see $out/bench.log" >&2
        exit 1
    fi
    installs+=($(($(now_ms) - started)))
    started=$(now_ms)
    timeout 120 "${wine_quiet[@]}" wine 'C:\Program Files\Qx_Stakko\Uninstall.exe' /S >>"$out/bench.log" 2>&1
    deadline=$((SECONDS + 60))
    while [ -e "$folder" ]; do
        if [ $SECONDS -ge $deadline ]; then
            echo "$0: the silent uninstall left $folder after 60 s, see $out/bench.log" >&2
            exit 1
        fi
        sleep 0.02
    done
    uninstalls+=($(($(now_ms) - started)))
done
echo "silent install: median $(median "${installs[@]}") ms of $runs runs (${installs[*]} ms)"
echo "silent uninstall: median $(median "${uninstalls[@]}") ms of $runs runs (${uninstalls[*]} ms)"
