# shellcheck shell=bash
# Usage: drives.sh OSTREL_EXE USAGE_FILE
# Verdicts through Wine's Win32 drive functions, drives added and removed through
# the prefix's dosdevices links.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/lib/wine.sh
. "$(dirname "$0")/../lib/wine.sh"
ostrel=$1
declare usage  # contents sets it, by its name
contents usage "$2"
dosdevices=$WINEPREFIX/dosdevices


rm -f "$dosdevices/a:" "$dosdevices/q:" "$dosdevices/r:"
# A session reads the drive list when it starts: a new one after each change.
wine_session
check "upper case" 1 $'C: is available.\r\n' wine "$ostrel" C
check "lower case" 1 $'c: is available.\r\n' wine "$ostrel" c
check "first byte only" 1 $'c: is available.\r\n' wine "$ostrel" 'c:\windows' D
check "absent" 0 $'Q: is not available.\r\n' wine "$ostrel" Q
check "drive A absent" 0 $'a: is not available.\r\n' wine "$ostrel" a
check "not a letter" 0 $'0: is not available.\r\n' wine "$ostrel" 0
check "usage" 254 "${usage//$'\n'/$'\r\n'}" wine "$ostrel"
check "empty argument" 254 "${usage//$'\n'/$'\r\n'}" wine "$ostrel" ""
check "/?" 254 "${usage//$'\n'/$'\r\n'}" wine "$ostrel" '/?'
check "-h" 254 "${usage//$'\n'/$'\r\n'}" wine "$ostrel" -h
check "--help" 254 "${usage//$'\n'/$'\r\n'}" wine "$ostrel" --help

ln -s "$work" "$dosdevices/a:"
ln -s "$work" "$dosdevices/q:"
ln -s "$work/no such directory" "$dosdevices/r:"
wine_session
check "added" 1 $'q: is available.\r\n' wine "$ostrel" q
check "drive A, bit 0" 1 $'A: is available.\r\n' wine "$ostrel" A
check "dangling link, no medium" 1 $'R: is available.\r\n' wine "$ostrel" R

rm "$dosdevices/a:" "$dosdevices/q:" "$dosdevices/r:"
wine_session
check "removed" 0 $'q: is not available.\r\n' wine "$ostrel" q
check "drive A removed" 0 $'A: is not available.\r\n' wine "$ostrel" A

finish
