# shellcheck shell=bash
# Usage: make_certificate.sh DIR
# Makes a throwaway code-signing certificate in DIR: ca.pem, the authority that issues
# it, cert.pem, its key key.pem, encrypted with the password in the file password.
set -euo pipefail
cd "$1"
quiet() {
    "$@" 2>/dev/null || { echo "FAIL $*"; exit 1; }
}
printf '%s\n' "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" >password
quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 -subj "/CN=Ostrel test CA" \
    -addext basicConstraints=critical,CA:true -addext keyUsage=critical,keyCertSign
quiet openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Ostrel test signer"
printf 'extendedKeyUsage=codeSigning\nkeyUsage=critical,digitalSignature\n' >signer.ext
quiet openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 -extfile signer.ext -out cert.pem
quiet openssl pkey -in signer.key -aes256 -passout file:password -out key.pem
rm ca.key signer.key signer.csr signer.ext ca.srl
