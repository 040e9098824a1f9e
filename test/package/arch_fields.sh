# shellcheck shell=bash
# Usage: arch_fields.sh PACKAGE PACKAGER URL SUMMARY VERSION ARCH EPOCH
# The Arch package's .PKGINFO gives the maker's texts as they were set, its version
# (VERSION, with the release), processor and build time, no dependency, and the size of
# what it installs; its .BUILDINFO names nothing of the machine that built it: fixed
# folders, the packager, the build time, and no installed packages.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
package=$1 packager=$2 url=$3 summary=$4 version=$5 arch=$6 epoch=$7
size=$(bsdtar -xOf "$package" usr | wc -c)
# fields FILE KEYS: the lines of the package's FILE whose key is one of KEYS, a regular
# expression; makepkg's later versions add others.
fields() {
    bsdtar -xOf "$package" "$1" | grep -E "^($2) = "
}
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
" fields .PKGINFO "pkgname|pkgbase|pkgver|pkgdesc|url|builddate|packager|size|arch|license|(make|check|opt)?depend"
check ".BUILDINFO" 0 "pkgname = ostrel
pkgver = $version
pkgarch = $arch
packager = $packager
builddate = $epoch
builddir = /tmp/ostrel
startdir = /tmp/ostrel
" fields .BUILDINFO "pkgname|pkgver|pkgarch|packager|builddate|builddir|startdir|installed"
finish
