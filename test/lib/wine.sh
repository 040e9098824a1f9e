# shellcheck shell=bash
# Sourced after lib.sh by the tests that run programs under Wine: their sessions. The
# first program of a session starts Wine's own (services, the drivers' hosts with the
# mount manager, plugplay, rpcss, the desktop), which write to that program's stderr
# until the session ends, their crashes included. So a session is made before the checks
# that use it, with its programs' output in a log of its own: a check's stderr holds
# what its own command wrote, and a crash of Ostrel.exe, or of any program that a check
# runs, still shows there. The session's server stays to the end of the test.
# shellcheck disable=SC2154  # work is lib.sh's
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

wine_sessions=0
# wine_session: ends the prefix's session, if one runs, and makes a new one, whose
# processes take the system's environment and drive list as they are now. The old
# one's processes are killed, not asked to exit, so none of them can crash on its way
# out; the server keeps the registry. When one of Wine's programs crashes while the new
# session is made, which says nothing about the program under test, it is made again;
# when none can be made, the test fails, as its checks could not be trusted.
wine_session() {
    local attempt log
    for attempt in 1 2 3; do
        wine_sessions=$((wine_sessions + 1))
        log=$work/session.$wine_sessions.log
        wineserver -k 2>/dev/null
        wineserver -w
        wine_start >"$log" 2>&1 </dev/null && ! grep -q '^wine: Unhandled' "$log" && return 0
    done
    echo "FAIL no Wine session in $attempt attempts; Wine's programs wrote in the last:"
    sed 's/^/session: /' "$log"
    exit 1
}

# wine_start: a server that stays until it is killed, and the session's programs, up
# once the mount manager's service runs: a process sees the session's drives only then,
# and on a busy machine that can be after wineboot has let the first process go.
wine_start() {
    local deadline=$((SECONDS + 120))
    wineserver -p || return 1
    until wine sc query MountMgr | grep -q ' RUNNING'; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}
