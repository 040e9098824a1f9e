"""The check of a packages folder, a preset's or a release's, which make-release and
make-repository run on each folder they are given: take() copies it and checks the
copies, so that what is checked is what is used. A folder holds SHA256SUMS, which lists
every file of it and its subfolders but itself and its signature, SHA256SUMS.asc, and
the release table, release.tsv, which says what each file is and how it is signed
(cmake/release_table.cmake)."""

import os
import re
import shutil

from package_io import sha256_of
from release_tools.tool import Refused

SUMS = "SHA256SUMS"
SUMS_SIGNATURE = "SHA256SUMS.asc"
TABLE = "release.tsv"
COLUMNS = ["name", "kind", "format", "generator", "after", "signature", "summed", "version", "release"]
SUMS_LINE = re.compile(r"([0-9a-f]{64})  (.+)")


def files_of(folder):
    """The paths of the files in folder and its subfolders, relative to it, sorted."""
    found = []
    for top, folders, names in os.walk(folder):
        folders.sort()
        found += [os.path.relpath(os.path.join(top, n), folder) for n in names
                  if os.path.isfile(os.path.join(top, n)) and not os.path.islink(os.path.join(top, n))]
    return sorted(found)


def sums_of(path):
    """[(sha256, name)] of the lines of the SHA256SUMS at path, in their order; None
    when a line is none of sha256sum's."""
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        lines = [SUMS_LINE.fullmatch(line) for line in f.read().splitlines()]
    if not lines or None in lines:
        return None
    return [line.groups() for line in lines]


def outside(name):
    """Whether the path name leaves the folder that it is relative to."""
    return os.path.isabs(name) or ".." in name.split("/")


def read_table(path):
    """The rows of the release table at path, each a {column: value}, in its order; None
    when it is not one."""
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        lines = [line.split("\t") for line in f.read().splitlines()]
    if not lines or lines[0] != COLUMNS or any(len(line) != len(COLUMNS) for line in lines):
        return None
    return [dict(zip(COLUMNS, line)) for line in lines[1:]]


def write_table(path, rows):
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.writelines("\t".join(line) + "\n" for line in [COLUMNS] + [[row[c] for c in COLUMNS] for row in rows])


def copy(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy(source, target)


def take(folder, into, key):
    """Copies the packages folder into into, and checks the copies: every file that
    SHA256SUMS lists against it, SHA256SUMS against SHA256SUMS.asc, the folder against
    SHA256SUMS and the release table, and each signature that the table names against
    the key. Returns the table's rows."""
    os.mkdir(into)
    if not os.path.isfile(os.path.join(folder, SUMS)):
        raise Refused(f"{folder} has no {SUMS}")
    if not os.path.isfile(os.path.join(folder, SUMS_SIGNATURE)):
        raise Refused(f"{folder} has no {SUMS_SIGNATURE}: the release is not signed")
    sums = os.path.join(into, SUMS)
    shutil.copy(os.path.join(folder, SUMS), sums)
    shutil.copy(os.path.join(folder, SUMS_SIGNATURE), os.path.join(into, SUMS_SIGNATURE))
    if not key.signed(os.path.join(into, SUMS_SIGNATURE), sums):
        raise Refused(f"{folder}/{SUMS}: no good signature by the key")
    listed = sums_of(sums)
    for _, name in listed or []:
        if outside(name):
            raise Refused(f"{folder}/{SUMS} names {name} outside its folder")
    if listed is None:
        raise Refused(f"{folder}: packages differ from {SUMS}")
    for _, name in listed:
        if not os.path.isfile(os.path.join(folder, name)):
            raise Refused(f"{folder}/{SUMS} names {name}, which the folder has not")
        copy(os.path.join(folder, name), os.path.join(into, name))
    if any(sha256_of(os.path.join(into, name)) != sha256 for sha256, name in listed):
        raise Refused(f"{folder}: packages differ from {SUMS}")
    names = {name for _, name in listed}
    for name in files_of(folder):
        if name not in names and name not in (SUMS, SUMS_SIGNATURE):
            raise Refused(f"{folder}/{name}: in no {SUMS}")
    rows = table_of(folder, into, names)
    check_signatures(folder, into, rows, key)
    return rows


def table_of(folder, into, names):
    """The rows of the release table that the folder's SHA256SUMS lists, which declare
    every file that SHA256SUMS lists, and no other beside SHA256SUMS and its signature."""
    if TABLE not in names:
        raise Refused(f"{folder}/{SUMS} lists no {TABLE}, which says what the files are")
    rows = read_table(os.path.join(into, TABLE))
    if rows is None:
        raise Refused(f"{folder}/{TABLE} is no release table, whose columns are {' '.join(COLUMNS)}")
    declared = {row["name"] for row in rows}
    for name in sorted(names - declared):
        raise Refused(f"{folder}/{name}: not a package of Ostrel's")
    for row in rows:
        if row["name"] not in names and row["name"] not in (SUMS, SUMS_SIGNATURE):
            raise Refused(f"{folder}/{TABLE} names {row['name']}, which {SUMS} does not list")
    return rows


# The signatures that are files of their own, by the suffix that the signed file's name
# takes; SHA256SUMS's own is checked before all else.
SIGNATURE_FILES = {"detached": ".sig", "armored": ".asc"}


def check_signatures(folder, into, rows, key):
    """Each signature that the table names is there and is a good one by the key, and
    each signature file is one of those, of a file of the folder."""
    by_name = {row["name"]: row for row in rows}
    for row in rows:
        signed = by_name.get(row["after"], {})
        if row["kind"] == "signature" and row["name"] != row["after"] + SIGNATURE_FILES.get(signed.get("signature"), "/"):
            raise Refused(f"{folder}/{row['name']} signs no file that {SUMS} lists")
    for row in rows:
        name, signature = row["name"], row["signature"]
        if name == SUMS:
            continue
        if signature in SIGNATURE_FILES:
            signed_by = name + SIGNATURE_FILES[signature]
            if signed_by not in by_name:
                raise Refused(f"{folder}/{name} has no signature")
            if not key.signed(os.path.join(into, signed_by), os.path.join(into, name)):
                raise Refused(f"{folder}/{name}: no good signature by the key")
        elif signature == "rpm" and not key.signed_rpm(os.path.join(into, name)):
            raise Refused(f"{folder}/{name}: not signed by the key")
