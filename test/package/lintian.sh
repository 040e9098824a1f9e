# Usage: lintian.sh DEB
# Debian's own checks find no error and no warning in the package.
command -v lintian >/dev/null || { echo "skipped: lintian is not installed"; exit 77; }
# lintian leaves its caches in TMPDIR: a folder of the test's own, deleted after.
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
report=$(TMPDIR=$scratch lintian --display-info --no-tag-display-limit "$1" 2>&1)
echo "$report"
! grep -q '^[EW]: ' <<<"$report"
