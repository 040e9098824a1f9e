# Usage: make_key.sh DIR [ALGORITHM] [--no-password] [--subkey]
# Makes a throwaway OpenPGP key in DIR as a packager makes one, dated now: key.asc, the
# secret key, protected by the password in the file password (unprotected, and no such
# file, with --no-password); public.asc, its public key; fingerprint, its primary key's;
# and gnupg, a keyring that holds it, as a packager's own does, whose agent is stopped.
# ALGORITHM is gpg's name for it, ed25519 unless given (rsa3072, say). With --subkey the
# primary key only certifies, and a subkey signs. Fails, with what gpg said, when no key
# is made.
set -euo pipefail
cd "$1"
umask 077
algorithm=${2:-ed25519}
shift $(($# < 2 ? $# : 2))
no_password='' subkey=''
for option in "$@"; do
    case $option in
    --no-password) no_password=yes ;;
    --subkey) subkey=yes ;;
    *) echo "make_key.sh: no option $option" >&2; exit 2 ;;
    esac
done
gpg=(gpg --batch --quiet --pinentry-mode loopback)
if [ -n "$no_password" ]; then
    gpg+=(--passphrase '')
else
    printf '%s\n' "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" >password
    gpg+=(--passphrase-file password)
fi
export GNUPGHOME=$PWD/gnupg
trap 'gpgconf --kill all; rm -f said' EXIT

# attempt: makes the key in a new gpg home, and writes what gpg said to the file said.
attempt() {
    rm -f key.asc public.asc fingerprint
    gpgconf --kill all 2>/dev/null
    rm -rf "$GNUPGHOME" && mkdir "$GNUPGHOME" && {
        if [ -n "$subkey" ]; then
            "${gpg[@]}" --quick-generate-key "Ostrel test signer <signer@example.org>" "$algorithm" cert never &&
                "${gpg[@]}" --quick-add-key "$(primary)" "$algorithm" sign never
        else
            "${gpg[@]}" --quick-generate-key "Ostrel test signer <signer@example.org>" "$algorithm" sign never
        fi &&
            "${gpg[@]}" --armor --export-secret-keys >key.asc &&
            "${gpg[@]}" --armor --export >public.asc &&
            primary >fingerprint
    } 2>said
}

primary() {
    gpg --with-colons --list-keys | awk -F: '$1 == "fpr" { print $10; exit }'
}

# A second and a third attempt, each with its agent started anew: a machine busy with
# many tests once failed to make a key that the same commands make on any other run.
for try in 1 2 3; do
    if attempt; then
        exit 0
    fi
    sed "s/^/make_key.sh: attempt $try: /" said >&2
done
rm -rf key.asc public.asc password fingerprint "$GNUPGHOME"
echo "make_key.sh: no $algorithm key made in $PWD" >&2
exit 1
