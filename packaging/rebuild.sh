#!/usr/bin/env bash
# Usage: packaging/rebuild.sh [DIR]
# Builds the shipped programs and packages again from the source archive of this
# checkout's last commit, in DIR and with umask 0002, and compares them with those in the build
# folders of the release presets here (those with a package step: build/linux,
# build/linux-arm64, build/windows and build/windows-x64), byte for byte. DIR is by default a new
# folder on a file system of the other kind than the build tree's: a tmpfs when that is
# on a disk, a disk's when it is on a tmpfs, as the sizes of folders differ between them,
# and deleted at the end.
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
compare() {
    if cmp -s "$here/build/$1" "build/$1"; then
        echo "same      build/$1"
    else
        echo "DIFFERENT build/$1"
        explain "$here/build/$1" "build/$1"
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
for preset in "${release_presets[@]}"; do
    compare "$preset/packages/SHA256SUMS"
    while read -r _ name; do compare "$preset/packages/$name"; done <"build/$preset/packages/SHA256SUMS"
    # The signatures, which SHA256SUMS does not list, that either build has.
    for name in $(find "$here/build/$preset/packages" "build/$preset/packages" -maxdepth 1 \
        \( -name '*.sig' -o -name SHA256SUMS.asc \) -printf '%f\n' | sort -u); do
        compare "$preset/packages/$name"
    done
done
for manifest in build/windows*/packages/ostrel.json build/windows*/packages/winget/*.yaml; do
    compare "${manifest#build/}"
done
for program in build/linux*/ostrel build/windows*/Ostrel.exe; do compare "${program#build/}"; done
exit $differ
