# shellcheck shell=bash
# Usage: no_wow64.sh X64_EXE X86_EXE USAGE_FILE
# In a Wine that has no 32-bit loader, as a Windows without WoW64 (the x64 Windows PE,
# Server Core without it): the 64-bit program answers, as a batch file sees it too, and
# the 32-bit one does not start, so that it gives no verdict. What cmd then hands a
# script as the status is Wine's, and differs between its releases: only the output
# tells. Skipped (77) where Wine has its 32-bit loader, as Debian's wine32 brings it,
# or there is no 32-bit build to show refused.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
x64=$1 x86=$2
x86_loader=/usr/lib/wine/wine
if [ -e "$x86_loader" ]; then
    echo "skipped: this Wine has its 32-bit loader, $x86_loader, and runs both programs"
    exit 77
fi
if [ ! -f "$x86" ]; then
    echo "skipped: no 32-bit build at $x86 (cmake --build --preset windows)"
    exit 77
fi
declare usage  # contents sets it, by its name
contents usage "$3"
export WINEPREFIX=$work/prefix XDG_RUNTIME_DIR=$work/runtime WINEDEBUG=-all
mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
wineboot --init >/dev/null 2>&1 && wineserver -w || { echo "FAIL no Wine prefix"; exit 1; }

check "the 64-bit program answers" 1 $'C: is available.\r\n' wine "$x64" C
check "the 64-bit program's usage" 254 "${usage//$'\n'/$'\r\n'}" wine "$x64"
check "the 64-bit program from cmd" 1 $'C: is available.\r\n' wine cmd /c "$(winepath -w "$x64") C"
wine "$x86" C >"$work/out" 2>"$work/err"
if grep -q 'available' "$work/out"; then
    fail "the 32-bit program gave a verdict: $(cat "$work/out")"
elif ! grep -q 'syswow64' "$work/err"; then
    fail "the 32-bit program was not refused for want of WoW64: $(cat "$work/err")"
else
    passed=$((passed + 1))
fi
finish
