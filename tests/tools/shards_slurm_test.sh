#!/usr/bin/env bash
# The manual's Slurm recipe, run for real: its shards.sh, taken from
# docs/cluster.md and scaled down to 4 shards of 2 CPUs for 12 games, submitted
# with sbatch --wait to a one-node cluster of this machine
# (scripts/local-slurm.sh). The merge of its shards must equal the one-machine
# run of the same games but for the timing. slurmd starts jobs only as root: as
# another user this exits 77, which ctest counts as skipped.
#   tests/tools/shards_slurm_test.sh SIMULATOR
set -euo pipefail

readonly skipped=77
readonly games=12
readonly array_deadline=300 # seconds for the whole array, on a loaded machine
if ((EUID != 0)); then
    echo "skipped: a local Slurm cluster needs root, as slurmd starts the jobs"
    exit $skipped
fi
source_dir=$(realpath "$(dirname "$0")/../..")
source "$source_dir/tests/tools/report_comparison.sh"
simulator_dir=$(dirname "$(realpath "$1")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export PATH="$simulator_dir:$PATH"

# The indented block under the manual's paragraph that opens "A Slurm job array".
awk '/^A Slurm job array/ { inside = 1; next }
     inside && /^    / { print substr($0, 5); block = 1; next }
     block { exit }' "$source_dir/docs/cluster.md" >shards.sh
scale() {
    grep -q -F -e "$1" shards.sh || { echo "the manual's shards.sh no longer says '$1'" >&2; exit 1; }
    sed -i "s/$1/$2/" shards.sh
}
scale '--array=0-7' '--array=0-3'
scale '--cpus-per-task=16' '--cpus-per-task=2'
scale '--games 1000000' "--games $games"

if ! "$source_dir/scripts/local-slurm.sh" run --cpus 8 "$work/cluster" -- \
    timeout "$array_deadline" sbatch --wait shards.sh; then
    echo "the array failed; its tasks' output:" >&2
    tail -n 5 slurm-*.out >&2 || true
    exit 1
fi
autoplay_sim merge --json --no-progress shard-*.json >merged.json
autoplay_sim --games $games --seed 1 --jobs 2 --json --no-progress >one-machine.json

if ! diff <(untimed_json one-machine.json) <(untimed_json merged.json); then
    echo "the merge of the Slurm array's shards differs from the one-machine run" >&2
    exit 1
fi
shards=(shard-*.json)
echo "${#shards[@]} shards of a Slurm array merged into the one-machine report of $games games"
