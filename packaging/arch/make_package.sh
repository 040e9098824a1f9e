#!/usr/bin/env bash
# Usage: make_package.sh OUT CARCH PACKAGER EPOCH PKGBUILD FILE...
# Builds the Arch package of PKGBUILD and its FILEs with makepkg, for the processor CARCH,
# and puts it in the folder OUT. makepkg runs as an unprivileged user: as nobody when this
# runs as root, else as this user in a user namespace. It reads a copy of what it needs,
# which a private mount namespace shows at /tmp/ostrel wherever it is, so that
# .BUILDINFO names the same folders on every machine and makepkg's user needs no access
# to the build tree. What makepkg says is shown only when it fails.
set -euo pipefail
out=$1 carch=$2 packager=$3 epoch=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/ostrel"
cp "$@" "$here/makepkg.conf" "$stage/ostrel/"

# What this machine has in pacman's database is not what the package was built with, so
# makepkg asks a pacman that knows of nothing: .BUILDINFO then lists no packages.
build='mount --bind "$1" /tmp && cd /tmp/ostrel && shift && exec "$@" env -i PATH=/usr/bin:/bin HOME=/tmp \
    LC_ALL=C.UTF-8 TZ=UTC SOURCE_DATE_EPOCH="$EPOCH" CARCH="$CARCH" PACKAGER="$PACKAGER" PACMAN=true \
    makepkg --config /tmp/ostrel/makepkg.conf --nodeps --noconfirm'
export EPOCH=$epoch CARCH=$carch PACKAGER=$packager
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$stage"
    run=(unshare -m --propagation private bash -c "$build" bash "$stage"
        setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    run=(unshare -r -m --propagation private bash -c "$build" bash "$stage"
        unshare -U --map-user=65534 --map-group=65534)
fi
"${run[@]}" >"$stage/said" 2>&1 || { cat "$stage/said" >&2; echo "make_package.sh: makepkg failed" >&2; exit 1; }
cp "$stage"/ostrel/*.pkg.tar.zst "$out/"
