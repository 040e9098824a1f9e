# shellcheck shell=bash
# Usage: msi.sh MSI VERSION EXE MSI_SCRIPT ZIP ICON UPGRADE_CODE EPOCH MANUFACTURER NAME DESCRIPTION URL
# The MSI, of VERSION, under Wine's msiexec, in a prefix of its own: it installs
# EXE per machine and on the system PATH, shows its maker's texts in Apps & features as
# they were given, upgrades what an older version installed, refuses a downgrade, and
# leaves nothing when removed. The older versions are made by MSI_SCRIPT from the same
# ZIP and texts.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/lib/wine.sh
. "$(dirname "$0")/../lib/wine.sh"
msi=$1 version=$2 exe=$3 make_msi=$4
shift 4
product=$6 publisher=$5
# A lower version, and one that differs in the fourth field only.
older=$((${version%%.*} - 1)).9.0.0
twin=${version%.*}.$((${version##*.} == 0 ? 1 : 0))
# A prefix, and the runtime folder without which Wine 10 writes an error, of its own,
# made in full before the first install, and its first session.
export WINEPREFIX=$work/prefix XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
wineboot --init >/dev/null 2>&1 && wineserver -w || { echo "FAIL no Wine prefix"; exit 1; }
wine_session
for other in "$older" "$twin"; do
    /usr/bin/python3 -B "$make_msi" --out="$work/$other.msi" --zip="$1" --icon="$2" --version="$other" \
        --upgrade-code="$3" --epoch="$4" --manufacturer="$5" --name="$6" --description="$7" --url="$8" || exit 1
done

# A 32-bit program's folder, as a 64-bit Windows or a 32-bit one names it.
programs="Program Files"
[ -d "$WINEPREFIX/drive_c/Program Files (x86)" ] && programs="Program Files (x86)"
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
# The products of the name registered in the 32-bit view of Apps & features.
products() {
    local keys
    keys=$(query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:32) || return 2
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
check "registered" 0 "$product | $publisher | $version"$'\n' products
check "files in place" 0 $'installed\n' installed
check "on the system PATH once" 0 $'1\n' path_entries
# A new session, as a log-on after an install makes one, for the console that follows.
wine_session
# cmd ends with the ERRORLEVEL of its last command.
check "a new console finds it" 1 $'C: is available.\r\n' wine cmd /c 'Ostrel C'
check "remove" 0 "" msiexec /x "$msi"
check "no product left" 0 "" products
check "no folder left" 1 "" test -e "$folder"
check "off the PATH" 1 $'0\n' path_entries

# Wine's msiexec leaves the separator of a value that it takes off PATH, and its cmd
# stops at an empty entry: the console is not asked again after these.
check "install an older version" 0 "" msiexec /i "$work/$older.msi"
check "older version registered" 0 "$product | $publisher | $older"$'\n' products
check "upgrade" 0 "" msiexec /i "$msi"
check "upgrade leaves one product" 0 "$product | $publisher | $version"$'\n' products
check "upgraded files" 0 $'installed\n' installed
check "downgrade refused" "$refused" "" msiexec /i "$work/$older.msi"
check "downgrade leaves the product" 0 "$product | $publisher | $version"$'\n' products
# Windows Installer compares three fields of a version: these two replace each other.
check "same three fields" 0 "" msiexec /i "$work/$twin.msi"
check "same three fields, replaced" 0 "$product | $publisher | $twin"$'\n' products
check "install again" 0 "" msiexec /i "$msi"
check "installed again" 0 "$product | $publisher | $version"$'\n' products
check "on the PATH once after upgrades" 0 $'1\n' path_entries
check "remove after upgrades" 0 "" msiexec /x "$msi"
check "nothing left after upgrades" 0 "" products

finish
