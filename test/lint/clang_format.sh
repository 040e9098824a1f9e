# shellcheck shell=bash
# Usage: clang_format.sh SOURCE_DIR
# The C and C++ are laid out as .clang-format says, by clang-format 14, Debian 12's:
# each version lays out some lines its own way, so the check runs with that one only,
# and is skipped where only another is installed.
# shellcheck source=test/lint/files.sh
. "$(dirname "$0")/files.sh"
wanted=14
chosen='' found=''
for program in "clang-format-$wanted" clang-format; do
    command -v "$program" >/dev/null || continue
    version=$("$program" --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
    if [ "$version" = "$wanted" ]; then
        chosen=$program
        break
    fi
    found+="${found:+, }$program ${version:-of an unknown version}"
done
if [ -z "$chosen" ]; then
    echo "skipped: the format check needs clang-format $wanted, Debian 12's; found ${found:-none}"
    exit 77
fi
echo "$chosen $version"
lint c "$chosen" --dry-run --Werror
