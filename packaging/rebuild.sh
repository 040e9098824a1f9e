#!/usr/bin/env bash
# Usage: packaging/rebuild.sh [--authenticode-ca FILE] [DIR]
# Builds the shipped programs and packages again from a clean clone of this checkout's
# last commit, in DIR and with umask 0002, and compares them with those in the build
# folders of the release presets here (those with a package step: build/linux,
# build/linux-arm64, build/windows and build/windows-x64), byte for byte. DIR is by default a new
# folder on a file system of the other kind than the build tree's: a tmpfs when that is
# on a disk, a disk's when it is on a tmpfs, as the sizes of folders differ between them,
# and deleted at the end. Signed Windows builds are rebuilt without their key, and take
# their Authenticode signatures, which must chain to the authorities in FILE (PEM).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
authenticode_ca=''
if [ "${1:-}" = --authenticode-ca ]; then
    authenticode_ca=$(realpath "$2")
    shift 2
fi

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
other=$dir/ostrel
git clone -q "$here" "$other"
cd "$other"
umask 0002
# signing PRESET: the OpenPGP options that signed this checkout's build of PRESET, if
# any, with which the rebuild signs too, whatever their type: a key file or a
# fingerprint, which names a key in the keyring of GNUPGHOME here too. Signatures are
# dated by SOURCE_DATE_EPOCH and the key, so they repeat.
signing() {
    sed -n 's/^\(OSTREL_OPENPGP_\(KEY\|PASSWORD_FILE\)\):[A-Z]*=\(..*\)$/-D\1=\3/p' "$here/build/$1/CMakeCache.txt"
}
# moved_signatures PRESET: when this checkout's build of PRESET is signed with
# Authenticode, the options with which the rebuild, with no key, takes its signatures
# instead: each goes onto the rebuilt file that it signed, the program after the link
# and the MSI in the package step (sign.sh). Authenticode signatures do not repeat: a
# time stamp differs each time, and osslsigncode 2.5 and 2.9 encode the same signature
# differently. A signature moved onto the same content gives the release's bytes, and
# the ZIP, the MSI and the sums that hold the files are then compared as they are.
moved_signatures() {
    local build=$here/build/$1
    grep -q '^OSTREL_SIGN_CERT:[A-Z]*=.' "$build/CMakeCache.txt" || return 0
    if [ -z "$authenticode_ca" ]; then
        echo "build/$1 is signed with Authenticode: name the authorities that its signatures chain to with --authenticode-ca" >&2
        return 1
    fi
    bash packaging/authenticode/signatures.sh "$dir/signatures/$1" "$build/Ostrel.exe" "$build"/packages/*.msi
    printf '%s\n' "-DOSTREL_SIGN_SIGNATURES=$dir/signatures/$1" "-DOSTREL_SIGN_CA=$authenticode_ca"
}
# The release presets: those with a package step.
mapfile -t release_presets < <(cmake --list-presets=package | sed -n 's/^  "\([^"]*\)".*/\1/p')
for preset in "${release_presets[@]}"; do
    mapfile -t options < <(signing "$preset")
    moved=$(moved_signatures "$preset")
    [ -z "$moved" ] || mapfile -t -O "${#options[@]}" options <<<"$moved"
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
