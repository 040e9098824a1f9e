# Usage: arch_fields.sh PACKAGE PACKAGER URL SUMMARY VERSION ARCH EPOCH
# The Arch package's .PKGINFO gives the maker's texts as they were set, its version
# (VERSION, with the release), processor and build time, no dependency, and the size of
# what it installs; its .BUILDINFO names nothing of the machine that built it: fixed
# folders, the packager, the build time, and no installed packages.
. "$(dirname "$0")/../cli/lib.sh"
package=$1 packager=$2 url=$3 summary=$4 version=$5 arch=$6 epoch=$7
size=$(bsdtar -xOf "$package" usr | wc -c)
check ".PKGINFO" 0 "pkgname = ostrel
pkgbase = ostrel
pkgver = $version
pkgdesc = $summary
url = $url
builddate = $epoch
packager = $packager
size = $size
arch = $arch
license = MIT
" bash -c 'bsdtar -xOf "$1" .PKGINFO | grep -v "^#"' bash "$package"
check ".BUILDINFO" 0 "pkgname = ostrel
pkgver = $version
pkgarch = $arch
packager = $packager
builddate = $epoch
builddir = /tmp/ostrel
startdir = /tmp/ostrel
" bash -c 'bsdtar -xOf "$1" .BUILDINFO | grep -E "^(pkgname|pkgver|pkgarch|packager|builddate|builddir|startdir|installed) = "' \
    bash "$package"
finish
