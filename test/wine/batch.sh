# shellcheck shell=bash
# Usage: batch.sh OSTREL_EXE
# Ostrel as a batch file sees it, through Wine's cmd.exe: its statuses, and the README's
# batch file, run as written from a folder with Ostrel.exe in it or without, where it
# must not take a missing Ostrel's status for a verdict.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
ostrel=$(winepath -w "$1")

cat >"$work/check.bat" <<'BAT'
@echo off
"%~1" >NUL
echo no argument: %ERRORLEVEL%
set UNSET=
"%~1" "%UNSET%" >NUL
echo unset variable: %ERRORLEVEL%
"%~1" /? >NUL
echo help: %ERRORLEVEL%
"%~1" C >NUL
echo C: %ERRORLEVEL%
if errorlevel 1 (echo C in use) else (echo C free)
"%~1" Q >NUL
echo Q: %ERRORLEVEL%
if errorlevel 1 (echo Q in use) else (echo Q free)
BAT

rm -f "$WINEPREFIX/dosdevices/q:"
wineserver -w
check "errorlevels" 0 $'no argument: -2\r\nunset variable: -2\r\nhelp: -2\r\nC: 1\r\nC in use\r\nQ: 0\r\nQ free\r\n' \
    wine cmd /c "$(winepath -w "$work/check.bat")" "$ostrel"

# The README's batch file, with its line ends as Windows writes them, and in its folder a
# subst.bat that stands in for subst, saying what it was asked and ending the script.
readme=$work/readme
mkdir "$readme" "$readme/without"
readme_block Use 1 bat | sed 's/$/\r/' >"$readme/example.bat"
printf '@echo subst %%*\r\n' >"$readme/subst.bat"
cp "$readme/subst.bat" "$readme/without/"
cp "$1" "$readme/Ostrel.exe"
# readme_case NAME FOLDER E_LINK STATUS STDOUT: the README's batch file, run from FOLDER
# with drive E linked to E_LINK (none when empty), ends with STATUS, the last one set (echo
# sets none), and writes STDOUT.
readme_case() {
    rm -f "$WINEPREFIX/dosdevices/e:"
    [ -z "$3" ] || ln -s "$3" "$WINEPREFIX/dosdevices/e:"
    wineserver -w
    check "$1" "$4" "$5" bash -c 'cd "$0" && wine cmd /c "$1"' "$2" "$(winepath -w "$readme/example.bat")"
    rm -f "$WINEPREFIX/dosdevices/e:"
}
readme_case "README, E free" "$readme" "" 0 $'subst E: C:\\work\r\n'
readme_case "README, E in use" "$readme" "$work" 1 $'Using drive E:\r\n'
readme_case "README, no Ostrel" "$readme/without" "" 1 $'Ostrel.exe is not on PATH, nor in the current folder\r\n'

finish
