# shellcheck shell=bash
# Usage: check_failed_step.sh CONFIG TABLE GENERATOR LINE SETTING=VALUE...
# The package step of this build's CPACK_CONFIG, with the SETTINGs in place of the
# build's, into folders of the test's own, fails in GENERATOR's run with LINE, the first
# paragraph of its error (the lines that cmake wraps joined in one), which names the
# format, its step, the file and why; and publishes none of the files that the release
# table TABLE has GENERATOR's run make.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
config=$1 table=$2 generator=$3 line=$4
shift 4
defines=()
for setting in "$@"; do defines+=(-D "$setting"); done
if cpack --config "$config" -B "$work/cpack" -D "CPACK_OSTREL_PACKAGES_DIR=$work/packages" "${defines[@]}" \
    >"$work/log" 2>&1; then
    fail "the package step succeeded"
fi
said=$(awk '/^CMake Error/ { on = 1; next } on && /^$/ { exit }
    on && sub(/^  /, "") { line = line (line == "" ? "" : " ") $0 } END { print line }' "$work/log")
[ "$said" = "$line" ] || { fail "said: $said"$'\n'"want: $line"; sed 's/^/> /' "$work/log"; }
while read -r name; do
    [ ! -e "$work/packages/$name" ] || fail "published $name"
done < <(awk -F '\t' -v generator="$generator" '$4 == generator { print $1 }' "$table")
finish
