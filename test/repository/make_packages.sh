# Usage: make_packages.sh OUT SOURCE
# Builds the Linux release from the checkout SOURCE as a packager does, signed with a
# throwaway key made now, for the repository's tests: in OUT/key a certify-only primary
# key with a signing subkey, and in OUT/other-key another key (test/openpgp/make_key.sh);
# in OUT/release-1 and OUT/release-2 the x86-64 packages folders of package releases 1
# and 2, signed with the first key, given as its file for release 1 and by its
# fingerprint in its keyring for release 2; in OUT/arm64 the arm64 folder of release 1
# and in OUT/windows the Windows one, where their cross compilers are installed.
set -euo pipefail
out=$1 source=$2
rm -rf "$out"
mkdir -p "$out/key" "$out/other-key" "$out/home"
# rpmbuild keeps a database in the home (Debian's ~/.rpmdb): one of the build's own.
export HOME=$out/home
bash "$source/test/openpgp/make_key.sh" "$out/key" ed25519 --subkey
bash "$source/test/openpgp/make_key.sh" "$out/other-key"
trap 'gpgconf --homedir "$out/key/gnupg" --kill all' EXIT

# release PRESET RELEASE FOLDER KEY: the preset's packages folder, built in a tree of its
# own, signed with KEY, the key's file or fingerprint.
release() {
    local build=$out/build-$1-$2
    {
        GNUPGHOME=$out/key/gnupg cmake -S "$source" --preset "$1" -B "$build" -DBUILD_TESTING=OFF \
            -DOSTREL_PACKAGE_RELEASE="$2" -DOSTREL_OPENPGP_KEY="$4" -DOSTREL_OPENPGP_PASSWORD_FILE="$out/key/password" &&
            cmake --build "$build" && (cd "$build" && GNUPGHOME=$out/key/gnupg cpack)
    } >"$out/$3.log" 2>&1 || { cat "$out/$3.log"; exit 1; }
    mv "$build/packages" "$out/$3"
    rm -rf "$build"
}

release linux 1 release-1 "$out/key/key.asc"
release linux 2 release-2 "$(cat "$out/key/fingerprint")"
if command -v aarch64-linux-gnu-g++ >/dev/null; then
    release linux-arm64 1 arm64 "$out/key/key.asc"
fi
if command -v i686-w64-mingw32-g++ >/dev/null; then
    release windows 1 windows "$out/key/key.asc"
fi
