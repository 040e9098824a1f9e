# shellcheck shell=bash
# Usage: dnf.sh PACKAGES USAGE_FILE
# dnf --installroot, with the repository's ostrel.repo in an empty root.
# shellcheck source=test/repository/client.sh
. "$(dirname "$0")/client.sh"
# shellcheck source=test/repository/rpm_root.sh
. "$(dirname "$0")/rpm_root.sh"
need dnf rpm curl
client=dnf
commands=(dnf)
declare -A complaints=([other-key]="repomd.xml GPG signature verification error" [unsigned]="GPG signature is not available"
    [changed]="checksum doesn.t match")

setup_root() {
    rpm --initdb
    mkdir -p "$root/etc/yum.repos.d"
}

# Yes to each question, as the user answers them, and the repository's list read again
# each time, as once its copy has expired.
dnf() {
    command dnf --installroot "$root" --releasever 1 --noplugins --assumeyes --refresh "$@"
}

scenario
