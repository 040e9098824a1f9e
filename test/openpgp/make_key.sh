# Usage: make_key.sh DIR [ALGORITHM] [--no-password]
# Makes a throwaway OpenPGP signing key in DIR: key.asc, the secret key, protected by the
# password in the file password (unprotected, and no such file, with --no-password), and
# public.asc, its public key. ALGORITHM is gpg's name for it, ed25519 unless given
# (rsa3072, say). The key is dated 2000-01-01, before any release's time, as a signature
# made before its key would not verify.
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
mkdir "$GNUPGHOME"
trap 'gpgconf --kill gpg-agent; rm -rf "$GNUPGHOME"' EXIT
"${gpg[@]}" --quick-generate-key "Ostrel test signer <signer@example.org>" "$algorithm" sign never 2>/dev/null
"${gpg[@]}" --armor --export-secret-keys >key.asc 2>/dev/null
"${gpg[@]}" --armor --export >public.asc 2>/dev/null
