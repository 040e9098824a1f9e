# shellcheck shell=bash
# Usage: drives.sh OSTREL
# Verdicts from the mount table: real mounts, and tables put in place of the
# process's own.
# shellcheck source=test/lib/namespace.sh
. "$(dirname "$0")/../lib/namespace.sh"
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
fixtures=$(dirname "$0")/../fixtures/mounts
mount_work
ostrel=$(runnable "$1") || exit 1

mkdir "$work/q" && mount -t tmpfs 'Q:\' "$work/q"
check "drive root source" 1 $'q: is available.\n' "$ostrel" q
check "upper case" 1 $'Q: is available.\n' "$ostrel" Q
check "path after letter" 1 $'Q: is available.\n' "$ostrel" 'Q:\data'
check "extra arguments" 1 $'Q: is available.\n' "$ostrel" Q R S
check "stdout closed" 1 "" bash -c 'exec "$0" q >&-' "$ostrel"
check "stdout full" 1 "" bash -c 'exec "$0" q >/dev/full' "$ostrel"
# The table is then opened as descriptor 0 (or 1): a descriptor like any other.
check "stdin closed" 1 $'q: is available.\n' bash -c 'exec "$0" q <&-' "$ostrel"
check "stdin and stdout closed" 1 "" bash -c 'exec "$0" q <&- >&-' "$ostrel"
check "stdin closed, not available" 0 $'y: is not available.\n' bash -c 'exec "$0" y <&-' "$ostrel"

mount -t tmpfs tmpfs /mnt && mkdir /mnt/r && mount -t tmpfs none /mnt/r
check "automount point" 1 $'r: is available.\n' "$ostrel" r

# The links that WSL's init leaves for its virtiofs shares, in a /run of this namespace.
mount -t tmpfs tmpfs /run && mkdir -p /run/wsl/virtiofs
while read -r tag target; do ln -s "$target" "/run/wsl/virtiofs/$tag"; done <"$fixtures/virtiofs_links.txt"

# The verdict on DRIVE with FIXTURE as the mount table, STATUS 1 available or 0 not.
while read -r fixture drive status name <&3; do
    verdict="is available."
    [ "$status" -eq 1 ] || verdict="is not available."
    check "$name" "$status" "$drive: $verdict"$'\n' with_table "$fixtures/$fixture" "$ostrel" "$drive"
done 3<<'TABLE'
plain_linux.txt          c 0 no drive letters
wsl2_9p.txt              e 1 WSL 2 table
wsl2_virtio_9p.txt       D 1 WSL 2 virtio 9p, drives at /d
wsl2_virtiofs.txt        d 1 WSL 2 virtiofs, elevated tag
windows_paths.txt        h 0 share at /mnt/h
wsl2_virtiofs_shares.txt c 1 virtiofs share
wsl2_virtiofs_shares.txt E 1 virtiofs share, elevated
wsl2_virtiofs_shares.txt w 0 virtiofs folder share
virtiofs_aggregate.txt   F 1 virtiofs share at a custom root
virtiofs_aggregate.txt   u 0 bind of a drive's folder
virtiofs_aggregate.txt   j 0 tag that is no GUID
virtiofs_aggregate.txt   m 1 missing link
virtiofs_single.txt      d 1 single share
virtiofs_single.txt      n 0 network share
virtiofs_single.txt      y 0 link to a long path
virtiofs_single.txt      m 0 link to a folder named 134
virtiofs_single.txt      e 1 link to a Linux path
TABLE
check "stdout closed, not available" 0 "" with_table "$fixtures/plain_linux.txt" bash -c 'exec "$0" c >&-' "$ostrel"
check "empty table" 0 $'Z: is not available.\n' with_table /dev/null "$ostrel" Z
check "unreadable table" 255 $'Ostrel is Failed(GetLogicalDrives Error:5)\n' \
    bash -c 'mount --bind "/proc/$$/mem" "/proc/$$/mountinfo" && exec "$0" c' "$ostrel"

# Root can open what an ordinary user cannot: the table must be read as anyone can.
check "ordinary user" 1 $'c: is available.\n' \
    with_table "$fixtures/wsl2_virtiofs_shares.txt" "${as_user[@]}" "$ostrel" c
check "ordinary user, own table" 1 $'q: is available.\n' "${as_user[@]}" "$ostrel" q
cp "$fixtures/wsl2_9p.txt" "$work/private" && chmod 000 "$work/private"
check "table the user may not read" 255 $'Ostrel is Failed(GetLogicalDrives Error:13)\n' \
    with_table "$work/private" "${as_user[@]}" "$ostrel" c

finish
