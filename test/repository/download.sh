# shellcheck shell=bash
# Usage: download.sh PACKAGES SOURCE
# The README's check of a download, run as written, on a release that make-release makes
# of release 1 in PACKAGES (make_packages.sh), published by a loopback server in place of
# the project's address: the first block downloads the TGZ and the key, and shows the
# key's fingerprint; the second passes for a file of the release, and fails for a changed
# file and for a list that another key signed. apt stands in for itself, and the packages
# that the first block has it install hold every program that the blocks run.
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
cp -R "$list" "$work/release"
start_server
fingerprint=$(fingerprint_of "$packages/key/public.asc")
tgz=$(awk -F '\t' '$2 == "tgz" { print $1 }' "$first/release.tsv")

# The README's lines run as root already; apt notes what it is asked, one call a line.
sudo() {
    "$@"
}
apt() {
    echo "$*" >>"$work/apt"
}
export work
export -f sudo apt

# download NAME BLOCKS STATUS TEXT [CHANGE]: the README's first BLOCKS blocks, one after
# the other as a reader pastes them, with the loopback server's address and the TGZ's
# name, run in a folder of their own, end with status STATUS (! for any other than 0)
# and say TEXT. The command CHANGE first changes the published release, which is as
# make-release wrote it again after.
download() {
    local name=$1 blocks=$2 status=$3 text=$4 change=${5:-} folder=$work/$1 ended=0 part
    mkdir "$folder"
    [ -z "$change" ] || "$change"
    for part in $(seq "$blocks"); do
        readme_block "Check a download" "$part"
    done | sed -e "s|$published|$server_url/|g" -e "s|<version>|$version|g" -e "s|<file>|$tgz|g" >"$work/lines"
    : >"$work/apt"
    run_lines "$folder" || ended=$?
    rm -rf "$list" && cp -R "$work/release" "$list"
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
    flip_byte "$list/$tgz"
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

# installs_what_runs: the last run's lines, both blocks, asked apt to update its lists,
# then to install packages that hold every program that the blocks run, but apt itself
# and those of Debian's Essential packages, which every system has.
installs_what_runs() {
    local asked program package
    asked=$(sed -n '2s/^install //p' "$work/apt")
    if [ "$(sed -n 1p "$work/apt")" != update ] || [ -z "$asked" ]; then
        fail "the install line: apt was asked:"
        sed 's/^/  /' "$work/apt"
        return
    fi
    for program in $(awk '{
            n = split($0, commands, /&&|[|;]/)
            for (i = 1; i <= n; i++) {
                split(commands[i], words, " ")
                print words[1] == "sudo" ? words[2] : words[1]
            }
        }' "$work/lines" | sort -u); do
        [ "$program" != apt ] || continue
        package=$(dpkg -S "$(command -v "$program")" 2>/dev/null | sed -n '1s/: .*//p')
        if [ "$(dpkg-query -W -f '${Essential}' "$package" 2>/dev/null)" = yes ] || [[ " $asked " == *" $package "* ]]; then
            passed=$((passed + 1))
        else
            fail "the install line installs $asked, not ${package:-the package} of $program"
        fi
    done
}
installs_what_runs
finish
