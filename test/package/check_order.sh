# shellcheck shell=bash
# Usage: check_order.sh SOURCE
# The release table of cmake/release_table.cmake refuses what the formats declare in an
# order that the package step cannot run: each case declares files as formats'
# package.cmake files do, in a cmake script of its own, and must stop with its line;
# the formats of the platforms, in their order, pass.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
source=$1

# declare_files NAME FORMATS DECLARATIONS: cmake runs DECLARATIONS, CMake lines, for the
# platform's list FORMATS, and writes the table, with cmake's status; its error, the
# lines that cmake wraps joined in one.
declare_files() {
    cat >"$work/$1.cmake" <<SCRIPT
cmake_minimum_required(VERSION 3.25)
set(PROJECT_SOURCE_DIR "$source")
set(PROJECT_VERSION 1.2)
set(OSTREL_PACKAGE_RELEASE 1)
set(OSTREL_PACKAGE_FORMATS $2)
include("$source/cmake/release_table.cmake")
$3
ostrel_write_release_table("$work/$1.tsv")
SCRIPT
    cmake -P "$work/$1.cmake" 2>&1 | awk '/^CMake Error/ { on = 1; next } /^Call Stack/ { on = 0 }
        on && sub(/^  /, "") { line = line (line == "" ? "" : " ") $0 } END { if (line != "") print line }'
    return "${PIPESTATUS[0]}"
}
zip='ostrel_release_file(zip a.zip KIND zip GENERATOR ZIP)'
msi='ostrel_release_file(msi a.msi KIND msi AFTER a.zip SIGNATURE authenticode)'
authenticode='ostrel_release_signer(authenticode CPACK_OSTREL_SIGN)'
manifests='ostrel_release_file(manifests a.json KIND scoop AFTER a.msi)'
openpgp='ostrel_release_signer(openpgp CPACK_OSTREL_OPENPGP_KEY)'
tgz='ostrel_release_file(tgz a.tar.gz KIND tgz GENERATOR TGZ)'
arch='ostrel_release_file(arch a.pkg KIND arch AFTER a.tar.gz SIGNATURE detached)'

check "the Windows formats" 0 "" declare_files windows "zip msi authenticode manifests openpgp" \
    "$zip"$'\n'"$msi"$'\n'"$authenticode"$'\n'"$manifests"$'\n'"$openpgp"
check "the Linux formats" 0 "" declare_files linux "tgz arch openpgp" "$tgz"$'\n'"$arch"$'\n'"$openpgp"
check "signed by a signer before it" 1 \
    "msi's a.msi is signed by authenticode, which OSTREL_PACKAGE_FORMATS lists before msi"$'\n' \
    declare_files signer_first "zip authenticode msi" "$zip"$'\n'"$authenticode"$'\n'"$msi"
check "after a file that its signer has not signed yet" 1 \
    "manifests's a.json follows a.msi, which authenticode signs in place: OSTREL_PACKAGE_FORMATS lists authenticode before manifests"$'\n' \
    declare_files unsigned_yet "zip msi manifests authenticode" "$zip"$'\n'"$msi"$'\n'"$manifests"$'\n'"$authenticode"
check "after a file that no format has declared" 1 \
    "arch's a.pkg follows a.tar.gz, which no format before arch in OSTREL_PACKAGE_FORMATS declares"$'\n' \
    declare_files follows_nothing "arch tgz openpgp" "$arch"$'\n'"$tgz"$'\n'"$openpgp"
check "one name twice" 1 "deb declares a.tar.gz, which tgz declares already"$'\n' \
    declare_files twice "tgz deb" "$tgz"$'\n''ostrel_release_file(deb a.tar.gz KIND deb GENERATOR DEB)'
check "signed by a format that the list lacks" 1 \
    "arch's a.pkg is signed by openpgp, which OSTREL_PACKAGE_FORMATS lacks"$'\n' \
    declare_files no_signer "tgz arch" "$tgz"$'\n'"$arch"
check "a signature that none makes" 1 \
    "tgz's a.tar.gz: no signature gold (none, detached, armored, rpm, authenticode)"$'\n' \
    declare_files no_such_signature "tgz" 'ostrel_release_file(tgz a.tar.gz KIND tgz GENERATOR TGZ SIGNATURE gold)'
finish
