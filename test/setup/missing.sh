# shellcheck shell=bash
# Usage: missing.sh SOURCE
# A preset configured without a program that its setup installs stops at once, with one
# error that names the program and the line that installs it, before CMake looks for
# the compiler and stops in words of its own. Each case configures PRESET where the
# programs before PROGRAM in its checks are there (stand-ins, which never run) and
# PROGRAM is not: cmake looks on PATH only, which holds them and Ninja.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
source=$1
cmake=$(command -v cmake)
ninja=$(command -v ninja)

cases=(
    "fuzz clang++"
    "lint clang++"
    "lint clang-tidy clang++"
    "lint cppcheck clang++ clang-tidy"
    "windows i686-w64-mingw32-gcc"
    "windows wine i686-w64-mingw32-gcc i686-w64-mingw32-g++ i686-w64-mingw32-windres"
    "windows-x64 x86_64-w64-mingw32-gcc"
    "windows-x64 wine x86_64-w64-mingw32-gcc x86_64-w64-mingw32-g++ x86_64-w64-mingw32-windres"
    "linux-arm64 qemu-aarch64 aarch64-linux-gnu-g++"
)
for case in "${cases[@]}"; do
    read -r preset program present <<<"$case"
    bin=$work/$preset-$program/bin
    mkdir -p "$bin"
    ln -s "$ninja" "$bin/ninja"
    for stand_in in $present; do
        printf '#!/bin/sh\nexit 1\n' >"$bin/$stand_in" && chmod 755 "$bin/$stand_in"
    done
    status=0
    PATH=$bin "$cmake" -S "$source" --preset "$preset" -B "${bin%/bin}/build" \
        -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF >/dev/null 2>"$work/err" || status=$?
    if [ "$status" -ne 0 ] && [ "$(grep -c 'CMake Error' "$work/err")" -eq 1 ] &&
        grep -q -x -F "  $program is not installed.  It is set up with:" "$work/err" &&
        grep -q -x -F "    ./install-build-deps $preset" "$work/err"; then
        passed=$((passed + 1))
        continue
    fi
    fail "$preset without $program: status $status, and cmake said:"
    sed 's/^/  /' "$work/err"
done
finish
