# shellcheck shell=bash
# Usage: install_deb.sh DEB USAGE_FILE
# dpkg installs the package into a throwaway root, and the installed program runs
# (through $OSTREL_EMULATOR when it is another machine's). As root of a user namespace
# when not root: over its own files, the throwaway root's, only.
# shellcheck source=test/lib/namespace.sh
. "$(dirname "$0")/../lib/namespace.sh"
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/package/installed.sh
. "$(dirname "$0")/installed.sh"
deb=$1
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# dpkg on the throwaway root, never on this machine's own; its progress report is not
# checked. dpkg wants ldconfig and start-stop-daemon on PATH, which has no /usr/sbin and
# /sbin for an ordinary user.
dpkg_in_root() {
    PATH=$PATH:/usr/sbin:/sbin dpkg --root="$root" --force-script-chrootless --log=/dev/null "$@" >/dev/null
}

architecture=$(dpkg-deb --field "$deb" Architecture)
if [ "$architecture" != "$(dpkg --print-architecture)" ]; then
    check "foreign architecture" 0 "" dpkg_in_root --add-architecture "$architecture"
fi
check "install" 0 "" dpkg_in_root --install "$deb"
check "installed" 0 $'install ok installed\n' dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${Status}\n' ostrel
check_installed "$2"
check "purge" 0 "" dpkg_in_root --purge ostrel
[ ! -e "$root/usr/bin/ostrel" ] || fail "the program stays after purge"

finish
