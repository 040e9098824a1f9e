# shellcheck shell=bash
# Usage: make_packages.sh OUT SOURCE
# Builds the release from the checkout SOURCE as a packager does, signed with a
# throwaway key made now, for the repository's tests: in OUT/key a certify-only primary
# key with a signing subkey, and in OUT/other-key another key (test/openpgp/make_key.sh);
# in OUT/release-1/PRESET the packages folder of package release 1 of each release
# preset of CMakePresets.json (those with a package step) that this machine has the
# tools for, signed with the key given as its file; OUT/host names the one whose .deb
# this machine's dpkg installs, whose package release 2 is in OUT/release-2/PRESET,
# signed with the key by its fingerprint in its keyring; OUT/unbuilt names, one a line,
# the release presets that this machine lacks the tools for.
set -euo pipefail
out=$1 source=$2
rm -rf "$out"
mkdir -p "$out/key" "$out/other-key" "$out/home" "$out/release-1" "$out/release-2"
# rpmbuild keeps a database in the home (Debian's ~/.rpmdb): one of the build's own.
export HOME=$out/home
bash "$source/test/openpgp/make_key.sh" "$out/key" ed25519 --subkey
bash "$source/test/openpgp/make_key.sh" "$out/other-key"
trap 'gpgconf --homedir "$out/key/gnupg" --kill all' EXIT

# release PRESET RELEASE KEY: the preset's packages folder, built in a tree of its own,
# signed with KEY, the key's file or fingerprint, in OUT/release-RELEASE/PRESET; status
# 77, and nothing built, when the configure step finds the preset's tools missing.
release() {
    local build=$out/build-$1-$2 log=$out/$1-$2.log
    if ! GNUPGHOME=$out/key/gnupg cmake -S "$source" --preset "$1" -B "$build" -DBUILD_TESTING=OFF \
        -DOSTREL_PACKAGE_RELEASE="$2" -DOSTREL_OPENPGP_KEY="$3" -DOSTREL_OPENPGP_PASSWORD_FILE="$out/key/password" \
        >"$log" 2>&1; then
        ! grep -q -F 'It is set up with:' "$log" || { rm -rf "$build"; return 77; }
        cat "$log"
        exit 1
    fi
    { cmake --build "$build" && (cd "$build" && GNUPGHOME=$out/key/gnupg cpack); } >>"$log" 2>&1 ||
        { cat "$log"; exit 1; }
    mv "$build/packages" "$out/release-$2/$1"
    rm -rf "$build"
}

# The release presets, as .ci/run finds them.
mapfile -t presets < <(cd "$source" && cmake --list-presets=package | sed -n 's/^  "\([^"]*\)".*/\1/p')
: >"$out/unbuilt"
architecture=$(dpkg --print-architecture)
for preset in "${presets[@]}"; do
    status=0
    release "$preset" 1 "$out/key/key.asc" || status=$?
    [ "$status" -ne 77 ] || { echo "$preset" >>"$out/unbuilt"; continue; }
    deb=$(awk -F '\t' '$2 == "deb" { print $1 }' "$out/release-1/$preset/release.tsv")
    if [ -n "$deb" ] && [ "$(dpkg-deb --field "$out/release-1/$preset/$deb" Architecture)" = "$architecture" ]; then
        echo "$preset" >"$out/host"
    fi
done
[ -f "$out/host" ] || { echo "FAIL no release preset packs a .deb for $architecture: nothing for the clients to install"; exit 1; }
release "$(cat "$out/host")" 2 "$(cat "$out/key/fingerprint")"
