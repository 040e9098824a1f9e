# Usage: verify_release.sh DIR PUBLIC_KEY
# The signatures in the packages folder DIR verify against PUBLIC_KEY alone: SHA256SUMS.asc
# of SHA256SUMS, each detached .sig of the file beside it, and each RPM's own.
. "$(dirname "$0")/../cli/lib.sh"
shopt -s nullglob
export GNUPGHOME=$work/gnupg
mkdir -m 0700 "$GNUPGHOME" "$work/rpmdb"
trap 'gpgconf --kill all; rm -rf "$work"' EXIT
gpg --batch --dearmor <"$2" >"$work/public.gpg"
verify() {
    gpgv --keyring "$work/public.gpg" "$1" "${1%.*}" 2>/dev/null
}
check "SHA256SUMS.asc" 0 "" verify "$1/SHA256SUMS.asc"
for signature in "$1"/*.sig; do
    check "$(basename "$signature")" 0 "" verify "$signature"
done
for rpm in "$1"/*.rpm; do
    rpm --dbpath "$work/rpmdb" --import "$2"
    check "$(basename "$rpm")" 0 "$rpm: digests signatures OK"$'\n' rpm --dbpath "$work/rpmdb" -K "$rpm"
done
finish
