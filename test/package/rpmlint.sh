# shellcheck shell=bash
# Usage: rpmlint.sh RPM CONFIG RPMLINTRC [PUBLIC_KEY]
# rpmlint finds no error and no warning in the package, with the settings and filters
# the project keeps for it. A signed package's key is PUBLIC_KEY, which rpm knows from a
# database of the test's own, named in the .rpmmacros of a home of its own.
command -v rpmlint >/dev/null || { echo "skipped: rpmlint is not installed"; exit 77; }
if [ -n "${4:-}" ]; then
    HOME=$(mktemp -d)
    trap 'rm -rf "$HOME"' EXIT
    printf '%%_dbpath %s/rpmdb\n' "$HOME" >"$HOME/.rpmmacros"
    rpm --import "$4" || exit 1
fi
# rpmlint's status counts too: a missing package or settings file gives no findings.
report=$(rpmlint -c "$2" -r "$3" "$1" 2>&1)
status=$?
echo "$report"
[ "$status" -eq 0 ] && ! grep -q -E '^[^ ]+: [EW]: ' <<<"$report"
