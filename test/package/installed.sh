# shellcheck shell=bash
# Sourced by the install tests after lib.sh, for a package installed under $root.

# check_installed USAGE_FILE [PREFIX MAN_PAGE]: the program installed in $root's PREFIX
# (/usr unless given) answers, run through $OSTREL_EMULATOR when it is another machine's,
# and its man page, MAN_PAGE under PREFIX (share/man/man1/ostrel.1.gz unless given),
# gzipped or not, reads back.
# shellcheck disable=SC2154  # root is the install test's
check_installed() {
    local usage man emulator prefix=$root${2:-/usr}
    contents usage "$1"
    contents man "$(dirname "${BASH_SOURCE[0]}")/../../doc/ostrel.1"
    read -r -a emulator <<<"${OSTREL_EMULATOR:-}"
    check "run" 254 "$usage" "${emulator[@]}" "$prefix/bin/ostrel"
    check "run with a drive" 0 $'1: is not available.\n' "${emulator[@]}" "$prefix/bin/ostrel" 1
    check "man page" 0 "$man" gzip -dcf "$prefix/${3:-share/man/man1/ostrel.1.gz}"
}
