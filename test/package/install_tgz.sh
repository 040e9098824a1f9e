# shellcheck shell=bash
# Usage: install_tgz.sh TGZ USAGE_FILE
# The README's lines for the TGZ, run as written in a folder that holds it as downloaded,
# with a throwaway root's /usr/local for the system's: the first block installs the
# program, which runs (through $OSTREL_EMULATOR when it is another machine's), its man
# page and its documents; the second removes every file that the first installed.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/package/installed.sh
. "$(dirname "$0")/installed.sh"
tgz=$1
name=$(basename "$tgz" .tar.gz)
root=$work/root
mkdir -p "$root/usr/local/bin" "$root/usr/local/share" "$work/download"
cp "$tgz" "$work/download/"

# The README's lines run as root already.
sudo() {
    "$@"
}
export -f sudo

# step NAME PART: runs the README's PART-th block for a downloaded file, for this TGZ and
# the throwaway root, which must end with status 0.
step() {
    readme_block "A downloaded file" "$2" |
        sed -e "s|Ostrel-<version>-Linux-x86_64|$name|g" -e "s| /usr/local/| $root/usr/local/|g" >"$work/lines"
    if [ -s "$work/lines" ] && run_lines "$work/download"; then
        passed=$((passed + 1))
        return
    fi
    fail "$1: the lines and what they said:"
    show_lines
}

step "install" 1
check_installed "$2" /usr/local share/man/man1/ostrel.1
for document in README.md LICENSE; do
    check "$document" 0 "" cmp "$root/usr/local/share/doc/Ostrel/$document" "$work/download/$name/share/doc/Ostrel/$document"
done
step "remove" 2
left=$(find "$root" -type f -o -name Ostrel)
[ -z "$left" ] || { fail "remove leaves:"; echo "$left" | sed 's/^/  /'; }
finish
