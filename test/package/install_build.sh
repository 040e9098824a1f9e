# shellcheck shell=bash
# Usage: install_build.sh SOURCE
# The README's installs of a build by hand, on a build tree of SOURCE made here: after
# `sudo cmake --install`, which leaves its list of what it installed,
# install_manifest.txt, root's, the tree's owner installs too with `cmake --install
# --prefix ~/.local`, and the list is then the owner's. Run by root, root's list stands
# as another user's file, and the owner's install has none of root's powers; run by an
# ordinary user, the list is a link to a file of root's. Neither can be written nor made
# writable by the owner.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
source=$1
build=$work/build
home=$work/home
manifest=$build/install_manifest.txt

owner=()
if [ "$(id -u)" -eq 0 ]; then
    # shellcheck disable=SC2054  # setpriv takes the securebits as one comma-separated list
    owner=(setpriv --bounding-set=-all --inh-caps=-all --securebits=+noroot,+noroot_locked)
    "${owner[@]}" true 2>/dev/null || { echo "skipped: root here cannot give up its powers (setpriv)"; exit 77; }
fi
{ cmake -S "$source" -B "$build" -G Ninja -DBUILD_TESTING=OFF && cmake --build "$build" --target ostrel; } \
    >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }

# install_into PREFIX COMMAND...: cmake --install of the tree into PREFIX, run by COMMAND,
# without its report of each file.
install_into() {
    local prefix=$1
    shift
    "$@" cmake --install "$build" --prefix "$prefix" >/dev/null
}

# The install by root, into a throwaway root in place of /usr/local.
check "install by root" 0 "" install_into /usr/local env DESTDIR="$work/root"
if [ ${#owner[@]} -gt 0 ]; then
    chown 65534:65534 "$manifest" 2>/dev/null || { echo "skipped: no other user to own a file here"; exit 77; }
else
    ln -sf /etc/passwd "$manifest"
fi
check "install by the owner" 0 "" install_into "$home/.local" "${owner[@]}"
check "what the owner installed" 0 "$(printf '%s\n' "$home/.local/bin/ostrel" "$home/.local/share/man/man1/ostrel.1" \
    "$home/.local/share/doc/Ostrel/README.md" "$home/.local/share/doc/Ostrel/LICENSE")" cat "$manifest"
finish
