# Usage: no_memory.sh OSTREL USAGE_FILE
# A table larger than the memory the process may have: the query fails with ENOMEM
# once the buffer can grow no further.
. "$(dirname "$0")/namespace.sh"
if [ -n "$OSTREL_SANITIZED" ]; then
    echo "skipped: the sanitizers' runtime needs more address space than the limit leaves"
    exit 77
fi
. "$(dirname "$0")/lib.sh"
mount_work
ostrel=$(runnable "$1") || exit 1

# A sparse file: the limit is reached long before its end.
truncate -s 4G "$work/huge"
limit=$((64 << 20))
[ -z "${OSTREL_EMULATOR:-}" ] || limit=$((1 << 30))  # the emulator's own needs come first
check "table larger than memory" 255 $'Ostrel is Failed(GetLogicalDrives Error:12)\n' \
    with_table "$work/huge" prlimit --as=$limit "$ostrel" c
check "limit that the table fits" 1 $'c: is available.\n' \
    with_table "$(dirname "$0")/../fixtures/mounts/wsl2_9p.txt" prlimit --as=$limit "$ostrel" c

finish
