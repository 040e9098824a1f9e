# shellcheck shell=bash
# Usage: check_choice.sh
# Which key packaging/openpgp/sign.sh signs with, for a key made now as a packager's grows:
# a certify-only primary key with its first signing subkey, then a second signing
# subkey, an encryption subkey and a signing subkey that has expired, each a second
# after the one before. The newest signing subkey that is usable signs: not the older
# one, the encryption one, nor the expired one, although it is the newest, and not one
# whose secret part is a stub; a subkey named by its own fingerprint signs itself. Each
# signature is by that key, at its time, as the epoch is before it. A key file whose only
# secret part is the encryption subkey's, the primary kept elsewhere, signs nothing.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/openpgp/signer.sh
. "$(dirname "$0")/signer.sh"
sign=$(dirname "$0")/../../packaging/openpgp/sign.sh
key=$work/key
export GNUPGHOME=$work/gnupg TMPDIR=$work/tmp
mkdir -m 0700 "$GNUPGHOME" "$TMPDIR" "$key"
trap 'stop_agents "$GNUPGHOME" "$key/gnupg" "$work/stub"; rm -rf "$work"' EXIT

if ! bash "$(dirname "$0")/make_key.sh" "$key" ed25519 --subkey; then
    fail "no key to sign with"
    finish
    exit
fi
primary=$(cat "$key/fingerprint")
gpg=(gpg --homedir "$key/gnupg" --batch --quiet --pinentry-mode loopback --passphrase-file "$key/password")
# subkey USAGE EXPIRY ALGORITHM: adds a subkey a second after the newest, and gives its fingerprint.
subkey() {
    sleep 1
    "${gpg[@]}" --quick-add-key "$primary" "$3" "$1" "$2" &&
        "${gpg[@]}" --with-colons --list-keys "$primary" | awk -F: '$1 == "fpr" { last = $10 } END { print last }'
}
first=$(signer "$key" | cut -d ' ' -f 1)
if ! second=$(subkey sign never ed25519) || ! encrypting=$(subkey encr never cv25519) ||
    ! expired=$(subkey sign seconds=1 ed25519) || ! "${gpg[@]}" --armor --export-secret-keys >"$key/key.asc" ||
    ! "${gpg[@]}" --armor --export >"$key/public.asc" || ! gpg --batch --dearmor <"$key/public.asc" >"$key/public.gpg"; then
    fail "no subkeys added"
    finish
    exit
fi
# The key files of a packager whose primary key is kept elsewhere: the first signing
# subkey's secret alone, or the encryption subkey's.
"${gpg[@]}" --armor --export-secret-subkeys "$first!" >"$work/first.asc"
"${gpg[@]}" --armor --export-secret-subkeys "$encrypting!" >"$work/encrypting.asc"
# A keyring where the second signing subkey's secret is a stub, as once it is on a card.
cp -R "$key/gnupg" "$work/stub"
gpg --homedir "$work/stub" --batch --yes --delete-secret-keys "$second!"
# It expires a second after it is made.
expires=$(($(signer "$key" "$expired" | cut -d ' ' -f 2) + 1))
while [ "$(date +%s)" -le "$expires" ]; do sleep 0.2; done

epoch=$(($(date +%s) - 86400))
echo data >"$work/file"
# Each case: a name, the keyring of GNUPGHOME, the KEY given, and the key that signs
# or the line that says why none does.
while IFS='|' read -r case home given want; do
    rm -f "$work/file.sig"
    if [[ $want == sign.sh:* ]]; then
        check "$case: refused" 1 "$want"$'\n' env GNUPGHOME="$home" SOURCE_DATE_EPOCH="$epoch" \
            bash -c 'bash "$@" 2>&1' - "$sign" detached "$given" "$key/password" "$work/file"
        [ ! -e "$work/file.sig" ] || fail "$case: signed"
        continue
    fi
    check "$case" 0 "" env GNUPGHOME="$home" SOURCE_DATE_EPOCH="$epoch" \
        bash "$sign" detached "$given" "$key/password" "$work/file"
    made=$(signature_by "$key/public.gpg" "$work/file.sig" "$work/file")
    [ "$made" = "$(signer "$key" "$want")" ] || fail "$case: made by and at ${made:-nothing}, want $(signer "$key" "$want")"
done <<EOF
the newest usable signing subkey of the key file|$GNUPGHOME|$key/key.asc|$second
the newest usable signing subkey of the keyring|$key/gnupg|$primary|$second
a subkey named by its fingerprint|$key/gnupg|$first|$first
the newest signing subkey a stub|$work/stub|$primary|$first
the primary key kept elsewhere|$GNUPGHOME|$work/first.asc|$first
only an encryption subkey|$GNUPGHOME|$work/encrypting.asc|sign.sh: cannot sign with $work/encrypting.asc: no usable secret key that signs
EOF
finish
