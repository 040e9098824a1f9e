# shellcheck shell=bash
# Usage: requires.sh KIND PACKAGE
# The package, of the release table's KIND deb, rpm or arch, of a static program, requires nothing
# that an empty root lacks: no other package, and of the RPM's requirements only rpm's
# own features, rpmlib(...).
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
mkdir "$work/rpmdb"
package=$2
case $1 in
deb) check "depends" 0 "" dpkg-deb --field "$package" Pre-Depends Depends Recommends ;;
rpm)
    check "requires" 0 "" bash -c 'rpm --dbpath "$1" --nosignature -qp --requires "$2" | sed "/^rpmlib(/d"' bash "$work/rpmdb" "$package"
    ;;
arch) check "depends" 0 "" bash -c 'bsdtar -xOf "$1" .PKGINFO | sed -n "/^\(make\)\{0,1\}depend = /p"' bash "$package" ;;
*) echo "FAIL no check for the kind $1 of $package"; exit 1 ;;
esac
finish
