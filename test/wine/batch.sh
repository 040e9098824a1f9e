# shellcheck shell=bash
# Usage: batch.sh OSTREL_EXE
# Ostrel as a batch file sees it, through Wine's cmd.exe.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/lib/wine.sh
. "$(dirname "$0")/../lib/wine.sh"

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
wine_session
ostrel=$(winepath -w "$1")
check "errorlevels" 0 $'no argument: -2\r\nunset variable: -2\r\nhelp: -2\r\nC: 1\r\nC in use\r\nQ: 0\r\nQ free\r\n' \
    wine cmd /c "$(winepath -w "$work/check.bat")" "$ostrel"

finish
