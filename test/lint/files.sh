# shellcheck shell=bash
# Sourced by the lints, given the checkout's top folder, where they then run: a shell
# script's source directives name its files from there. files_of finds each language's
# files by their names and first lines, among all that git tracks or would offer to
# add, so that a new file is linted as soon as it is in the checkout.
cd "$1" || exit 1
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "skipped: $1 is not a git checkout, whose files say what to lint"
    exit 77
fi

# files_of LANGUAGE: the files of LANGUAGE, shell, python or c (C and C++, but not the
# .in templates that CMake fills), NUL-terminated: those named for it, and those whose
# first line runs its interpreter.
files_of() {
    local file line
    git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
        [ -f "$file" ] || continue  # deleted, and not yet committed so
        case $1:$file in
        shell:*.sh | python:*.py | c:*.c | c:*.h | c:*.cpp | c:*.hpp)
            printf '%s\0' "$file"
            continue
            ;;
        esac
        line=''
        IFS= read -r line <"$file" 2>/dev/null
        case $1 in
        shell) [[ $line =~ ^#!.*[/\ ](ba|da)?sh([[:space:]]|$) ]] ;;
        python) [[ $line =~ ^#!.*[/\ ]python3?([[:space:]]|$) ]] ;;
        *) false ;;
        esac && printf '%s\0' "$file"
    done
}

# lint LANGUAGE COMMAND...: COMMAND, given every file of LANGUAGE, finds nothing; it
# fails too when there are none, as a lint of nothing would pass whatever it checks.
lint() {
    local language=$1 files
    shift
    mapfile -d '' files < <(files_of "$language")
    if [ ${#files[@]} -eq 0 ]; then
        echo "FAIL no $language files in $PWD"
        exit 1
    fi
    echo "${#files[@]} $language files: ${files[*]}"
    "$@" "${files[@]}" || { echo "FAIL the $language files above"; exit 1; }
}
