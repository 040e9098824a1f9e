# shellcheck shell=bash
# Usage: check_sign.sh FILE
# packaging/openpgp/sign.sh on copies of FILE, with throwaway keys made now in each form
# that a packager holds one: a key file with a password and one without, a certify-only
# primary key with a signing subkey, and keys named by their fingerprints in keyrings.
# For every form, each kind of signature (and the signed RPM when FILE is one) is the
# same bytes when made again, and those of one key the same in every form; it verifies
# against the public key alone, made by the key that signs (the subkey, where there is
# one) and dated the later of SOURCE_DATE_EPOCH and that key's time, both ways round: an
# epoch before the key and one after it. A keyring holds the same keys after. A key that
# cannot sign says so in one line, and signs nothing; no gpg home is left after.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/openpgp/signer.sh
. "$(dirname "$0")/signer.sh"
sign=$(dirname "$0")/../../packaging/openpgp/sign.sh
file=$1
keys=$work/keys
# gpg's own runs here, and sign.sh's for a key file, in homes of the test's own.
export GNUPGHOME=$work/gnupg TMPDIR=$work/tmp
mkdir -m 0700 "$GNUPGHOME" "$TMPDIR" "$keys"
trap 'stop_agents "$GNUPGHOME" "$keys"/*/gnupg; rm -rf "$work"' EXIT

# The keys: NAME, then make_key.sh's arguments.
while read -r name arguments; do
    mkdir "$keys/$name"
    # shellcheck disable=SC2086 # the arguments are words
    bash "$(dirname "$0")/make_key.sh" "$keys/$name" $arguments || fail "$name: no key to sign with"
done <<EOF
ed25519 ed25519
rsa3072 rsa3072 --no-password
subkey ed25519 --subkey
EOF

# key_set HOME: the keys of a keyring, public and secret, by fingerprint.
key_set() {
    gpg --homedir "$1" --batch --with-colons --list-keys 2>/dev/null | grep '^fpr'
    gpg --homedir "$1" --batch --with-colons --list-secret-keys 2>/dev/null | grep '^fpr'
}

# signed KIND COPY: the signatures that sign.sh makes of COPY as KIND, each a line: the
# signature, its form, and the file it signs (itself, for one that holds what it signs).
signed() {
    case $1 in
    detached) echo "$2.sig binary $2" ;;
    armored) echo "$2.asc armored $2" ;;
    apt) echo "$(dirname "$2")/InRelease clear" && echo "$2.gpg armored $2" ;;
    rpm) echo "$2 rpm" ;;
    esac
}

# check_form NAME SIGNATURE FORM: the signature is of FORM, as pacman and apt read them: a
# binary one, an armoured one, or the file clear-signed; each by a SHA-512 digest.
check_form() {
    local name=$1
    case $3 in
    binary) ! cmp -s -n 5 "$2" <(printf -- -----) || fail "$name: ${2##*/} is armoured" ;;
    armored) [ "$(head -n 1 "$2")" = "-----BEGIN PGP SIGNATURE-----" ] || fail "$name: ${2##*/} is not armoured" ;;
    clear)
        [ "$(head -n 2 "$2")" = $'-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA512' ] ||
            fail "$name: ${2##*/} is not clear-signed with SHA-512"
        return
        ;;
    rpm) return ;;
    esac
    gpg --batch --list-packets "$2" 2>/dev/null | grep -q '^	digest algo 10,' || fail "$name: ${2##*/}'s digest is not SHA-512"
}

# check_signature NAME SIGNATURE [FILE]: a good signature by the key that signs, dated $want_time.
check_signature() {
    local name=$1 made
    shift
    if [ $# -eq 1 ] && [[ $1 == *.rpm ]]; then
        rpm --dbpath "$work/rpmdb-$key_dir" -K "$1" | grep -q ': digests signatures OK$' || fail "$name: rpm -K"
        rpm --dbpath "$work/rpmdb-$key_dir" -q --queryformat '%{RSAHEADER:pgpsig}\n%{DSAHEADER:pgpsig}\n' -p "$1" \
            >"$work/rpm-signature" 2>/dev/null
        grep -q -i "Key ID ${want_signer: -16}" "$work/rpm-signature" || fail "$name: the RPM is not signed by $want_signer"
        return
    fi
    made=$(signature_by "$keys/$key_dir/public.gpg" "$@")
    [ "$made" = "$want_signer $want_time" ] || fail "$name: made by and at ${made:-nothing}, want $want_signer $want_time"
}

now=$(date +%s)
# Each form: a name, the key's folder, whether sign.sh is given its file or its
# fingerprint, and whether its password file.
while read -r form key_dir given with_password; do
    [ -s "$keys/$key_dir/fingerprint" ] || continue
    home=$keys/$key_dir/gnupg
    key=$keys/$key_dir/key.asc password=''
    [ "$given" = file ] || key=$(cat "$keys/$key_dir/fingerprint")
    [ "$with_password" = no ] || password=$keys/$key_dir/password
    [ -e "$keys/$key_dir/public.gpg" ] || {
        gpg --batch --dearmor <"$keys/$key_dir/public.asc" >"$keys/$key_dir/public.gpg"
        mkdir "$work/rpmdb-$key_dir" && rpm --dbpath "$work/rpmdb-$key_dir" --import "$keys/$key_dir/public.asc"
    }
    read -r want_signer key_time < <(signer "$keys/$key_dir")
    before=$(key_set "$home")
    # The public key that a repository publishes: armoured, the key's public parts alone.
    public=$work/$form.public.asc
    check "$form, public" 0 "" env GNUPGHOME="$home" bash "$sign" public "$key" "$password" "$public"
    [ "$(head -n 1 "$public")" = "-----BEGIN PGP PUBLIC KEY BLOCK-----" ] || fail "$form: the public key is not armoured"
    [ "$(gpg --batch --with-colons --show-keys "$public" 2>/dev/null | grep -E '^(pub|sub|sec|ssb|fpr)' | cut -d : -f 1,10)" = \
        "$(gpg --batch --with-colons --show-keys "$keys/$key_dir/public.asc" 2>/dev/null | grep -E '^(pub|sub|fpr)' | cut -d : -f 1,10)" ] ||
        fail "$form: the public key is not the key's public parts"
    kinds=(detached armored apt)
    [[ $file != *.rpm ]] || kinds+=(rpm)
    # The later epoch is a second after the key, and past: rpm's verifier (Sequoia's, on
    # Debian 13) refuses a signature dated in the future, as a build's never is.
    while [ "$(date +%s)" -le $((key_time + 1)) ]; do sleep 0.2; done
    for epoch in $((key_time - 86400)) $((key_time + 1)); do
        want_time=$(signed_at "$epoch" "$key_time")
        for kind in "${kinds[@]}"; do
            dir=$work/$form/$epoch/$kind
            for copy in first second; do
                mkdir -p "$dir/$copy"
                cp "$file" "$dir/$copy/${file##*/}"
                check "$form, epoch $epoch, $kind $copy" 0 "" env GNUPGHOME="$home" SOURCE_DATE_EPOCH="$epoch" \
                    bash "$sign" "$kind" "$key" "$password" "$dir/$copy/${file##*/}"
            done
            while read -r signature signature_form data; do
                [ -e "$signature" ] || { fail "$form, epoch $epoch, $kind: no ${signature##*/}"; continue; }
                check_signature "$form, epoch $epoch, $kind" "$signature" ${data:+"$data"}
                check_form "$form, epoch $epoch, $kind" "$signature" "$signature_form"
                cmp -s "$signature" "${signature/\/first\//\/second\/}" || fail "$form, epoch $epoch, $kind: not the same again"
                # The same key in another form signed the same bytes.
                same=$work/same/$key_dir/$epoch/$kind/${signature##*/}
                mkdir -p "${same%/*}"
                [ -e "$same" ] || cp "$signature" "$same"
                cmp -s "$signature" "$same" || fail "$form, epoch $epoch, $kind: not the bytes of the key's other form"
            done < <(signed "$kind" "$dir/first/${file##*/}")
        done
    done
    [ "$(key_set "$home")" = "$before" ] || fail "$form: the keyring's keys changed"
done <<EOF
ed25519-file-password ed25519 file yes
rsa3072-file rsa3072 file no
subkey-file-password subkey file yes
subkey-fingerprint subkey fingerprint yes
rsa3072-fingerprint rsa3072 fingerprint no
EOF

# Each key or kind that signs nothing: a name, the KIND and the status, the key's folder
# whose keyring is GNUPGHOME, the KEY and PASSWORD_FILE given, and the line that says why.
echo wrong >"$work/wrong"
cp "$file" "$work/file"
missing=$(cat "$keys/ed25519/fingerprint" 2>/dev/null)
while IFS='|' read -r case kind status key_dir key password line; do
    check "$case: fails" "$status" "$line"$'\n' env GNUPGHOME="$keys/$key_dir/gnupg" SOURCE_DATE_EPOCH="$now" \
        bash -c 'bash "$@" 2>&1' - "$sign" "$kind" "$key" "$password" "$work/file"
    [ -z "$(find "$work" -maxdepth 1 -name 'file?*')" ] || { fail "$case: signed"; rm "$work"/file?*; }
done <<EOF
wrong password|detached|1|ed25519|$keys/ed25519/key.asc|$work/wrong|sign.sh: cannot sign with $keys/ed25519/key.asc: Bad passphrase
key not in the keyring|detached|1|rsa3072|$missing||sign.sh: cannot sign with $missing: error reading key: No secret key
no key file|detached|1|ed25519|$work/no-key.asc||sign.sh: cannot sign with $work/no-key.asc: no such file
no password file|detached|1|ed25519|$keys/ed25519/key.asc||sign.sh: cannot sign with $keys/ed25519/key.asc: Sorry, we are in batchmode - can't get input (the key has a password: give its file)
a file of no secret key|detached|1|ed25519|$keys/ed25519/public.asc||sign.sh: cannot sign with $keys/ed25519/public.asc: the file holds no secret key
a file of no key|detached|1|ed25519|$work/wrong||sign.sh: cannot sign with $work/wrong: no valid OpenPGP data found.
no such kind|sig|2|ed25519|$keys/ed25519/key.asc|$keys/ed25519/password|sign.sh: no kind of signature sig (public, detached, armored, apt, rpm)
EOF
check "no gpg home left" 0 "" find "$TMPDIR" -mindepth 1
finish
