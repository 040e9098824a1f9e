# shellcheck shell=bash
# Usage: provenance.sh SOURCE
# packaging/release/make-provenance on a release folder of a small checkout made here,
# with two presets, one with a package step, signed with keys made now (with and
# without a password, and one whose subkey signs): the envelope is the same bytes twice;
# its signature is the key's, which its keyid names, dated as sign.sh dates (by the last
# commit's time, or a SOURCE_DATE_EPOCH given), over the pre-authentication encoding
# that this test makes from the envelope as DSSE defines it, and over no changed
# statement; the statement lists the folder's files and hashes but SHA256SUMS and its
# signature, the commit, its archive, the release preset and its packages' versions as
# dpkg has them, and neither a preset whose tools are not all installed here nor its
# packages; the README's check passes on it and fails on a changed one. A folder without
# its commit's archive is refused.
tests=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=test/lib/lib.sh
. "$tests/../lib/lib.sh"
# shellcheck source=test/openpgp/signer.sh
. "$tests/../openpgp/signer.sh"
# shellcheck source=test/release/envelope.sh
. "$tests/envelope.sh"
source=$1
export GNUPGHOME=$work/gnupg
mkdir -m 0700 "$GNUPGHOME"
trap 'stop_agents "$GNUPGHOME"; rm -rf "$work"' EXIT
native=$(dpkg --print-architecture)

# The checkout: release presets "one" (with a package step) and "two" (without), the
# packages that install-build-deps lists for each in packages-PRESET.
checkout=$work/checkout
mkdir -p "$checkout"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(Ostrel VERSION 9.8.7 LANGUAGES NONE)\n' >"$checkout/CMakeLists.txt"
cat >"$checkout/CMakePresets.json" <<'EOF'
{
  "version": 6,
  "configurePresets": [
    {"name": "one", "binaryDir": "${sourceDir}/build/one"},
    {"name": "two", "binaryDir": "${sourceDir}/build/two"}
  ],
  "packagePresets": [{"name": "one", "configurePreset": "one"}]
}
EOF
cat >"$checkout/install-build-deps" <<'EOF'
#!/bin/sh
[ "$1" = --list ] && cat "$(dirname "$0")/packages-$2"
EOF
chmod +x "$checkout/install-build-deps"
# Packages that every preset that runs the tests installs: one for all, one named with
# this machine's architecture, and python3-minimal, whose python3 is a link to the
# program of python3.X-minimal, which must be named too.
printf 'cmake-data\ngpgv:%s\npython3-minimal\n' "$native" >"$checkout/packages-one"
echo git >"$checkout/packages-two"
unset SOURCE_DATE_EPOCH
commit() {
    git -C "$checkout" add . && git -C "$checkout" -c user.name=t -c user.email=t@example.org -c commit.gpgsign=false commit -q -m "$1"
}
# The archive of a commit before the last, which the release's must not be.
git -C "$checkout" init -q && commit first &&
    /usr/bin/python3 -B "$source/packaging/release/source_archive.py" "$checkout" "$work/old.tar.gz" &&
    echo "the last commit" >"$checkout/README" && commit second || exit 1
epoch=$(git -C "$checkout" log -1 --format=%ct)

# The release folder: files, one in a folder, and the archive; and SHA256SUMS and its
# signature, which the statement does not name, as a folder that has them holds them.
release=$work/release
mkdir -p "$release/winget"
echo package >"$release/ostrel_9.8.7_amd64.deb"
echo manifest >"$release/winget/ostrel.yaml"
/usr/bin/python3 -B "$source/packaging/release/source_archive.py" "$checkout" "$release/ostrel-9.8.7.tar.gz" || exit 1
echo sums >"$release/SHA256SUMS"
echo signature >"$release/SHA256SUMS.asc"
envelope=ostrel-9.8.7.intoto.jsonl

# provenance INTO KEY_DIR: make-provenance on a copy of the release in INTO.
provenance() {
    rm -rf "$1" && cp -R "$release" "$1" &&
        "$source/packaging/release/make-provenance" "$checkout" "$1" "$2/key.asc" "$(cat "$2/password_file")"
}

# field STATEMENT EXPRESSION: what the Python EXPRESSION of the statement s, whose
# build definition is d, prints.
field() {
    python3 -c 'import json, sys
s = json.load(open(sys.argv[1]))
d = s["predicate"]["buildDefinition"]
print(eval(sys.argv[2]))' "$1" "$2"
}

n=0
for kind in password no-password subkey; do
    n=$((n + 1))
    keys=$work/key-$n
    mkdir "$keys"
    case $kind in
    password) bash "$source/test/openpgp/make_key.sh" "$keys" && echo "$keys/password" >"$keys/password_file" ;;
    no-password) bash "$source/test/openpgp/make_key.sh" "$keys" ed25519 --no-password && : >"$keys/password_file" ;;
    subkey) bash "$source/test/openpgp/make_key.sh" "$keys" rsa3072 --subkey && echo "$keys/password" >"$keys/password_file" ;;
    esac || exit 1
    gpg --batch --dearmor <"$keys/public.asc" >"$keys/ostrel.gpg"
    check "$kind: made" 0 "" provenance "$work/a-$n" "$keys"
    check "$kind: made again" 0 "" provenance "$work/b-$n" "$keys"
    cmp -s "$work/a-$n/$envelope" "$work/b-$n/$envelope" || fail "$kind: two envelopes differ"
    take "$work/a-$n/$envelope" "$work/taken-$n" || { fail "$kind: no envelope"; continue; }
    [ "$(cat "$work/taken-$n/type")" = application/vnd.in-toto+json ] || fail "$kind: the payload's type"
    read -r signing_key key_time < <(signer "$keys")
    made=$(signature_by "$keys/ostrel.gpg" "$work/taken-$n/sig" "$work/taken-$n/pae")
    [ "$made" = "$signing_key $(signed_at "$epoch" "$key_time")" ] || fail "$kind: the signature is by and at ${made:-none}"
    [ "$(cat "$work/taken-$n/keyid")" = "$signing_key" ] || fail "$kind: the keyid is $(cat "$work/taken-$n/keyid")"
done
[ "$failed" -eq 0 ] || { finish; exit 1; }

# The statement, of the first key's envelope.
statement=$work/taken-1/statement
check "statement" 0 "https://in-toto.io/Statement/v1 https://slsa.dev/provenance/v1"$'\n' \
    field "$statement" 's["_type"] + " " + s["predicateType"]'
(cd "$work/a-1" && find . -type f ! -name "$envelope" ! -name SHA256SUMS ! -name SHA256SUMS.asc -printf '%P\n' | LC_ALL=C sort | xargs sha256sum) >"$work/want"
check "subjects: the folder's files" 0 "$(cat "$work/want")"$'\n' \
    field "$statement" '"\n".join(t["digest"]["sha256"] + "  " + t["name"] for t in s["subject"])'
check "parameters" 0 "{'presets': ['one'], 'SOURCE_DATE_EPOCH': '$epoch'}"$'\n' \
    field "$statement" 'd["externalParameters"]'
{
    echo "ostrel {'gitCommit': '$(git -C "$checkout" rev-parse HEAD)'}"
    echo "ostrel-9.8.7.tar.gz {'sha256': '$(sha256sum <"$release/ostrel-9.8.7.tar.gz" | cut -d ' ' -f 1)'}"
} >"$work/want"
check "the source" 0 "$(cat "$work/want")"$'\n' \
    field "$statement" "'\n'.join(d['name'] + ' ' + str(d['digest']) for d in d['resolvedDependencies'][:2])"
distribution=$(. /etc/os-release && echo "$ID")
python=$(dpkg-query -S "$(realpath /usr/bin/python3)" | cut -d : -f 1)
for package in cmake-data:all gpgv:"$native" python3-minimal:"$native" "$python:$native"; do
    name=${package%:*} arch=${package#*:}
    version=$(dpkg-query -W -f '${Version}' "$package")
    url="pkg:deb/$distribution/$name@$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=":"))' "$version")?arch=$arch"
    echo "$url $name {'version': '$version', 'architecture': '$arch', 'presets': ['one']}"
done >"$work/want"
check "the packages of the release preset" 0 "$(cat "$work/want")"$'\n' \
    field "$statement" "'\n'.join(d['uri'] + ' ' + d['name'] + ' ' + str(d['annotations']) for d in d['resolvedDependencies'][2:])"
check "builder" 0 "https://ostrel.example.org/provenance/presets/v1 https://ostrel.example.org/provenance/make-release"$'\n' \
    field "$statement" "d['buildType'] + ' ' + s['predicate']['runDetails']['builder']['id']"

# A time given by SOURCE_DATE_EPOCH, later than the key's: the archive of that time, and
# a signature of that time.
later=$(($(date +%s) + 86400))
given=$work/given
cp -R "$release" "$given"
SOURCE_DATE_EPOCH=$later /usr/bin/python3 -B "$source/packaging/release/source_archive.py" "$checkout" \
    "$given/ostrel-9.8.7.tar.gz" || exit 1
check "a given time" 0 "" env SOURCE_DATE_EPOCH="$later" "$source/packaging/release/make-provenance" "$checkout" \
    "$given" "$work/key-2/key.asc" ""
take "$given/$envelope" "$work/taken-given"
check "a given time: the parameter" 0 "$later"$'\n' field "$work/taken-given/statement" 'd["externalParameters"]["SOURCE_DATE_EPOCH"]'
read -r signing_key _ < <(signer "$work/key-2")
made=$(signature_by "$work/key-2/ostrel.gpg" "$work/taken-given/sig" "$work/taken-given/pae")
[ "$made" = "$signing_key $later" ] || fail "a given time: the signature is by and at ${made:-none}"

# A statement changed under its signature: the key signed no such bytes.
changed=$work/changed
cp -R "$work/a-1" "$changed"
python3 -c '
import base64, json, sys
envelope = json.load(open(sys.argv[1]))
statement = json.loads(base64.b64decode(envelope["payload"]))
statement["subject"][1]["digest"]["sha256"] = "0" * 64
envelope["payload"] = base64.b64encode(json.dumps(statement, indent=2).encode() + b"\n").decode()
json.dump(envelope, open(sys.argv[1], "w"))' "$changed/$envelope"
take "$changed/$envelope" "$work/taken-changed"
[ -z "$(signature_by "$work/key-1/ostrel.gpg" "$work/taken-changed/sig" "$work/taken-changed/pae")" ] ||
    fail "a changed statement verifies"

# readme NAME FOLDER STATUS TEXT: the README's check, in FOLDER with the key's keyring,
# ends with STATUS (! for any other than 0) and says TEXT. Its download is left out.
readme() {
    local ended=0
    cp "$work/key-1/ostrel.gpg" "$2/"
    readme_block "Check how a release was built" 1 | grep -v '^curl ' | sed 's|<version>|9.8.7|g' >"$work/lines"
    run_lines "$2" || ended=$?
    if { [ "$3" = '!' ] && [ "$ended" -ne 0 ]; } || [ "$ended" = "$3" ]; then
        if grep -q -F -- "$4" "$work/log"; then
            passed=$((passed + 1))
            return
        fi
    fi
    fail "README, $1: status $ended, want $3 and \"$4\"; the lines and what they said:"
    show_lines
}
readme "the release" "$work/a-1" 0 "winget/ostrel.yaml: OK"
readme "a changed statement" "$changed" '!' "BAD signature"

# refused NAME TEXT CHANGE: make-provenance on the release after the command CHANGE
# changed it fails, says TEXT, and writes no envelope.
refused() {
    local folder=$work/refused ended=0
    rm -rf "$folder" && cp -R "$release" "$folder" && (cd "$folder" && eval "$3") || exit 1
    "$source/packaging/release/make-provenance" "$checkout" "$folder" "$work/key-2/key.asc" "" >"$work/out" \
        2>"$work/err" || ended=$?
    if [ "$ended" -eq 1 ] && [ ! -s "$work/out" ] && grep -q -F -- "$2" "$work/err" && [ ! -e "$folder/$envelope" ]; then
        passed=$((passed + 1))
    else
        fail "refused: $1: status $ended, said \"$(cat "$work/out" "$work/err")\", want 1 and \"$2\", no envelope"
    fi
}
while IFS='|' read -r name text change; do
    refused "$name" "$text" "$change"
done <<'EOF'
no source archive|holds no source archive ostrel-9.8.7.tar.gz|rm ostrel-9.8.7.tar.gz
the last commit but one's archive|ostrel-9.8.7.tar.gz is not the archive of|cp "$work/old.tar.gz" ostrel-9.8.7.tar.gz
EOF
# A release preset whose tools are not all installed here was not built here: the
# statement names neither it nor its packages.
echo no-such-package >>"$checkout/packages-one"
check "made where a preset's tools are not" 0 "" provenance "$work/c-1" "$work/key-1"
take "$work/c-1/$envelope" "$work/taken-c" || fail "no envelope where a preset's tools are not"
check "no preset that was not built here" 0 "{'presets': [], 'SOURCE_DATE_EPOCH': '$epoch'}"$'\n' \
    field "$work/taken-c/statement" 'd["externalParameters"]'
check "no packages of a preset that was not built here" 0 "2"$'\n' \
    field "$work/taken-c/statement" 'len(d["resolvedDependencies"])'
finish
