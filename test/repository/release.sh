# shellcheck shell=bash
# Usage: release.sh PACKAGES SOURCE URL SCHEMA_DIR
# packaging/release/make-release on the packages folders that make_packages.sh made in
# PACKAGES (package release 1 of every release preset), from the checkout SOURCE, for the
# project's address URL: releases/VERSION holds every file of the folders, their
# manifests joined into one set that names every processor's ZIP and MSI (valid by the
# published schemas in SCHEMA_DIR, where it exists), one release table of them and one
# SHA256SUMS over them all, signed by the key, with the source archive of the last commit
# and its armoured signature, and the provenance, signed over the PAE that this test
# makes, whose subjects are every file but SHA256SUMS and its signature; repository/ is
# make-repository's tree, which make-repository makes of the release folder too; the
# same bytes again; an earlier release stays, a release once published is never
# rewritten; each case that make-release or make-repository refuses, with what it says,
# when nothing is written; and package release 2 published beside release 1, in
# releases/VERSION-2, with the repository its own. Skipped when a release preset could
# not be built here: the provenance names every release preset's packages, so
# make-release makes no release where they are not all installed.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/repository/lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=test/release/envelope.sh
. "$(dirname "$0")/../release/envelope.sh"
packages=$1 source=$2 url=${3%/} schemas=$4
folders=("$packages"/release-1/*)
# The folders of the preset whose packages this machine installs, at package releases 1
# and 2; and the first folder that holds Scoop's manifest, where one was built.
first=$packages/release-1/$(cat "$packages/host")
later=$packages/release-2/$(cat "$packages/host")
with_manifests=$(grep -l -P '^[^\t]*\tscoop\t' "${folders[@]/%//release.tsv}" | sed -n '1s|/release.tsv$||p' || true)
epoch=$(git -C "$source" log -1 --format=%ct)
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
trap 'stop_agents; rm -rf "$work"' EXIT
if [ -s "$packages/unbuilt" ]; then
    echo "SKIP make-release: the release's checks want every release preset's packages, and these have no tools here: $(cat "$packages/unbuilt")"
    exit 77
fi

# run TOOL OUT FOLDER...: make-release or make-repository with the key, at the time it
# takes by itself; the key's file, its password file and the project's address (the
# repository's under it) unless make_key, make_password and make_url name others.
run() {
    local tool=$source/packaging/release/make-release address=${make_url:-$url}
    if [ "$1" = make-repository ]; then
        tool=$source/packaging/repository/make-repository address+=/repository
    fi
    shift
    env -u SOURCE_DATE_EPOCH "$tool" --key "${make_key:-$packages/key/key.asc}" \
        --password-file "${make_password:-$packages/key/password}" --url "$address" "$@"
}
make() {
    run make-release "$@"
}
refused() {
    run "$@" 2>&1
}

# An earlier release and repository, as a publisher's copy of the site holds them.
out=$work/site
mkdir -p "$out/releases/0.9" "$out/repository"
echo "an earlier release" >"$out/releases/0.9/SHA256SUMS"
echo "an earlier repository" >"$out/repository/ostrel.asc"
check "make" 0 "" make "$out" "${folders[@]}"
version=$(find "$out/releases" -mindepth 1 -maxdepth 1 ! -name 0.9 -printf '%f\n')
published=$out/releases/$version

# The release's files: each folder's, as it has it, but its manifests, which the release
# joins into one set for every processor, with one release table and one SHA256SUMS,
# which lists every other file, in place of theirs; and the source archive, its
# signature and the provenance, which SHA256SUMS lists too.
archive=ostrel-$version.tar.gz envelope=ostrel-$version.intoto.jsonl
summed=(release.tsv "$archive" "$archive.asc" "$envelope")
own=("${summed[@]}" SHA256SUMS SHA256SUMS.asc)
# manifests FOLDER: the manifests in FOLDER, by its release table.
manifests() {
    awk -F '\t' '$2 == "scoop" || $2 == "winget" { print $1 }' "$1/release.tsv"
}
theirs() {
    (cd "$1" && find . -type f ! -name release.tsv ! -name SHA256SUMS ! -name SHA256SUMS.asc -printf '%P\n') |
        grep -v -x -F -f <(manifests "$1"; echo SHA256SUMS)
}
for folder in "${folders[@]}"; do theirs "$folder"; done | sort -u >"$work/want"
for folder in "${folders[@]}"; do manifests "$folder"; done | sort -u >"$work/manifests"
diff <(printf '%s\n' "${own[@]}" | cat - "$work/want" "$work/manifests" | sort) \
    <(cd "$published" && find . -type f -printf '%P\n' | sort) || fail "the release's files"
for folder in "${folders[@]}"; do
    while read -r name; do
        cmp -s "$folder/$name" "$published/$name" || fail "$name is not $folder's"
    done < <(theirs "$folder")
done
diff <(printf '%s\n' "${summed[@]}" | cat - "$work/want" "$work/manifests" | sort) \
    <(sed 's/^[0-9a-f]\{64\}  //' "$published/SHA256SUMS" | sort) || fail "SHA256SUMS lists"
# The release's table: each folder's rows of their files but the manifests, and its own,
# the manifests among them.
for folder in "${folders[@]}"; do
    awk -F '\t' 'NR > 1 && $1 != "release.tsv" && $1 !~ /^SHA256SUMS/ && $2 != "scoop" && $2 != "winget"' \
        "$folder/release.tsv"
done | sort -u >"$work/rows"
for folder in "${folders[@]}"; do
    awk -F '\t' -v OFS='\t' '$2 == "scoop" || $2 == "winget" { print $1, $2, "release", "*", "-", "none", "yes" }' \
        "$folder/release.tsv"
done | sort -u >"$work/manifest_rows"
printf '%s\t%s\trelease\t*\t%s\t%s\t%s\n' >"$work/own_rows" \
    release.tsv table - none yes "$archive" source - armored yes "$archive.asc" signature "$archive" none yes \
    "$envelope" provenance - none yes SHA256SUMS sums - armored no SHA256SUMS.asc signature SHA256SUMS none no
diff <(cat "$work/own_rows" "$work/manifest_rows" | sed "s/\$/\t$version\t1/" | cat - "$work/rows" | sort) \
    <(sed 1d "$published/release.tsv" | sort) || fail "the release's table"
# The release's manifests name every Windows folder's ZIP and MSI, and nothing else, each
# at its address under the release's with its hash; they are valid by the published
# schemas, where there are any.
for folder in "${folders[@]}"; do
    awk -F '\t' '$2 == "zip" || $2 == "msi" { print $1 }' "$folder/release.tsv"
done | sort >"$work/installers"
if [ -s "$work/manifests" ]; then
    mapfile -t manifest_names <"$work/manifests"
    PYTHONPATH=$source/packaging/release /usr/bin/python3 -B -c '
import sys
from manifest_files import named
for _, address, sha256 in named(sys.argv[1], [(n, "scoop" if n.endswith(".json") else "winget") for n in sys.argv[2:]]):
    print(address, sha256)' "$published" "${manifest_names[@]}" | sort -u >"$work/named"
    while read -r name; do
        echo "$url/releases/$version/$name $(sha256sum <"$published/$name" | cut -d ' ' -f 1)"
    done <"$work/installers" | sort >"$work/want_named"
    diff "$work/want_named" "$work/named" || fail "the release's manifests name (> named, < wanted)"
    if [ -d "$schemas" ]; then
        PYTHONPATH=$source/packaging/release /usr/bin/python3 -B "$source/test/package/check_manifests.py" schemas \
            --dir="$published" --winget-id="$(basename "$(grep -m 1 installer "$work/manifests")" .installer.yaml)" \
            --schema-dir="$schemas" || fail "the release's manifests, by the published schemas"
    fi
fi
(cd "$published" && sha256sum --check --quiet --strict SHA256SUMS) || fail "SHA256SUMS's hashes"
read -r signing_key key_time < <(signer "$packages/key")
gpg --batch --dearmor <"$out/repository/ostrel.asc" >"$work/ostrel.gpg"
made=$(signature_by "$work/ostrel.gpg" "$published/SHA256SUMS.asc" "$published/SHA256SUMS")
[ "$made" = "$signing_key $(signed_at "$epoch" "$key_time")" ] || fail "SHA256SUMS.asc: made by and at ${made:-none}"
# The source archive is the last commit's, at the time that make-release takes, and signed
# by the key then; the provenance's signature is the key's over the PAE of its statement,
# whose subjects are every file of the release but SHA256SUMS, its signature and itself.
env -u SOURCE_DATE_EPOCH /usr/bin/python3 -B "$source/packaging/release/source_archive.py" "$source" "$work/archive"
cmp -s "$work/archive" "$published/$archive" || fail "$archive is not the last commit's archive"
made=$(signature_by "$work/ostrel.gpg" "$published/$archive.asc" "$published/$archive")
[ "$made" = "$signing_key $(signed_at "$epoch" "$key_time")" ] || fail "$archive.asc: made by and at ${made:-none}"
take "$published/$envelope" "$work/envelope" || fail "$envelope: no envelope"
made=$(signature_by "$work/ostrel.gpg" "$work/envelope/sig" "$work/envelope/pae")
[ "$made" = "$signing_key $(signed_at "$epoch" "$key_time")" ] || fail "$envelope: signed by and at ${made:-none}"
diff <(grep -v -F -e "  $envelope" "$published/SHA256SUMS") <(python3 -c '
import json, sys
for s in json.load(open(sys.argv[1]))["subject"]:
    print(s["digest"]["sha256"] + "  " + s["name"])' "$work/envelope/statement") || fail "$envelope: its subjects"
[ "$(cat "$out/releases/0.9/SHA256SUMS")" = "an earlier release" ] || fail "the earlier release changed"

# The repository, as make-repository writes it for the release's address.
linux=()
for folder in "${folders[@]}"; do
    ! grep -q -P '^[^\t]*\t(deb|rpm|arch)\t' "$folder/release.tsv" || linux+=("$folder")
done
run make-repository "$work/repository" "${linux[@]}" || fail "make-repository"
diff -r "$work/repository" "$out/repository" >/dev/null || fail "repository/ is not make-repository's tree"
# The release as make-release writes it is a packages folder that the tools take too.
run make-repository "$work/repository-of-release" "$published" || fail "make-repository on the release"
diff -r "$work/repository" "$work/repository-of-release" >/dev/null || fail "the release's repository differs"
[ -z "$(find "$out" -name '.*')" ] || fail "left in OUT: $(find "$out" -name '.*')"

# The same bytes again, elsewhere and into the same OUT.
check "make again" 0 "" make "$work/again" "${folders[@]}"
diff -r "$published" "$work/again/releases/$version" >/dev/null || fail "a second release differs from the first"
cp -R "$out" "$work/before"
check "make into the same site" 0 "" make "$out" "${folders[@]}"
diff -r "$work/before" "$out" >/dev/null || fail "the same release made again changed the site"

# Each case that make-release or make-repository refuses (the check of each folder they
# are given is both tools'): its name, the tool, what it gives the tool after OUT, and the whole
# line that the tool says; a function of the case's name, where there is one, makes its
# input first, from a copy of a folder in $work/copy, and may name another key or
# password. Nothing is written: make-release's OUT is the site, which stays as it was,
# and make-repository's is $work/out-CASE, which stays absent.
copy() {
    rm -rf "$work/copy"
    cp -R "$1" "$work/copy"
}
# drop NAME...: the copy without NAMEs, in its folder, its SHA256SUMS and its release table.
drop() {
    local name
    for name in "$@"; do
        rm "$work/copy/$name"
        awk -v name="$name" '$2 != name' "$work/copy/SHA256SUMS" >"$work/sums"
        mv "$work/sums" "$work/copy/SHA256SUMS"
        awk -F '\t' -v name="$name" '$1 != name' "$work/copy/release.tsv" >"$work/table"
        mv "$work/table" "$work/copy/release.tsv"
    done
    resum "$work/copy"
}
# row NAME COLUMNS...: the copy's release table with a row for NAME, of COLUMNS after its
# name and before the version and package release.
row() {
    printf '%s' "$(IFS=$'\t' && echo "$*")" >>"$work/copy/release.tsv"
    printf '\t%s\t1\n' "$version" >>"$work/copy/release.tsv"
}
checkout_version() {
    copy "$first"
    awk -F '\t' -v OFS='\t' 'NR > 1 { $8 = "0.9" } 1' "$work/copy/release.tsv" >"$work/table"
    mv "$work/table" "$work/copy/release.tsv"
    resum "$work/copy"
}
other_version() {
    copy "$first"
    awk -F '\t' -v OFS='\t' -v name="$tgz" '$1 == name { $8 = "0.9" } 1' "$work/copy/release.tsv" >"$work/table"
    mv "$work/table" "$work/copy/release.tsv"
    resum "$work/copy"
}
changed_file() {
    copy "$first"
    flip_byte "$work/copy/$tgz"
    resum "$work/copy"
}
unsigned_sums() {
    copy "$first"
    rm "$work/copy/SHA256SUMS.asc"
}
rewritten() {
    changed_file
}
changed_package() {
    copy "$first"
    flip_byte "$work/copy/$deb"
}
changed_package_unsigned_sums() {
    changed_file
    rm "$work/copy/SHA256SUMS.asc"
}
sums_by_another_key() {
    copy "$first"
    gpg_with "$packages/other-key" --armor --detach-sign --output "$work/copy/SHA256SUMS.asc" "$work/copy/SHA256SUMS"
}
unsigned_rpm() {
    copy "$first"
    rpmsign --delsign "$work/copy/$rpm" >/dev/null && resum "$work/copy"
}
arch_package_by_another_key() {
    copy "$first"
    gpg_with "$packages/other-key" --detach-sign --output "$work/copy/$arch_package.sig" "$work/copy/$arch_package"
    resum "$work/copy"
}
arch_package_unsigned() {
    copy "$first"
    drop "$arch_package.sig"
}
outside_folder() {
    copy "$first"
    sed -i "s|  $tgz\$|  ../copy/$tgz|" "$work/copy/SHA256SUMS"
    resum "$work/copy"
}
absolute_path() {
    copy "$first"
    sed -i "s|  $tgz\$|  $work/copy/$tgz|" "$work/copy/SHA256SUMS"
    resum "$work/copy"
}
no_table() {
    copy "$first"
    rm "$work/copy/release.tsv"
    sed -i '/  release\.tsv$/d' "$work/copy/SHA256SUMS"
    resum "$work/copy"
}
not_a_table() {
    copy "$first"
    sed -i 1d "$work/copy/release.tsv"
    resum "$work/copy"
}
table_names_unlisted() {
    copy "$first"
    row notes.txt text tgz TGZ - none yes
    resum "$work/copy"
}
listed_file_missing() {
    copy "$first"
    rm "$work/copy/$tgz"
}
not_sums() {
    copy "$first"
    echo "not a file's hash and name" >>"$work/copy/SHA256SUMS"
    gpg_with "$packages/key" --armor --detach-sign --output "$work/copy/SHA256SUMS.asc" "$work/copy/SHA256SUMS"
}
unlisted_file() {
    copy "$first"
    echo "a file" >"$work/copy/notes"
}
# signature_row NAME SIGNED: the copy with NAME, a signature of SIGNED, in its table and
# its SHA256SUMS.
signature_row() {
    copy "$first"
    cp "$work/copy/$arch_package.sig" "$work/copy/$1"
    row "$1" signature openpgp TGZ "$2" none yes
    (cd "$work/copy" && sha256sum "$1") >>"$work/copy/SHA256SUMS"
    resum "$work/copy"
}
stray_signature() {
    signature_row notes.sig notes
}
signature_of_unsigned() {
    signature_row "$tgz.sig" "$tgz"
}
not_a_package() {
    copy "$first"
    echo "a file" >"$work/copy/notes"
    (cd "$work/copy" && sha256sum notes) >>"$work/copy/SHA256SUMS"
    resum "$work/copy"
}
no_linux_packages() {
    copy "$first"
    drop "$deb" "$rpm" "$arch_package" "$arch_package.sig"
}
no_deb() {
    copy "$first"
    drop "$deb"
}
no_rpm() {
    copy "$first"
    drop "$rpm"
}
no_arch_package() {
    copy "$first"
    drop "$arch_package" "$arch_package.sig"
}
into_a_tree() {
    rm -rf "$work/out-into_a_tree"
    mkdir "$work/out-into_a_tree"
    echo "a file" >"$work/out-into_a_tree/notes"
}
wrong_password() {
    make_password=$work/wrong
}
missing_key() {
    make_key=$missing
}
manifest_hash() {
    copy "$with_manifests"
    sed -i 's/"hash": "[0-9a-f]/"hash": "x/' "$work/copy/ostrel.json"
    resum "$work/copy"
}
manifest_file_missing() {
    copy "$with_manifests"
    drop "$zip"
}
other_url() {
    make_url=https://elsewhere.example.org
}
# named FOLDER KIND: the name of the file of KIND in FOLDER, as its release table says.
named() {
    awk -F '\t' -v kind="$2" '$2 == kind { print $1 }' "$1/release.tsv"
}
tgz=$(named "$first" tgz)
deb=$(named "$first" deb)
rpm=$(named "$first" rpm)
arch_package=$(named "$first" arch)
missing=$(fingerprint_of "$packages/other-key/public.asc")
echo wrong >"$work/wrong"
cp -R "$packages/key/gnupg" "$work/gnupg-keyring"
cases="other_version|make-release|$first $work/copy|make-release: the folders are of different versions: 0.9 in $work/copy; $version in $first, $work/copy
checkout_version|make-release|$work/copy|make-release: the folders are of version 0.9, $source's last commit of $version
package_releases|make-release|$first $later|make-release: the folders are of different package releases: 1 in $first; 2 in $later
rewritten|make-release|$work/copy|make-release: $published holds another release of $version: a published release is never rewritten
changed_file|make-release|$first $work/copy|make-release: two different files named $tgz: in $first and $work/copy
unsigned_sums|make-release|$work/copy|make-release: $work/copy has no SHA256SUMS.asc: the release is not signed
not_a_package|make-release|$work/copy|make-release: $work/copy/notes: not a package of Ostrel's
no_linux_packages|make-release|$work/copy|make-release: the folders hold no Linux packages for the repository
no_deb|make-release|$work/copy|make-repository: the folders lack a .deb, an RPM or an Arch package
wrong_password|make-release|${folders[*]}|sign.sh: cannot sign with $packages/key/key.asc: Bad passphrase
changed_package|make-repository|$work/copy|make-repository: $work/copy: packages differ from SHA256SUMS
changed_package_unsigned_sums|make-repository|$work/copy|make-repository: $work/copy has no SHA256SUMS.asc: the release is not signed
sums_by_another_key|make-repository|$work/copy|make-repository: $work/copy/SHA256SUMS: no good signature by the key
unsigned_rpm|make-repository|$work/copy|make-repository: $work/copy/$rpm: not signed by the key
arch_package_by_another_key|make-repository|$work/copy|make-repository: $work/copy/$arch_package: no good signature by the key
arch_package_unsigned|make-repository|$work/copy|make-repository: $work/copy/$arch_package has no signature
outside_folder|make-repository|$work/copy|make-repository: $work/copy/SHA256SUMS names ../copy/$tgz outside its folder
absolute_path|make-repository|$work/copy|make-repository: $work/copy/SHA256SUMS names $work/copy/$tgz outside its folder
no_table|make-repository|$work/copy|make-repository: $work/copy/SHA256SUMS lists no release.tsv, which says what the files are
not_a_table|make-repository|$work/copy|make-repository: $work/copy/release.tsv is no release table, whose columns are name kind format generator after signature summed version release
table_names_unlisted|make-repository|$work/copy|make-repository: $work/copy/release.tsv names notes.txt, which SHA256SUMS does not list
listed_file_missing|make-repository|$work/copy|make-repository: $work/copy/SHA256SUMS names $tgz, which the folder has not
not_sums|make-repository|$work/copy|make-repository: $work/copy: packages differ from SHA256SUMS
unlisted_file|make-repository|$work/copy|make-repository: $work/copy/notes: in no SHA256SUMS
stray_signature|make-repository|$work/copy|make-repository: $work/copy/notes.sig signs no file that SHA256SUMS lists
signature_of_unsigned|make-repository|$work/copy|make-repository: $work/copy/$tgz.sig signs no file that SHA256SUMS lists
no_deb|make-repository|$work/copy|make-repository: the folders lack a .deb, an RPM or an Arch package
no_rpm|make-repository|$work/copy|make-repository: the folders lack a .deb, an RPM or an Arch package
no_arch_package|make-repository|$work/copy|make-repository: the folders lack a .deb, an RPM or an Arch package
into_a_tree|make-repository|$first|make-repository: $work/out-into_a_tree is not empty
wrong_password|make-repository|$first|sign.sh: cannot sign with $packages/key/key.asc: Bad passphrase
missing_key|make-repository|$first|sign.sh: cannot sign with $missing: error reading key: No public key"
if [ -n "$with_manifests" ]; then
    zip=$(named "$with_manifests" zip)
    cases+="
manifest_hash|make-release|$work/copy|make-release: $work/copy/ostrel.json: the hash of $zip is not the file's
manifest_file_missing|make-release|$first $work/copy|make-release: $work/copy/ostrel.json names $zip, which the release has not
other_url|make-release|$first $with_manifests|make-release: $with_manifests/ostrel.json names $url/releases/$version/$zip, not a file under https://elsewhere.example.org/releases/$version/"
fi
while IFS='|' read -r case tool given message; do
    make_url='' make_key='' make_password=''
    ! declare -F "$case" >/dev/null || "$case"
    target=$out
    [ "$tool" = make-release ] || target=$work/out-$case
    # shellcheck disable=SC2086 # the folders are words
    GNUPGHOME=$work/gnupg-keyring check "$tool: $case refused" 1 "$message"$'\n' refused "$tool" "$target" $given
    diff -r "$work/before" "$out" >/dev/null || fail "$tool: $case: the site changed"
    if [ "$case" = into_a_tree ]; then
        [ "$(ls -A "$target")" = notes ] || fail "$tool: $case: $target changed"
    elif [ "$tool" = make-repository ]; then
        [ ! -e "$target" ] || fail "$tool: $case: it wrote $target"
    fi
done <<<"$cases"
[ -z "$(ls -A "$TMPDIR")" ] || fail "the tools leave $(ls -A "$TMPDIR")"

# Package release 2 of the version, published beside release 1, which stays as it was:
# every file of its folder in releases/VERSION-2, with its own archive, the same bytes as
# release 1's when made of the same commit, and its own provenance; its table's rows all
# of release 2, and the repository its own.
check "make package release 2" 0 "" make "$out" "$later"
second=$out/releases/$version-2
for folder in 0.9 "$version"; do
    diff -r "$work/before/releases/$folder" "$out/releases/$folder" >/dev/null || fail "release 2 changed releases/$folder"
done
diff <(printf '%s\n' "${own[@]}" | cat - <(theirs "$later") | sort) \
    <(cd "$second" && find . -type f -printf '%P\n' | sort) || fail "release 2's files"
while read -r name; do
    cmp -s "$later/$name" "$second/$name" || fail "$name is not release 2's"
done < <(theirs "$later")
cmp -s "$published/$archive" "$second/$archive" || fail "release 2's archive is not release 1's"
take "$second/$envelope" "$work/envelope-2" || fail "release 2's provenance: no envelope"
[ -n "$(signature_by "$work/ostrel.gpg" "$work/envelope-2/sig" "$work/envelope-2/pae")" ] ||
    fail "release 2's provenance: no good signature"
grep -q -F "\"$tgz\"" "$work/envelope-2/statement" || fail "release 2's provenance names no $tgz"
[ -z "$(awk -F '\t' 'NR > 1 && $9 != 2' "$second/release.tsv")" ] || fail "release 2's table names another release"
(cd "$second" && sha256sum --check --quiet --strict SHA256SUMS) || fail "release 2's SHA256SUMS"
run make-repository "$work/repository-2" "$later" || fail "make-repository of release 2"
diff -r "$work/repository-2" "$out/repository" >/dev/null || fail "repository/ is not release 2's"

finish
