# shellcheck shell=bash
# Usage: download.sh PACKAGES SOURCE
# The README's check of a download, run as written, on a release that make-release makes
# of release 1 in PACKAGES (make_packages.sh), published by a loopback server in place of
# the project's address: the first block shows the key's fingerprint; the second passes
# for a file of the release, and fails for a changed file and for a list that another
# key signed.
tests=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=test/lib/lib.sh
. "$tests/../lib/lib.sh"
# shellcheck source=test/repository/lib.sh
. "$tests/lib.sh"
packages=$1 source=$2
first=$packages/release-1/$(cat "$packages/host")
published=https://ostrel.example.org/
server=''
trap '[ -z "$server" ] || kill "$server"; wait; stop_agents; rm -rf "$work"' EXIT
unset http_proxy https_proxy all_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY

"$source/packaging/release/make-release" --key "$packages/key/key.asc" --password-file "$packages/key/password" \
    --url "$published" "$work/www" "$first" 2>"$work/make.err" || { cat "$work/make.err"; exit 1; }
version=$(ls "$work/www/releases")
list=$work/www/releases/$version
start_server
fingerprint=$(fingerprint_of "$packages/key/public.asc")
tgz=$(awk -F '\t' '$2 == "tgz" { print $1 }' "$first/release.tsv")

# download NAME BLOCKS STATUS TEXT [CHANGE]: the README's first BLOCKS blocks, one after
# the other as a reader pastes them, with the loopback server's address, run in a folder
# of their own that holds the TGZ as downloaded (after the command CHANGE, given the
# folder), end with status STATUS (! for any other than 0) and say TEXT.
download() {
    local name=$1 blocks=$2 status=$3 text=$4 change=${5:-} folder=$work/$1 ended=0 part
    mkdir "$folder" && cp "$first/$tgz" "$folder/"
    [ -z "$change" ] || "$change" "$folder"
    for part in $(seq "$blocks"); do
        readme_block "Check a download" "$part"
    done | sed -e "s|$published|$server_url/|g" -e "s|<version>|$version|g" >"$work/lines"
    run_lines "$folder" || ended=$?
    if { [ "$status" = '!' ] && [ "$ended" -ne 0 ]; } || [ "$ended" = "$status" ]; then
        if grep -q -F -- "$text" "$work/log"; then
            passed=$((passed + 1))
            return
        fi
    fi
    fail "$name: status $ended, want $status and \"$text\"; the lines and what they said:"
    show_lines
}

changed_file() {
    flip_byte "$1/$tgz"
}
other_key() {
    gpg_with "$packages/other-key" --armor --detach-sign --output "$list/SHA256SUMS.asc" "$list/SHA256SUMS"
}

blocks=$(readme_block "Check a download" 0)
[ "$blocks" -eq 2 ] || { echo "FAIL the README's check of a download has $blocks blocks of lines, not two"; exit 1; }
download "fingerprint shown" 1 0 "$fingerprint"
download "the release's file" 2 0 "$tgz: OK"
download "a changed file" 2 '!' "$tgz: FAILED" changed_file
download "a list signed by another key" 2 '!' "Can't check signature" other_key
finish
