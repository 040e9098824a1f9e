# Usage: drives.sh OSTREL
# Verdicts from the mount table: real mounts, and tables put in place of the
# process's own.
. "$(dirname "$0")/namespace.sh"
. "$(dirname "$0")/lib.sh"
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

check "no drive letters" 0 $'c: is not available.\n' with_table "$fixtures/plain_linux.txt" "$ostrel" c
check "stdout closed, not available" 0 "" with_table "$fixtures/plain_linux.txt" bash -c 'exec "$0" c >&-' "$ostrel"
check "WSL 2 table" 1 $'e: is available.\n' with_table "$fixtures/wsl2_9p.txt" "$ostrel" e
check "WSL 2 virtio 9p, drives at /d" 1 $'D: is available.\n' with_table "$fixtures/wsl2_virtio_9p.txt" "$ostrel" D
check "WSL 2 virtiofs, elevated tag" 1 $'d: is available.\n' with_table "$fixtures/wsl2_virtiofs.txt" "$ostrel" d
check "share at /mnt/h" 0 $'h: is not available.\n' with_table "$fixtures/windows_paths.txt" "$ostrel" h
# The links that WSL's init leaves for its virtiofs shares, in a /run of this namespace.
mount -t tmpfs tmpfs /run && mkdir -p /run/wsl/virtiofs
while read -r tag target; do ln -s "$target" "/run/wsl/virtiofs/$tag"; done <"$fixtures/virtiofs_links.txt"
check "virtiofs share" 1 $'c: is available.\n' with_table "$fixtures/wsl2_virtiofs_shares.txt" "$ostrel" c
check "virtiofs share, elevated" 1 $'E: is available.\n' with_table "$fixtures/wsl2_virtiofs_shares.txt" "$ostrel" E
check "virtiofs folder share" 0 $'w: is not available.\n' with_table "$fixtures/wsl2_virtiofs_shares.txt" "$ostrel" w
check "virtiofs share at a custom root" 1 $'F: is available.\n' with_table "$fixtures/virtiofs_aggregate.txt" "$ostrel" F
check "bind of a drive's folder" 0 $'u: is not available.\n' with_table "$fixtures/virtiofs_aggregate.txt" "$ostrel" u
check "tag that is no GUID" 0 $'j: is not available.\n' with_table "$fixtures/virtiofs_aggregate.txt" "$ostrel" j
check "missing link" 1 $'m: is available.\n' with_table "$fixtures/virtiofs_aggregate.txt" "$ostrel" m
check "single share" 1 $'d: is available.\n' with_table "$fixtures/virtiofs_single.txt" "$ostrel" d
check "network share" 0 $'n: is not available.\n' with_table "$fixtures/virtiofs_single.txt" "$ostrel" n
check "link to a long path" 0 $'y: is not available.\n' with_table "$fixtures/virtiofs_single.txt" "$ostrel" y
check "link to a folder named 134" 0 $'m: is not available.\n' with_table "$fixtures/virtiofs_single.txt" "$ostrel" m
check "link to a Linux path" 1 $'e: is available.\n' with_table "$fixtures/virtiofs_single.txt" "$ostrel" e
# Root can open what an ordinary user cannot: the table must be read as anyone can.
check "ordinary user" 1 $'c: is available.\n' \
    with_table "$fixtures/wsl2_virtiofs_shares.txt" setpriv --reuid=65534 --regid=65534 --clear-groups "$ostrel" c
check "ordinary user, own table" 1 $'q: is available.\n' setpriv --reuid=65534 --regid=65534 --clear-groups "$ostrel" q
cp "$fixtures/wsl2_9p.txt" "$work/private" && chmod 600 "$work/private"
check "table the user may not read" 255 $'Ostrel is Failed(GetLogicalDrives Error:13)\n' \
    with_table "$work/private" setpriv --reuid=65534 --regid=65534 --clear-groups "$ostrel" c

check "empty table" 0 $'Z: is not available.\n' with_table /dev/null "$ostrel" Z
check "unreadable table" 255 $'Ostrel is Failed(GetLogicalDrives Error:5)\n' \
    bash -c 'mount --bind "/proc/$$/mem" "/proc/$$/mountinfo" && exec "$0" c' "$ostrel"

finish
