# shellcheck shell=bash
# Sourced by the tests that run a command as a player would, who is not root.
#
#   as_player [VAR=VALUE...] COMMAND...
# As root, runs the command as the user nobody, with no environment but
# HOME=/nonexistent and the VAR=VALUE words given; as any other user, as that
# user, with HOME and those words alone. Either way the command replaces the
# calling process, so call it in a subshell: ( as_player ... ) & leaves the
# command's own pid in $!.
as_player() {
    if ((EUID == 0)); then
        exec setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME=/nonexistent "$@"
    fi
    exec env -i HOME="$HOME" "$@"
}
