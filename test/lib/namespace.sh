# shellcheck shell=bash
# Sourced first by tests that mount, or that act as root on files of their own: re-runs
# the test as root of a private mount namespace, so that the host's mounts stay
# untouched. Root keeps its own powers there, when it can also switch to nobody, as
# as_user does; an ordinary user, or a root that maps no other user (a rootless
# container's), is root of a user namespace of its own, over its own files only. Skips
# (77) where neither can be made.
if [ -z "${OSTREL_PRIVATE_MOUNTS:-}" ]; then
    if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null &&
        setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
        OSTREL_PRIVATE_MOUNTS=root exec unshare -m --propagation private bash "$0" "$@"
    elif unshare -r -m true 2>/dev/null; then
        OSTREL_PRIVATE_MOUNTS=user exec unshare -r -m --propagation private bash "$0" "$@"
    fi
    echo "skipped: no private mount namespace here, nor a user namespace to make one in"
    exit 77
fi

# with_table FILE COMMAND...: runs COMMAND with FILE in place of its /proc/self/mountinfo.
with_table() {
    bash -c 'mount --bind "$0" "/proc/$$/mountinfo" && exec "$@"' "$@"
}

# as_user: the command that runs what follows it with no more powers than an ordinary
# user's: as nobody under real root; in a user namespace, whose other users are not
# mapped, as its root without a capability, which the securebits keep from coming back
# on exec.
# shellcheck disable=SC2034,SC2054  # as_user is for the tests that source this; setpriv takes the securebits as one comma-separated list
if [ "$OSTREL_PRIVATE_MOUNTS" = root ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    as_user=(setpriv --bounding-set=-all --inh-caps=-all --securebits=+noroot,+noroot_locked)
fi
