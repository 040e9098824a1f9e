# shellcheck shell=bash
# Usage: check_package.sh CPACK_CONFIG SOURCE GENERATOR [TOOLCHAIN]
# The package step as a packager runs it, signed by throwaway keys made now in each form
# that a packager gives one: cpack on this build's CPACK_CONFIG, with the key's settings
# in place of the build's, into folders of the test's own. Its packages folder is
# signed, and every signature verifies against the key's public part alone; a key that
# cannot sign stops the step with one line that names the key and says why, and nothing
# is published. The settings as cmake takes them, configuring SOURCE with GENERATOR (and
# TOOLCHAIN): a fingerprint stays one, a path stays a path (a ';' in it too), and
# anything else is refused.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/openpgp/signer.sh
. "$(dirname "$0")/signer.sh"
config=$1 source=$2 generator=$3 toolchain=${4:-}
keys=$work/keys
# The keyring that a fingerprint names, as a packager's GNUPGHOME is; sign.sh's own
# homes in the test's TMPDIR.
export GNUPGHOME=$keys/subkey/gnupg TMPDIR=$work/tmp
mkdir -p "$TMPDIR" "$keys/plain" "$keys/subkey" "$keys/semi;colon"
trap 'stop_agents "$keys"/*/gnupg; rm -rf "$work"' EXIT

# passed_unless_failed: counts the case just checked as passed when it failed nothing.
passed_unless_failed() {
    [ "$failed" -ne "${failed_before:-0}" ] || passed=$((passed + 1))
    failed_before=$failed
}

bash "$(dirname "$0")/make_key.sh" "$keys/plain" ed25519 --no-password &&
    bash "$(dirname "$0")/make_key.sh" "$keys/subkey" ed25519 --subkey &&
    cp "$keys/subkey/key.asc" "$keys/subkey/password" "$keys/semi;colon/" || { echo "FAIL no keys to sign with"; exit 1; }
fingerprint=$(cat "$keys/subkey/fingerprint")
missing=$(cat "$keys/plain/fingerprint")
echo wrong >"$work/wrong"

# package KEY PASSWORD_FILE: cpack with the key into the next folder $work/N, which
# $out names; its output in $out.log.
n=0
package() {
    n=$((n + 1))
    out=$work/$n
    cpack --config "$config" -B "$out/cpack" -D "CPACK_OSTREL_PACKAGES_DIR=$out/packages" \
        -D "CPACK_OSTREL_OPENPGP_KEY=$1" -D "CPACK_OSTREL_OPENPGP_PASSWORD_FILE=$2" >"$out.log" 2>&1
}

# Each form that signs: a name, the KEY and PASSWORD_FILE given, and the key's folder.
while IFS='|' read -r form key password folder; do
    if ! package "$key" "$password"; then
        fail "$form: the package step failed"
        sed 's/^/> /' "$out.log"
        passed_unless_failed
        continue
    fi
    [ -e "$out/packages/SHA256SUMS.asc" ] || fail "$form: SHA256SUMS is not signed"
    bash "$(dirname "$0")/verify_release.sh" "$out/packages" "$keys/$folder/public.asc" >"$work/verified" ||
        { fail "$form: the signatures"; cat "$work/verified"; }
    [ ! -e "$out/cpack/release" ] || fail "$form: the generator's own folder is left"
    passed_unless_failed
done <<EOF
file without a password|$keys/plain/key.asc||plain
subkey file with a password, a ';' in its path|$keys/semi;colon/key.asc|$keys/semi;colon/password|subkey
subkey by fingerprint in the keyring|$fingerprint|$keys/subkey/password|subkey
EOF

# Each key that cannot sign: a name, the KEY and PASSWORD_FILE given, and the line that
# the step must show.
while IFS='|' read -r case key password line; do
    package "$key" "$password" && fail "$case: the package step succeeded"
    grep -q -x -F "$line" "$out.log" || { fail "$case: no line: $line"; sed 's/^/> /' "$out.log"; }
    [ ! -e "$out/packages" ] || fail "$case: published $(ls "$out/packages")"
    passed_unless_failed
done <<EOF
wrong password|$keys/subkey/key.asc|$work/wrong|sign.sh: cannot sign with $keys/subkey/key.asc: Bad passphrase
key not in the keyring|$missing||sign.sh: cannot sign with $missing: error reading key: No secret key
EOF

# configure KEY: cmake configures SOURCE with the key's setting in the next folder
# $work/N, which $out names; its output in $out.log, its lines joined as cmake wraps them.
configure() {
    local -a options=(-G "$generator" -DBUILD_TESTING=OFF -DOSTREL_OPENPGP_KEY="$1")
    [ -z "$toolchain" ] || options+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
    n=$((n + 1))
    out=$work/$n
    cmake -S "$source" -B "$out" "${options[@]}" 2>&1 | sed -e ':a' -e 'N' -e '$!ba' -e 's/\n  */ /g' >"$out.log"
    return "${PIPESTATUS[0]}"
}
# Each setting: a name, the value given, and the value in the cache, or the error.
while IFS='|' read -r case value want; do
    if [[ $want == error:* ]]; then
        configure "$value" && fail "$case: configured"
        grep -q -F "${want#error:}" "$out.log" || { fail "$case: no error ${want#error:}"; sed 's/^/> /' "$out.log"; }
    elif ! configure "$value"; then
        fail "$case: not configured"
        sed 's/^/> /' "$out.log"
    else
        grep -q -x -F "OSTREL_OPENPGP_KEY:STRING=$want" "$out/CMakeCache.txt" ||
            fail "$case: the cache holds $(grep '^OSTREL_OPENPGP_KEY:' "$out/CMakeCache.txt")"
    fi
    passed_unless_failed
done <<EOF
fingerprint|$fingerprint|$fingerprint
path with a ';'|$keys/semi;colon/key.asc|$keys/semi;colon/key.asc
no such file|$keys/none.asc|error:OSTREL_OPENPGP_KEY: no file $keys/none.asc, nor a fingerprint (40 hex digits)
short fingerprint|${fingerprint:0:16}|error:OSTREL_OPENPGP_KEY: a fingerprint has 40 hex digits, not 16
EOF
[ -z "$(ls -A "$TMPDIR")" ] || fail "left in TMPDIR: $(ls -A "$TMPDIR")"
finish
