# shellcheck shell=bash
# Usage: check_sums.sh DIR PACKAGE... [-- OTHER...]
# DIR holds exactly what a release publishes: SHA256SUMS, the PACKAGEs it lists, which
# sha256sum -c accepts, and the OTHER files (paths within DIR) beside them.
cd "$1" || exit 1
shift
packages=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do packages+=("$1") && shift; done
[ $# -gt 0 ] && shift
others=("$@")
want=$(printf '%s\n' "${packages[@]}" | sort)
got=$(sed 's/^[0-9a-f]\{64\}  //' SHA256SUMS | sort)
if [ "$got" != "$want" ]; then
    echo "FAIL SHA256SUMS lists:"$'\n'"$got"$'\n'"want:"$'\n'"$want"
    exit 1
fi
want=$(printf '%s\n' SHA256SUMS "${packages[@]}" "${others[@]}" | sort)
got=$(find . -type f -printf '%P\n' | sort)
if [ "$got" != "$want" ]; then
    echo "FAIL the folder holds:"$'\n'"$got"$'\n'"want:"$'\n'"$want"
    exit 1
fi
sha256sum --check --strict SHA256SUMS
