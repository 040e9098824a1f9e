# shellcheck shell=bash
# Usage: no_proc.sh OSTREL USAGE_FILE
# Without /proc there is no mount table to read: the query fails with ENOENT, and
# only a run that names a drive makes the query.
# shellcheck source=test/lib/namespace.sh
. "$(dirname "$0")/../lib/namespace.sh"
if [ -n "$OSTREL_SANITIZED" ]; then
    echo "skipped: the sanitizers' runtime itself needs /proc"
    exit 77
fi
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
ostrel=$(runnable "$1") || exit 1
declare usage  # contents sets it, by its name
contents usage "$2"

mount -t tmpfs tmpfs /proc
check "no /proc" 255 $'Ostrel is Failed(GetLogicalDrives Error:2)\n' "$ostrel" c
check "no /proc, not a letter" 255 $'Ostrel is Failed(GetLogicalDrives Error:2)\n' "$ostrel" '?'
check "no /proc, no argument" 254 "$usage" "$ostrel"
check "no /proc, empty argument" 254 "$usage" "$ostrel" ''
check "no /proc, --help" 254 "$usage" "$ostrel" --help
check "no /proc, /?" 254 "$usage" "$ostrel" '/?'

finish
