# shellcheck shell=bash
# Usage: archive.sh SOURCE VERSION
# The source archive of SOURCE's last commit is the same bytes each time it is made, and
# holds the commit's files and no other under ostrel-VERSION/, with their modes, owned by
# root and dated by the time that a build of SOURCE takes, which its file
# SOURCE_DATE_EPOCH holds. Skipped (77) where SOURCE is no git checkout, as an unpacked
# archive is not.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
source=$1 top=ostrel-$2
if ! git -C "$source" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "skipped: $source is no git checkout"
    exit 77
fi
make_archive() {
    /usr/bin/python3 -B "$source/packaging/release/source_archive.py" "$source" "$1"
}
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
# The second a second later, in another umask and time zone.
make_archive "$work/a.tar.gz" && sleep 1 && (umask 077 && TZ=Pacific/Kiritimati make_archive "$work/b.tar.gz") ||
    exit 1
cmp -s "$work/a.tar.gz" "$work/b.tar.gz" || fail "two archives of one commit differ"

# Each member as tar lists it: mode, owner, time and name, folders left out.
tar -tvzf "$work/a.tar.gz" --numeric-owner --full-time --utc |
    awk '$1 !~ /^d/ { print $1, $2, $4 " " $5, $6 }' >"$work/members"
date=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
git -C "$source" ls-tree -r --full-tree HEAD | while read -r mode _ _ path; do
    [ "$mode" = 100755 ] && echo "-rwxr-xr-x 0/0 $date $top/$path" || echo "-rw-r--r-- 0/0 $date $top/$path"
done >"$work/want"
echo "-rw-r--r-- 0/0 $date $top/SOURCE_DATE_EPOCH" >>"$work/want"
if diff <(LC_ALL=C sort "$work/want") <(LC_ALL=C sort "$work/members") >"$work/diff"; then
    passed=$((passed + 1))
else
    fail "the archive's members are not the commit's files (< wanted, > in the archive):"
    head -n 20 "$work/diff"
fi
check "the archive's time" 0 "$epoch"$'\n' tar -xzOf "$work/a.tar.gz" "$top/SOURCE_DATE_EPOCH"
finish
