# shellcheck shell=bash
# Sourced by the tests that read a release's provenance, a DSSE envelope.

# take ENVELOPE INTO: the envelope's statement, type, signature and its key's id in
# INTO's files statement, type, sig and keyid; and pae, the pre-authentication encoding of DSSE's
# protocol: "DSSEv1", the type's length and the type, the statement's length and the
# statement, spaces between them.
take() {
    mkdir -p "$2" && python3 -c '
import json, sys
envelope = json.load(open(sys.argv[1]))
assert set(envelope) == {"payload", "payloadType", "signatures"} and len(envelope["signatures"]) == 1, envelope
signature = envelope["signatures"][0]
print(envelope["payload"], envelope["payloadType"], signature["sig"], signature["keyid"])' "$1" >"$2/fields" || return 1
    local payload type sig keyid
    read -r payload type sig keyid <"$2/fields"
    base64 -d <<<"$payload" >"$2/statement" && base64 -d <<<"$sig" >"$2/sig" && printf '%s' "$type" >"$2/type" &&
        echo "$keyid" >"$2/keyid" &&
        { printf 'DSSEv1 %d %s %d ' "${#type}" "$type" "$(stat -c %s "$2/statement")" && cat "$2/statement"; } >"$2/pae"
}
