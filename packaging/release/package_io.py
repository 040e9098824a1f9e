"""What the packaging scripts and the package checkers both read packages with: a file's
SHA-256, an ar archive's members, an MSI's tables and version; and how a checker reports.
normalize.py, beside it, finds it in its own folder; the scripts elsewhere find it on
PYTHONPATH, which the build's steps and tests set to this folder when they run them."""

import hashlib
import subprocess


def sha256_of(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def ar_members(data):
    """{name: bytes} of an ar archive, in their order; each name as its 16-byte field."""
    members, at = {}, 8  # "!<arch>\n", then a 60-byte header before each member
    while at < len(data):
        name, size = data[at:at + 16], int(data[at + 48:at + 58])
        members[name] = data[at + 60:at + 60 + size]
        at += 60 + size + size % 2
    return members


def msi_table(msi, name):
    """The rows of an MSI's table, as tuples of its columns' texts."""
    text = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True, text=True).stdout
    return [tuple(line.split("\t")) for line in text.split("\n")[3:] if line]


# The bounds of msi_version's fields: the third field of an MSI's version is at most 65535.
MSI_MAX_BUILD, MSI_MAX_REVISION, MSI_MAX_RELEASE = 64, 99, 10


def msi_version(version, release):
    """The MSI's ProductVersion for the program's four-field VERSION and the package's
    RELEASE. Windows Installer compares three fields, at most 255.255.65535, so the third
    carries the last two and the release: MAJOR.MINOR.X, X = BUILD * 1000 + REVISION *
    10 + RELEASE - 1 (1.0.0.1, release 1: 1.0.10; release 2: 1.0.11; 1.0.0.2: 1.0.20),
    which rises with each. A ValueError says what no such version can carry."""
    major, minor, build, revision = (int(field) for field in version.split("."))
    if not (major <= 255 and minor <= 255 and build <= MSI_MAX_BUILD and revision <= MSI_MAX_REVISION
            and 1 <= release <= MSI_MAX_RELEASE):
        raise ValueError(f"version {version}, release {release}, is past what an MSI's version carries: "
                         f"up to 255.255.{MSI_MAX_BUILD}.{MSI_MAX_REVISION}, and releases 1 to {MSI_MAX_RELEASE}")
    return f"{major}.{minor}.{build * 1000 + revision * 10 + release - 1}"


def report(failures):
    """A checker's exit status: 1 after a FAIL line for each failure, else 0."""
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0
