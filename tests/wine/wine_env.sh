# shellcheck shell=bash
# Sourced by the Wine test and the play command: the Chinese locale that gives
# the program code page 936, and a Wine prefix of the project's own in the build
# tree.

# Wine takes the ANSI code page and the language of its programs from the C
# library's locale, so LANG=zh_CN.UTF-8 only works when that locale exists; on
# its own it leaves Wine at code page 1252. When the system lacks the locale it
# is compiled into DIR/locale and found through LOCPATH, which leaves the
# system's locales alone.
# Sets qx_locale_env, the environment assignments for Wine in the locale NAME,
# zh_CN unless named.
qx_prepare_locale() {
    local dir=$1/locale name=${2:-zh_CN}
    qx_locale_env=(LANG="$name.UTF-8" LC_ALL="$name.UTF-8")
    if locale -a 2>/dev/null | grep -qix "$name\.utf-\?8"; then
        return 0
    fi
    if [ ! -e "$dir/$name.UTF-8/LC_CTYPE" ]; then
        mkdir -p "$dir"
        # localedef warns about the locale source and exits 1 even when the result is complete.
        localedef -i "$name" -f UTF-8 "$dir/$name.UTF-8" >/dev/null 2>&1 || true
        if [ ! -e "$dir/$name.UTF-8/LC_CTYPE" ]; then
            echo "could not compile the $name.UTF-8 locale into $dir (package locales)" >&2
            return 1
        fi
    fi
    qx_locale_env+=(LOCPATH="$dir")
}

# Sets qx_wine, the command prefix that runs Wine programs in the prefix PREFIX,
# quiet, without the add-on installers, in the locale of qx_prepare_locale
# (code page 936 for zh_CN), and without the menu builder, which would turn
# the prefix's Start menu shortcuts into menu entries of the desktop the test
# or the player runs on.
qx_use_prefix() {
    qx_prefix=$1
    qx_wine=(env WINEPREFIX="$qx_prefix" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"
             "${qx_locale_env[@]}")
}

# Makes the prefix chosen by qx_use_prefix unless a complete one is there; with
# a size such as 1024x768, Wine then draws every window inside one virtual
# desktop of that size, title bars included.
qx_make_prefix() {
    local desktop=${1:-}
    local ready=$qx_prefix/.qxstakko-ready
    if [ -e "$ready" ]; then
        return 0
    fi
    echo "making the Wine prefix $qx_prefix"
    # Ends a server that a run broken off while making the prefix left behind.
    "${qx_wine[@]}" wineserver -k 2>/dev/null || true
    rm -rf "$qx_prefix"
    mkdir -p "$qx_prefix"
    # Made in the Chinese locale, the prefix gets Wine's font substitutes for
    # Chinese; without them the boxes' texts show as empty squares.
    if ! env -u DISPLAY "${qx_wine[@]}" timeout 300 wineboot -i >/dev/null 2>&1; then
        echo "wineboot could not make $qx_prefix" >&2
        return 1
    fi
    "${qx_wine[@]}" wineserver -w
    # This Wine does not load the Marlett font from its own font directory, and
    # without it the title bar buttons show letters in place of their symbols.
    local marlett=/usr/share/wine/fonts/marlett.ttf
    if [ -e "$marlett" ]; then
        cp "$marlett" "$qx_prefix/drive_c/windows/Fonts/"
    fi
    if [ -n "$desktop" ]; then
        "${qx_wine[@]}" wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
        "${qx_wine[@]}" wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f >/dev/null
        "${qx_wine[@]}" wineserver -w
    fi
    touch "$ready"
}
