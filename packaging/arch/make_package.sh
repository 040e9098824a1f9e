#!/usr/bin/env bash
# Usage: make_package.sh OUT CARCH PACKAGER EPOCH PKGBUILD FILE...
# Builds the Arch package of PKGBUILD and its FILEs with makepkg, for the processor CARCH,
# and puts it in the folder OUT. makepkg refuses to run as root, so it runs as an
# unprivileged user, and it reads a copy of what it needs in /tmp/ostrel, a folder that
# .BUILDINFO names and so must be the same on every machine. The way is chosen by what
# this machine allows, not by who runs this, as containers give root fewer powers:
# - mounts: a private mount namespace shows the copy at /tmp/ostrel wherever it is, and
#   makepkg runs as nobody, or as the user mapped to nobody in a user namespace;
# - no namespace at all (a container's seccomp profile refuses them): the copy is made at
#   /tmp/ostrel itself, one package step at a time, and makepkg runs as nobody when root
#   may switch to it, else as this user.
# What makepkg says is shown only when it fails.
set -euo pipefail
out=$1 carch=$2 packager=$3 epoch=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
die() {
    echo "make_package.sh: $*" >&2
    exit 1
}
stage=$(mktemp -d)
made=''
trap 'rm -rf "$stage" ${made:+"$made"}' EXIT

# What this machine has in pacman's database is not what the package was built with, so
# makepkg asks a pacman that knows of nothing: .BUILDINFO then lists no packages.
makepkg=(env -i PATH=/usr/bin:/bin HOME=/tmp LC_ALL=C.UTF-8 TZ=UTC SOURCE_DATE_EPOCH="$epoch"
    CARCH="$carch" PACKAGER="$packager" PACMAN=true
    makepkg --config /tmp/ostrel/makepkg.conf --nodeps --noconfirm)
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
can() { "$@" true 2>/dev/null; }

# run: the command that runs makepkg in /tmp/ostrel; copy: the folder that it sees there,
# where the inputs go; owner: who must own them and the folder that it writes in.
in_mounts='mount --bind "$0" /tmp && cd /tmp/ostrel && exec "$@"'
if [ "$(id -u)" -eq 0 ] && can unshare -m && can "${as_nobody[@]}"; then
    run=(unshare -m --propagation private bash -c "$in_mounts" "$stage" "${as_nobody[@]}")
    copy=$stage/ostrel owner=65534 owned=$stage
elif can unshare -r -m; then
    run=(unshare -r -m --propagation private bash -c "$in_mounts" "$stage"
        unshare -U --map-user=65534 --map-group=65534)
    copy=$stage/ostrel owner=''
else
    if [ "$(id -u)" -ne 0 ]; then
        run=() owner=''
    elif can "${as_nobody[@]}"; then
        run=("${as_nobody[@]}") owner=65534
    else
        die "makepkg refuses to run as root, and this root can neither make a user namespace nor switch to nobody"
    fi
    run=(bash -c 'cd /tmp/ostrel && exec "$@"' bash "${run[@]}")
    # Every package step on a machine without namespaces builds in the same folder: each
    # waits for the one before on a lock on /tmp itself, which every such step can open.
    # A folder that is there once the lock is held is no running step's.
    exec {lock}</tmp
    flock "$lock"
    mkdir /tmp/ostrel 2>/dev/null ||
        die "/tmp/ostrel is in the way: without a mount namespace makepkg builds there; remove it if no package step is running"
    copy=/tmp/ostrel made=/tmp/ostrel owned=/tmp/ostrel
fi
mkdir -p "$copy"
cp "$@" "$here/makepkg.conf" "$copy/"
[ -z "$owner" ] || chown -R "$owner:$owner" "$owned"
"${run[@]}" "${makepkg[@]}" >"$stage/said" 2>&1 || { cat "$stage/said" >&2; die "makepkg failed"; }
cp "$copy"/*.pkg.tar.zst "$out/"
