# shellcheck shell=bash
# Usage: bad_input.sh OSTREL USAGE_FILE
# Any first byte, huge arguments and many of them: letters test their own drive, a
# switch's '-' or '/' asks for the usage text, every other byte names no drive.
# shellcheck source=test/lib/namespace.sh
. "$(dirname "$0")/../lib/namespace.sh"
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
export LC_ALL=C
ostrel=$(runnable "$1") || exit 1
declare usage  # contents sets it, by its name
contents usage "$2"

every_drive=$work/every_drive
for letter in {A..Z}; do echo "1 0 0:1 / /media/$letter rw - drvfs $letter: rw"; done >"$every_drive"
no_drive=$work/no_drive
: >"$no_drive"

for code in {1..255}; do
    printf -v byte "\\x$(printf %02x "$code")"
    case $byte in
    [-/])
        check "byte $code, every drive" 254 "$usage" with_table "$every_drive" "$ostrel" "$byte"
        check "byte $code, no drive" 254 "$usage" with_table "$no_drive" "$ostrel" "$byte"
        continue
        ;;
    [A-Za-z]) status=1 verdict="is available." ;;
    *) status=0 verdict="is not available." ;;
    esac
    check "byte $code, every drive" "$status" "$byte: $verdict"$'\n' with_table "$every_drive" "$ostrel" "$byte"
    check "byte $code, no drive" 0 "$byte: is not available."$'\n' with_table "$no_drive" "$ostrel" "$byte"
done

# The kernel takes no single argument longer than 128 KiB.
longest=$(head -c 131071 /dev/zero | tr '\0' d)
check "longest argument" 1 $'d: is available.\n' with_table "$every_drive" "$ostrel" "$longest"
mapfile -t many < <(seq 10000)
check "10000 arguments" 1 $'x: is available.\n' with_table "$every_drive" "$ostrel" x "${many[@]}"
check "10000 arguments, not a letter" 0 $'1: is not available.\n' with_table "$every_drive" "$ostrel" "${many[@]}"

finish
