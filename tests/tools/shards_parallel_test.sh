#!/usr/bin/env bash
# The manual's GNU parallel recipe (docs/cluster.md), run for real: four shards
# as jobs of this machine (the login ":" of an sshloginfile), their merge, and
# the one-machine run of the same games, which the merge must equal apart from
# its timing.
#   tests/tools/shards_parallel_test.sh SIMULATOR
set -euo pipefail

simulator=$(realpath "$1")
source "$(dirname "$0")/report_comparison.sh"
if ! command -v parallel >/dev/null; then
    echo "GNU parallel is missing: scripts/install-packages.sh test installs it" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export PATH="$(dirname "$simulator"):$PATH"
echo "4/:" >hosts.txt
run=(--games 12 --seed 3 --max-pieces 120)

parallel --sshloginfile hosts.txt --return shard-{}.json --cleanup \
    "autoplay_sim --shard {}/4 ${run[*]} --jobs 1 --no-progress > shard-{}.json" ::: $(seq 0 3) \
    2> >(grep -v -- "--return ignored as there are no remote" >&2)
autoplay_sim merge --json --no-progress shard-*.json >merged.json
autoplay_sim merge --no-progress shard-*.json >merged.txt
autoplay_sim "${run[@]}" --jobs 2 --json --no-progress >one-machine.json
autoplay_sim "${run[@]}" --jobs 2 --no-progress >one-machine.txt

status=0
if ! diff <(untimed_json one-machine.json) <(untimed_json merged.json); then
    echo "the merged --json report differs from the one-machine run's" >&2
    status=1
fi
if ! diff <(untimed_text one-machine.txt) <(untimed_text merged.txt); then
    echo "the merged text report differs from the one-machine run's" >&2
    status=1
fi
games=$(grep -c '^{"game"' merged.json)
((games == 12)) || { echo "the merged report holds $games games, not 12" >&2; status=1; }
((status == 0)) && echo "4 shards through GNU parallel merged into the one-machine report of 12 games"
exit $status
