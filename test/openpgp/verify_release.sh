# shellcheck shell=bash
# Usage: verify_release.sh DIR PUBLIC_KEY
# The signatures in the packages folder DIR verify against PUBLIC_KEY alone: SHA256SUMS.asc
# of SHA256SUMS, and each other signature that DIR's release table names: a detached
# .sig or an armoured .asc of the file it signs, and each RPM's own.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
export GNUPGHOME=$work/gnupg
mkdir -m 0700 "$GNUPGHOME" "$work/rpmdb"
trap 'gpgconf --kill all; rm -rf "$work"' EXIT
gpg --batch --dearmor <"$2" >"$work/public.gpg"
verify() {
    gpgv --keyring "$work/public.gpg" "$1" "${1%.*}" 2>/dev/null
}
check "SHA256SUMS.asc" 0 "" verify "$1/SHA256SUMS.asc"
while IFS=$'\t' read -r name _ _ _ _ signature _; do
    case $name:$signature in
    SHA256SUMS:*) ;;
    *:detached) check "$name.sig" 0 "" verify "$1/$name.sig" ;;
    *:armored) check "$name.asc" 0 "" verify "$1/$name.asc" ;;
    *:rpm)
        # rpm is there where RPMs are made.
        [ -e "$work/rpm_key" ] || { rpm --dbpath "$work/rpmdb" --import "$2" && touch "$work/rpm_key"; }
        check "$name" 0 "$1/$name: digests signatures OK"$'\n' rpm --dbpath "$work/rpmdb" -K "$1/$name"
        ;;
    esac
done < <(sed 1d "$1/release.tsv")
finish
