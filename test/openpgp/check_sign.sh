# shellcheck shell=bash
# Usage: check_sign.sh FILE
# packaging/openpgp/sign.sh, with throwaway keys of both kinds that a packager may have
# (Ed25519 with a password, RSA without), on copies of FILE: each kind of signature, and
# the signed RPM when FILE is one, is the same bytes when made again, is dated
# SOURCE_DATE_EPOCH and verifies against the public key alone; a wrong password signs
# nothing; and no gpg home is left after.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
sign=$(dirname "$0")/../../packaging/openpgp/sign.sh
file=$1
epoch=1797552000
export GNUPGHOME=$work/gnupg TMPDIR=$work/tmp
mkdir -m 0700 "$GNUPGHOME" "$TMPDIR"
trap 'gpgconf --kill gpg-agent; rm -rf "$work"' EXIT

# sign_twice DIR KIND PASSWORD_FILE: signs two copies of FILE in DIR, first and second,
# as KIND, with DIR's key; succeeds when both signatures (or signed RPMs) are the same.
sign_twice() {
    local copy suffix=${2/detached/.sig}
    suffix=${suffix/armored/.asc}
    suffix=${suffix/rpm/}
    for copy in first second; do
        cp "$file" "$1/$copy" && bash "$sign" "$2" "$1/key.asc" "$3" "$epoch" "$1/$copy" 2>/dev/null || return 1
    done
    cmp "$1/first$suffix" "$1/second$suffix"
}

# the_time SIGNATURE: the creation time that gpg reads in it.
the_time() {
    gpg --batch --list-packets "$1" 2>/dev/null | sed -n 's/^.* created \([0-9]*\),.*$/\1/p'
}

# hushed COMMAND...: COMMAND, what it says on stderr aside.
hushed() {
    "$@" 2>/dev/null
}

verify() {
    gpgv --keyring "$1" "$2" "$3" 2>/dev/null
}

for case in "ed25519" "rsa3072 --no-password"; do
    read -r algorithm protection <<<"$case"
    dir=$work/$algorithm
    mkdir "$dir"
    if ! bash "$(dirname "$0")/make_key.sh" "$dir" "$algorithm" $protection; then
        echo "FAIL $algorithm: no key to sign with"
        failed=$((failed + 1))
        continue
    fi
    gpg --batch --dearmor <"$dir/public.asc" >"$dir/public.gpg"
    password=$([ -z "$protection" ] && echo "$dir/password")
    for kind in detached:.sig armored:.asc; do
        check "$algorithm ${kind%:*}: the same again" 0 "" sign_twice "$dir" "${kind%:*}" "$password"
        check "$algorithm ${kind%:*}: verifies" 0 "" verify "$dir/public.gpg" "$dir/first${kind#*:}" "$dir/first"
        check "$algorithm ${kind%:*}: dated" 0 "$epoch"$'\n' the_time "$dir/first${kind#*:}"
    done
    [[ $file == *.rpm ]] || continue
    check "$algorithm RPM: the same again" 0 "" sign_twice "$dir" rpm "$password"
    rpm --dbpath "$dir/rpmdb" --import "$dir/public.asc"
    check "$algorithm RPM: verifies" 0 "$dir/first: digests signatures OK"$'\n' rpm --dbpath "$dir/rpmdb" -K "$dir/first"
done

# The wrong password is tried on the Ed25519 key, the one with a password.
[ -e "$work/ed25519/key.asc" ] || { finish; exit; }
echo wrong >"$work/wrong"
cp "$file" "$work/file"
check "wrong password: fails" 1 "" hushed bash "$sign" detached "$work/ed25519/key.asc" "$work/wrong" "$epoch" "$work/file"
[ ! -e "$work/file.sig" ] || { echo "FAIL a wrong password signs"; failed=$((failed + 1)); }
check "no gpg home left" 0 "" find "$TMPDIR" -mindepth 1
finish
