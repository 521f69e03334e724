# shellcheck shell=bash
# Sourced by the scripts that install the Debian package for real, the
# package's check and the package benchmark: installing it with apt-get and
# purging it again, with whatever the install pulled in, so that the machine
# ends as it was. As root, or through sudo without a password.
#
#   install_deb DEB LOG     false, with the reason on stderr, when it could not install
#   purge_deb LOG           purges what install_deb installed; nothing when it installed nothing

as_root() {
    if ((EUID == 0)); then "$@"; else sudo -n "$@"; fi
}

# apt-get waits for a lock another apt-get holds rather than failing at once.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@"
}

installed_packages() {
    dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | LC_ALL=C sort
}

packages_before=
install_deb() {
    if dpkg-query -W -f '${db:Status-Abbrev}' qxstakko 2>/dev/null | grep -q '^i' || [ -e /usr/games/qxstakko ]; then
        echo "qxstakko is installed on this machine already; it is left alone" >&2
        return 1
    fi
    if ((EUID != 0)) && ! sudo -n true 2>/dev/null; then
        echo "installing needs root or sudo without a password" >&2
        return 1
    fi
    packages_before=$(mktemp)
    installed_packages >"$packages_before"
    if ! apt_get install "$1" >"$2" 2>&1; then
        echo "apt-get could not install $1, see $2" >&2
        return 1
    fi
}

purge_deb() {
    local added
    [ -n "$packages_before" ] || return 0
    apt_get remove --purge qxstakko >>"$1" 2>&1 || return 1
    added=$(LC_ALL=C comm -13 "$packages_before" <(installed_packages))
    if [ -n "$added" ]; then
        # shellcheck disable=SC2086
        apt_get remove --purge $added >>"$1" 2>&1 || return 1
    fi
    rm -f "$packages_before"
    packages_before=
}
