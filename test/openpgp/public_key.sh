# shellcheck shell=bash
# Usage: public_key.sh KEY OUT
# Writes to OUT the public part of the OpenPGP secret key in KEY, which needs no password.
set -euo pipefail
export GNUPGHOME
GNUPGHOME=$(mktemp -d)
trap 'gpgconf --kill gpg-agent; rm -rf "$GNUPGHOME"' EXIT
gpg --batch --quiet --import "$1" 2>/dev/null
gpg --batch --armor --export >"$2"
