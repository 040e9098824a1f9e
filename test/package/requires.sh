# shellcheck shell=bash
# Usage: requires.sh PACKAGE
# The package, a .deb, an RPM or an Arch package of a static program, requires nothing
# that an empty root lacks: no other package, and of the RPM's requirements only rpm's
# own features, rpmlib(...).
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
mkdir "$work/rpmdb"
case $1 in
*.deb) check "depends" 0 "" dpkg-deb --field "$1" Pre-Depends Depends Recommends ;;
*.rpm)
    check "requires" 0 "" bash -c 'rpm --dbpath "$1" --nosignature -qp --requires "$2" | sed "/^rpmlib(/d"' bash "$work/rpmdb" "$1"
    ;;
*.pkg.tar.zst) check "depends" 0 "" bash -c 'bsdtar -xOf "$1" .PKGINFO | sed -n "/^\(make\)\{0,1\}depend = /p"' bash "$1" ;;
*) echo "FAIL no check for the package $1"; exit 1 ;;
esac
finish
