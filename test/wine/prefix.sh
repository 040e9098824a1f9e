# shellcheck shell=bash
# Makes the Wine prefix that the other Wine tests share; making one takes seconds
# and parallel first runs race, so it is made once, here.
set -e
[ -n "$WINEPREFIX" ] && [ -n "$XDG_RUNTIME_DIR" ] || { echo "prefix.sh: WINEPREFIX and XDG_RUNTIME_DIR must be set" >&2; exit 1; }
# shellcheck disable=SC2174  # only the runtime folder itself must be private
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
wineboot --init >/dev/null 2>&1
wineserver -w
test -d "$WINEPREFIX/dosdevices"
