# shellcheck shell=bash
# Usage: failed_query.sh FAILED_QUERY_EXE USAGE_FILE ERROR
# A drive query that fails with the last error ERROR: the line carries it, and the status
# is -1, which wine passes on as 255 and a batch file sees as %ERRORLEVEL% -1. A run
# that shows the usage text makes no query, so it is not touched.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/lib/wine.sh
. "$(dirname "$0")/../lib/wine.sh"
program=$1
declare usage  # contents sets it, by its name
contents usage "$2"
failed_line="Ostrel is Failed(GetLogicalDrives Error:$3)"$'\r\n'
wine_session

check "failed query" 255 "$failed_line" wine "$program" C
check "failed query, not a letter" 255 "$failed_line" wine "$program" 0
check "no query for /?" 254 "${usage//$'\n'/$'\r\n'}" wine "$program" '/?'
check "no query without an argument" 254 "${usage//$'\n'/$'\r\n'}" wine "$program"

printf '@echo off\r\n"%%~1" C >NUL\r\necho status: %%ERRORLEVEL%%\r\nexit /b 0\r\n' >"$work/failed.bat"
check "errorlevel" 0 $'status: -1\r\n' wine cmd /c "$(winepath -w "$work/failed.bat")" "$(winepath -w "$program")"

finish
