"""Usage: check_archive.py ARCHIVE KIND ENTRY=FILE...

Checks that ARCHIVE, of the release table's KIND (zip, tgz, or the files that a deb, an
rpm, an msi or an arch package installs) holds exactly the files ENTRY..., each with the bytes of its FILE, that
executables stay executable, and that every entry is root's, with a mode of 0755 or 0644.
An Arch package's .MTREE must describe its entries as they are, as pacman checks them."""

import gzip
import hashlib
import io
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile

from package_io import ar_members, report


def deb_data(archive):
    """The data.tar.* member of a .deb, which is an ar archive."""
    with open(archive, "rb") as f:
        members = ar_members(f.read())
    for name, member in members.items():
        if name.startswith(b"data.tar"):
            return io.BytesIO(member)
    raise ValueError(f"{archive}: no data.tar")


def as_tar(data):
    """The archive in data, of any kind that bsdtar reads (a cpio archive, an mtree file),
    written again by bsdtar as a tar, and opened. bsdtar runs in an empty folder, as it
    reads an mtree entry's contents from the file of that name where it runs."""
    with tempfile.TemporaryDirectory() as empty:
        tar = subprocess.run(["bsdtar", "-cf", "-", "--format=pax", "@-"], input=data, cwd=empty, check=True,
                             capture_output=True).stdout
    return tarfile.open(fileobj=io.BytesIO(tar))


def rpm_members(archive):
    """The same as tar_members, from an RPM's payload, a cpio archive."""
    payload = subprocess.run(["rpm2cpio", archive], check=True, capture_output=True).stdout
    with as_tar(payload) as t:
        return tar_members(t)


def msi_members(archive):
    """The files an MSI installs, as msiextract lays them out; an MSI records no modes."""
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["msiextract", "-C", out, archive], check=True, capture_output=True)
        files = {}
        for folder, _, names in os.walk(out):
            for name in names:
                with open(os.path.join(folder, name), "rb") as f:
                    files[os.path.relpath(os.path.join(folder, name), out)] = (f.read(), None)
    return files, {}


# What makepkg adds to an Arch package beside the files it installs.
ARCH_METADATA = (".MTREE", ".PKGINFO", ".BUILDINFO")


def arch_members(archive):
    """The same as tar_members, for the files an Arch package installs, once its .MTREE
    is found to list each entry with its type, mode, owner, size and SHA-256."""
    data = subprocess.run(["zstd", "-dc", archive], check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as t:
        held = {m.name: described(m, t.extractfile(m).read() if m.isfile() else None)
                for m in t.getmembers() if m.name not in ARCH_METADATA}
        listed = mtree_entries(t.extractfile(".MTREE").read())
        if sorted(listed) != sorted(held):
            raise ValueError(f".MTREE lists {sorted(listed)}, the package holds {sorted(held)}")
        for name, want in held.items():
            if listed[name] != want:
                raise ValueError(f".MTREE gives {name} as {listed[name]}, the package holds {want}")
        return tar_members(t)


def described(m, data):
    """{keyword: value} of what an mtree entry tells of a tar entry m, as in pacman's
    check: its type, mode and owner, and a file's size and, from its bytes data, SHA-256."""
    fields = {"type": "dir" if m.isdir() else "file" if m.isfile() else "other", "mode": f"{m.mode:o}",
              "uid": m.uid, "gid": m.gid}
    if m.isfile():
        fields.update(size=m.size, sha256digest=hashlib.sha256(data).hexdigest() if data is not None else None)
    return fields


def mtree_entries(mtree):
    """{name: described(...)} for the entries that a gzipped mtree file lists, but for
    makepkg's own. bsdtar reads them, their /set lines applied, but keeps no digest: a
    file's SHA-256 is the sha256digest of its entry's line."""
    text = gzip.decompress(mtree).decode()
    digests = dict(re.findall(r"^\./(\S+) .*\bsha256digest=([0-9a-f]+)", text, re.M))
    with as_tar(mtree) as t:
        listed = {m.name.removeprefix("./"): described(m, None) for m in t.getmembers()}
    for name, fields in listed.items():
        if "sha256digest" in fields:
            fields["sha256digest"] = digests.get(name)
    return {name: fields for name, fields in listed.items() if name not in ARCH_METADATA}


def tar_members(t):
    files, modes = {}, {}
    for m in t.getmembers():
        if m.name in ARCH_METADATA:
            continue
        name = m.name[2:] if m.name.startswith("./") else m.name
        modes[name] = (m.mode, m.uid, m.gid)
        if m.isfile():
            files[name] = (t.extractfile(m).read(), bool(m.mode & 0o100))
    return files, modes


def zip_members(archive):
    with zipfile.ZipFile(archive) as z:
        return ({i.filename: (z.read(i), None) for i in z.infolist() if not i.is_dir()},
                {i.filename: ((i.external_attr >> 16) & 0o7777, 0, 0) for i in z.infolist()})


def tgz_members(archive):
    with tarfile.open(archive) as t:
        return tar_members(t)


def deb_members(archive):
    with tarfile.open(fileobj=deb_data(archive)) as t:
        return tar_members(t)


# {kind: members(archive)}: {name: (bytes, executable)} for the archive's files, and
# {name: (mode, uid, gid)} for every entry; None for what a ZIP does not record.
MEMBERS = {"rpm": rpm_members, "msi": msi_members, "arch": arch_members, "zip": zip_members, "tgz": tgz_members,
           "deb": deb_members}


def main(archive, kind, *expected):
    if kind not in MEMBERS:
        return report([f"{archive}: no check for the kind {kind} ({', '.join(MEMBERS)})"])
    got, modes = MEMBERS[kind](archive)
    want = dict(arg.split("=", 1) for arg in expected)
    failures = [f"{name}: mode {mode:o}, owner {uid}:{gid}" for name, (mode, uid, gid) in sorted(modes.items())
                if mode not in (0o755, 0o644) or (uid, gid) != (0, 0)]
    if sorted(got) != sorted(want):
        failures.append(f"entries {sorted(got)}, want {sorted(want)}")
    for name, path in want.items():
        if name not in got:
            continue
        data, executable = got[name]
        with open(path, "rb") as f:
            if data != f.read():
                failures.append(f"{name} differs from {path}")
        if executable is not None and executable != os.access(path, os.X_OK):
            failures.append(f"{name}: executable {executable}, want {not executable}")
    return report(failures)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
