# Usage: sign_copies.sh EXE DIR NAME URL EPOCH SIGN_SCRIPT
# Signs two copies of EXE, DIR/first.exe and DIR/second.exe, as the build signs it,
# with a throwaway certificate made in DIR.
set -euo pipefail
exe=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"
bash "$(dirname "$0")/make_certificate.sh" "$dir"
for copy in first second; do
    cp "$exe" "$dir/$copy.exe"
    cmake "-DEXE=$dir/$copy.exe" "-DCERT=$dir/cert.pem" "-DKEY=$dir/key.pem" "-DPASSWORD_FILE=$dir/password" \
        "-DNAME=$3" "-DURL=$4" "-DTIME=$5" -P "$6"
done
