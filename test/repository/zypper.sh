# shellcheck shell=bash
# Usage: zypper.sh PACKAGES USAGE_FILE
# zypper --root, once the repository's key is in the empty root's RPM database.
# shellcheck source=test/repository/client.sh
. "$(dirname "$0")/client.sh"
# shellcheck source=test/repository/rpm_root.sh
. "$(dirname "$0")/rpm_root.sh"
need zypper rpm curl gpg
client=zypper
commands=(rpm zypper)
declare -A complaints=([other-key]="signed with an unknown key" [unsigned]="'repomd.xml' from repository 'Ostrel' is unsigned"
    [changed]="Digest verification failed")
# Debian 12's zypper 1.14 ends with 8 ("Failed to cache rpm database") once it has
# removed the last package of a root, which it has removed: what is installed tells.
removal_statuses="0 8"

# The root's zypp.conf: a repository refreshes at every command, as if the time for it
# had passed.
setup_root() {
    rpm --initdb
    mkdir -p "$root/etc/zypp"
    printf '%s\n' '[main]' 'repo.refresh.delay = 0' >"$root/etc/zypp/zypp.conf"
    export ZYPP_CONF=$root/etc/zypp/zypp.conf
}

# Yes to each question, as the user answers them.
zypper() {
    command zypper --root "$root" --non-interactive "$@"
}

scenario
