# shellcheck shell=bash
# Checks for tests that run the real binary: whole stdout, exit status, empty stderr; and
# the README's lines, run as a reader pastes them.

passed=0
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# check NAME STATUS STDOUT COMMAND...: COMMAND ends with STATUS, writes exactly STDOUT and
# nothing to stderr; a failure shows each of the three that was wrong.
check() {
    local name=$1 want_status=$2 want_out=$3
    shift 3
    "$@" >"$work/out" 2>"$work/err"
    local status=$?
    printf '%s' "$want_out" >"$work/want"
    local wrong=""
    [ "$status" -eq "$want_status" ] || wrong+="; status $status, want $want_status"
    cmp -s "$work/want" "$work/out" || wrong+="; stdout differs"
    [ ! -s "$work/err" ] || wrong+="; stderr not empty"
    if [ -z "$wrong" ]; then
        passed=$((passed + 1))
        return
    fi
    failed=$((failed + 1))
    echo "FAIL $name: ${wrong#; }"
    # Line ends and control bytes made visible: $ ends a line, ^M is a carriage return.
    cmp -s "$work/want" "$work/out" ||
        diff --label "wanted stdout" --label stdout -u <(cat -A "$work/want") <(cat -A "$work/out")
    sed 's/^/stderr: /' "$work/err"
}

# contents NAME FILE: sets variable NAME to FILE's bytes, trailing line ends included.
contents() {
    local -n into=$1
    into=$(cat "$2" && printf .)
    into=${into%.}
}

# runnable PROGRAM: prints the path of a copy of PROGRAM in $work/bin, which any user may
# run wherever the build tree lives. A program for another machine runs through
# $OSTREL_EMULATOR, by a script that execs it, so that the process stays the caller's.
runnable() {
    local bin=$work/bin
    mkdir -p "$bin" && chmod 755 "$bin" && cp "$1" "$bin/program" && chmod 755 "$bin/program" || return 1
    if [ -z "${OSTREL_EMULATOR:-}" ]; then
        echo "$bin/program"
        return
    fi
    printf '#!/bin/sh\nexec %s "%s" "$@"\n' "$OSTREL_EMULATOR" "$bin/program" >"$bin/emulated"
    chmod 755 "$bin/emulated" && echo "$bin/emulated"
}

# mount_work: puts a tmpfs on $work, so that one lazy unmount takes every mount under it.
mount_work() {
    mount -t tmpfs tmpfs "$work"
    trap 'umount -l "$work"; rm -rf "$work"' EXIT
}

# readme_block SECTION PART [LANGUAGE]: the PART-th block of LANGUAGE's lines (sh unless
# given) in the README's section whose heading is SECTION (a regular expression), as it
# stands; with PART 0, the number of the section's blocks of that language.
readme_block() {
    awk -v section="$1" -v part="$2" -v language="${3:-sh}" '
        /^```/ { fenced = !fenced }
        !fenced && /^#+ / { mine = ($0 ~ ("^#+ " section "$")) }
        mine && $0 == "```" language { n++; inside = (n == part); next }
        /^```$/ { inside = 0 }
        mine && inside
        END { if (part == 0) print n + 0 }' "$(dirname "${BASH_SOURCE[0]}")/../../README.md"
}

# run_lines FOLDER: runs the lines in $work/lines as a reader pastes them into a shell
# in FOLDER, stopping at the first that fails, with its status; what they say goes to
# $work/log.
run_lines() {
    (cd "$1" && bash -e -o pipefail "$work/lines") >"$work/log" 2>&1 </dev/null
}

# show_lines: after a failure, the lines that ran and what they said.
show_lines() {
    sed 's/^/  /' "$work/lines"
    sed 's/^/> /' "$work/log"
}

# fail WHAT: a failed check that says only what was wrong.
fail() {
    echo "FAIL $*"
    failed=$((failed + 1))
}

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
