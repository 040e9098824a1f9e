# shellcheck shell=bash
# Usage: make_key_forms.sh DIR
# Makes in DIR one throwaway code-signing certificate and its key in each form that a
# signer holds it: make_certificate.sh's ca.pem, cert.pem and key.pem, encrypted with the
# password in the file password; plain.pem, the same key without a password; signer.p12,
# certificate and key in a PKCS#12 file with that password; and the key in a SoftHSM2 token
# "Ostrel signer" of DIR's own, as object "signer", whose PIN is in the file pin, reached
# through DIR/softhsm2.conf (SOFTHSM2_CONF) when SoftHSM2 is installed. The file wrong holds
# a password that opens none of them. DIR is made anew.
set -euo pipefail
rm -rf "$1" && mkdir -p "$1"
dir=$(cd "$1" && pwd)
bash "$(dirname "$0")/make_certificate.sh" "$dir"
cd "$dir"
quiet() {
    "$@" >/dev/null 2>&1 || { echo "FAIL $*"; exit 1; }
}
random() {
    od -An -N"$1" -tx1 /dev/urandom | tr -d ' \n'
}
printf '%s\n' "$(random 8)" >wrong
quiet openssl pkey -in key.pem -passin file:password -out plain.pem
quiet openssl pkcs12 -export -in cert.pem -inkey plain.pem -name "Ostrel signer" -passout file:password -out signer.p12

mkdir tokens
printf 'directories.tokendir = %s/tokens\nobjectstore.backend = file\nlog.level = ERROR\n' "$dir" >softhsm2.conf
command -v softhsm2-util >/dev/null || { echo "SoftHSM2 is not installed: no token"; exit 0; }
export SOFTHSM2_CONF=$dir/softhsm2.conf
printf '%s\n' "$(random 4)" >pin
quiet softhsm2-util --init-token --free --label "Ostrel signer" --so-pin "$(random 8)" --pin "$(head -n 1 pin)"
quiet softhsm2-util --import plain.pem --token "Ostrel signer" --label signer --id 01 --pin "$(head -n 1 pin)"
