"""What the packaging scripts and the package checkers both read packages with: a file's
SHA-256, an ar archive's members, an MSI's tables; and how a checker reports.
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


def report(failures):
    """A checker's exit status: 1 after a FAIL line for each failure, else 0."""
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0
