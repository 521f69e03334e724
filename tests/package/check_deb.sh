#!/usr/bin/env bash
# Checks the Debian package of the native desktop program, made by the package
# target of the linux preset: the package checker finds nothing at all, not
# even a pedantic tag, with no override; its desktop entry, AppStream metadata
# and manual page pass their own checks, it holds exactly the install layout,
# and its program is stripped. Then installs it for real with apt-get, reads
# Debian's hardening from the installed program (hardening-check), starts
# the installed program as a player does, by the desktop entry's Exec line and
# as a user who is not root, plays it under Xvfb far enough to read its
# windows, and purges it again: on the way out, however the checks went, the
# machine is as the script found it.
#   tests/package/check_deb.sh [BUILD_DIR]    BUILD_DIR: build/linux by default
# Installing needs root, or sudo without a password.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/linux}")
out=$build/package-test
source "$repo/tests/support/game_screen.sh"
source "$repo/tests/desktop/window_checks.sh"
source "$repo/tests/support/as_player.sh"
source "$here/apt_install.sh"

read_app_id "$build" || summary
program=/usr/games/qxstakko
# Every file the package installs, directories aside.
layout=(
    /usr/games/qxstakko
    "/usr/share/applications/$app_id.desktop"
    /usr/share/doc/qxstakko/changelog.gz
    /usr/share/doc/qxstakko/copyright
    "/usr/share/icons/hicolor/128x128/apps/$app_id.png"
    "/usr/share/icons/hicolor/16x16/apps/$app_id.png"
    "/usr/share/icons/hicolor/24x24/apps/$app_id.png"
    "/usr/share/icons/hicolor/256x256/apps/$app_id.png"
    "/usr/share/icons/hicolor/32x32/apps/$app_id.png"
    "/usr/share/icons/hicolor/48x48/apps/$app_id.png"
    "/usr/share/icons/hicolor/64x64/apps/$app_id.png"
    /usr/share/man/man6/qxstakko.6.gz
    "/usr/share/metainfo/$app_id.metainfo.xml"
)

unpacked=$(mktemp -d)
put_machine_back() {
    end_started_processes
    purge_deb "$out/apt.log"
    rm -rf "$unpacked"
}
trap put_machine_back EXIT
trap 'exit 1' INT TERM HUP

version=$(package_version "$build")
deb=$build/qxstakko_${version}_amd64.deb
if [ -z "$version" ] || [ ! -f "$deb" ]; then
    fail "the package is built" "${deb} is missing: cmake --build --preset linux --target package"
    summary
fi
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log

# Every tag is shown, down to the pedantic and experimental ones, and any fails.
check_lintian() {
    local status tags
    lintian --no-override --pedantic --display-info --display-experimental \
        --fail-on error,warning,info,pedantic,experimental "$deb" >"$out/lintian.log" 2>&1
    status=$?
    tags=$(grep -v '^running with root privileges' "$out/lintian.log")
    if [ "$status" -eq 0 ] && [ -z "$tags" ]; then
        pass "lintian --no-override --pedantic finds no tag"
    else
        fail "lintian --no-override --pedantic finds no tag" "exit status $status"
        sed 's/^/    /' <<<"$tags"
    fi
}

check_contents() {
    local contents
    contents=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' | LC_ALL=C sort | tr '\n' ' ')
    expect "the package holds exactly the install layout" "$(printf '%s ' "${layout[@]}")" "$contents"
    dpkg-deb -x "$deb" "$unpacked"
}

check_control() {
    local depends
    depends=$(dpkg-deb --field "$deb" Depends)
    expect "the package's section is games" games "$(dpkg-deb --field "$deb" Section)"
    for wanted in "fonts-wqy-microhei | fonts-noto-cjk" libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libx11-6 libc6; do
        if [[ ", $depends," == *", $wanted"[\ ,]* ]]; then
            pass "the package depends on $wanted"
        else
            fail "the package depends on $wanted" "Depends: $depends"
        fi
    done
}

check_program_file() {
    local packaged built
    packaged=$(file -b "$unpacked$program")
    built=$(file -b "$build/qxstakko")
    [[ $packaged == *", stripped"* ]] && pass "the packaged program is stripped" ||
        fail "the packaged program is stripped" "$packaged"
    [[ $built == *"with debug_info"* ]] && pass "the build tree keeps the program's debug symbols" ||
        fail "the build tree keeps the program's debug symbols" "$built"
}

# Each validator's exit status, with whatever it said.
check_validates() {
    local what=$1 report status
    shift
    report=$("$@" 2>&1)
    status=$?
    if [ "$status" -eq 0 ]; then
        pass "$what"
    else
        fail "$what" "$(tr '\n' ' ' <<<"$report")"
    fi
}

check_manual_page() {
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$unpacked/usr/share/man/man6/qxstakko.6.gz" 2>&1 >"$out/man.txt")
    expect "man -l renders the manual page with no warning" "" "$warnings"
    for section in NAME SYNOPSIS OPTIONS KEYS ENVIRONMENT "EXIT STATUS"; do
        grep -q "^$section$" "$out/man.txt" || fail "the manual page has a $section section"
    done
}

# Not in a subshell: install_deb keeps what it needs to purge the package again.
install_package() {
    if install_deb "$deb" "$out/apt.log" 2>"$out/install-refused.log"; then
        pass "apt-get installs the package"
    else
        fail "apt-get installs the package" "$(cat "$out/install-refused.log")"
        return 1
    fi
}

# The command that the desktop entry's Exec line starts from a menu, into
# exec_command: its words, with the field codes for files and URLs and the
# deprecated ones removed, as a launcher does when it opens no file. A line
# with quoting, escapes or another field code fails the check: the entry has none.
exec_command=()
read_exec_line() {
    local line word words
    line=$(sed -n 's/^Exec=//p' "$1")
    exec_command=()
    read -ra words <<<"$line"
    for word in "${words[@]}"; do
        case $word in
            %[fFuUdDnNvm]) ;;
            *[\"\'\\%]*)
                fail "the desktop entry's Exec line is plain words and file codes" "Exec=$line"
                return 1 ;;
            *) exec_command+=("$word") ;;
        esac
    done
    expect "the desktop entry's Exec line starts the installed program" "$program" "${exec_command[0]:-}"
}

check_installed_program() {
    local class entry=/usr/share/applications/$app_id.desktop
    expect "$program --version prints the version" "qxstakko $version" "$("$program" --version 2>&1)"
    expect "a player's login shell finds qxstakko on its PATH" "$program" \
        "$(as_player bash -lc 'command -v qxstakko' 2>&1)"
    class=$(startup_class "$entry")
    read_exec_line "$entry" || return 1
    start_screen || return 1
    (as_player DISPLAY="$display" "${exec_command[@]}") >>"$out/game.log" 2>&1 &
    game_pid=$!
    check_help_box_shows "the installed program shows the help box 帮助" wait_until 20 help_box_shows || return 1
    check_identity "the help box" "$help_box" 帮助 "$class"
    answer_help_box wait_until 5 main_window_shows || return 1
    pass "the installed program shows its main window once the help box is answered"
    shoot 2-main-window.png
    check_identity "the main window" "$main_window" Qx_Stakko "$class"
    press alt+F4
    check_program_ends
}

# Debian's hardening, read from the installed program: position-independent,
# its stack protected, its buffer functions checked, its relocations read-only
# and bound at start. Control flow integrity is left out: Debian 12's C library
# start files carry no marking for it, so no program linked there has it.
check_hardening() {
    check_validates "hardening-check passes the installed program (PIE, stack protector, fortify, RELRO, BIND_NOW)" \
        hardening-check --nocfprotection "$program"
}

check_purge() {
    local left=
    if ! purge_deb "$out/apt.log"; then
        fail "apt-get remove --purge removes the package" "see $out/apt.log"
        return 1
    fi
    for file in "${layout[@]}"; do
        if [ -e "$file" ]; then left+=" $file"; fi
    done
    expect "apt-get remove --purge leaves none of the package's files" "" "$left"
    expect "dpkg knows no qxstakko any more" "" "$(dpkg-query -W -f '${db:Status-Abbrev}' qxstakko 2>/dev/null | tr -d ' ')"
}

check_lintian
check_contents
check_control
check_program_file
check_validates "desktop-file-validate passes the desktop entry" \
    desktop-file-validate "$unpacked/usr/share/applications/$app_id.desktop"
check_validates "appstreamcli validate --no-net passes the AppStream metadata" \
    appstreamcli validate --no-net "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
check_manual_page
if install_package; then
    check_hardening
    check_installed_program
    end_started_processes
    check_purge
fi
echo "screenshots: $out/*.png"
summary
