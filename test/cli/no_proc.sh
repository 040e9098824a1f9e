# Usage: no_proc.sh OSTREL
# Without /proc there is no mount table to read: the query fails with ENOENT.
. "$(dirname "$0")/namespace.sh"
if [ -n "$OSTREL_SANITIZED" ]; then
    echo "skipped: the sanitizers' runtime itself needs /proc"
    exit 77
fi
. "$(dirname "$0")/lib.sh"
ostrel=$1

mount -t tmpfs tmpfs /proc
check "no /proc" 255 $'Ostrel is Failed(GetLogicalDrives Error:2)\n' "$ostrel" c
check "no /proc, empty argument" 255 $'Ostrel is Failed(GetLogicalDrives Error:2)\n' "$ostrel" ''

finish
