"""The provenance of a release: an in-toto Statement with the SLSA provenance predicate,
in a DSSE envelope signed with the release's OpenPGP key.

The statement's subjects are every file of the release folder with its SHA-256, but
SHA256SUMS and its signature, which are made after it and list it. It
names the source, the last commit of the checkout and the source archive of it in the
folder; the presets that made the release, those with a package step; and the Debian
packages that install-build-deps installs for them, with the packages that their
commands' links reach (the compiler's own, for g++'s metapackage), each with its
installed version. Those lists are what the presets' builds take from the system, kept
where every setup installs from (a CMakeCache names the binutils and ninja, but neither
the compilers, which the toolchain files set, nor musl's libc, nor the tools that cpack
runs).

The envelope's one signature is sign.sh's detached OpenPGP signature over DSSE's
pre-authentication encoding (PAE) of the statement, which gpgv checks; dated as sign.sh
dates, by SOURCE_DATE_EPOCH (by default the last commit's time) or the key, the same
release, checkout and key give the same bytes."""

import base64
import hashlib
import json
import os
import subprocess
import tempfile
import urllib.parse

import source_archive

PAYLOAD_TYPE = "application/vnd.in-toto+json"
# What the build definition's parameters mean: doc/building.md's presets, each built,
# tested and packed by its workflow, from the source at SOURCE_DATE_EPOCH.
BUILD_TYPE = "https://ostrel.example.org/provenance/presets/v1"
BUILDER = "https://ostrel.example.org/provenance/make-release"
SIGN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "openpgp", "sign.sh")
# The files of a release folder that the statement does not name, beside the envelope:
# SHA256SUMS, which lists the envelope, and its signature.
UNLISTED = ("SHA256SUMS", "SHA256SUMS.asc")


class Refused(Exception):
    """No provenance is written, for the reason that it says in one line."""


def fail(message):
    raise Refused(message)


def envelope_name(version):
    return f"ostrel-{version}.intoto.jsonl"


def run(*command, cwd=None):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"{' '.join(command)}: {done.stderr.strip() or 'failed'}")
    return done.stdout


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def subjects(release, envelope):
    """{name: sha256} of every file of the release folder, in C order, but the envelope,
    SHA256SUMS and its signature: SHA256SUMS lists the envelope, so it is made after it."""
    names = sorted((os.path.relpath(os.path.join(top, f), release) for top, _, files in os.walk(release)
                    for f in files), key=str.encode)
    return {name: sha256(os.path.join(release, name)) for name in names if name not in (envelope,) + UNLISTED}


def presets(checkout):
    """The release presets, those with a package step, in CMakePresets.json's order."""
    listed = run("cmake", "--list-presets=package", cwd=checkout)
    return [line.split('"')[1] for line in listed.splitlines() if line.startswith('  "')]


def installed():
    """{(name, architecture): version} of every package that dpkg has installed."""
    status = run("dpkg-query", "-W", "-f", "${db:Status-Abbrev} ${Package} ${Architecture} ${Version}\n")
    fields = (line.split() for line in status.splitlines())
    return {(f[1], f[2]): f[3] for f in fields if len(f) == 4 and f[0] == "ii"}


def find(have, wanted, native):
    """The (name, architecture) that dpkg has installed for WANTED, a name with or
    without an architecture: without, the native one's, or one for all, as
    install-build-deps takes it; None when there is none."""
    name, _, arch = wanted.partition(":")
    return next(((name, a) for a in ([arch] if arch else [native, "all"]) if (name, a) in have), None)


# The folders whose links reach a package's programs: what a command runs.
BIN_FOLDERS = ("/usr/bin", "/bin", "/usr/sbin", "/sbin")


def reached(packages, have, native):
    """{package: [package]}: for each of PACKAGES, the packages that own what its links in
    BIN_FOLDERS reach. A compiler's metapackage (g++) links its commands to the
    compiler's own package (g++-12), whose version is the compiler's. Under a merged
    /usr, dpkg may know a file by its /bin name."""
    links = {package: [os.path.realpath(path) for path in run("dpkg-query", "-L", ":".join(package)).splitlines()
                       if os.path.dirname(path) in BIN_FOLDERS and os.path.islink(path)] for package in packages}
    names = sorted({name for targets in links.values() for target in targets
                    for name in (target, target.removeprefix("/usr"))})
    # dpkg-query fails for the names that no package owns, and lists the others.
    said = subprocess.run(["dpkg-query", "-S", *names], capture_output=True, text=True).stdout if names else ""
    owners = {}
    for line in said.splitlines():
        if not line.startswith("diversion "):
            owner, _, path = line.partition(": ")
            owners[path] = [p for p in (find(have, o, native) for o in owner.split(", ")) if p]
    return {package: list(dict.fromkeys(p for target in targets
                                        for p in owners.get(target) or owners.get(target.removeprefix("/usr"), [])))
            for package, targets in links.items()}


def toolchain(checkout, names):
    """The presets among names whose packages are all installed here, and [(name,
    architecture, version, [preset])] of the packages that install-build-deps installs for
    each of them, and those that their programs' links reach, as dpkg has them. A preset
    whose tools are not all here was not built here: the statement names neither it nor
    its packages, rather than a toolchain that it cannot vouch for."""
    native = run("dpkg", "--print-architecture").strip()
    have = installed()
    lists = {}
    for preset in names:
        wanted = run(os.path.join(checkout, "install-build-deps"), "--list", preset).split()
        packages = [find(have, package, native) for package in wanted]
        if all(packages):
            lists[preset] = packages
    reaches = reached({p for listed in lists.values() for p in listed}, have, native)
    used = {}
    for preset, listed in lists.items():
        for package in listed:
            for each in [package] + reaches[package]:
                if preset not in used.setdefault(each, []):
                    used[each].append(preset)
    return list(lists), [(name, arch, have[name, arch], used[name, arch]) for name, arch in sorted(used)]


def package_url(distribution, name, arch, version):
    quote = urllib.parse.quote
    return f"pkg:deb/{distribution}/{quote(name, safe='')}@{quote(version, safe=':')}?arch={arch}"


def distribution():
    """The system's ID in os-release, as a package URL's namespace for its packages."""
    with open("/etc/os-release", encoding="utf-8") as f:
        fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    return fields.get("ID", "debian").strip('"')


def statement(checkout, release, version, epoch):
    archive = f"ostrel-{version}.tar.gz"
    digests = subjects(release, envelope_name(version))
    if archive not in digests:
        fail(f"{release} holds no source archive {archive}")
    with open(os.path.join(release, archive), "rb") as f:
        if f.read() != source_archive.archive(checkout, version, epoch):
            fail(f"{release}/{archive} is not the archive of {checkout}'s last commit")
    commit = run("git", "-C", checkout, "rev-parse", "HEAD").strip()
    names, toolchain_packages = toolchain(checkout, presets(checkout))
    system = distribution()
    packages = [{"uri": package_url(system, name, arch, ver), "name": name,
                 "annotations": {"version": ver, "architecture": arch, "presets": used}}
                for name, arch, ver, used in toolchain_packages]
    return {
        "_type": "https://in-toto.io/Statement/v1",
        "subject": [{"name": name, "digest": {"sha256": digest}} for name, digest in digests.items()],
        "predicateType": "https://slsa.dev/provenance/v1",
        "predicate": {
            "buildDefinition": {
                "buildType": BUILD_TYPE,
                "externalParameters": {"presets": names, "SOURCE_DATE_EPOCH": str(epoch)},
                "resolvedDependencies": [
                    {"name": "ostrel", "digest": {"gitCommit": commit}},
                    {"name": archive, "digest": {"sha256": digests[archive]}},
                ] + packages,
            },
            "runDetails": {"builder": {"id": BUILDER}},
        },
    }


def pae(payload_type, payload):
    """DSSE's pre-authentication encoding, the bytes that the signature signs."""
    kind = payload_type.encode()
    return b"DSSEv1 %d %s %d %s" % (len(kind), kind, len(payload), payload)


def signature(data, key, password_file, epoch):
    """sign.sh's detached signature of DATA with KEY."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "pae")
        with open(path, "wb") as f:
            f.write(data)
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
        if subprocess.run(["bash", SIGN, "detached", key, password_file, path], env=env).returncode != 0:
            fail(f"no signature made with {key}")
        with open(path + ".sig", "rb") as f:
            return f.read()


def issuer(sig):
    """The fingerprint of the key that made the OpenPGP signature packet SIG, as its
    hashed issuer-fingerprint subpacket (33) gives it: DSSE's keyid, which tells a
    verifier which key to try. gpg writes it in every v4 signature."""
    if sig[0] & 0x40:  # a new-format header: its length in 1, 2 or 5 bytes
        body = sig[2 if sig[1] < 192 else 3 if sig[1] < 224 else 6:]
    else:  # an old-format one: its length in 1, 2 or 4 bytes
        body = sig[2 + (0, 1, 3)[sig[0] & 3]:]
    hashed = body[6:6 + int.from_bytes(body[4:6], "big")]
    while hashed:
        if hashed[0] < 192:
            size, hashed = hashed[0], hashed[1:]
        elif hashed[0] < 255:
            size, hashed = ((hashed[0] - 192) << 8) + hashed[1] + 192, hashed[2:]
        else:
            size, hashed = int.from_bytes(hashed[1:5], "big"), hashed[5:]
        if hashed[0] & 0x7F == 33:
            return hashed[2:size].hex().upper()
        hashed = hashed[size:]
    fail("the signature names no key's fingerprint")


def envelope(payload, sig):
    encode = base64.standard_b64encode
    return json.dumps({"payload": encode(payload).decode(), "payloadType": PAYLOAD_TYPE,
                       "signatures": [{"keyid": issuer(sig), "sig": encode(sig).decode()}]},
                      separators=(",", ":")) + "\n"


def write(checkout, release, key, password_file, version, epoch):
    """Writes the envelope into release, of the checkout's last commit at version and
    epoch, signed by key."""
    payload = (json.dumps(statement(checkout, release, version, epoch), indent=2) + "\n").encode()
    out = envelope(payload, signature(pae(PAYLOAD_TYPE, payload), key, password_file, epoch))
    with open(os.path.join(release, envelope_name(version)), "w", encoding="utf-8") as f:
        f.write(out)


def main(checkout, release, key, password_file):
    try:
        write(checkout, release, key, password_file, source_archive.version_of(checkout),
              source_archive.epoch_of(checkout))
    except Refused as refusal:
        raise SystemExit(f"make-provenance: {refusal}") from None
