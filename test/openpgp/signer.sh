# shellcheck shell=bash
# Sourced by the tests that check when and by which key a throwaway key of make_key.sh
# signed, and that stop the gpg agents of their homes.

# stop_agents [HOME...]: the agents of the homes $work/gnupg-* and HOME..., which would
# outlive them.
stop_agents() {
    local home
    # shellcheck disable=SC2154  # work is test/lib/lib.sh's
    for home in "$work"/gnupg-* "$@"; do
        [ ! -d "$home" ] || gpgconf --homedir "$home" --kill all 2>/dev/null
    done
}

# signer KEY_DIR [FINGERPRINT]: the fingerprint of the key that signs, and its time: the
# key FINGERPRINT's, else the last subkey's, where there is one, else the primary key's;
# a subkey's time is that of its newest binding signature.
signer() {
    gpg --batch --with-colons --with-sig-list --show-keys "$1/public.asc" 2>/dev/null | awk -F: -v want="${2:-}" '
        $1 == "pub" || $1 == "sub" { record = $1; time = $6; next_fpr = 1; next }
        $1 == "fpr" && next_fpr {
            fpr = $10; next_fpr = 0; at[fpr] = time
            if (record == "pub") primary = fpr; else last_sub = fpr
        }
        $1 == "sig" && record == "sub" && $11 ~ /^18/ && $6 > at[fpr] { at[fpr] = $6 }
        END { if (want == "") want = (last_sub != "") ? last_sub : primary; print want, at[want] }'
}

# signature_by KEYRING SIGNATURE [FILE]: the fingerprint of the key that made a good
# SIGNATURE (of FILE, where it is detached) and its time, as gpgv checks it against KEYRING.
signature_by() {
    local keyring=$1
    shift
    gpgv --status-fd 1 --keyring "$keyring" "$@" 2>/dev/null | awk '$2 == "VALIDSIG" { print $3, $5 }'
}

# signed_at EPOCH KEY_TIME: the time a signature made at EPOCH by a key of KEY_TIME has,
# the later of the two.
signed_at() {
    echo $(($1 > $2 ? $1 : $2))
}
