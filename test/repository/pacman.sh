# Usage: pacman.sh PACKAGES USAGE_FILE
# pacman --root, with the repository's key added to the root's keyring and signed there,
# and databases and packages required to be signed.
. "$(dirname "$0")/client.sh"
need pacman pacman-key curl gpg
client=pacman
commands=(pacman pacman-key)
folder=arch/x86_64
suffix=-x86_64.pkg.tar.zst
declare -A complaints=([other-key]="invalid or corrupted database \\(PGP signature\\)"
    [unsigned]="failed retrieving file 'ostrel.db.sig'" [changed]="invalid or corrupted package")

# The root's pacman.conf, before the README adds the repository, with every folder in the
# root, and its keyring, which looks for no key elsewhere: the test stays off the network.
setup_root() {
    mkdir -p "$root/etc/pacman.d" "$root/var/lib/pacman" "$root/var/cache/pacman/pkg"
    printf '%s\n' '[options]' "RootDir = $root" "DBPath = $root/var/lib/pacman/" "CacheDir = $root/var/cache/pacman/pkg/" \
        "LogFile = $root/var/log/pacman.log" "GPGDir = $root/etc/pacman.d/gnupg/" "HookDir = $root/etc/pacman.d/hooks/" \
        'Architecture = x86_64' 'SigLevel = Required DatabaseOptional' >"$root/etc/pacman.conf"
    pacman-key --init >/dev/null 2>&1
    printf '%s\n' 'keyserver hkp://127.0.0.1:1' 'disable-http' >"$root/etc/pacman.d/gnupg/dirmngr.conf"
}

pacman() {
    command pacman --config "$root/etc/pacman.conf" --noconfirm "$@"
}

pacman-key() {
    command pacman-key --config "$root/etc/pacman.conf" "$@"
}

# What the root's database holds, read with no repository: pacman would check the
# signatures of theirs first, and ask about the keys.
installed() {
    local line
    line=$(query_package "error: package 'ostrel' was not found" \
        command pacman --config /dev/null --root "$root" --dbpath "$root/var/lib/pacman" -Q ostrel) || return 1
    echo "${line#ostrel }"
}

version_of() {
    bsdtar -xOf "$1" .PKGINFO | sed -n 's/^pkgver = //p'
}

signatures() {
    printf '%s\n' "arch/x86_64/ostrel.db.sig binary" "arch/x86_64/ostrel.files.sig binary"
}

# The key, in the root's keyring.
install_traces() {
    if pacman-key --list-keys "$fingerprint" >/dev/null 2>&1; then
        echo "the key $fingerprint"
    fi
}

scenario
