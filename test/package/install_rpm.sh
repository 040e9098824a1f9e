# Usage: install_rpm.sh RPM USAGE_FILE VERSION-RELEASE
# rpm installs the package into a throwaway root, the installed program runs (through
# $OSTREL_EMULATOR when it is another machine's), and rpm erases it again. As root of a
# user namespace when not root: over its own files, the throwaway root's, only.
. "$(dirname "$0")/../cli/namespace.sh"
. "$(dirname "$0")/../cli/lib.sh"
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
check "install" 0 "" rpm_in_root -i --nodeps --ignorearch "${meant[@]}" "$rpm"
check "installed" 0 "ostrel $3"$'\n' rpm_in_root -q --queryformat '%{NAME} %{VERSION}-%{RELEASE}\n' ostrel
check_installed "$2"
check "licence" 0 $'/usr/share/licenses/ostrel/LICENSE\n' rpm_in_root -q --licensefiles ostrel
check "erase" 0 "" rpm_in_root -e "${meant[@]}" ostrel
[ ! -e "$root/usr/bin/ostrel" ] || { echo "FAIL the program stays after erase"; failed=$((failed + 1)); }

finish
