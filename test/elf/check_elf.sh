# shellcheck shell=bash
# Usage: check_elf.sh PROGRAM PROCESSOR COMPILE_COMMANDS
# The shipped Linux program is hardened as a distribution builds it: a static-pie that
# needs no loader and no library, full RELRO, a stack that cannot run code, no symbols;
# and every source was compiled with the stack protections. Those leave no trace of
# their own in the program, since musl's libc is built with them too.
program=$1
commands=$(grep '"command"' "$3")
case $2 in
x86_64) machine='Advanced Micro Devices X86-64' ;;
aarch64) machine='AArch64' ;;
*) echo "FAIL no machine known for processor $2"; exit 1 ;;
esac
failed=0
expect() {
    if ! grep -q -E "$2" <<<"$3"; then
        echo "FAIL $1: no match for /$2/"
        failed=1
    fi
}
refuse() {
    if grep -q -E "$2" <<<"$3"; then
        echo "FAIL $1: /$2/ matches"
        failed=1
    fi
}

header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
sections=$(readelf -SW "$program")
expect "machine" "Machine: +$machine\$" "$header"
expect "position-independent" 'Type: +DYN' "$header"
refuse "no dynamic loader" 'INTERP' "$segments"
refuse "no shared library" '\(NEEDED\)' "$dynamic"
expect "static-pie" '\(FLAGS_1\).*PIE' "$dynamic"
expect "RELRO" 'GNU_RELRO' "$segments"
expect "bound now" '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' "$dynamic"
expect "stack not executable" 'GNU_STACK.* RW  ' "$segments"
refuse "stripped" '\.symtab' "$sections"
expect "compile commands" 'mount_table\.cpp' "$commands"
for flag in -fstack-protector-strong -fstack-clash-protection; do
    if grep -v -q -e "$flag" <<<"$commands"; then
        echo "FAIL a source compiled without $flag"
        failed=1
    fi
done

[ "$failed" -eq 0 ] && echo "hardened: $program"
exit "$failed"
