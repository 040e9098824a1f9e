# shellcheck shell=bash
# Usage: tree.sh PACKAGES SOURCE
# make-repository on the packages that make_packages.sh made in PACKAGES, from the
# checkout SOURCE: the tree it writes, with the release's own packages, every date the
# last commit's and every signature the key's, made by its signing subkey and dated as
# late as the key when the key is newer than the commit; the same bytes again, and with
# the key named by its fingerprint in its keyring. What it refuses is release.sh's.
# Skipped after every other check when a release preset could not be built here, as the
# tree is then only part of the release's.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
# shellcheck source=test/repository/lib.sh
. "$(dirname "$0")/lib.sh"
packages=$1
source=$2
url=https://example.org/ostrel
# Every folder of package release 1 with Linux packages; the host's first.
host=$packages/release-1/$(cat "$packages/host")
folders=("$host")
for folder in "$packages"/release-1/*; do
    [ "$folder" = "$host" ] || ! grep -q -P '^[^\t]*\t(deb|rpm|arch)\t' "$folder/release.tsv" || folders+=("$folder")
done
# The .debs' architectures, as the suite lists them.
architectures=$(for folder in "${folders[@]}"; do
    dpkg-deb --field "$folder/$(awk -F '\t' '$2 == "deb" { print $1 }' "$folder/release.tsv")" Architecture
done | sort -u | paste -s -d ' ')
epoch=$(git -C "$source" log -1 --format=%ct)
read -r signing_key key_time < <(signer "$packages/key")
signed_at=$(signed_at "$epoch" "$key_time")
# make-repository's own temporary files, which must be gone after it.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
trap 'stop_agents; rm -rf "$work"' EXIT

# make OUT FOLDER...: make-repository with the key, at the time it takes by itself; with
# the key's file and password file unless make_key and make_password name others.
make() {
    env -u SOURCE_DATE_EPOCH "$source/packaging/repository/make-repository" --key "${make_key:-$packages/key/key.asc}" \
        --password-file "${make_password:-$packages/key/password}" --url "$url" "$@"
}

# paths NAME: where the tree has the package NAME, first, and what it adds beside it.
paths() {
    local architecture
    case $1 in
    *.deb)
        architecture=${1%.deb} architecture=${architecture##*_}
        printf '%s\n' "deb/pool/main/o/ostrel/$1" "deb/dists/stable/main/binary-$architecture/Packages" \
            "deb/dists/stable/main/binary-$architecture/Packages.gz"
        ;;
    *.rpm) echo "rpm/$1" ;;
    *.pkg.tar.zst)
        architecture=${1%.pkg.tar.zst} architecture=${architecture##*-}
        printf "arch/$architecture/%s\n" "$1" "$1.sig" ostrel.db ostrel.db.sig ostrel.files ostrel.files.sig
        ;;
    esac
}

# check_files TREE: the files it has, and each package and signature as the release has it.
check_files() {
    local folder name path
    for folder in "${folders[@]}"; do
        while read -r _ name; do
            path=$(paths "$name" | head -n 1)
            [ -z "$path" ] || cmp -s "$folder/$name" "$1/$path" || fail "$path is not the release's $name"
            [[ $name != *.pkg.tar.zst ]] || cmp -s "$folder/$name.sig" "$1/$path.sig" || fail "$path.sig is not the release's"
        done <"$folder/SHA256SUMS"
    done
    diff <({
        printf '%s\n' ostrel.asc ostrel.gpg deb/dists/stable/InRelease deb/dists/stable/Release \
            deb/dists/stable/Release.gpg rpm/ostrel.repo rpm/repodata/repomd.xml rpm/repodata/repomd.xml.asc \
            rpm/repodata/repomd.xml.key rpm/repodata/HASH-primary.xml.gz rpm/repodata/HASH-filelists.xml.gz \
            rpm/repodata/HASH-other.xml.gz
        for folder in "${folders[@]}"; do
            while read -r _ name; do paths "$name"; done <"$folder/SHA256SUMS"
        done
    } | sort -u) <(cd "$1" && find . -type f | sed 's|^\./||; s|/[0-9a-f]\{64\}-|/HASH-|' | sort) ||
        fail "the tree's files"
}

# check_signed SIGNATURE [FILE]: a good signature by the key's signing subkey, made as
# late as the last commit and the key.
check_signed() {
    local made
    made=$(signature_by "$tree/ostrel.gpg" "$@")
    [ "$made" = "$signing_key $signed_at" ] ||
        fail "${1#"$tree"/}: no good signature by $signing_key at $signed_at (${made:-none})"
}

# check_metadata TREE: the keys, the signatures, the dates, and the repository file.
check_metadata() {
    local tree=$1 want database times
    want=$(fingerprint_of "$packages/key/public.asc")
    [ "$(fingerprint_of "$tree/ostrel.asc")" = "$want" ] || fail "ostrel.asc is not the key"
    [ "$(fingerprint_of "$tree/ostrel.gpg")" = "$want" ] || fail "ostrel.gpg is not the key"
    cmp -s "$tree/ostrel.asc" "$tree/rpm/repodata/repomd.xml.key" || fail "repomd.xml.key is not ostrel.asc"
    grep -q -x "Date: $(LC_ALL=C date -u -d "@$epoch" -R)" "$tree/deb/dists/stable/Release" || fail "Release's date"
    grep -q -x "Architectures: $architectures" "$tree/deb/dists/stable/Release" || fail "Release's architectures"
    check_signed "$tree/deb/dists/stable/InRelease"
    check_signed "$tree/deb/dists/stable/Release.gpg" "$tree/deb/dists/stable/Release"
    check_signed "$tree/rpm/repodata/repomd.xml.asc" "$tree/rpm/repodata/repomd.xml"
    [ "$(grep -o -e '<revision>[0-9]*' -e '<timestamp>[0-9]*' "$tree/rpm/repodata/repomd.xml" | sed 's/.*>//' | sort -u)" = "$epoch" ] ||
        fail "repomd.xml's revision and times"
    [ "$(gzip -dc "$tree"/rpm/repodata/*-primary.xml.gz | grep -o '<time file="[0-9]*"' | sed 's/[^0-9]//g' | sort -u)" = "$epoch" ] ||
        fail "the packages' times in primary.xml"
    for database in "$tree"/arch/*/ostrel.{db,files}; do
        check_signed "$database.sig" "$database"
        times=$(/usr/bin/python3 -c 'import sys, tarfile; print(*{m.mtime for m in tarfile.open(sys.argv[1])})' "$database")
        [ "$times" = "$epoch" ] || fail "${database#"$tree"/}'s times: $times"
    done
    printf '%s\n' '[ostrel]' 'name=Ostrel' "baseurl=$url/rpm" 'enabled=1' 'gpgcheck=1' 'repo_gpgcheck=1' \
        "gpgkey=$url/ostrel.asc" | cmp -s - "$tree/rpm/ostrel.repo" || fail "ostrel.repo"
}

check "make" 0 "" make "$work/tree" "${folders[@]}"
check_files "$work/tree"
check_metadata "$work/tree"
check "make again" 0 "" make "$work/again" "${folders[@]}"
diff -r "$work/tree" "$work/again" >/dev/null || fail "a second tree differs from the first"
cp -R "$packages/key/gnupg" "$work/gnupg-keyring"
GNUPGHOME=$work/gnupg-keyring make_key=$(cat "$packages/key/fingerprint") \
    check "make by fingerprint" 0 "" make "$work/by-fingerprint" "${folders[@]}"
diff -r "$work/tree" "$work/by-fingerprint" >/dev/null || fail "the tree by fingerprint differs from the first"
[ -z "$(ls -A "$TMPDIR")" ] || fail "make-repository leaves $(ls -A "$TMPDIR")"

finish || exit 1
[ ! -s "$packages/unbuilt" ] || { echo "SKIP the tree's part of $(cat "$packages/unbuilt"): not built here (no cross compiler)"; exit 77; }
