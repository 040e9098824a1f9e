# Sourced first by tests that mount: re-runs the test in a private mount namespace,
# so that the host's mounts stay untouched, or skips (77) where none can be made.
if [ -z "${OSTREL_PRIVATE_MOUNTS:-}" ]; then
    unshare -m --propagation private true 2>/dev/null || { echo "skipped: no private mount namespace here"; exit 77; }
    OSTREL_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi

# with_table FILE COMMAND...: runs COMMAND with FILE in place of its /proc/self/mountinfo.
with_table() {
    bash -c 'mount --bind "$0" "/proc/$$/mountinfo" && exec "$@"' "$@"
}
