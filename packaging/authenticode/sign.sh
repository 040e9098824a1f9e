#!/usr/bin/env bash
# Usage: sign.sh FILE SETTINGS
# Signs FILE, an exe or an MSI, in place with an Authenticode signature (SHA-256), as the
# file SETTINGS says, one a line (package.cmake writes it): the certificate, PEM or a
# PKCS#12 file that holds the key too; the key, a PEM file, a pkcs11: URI or nothing for
# PKCS#12; the token's PKCS#11 module; the file of the password or PIN; an RFC 3161
# time-stamp server; the name and URL that the signature shows; the signing time, so that
# the same file signed twice is the same bytes, unless a time-stamp server adds its own;
# then, for a rebuild without the key, a folder of a release's signatures, NAME.pem
# for each file NAME that it signed, and the authorities they chain to.
# The password stays in its file, which osslsigncode reads. When FILE cannot be signed,
# one line says why, and FILE goes, so that no step after publishes it unsigned.
set -euo pipefail
file=$1
mapfile -t settings <"$2"
[ ${#settings[@]} -eq 10 ] || { echo "sign.sh: $2 holds ${#settings[@]} settings, not 10" >&2; exit 2; }
cert=${settings[0]} key=${settings[1]} module=${settings[2]} password_file=${settings[3]}
timestamp_url=${settings[4]} name=${settings[5]} url=${settings[6]} time=${settings[7]}
signatures=${settings[8]} ca=${settings[9]}

# A release's signature goes onto the file as it is, its time stamp with it, whichever
# osslsigncode made it: the same content is then the same bytes. attach-signature checks
# that it verifies on this file and chains to the authorities; and the time stamp with
# them, on which it depends once the certificate has expired.
if [ -n "$signatures" ]; then
    command=(attach-signature -sigin "$signatures/$(basename "$file").pem" -CAfile "$ca" -TSA-CAfile "$ca")
    key_name="the signature $signatures/$(basename "$file").pem"
else
    case $key in
    "") command=(sign -pkcs12 "$cert") key_name="the PKCS#12 file $cert" ;;
    pkcs11:*) command=(sign -pkcs11module "$module" -certs "$cert" -key "$key") key_name="the key $key" ;;
    *) command=(sign -certs "$cert" -key "$key") key_name="the key $key" ;;
    esac
    command+=(-h sha256 -n "$name" -i "$url" -time "$time")
    [ -z "$password_file" ] || command+=(-readpass "$password_file")
    [ -z "$timestamp_url" ] || command+=(-ts "$timestamp_url")
fi

# reason REPORT: why osslsigncode failed, in a few words, from what it and OpenSSL said.
reason() {
    # Not just any MISMATCH: osslsigncode 2.5 also finds the unsigned file's PE checksum
    # stale, as it is before the signature goes in.
    if grep -q 'Calculated message digest.*MISMATCH' <<<"$1"; then
        echo "it signs other content than this build's"
        return
    fi
    case $1 in
    *"PIN incorrect"*) echo "the token refused the PIN in $password_file" ;;
    *"No PIN code was entered"*) echo "the token needs its PIN, and OSTREL_SIGN_PASSWORD_FILE names none" ;;
    *"object not found"*) echo "the token holds no such key" ;;
    *"Connection refused"* | *"Couldn't connect"*) echo "the time-stamp server $timestamp_url cannot be reached" ;;
    *"timestamping failed"*) echo "the time-stamp server $timestamp_url gave no time stamp" ;;
    *"Unable to extract valid signature"*) echo "osslsigncode reads no signature there" ;;
    *"verification: failed"*) echo "it does not verify with the authorities in $ca" ;;
    *"load 'pkcs11' engine"*) echo "OpenSSL's pkcs11 engine, which reaches the token, is not installed (libengine-pkcs11-openssl)" ;;
    *"Wrong password?"*)
        if [ -n "$password_file" ]; then
            echo "the password in $password_file does not open it"
        else
            echo "the key needs its password, and OSTREL_SIGN_PASSWORD_FILE names none"
        fi
        ;;
    *) grep -v -E -e '^Enter ' -e '^[0-9A-F]+:error:' -e '^Engine ' -e '^Failed$' <<<"$1" | grep -m 1 . ||
        echo "osslsigncode failed" ;;
    esac
}

rm -f "$file.signed"
if ! report=$(osslsigncode "${command[@]}" -in "$file" -out "$file.signed" </dev/null 2>&1); then
    rm -f "$file.signed" "$file"
    echo "Authenticode: $(basename "$file") is not signed with $key_name: $(reason "$report")" >&2
    exit 1
fi
mv "$file.signed" "$file"
