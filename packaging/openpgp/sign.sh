#!/usr/bin/env bash
# Usage: sign.sh KIND KEY PASSWORD_FILE FILE...
# Signs each FILE with the OpenPGP key KEY: a file that holds the secret key, or the
# fingerprint (40 hex digits) of a key in the keyring of GNUPGHOME (~/.gnupg unless set)
# and its agent, where a smartcard's key is too. PASSWORD_FILE holds the key's password;
# empty, a key file has none, and a keyring's agent asks for it as it asks gpg. KIND is
#   public    FILE: the key's public part, armoured, as a repository publishes it
#   detached  FILE.sig, a binary signature, which pacman reads beside a package or database
#   armored   FILE.asc, an armoured one (SHA256SUMS.asc, repomd.xml.asc)
#   apt       apt's Release FILE: InRelease beside it, FILE clear-signed, and FILE.gpg
#   rpm       FILE, an RPM, signed in place by rpmsign
# The key that signs is the newest subkey that can sign, else the primary key: a
# certify-only primary key signs with its signing subkey. Every signature is dated the
# latest of SOURCE_DATE_EPOCH and the signing key's times, its creation and, for a
# subkey, its binding signature's: one older than its key would not verify, and gpg makes
# none. So the same file and key give the same bytes, with the SHA512 digest. A key
# file goes into a gpg home of its own, deleted after, whose agent keeps no copy of the
# password; a keyring is only read: no secret key leaves it, and it holds the same keys
# after. What gpg and rpmsign say is shown only when they fail, as one line that names
# the key and gpg's reason.
set -euo pipefail
kind=$1 key=$2 password=$3
shift 3
case $kind in
public | detached | armored | apt | rpm) ;;
*) echo "sign.sh: no kind of signature $kind (public, detached, armored, apt, rpm)" >&2; exit 2 ;;
esac
work=$(mktemp -d)
own_home=''
cleanup() {
    [ -z "$own_home" ] || gpgconf --kill all
    rm -rf "$work"
}
trap cleanup EXIT

# fail REASON: the one line that tells why KEY signs nothing.
fail() {
    echo "sign.sh: cannot sign with $key: $1" >&2
    exit 1
}

# quietly COMMAND...: runs COMMAND, and when it fails, fails with gpg's reason: what it
# gave for a failed signature, else the last thing it said but the counts that an import
# ends with ("Total number processed: 0"), which say nothing of why.
quietly() {
    "$@" >"$work/said" 2>&1 && return
    local reason
    reason=$(sed -n 's/^gpg: signing failed: //p' "$work/said" | tail -n 1)
    [ -n "$reason" ] || reason=$(grep -v -E -e 'faked system time' -e '^$' -e '^gpg: *[A-Za-z ]+: [0-9]+$' "$work/said" |
        tail -n 1 | sed 's/^gpg: //')
    # gpg's words when a key file's password was wanted and none given.
    if [ -n "$own_home" ] && [ -z "$password" ] && [[ $reason == *"can't get input"* ]]; then
        reason+=" (the key has a password: give its file)"
    fi
    fail "${reason:-$1 failed}"
}

if [[ $key =~ ^[0-9A-Fa-f]{40}$ && ! -e $key ]]; then
    wanted=${key^^}
else
    export GNUPGHOME=$work/gnupg
    own_home=yes
    mkdir -m 0700 "$GNUPGHOME"
    # The agent keeps no password, and spends no second timing how hard to protect a
    # key with one, which it never does here.
    printf 'default-cache-ttl 0\nmax-cache-ttl 0\ns2k-count 65536\n' >"$GNUPGHOME/gpg-agent.conf"
    [ -f "$key" ] || fail "no such file"
    quietly gpg --batch --import "$key"
    wanted=$(gpg --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
    [ -n "$wanted" ] || fail "the file holds no secret key"
fi
gpg=(gpg --batch --no-tty --quiet --yes --no-auto-check-trustdb)

if [ "$kind" = public ]; then
    quietly "${gpg[@]}" --list-keys "$wanted"
    primary=$(gpg --with-colons --list-keys "$wanted" | awk -F: '$1 == "fpr" { print $10; exit }')
    quietly "${gpg[@]}" --armor --output "$1" --export "$primary"
    exit
fi

# The secret keys of KEY, each a line: its record (sec or ssb), fingerprint, creation,
# whether it signs (s) and is usable, and its latest binding signature's time. A line
# is usable when it is neither expired nor revoked and the secret part is at hand (not
# a stub, #).
quietly "${gpg[@]}" --list-secret-keys "$wanted"
signer=$(gpg --with-colons --list-secret-keys --with-sig-list "$wanted" 2>/dev/null | awk -F: '
    function flush() { if (record != "") print record, fpr, created, usable, bound }
    $1 == "sec" || $1 == "ssb" {
        flush(); record = $1; fpr = ""; created = $6; bound = 0
        usable = ($12 ~ /s/ && $2 !~ /[eridn]/ && $15 != "#") ? "s" : "-"
    }
    $1 == "fpr" && fpr == "" { fpr = $10 }
    $1 == "sig" && record == "ssb" && $11 ~ /^18/ && $6 > bound { bound = $6 }
    END { flush() }' |
    awk -v wanted="$wanted" '
        $4 != "s" { next }
        $2 == wanted && $1 == "ssb" { chosen = $0; exact = 1 }
        exact { next }
        $1 == "ssb" && (sub_created == "" || $3 >= sub_created) { sub_line = $0; sub_created = $3 }
        $1 == "sec" { primary_line = $0 }
        END { print (chosen != "" ? chosen : (sub_line != "" ? sub_line : primary_line)) }')
[ -n "$signer" ] || fail "no usable secret key that signs"
read -r _ signer_fpr created _ bound <<<"$signer"
epoch=${SOURCE_DATE_EPOCH:?sign.sh: no SOURCE_DATE_EPOCH}
time=$epoch
for t in "$created" "$bound"; do
    [ "$t" -le "$time" ] || time=$t
done

gpg+=(--faked-system-time "$time!" --digest-algo SHA512)
if [ -n "$password" ]; then
    gpg+=(--pinentry-mode loopback --passphrase-file "$password")
elif [ -n "$own_home" ]; then
    gpg+=(--pinentry-mode loopback)
fi
# sign OUTPUT ARGS...: gpg signs as ARGS say into OUTPUT, which it reaches only whole: a
# gpg that fails may leave a part of its output.
sign() {
    local output=$1
    shift
    quietly "${gpg[@]}" --local-user "$signer_fpr!" --output "$work/signature" "$@"
    mv "$work/signature" "$output"
}
if [ "$kind" = rpm ]; then
    # rpmsign runs this gpg, with the same options, in place of its own.
    printf '#!/bin/bash\nexec %s "$@"\n' "${gpg[*]@Q}" >"$work/gpg"
    chmod +x "$work/gpg"
fi
for file in "$@"; do
    case $kind in
    detached) sign "$file.sig" --detach-sign "$file" ;;
    armored) sign "$file.asc" --armor --detach-sign "$file" ;;
    apt)
        sign "$(dirname "$file")/InRelease" --clearsign "$file"
        sign "$file.gpg" --armor --detach-sign "$file"
        ;;
    rpm)
        quietly rpmsign --addsign --define "__gpg $work/gpg" --define "_gpg_name $signer_fpr!" "$file"
        ;;
    esac
done
