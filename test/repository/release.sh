# shellcheck shell=bash
# Usage: release.sh PACKAGES SOURCE URL
# packaging/release/make-release on the packages folders that make_packages.sh made in
# PACKAGES (release 1: x86-64, arm64 and Windows), from the checkout SOURCE, for the
# project's address URL: releases/VERSION holds every file of the folders and one
# SHA256SUMS over them all, signed by the key; repository/ is make-repository's tree;
# the same bytes again; an earlier release stays, a release once published is never
# rewritten, and nothing changes in OUT when a case is refused. Skipped after every other
# check when no arm64 or Windows packages could be built.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/repository/lib.sh
. "$(dirname "$0")/lib.sh"
packages=$1 source=$2 url=${3%/}
folders=("$packages/release-1")
for extra in arm64 windows; do
    [ ! -d "$packages/$extra" ] || folders+=("$packages/$extra")
done
epoch=$(git -C "$source" log -1 --format=%ct)
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
trap 'stop_agents; rm -rf "$work"' EXIT

# make OUT FOLDER...: make-release with the key, at the time it takes by itself, for
# the project's address unless make_url names another.
make() {
    env -u SOURCE_DATE_EPOCH "$source/packaging/release/make-release" --key "$packages/key/key.asc" \
        --password-file "${make_password:-$packages/key/password}" --url "${make_url:-$url}" "$@"
}

refused() {
    make "$@" 2>&1
}

# An earlier release and repository, as a publisher's copy of the site holds them.
out=$work/site
mkdir -p "$out/releases/0.9" "$out/repository"
echo "an earlier release" >"$out/releases/0.9/SHA256SUMS"
echo "an earlier repository" >"$out/repository/ostrel.asc"
check "make" 0 "" make "$out" "${folders[@]}"
version=$(find "$out/releases" -mindepth 1 -maxdepth 1 ! -name 0.9 -printf '%f\n')
published=$out/releases/$version

# The release's files: each folder's, as it has it, with one SHA256SUMS in place of theirs.
{
    for folder in "${folders[@]}"; do
        (cd "$folder" && find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.asc -printf '%P\n')
    done
} | sort -u >"$work/want"
diff <(printf '%s\n' SHA256SUMS SHA256SUMS.asc | cat - "$work/want" | sort) \
    <(cd "$published" && find . -type f -printf '%P\n' | sort) || fail "the release's files"
for folder in "${folders[@]}"; do
    while read -r name; do
        cmp -s "$folder/$name" "$published/$name" || fail "$name is not $folder's"
    done < <(cd "$folder" && find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.asc -printf '%P\n')
done
diff "$work/want" <(sed 's/^[0-9a-f]\{64\}  //' "$published/SHA256SUMS" | sort) || fail "SHA256SUMS lists"
(cd "$published" && sha256sum --check --quiet --strict SHA256SUMS) || fail "SHA256SUMS's hashes"
read -r signing_key key_time < <(signer "$packages/key")
gpg --batch --dearmor <"$out/repository/ostrel.asc" >"$work/ostrel.gpg"
made=$(signature_by "$work/ostrel.gpg" "$published/SHA256SUMS.asc" "$published/SHA256SUMS")
[ "$made" = "$signing_key $(signed_at "$epoch" "$key_time")" ] || fail "SHA256SUMS.asc: made by and at ${made:-none}"
[ "$(cat "$out/releases/0.9/SHA256SUMS")" = "an earlier release" ] || fail "the earlier release changed"

# The repository, as make-repository writes it for the release's address.
linux=()
for folder in "${folders[@]}"; do
    [ "${folder##*/}" = windows ] || linux+=("$folder")
done
env -u SOURCE_DATE_EPOCH "$source/packaging/repository/make-repository" --key "$packages/key/key.asc" \
    --password-file "$packages/key/password" --url "$url/repository" "$work/repository" "${linux[@]}" ||
    fail "make-repository"
diff -r "$work/repository" "$out/repository" >/dev/null || fail "repository/ is not make-repository's tree"
[ -z "$(find "$out" -name '.*')" ] || fail "left in OUT: $(find "$out" -name '.*')"

# The same bytes again, elsewhere and into the same OUT.
check "make again" 0 "" make "$work/again" "${folders[@]}"
diff -r "$published" "$work/again/releases/$version" >/dev/null || fail "a second release differs from the first"
cp -R "$out" "$work/before"
check "make into the same site" 0 "" make "$out" "${folders[@]}"
diff -r "$work/before" "$out" >/dev/null || fail "the same release made again changed the site"

# Each case that make-release refuses: a name, what it gives make-release, and what it says.
copy() {
    rm -rf "$work/copy"
    cp -R "$1" "$work/copy"
}
other_version() {
    copy "$packages/release-1"
    local tgz
    tgz=$(cd "$work/copy" && ls -- *.tar.gz)
    mv "$work/copy/$tgz" "$work/copy/Ostrel-0.9-${tgz#Ostrel-*-}"
    sed -i "s/  $tgz\$/  Ostrel-0.9-${tgz#Ostrel-*-}/" "$work/copy/SHA256SUMS"
    resum "$work/copy"
}
changed_file() {
    copy "$packages/release-1"
    flip_byte "$work/copy"/*.tar.gz
    resum "$work/copy"
}
unsigned_sums() {
    copy "$packages/release-1"
    rm "$work/copy/SHA256SUMS.asc"
}
manifest_hash() {
    copy "$packages/windows"
    sed -i 's/"hash": "[0-9a-f]/"hash": "x/' "$work/copy/ostrel.json"
}
tgz=$(cd "$packages/release-1" && ls -- *.tar.gz)
echo wrong >"$work/wrong"
cases="other_version|$packages/release-1 $work/copy|the folders are of different versions: 0.9 in $work/copy; $version in $packages/release-1, $work/copy
package_releases|$packages/release-1 $packages/release-2|the folders are of different package releases: 1 in $packages/release-1; 2 in $packages/release-2
rewritten|$packages/release-2|$published holds another release of $version: a published release is never rewritten
changed_file|$packages/release-1 $work/copy|two different files named $tgz: in $packages/release-1 and $work/copy
unsigned_sums|$work/copy|$work/copy has no SHA256SUMS.asc: the release is not signed"
if [ -d "$packages/windows" ]; then
    zip=$(cd "$packages/windows" && ls -- *.zip)
    cases+="
manifest_hash|$work/copy|$work/copy/ostrel.json: the hash of $zip is not the file's
other_url|$packages/windows|$packages/windows/ostrel.json names $url/releases/$version/$zip, not a file under https://elsewhere.example.org/releases/$version/"
fi
while IFS='|' read -r case given message; do
    make_url=''
    [ "$case" != other_url ] || make_url=https://elsewhere.example.org
    ! declare -F "$case" >/dev/null || "$case"
    # shellcheck disable=SC2086 # the folders are words
    check "$case refused" 1 "make-release: $message"$'\n' refused "$out" $given
    diff -r "$work/before" "$out" >/dev/null || fail "$case: the site changed"
done <<<"$cases"
make_url='' make_password=$work/wrong
check "wrong password refused" 1 "sign.sh: cannot sign with $packages/key/key.asc: Bad passphrase"$'\n' \
    refused "$work/wrong-site" "${folders[@]}"
[ ! -e "$work/wrong-site" ] || fail "a wrong password wrote $work/wrong-site"
[ -z "$(ls -A "$TMPDIR")" ] || fail "make-release leaves $(ls -A "$TMPDIR")"

finish || exit 1
for extra in arm64 windows; do
    [ -d "$packages/$extra" ] || { echo "SKIP the release's $extra part: no $extra packages (no cross compiler)"; exit 77; }
done
