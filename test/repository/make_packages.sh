# shellcheck shell=bash
# Usage: make_packages.sh OUT SOURCE
# Builds the Linux release from the checkout SOURCE as a packager does, signed with a
# throwaway key, for the repository's tests: in OUT/key and OUT/other-key two throwaway
# keys (test/openpgp/make_key.sh); in OUT/release-1 and OUT/release-2 the x86-64
# packages folders of package releases 1 and 2, signed with the first key; in
# OUT/arm64 the arm64 folder of release 1, where the cross compiler is installed.
set -euo pipefail
out=$1 source=$2
rm -rf "$out"
mkdir -p "$out/key" "$out/other-key" "$out/home"
# rpmbuild keeps a database in the home (Debian's ~/.rpmdb): one of the build's own.
export HOME=$out/home
bash "$source/test/openpgp/make_key.sh" "$out/key"
bash "$source/test/openpgp/make_key.sh" "$out/other-key"

# release PRESET RELEASE FOLDER: the preset's packages folder, built in a tree of its own.
release() {
    local build=$out/build-$1-$2
    {
        cmake -S "$source" --preset "$1" -B "$build" -DBUILD_TESTING=OFF -DOSTREL_PACKAGE_RELEASE="$2" \
            -DOSTREL_OPENPGP_KEY="$out/key/key.asc" -DOSTREL_OPENPGP_PASSWORD_FILE="$out/key/password" &&
            cmake --build "$build" && (cd "$build" && cpack)
    } >"$out/$3.log" 2>&1 || { cat "$out/$3.log"; exit 1; }
    mv "$build/packages" "$out/$3"
    rm -rf "$build"
}

release linux 1 release-1
release linux 2 release-2
if command -v aarch64-linux-gnu-g++ >/dev/null; then
    release linux-arm64 1 arm64
fi
