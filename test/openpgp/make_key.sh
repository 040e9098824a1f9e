# shellcheck shell=bash
# Usage: make_key.sh DIR [ALGORITHM] [--no-password]
# Makes a throwaway OpenPGP signing key in DIR: key.asc, the secret key, protected by the
# password in the file password (unprotected, and no such file, with --no-password), and
# public.asc, its public key. ALGORITHM is gpg's name for it, ed25519 unless given
# (rsa3072, say). The key is dated 2000-01-01, before any release's time, as a signature
# made before its key would not verify. Fails, with what gpg said, when no key is made.
set -euo pipefail
cd "$1"
umask 077
algorithm=${2:-ed25519}
gpg=(gpg --batch --quiet --pinentry-mode loopback --faked-system-time 20000101T000000)
if [ "${3:-}" = --no-password ]; then
    gpg+=(--passphrase '')
else
    printf '%s\n' "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" >password
    gpg+=(--passphrase-file password)
fi
export GNUPGHOME=$PWD/gnupg
trap 'gpgconf --kill gpg-agent; rm -rf "$GNUPGHOME" said' EXIT

# attempt: makes the key in a new gpg home, and writes what gpg said to the file said.
attempt() {
    rm -f key.asc public.asc
    gpgconf --kill gpg-agent 2>/dev/null
    rm -rf "$GNUPGHOME" && mkdir "$GNUPGHOME" && {
        "${gpg[@]}" --quick-generate-key "Ostrel test signer <signer@example.org>" "$algorithm" sign never &&
            "${gpg[@]}" --armor --export-secret-keys >key.asc &&
            "${gpg[@]}" --armor --export >public.asc
    } 2>said
}

# A second and a third attempt, each with its agent started anew: a machine busy with
# many tests once failed to make a key that the same commands make on any other run.
for try in 1 2 3; do
    if attempt; then
        exit 0
    fi
    sed "s/^/make_key.sh: attempt $try: /" said >&2
done
rm -f key.asc public.asc password
echo "make_key.sh: no $algorithm key made in $PWD" >&2
exit 1
