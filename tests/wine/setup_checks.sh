# shellcheck shell=bash
# Sourced by run.sh: the setup program in the test's own Wine prefix. It
# installs silently, with every file, the shortcut and the uninstall entry;
# uninstalls silently and leaves the prefix as it found it, but for a file
# the player put into the game's folder; replaces a lower version installed
# elsewhere; and speaks Chinese in a zh_CN locale and English in an en_US
# one, where its pages install with keys alone.
#
# Needs from run.sh: build, out, probe, qx_wine and qx_prefix (wine_env.sh),
# display (start_screen), the checks of script_checks.sh and, from
# game_screen.sh, wait_until, press and shoot.

installed_folder='C:\Program Files\Qx_Stakko'
installed_files="LICENSE.txt README.txt THIRD-PARTY.txt Uninstall.exe qxstakko.exe "
installed_program="$installed_folder\\qxstakko.exe"
start_menu_shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Qx_Stakko.lnk'
desktop_shortcut='C:\users\Public\Desktop\Qx_Stakko.lnk'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Qx_Stakko'
# The captions of the setup program's and the uninstaller's windows, and the
# heading of each page as "SCREENSHOT HEADING", in the order the pages come,
# by locale.
setup_title_zh_CN=$'Qx_Stakko \xe5\xae\x89\xe8\xa3\x85' # 安装 (setup)
setup_pages_zh_CN=(
    $'1-welcome \xe6\xac\xa2\xe8\xbf\x8e\xe4\xbd\xbf\xe7\x94\xa8 Qx_Stakko \xe5\xae\x89\xe8\xa3\x85\xe7\xa8\x8b\xe5\xba\x8f' # 欢迎使用 … 安装程序
    $'2-licence \xe8\xae\xb8\xe5\x8f\xaf\xe8\xaf\x81\xe5\x8d\x8f\xe8\xae\xae'                                  # 许可证协议
    $'3-components \xe9\x80\x89\xe6\x8b\xa9\xe7\xbb\x84\xe4\xbb\xb6'                                         # 选择组件
    $'4-folder \xe9\x80\x89\xe6\x8b\xa9\xe5\xae\x89\xe8\xa3\x85\xe4\xbd\x8d\xe7\xbd\xae'                         # 选择安装位置
    $'5-finish Qx_Stakko \xe5\xae\x89\xe8\xa3\x85\xe7\xa8\x8b\xe5\xba\x8f\xe7\xbb\x93\xe6\x9d\x9f'               # … 安装程序结束
)
uninstall_title_zh_CN=$'Qx_Stakko \xe5\x8d\xb8\xe8\xbd\xbd' # 卸载 (uninstall)
uninstall_pages_zh_CN=(
    $'1-confirm \xe5\x8d\xb8\xe8\xbd\xbd Qx_Stakko'              # 卸载 …
    $'2-done \xe5\x8d\xb8\xe8\xbd\xbd\xe5\xae\x8c\xe6\x88\x90' # 卸载完成
)
setup_title_en_US='Qx_Stakko Setup'
setup_pages_en_US=(
    "1-welcome Welcome to Qx_Stakko Setup"
    "2-licence License Agreement"
    "3-components Choose Components"
    "4-folder Choose Install Location"
    "5-finish Completing Qx_Stakko Setup"
)
# A version below the project's, for an installer made in the test, and a
# file that only that version installs.
old_version=0.9.0
old_only_file=OLD-VERSION.txt

setup=
setup_log=
# The setup program of the build, and what the build says its entry must say.
find_setup() {
    local version vendor
    version=$(package_version "$build")
    vendor=$(sed -n 's/^set(CPACK_PACKAGE_VENDOR "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    setup=$build/qxstakko-$version-win64-setup.exe
    setup_log=$out/setup.log
    expected_entry=(
        "DisplayName REG_SZ Qx_Stakko"
        "DisplayVersion REG_SZ $version"
        "Publisher REG_SZ $vendor"
        "DisplayIcon REG_SZ $installed_program"
        "InstallLocation REG_SZ $installed_folder"
        "UninstallString REG_SZ \"$installed_folder\\Uninstall.exe\""
        "QuietUninstallString REG_SZ \"$installed_folder\\Uninstall.exe\" /S"
        "NoModify REG_DWORD 0x1"
        "NoRepair REG_DWORD 0x1"
    )
    [ -n "$version" ] && [ -f "$setup" ]
}

# The prefix's path of a file named as Windows names it, C:\... .
unix_path() {
    local path=${1#C:\\}
    REPLY=$qx_prefix/drive_c/${path//\\//}
}

# Runs a Windows program of the prefix and waits until every process it
# started has ended too, as the uninstaller's copy of itself does after
# the uninstaller returns.
run_and_wait() {
    timeout 120 "${qx_wine[@]}" DISPLAY="$display" wine "$@" >>"$setup_log" 2>&1
    local status=$?
    timeout 120 "${qx_wine[@]}" wineserver -w
    return $status
}

# The entry's values as "NAME TYPE DATA" lines, in the order of expected_entry.
entry_values() {
    local query line name
    query=$("${qx_wine[@]}" wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
    for line in "${expected_entry[@]}"; do
        name=${line%% *}
        sed -n "s/^    \($name\)    \(REG_[A-Z]*\)    /\1 \2 /p" <<<"$query"
    done
}

entry_value() {
    "${qx_wine[@]}" wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^    $1    REG_[A-Z]*    //p"
}

# The prefix as text, for comparing: every registry key, and every value as
# "[key] value", sorted, without the times Wine stamps on keys; and every file
# and directory of drive_c with its type and a file's size. Symbolic links
# (the user's folders, into the home directory) are listed, never followed.
snapshot() {
    local name=$1 hive
    timeout 120 "${qx_wine[@]}" wineserver -w
    for hive in system.reg user.reg userdef.reg; do
        awk -v hive="$hive" '
            continued { value = value $0; continued = /\\$/; if (!continued) print hive " " key " " value; next }
            /^\[/ { sub(/\] [0-9]+$/, "]"); key = $0; print hive " " key; next }
            /^("|@)/ { value = $0; continued = /\\$/; if (!continued) print hive " " key " " value }
        ' "$qx_prefix/$hive"
    done | LC_ALL=C sort >"$out/$name.registry"
    (cd "$qx_prefix/drive_c" && find . \( -type f -printf 'f %s %p\n' \) -o -printf '%y %p\n' | LC_ALL=C sort) \
        >"$out/$name.files"
}

# What Wine changes by itself between two snapshots: the time stamp of the
# devices it sets up at each start.
wine_own_changes='^[<>] system\.reg \[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\.*\] "DriverDateData"='

# The lines of two snapshots that differ, but for Wine's own changes.
snapshot_changes() {
    {
        diff "$out/$1.registry" "$out/$2.registry"
        diff "$out/$1.files" "$out/$2.files"
    } | grep '^[<>]' | grep -v -E "$wine_own_changes"
}

check_installed_files() {
    local what=$1 folder listed
    unix_path "$installed_folder"
    folder=$REPLY
    listed=$(cd "$folder" 2>/dev/null && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
    expect "$what: $installed_folder holds the program, the README, the licence, the notices and the uninstaller" \
        "$installed_files" "$listed"
    local file
    for file in qxstakko.exe README.txt LICENSE.txt THIRD-PARTY.txt; do
        if ! cmp -s "$folder/$file" "$build/$file"; then
            fail "$what: the installed $file is the one built" "it differs from $build/$file"
            return
        fi
    done
    pass "$what: the installed files are the ones built"
}

# Whether the shortcut SHORTCUT leads to the installed program, in its
# folder, with the program's icon.
check_shortcut() {
    local what=$1 shortcut=$2 facts
    facts=$(timeout 60 "${qx_wine[@]}" wine "$probe" shortcut "$shortcut" 2>>"$setup_log" | tr -d '\r')
    expect "$what leads to the program" "$installed_program" "$(sed -n 's/^target //p' <<<"$facts")"
    expect "$what starts it in its folder" "$installed_folder" "$(sed -n 's/^working-directory //p' <<<"$facts")"
    expect "$what shows the program's icon" "$installed_program,0" "$(sed -n 's/^icon //p' <<<"$facts")"
}

# The size Apps and features shows: the folder's files, in KiB.
check_estimated_size() {
    local folder bytes
    unix_path "$installed_folder"
    folder=$REPLY
    bytes=$(find "$folder" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum + 0 }')
    expect "the entry's EstimatedSize is the folder's size in KiB" \
        "$(printf '0x%x' $((bytes / 1024)))" "$(entry_value EstimatedSize)"
}

# Silently, into the default folder, after a snapshot of the prefix as it was.
check_silent_install() {
    # Wine sets up the screen's display adapter and monitor the first time a
    # program looks at a window: once done, the prefix is as a player's is.
    timeout 60 "${qx_wine[@]}" wine "$probe" page Qx_Stakko Qx_Stakko 0 >>"$setup_log" 2>&1
    snapshot before-install
    if ! run_and_wait "$setup" /S; then
        fail "the setup program installs silently (/S) with exit code 0" "see $setup_log"
        return 1
    fi
    pass "the setup program installs silently (/S) with exit code 0"
    check_installed_files "silently installed"
    check_shortcut "the Start menu shortcut" "$start_menu_shortcut"
    # The icon it shows, eight times as large, for a person to look at.
    unix_path "$installed_program"
    wrestool -x --type=group_icon "$REPLY" 2>/dev/null | convert ico:- -scale 800% "$out/6-shortcut-icon.png" 2>/dev/null
    unix_path "$desktop_shortcut"
    if [ -e "$REPLY" ]; then fail "no desktop shortcut unless asked for" "$desktop_shortcut is there"; else pass "no desktop shortcut unless asked for"; fi
    local expected actual
    expected=$(printf '%s\n' "${expected_entry[@]}")
    actual=$(entry_values)
    expect "the uninstall entry holds every value Apps and features reads" "$expected" "$actual"
    check_estimated_size
    unix_path "$installed_folder\\Uninstall.exe"
    expect_game_icon "the uninstaller" "$REPLY"
}

# Silently, through the entry's QuietUninstallString; then Windows' next start,
# which removes the uninstaller's copy of itself; then nothing of the game is
# left and nothing else has changed.
check_silent_uninstall() {
    local command
    command=$(entry_value QuietUninstallString)
    if [ "$command" != "\"$installed_folder\\Uninstall.exe\" /S" ]; then
        fail "the entry names the quiet uninstall" "'$command'"
        return 1
    fi
    if ! run_and_wait "$installed_folder\\Uninstall.exe" /S; then
        fail "the uninstaller runs silently (/S) with exit code 0" "see $setup_log"
        return 1
    fi
    pass "the uninstaller runs silently (/S) with exit code 0"
    expect_clean_prefix "the silent uninstall"
}

expect_clean_prefix() {
    timeout 120 "${qx_wine[@]}" wineboot -r >>"$setup_log" 2>&1
    snapshot after-uninstall
    local changes
    changes=$(snapshot_changes before-install after-uninstall)
    if [ -z "$changes" ]; then
        pass "$1 and a restart leave the prefix's files and registry as they were before the install"
    else
        fail "$1 and a restart leave the prefix's files and registry as they were before the install" \
            "these changed:"
        head -n 20 <<<"$changes" | sed 's/^/    /'
    fi
}

# An installer of version old_version with one more file, made from this
# build's staged program by cpack.
make_old_setup() {
    local dir=$out/old-version
    rm -rf "$dir" && mkdir -p "$dir/extra" || return 1
    echo "Installed by version $old_version alone." >"$dir/extra/$old_only_file"
    (cd "$build" && cpack --config CPackConfig.cmake -G NSIS -B "$dir" -D CPACK_PACKAGE_VERSION=$old_version \
        -D CPACK_PACKAGE_FILE_NAME=qxstakko-$old_version-win64 -D CPACK_QX_VERSION_NUMBERS=$old_version.0 \
        -D "CPACK_INSTALLED_DIRECTORIES=$dir/extra;.") >"$dir/cpack.log" 2>&1 || return 1
    old_setup=$dir/qxstakko-$old_version-win64-setup.exe
    [ -f "$old_setup" ]
}

# The lower version installed into a folder of its own choosing (/D=), then
# this one over it: one entry, of this version, and one folder, the older
# one's, holding only this version's files.
check_upgrade() {
    local version old_folder='C:\Games\Qx_Stakko'
    version=$(package_version "$build")
    if [ "$(printf '%s\n' "$old_version" "$version" | sort -V | head -n 1)" != "$old_version" ]; then
        fail "the upgrade's older version is below the project's" "$old_version is not below $version"
        return 1
    fi
    if ! make_old_setup; then
        fail "cpack makes an installer of version $old_version" "see $out/old-version/cpack.log"
        return 1
    fi
    if ! run_and_wait "$old_setup" /S "/D=$old_folder"; then
        fail "version $old_version installs silently into $old_folder (/D=)" "see $setup_log"
        return 1
    fi
    unix_path "$old_folder\\$old_only_file"
    local old_only=$REPLY
    if [ -f "$old_only" ] && [ "$(entry_value DisplayVersion)" = "$old_version" ]; then
        pass "version $old_version installs silently into $old_folder (/D=)"
    else
        fail "version $old_version installs silently into $old_folder (/D=)" "no $old_only_file there, or no entry of it"
        return 1
    fi
    if ! run_and_wait "$setup" /S; then
        fail "version $version installs silently over version $old_version" "see $setup_log"
        return 1
    fi
    snapshot after-upgrade
    expect "one uninstall entry of the game after the upgrade" 1 \
        "$(grep -F 'CurrentVersion\\Uninstall\\' "$out/after-upgrade.registry" | grep -c -F '"DisplayName"="Qx_Stakko"')"
    expect "the entry is of version $version" "$version" "$(entry_value DisplayVersion)"
    expect "the upgrade goes into the older version's folder" "$old_folder" "$(entry_value InstallLocation)"
    unix_path "$installed_folder"
    if [ -e "$REPLY" ]; then fail "the upgrade makes no second folder" "$installed_folder is there"; else pass "the upgrade makes no second folder"; fi
    unix_path "$old_folder"
    expect "the folder holds this version's files alone" "$installed_files" \
        "$(cd "$REPLY" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')"
    check_player_file_stays "$old_folder"
    unix_path 'C:\Games'
    rmdir "$REPLY" 2>/dev/null
}

# A file the player put into the game's folder: the uninstall removes the
# game's files, and leaves that file, and the folder with it.
check_player_file_stays() {
    local folder=$1 unix_folder
    unix_path "$folder"
    unix_folder=$REPLY
    echo "The player's own." >"$unix_folder/notes.txt"
    run_and_wait "$folder\\Uninstall.exe" /S
    timeout 120 "${qx_wine[@]}" wineboot -r >>"$setup_log" 2>&1
    expect "the uninstall leaves a file the player put into the folder, and nothing of the game" "notes.txt " \
        "$(cd "$unix_folder" && find . -mindepth 1 -printf '%P\n' | tr '\n' ' ')"
    rm -rf "$unix_folder"
}

# Sets in_locale, the command prefix that runs Wine programs of the prefix in
# the locale NAME; qx_wine stays as it was.
in_locale=()
wine_in_locale() {
    local before=("${qx_locale_env[@]}") status=0
    if qx_prepare_locale "$out" "$1"; then
        qx_use_prefix "$qx_prefix"
        in_locale=("${qx_wine[@]}")
    else
        fail "the $1.UTF-8 locale is there" "see the line above"
        status=1
    fi
    qx_locale_env=("${before[@]}")
    qx_use_prefix "$qx_prefix"
    return $status
}

# Leads the wizard PROGRAM, started in the locale of in_locale, through its
# pages with Return: for each page of the array named PAGES, it waits for the
# window captioned TITLE to show the page's heading and takes a screenshot,
# out/5-SHOTS-*.png; on the components page it ticks the desktop shortcut
# when DESKTOP is "desktop". Checks that each page comes, in its language, and
# that the program ends with exit code 0 after the last.
wizard_pid=
walk_wizard() {
    local what=$1 program=$2 title=$3 pages_name=$4 shots=$5 desktop=${6:-} entry shot heading facts
    local -n pages=$pages_name
    "${in_locale[@]}" wine "$program" >>"$setup_log" 2>&1 &
    wizard_pid=$!
    for entry in "${pages[@]}"; do
        shot=${entry%% *}
        heading=${entry#* }
        facts=$(timeout 60 "${in_locale[@]}" wine "$probe" page "$title" "$heading" 30000 2>>"$setup_log" | tr -d '\r')
        if [ "$(sed -n 's/^page //p' <<<"$facts")" != found ]; then
            fail "$what shows the page '$heading' in '$title'" "$(grep -v '^page ' <<<"$facts" | tr '\n' ' ')"
            shoot "5-$shots-$shot-missing.png"
            end_setup
            return 1
        fi
        shoot "5-$shots-$shot.png"
        if [ "$shot" = 3-components ] && [ "$desktop" = desktop ]; then
            press Down && press space && sleep 0.5 && shoot "5-$shots-$shot-desktop.png"
        fi
        press Return
    done
    pass "$what shows each of its ${#pages[@]} pages in its language, captioned '$title'"
    if ! wait_until 30 wizard_has_ended; then
        fail "$what ends at its last page"
        end_setup
        return 1
    fi
    wait "$wizard_pid"
    local status=$?
    wizard_pid=
    timeout 120 "${qx_wine[@]}" wineserver -w
    expect "$what ends with exit code 0" 0 "$status"
    ((status == 0))
}

wizard_has_ended() {
    ! kill -0 "$wizard_pid" 2>/dev/null
}

# In Chinese, the default components: no desktop shortcut; then the
# uninstaller's pages, in Chinese too.
check_chinese_pages() {
    wine_in_locale zh_CN || return 1
    walk_wizard "in zh_CN the setup program" "$setup" "$setup_title_zh_CN" setup_pages_zh_CN setup-zh_CN ||
        return 1
    check_installed_files "installed in Chinese"
    unix_path "$desktop_shortcut"
    if [ -e "$REPLY" ]; then fail "no desktop shortcut by default" "$desktop_shortcut is there"; else pass "no desktop shortcut by default"; fi
    walk_wizard "in zh_CN the uninstaller" "$installed_folder\\Uninstall.exe" "$uninstall_title_zh_CN" \
        uninstall_pages_zh_CN uninstall-zh_CN || return 1
    expect_clean_prefix "the uninstall through its pages"
}

# In English, with the desktop shortcut asked for; the silent uninstall
# removes it with the rest.
check_english_pages() {
    wine_in_locale en_US || return 1
    walk_wizard "in en_US the setup program" "$setup" "$setup_title_en_US" setup_pages_en_US setup-en_US desktop ||
        return 1
    check_installed_files "installed in English"
    check_shortcut "the desktop shortcut asked for" "$desktop_shortcut"
    check_silent_uninstall
}

# Ends a wizard that a failed check left open, and what it started.
end_setup() {
    if [ -z "$wizard_pid" ]; then return; fi
    kill "$wizard_pid" 2>/dev/null
    wizard_pid=
    timeout 120 "${qx_wine[@]}" wineserver -k 2>/dev/null
}
