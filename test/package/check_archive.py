"""Usage: check_archive.py ARCHIVE ENTRY=FILE...

Checks that ARCHIVE (.zip or .tar.gz) holds exactly the files ENTRY..., each with the
bytes of its FILE, and that executables stay executable."""

import os
import sys
import tarfile
import zipfile


def members(archive):
    """{name: (bytes, executable)} for the archive's files; None for an executable bit a ZIP lacks."""
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            return {i.filename: (z.read(i), None) for i in z.infolist() if not i.is_dir()}
    with tarfile.open(archive) as t:
        return {m.name: (t.extractfile(m).read(), bool(m.mode & 0o100)) for m in t.getmembers() if m.isfile()}


def main(archive, *expected):
    got = members(archive)
    want = dict(arg.split("=", 1) for arg in expected)
    failures = []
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
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
