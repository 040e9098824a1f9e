"""The check of a release's packages folder, which make-release and make-repository run
on each folder they are given: take() copies it and checks the copies, so that what is
checked is what is used."""

import os
import re
import shutil

from package_io import sha256_of
from release_tools.tool import Refused

SUMS = "SHA256SUMS"
SUMS_SIGNATURE = "SHA256SUMS.asc"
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


def copy(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy(source, target)


def is_manifest(name):
    return name == "ostrel.json" or (name.startswith("winget/") and name.endswith(".yaml"))


def take(folder, into, key):
    """Copies the packages folder into into, and checks the copies: every file that
    SHA256SUMS lists against it, SHA256SUMS against SHA256SUMS.asc, each detached .sig
    and each RPM's own signature against the key. Beside them a folder holds only the
    manifests: nothing else vouches for a file. Returns the names that SHA256SUMS lists."""
    os.mkdir(into)
    if not os.path.isfile(os.path.join(folder, SUMS)):
        raise Refused(f"{folder} has no {SUMS}")
    if not os.path.isfile(os.path.join(folder, SUMS_SIGNATURE)):
        raise Refused(f"{folder} has no {SUMS_SIGNATURE}: the release is not signed")
    sums = os.path.join(into, SUMS)
    shutil.copy(os.path.join(folder, SUMS), sums)
    if not key.signed(os.path.join(folder, SUMS_SIGNATURE), sums):
        raise Refused(f"{folder}/{SUMS}: no good signature by the key")
    listed = sums_of(sums)
    for _, name in listed or []:
        if "/" in name:
            raise Refused(f"{folder}/{SUMS} names {name} outside its folder")
    if listed is None:
        raise Refused(f"{folder}: packages differ from {SUMS}")
    for _, name in listed:
        if not os.path.isfile(os.path.join(folder, name)):
            raise Refused(f"{folder}/{SUMS} names {name}, which the folder has not")
        shutil.copy(os.path.join(folder, name), os.path.join(into, name))
    if any(sha256_of(os.path.join(into, name)) != sha256 for sha256, name in listed):
        raise Refused(f"{folder}: packages differ from {SUMS}")
    names = [name for _, name in listed]
    for name in files_of(folder):
        if os.path.basename(name) in (SUMS, SUMS_SIGNATURE) or os.path.exists(os.path.join(into, name)):
            continue
        if name.endswith(".sig"):
            if not os.path.exists(os.path.join(into, name[:-len(".sig")])):
                raise Refused(f"{folder}/{name} signs no file that {SUMS} lists")
        elif not is_manifest(name):
            raise Refused(f"{folder}/{name}: in no {SUMS}")
        copy(os.path.join(folder, name), os.path.join(into, name))
    for name in names:
        if name.endswith(".pkg.tar.zst") and not os.path.exists(os.path.join(into, name + ".sig")):
            raise Refused(f"{folder}/{name} has no signature")
    at_top = sorted(os.listdir(into))
    for name in at_top:
        signed = name[:-len(".sig")]
        if name.endswith(".sig") and not key.signed(os.path.join(into, name), os.path.join(into, signed)):
            raise Refused(f"{folder}/{signed}: no good signature by the key")
    for name in at_top:
        if name.endswith(".rpm") and not key.signed_rpm(os.path.join(into, name)):
            raise Refused(f"{folder}/{name}: not signed by the key")
    return names
