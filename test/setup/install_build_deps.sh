# shellcheck shell=bash
# Usage: install_build_deps.sh SCRIPT
# install-build-deps (SCRIPT) as root and as another user, on a PATH of its own: the few
# real tools that it runs to read and sort, and fakes of id, sudo, dpkg, dpkg-query,
# apt-get and apt-cache, so that nothing is installed and no network is needed. Each fake
# that would change the machine, or run as another user, writes what it was asked, and
# as whom, in a log, which must be exactly what each case wants: as a user, the script
# asks sudo once and then runs itself again through sudo with the presets as given, and
# only that run, as root, updates the lists and installs what is missing; as root it
# installs without sudo; with nothing missing it asks no one; without sudo, or when sudo
# refuses, it stops with the line that says what to type.
# shellcheck source=test/lib/lib.sh
. "$(dirname "$0")/../lib/lib.sh"
script=$1
bin=$work/bin sudo_bin=$work/sudo log=$work/log
mkdir "$bin" "$sudo_bin"
for tool in bash sed awk sort grep tr head cat true; do
    ln -s "$(type -P "$tool")" "$bin/$tool"
done
# fake NAME [DIR] <<BODY: the command NAME in DIR ($bin unless given), a bash script of BODY.
fake() {
    { printf '#!%s\n' "$(command -v bash)"; cat; } >"${2:-$bin}/$1"
    chmod 755 "${2:-$bin}/$1"
}
# The uid that the fake id gives, and the packages that the fake dpkg-query lists.
export FAKE_UID FAKE_LOG=$log FAKE_INSTALLED=$work/installed FAKE_SUDO_REFUSES
fake id <<'EOF'
[ "$1" = -u ] && echo "$FAKE_UID"
EOF
# sudo run from what sudo runs refuses, as the script runs itself through sudo once: a
# script that did so again would never end.
fake sudo "$sudo_bin" <<'EOF'
echo "$FAKE_UID sudo $*" >>"$FAKE_LOG"
[ -z "$FAKE_SUDO_REFUSES" ] && [ -z "${FAKE_IN_SUDO:-}" ] || exit 1
FAKE_UID=0 FAKE_IN_SUDO=yes exec "$@"
EOF
# packages PRESET...: the presets' packages, one a line, as the script lists them where
# there is no apt-get, as now, before the fakes of apt-get and dpkg are made.
packages() {
    PATH=$bin FAKE_UID=1000 "$script" "$@" 2>&1 >/dev/null | sed -n '2s/ /\n/gp' | grep .
}
if ! packages lint bench >"$work/lint-bench" || ! packages >"$work/default"; then
    fail "no list of packages from $script"
    finish
    exit
fi
fake dpkg <<'EOF'
case $1 in
--print-architecture) echo amd64 ;;
--print-foreign-architectures) ;;
*) echo "$FAKE_UID dpkg $*" >>"$FAKE_LOG" ;;
esac
EOF
fake dpkg-query <<'EOF'
sed 's/$/ amd64/; s/^/ii /' "$FAKE_INSTALLED"
EOF
fake apt-get <<'EOF'
echo "$FAKE_UID apt-get $*" >>"$FAKE_LOG"
EOF
fake apt-cache <<'EOF'
echo "$FAKE_UID apt-cache $*" >>"$FAKE_LOG"
shift
printf '%s:\n  Installed: (none)\n  Candidate: 1.0\n' "$@"
EOF

# Each case: a name; the uid; whether sudo is on PATH (yes, no, or refuses); the packages
# missing of those in the list named; the presets given; the status; the lines that it
# writes, and those of the log, each with \n for a line end. The packages missing are
# the first and last of the presets' lists.
a=$(head -n 1 "$work/lint-bench") z=$(tail -n 1 "$work/lint-bench") d=$(head -n 1 "$work/default")
while IFS='|' read -r case uid with_sudo missing list presets status out want_log; do
    # shellcheck disable=SC2086 # the packages are words
    grep -v -x -F -f <(printf '%s\n' $missing) "$work/$list" >"$FAKE_INSTALLED" || true
    : >"$log"
    path=$bin FAKE_SUDO_REFUSES=''
    [ "$with_sudo" = no ] || path=$sudo_bin:$bin
    [ "$with_sudo" != refuses ] || FAKE_SUDO_REFUSES=yes
    out=$(printf '%b.' "$out")
    # shellcheck disable=SC2086 # the presets are words
    check "$case" "$status" "${out%.}" env PATH="$path" FAKE_UID="$uid" \
        bash -c '"$@" 2>&1' - "$script" $presets
    [ "$(cat "$log")" = "$(printf '%b' "$want_log")" ] ||
        { fail "$case: the log"; diff -u <(printf '%b\n' "$want_log") "$log"; }
done <<EOF
user, two missing|1000|yes|$a $z|lint-bench|lint bench|0|install-build-deps: installing for lint bench: $a $z\ninstall-build-deps: done\n|1000 sudo true\n1000 sudo $script lint bench\n0 apt-get update -qq\n0 apt-cache policy $a $z\n0 apt-get install -y -qq --no-install-recommends $a $z
user, no preset named|1000|yes|$d|default||0|install-build-deps: installing for default: $d\ninstall-build-deps: done\n|1000 sudo true\n1000 sudo $script default\n0 apt-get update -qq\n0 apt-cache policy $d\n0 apt-get install -y -qq --no-install-recommends $d
root|0|yes|$z|lint-bench|lint bench|0|install-build-deps: installing for lint bench: $z\ninstall-build-deps: done\n|0 apt-get update -qq\n0 apt-cache policy $z\n0 apt-get install -y -qq --no-install-recommends $z
user, nothing missing|1000|yes||lint-bench|lint bench|0|install-build-deps: all that lint bench needs is installed\n|
user without sudo|1000|no|$a|lint-bench|lint bench|1|install-build-deps: root installs $a: as root, type $script lint bench\n|
user whom sudo refuses|1000|refuses|$a|lint-bench|lint bench|1|install-build-deps: sudo would not make you root: as root, type $script lint bench\n|1000 sudo true
EOF
finish
