# shellcheck shell=bash
# Sourced by the install tests after lib.sh, for a package installed under $root.

# check_installed USAGE_FILE: the installed program answers, run through $OSTREL_EMULATOR
# when it is another machine's, and its man page reads back.
# shellcheck disable=SC2154  # root is the install test's
check_installed() {
    local usage man emulator
    contents usage "$1"
    contents man "$(dirname "${BASH_SOURCE[0]}")/../../doc/ostrel.1"
    read -r -a emulator <<<"${OSTREL_EMULATOR:-}"
    check "run" 254 "$usage" "${emulator[@]}" "$root/usr/bin/ostrel"
    check "run with a drive" 0 $'1: is not available.\n' "${emulator[@]}" "$root/usr/bin/ostrel" 1
    check "man page" 0 "$man" gzip -dc "$root/usr/share/man/man1/ostrel.1.gz"
}
