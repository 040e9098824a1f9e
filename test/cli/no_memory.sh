# shellcheck shell=bash
# Usage: no_memory.sh OSTREL USAGE_FILE [first_buffer]
# Less memory than the process needs for the table: the query fails with ENOMEM once
# the buffer can grow no further, or, with first_buffer, when there is no room for the
# buffer's first allocation.
# shellcheck source=test/lib/namespace.sh
. "$(dirname "$0")/../lib/namespace.sh"
if [ -n "$OSTREL_SANITIZED" ]; then
    echo "skipped: the sanitizers' runtime needs more address space than the limit leaves"
    exit 77
fi
if [ "${3:-}" = first_buffer ] && [ -n "${OSTREL_EMULATOR:-}" ]; then
    echo "skipped: an emulator sizes its own buffers to the limit, so no limit leaves it room to start but none for the first buffer"
    exit 77
fi
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
mount_work
ostrel=$(runnable "$1") || exit 1
small=$(dirname "$0")/../fixtures/mounts/wsl2_9p.txt
limit=$((64 << 20))
[ -z "${OSTREL_EMULATOR:-}" ] || limit=$((1 << 30))  # the emulator's own needs come first

# The lowest limit, to a page, under which the small table is read; a page below it the
# process still starts, but its first buffer does not fit.
first_buffer() {
    local page=4096 low=0 high=$limit middle
    while [ $((high - low)) -gt $page ]; do
        middle=$(((low + high) / 2 / page * page))
        if [ "$(with_table "$small" prlimit --as=$middle "$ostrel" c 2>/dev/null)" = "c: is available." ]; then
            high=$middle
        else
            low=$middle
        fi
    done
    check "no room for the first buffer" 255 $'Ostrel is Failed(GetLogicalDrives Error:12)\n' \
        with_table "$small" prlimit --as=$low "$ostrel" c
}

growing_buffer() {
    truncate -s 4G "$work/huge"  # sparse: the limit is reached long before its end
    check "table larger than memory" 255 $'Ostrel is Failed(GetLogicalDrives Error:12)\n' \
        with_table "$work/huge" prlimit --as=$limit "$ostrel" c
    check "limit that the table fits" 1 $'c: is available.\n' with_table "$small" prlimit --as=$limit "$ostrel" c
}

"${3:-growing_buffer}"
finish
