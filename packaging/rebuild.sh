#!/usr/bin/env bash
# Usage: packaging/rebuild.sh [DIR]
# Builds the shipped programs and packages again from the source archive of this
# checkout's last commit, in DIR and with umask 0002, and compares them with those in
# the build folders of the release presets here (those of CMakePresets.json with a
# package step), byte for byte: every file that the release table of either build's
# packages folder lists, and every file of the program that either build installs. DIR
# is by default a new folder on a file system of the other kind than the build tree's:
# a tmpfs when that is on a disk, a disk's when it is on a tmpfs, as the sizes of
# folders differ between them, and deleted at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

other_kind() {
    local kind dir
    kind=$(stat -f -c %T "$here/build")
    for dir in /dev/shm /var/tmp "${TMPDIR:-/tmp}"; do
        if [ -d "$dir" ] && [ -w "$dir" ] && [ "$(stat -f -c %T "$dir")" != "$kind" ]; then
            mktemp -d -p "$dir"
            return
        fi
    done
    echo "no folder on a file system other than $kind here: name one as DIR" >&2
    return 1
}
if [ -n "${1:-}" ]; then
    dir=$1
else
    dir=$(other_kind)
    trap 'rm -rf "$dir"' EXIT
fi
echo "rebuilding on $(stat -f -c %T "$dir"), the build tree is on $(stat -f -c %T "$here/build")"
# The last commit as its source archive holds it, without git history: the rebuild
# takes the time that the archive carries, as a build of the published archive does.
/usr/bin/python3 -B "$here/packaging/release/source_archive.py" "$here" "$dir/source.tar.gz"
mkdir "$dir/ostrel"
tar -xzf "$dir/source.tar.gz" -C "$dir/ostrel" --strip-components=1
cd "$dir/ostrel"
export GIT_CEILING_DIRECTORIES=$dir
umask 0002
# signing PRESET: the options that signed this checkout's build of PRESET, if any, with
# which the rebuild signs too, whatever their type: a key file or a fingerprint, which
# names a key in the keyring of GNUPGHOME here too. Signatures are dated by
# SOURCE_DATE_EPOCH and the key, so they repeat.
signing() {
    sed -n 's/^\(OSTREL_\(OPENPGP_KEY\|OPENPGP_PASSWORD_FILE\|SIGN_CERT\|SIGN_KEY\|SIGN_PKCS11_MODULE\|SIGN_PASSWORD_FILE\)\):[A-Z]*=\(..*\)$/-D\1=\3/p' \
        "$here/build/$1/CMakeCache.txt"
}
# The release presets: those with a package step.
mapfile -t release_presets < <(cmake --list-presets=package | sed -n 's/^  "\([^"]*\)".*/\1/p')
for preset in "${release_presets[@]}"; do
    mapfile -t options < <(signing "$preset")
    cmake --preset "$preset" "${options[@]}" >/dev/null
    cmake --build --preset "$preset" >/dev/null
    cpack --preset "$preset" >/dev/null
done

differ=0
# compare FILE OTHER NAME: whether the two builds' NAME, FILE here and OTHER in the
# rebuild, are the same bytes.
compare() {
    if cmp -s "$1" "$2"; then
        echo "same      $3"
    else
        echo "DIFFERENT $3"
        explain "$1" "$2"
        differ=1
    fi
}
# explain FILE OTHER: what differs between two files that both builds made, as
# diffoscope tells it, where it is installed.
explain() {
    if [ -e "$1" ] && [ -e "$2" ] && command -v diffoscope >/dev/null; then
        diffoscope "$1" "$2" || true
    fi
}
# table FOLDER: the files that the release table of the packages folder FOLDER lists,
# itself among them: every file that it publishes, signatures too.
table() {
    [ ! -f "$1/release.tsv" ] || awk -F '\t' 'NR > 1 { print $1 }' "$1/release.tsv"
}
# installed BUILD INTO: the files of the program that the build folder BUILD installs (its
# Runtime component) into the folder INTO, relative to it.
installed() {
    cmake --install "$1" --component Runtime --prefix "$2" >/dev/null
    (cd "$2" && find . -type f -printf '%P\n')
}
for preset in "${release_presets[@]}"; do
    for name in $({ table "$here/build/$preset/packages" && table "build/$preset/packages"; } | sort -u); do
        compare "$here/build/$preset/packages/$name" "build/$preset/packages/$name" "build/$preset/packages/$name"
    done
    programs=$dir/installed/$preset
    for name in $({ installed "$here/build/$preset" "$programs/here" && installed "build/$preset" "$programs/rebuilt"; } |
        sort -u); do
        compare "$programs/here/$name" "$programs/rebuilt/$name" "build/$preset: installs $name"
    done
done
exit $differ
