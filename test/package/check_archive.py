"""Usage: check_archive.py ARCHIVE ENTRY=FILE...

Checks that ARCHIVE (.zip, .tar.gz, or the files a .deb, an RPM, an MSI or an Arch
package installs) holds exactly the files ENTRY..., each with the bytes of its FILE, that
executables stay executable, and that every entry is root's, with a mode of 0755 or 0644.
An Arch package's .MTREE must describe its entries as they are, as pacman checks them."""

import gzip
import hashlib
import io
import os
import subprocess
import sys
import tarfile
import tempfile
import zipfile

# The module that the checkers share with the packaging scripts.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "release"))
from package_io import ar_members, report  # noqa: E402


def deb_data(archive):
    """The data.tar.* member of a .deb, which is an ar archive."""
    with open(archive, "rb") as f:
        members = ar_members(f.read())
    for name, member in members.items():
        if name.startswith(b"data.tar"):
            return io.BytesIO(member)
    raise ValueError(f"{archive}: no data.tar")


def rpm_members(archive):
    """The same as tar_members, from an RPM's payload, a cpio archive of the "newc" kind."""
    data = subprocess.run(["rpm2cpio", archive], check=True, capture_output=True).stdout
    files, modes, at = {}, {}, 0
    while True:
        fields = [int(data[at + 6 + 8 * n:at + 14 + 8 * n], 16) for n in range(13)]
        mode, uid, gid, size, name_size = fields[1], fields[2], fields[3], fields[6], fields[11]
        name = data[at + 110:at + 109 + name_size].decode().removeprefix("./")
        at = (at + 110 + name_size + 3) & ~3
        if name == "TRAILER!!!":
            return files, modes
        modes[name] = (mode & 0o7777, uid, gid)
        if mode & 0o170000 == 0o100000:
            files[name] = (data[at:at + size], bool(mode & 0o100))
        at = (at + size + 3) & ~3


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
        mtree = gzip.decompress(t.extractfile(".MTREE").read()).decode()
        entries = {m.name: m for m in t.getmembers() if m.name not in ARCH_METADATA}
        listed = {name: fields for name, fields in mtree_entries(mtree) if name not in ARCH_METADATA}
        if sorted(listed) != sorted(entries):
            raise ValueError(f".MTREE lists {sorted(listed)}, the package holds {sorted(entries)}")
        for name, m in entries.items():
            want = {"type": "dir" if m.isdir() else "file", "mode": f"{m.mode:o}", "uid": str(m.uid),
                    "gid": str(m.gid)}
            if m.isfile():
                want["size"] = str(m.size)
                want["sha256digest"] = hashlib.sha256(t.extractfile(m).read()).hexdigest()
            got = {key: listed[name].get(key) for key in want}
            if got != want:
                raise ValueError(f".MTREE gives {name} as {got}, the package holds {want}")
        return tar_members(t)


def mtree_entries(text):
    """(name, {keyword: value}) for each entry of an mtree file, its /set defaults applied."""
    defaults = {}
    for line in text.splitlines():
        if not line or line.startswith("#"):
            continue
        words = line.split()
        fields = dict(word.split("=", 1) for word in words[1:])
        if words[0] == "/set":
            defaults.update(fields)
        else:
            yield words[0].removeprefix("./"), {**defaults, **fields}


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


def members(archive):
    """{name: (bytes, executable)} for the archive's files, and {name: (mode, uid, gid)} for
    every entry; None for what a ZIP does not record."""
    if archive.endswith(".rpm"):
        return rpm_members(archive)
    if archive.endswith(".msi"):
        return msi_members(archive)
    if archive.endswith(".pkg.tar.zst"):
        return arch_members(archive)
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            return ({i.filename: (z.read(i), None) for i in z.infolist() if not i.is_dir()},
                    {i.filename: ((i.external_attr >> 16) & 0o7777, 0, 0) for i in z.infolist()})
    with tarfile.open(fileobj=deb_data(archive)) if archive.endswith(".deb") else tarfile.open(archive) as t:
        return tar_members(t)


def main(archive, *expected):
    got, modes = members(archive)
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
