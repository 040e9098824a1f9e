# shellcheck shell=bash
# Usage: check_sums.sh DIR TABLE
# DIR holds exactly what the release table TABLE lists, subfolders included, TABLE
# itself among them; its SHA256SUMS lists exactly the files that TABLE has it list, as
# sha256sum -c accepts them.
cd "$1" || exit 1
table=$2
# column NAME [VALUE]: the names of TABLE's rows, or of those whose column NAME holds VALUE.
column() {
    awk -F '\t' -v column="$1" -v value="${2-}" '
        NR == 1 { for (i = 1; i <= NF; i++) if ($i == column) at = i; next }
        value == "" || $at == value { print $1 }' "$table" | sort
}
cmp -s "$table" release.tsv || { echo "FAIL release.tsv is not the build's release table $table"; exit 1; }
want=$(column summed yes)
got=$(sed 's/^[0-9a-f]\{64\}  //' SHA256SUMS | sort)
if [ "$got" != "$want" ]; then
    echo "FAIL SHA256SUMS lists:"$'\n'"$got"$'\n'"want:"$'\n'"$want"
    exit 1
fi
want=$(column name)
got=$(find . -type f -printf '%P\n' | sort)
if [ "$got" != "$want" ]; then
    echo "FAIL the folder holds:"$'\n'"$got"$'\n'"want:"$'\n'"$want"
    exit 1
fi
sha256sum --check --strict SHA256SUMS
