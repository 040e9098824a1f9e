# shellcheck shell=bash
# Usage: usage.sh OSTREL USAGE_FILE
# Runs that name no drive: the usage text, also for a switch that asks for help, and
# output errors on that path.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
ostrel=$(runnable "$1") || exit 1
declare usage  # contents sets it, by its name
contents usage "$2"

check "no argument" 254 "$usage" "$ostrel"
check "empty argument" 254 "$usage" "$ostrel" ""
check "empty argument, then a drive" 254 "$usage" "$ostrel" "" C
check "-h" 254 "$usage" "$ostrel" -h
check "--help" 254 "$usage" "$ostrel" --help
check "/?" 254 "$usage" "$ostrel" '/?'
check "/x" 254 "$usage" "$ostrel" /x
check "switch, then a drive" 254 "$usage" "$ostrel" -c C
check "stdout closed" 254 "" bash -c 'exec "$0" >&-' "$ostrel"
check "stdout full" 254 "" bash -c 'exec "$0" >/dev/full' "$ostrel"

finish
