# Usage: lintian.sh DEB
# Debian's own checks find no error and no warning in the package.
command -v lintian >/dev/null || { echo "skipped: lintian is not installed"; exit 77; }
report=$(lintian --display-info --no-tag-display-limit "$1" 2>&1)
echo "$report"
! grep -q '^[EW]: ' <<<"$report"
