# Usage: sign_copies.sh FILE DIR NAME URL EPOCH SIGN_SCRIPT
# Signs two copies of FILE, an exe or an MSI, DIR/first.<ext> and DIR/second.<ext>, as
# the build signs it, with a throwaway certificate made in DIR.
set -euo pipefail
file=$1 dir=$2 ext=${1##*.}
rm -rf "$dir" && mkdir -p "$dir"
bash "$(dirname "$0")/make_certificate.sh" "$dir"
for copy in first second; do
    cp "$file" "$dir/$copy.$ext"
    cmake "-DFILE=$dir/$copy.$ext" "-DCERT=$dir/cert.pem" "-DKEY=$dir/key.pem" "-DPASSWORD_FILE=$dir/password" \
        "-DNAME=$3" "-DURL=$4" "-DTIME=$5" -P "$6"
done
