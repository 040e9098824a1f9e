#!/usr/bin/env bash
# Usage: signatures.sh FOLDER FILE...
# Writes into FOLDER the Authenticode signature of each FILE, a signed exe or MSI, as
# NAME.pem for its name NAME: what OSTREL_SIGN_SIGNATURES takes, to put each on the same
# file of another build. PEM, which every osslsigncode reads: 2.5 reads no DER signature
# that 2.9 extracted.
set -euo pipefail
folder=$1
shift
mkdir -p "$folder"
for file in "$@"; do
    out=$folder/$(basename "$file").pem
    rm -f "$out"
    osslsigncode extract-signature -pem -in "$file" -out "$out" >/dev/null 2>&1 ||
        { echo "Authenticode: $file holds no signature" >&2; exit 1; }
done
