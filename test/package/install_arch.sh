# shellcheck shell=bash
# Usage: install_arch.sh PACKAGE USAGE_FILE VERSION [PUBLIC_KEY]
# pacman installs the Arch package into a throwaway root, where it is ostrel VERSION (with
# the release) and its files are as its .MTREE gives them; the installed program runs
# (through $OSTREL_EMULATOR when it is another machine's), and pacman removes it again.
# Given PUBLIC_KEY, pacman requires the package's signature, PACKAGE.sig, by that key,
# and refuses the package without it. As root of a user namespace when not root: over
# its own files, the throwaway root's, only.
if ! command -v pacman >/dev/null || ! command -v pacman-key >/dev/null; then
    echo "skipped: pacman is not installed (Debian's pacman-package-manager)"
    exit 77
fi
# shellcheck source=test/lib/namespace.sh
. "$(dirname "$0")/../lib/namespace.sh"
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/package/installed.sh
. "$(dirname "$0")/installed.sh"
package=$1 version=$3 key=${4:-}
root=$work/root keyring=$work/keyring
mkdir -p "$root/var/lib/pacman" "$keyring" "$work/cache"
architecture=$(bsdtar -xOf "$package" .PKGINFO | sed -n 's/^arch = //p')
printf '[options]\nArchitecture = %s\nSigLevel = %s\n' "$architecture" "$([ -n "$key" ] && echo Required || echo Never)" \
    >"$work/pacman.conf"
# pacman on the throwaway root and keyring, never on this machine's own.
pacman_in_root() {
    pacman --root "$root" --config "$work/pacman.conf" --gpgdir "$keyring" --cachedir "$work/cache" --noconfirm "$@"
}
# A transaction, whose progress report is not checked.
change() {
    pacman_in_root --noprogressbar "$@" >/dev/null
}
if [ -n "$key" ]; then
    trap 'gpgconf --homedir "$keyring" --kill all; rm -rf "$work"' EXIT
    mkdir -m 0700 "$work/gnupg"
    signer=$(GNUPGHOME=$work/gnupg gpg --with-colons --show-keys "$key" 2>/dev/null | sed -n 's/^fpr:*\([0-9A-F]*\):$/\1/p' | head -n 1)
    for step in --init "--add $key" "--lsign-key $signer"; do
        # shellcheck disable=SC2086 # each step is an option and its argument
        pacman-key --gpgdir "$keyring" $step >/dev/null 2>&1 || { echo "FAIL pacman-key $step"; exit 1; }
    done
    cp "$package" "$work/unsigned.pkg.tar.zst"
    if change -U "$work/unsigned.pkg.tar.zst" 2>"$work/refusal" || ! grep -q 'missing required signature' "$work/refusal"; then
        echo "FAIL pacman does not refuse the package without its signature as unsigned:"
        cat "$work/refusal"
        failed=$((failed + 1))
    fi
fi

check "install" 0 "" change -U "$package"
check "installed" 0 "ostrel $version"$'\n' pacman_in_root -Q ostrel
check "files as .MTREE gives them" 0 $'ostrel: 10 total files, 0 altered files\n' pacman_in_root -Qkk ostrel
check_installed "$2"
check "licence" 0 "" cmp "$(dirname "$0")/../../LICENSE" "$root/usr/share/licenses/ostrel/LICENSE"
check "remove" 0 "" change -R ostrel
[ ! -e "$root/usr/bin/ostrel" ] || fail "the program stays after remove"

finish
