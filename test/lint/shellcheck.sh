# shellcheck shell=bash
# Usage: shellcheck.sh SOURCE_DIR
# Every shell script passes shellcheck at warning level, read with the files that it
# sources (-x); and shellcheck finds each of those, by the source directive where the
# path is computed, since what it cannot find it passes over with a mere note.
# shellcheck source=test/lint/files.sh
. "$(dirname "$0")/files.sh"
shellcheck --version | sed -n 's/^version: /shellcheck /p'

# check_scripts SCRIPT...: both checks.
check_scripts() {
    shellcheck --severity=warning --external-sources --format=gcc -- "$@" &&
        shellcheck --include=SC1090,SC1091 --external-sources --format=gcc -- "$@"
}
lint shell check_scripts
