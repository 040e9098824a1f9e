# shellcheck shell=bash
# Usage: msi.sh MSI PLATFORM VERSION RELEASE EXE MSI_SCRIPT ZIP ICON UPGRADE_CODE EPOCH
#               MANUFACTURER NAME DESCRIPTION URL
# The MSI for PLATFORM (x86 or x64), of VERSION and package RELEASE, under Wine's
# msiexec, in a prefix of its own: it installs EXE per machine, in the platform's folder
# and registry view, and on the system PATH, shows its maker's texts in Apps & features
# as they were given, upgrades what an older version installed, is upgraded by the next
# package release of its version, refuses a downgrade, of either, and leaves nothing
# when removed. The other versions and releases are made by MSI_SCRIPT from the same ZIP
# and texts.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
msi=$1 platform=$2 version=$3 release=$4 exe=$5 make_msi=$6
shift 6
product=$6 publisher=$5
# msi_version VERSION RELEASE: the version that Apps & features shows for them.
msi_version() {
    /usr/bin/python3 -B -c 'import sys, package_io; print(package_io.msi_version(sys.argv[1], int(sys.argv[2])))' "$@"
}
# A lower version, and the next package release of this one.
older=$((${version%%.*} - 1)).9.0.0
next=$((release + 1))
shown=$(msi_version "$version" "$release") older_shown=$(msi_version "$older" 1) next_shown=$(msi_version "$version" "$next")
# A prefix, and the runtime folder without which Wine 10 writes an error, of its own,
# made in full before the first install; its server ends with the test.
export WINEPREFIX=$work/prefix XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
wineboot --init >/dev/null 2>&1 && wineserver -w || { echo "FAIL no Wine prefix"; exit 1; }
# make_msi OUT VERSION RELEASE ZIP ICON UPGRADE_CODE EPOCH MANUFACTURER NAME DESCRIPTION URL
make_msi() {
    /usr/bin/python3 -B "$make_msi" --out="$1" --zip="$4" --platform="$platform" --icon="$5" --version="$2" \
        --release="$3" --upgrade-code="$6" --epoch="$7" --manufacturer="$8" --name="$9" --description="${10}" \
        --url="${11}"
}
make_msi "$work/older.msi" "$older" 1 "$@" && make_msi "$work/next.msi" "$version" "$next" "$@" || exit 1
# The 64-bit program's test makes the 32-bit MSI of the same release too, which a 64-bit
# Windows installs as well, and the 32-bit one, which may run on a 32-bit Windows, none.
if [ "$platform" = x64 ]; then
    platform=x86 make_msi "$work/x86.msi" "$version" "$release" "$@" || exit 1
fi

# The program's folder and registry view: a 64-bit program's are the system's own; a
# 32-bit program's are the 32-bit ones, of a 64-bit Windows or a 32-bit one.
programs="Program Files" view=64
if [ "$platform" = x86 ]; then
    view=32
    [ -d "$WINEPREFIX/drive_c/Program Files (x86)" ] && programs="Program Files (x86)"
fi
folder=$WINEPREFIX/drive_c/$programs/Ostrel
on_path="C:\\$programs\\Ostrel\\"

# Windows Installer's exit status 1603 (a fatal error), as Wine passes on its low byte.
refused=$((1603 % 256))
msiexec() {
    wine msiexec "$@" /qn
}
# query KEY ARGS...: reg's answer for KEY, without carriage returns. reg tells of a
# failure on stdout: that goes to stderr, where the check that called it shows it.
query() {
    local answer
    answer=$(wine reg query "$@") || { echo "$answer" >&2; return 2; }
    tr -d '\r' <<<"$answer"
}
# The products of the name registered in a view of Apps & features: the program's, unless
# another is named.
products() {
    local keys
    keys=$(query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s "/reg:${1:-$view}") || return 2
    product=$product awk '
        BEGIN { name = ENVIRON["product"] }
        /^HKEY/ { if (n == name) print n " | " p " | " v; n = p = v = "" }
        $1 == "DisplayName" { sub(/^ *DisplayName +REG_SZ +/, ""); n = $0 }
        $1 == "Publisher" { sub(/^ *Publisher +REG_SZ +/, ""); p = $0 }
        $1 == "DisplayVersion" { sub(/^ *DisplayVersion +REG_SZ +/, ""); v = $0 }
        END { if (n == name) print n " | " p " | " v }' <<<"$keys"
}
# How often the system PATH holds the folder.
path_entries() {
    local value
    value=$(query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH) || return 2
    sed -n 's/^ *PATH *REG_[A-Z_]* *//p' <<<"$value" | tr ';' '\n' | grep -c -x -F "$on_path"
}
installed() {
    cmp -s "$exe" "$folder/Ostrel.exe" && [ -f "$folder/LICENSE.txt" ] && echo "installed"
}

check "install" 0 "" msiexec /i "$msi"
check "registered" 0 "$product | $publisher | $shown"$'\n' products
check "files in place" 0 $'installed\n' installed
check "on the system PATH once" 0 $'1\n' path_entries
# A new session, as a log-on makes one: Wine's processes take the system's environment
# when its server starts. A process sees the session's drives once the mount manager's
# service runs, which on a busy machine can be after wineboot has let the first process
# go: the server is kept to the end of the test, and the console waits for the service.
new_session() {
    wineserver -w && wineserver -p || return 1
    local deadline=$((SECONDS + 120))
    until wine sc query MountMgr 2>/dev/null | grep -q ' RUNNING'; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}
check "a new session" 0 "" new_session
# cmd ends with the ERRORLEVEL of its last command.
check "a new console finds it" 1 $'C: is available.\r\n' wine cmd /c 'Ostrel C'
check "remove" 0 "" msiexec /x "$msi"
check "no product left" 0 "" products
check "no folder left" 1 "" test -e "$folder"
check "off the PATH" 1 $'0\n' path_entries

# Wine's msiexec leaves the separator of a value that it takes off PATH, and its cmd
# stops at an empty entry: the console is not asked again after these.
check "install an older version" 0 "" msiexec /i "$work/older.msi"
check "older version registered" 0 "$product | $publisher | $older_shown"$'\n' products
check "upgrade" 0 "" msiexec /i "$msi"
check "upgrade leaves one product" 0 "$product | $publisher | $shown"$'\n' products
check "upgraded files" 0 $'installed\n' installed
check "downgrade refused" "$refused" "" msiexec /i "$work/older.msi"
check "downgrade leaves the product" 0 "$product | $publisher | $shown"$'\n' products
check "install again" 0 "" msiexec /i "$msi"
check "installed again, once" 0 "$product | $publisher | $shown"$'\n' products
if [ "$platform" = x64 ]; then
    # One UpgradeCode for both: either replaces the other, so that one is on PATH.
    check "the 32-bit MSI replaces it" 0 "" msiexec /i "$work/x86.msi"
    check "the 32-bit product, once" 0 "$product | $publisher | $shown"$'\n' products 32
    check "no 64-bit product" 0 "" products
    check "which it replaces in turn" 0 "" msiexec /i "$msi"
    check "the 64-bit product, once" 0 "$product | $publisher | $shown"$'\n' products
    check "no 32-bit product" 0 "" products 32
fi
# A new package release of the same version is an upgrade too, and this one, then, a
# downgrade.
check "next release upgrades" 0 "" msiexec /i "$work/next.msi"
check "next release registered, once" 0 "$product | $publisher | $next_shown"$'\n' products
check "release before it refused" "$refused" "" msiexec /i "$msi"
check "next release left" 0 "$product | $publisher | $next_shown"$'\n' products
check "on the PATH once after upgrades" 0 $'1\n' path_entries
check "remove after upgrades" 0 "" msiexec /x "$work/next.msi"
check "nothing left after upgrades" 0 "" products
check "nothing in the other view" 0 "" products $((96 - view))

finish
