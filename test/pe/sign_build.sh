# shellcheck shell=bash
# Usage: sign_build.sh SOURCE TOOLCHAIN KEYS WORK FORM
# Builds and packs the Windows program of SOURCE in WORK, with the windows preset's
# settings and the toolchain file TOOLCHAIN (the processor's), signed as a packager signs it,
# with the key in the FORM that make_key_forms.sh made in KEYS, named by paths relative to
# the folder that cmake runs in, KEYS. A form that signs must sign Ostrel.exe and the MSI
# so that they verify, by SHA-256 digests, and leave their password in its file, out of
# the build tree and the logs; they are copied to WORK, for the forms to be compared. A fault must stop the
# build (build_*) or the package step (package_*) with the one line that says why, and
# leave no Ostrel.exe or MSI, signed or not, where a later step would take it.
set -euo pipefail
source=$1 toolchain=$2 keys=$3 work=$4 form=$5
token="pkcs11:token=Ostrel%20signer;object=signer;type=private"
module=/usr/lib/softhsm/libsofthsm2.so

# The form's settings, and for a fault the line it must end with.
case $form in
pem) sign=(cert.pem key.pem "" password) ;;
pem_plain) sign=(cert.pem plain.pem "" "") ;;
pkcs12) sign=(signer.p12 "" "" password) ;;
token) sign=(cert.pem "$token" "$module" pin) ;;
build_wrong_password)
    sign=(cert.pem key.pem "" wrong)
    fault="Authenticode: Ostrel.exe is not signed with the key $keys/key.pem: the password in $keys/wrong does not open it"
    ;;
build_no_password)
    sign=(cert.pem key.pem "" "")
    fault="Authenticode: Ostrel.exe is not signed with the key $keys/key.pem: the key needs its password, and OSTREL_SIGN_PASSWORD_FILE names none"
    ;;
build_wrong_pkcs12_password)
    sign=(signer.p12 "" "" wrong)
    fault="Authenticode: Ostrel.exe is not signed with the PKCS#12 file $keys/signer.p12: the password in $keys/wrong does not open it"
    ;;
build_wrong_pin)
    sign=(cert.pem "$token" "$module" wrong)
    fault="Authenticode: Ostrel.exe is not signed with the key $token: the token refused the PIN in $keys/wrong"
    ;;
build_missing_token_key)
    sign=(cert.pem "${token/object=signer/object=absent}" "$module" pin)
    fault="Authenticode: Ostrel.exe is not signed with the key ${token/object=signer/object=absent}: the token holds no such key"
    ;;
build_without_engine)
    sign=(cert.pem "$token" "$module" pin) engines=$work/no-engines
    fault="Authenticode: Ostrel.exe is not signed with the key $token: OpenSSL's pkcs11 engine, which reaches the token, is not installed (libengine-pkcs11-openssl)"
    ;;
configure_missing_key)
    sign=(cert.pem absent.pem "" password)
    fault="OSTREL_SIGN_KEY is neither a key file nor a pkcs11: URI: absent.pem"
    ;;
configure_pkcs12_with_key)
    sign=(signer.p12 plain.pem "" password)
    fault="OSTREL_SIGN_CERT is a PKCS#12 file, which holds the key: OSTREL_SIGN_KEY stays empty, not plain.pem"
    ;;
configure_line_break)
    sign=(cert.pem key.pem "" password) timestamp_url=$'https://tsa.example.org/\nx'
    fault="OSTREL_SIGN_TIMESTAMP_URL holds a line break"
    ;;
configure_token_without_module)
    sign=(cert.pem "$token" "" pin)
    fault="OSTREL_SIGN_KEY is a pkcs11: URI: OSTREL_SIGN_PKCS11_MODULE names the token's module"
    ;;
package_wrong_pin)
    sign=(cert.pem "$token" "$module" pin)
    fault="Authenticode: Ostrel-*.msi is not signed with the key $token: the token refused the PIN in $keys/wrong"
    ;;
*) echo "FAIL no form $form"; exit 2 ;;
esac
if [[ ${sign[1]} == pkcs11:* ]]; then
    [ -f "$module" ] || { echo "SoftHSM2 is not installed: no token to sign with"; exit 77; }
    [ -f "$(openssl version -e | sed -n 's/^ENGINESDIR: "\(.*\)"$/\1/p')/pkcs11.so" ] ||
        { echo "OpenSSL's pkcs11 engine is not installed: no token to sign with"; exit 77; }
fi

build=$work/build log=$work/log
rm -rf "$work" && mkdir -p "$work"
# run STEP COMMAND...: runs a step in KEYS, its output in the log; for a fault, the step
# that must fail ends the check once it has.
run() {
    local step=$1 status=0
    shift
    (cd "$keys" && "$@") >>"$log" 2>&1 || status=$?
    if [ "$step" = "${form%%_*}" ]; then
        [ "$status" -ne 0 ] || { echo "FAIL $form: the $step step succeeded"; exit 1; }
        check_fault
        exit 0
    fi
    [ "$status" -eq 0 ] || { echo "FAIL $form: the $step step failed:"; tail -n 20 "$log"; exit 1; }
}
check_fault() {
    local said left
    said=$(grep -e '^Authenticode:' -e '^ *OSTREL_SIGN' "$log" | sed 's/^ *//' || true)
    # shellcheck disable=SC2053 # the fault's line may hold a pattern, the MSI's name
    [[ $said == $fault ]] || { echo "FAIL $form: said \"$said\", want \"$fault\""; cat "$log"; exit 1; }
    if [ "$step" = package ]; then
        # A failed package step publishes nothing: no packages folder at all, or no MSI in it.
        left=$(find "$build/packages" -name '*.msi*' 2>/dev/null || true)
    else
        left=$(find "$build" -maxdepth 1 -name 'Ostrel.exe*')
    fi
    [ -z "$left" ] || { echo "FAIL $form: left behind: $left"; exit 1; }
}

run configure cmake -S "$source" --preset windows -B "$build" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" -DBUILD_TESTING=OFF \
    "-DOSTREL_SIGN_CERT=${sign[0]}" "-DOSTREL_SIGN_KEY=${sign[1]}" "-DOSTREL_SIGN_PKCS11_MODULE=${sign[2]}" \
    "-DOSTREL_SIGN_PASSWORD_FILE=${sign[3]}" "-DOSTREL_SIGN_TIMESTAMP_URL=${timestamp_url:-}"
# OpenSSL finds no engine there, for the fault that has none.
[ -z "${engines:-}" ] || export OPENSSL_ENGINES=$engines
run build cmake --build "$build"
if [ "$form" = package_wrong_pin ]; then
    run reconfigure cmake "$build" -DOSTREL_SIGN_PASSWORD_FILE=wrong
fi
run package cpack --config "$build/CPackConfig.cmake" -B "$build/cpack"

msi=("$build"/packages/Ostrel-*.msi)
for file in "$build/Ostrel.exe" "${msi[@]}"; do
    osslsigncode verify -CAfile "$keys/ca.pem" -in "$file" >"$work/verified" 2>&1 ||
        { echo "FAIL $form: $file does not verify"; tail -n 20 "$work/verified"; exit 1; }
    # The digest of the file, and that of the signed attributes, are SHA-256.
    digests=$(sed -n 's/^Message digest algorithm *: *//p' "$work/verified" | sort | uniq -c | tr -s ' ')
    [ "$digests" = " 2 SHA256" ] || { echo "FAIL $form: $file's digests are:$digests, not SHA256 twice"; exit 1; }
    cat "$work/verified" >>"$log"
done
password=$(head -n 1 "$keys/${sign[3]:-password}")
if grep -r -l -F -e "$password" "$build" "$log"; then
    echo "FAIL $form: the password is in the files above"
    exit 1
fi
cp "$build/Ostrel.exe" "$work/Ostrel.exe"
cp "${msi[@]}" "$work/Ostrel.msi"
