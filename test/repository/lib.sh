# shellcheck shell=bash
# Sourced by the repository's tests after test/lib/lib.sh; brings test/openpgp/signer.sh.

# A home of the test's own, and gpg's, so that gpg, rpm (Debian's keeps a database in
# ~/.rpmdb) and curl leave the user's alone.
# shellcheck disable=SC2154  # work is test/lib/lib.sh's
export HOME=$work/home GNUPGHOME=$work/gnupg-home
mkdir -m 0700 "$HOME" "$GNUPGHOME"
# shellcheck source=test/openpgp/signer.sh
. "$(dirname "${BASH_SOURCE[0]}")/../openpgp/signer.sh"

# flip_byte FILE: changes the bit 0 of FILE's middle byte.
flip_byte() {
    /usr/bin/python3 -c 'import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(f.seek(0, 2) // 2)
    byte = f.read(1)[0]
    f.seek(-1, 1)
    f.write(bytes([byte ^ 1]))' "$1"
}

# gpg_with KEY_FOLDER ARGS...: gpg with a throwaway key of make_key.sh, in a home of its
# own under $work.
gpg_with() {
    local folder=$1 home=$work/gnupg-${1##*/}
    shift
    local -a gpg=(gpg --homedir "$home" --batch --quiet --yes --pinentry-mode loopback --passphrase-file "$folder/password")
    if [ ! -d "$home" ]; then
        mkdir -m 0700 "$home"
        "${gpg[@]}" --import "$folder/key.asc"
    fi
    "${gpg[@]}" "$@"
}

# fingerprint_of KEY_FILE
fingerprint_of() {
    gpg --quiet --show-keys --with-colons "$1" 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }'
}

# resum FOLDER: SHA256SUMS of what FOLDER holds now, signed by the release's key, so that
# only what else vouches for a package can tell.
resum() {
    local -a names
    mapfile -t names < <(awk '{ print $2 }' "$1/SHA256SUMS")
    (cd "$1" && sha256sum -- "${names[@]}" >SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
    gpg_with "$packages/key" --armor --detach-sign --output "$1/SHA256SUMS.asc" "$1/SHA256SUMS"
}

# start_server: serves $work/www on 127.0.0.1, on a port that the kernel picks, which
# the server reports on its first line; server_url is then its address, and server its
# process, which the test stops.
# shellcheck disable=SC2034  # server and server_url are for the test
start_server() {
    mkdir -p "$work/www"
    mkfifo "$work/port"
    /usr/bin/python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/www" \
        >"$work/port" 2>"$work/requests" &
    server=$!
    local line
    read -r -t 20 line <"$work/port" || { echo "FAIL the server did not start"; cat "$work/requests"; exit 1; }
    [[ $line =~ port\ ([0-9]+) ]] || { echo "FAIL the server said: $line"; exit 1; }
    server_url=http://127.0.0.1:${BASH_REMATCH[1]}
}
