# Usage: install_rpm.sh RPM USAGE_FILE
# rpm installs the package into a throwaway root, the installed program runs (through
# $OSTREL_EMULATOR when it is another machine's), and rpm erases it again.
. "$(dirname "$0")/../cli/lib.sh"
rpm=$1
contents usage "$2"
contents man "$(dirname "$0")/../../doc/ostrel.1"
read -r -a emulator <<<"${OSTREL_EMULATOR:-}"
root=$work/root
# rpm on the throwaway root, never on this machine's own. Debian's rpm warns that it is
# not Debian's package manager unless told that this is meant.
rpm_in_root() {
    rpm --root "$root" "$@"
}
meant=()
if rpm --help | grep -q -e --force-debian; then meant=(--force-debian); fi

check "database" 0 "" rpm_in_root --initdb
check "install" 0 "" rpm_in_root -i --nodeps --ignorearch "${meant[@]}" "$rpm"
check "installed" 0 $'ostrel 1.0.0.1-1\n' rpm_in_root -q --queryformat '%{NAME} %{VERSION}-%{RELEASE}\n' ostrel
check "run" 254 "$usage" "${emulator[@]}" "$root/usr/bin/ostrel"
check "run with a drive" 0 $'1: is not available.\n' "${emulator[@]}" "$root/usr/bin/ostrel" 1
check "man page" 0 "$man" gzip -dc "$root/usr/share/man/man1/ostrel.1.gz"
check "licence" 0 $'/usr/share/licenses/ostrel/LICENSE\n' rpm_in_root -q --licensefiles ostrel
check "erase" 0 "" rpm_in_root -e "${meant[@]}" ostrel
[ ! -e "$root/usr/bin/ostrel" ] || { echo "FAIL the program stays after erase"; failed=$((failed + 1)); }

finish
