# Usage: rpmlint.sh RPM CONFIG RPMLINTRC
# rpmlint finds no error and no warning in the package, with the settings and filters
# the project keeps for it.
command -v rpmlint >/dev/null || { echo "skipped: rpmlint is not installed"; exit 77; }
report=$(rpmlint -c "$2" -r "$3" "$1" 2>&1)
echo "$report"
! grep -q -E '^[^ ]+: [EW]: ' <<<"$report"
