# shellcheck shell=bash
# Sourced by make-repository and make-release, which have their checkout in $here, the
# OpenPGP key and its password file in $key and $password_file, and a folder of their
# own in $work, whose keyring.gpg and rpmdb hold the release key's public part
# (take_key).

# die MESSAGE: the script stops with MESSAGE, after its own name.
die() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# take_epoch: epoch, the time that dates what the script makes: SOURCE_DATE_EPOCH, by
# default the last commit's time.
take_epoch() {
    epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null)} ||
        die "no SOURCE_DATE_EPOCH, and $here is no git checkout to take the last commit's time from"
    [[ $epoch =~ ^[0-9]+$ ]] || die "SOURCE_DATE_EPOCH is no time: $epoch"
}

# sign KIND FILE: sign.sh's signature of FILE with the key, as SOURCE_DATE_EPOCH or the
# key's time dates it, so that it is the same bytes each time.
# shellcheck disable=SC2154  # key and password_file are the sourcing script's
sign() {
    SOURCE_DATE_EPOCH=$epoch bash "$(dirname "${BASH_SOURCE[0]}")/../openpgp/sign.sh" "$1" "$key" "$password_file" "$2"
}

# take_key KEY PASSWORD_FILE PUBLIC: the public part of the OpenPGP key KEY (a secret-key
# file or a fingerprint, as sign.sh takes them) in PUBLIC, armoured, and in the keyrings
# that take checks signatures with.
# shellcheck disable=SC2154  # work is the sourcing script's
take_key() {
    bash "$(dirname "${BASH_SOURCE[0]}")/../openpgp/sign.sh" public "$1" "$2" "$3"
    mkdir -m 0700 "$work/gnupg"
    gpg --homedir "$work/gnupg" --batch --quiet --dearmor <"$3" >"$work/keyring.gpg"
    rpmkeys --dbpath "$work/rpmdb" --import "$3"
}

# verify SIGNATURE FILE NAME: a good signature of FILE by the key, and by no other; NAME
# is what FILE is called where it came from.
verify() {
    gpgv --homedir "$work/gnupg" --quiet --keyring "$work/keyring.gpg" "$1" "$2" 2>/dev/null ||
        die "$3: no good signature by the key"
}

# take FOLDER INTO: copies a release's packages folder into INTO, and checks the copies,
# so that what is checked is what is used: every file that SHA256SUMS lists against it,
# SHA256SUMS against SHA256SUMS.asc, each detached .sig and each RPM's own signature
# against the key. Beside them a folder holds only the manifests: nothing else vouches
# for a file.
take() {
    local folder=$1 into=$2 name
    local -a names
    mkdir "$into"
    [ -f "$folder/SHA256SUMS" ] || die "$folder has no SHA256SUMS"
    [ -f "$folder/SHA256SUMS.asc" ] || die "$folder has no SHA256SUMS.asc: the release is not signed"
    cp "$folder/SHA256SUMS" "$into/"
    verify "$folder/SHA256SUMS.asc" "$into/SHA256SUMS" "$folder/SHA256SUMS"
    while read -r _ name; do
        case $name in */*) die "$folder/SHA256SUMS names $name outside its folder" ;; esac
        cp "$folder/$name" "$into/"
    done <"$into/SHA256SUMS"
    (cd "$into" && sha256sum --check --quiet --strict SHA256SUMS >/dev/null 2>&1) ||
        die "$folder: packages differ from SHA256SUMS"
    mapfile -t names < <(cd "$folder" && find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.asc -printf '%P\n' | sort)
    for name in "${names[@]}"; do
        [ ! -e "$into/$name" ] || continue
        case $name in
        *.sig) [ -e "$into/${name%.sig}" ] || die "$folder/$name signs no file that SHA256SUMS lists" ;;
        ostrel.json | winget/*.yaml) ;;
        *) die "$folder/$name: in no SHA256SUMS" ;;
        esac
        mkdir -p "$(dirname "$into/$name")"
        cp "$folder/$name" "$into/$name"
    done
    while read -r _ name; do
        [[ $name != *.pkg.tar.zst ]] || [ -e "$into/$name.sig" ] || die "$folder/$name has no signature"
    done <"$into/SHA256SUMS"
    for name in "$into"/*.sig; do
        [ ! -e "$name" ] || verify "$name" "${name%.sig}" "$folder/$(basename "${name%.sig}")"
    done
    for name in "$into"/*.rpm; do
        [ ! -e "$name" ] || rpmkeys --dbpath "$work/rpmdb" --checksig "$name" | grep -q ': digests signatures OK$' ||
            die "$folder/${name##*/}: not signed by the key"
    done
}
