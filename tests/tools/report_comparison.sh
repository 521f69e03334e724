# What runs of the same games share, for the scripts that compare a merge of
# shards with the one-machine run: the reports but for their timing and each
# game's seconds, which differ from run to run.

# JSON report FILE without its timing line and the games' seconds.
untimed_json() {
    sed -e '/^"timing"/d' -e 's/, "seconds": [0-9.]*}/}/' "$1"
}

# Text report FILE without its timing, latency and shard lines.
untimed_text() {
    grep -v -E '^(time|advise latency|shard) ' "$1"
}
