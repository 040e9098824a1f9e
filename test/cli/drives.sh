# Usage: drives.sh OSTREL
# Verdicts from the real mount table, in a private mount namespace so that the
# host's mounts are untouched. Skips (77) where no namespace can be made.
if [ -z "$OSTREL_NAMESPACE" ]; then
    unshare -m --propagation private true 2>/dev/null || { echo "no private mount namespace here"; exit 77; }
    exec unshare -m --propagation private env OSTREL_NAMESPACE=1 bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
ostrel=$1

mkdir "$work/q" && mount -t tmpfs 'Q:\' "$work/q"
trap 'umount "$work/q"; rm -rf "$work"' EXIT
check "drive root source" 1 $'q: is available.\n' "$ostrel" q
check "upper case" 1 $'Q: is available.\n' "$ostrel" Q
check "path after letter" 1 $'Q: is available.\n' "$ostrel" 'Q:\data'
check "stdout closed" 1 "" bash -c 'exec "$0" q >&-' "$ostrel"
check "stdout full" 1 "" bash -c 'exec "$0" q >/dev/full' "$ostrel"

mount -t tmpfs tmpfs /mnt && mkdir /mnt/r && mount -t tmpfs none /mnt/r
check "automount point" 1 $'r: is available.\n' "$ostrel" r
check "extra arguments" 1 $'R: is available.\n' "$ostrel" R S T

# A table with no drive letters, as most Linux machines have: a tmpfs laid over
# /proc holds it, standing in for the kernel's.
mount -t tmpfs tmpfs /proc && mkdir /proc/self
cp "$(dirname "$0")/../fixtures/mounts/plain_linux.txt" /proc/self/mounts
check "no drive letters" 0 $'c: is not available.\n' "$ostrel" c
check "not a letter" 0 $'0: is not available.\n' "$ostrel" 0
check "stdout closed, not available" 0 "" bash -c 'exec "$0" c >&-' "$ostrel"

mount -t tmpfs tmpfs /proc
check "no mount table" 255 $'Ostrel is Failed(GetLogicalDrives Error:2)\n' "$ostrel" c
check "no mount table, no argument read" 255 $'Ostrel is Failed(GetLogicalDrives Error:2)\n' "$ostrel" ''

finish
