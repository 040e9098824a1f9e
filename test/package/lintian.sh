# shellcheck shell=bash
# Usage: lintian.sh DEB
# Debian's own checks find no error and no warning in the package.
command -v lintian >/dev/null || { echo "skipped: lintian is not installed"; exit 77; }
# lintian leaves its caches in TMPDIR: a folder of the test's own, deleted after.
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
# lintian's status counts too: a package it could not read or unpack gives no tags.
report=$(TMPDIR=$scratch lintian --fail-on error,warning --display-info --tag-display-limit 0 "$1" 2>&1)
status=$?
echo "$report"
[ "$status" -eq 0 ] && ! grep -q '^[EW]: ' <<<"$report"
