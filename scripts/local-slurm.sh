#!/usr/bin/env bash
# A one-node Slurm cluster on 127.0.0.1, every file of it in one directory: for
# trying a batch recipe on this machine before a real cluster.
#   scripts/local-slurm.sh up [--cpus N] DIR    start munged, slurmctld and slurmd, wait for an idle node,
#                                               and print the line that exports its SLURM_CONF
#   scripts/local-slurm.sh down DIR             cancel its jobs and stop the three daemons
#   scripts/local-slurm.sh run [--cpus N] [DIR] -- COMMAND...
#                                               up, COMMAND with SLURM_CONF exported, then down even
#                                               when COMMAND fails; without DIR, in a temporary one
# The node has N CPUs (default: this machine's count) and one partition, the
# default. Its ports are free ones of this machine, so that it stands beside a
# real cluster or another of its own. It needs root, as slurmd starts jobs, and
# the Debian packages slurmctld, slurmd, slurm-client and munge.
set -euo pipefail

readonly up_deadline=60    # seconds for the node to come up idle
readonly stop_deadline=10  # seconds for jobs, then daemons, to end before KILL
readonly port_low=20000    # ports below the kernel's ephemeral range, so that no
readonly port_span=12000   # connection of the cluster's own takes the one picked
readonly partition=local
readonly daemons=(munged slurmctld slurmd)
me=$(basename "$0")

usage() {
    echo "usage:" >&2
    sed -n '4,9s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

fail() {
    echo "$me: $*" >&2
    exit 1
}

# The last lines of a daemon's log, under the line that says what went wrong.
show_log() {
    local log=$1
    [[ -s $log ]] || return 0
    echo "  last lines of $log:" >&2
    tail -n 8 "$log" | sed 's/^/    /' >&2
}

# Whether a pid is alive and a daemon of this directory's cluster, by the file
# of it that its command line names: a pid left in a file by an earlier run may
# belong to anything by now, and a zombie's command line is empty.
ours() {
    tr '\0' '\n' 2>/dev/null <"/proc/$1/cmdline" |
        grep -q -x -F -e "$dir/slurm.conf" -e "--socket=$dir/munge.socket"
}

daemon_pid() {
    local file="$dir/$1.pid" pid
    [[ -r $file ]] && read -r pid <"$file" && [[ $pid =~ ^[0-9]+$ ]] && ours "$pid" && echo "$pid"
}

# A port that no socket of this machine holds, and not one of the ports given.
free_port() {
    local taken=" $* " address port
    while read -r _ address _; do
        taken+="$((16#${address##*:})) "
    done < <(tail -q -n +2 /proc/net/tcp /proc/net/tcp6 2>/dev/null)
    while :; do
        port=$((port_low + SRANDOM % port_span))
        [[ $taken == *" $port "* ]] || break
    done
    echo "$port"
}

write_conf() {
    local cpus=$1 node=$2 ctld_port slurmd_port controller
    ctld_port=$(free_port)
    slurmd_port=$(free_port "$ctld_port")
    # slurmctld runs only on the host that SlurmctldHost names.
    controller=$(uname -n)
    cat >"$dir/slurm.conf" <<EOF
# A one-node cluster of this machine, written by $me. Every address is
# 127.0.0.1: a name to resolve would send its lookups to a name server.
ClusterName=local
SlurmctldHost=${controller%%.*}(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
# A line for each finished job with its exit code, as sacct would need a database.
JobCompType=jobcomp/filetxt
JobCompLoc=$dir/jobcomp.log
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
# sbatch --wait polls after 2 s, then 4 times later each time while that is
# under half of MinJobAge: 5 keeps it at 2 s. KillWait shortens cancelling.
MinJobAge=5
KillWait=5
# The node has the CPUs it is given, whatever the machine has.
SlurmdParameters=config_overrides
MailProg=/bin/true
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
NodeName=$node NodeAddr=127.0.0.1 CPUs=$cpus RealMemory=1000
PartitionName=$partition Nodes=$node Default=YES MaxTime=INFINITE State=UP
EOF
}

# slurmctld and slurmd listen on every interface of the machine, and Slurm has
# no setting for the address: CommunicationParameters=NoInAddrAny binds the
# address the machine's host name resolves to, which is 127.0.0.1 on some
# machines, another address on most, and may be asked of a name server. A
# library preloaded into the two daemons makes each of their binds to every
# interface a bind to 127.0.0.1 (::1 for IPv6); the jobs they start do not
# inherit it.
build_loopback_bind() {
    cat >"$dir/loopback_bind.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>

int bind(int fd, const struct sockaddr *address, socklen_t length)
{
    int (*real)(int, const struct sockaddr *, socklen_t) = dlsym(RTLD_NEXT, "bind");
    if (address && address->sa_family == AF_INET && length >= sizeof(struct sockaddr_in)) {
        struct sockaddr_in loopback;
        memcpy(&loopback, address, sizeof loopback);
        if (loopback.sin_addr.s_addr == htonl(INADDR_ANY)) {
            loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            return real(fd, (const struct sockaddr *)&loopback, sizeof loopback);
        }
    }
    if (address && address->sa_family == AF_INET6 && length >= sizeof(struct sockaddr_in6)) {
        struct sockaddr_in6 loopback;
        memcpy(&loopback, address, sizeof loopback);
        if (!memcmp(&loopback.sin6_addr, &in6addr_any, sizeof in6addr_any)) {
            loopback.sin6_addr = in6addr_loopback;
            return real(fd, (const struct sockaddr *)&loopback, sizeof loopback);
        }
    }
    return real(fd, address, length);
}
EOF
    cc -shared -fPIC -O2 -o "$dir/loopback_bind.so" "$dir/loopback_bind.c" -ldl ||
        fail "cannot build $dir/loopback_bind.so, which keeps the daemons on 127.0.0.1"
}

# Starts a daemon in the foreground of a background job, its pid in NAME.pid
# at once, its own output in NAME.out.
start() {
    local name=$1
    shift
    "$@" </dev/null >"$dir/$name.out" 2>&1 &
    echo $! >"$dir/$name.pid"
}

node_state() {
    sinfo --noheader --nodes="$1" --format=%T 2>/dev/null || true
}

# What went wrong, the log that tells more, and everything stopped.
abort_up() {
    echo "$me: $1" >&2
    shift
    for log; do
        show_log "$log"
    done
    stop_all
    exit 1
}

up() {
    local cpus=$1 node=local1 deadline name state
    deadline=$((${EPOCHREALTIME/./} + up_deadline * 1000000))
    mkdir -p "$dir/state" "$dir/spool"
    for name in slurmctld slurmd jobcomp; do
        : >"$dir/$name.log"
    done
    mungekey --create --force --keyfile="$dir/munge.key"
    # --force lets munged run in a directory others may write to, as a shared
    # one often is. Without --origin, it looks its host name up, which may ask a
    # name server.
    start munged munged --foreground --force --key-file="$dir/munge.key" --socket="$dir/munge.socket" \
        --pid-file="$dir/munged.pid" --seed-file="$dir/munged.seed" --origin=127.0.0.1
    write_conf "$cpus" "$node"
    build_loopback_bind
    start slurmctld env LD_PRELOAD="$dir/loopback_bind.so" slurmctld -D -c -f "$dir/slurm.conf"
    start slurmd env LD_PRELOAD="$dir/loopback_bind.so" slurmd -D -N "$node" -f "$dir/slurm.conf"
    until state=$(node_state "$node") && [[ $state == idle ]]; do
        for name in "${daemons[@]}"; do
            daemon_pid "$name" >/dev/null || abort_up "$name ended during bring-up" "$dir/$name.out"
        done
        ((${EPOCHREALTIME/./} < deadline)) ||
            abort_up "node $node is '${state:-unknown}', not idle, after $up_deadline s" \
                "$dir/slurmctld.log" "$dir/slurmd.log"
        sleep 0.2
    done
}

# TERM to the pids, up to stop_deadline seconds for them to end, then KILL.
stop_pids() {
    local tenths=0 pid alive
    (($# > 0)) || return 0
    kill -TERM "$@" 2>/dev/null || true
    while :; do
        alive=()
        for pid; do
            ! ours "$pid" || alive+=("$pid")
        done
        ((${#alive[@]} > 0)) || return 0
        if ((tenths >= stop_deadline * 10)); then
            echo "$me: pid ${alive[*]} did not end $stop_deadline s after TERM: KILL" >&2
            kill -KILL "${alive[@]}" 2>/dev/null || true
            return 0
        fi
        sleep 0.1
        tenths=$((tenths + 1))
    done
}

stop_daemons() {
    local name pid pids=()
    for name; do
        if pid=$(daemon_pid "$name"); then
            pids+=("$pid")
        fi
    done
    stop_pids "${pids[@]}"
}

# slurmd leaves its jobs running when it stops: they are cancelled first.
cancel_jobs() {
    local tenths=0 active=(--noheader "--states=pending,running,suspended,completing,configuring" --format=%i)
    daemon_pid slurmctld >/dev/null || return 0
    [[ -n $(squeue "${active[@]}" 2>/dev/null) ]] || return 0
    scancel --partition="$partition" 2>/dev/null || true
    while [[ -n $(squeue "${active[@]}" 2>/dev/null) ]] && ((tenths < stop_deadline * 10)); do
        sleep 0.1
        tenths=$((tenths + 1))
    done
}

# The slurm daemons, then the munged they authenticate their last messages with.
stop_all() {
    cancel_jobs
    stop_daemons slurmd slurmctld
    stop_daemons munged
}

case ${1:-} in
    up | down | run) verb=$1 && shift ;;
    *) usage ;;
esac
if [[ $verb != down ]]; then
    for program in mungekey munged slurmctld slurmd sinfo squeue scancel; do
        command -v "$program" >/dev/null ||
            fail "$program is missing: apt-get install --no-install-recommends slurmctld slurmd slurm-client munge"
    done
    command -v cc >/dev/null || fail "cc is missing, which builds the daemons' loopback library: apt-get install gcc"
    ((EUID == 0)) || fail "slurmd must run as root to start jobs"
fi
cpus=$(nproc)
if [[ $verb != down && ${1:-} == --cpus ]]; then
    [[ ${2:-} =~ ^[1-9][0-9]{0,3}$ ]] || fail "--cpus takes a count of 1 to 9999, not '${2:-}'"
    cpus=$2
    shift 2
fi
temporary=
if [[ $verb == run && ${1:-} == -- ]]; then
    temporary=$(mktemp -d)
    dir=$temporary
elif (($# > 0)) && [[ $1 != -- ]]; then
    [[ $verb != down || -d $1 ]] || fail "no directory $1"
    mkdir -p "$1"
    dir=$(realpath "$1")
    shift
else
    usage
fi
# slurm.conf has no quoting, and its AuthInfo is split at commas.
[[ $dir =~ ^[[:alnum:]/._+-]+$ ]] || fail "the directory's path may hold only letters, digits and /._+-: $dir"
export SLURM_CONF="$dir/slurm.conf"
if [[ $verb != down ]]; then
    for name in "${daemons[@]}"; do
        ! pid=$(daemon_pid "$name") ||
            fail "a cluster is up in $dir already ($name has pid $pid): $me down $dir first"
    done
fi

case $verb in
    up)
        (($# == 0)) || usage
        up "$cpus"
        echo "export SLURM_CONF=$SLURM_CONF"
        ;;
    down)
        (($# == 0)) || usage
        for name in "${daemons[@]}"; do
            daemon_pid "$name" >/dev/null && stop_all && exit 0
        done
        fail "no daemon of a cluster in $dir is running"
        ;;
    run)
        [[ ${1:-} == -- && $# -gt 1 ]] || usage
        shift
        trap 'stop_all; [[ -z $temporary ]] || rm -rf "$temporary"' EXIT
        up "$cpus"
        "$@"
        ;;
esac
