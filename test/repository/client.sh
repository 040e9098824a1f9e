# shellcheck shell=bash
# Sourced first by the client tests; it sources what they all need: test/lib/namespace.sh
# (a client acts as root on its root), test/lib/lib.sh, test/package/installed.sh and lib.sh.
# Usage of a client test: CLIENT.sh PACKAGES USAGE_FILE, PACKAGES being the folder that
# make_packages.sh filled.
#
# A client test serves repositories that make-release publishes on 127.0.0.1, and runs the
# README's lines for its client, with the loopback server's address for the published
# one and a throwaway root for the system's: the client installs Ostrel, refuses an
# upgrade from a repository with a changed package, one signed by another key and one
# not signed, upgrades to release 2 and removes Ostrel. The client test defines:
#   client             the client's program, and the README's section's name for it
#   setup_root         the throwaway root, as a system of that family would have it
#   commands           the names of the functions that stand for the client's programs
#                      in the README's lines, working on the throwaway root
#   installed          prints the installed version, or fails with no output when the
#                      root holds no Ostrel (by way of query_package)
#   version_of FILE    prints the version of the package FILE
#   folder, suffix     where a repository tree has the client's package, and how the
#                      package's name ends
#   signatures         prints, one a line, the path in a tree of each signature of the
#                      client's metadata and its kind: clear, armored or binary, each of
#                      the file named without the extension
#   complaints         what the client says as it refuses each bad repository
#   removal_statuses   the statuses a removal may end with, 0 unless given
#   install_traces     optional: prints what the README's install lines left in the root
#                      besides the files under /etc that name the repository, such as
#                      the key, while the root still has it; nothing once it is removed
# The client's section of the README has its lines in blocks: the first fetches the key
# and shows its fingerprint, and installs nothing, so that the reader can compare it;
# those that trust the key and install Ostrel; those that upgrade it; and those that
# remove it with all that the install added.

# The variables of those, which the client test sets once it has sourced this file.
declare client folder suffix removal_statuses
declare -a commands
declare -A complaints
tests=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=test/lib/namespace.sh
. "$tests/../lib/namespace.sh"
# shellcheck source=test/lib/lib.sh
. "$tests/../lib/lib.sh"
# shellcheck source=test/package/installed.sh
. "$tests/../package/installed.sh"
# shellcheck source=test/repository/lib.sh
. "$tests/lib.sh"
here=$(cd "$tests/../.." && pwd)
packages=$1
usage_file=$2
# The release preset whose packages this machine installs.
host=$(cat "$packages/host")
published=https://ostrel.example.org/repository
root=$work/root
trees=$work/trees
server=''
served=0
# The clients reach the loopback server directly, whatever proxy the machine names.
unset http_proxy https_proxy all_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY

stop() {
    [ -z "$server" ] || kill "$server" 2>/dev/null
    wait 2>/dev/null
    stop_agents "$root/etc/pacman.d/gnupg"
    rm -rf "$work"
}
trap stop EXIT

# The README's lines run as root already.
sudo() {
    "$@"
}

# query_package ABSENT COMMAND...: what COMMAND, a question to the root's database about
# Ostrel, answers. When COMMAND fails having said only ABSENT, the client's words for a
# package that is not installed, the status is 1 and nothing is printed; anything else
# it said goes to stderr, so that a database the client cannot read never passes for
# one without Ostrel.
query_package() {
    local absent=$1 answer
    shift
    answer=$("$@" 2>&1) && { echo "$answer"; return; }
    [ "$answer" = "$absent" ] || echo "$answer" >&2
    return 1
}

# need PROGRAM...: skips the test when one is not installed.
need() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null || { echo "SKIP $program is not installed"; exit 77; }
    done
}

# serve TREE: publishes TREE as an upload would, each file newer than the last served:
# apt and pacman ask only for what changed since the time they have.
serve() {
    rm -rf "$work/www/repository"
    cp -R "$1" "$work/www/repository"
    served=$((served + 1))
    find "$work/www/repository" -exec touch -h -d "@$(($(date +%s) - 10000 + served * 10))" {} +
}

# make_trees: the repositories of package releases 1 and 2, as make-release publishes
# them one after the other on one site, and release 2's with a byte of the client's
# package changed, with its metadata signed by another key, and unsigned.
make_trees() {
    mkdir "$trees"
    # Release 1's with the key's file, release 2's by its fingerprint in a copy of its
    # keyring, as the releases were built.
    cp -R "$packages/key/gnupg" "$work/gnupg-keyring"
    local release key
    for release in 1 2; do
        key=$packages/key/key.asc
        [ "$release" = 1 ] || key=$(cat "$packages/key/fingerprint")
        GNUPGHOME=$work/gnupg-keyring "$here/packaging/release/make-release" --key "$key" \
            --password-file "$packages/key/password" --url "${address%/repository}" "$work/site" \
            "$packages/release-$release/$host" 2>"$work/make.err" || { cat "$work/make.err"; exit 1; }
        cp -R "$work/site/repository" "$trees/$release"
    done
    cp -R "$trees/2" "$trees/changed"
    flip_byte "$trees/changed/$folder/"*"$suffix"
    cp -R "$trees/2" "$trees/other-key"
    resign "$trees/other-key"
    cp -R "$trees/2" "$trees/unsigned"
    local path kind
    while read -r path kind; do rm "$trees/unsigned/$path"; done < <(signatures)
}

# resign TREE: the client's metadata signed again, with the other key.
resign() {
    local path kind data
    while read -r path kind; do
        data=$1/${path%.*}
        case $kind in
        clear) gpg_with "$packages/other-key" --clearsign --output "$1/$path" "${data%/*}/Release" ;;
        armored) gpg_with "$packages/other-key" --armor --detach-sign --output "$1/$path" "$data" ;;
        binary) gpg_with "$packages/other-key" --detach-sign --output "$1/$path" "$data" ;;
        esac
    done < <(signatures)
}

# readme_lines PART: the README's PART-th block of shell lines for the client, with the
# loopback server's address, the throwaway root's /etc and the key's fingerprint.
readme_lines() {
    readme_block ".*: $client" "$1" |
        sed -e "s|$published|$address|g" -e "s| /etc/| $root/etc/|g" -e "s|<fingerprint>|$fingerprint|g"
}

# step NAME PART [COMPLAINT [STATUSES]]: runs the README's PART-th block of lines, as a
# user in their home. Without COMPLAINT they must end with status 0, or one of STATUSES;
# with it, the client must say so (a regular expression), as it refuses. apt refuses a
# repository whose signature fails with a warning and status 0, keeping what it knew, so
# the status alone does not tell.
step() {
    local name=$1 complaint=${3:-} statuses=" ${4:-0} " status=0
    readme_lines "$2" >"$work/lines"
    if [ ! -s "$work/lines" ]; then
        fail "$name: the README has no lines $2 for $client"
        return 1
    fi
    run_lines "$HOME" || status=$?
    if { [ -z "$complaint" ] && [[ $statuses == *" $status "* ]]; } ||
        { [ -n "$complaint" ] && grep -q -E "$complaint" "$work/log"; }; then
        passed=$((passed + 1))
        return
    fi
    fail "$name: status $status${complaint:+, no complaint /$complaint/}"
    show_lines
    return 1
}

# expect_release NAME FILE: the package FILE's version is installed, and runs: it tells
# a drive C that the mount table has, and one it has not.
expect_release() {
    check "$1: installed" 0 "$(version_of "$2")"$'\n' installed
    check_installed "$usage_file"
    echo '1 0 0:1 / /media/c rw - drvfs C: rw' >"$work/drive_c"
    : >"$work/no_drive"
    check "$1: ostrel c" 1 $'c: is available.\n' with_table "$work/drive_c" "$root/usr/bin/ostrel" c
    check "$1: ostrel c, no drive" 0 $'c: is not available.\n' with_table "$work/no_drive" "$root/usr/bin/ostrel" c
}

# traces: what the install left in the root: the files under its /etc that name the
# repository, and what the client's install_traces prints.
traces() {
    grep -r -l -F -e "$address" "$root/etc"
    ! declare -F install_traces >/dev/null || install_traces
}

# remove_lines PART: the README's removal lines, after which the root holds no Ostrel and
# nothing that the install added.
remove_lines() {
    local before after
    before=$(traces)
    if [ -z "$before" ]; then
        fail "before remove: the root shows nothing of the install, so no removal could be told"
    fi
    step "remove" "$1" "" "${removal_statuses:-0}"
    check "removed" 1 "" installed
    [ ! -e "$root/usr/bin/ostrel" ] || fail "the program stays after remove"
    after=$(traces)
    [ -z "$after" ] || { fail "remove leaves:"; echo "$after" | sed 's/^/  /'; }
}

# install_lines PARTS: the README's install lines, block by block, the last of PARTS blocks
# installing Ostrel. The first shows the key's fingerprint and stops there, for the
# reader to compare it: it must have installed nothing.
install_lines() {
    local part
    for ((part = 1; part <= $1; part++)); do
        step "install, lines $part" "$part" || { finish; exit 1; }
        [ "$part" -eq 1 ] || continue
        grep -q -F -e "$fingerprint" "$work/log" ||
            fail "install, lines 1: the key's fingerprint is not shown"
        ! installed >/dev/null ||
            fail "install, lines 1: Ostrel is installed before the fingerprint is compared"
    done
}

# scenario: the client's whole life with Ostrel.
scenario() {
    local release1 release2 tree blocks
    release1=$(ls "$packages/release-1/$host/"*"$suffix")
    release2=$(ls "$packages/release-2/$host/"*"$suffix")
    fingerprint=$(fingerprint_of "$packages/key/public.asc")
    start_server
    address=$server_url/repository
    make_trees
    setup_root
    export root
    export -f sudo "${commands[@]}"
    blocks=$(readme_block ".*: $client" 0)
    [ "$blocks" -ge 4 ] || { echo "FAIL the README's $client section has $blocks blocks of lines, not four or more"; exit 1; }
    serve "$trees/1"
    install_lines $((blocks - 2))
    expect_release "install" "$release1"
    # The changed package last: its repository's metadata is good, and the client keeps it.
    for tree in other-key unsigned changed; do
        serve "$trees/$tree"
        step "upgrade from the $tree repository" $((blocks - 1)) "${complaints[$tree]}"
        expect_release "after the $tree repository" "$release1"
    done
    serve "$trees/2"
    step "upgrade" $((blocks - 1))
    expect_release "upgrade" "$release2"
    remove_lines "$blocks"
    finish
}
