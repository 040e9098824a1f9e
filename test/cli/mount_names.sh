# shellcheck shell=bash
# Usage: mount_names.sh OSTREL
# Real mounts whose names the kernel escapes, and a table of 10,000 entries.
# shellcheck source=test/lib/namespace.sh
. "$(dirname "$0")/../lib/namespace.sh"
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
mount_work
ostrel=$(runnable "$1") || exit 1
# Each check below passes on a table without its mounts, so a mount that fails ends the
# test at once.
mount -t tmpfs tmpfs /mnt || exit 1

# Unescaped, these names would split lines and fields where a drive seems to start.
odd=$work/$'a b\tc\\d\ne'
{
    mkdir -p "$odd"/{1..4} /mnt/$'v\nW: /mnt/w' /mnt/'x ' &&
        mount -t tmpfs 'U:\' "$odd/1" &&
        mount -t tmpfs $'tmpfs\nV: /mnt/v' "$odd/2" &&
        mount -t tmpfs 'W: ' "$odd/3" &&
        mount -t tmpfs $'X:\t' "$odd/4" &&
        mount -t tmpfs tmpfs /mnt/$'v\nW: /mnt/w' &&
        mount -t tmpfs tmpfs /mnt/'x '
} || exit 1
check "escaped names, u" 1 $'u: is available.\n' "$ostrel" u
for letter in v w x; do
    check "escaped names, $letter" 0 "$letter: is not available."$'\n' "$ostrel" $letter
done

entries=$(wc -l </proc/self/mountinfo)
{
    mkdir "$work/early" && mount -t tmpfs 'G:' "$work/early" &&
        /usr/bin/python3 "$(dirname "$0")/mount_many.py" "$work/many" 10000 &&
        mkdir "$work/late" && mount -t tmpfs 'H:/' "$work/late" &&
        mkdir /mnt/i && mount -t tmpfs none /mnt/i
} || exit 1
check "10000 entries, before them" 1 $'g: is available.\n' "$ostrel" g
check "10000 entries, after them" 1 $'H: is available.\n' "$ostrel" H
check "10000 entries, automount" 1 $'i: is available.\n' "$ostrel" i
check "10000 entries, absent" 0 $'J: is not available.\n' "$ostrel" J
[ "$(wc -l </proc/self/mountinfo)" -eq $((entries + 10003)) ] ||
    fail "the table has not grown by 10003 entries"

finish
