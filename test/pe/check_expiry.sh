# shellcheck shell=bash
# Usage: check_expiry.sh KEYS TIMESTAMPED PLAIN
# Verifies the Ostrel.exe and Ostrel.msi that sign_build.sh left in TIMESTAMPED, signed
# with a time stamp, and in PLAIN, signed without, as on a day after the certificate of
# make_certificate.sh in KEYS expires: the time stamp keeps TIMESTAMPED's valid, and
# PLAIN's, which shows that the day is one after, no longer verify.
set -euo pipefail
keys=$1 timestamped=$2 plain=$3
expiry=$(date -d "$(openssl x509 -in "$keys/cert.pem" -noout -enddate | sed 's/^notAfter=//')" +%s)
later=$((expiry + 86400))
# verify FILE: whether FILE verifies on that day, with the authorities of the signature
# and the time stamp.
verify() {
    osslsigncode verify -CAfile "$keys/ca.pem" -TSA-CAfile "$keys/tsa-ca.pem" -time "$later" -in "$1" >"$1.later" 2>&1
}
status=0
for name in Ostrel.exe Ostrel.msi; do
    verify "$timestamped/$name" || { echo "FAIL $timestamped/$name does not verify after the expiry:"; tail -n 5 "$timestamped/$name.later"; status=1; }
    ! verify "$plain/$name" || { echo "FAIL $plain/$name, with no time stamp, still verifies after the expiry"; status=1; }
done
exit $status
