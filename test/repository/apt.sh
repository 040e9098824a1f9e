# Usage: apt.sh PACKAGES USAGE_FILE
# apt, on a throwaway root of its own configuration and an empty dpkg database, with the
# repository's key in the root's keyrings and a sources file that names it.
. "$(dirname "$0")/client.sh"
need apt-get dpkg gpg gpgv curl
client=apt
commands=()
folder=deb/pool/main/o/ostrel
suffix=_amd64.deb
declare -A complaints=([other-key]="NO_PUBKEY|Missing key" [unsigned]="is (no longer|not) signed" [changed]="Hash Sum mismatch")

# apt reads the root's configuration, which points every folder into the root, and runs
# dpkg on the root; its downloads need no other user.
setup_root() {
    mkdir -p "$root/etc/apt/apt.conf.d" "$root/etc/apt/preferences.d" "$root/etc/apt/sources.list.d" \
        "$root/var/lib/apt/lists/partial" "$root/var/cache/apt/archives/partial" "$root/var/log/apt" \
        "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    : >"$root/var/lib/dpkg/status"
    cat >"$root/etc/apt/apt.conf" <<EOF
Dir "$root/";
Dir::State::status "$root/var/lib/dpkg/status";
Dir::Bin::dpkg "/usr/bin/dpkg";
APT::Architecture "amd64";
APT::Get::Assume-Yes "true";
APT::Sandbox::User "root";
DPkg::Options { "--root=$root"; "--force-script-chrootless"; "--force-not-root"; "--log=/dev/null"; };
DPkg::Use-Pty "false";
EOF
    export APT_CONFIG=$root/etc/apt/apt.conf
}


installed() {
    query_package "dpkg-query: no packages found matching ostrel" \
        dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${db:Status-Abbrev}${Version}\n' ostrel |
        sed -n 's/^ii *//p' | grep .
}

version_of() {
    dpkg-deb --field "$1" Version
}

signatures() {
    printf '%s\n' "deb/dists/stable/InRelease clear" "deb/dists/stable/Release.gpg armored"
}

# The keyring, and the lists that apt update fetched from the repository.
install_traces() {
    [ ! -e "$root/etc/apt/keyrings/ostrel.gpg" ] || echo "$root/etc/apt/keyrings/ostrel.gpg"
    find "$root/var/lib/apt/lists" -name '127.0.0.1*'
}

scenario
