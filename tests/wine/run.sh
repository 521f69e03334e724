#!/usr/bin/env bash
# The real Windows program under Wine, on a screen of its own (Xvfb, 1024 x 768)
# and in code page 936, in a Wine prefix made anew for each run: the setup
# program installs it silently (setup_checks.sh), and the program that its
# Start menu shortcut leads to is checked: its file, the help box, the
# window's place and picture, keys, and closing it. Then the silent uninstall,
# an upgrade from a lower version, and the setup program's pages in Chinese
# and in English.
#   tests/wine/run.sh [BUILD_DIR]    BUILD_DIR: the windows preset's build, build/windows by default
# Screenshots for a person to look at go to BUILD_DIR/wine-test/*.png.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/windows}")
exe=$build/qxstakko.exe
probe=$build/tests/wine/qxstakko_probe.exe
out=$build/wine-test
source "$repo/tests/support/game_screen.sh"
source "$repo/tests/package/windows_resources.sh"
source "$here/setup_checks.sh"

# The window's outer rectangle on the 1024 x 768 screen: left, top, width, height.
expected_outer="264 99 505 575"
# The help text as the box shows it, in UTF-8, each line feed as the two characters \n.
help_text=$'<F1>\xe5\xb8\xae\xe5\x8a\xa9'                                   # 帮助
help_text+=$'\\n<F2>\xe6\x96\xb0\xe7\x9a\x84\xe5\xbc\x80\xe5\xa7\x8b'        # 新的开始
help_text+=$'\\n<F3>\xe8\x87\xaa\xe5\x8a\xa8\xe6\x93\x8d\xe4\xbd\x9c\xe5\xbc\x80\xe5\x85\xb3'  # F3: 自动操作开关 (automatic play on and off)
help_text+=$'<F4>\xe8\x87\xaa\xe5\x8a\xa8\xe6\x93\x8d\xe4\xbd\x9c(\xe5\x8d\x95\xe6\xad\xa5)'  # F4: 自动操作(单步) (one automatic move)
help_text+=$'\\n<S>\xe5\xb7\xa6 <F>\xe5\x8f\xb3 <O>\xe4\xb8\x8b'            # 左 右 下
help_text+=$' <U>\xe5\xb7\xa6\xe8\xbd\xac <Y>\xe5\x8f\xb3\xe8\xbd\xac'     # 左转 右转
help_text+=$' <I>\xe4\xb8\x8b\xe5\x88\xb0\xe5\xba\x95 '                     # 下到底, and a space
help_text+=$'\\n<Page Up><Page Down>\xe8\xb0\x83\xe6\x95\xb4'                 # 调整
help_text+=$'\xe8\x87\xaa\xe5\x8a\xa8\xe6\x93\x8d\xe4\xbd\x9c\xe9\x80\x9f\xe5\xba\xa6'  # 自动操作速度
help_text+=$'\\n<Insert> \xe5\x8a\xa0\xe4\xb8\x80\xe8\xa1\x8c'               # 加一行
help_text+=$' <Delete> \xe5\x87\x8f\xe4\xb8\x80\xe8\xa1\x8c'                # 减一行
help_text+=$' <Pause>\xe6\x9a\x82\xe5\x81\x9c'                              # 暂停

# The prefix's server ends every Wine process of the run, the game's included.
cleanup() {
    end_setup
    if [ -n "${qx_prefix:-}" ] && [ -d "$qx_prefix" ]; then "${qx_wine[@]}" wineserver -k 2>/dev/null; fi
    end_started_processes
}
trap cleanup EXIT

probe_facts=
run_probe() {
    probe_facts=$(timeout 120 "${qx_wine[@]}" DISPLAY="$display" wine "$probe" "$@" 2>>"$out/probe.log")
}
# The value of the probe's fact NAME from its last run.
fact() {
    sed -n "s/^$1 //p" <<<"$probe_facts"
}

prepare_wine() {
    "$repo/scripts/install-packages.sh" wine || return 1
    source "$here/wine_env.sh"
    qx_prepare_locale "$out" || return 1
    qx_use_prefix "$out/prefix"
    # A server left behind by an interrupted run would still hold the old session.
    "${qx_wine[@]}" wineserver -k 2>/dev/null
    # Anew, so that the setup program finds a prefix it has never seen.
    rm -rf "$out/prefix"
    qx_make_prefix 1024x768
}

check_resources() {
    run_probe resources "$exe"
    expect "the program's resources are icons, one group icon and its version" "3 14 16" "$(fact resource-types)"
    expect "the group icon is QXSTAKKO" "QXSTAKKO" "$(fact group-icons)"
    expect "the group icon is Chinese (PRC), language 2052" "2052" "$(fact group-icon-languages)"
    expect "the group icon holds one 32 x 32 image of 16 colours" "32x32 16 colours 4 bits" "$(fact group-icon-images)"
}

# The probe says why, when the box does not show.
probe_help_box() {
    run_probe help-box 90000 || {
        help_box_missing=$(fact help-box)
        return 1
    }
}

check_help_box() {
    "${qx_wine[@]}" DISPLAY="$display" wine "$exe" >"$out/game.log" 2>&1 &
    game_pid=$!
    check_help_box_shows "the help box captioned in Chinese appears (code page 936)" probe_help_box || return 1
    expect "the help box is owned by the main window" "Qx_Stakko" "$(fact owner)"
    expect "the main window is still hidden while the help box is open" "hidden" "$(fact main-window)"
    expect "the help box shows the help text" "$help_text" "$(fact text)"
}

check_main_window() {
    answer_help_box run_probe main-window 10000 || return 1
    expect "the main window stands at 264, 99 and measures 505 x 575" "$expected_outer" "$(fact outer)"
    read -r client_x client_y client_width client_height <<<"$(fact client)"
    if [ "$client_width" -lt 499 ] || [ "$client_height" -lt 550 ]; then
        fail "the client area holds the whole board" "it is only $client_width x $client_height"
        return 1
    fi
}

check_close() {
    run_probe close 10000
    expect "the main window closes" "closed" "$(fact main-window)"
    check_program_ends
}

if [ ! -f "$exe" ] || [ ! -f "$probe" ] || ! find_setup; then
    fail "the windows preset is built and packed" \
        "$exe, $probe or $setup is missing: cmake --build --preset windows --target package"
    summary
fi
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
expect_system_imports "$exe" "the program"
if ! prepare_wine; then
    fail "Wine is ready" "packages, the zh_CN.UTF-8 locale or the prefix $out/prefix"
    summary
fi
# Every Wine program of the run on the test's screen: the first one started
# in a session opens the desktop that all the others show on.
if start_screen && export DISPLAY=$display && check_silent_install; then
    # The game from here on is the installed one, started as its shortcut starts it.
    exe=$installed_program
    check_resources
    check_help_box && check_main_window && check_new_game && check_keys
    if [ -n "$game_pid" ]; then check_close; fi
    check_silent_uninstall
    check_upgrade
    check_chinese_pages
    check_english_pages
fi
echo "screenshots: $out/*.png"
summary
