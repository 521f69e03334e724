#!/usr/bin/env bash
# The manual's Slurm recipe, run for real: its shards.sh, taken from
# docs/cluster.md and scaled down to 4 shards of 2 CPUs for 12 games, submitted
# with sbatch --wait to a one-node cluster of this machine
# (scripts/local-slurm.sh), whose daemons listen on 127.0.0.1 alone. The merge of its shards must equal the
# one-machine run of the same games but for the timing. Then the same array
# with a task cancelled before it starts: whatever sbatch --wait says of it, the
# merge, which the recipe makes the check, must refuse the shards. slurmd starts
# jobs only as root: as another user this exits 77, which ctest counts as
# skipped.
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
cluster=$work/cluster
trap '[[ ! -e $cluster/slurm.conf ]] || "$source_dir/scripts/local-slurm.sh" down "$cluster" >/dev/null; rm -rf "$work"' EXIT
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

exports=$("$source_dir/scripts/local-slurm.sh" up --cpus 8 "$cluster")
eval "$exports"

# Every socket the cluster's daemons listen on is on the loopback address.
listening=$(ss -H -ltnp)
for daemon in slurmctld slurmd munged; do
    pid=$(cat "$cluster/$daemon.pid")
    own=$(grep -F "pid=$pid," <<<"$listening" || true)
    if [[ $daemon != munged && -z $own ]]; then
        echo "$daemon (pid $pid) listens on no TCP port:" >&2
        echo "$listening" >&2
        exit 1
    fi
    if [[ -n $own ]] && awk '$4 !~ /^(127\.0\.0\.1|\[::1\]):[0-9]+$/ { bad = 1 } END { exit !bad }' <<<"$own"; then
        echo "$daemon (pid $pid) listens beyond 127.0.0.1:" >&2
        echo "$own" >&2
        exit 1
    fi
done

mkdir whole
(cd whole && cp ../shards.sh . && timeout "$array_deadline" sbatch --wait shards.sh >/dev/null) || {
    echo "the array failed; its tasks' output:" >&2
    tail -n 5 whole/slurm-*.out >&2 || true
    exit 1
}
autoplay_sim merge --json --no-progress whole/shard-*.json >merged.json
autoplay_sim --games $games --seed 1 --jobs 2 --json --no-progress >one-machine.json
if ! diff <(untimed_json one-machine.json) <(untimed_json merged.json); then
    echo "the merge of the Slurm array's shards differs from the one-machine run" >&2
    exit 1
fi
shards=(whole/shard-*.json)
echo "${#shards[@]} shards of a Slurm array merged into the one-machine report of $games games"

# Tasks of 4 CPUs on the 8: two run, two wait, and the last is cancelled while it waits.
mkdir cancelled
sed 's/--cpus-per-task=2/--cpus-per-task=4/' shards.sh >cancelled/shards.sh
cd cancelled
timeout "$array_deadline" sbatch --wait shards.sh >sbatch.out 2>&1 &
waiting=$!
for ((tenth = 0; tenth < 300; ++tenth)); do
    job=$(awk '/^Submitted batch job/ { print $4 }' sbatch.out)
    [[ -n $job && -n $(squeue --noheader --states=pending --array --jobs="$job" --format=%i 2>/dev/null) ]] && break
    sleep 0.1
done
scancel "${job}_3"
said=0
wait "$waiting" || said=$?
status=0
refusal=$(autoplay_sim merge --no-progress shard-*.json 2>&1 >/dev/null) || status=$?
echo "a task cancelled: sbatch --wait exited $said; the merge $status: $refusal"
if ((status != 2)); then
    echo "the merge took the shards of an array with a task cancelled" >&2
    exit 1
fi
