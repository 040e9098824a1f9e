# shellcheck shell=bash
# Usage: make_certificate.sh DIR
# Makes a throwaway code-signing certificate in DIR: ca.pem, the authority that issues
# it, cert.pem, its key key.pem, encrypted with the password in the file password; and a
# time-stamp server's of its own authority, tsa-ca.pem, as public ones are: tsa.pem and
# its key tsa.key, with the settings of `openssl ts -reply` in tsa.cnf, which tsa.py
# serves. The code-signing certificate expires in 30 days, the time-stamp server's in ten
# years, so that a check 30 days on tells a signature with a time stamp from one without.
set -euo pipefail
cd "$1"
quiet() {
    "$@" 2>/dev/null || { echo "FAIL $*"; exit 1; }
}
# authority NAME FILE DAYS: a self-signed authority NAME in FILE, its key in FILE.key.
authority() {
    quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout "$2.key" -out "$2" -days "$3" -subj "/CN=$1" \
        -addext basicConstraints=critical,CA:true -addext keyUsage=critical,keyCertSign
}
# issue NAME KEY CERT AUTHORITY DAYS USAGE: a certificate NAME in CERT, its key in KEY,
# issued by AUTHORITY for the extended key usage USAGE.
issue() {
    quiet openssl req -newkey rsa:2048 -nodes -keyout "$2" -out "$3.csr" -subj "/CN=$1"
    printf 'extendedKeyUsage=%s\nkeyUsage=critical,digitalSignature\n' "$6" >"$3.ext"
    quiet openssl x509 -req -in "$3.csr" -CA "$4" -CAkey "$4.key" -set_serial "0x$(random 8)" -days "$5" \
        -extfile "$3.ext" -out "$3"
    rm "$3.csr" "$3.ext"
}
random() {
    od -An -N"$1" -tx1 /dev/urandom | tr -d ' \n'
}
printf '%s\n' "$(random 16)" >password
authority "Ostrel test CA" ca.pem 30
issue "Ostrel test signer" signer.key cert.pem ca.pem 30 codeSigning
quiet openssl pkey -in signer.key -aes256 -passout file:password -out key.pem
authority "Ostrel test TSA CA" tsa-ca.pem 3650
issue "Ostrel test TSA" tsa.key tsa.pem tsa-ca.pem 3650 critical,timeStamping
rm ca.pem.key signer.key tsa-ca.pem.key
cat >tsa.cnf <<'END'
[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = ./tsa-serial
crypto_device = builtin
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
END
