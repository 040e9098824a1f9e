#!/usr/bin/env bash
# Usage: sign.sh KIND KEY PASSWORD_FILE EPOCH FILE...
# Signs each FILE with the OpenPGP secret key in the file KEY, whose password is in
# PASSWORD_FILE (empty for a key without one). KIND is
#   detached: a binary signature in FILE.sig, as pacman expects beside a package;
#   armored:  an ASCII-armoured signature in FILE.asc;
#   rpm:      FILE, an RPM, signed in place by rpmsign.
# Every signature is dated EPOCH, so that the same file signed with the same key is the
# same bytes. gpg works in a home of its own, deleted after, whose gpg.conf gives every
# gpg run here, rpmsign's too, the time and the password's file; the password goes from
# its file to gpg and nowhere else, and gpg's agent keeps no copy of it. What gpg and
# rpmsign say is shown only when they fail.
set -euo pipefail
kind=$1 key=$2 password=$3 epoch=$4
shift 4
case $kind in
detached | armored | rpm) ;;
*) echo "sign.sh: no kind of signature $kind (detached, armored, rpm)" >&2; exit 2 ;;
esac
export GNUPGHOME
GNUPGHOME=$(mktemp -d)
trap 'gpgconf --kill gpg-agent; rm -rf "$GNUPGHOME"' EXIT
printf 'default-cache-ttl 0\nmax-cache-ttl 0\n' >"$GNUPGHOME/gpg-agent.conf"
{
    printf 'batch\nno-tty\nquiet\nyes\npinentry-mode loopback\nfaked-system-time %s!\n' "$epoch"
    [ -z "$password" ] || printf 'passphrase-file %s\n' "$password"
} >"$GNUPGHOME/gpg.conf"

# quietly COMMAND...: runs COMMAND, and shows its output only when it fails.
quietly() {
    "$@" >"$GNUPGHOME/said" 2>&1 || { cat "$GNUPGHOME/said" >&2; echo "sign.sh: $1 failed" >&2; exit 1; }
}

quietly gpg --import "$key"
signer=$(gpg --with-colons --list-secret-keys 2>/dev/null | sed -n 's/^fpr:*\([0-9A-F]*\):$/\1/p' | head -n 1)
for file in "$@"; do
    case $kind in
    detached) quietly gpg --local-user "$signer" --detach-sign --output "$file.sig" "$file" ;;
    armored) quietly gpg --local-user "$signer" --armor --detach-sign --output "$file.asc" "$file" ;;
    # Debian's rpm looks for gpg2, so it is told where gpg is.
    rpm) quietly rpmsign --addsign --define "__gpg $(command -v gpg)" --define "_gpg_name $signer" "$file" ;;
    esac
done
