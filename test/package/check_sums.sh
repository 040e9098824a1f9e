# Usage: check_sums.sh DIR PACKAGE...
# DIR's SHA256SUMS lists exactly the PACKAGEs, and sha256sum -c accepts it.
cd "$1" || exit 1
shift
want=$(printf '%s\n' "$@" | sort)
got=$(sed 's/^[0-9a-f]\{64\}  //' SHA256SUMS | sort)
if [ "$got" != "$want" ]; then
    echo "FAIL SHA256SUMS lists:"$'\n'"$got"$'\n'"want:"$'\n'"$want"
    exit 1
fi
sha256sum --check --strict SHA256SUMS
