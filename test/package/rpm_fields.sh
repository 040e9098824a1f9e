# shellcheck shell=bash
# Usage: rpm_fields.sh RPM COMPANY EMAIL URL SUMMARY
# The RPM's header gives the maker's texts as they were set, '%' and backslashes too.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
format='%{PACKAGER}\n%{VENDOR}\n%{URL}\n%{LICENSE}\n%{SUMMARY}\n'
# With a database of its own: rpm reports on stderr a machine's that a user cannot open;
# and without checking a signature, whose key is not there.
mkdir "$work/rpmdb"
check "fields" 0 "$2 <$3>"$'\n'"$2"$'\n'"$4"$'\nMIT\n'"$5"$'\n' \
    rpm --dbpath "$work/rpmdb" --nosignature -qp --queryformat "$format" "$1"
finish
