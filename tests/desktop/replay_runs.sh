#!/usr/bin/env bash
# The desktop program replaying journals and writing them, on SDL's offscreen
# video driver, with no X server: a table of what it does with each, its exit
# status and its one line, on stdout for a replay that did its work and on
# stderr for everything else. The journals are a journal of tests/replay/,
# copies of it changed as the refusals ask for, and its link as the page
# shares it, whole, damaged and too long. A journal the program cannot play,
# a file it cannot read, and a replay it cannot take over, are refused before
# SDL starts: those run against a display where no X server listens, where a
# case that went on would say so instead.
#   replay_runs.sh PROGRAM JOURNAL
set -uo pipefail
program=$1
journal=$2
source "$(dirname "$0")/../support/script_checks.sh"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

lines=$(wc -l <"$journal")
sed '1s/.*/qxstakko-journal 3/' "$journal" >"$dir/format.journal"
sed '3s/.*/build "0.9.0, sources 0000000000000000" commit 0123456789ab/' "$journal" >"$dir/build.journal"
sed '20s/.*/idle kee F/' "$journal" >"$dir/line.journal"
head -n 60 "$journal" >"$dir/cut.journal"
# The second checkpoint's digest changed.
awk '/^check / && ++checks == 2 {print "check 00000000"; next} {print}' "$journal" >"$dir/diverging.journal"
second_check=$(grep -n '^check ' "$journal" | sed -n '2s/:.*//p')
# The journal's link, deflated in zlib's format and in base64url, unpadded.
link_of() {
    /usr/bin/python3 -c 'import base64, sys, zlib
print("https://example.org/qxstakko/#journal=" +
      base64.urlsafe_b64encode(zlib.compress(sys.stdin.buffer.read())).decode().rstrip("="))' <"$1"
}
link=$(link_of "$journal")
# A character changed in the middle of the journal's text.
middle=$(((${#link} + 40) / 2))
damaged=${link:0:middle}$([ "${link:middle:1}" = A ] && echo B || echo A)${link:middle+1}
too_long=$link$(head -c $((32001 - ${#link})) /dev/zero | tr '\0' A)

any_build='format [0-9]+ or [0-9]+ of build "[^"]*"'
# WHAT|DISPLAY (offscreen, or none)|ARGUMENTS|STATUS|STREAM (out or err)|PATTERN OF ITS ONE LINE
cases=(
    "a journal played to its end|offscreen|--replay $journal --speed 1000|0|out|^qxstakko: $journal: replayed to its end at line $lines$"
    "a journal cut short|offscreen|--replay $dir/cut.journal --speed 1000|0|out|^qxstakko: $dir/cut.journal: the journal ends at line 60 without the program's end: cut short, replayed to there$"
    "a checkpoint that differs|offscreen|--replay $dir/diverging.journal --speed 1000|1|err|^qxstakko: $dir/diverging.journal: the replay went another way at line $second_check \\([0-9]+ ms, after checkpoint 1\\): checkpoint 2 is 00000000 in the journal, [0-9a-f]{8} in the game$"
    "another format|none|--replay $dir/format.journal|2|err|^qxstakko: $dir/format.journal: this journal is format 3 of build \"[^\"]*\"; this program plays format 1 or 2 of build \"[^\"]*\"$"
    "another build|none|--replay $dir/build.journal|2|err|^qxstakko: $dir/build.journal: this journal is format 1 of build \"0.9.0, sources 0000000000000000\"; this program plays $any_build$"
    "a line that does not read|none|--replay $dir/line.journal|2|err|^qxstakko: $dir/line.journal: line 20: "
    "no such file|none|--replay $dir/none.journal|2|err|^qxstakko: cannot read the journal $dir/none.journal: No such file or directory$"
    "a directory|none|--replay $dir|2|err|^qxstakko: cannot read the journal $dir: Is a directory$"
    "a device that never ends|none|--replay /dev/zero|2|err|^qxstakko: cannot read the journal /dev/zero: larger than 64 MiB, which no game's journal is$"
    "an empty standard input|none|--replay -|2|err|^qxstakko: standard input: line 1: not a journal: it holds no whole line$"
    "a journal's link|offscreen|--replay $link --speed 1000|0|out|^qxstakko: the link: replayed to its end at line $lines$"
    "a link with a character changed|none|--replay $damaged|2|err|^qxstakko: the link's journal is damaged: "
    "a link too long to share|none|--replay $too_long|2|err|^qxstakko: the link is 32001 characters long, longer than the 32000 a link may be to be shared safely: share the journal's file instead$"
    "a moment after the journal's game|none|--replay $journal --from 99999 --play|2|err|^qxstakko: $journal: its game ends before line 99999: nothing to take over$"
    "taken over after a checkpoint that differs|none|--replay $dir/diverging.journal --from 2:00 --play|1|err|^qxstakko: $dir/diverging.journal: the replay went another way at line $second_check "
    "a moment to take over no journal names|none|--from 30 --play|2|err|^qxstakko: --from and --play take a replay over: give its journal with --replay; try qxstakko --help$"
    "a moment that is no moment|none|--replay $journal --from 2:75 --play|2|err|^qxstakko: --from takes a line or a time \\(523, 41.5s, 700ms, 2:05\\), not '2:75'; try qxstakko --help$"
    "a take-over at a speed|none|--replay $journal --from 30 --play --speed 2|2|err|^qxstakko: --speed and --play cannot go together: a replay taken over goes to its moment unshown; try qxstakko --help$"
    "a journal in no directory|offscreen|--record $dir/none/game.journal|2|err|^qxstakko: cannot write the journal $dir/none/game.journal: No such file or directory$"
    "a journal on a full disk|offscreen|--record /dev/full|2|err|^qxstakko: cannot write the journal /dev/full: No space left on device$"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what display arguments status stream pattern <<<"$entry"
    read -ra words <<<"$arguments"
    if [ "$display" = offscreen ]; then
        environment=(-u DISPLAY SDL_VIDEODRIVER=offscreen)
    else
        environment=(-u SDL_VIDEODRIVER DISPLAY=:987)
    fi
    timeout 60 env "${environment[@]}" "$program" "${words[@]}" </dev/null >"$dir/out" 2>"$dir/err"
    expect "$what: exit status" "$status" "$?"
    quiet=$([ "$stream" = out ] && echo err || echo out)
    mapfile -t said <"$dir/$stream"
    if [ "${#said[@]}" -eq 1 ] && grep -Eq -- "$pattern" <<<"${said[0]}"; then
        pass "$what: one line on std$stream: ${said[0]}"
    else
        fail "$what: one line on std$stream matching '$pattern'" "got ${#said[@]}: ${said[*]}"
    fi
    expect "$what: nothing on std$quiet" "" "$(cat "$dir/$quiet")"
done
summary
