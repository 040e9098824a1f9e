# shellcheck shell=bash
# Usage: install_rpm.sh RPM USAGE_FILE VERSION-RELEASE [PUBLIC_KEY]
# rpm installs the package into a throwaway root, where it is ostrel VERSION-RELEASE
# and requires nothing that the root lacks, the installed program runs (through
# $OSTREL_EMULATOR when it is another machine's), and rpm erases it again. Given
# PUBLIC_KEY, rpm requires the package's signature by that key. As root of a user
# namespace when not root: over its own files, the throwaway root's, only.
# shellcheck source=test/lib/namespace.sh
. "$(dirname "$0")/../lib/namespace.sh"
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/package/installed.sh
. "$(dirname "$0")/installed.sh"
rpm=$1
root=$work/root
# rpm on the throwaway root, never on this machine's own. Debian's rpm warns that it is
# not Debian's package manager unless told that this is meant, and without plugins, as
# a root of files needs none (rpm 4.20's unshare plugin warns that it cannot work there).
rpm_in_root() {
    rpm --root "$root" --noplugins "$@"
}
meant=()
if rpm --help | grep -q -e --force-debian; then meant=(--force-debian); fi

check "database" 0 "" rpm_in_root --initdb
verify=()
if [ -n "${4:-}" ]; then
    check "key" 0 "" rpm_in_root --import "$4"
    verify=(--define "_pkgverify_level signature")
fi
check "install" 0 "" rpm_in_root -i --ignorearch "${meant[@]}" "${verify[@]}" "$rpm"
check "installed" 0 "ostrel $3"$'\n' rpm_in_root -q --queryformat '%{NAME} %{VERSION}-%{RELEASE}\n' ostrel
check_installed "$2"
check "licence" 0 $'/usr/share/licenses/ostrel/LICENSE\n' rpm_in_root -q --licensefiles ostrel
check "erase" 0 "" rpm_in_root -e "${meant[@]}" ostrel
[ ! -e "$root/usr/bin/ostrel" ] || fail "the program stays after erase"

finish
