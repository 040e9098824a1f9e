"""Usage: check_normalize.py NORMALIZE_SCRIPT WORK_DIR

The normaliser rewrites a kind it knows (a .tar.gz: owners root, times EPOCH), and
refuses the tar archives of other kinds, which Python's tarfile would read and write
back gzipped under their old names, with a message that names the file and an error
status, leaving the file as it was."""

import gzip
import io
import os
import shutil
import subprocess
import sys
import tarfile

from package_io import report

EPOCH = 86400


def tar(mode):
    """A tar archive of one file owned by a user, at a time after EPOCH, written in mode."""
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode=mode) as t:
        entry = tarfile.TarInfo("ostrel/bin/ostrel")
        entry.size, entry.mode, entry.uid, entry.uname, entry.mtime = 5, 0o775, 1000, "user", EPOCH * 2
        t.addfile(entry, io.BytesIO(b"ELF\0\0"))
    return out.getvalue()


REFUSED = {
    "ostrel.tar.xz": tar("w:xz"),
    "ostrel.tar": tar("w"),
}


def normalize(script, path):
    return subprocess.run([sys.executable, "-B", script, path, str(EPOCH)], capture_output=True, text=True)


def refused(script, work, name, data):
    path = os.path.join(work, name)
    with open(path, "wb") as f:
        f.write(data)
    run = normalize(script, path)
    with open(path, "rb") as f:
        left = f.read()
    failures = []
    if run.returncode == 0 or name not in run.stderr or run.stdout:
        failures.append(f"{name}: status {run.returncode}, stdout {run.stdout!r}, stderr {run.stderr!r}")
    if left != data:
        failures.append(f"{name}: rewritten")
    return failures


def rewritten(script, work):
    path = os.path.join(work, "ostrel.tar.gz")
    with open(path, "wb") as f:
        f.write(tar("w:gz"))
    run = normalize(script, path)
    if run.returncode != 0:
        return [f"ostrel.tar.gz: status {run.returncode}, stderr {run.stderr!r}"]
    with open(path, "rb") as f:
        packed = f.read()
    with tarfile.open(fileobj=io.BytesIO(gzip.decompress(packed))) as t:
        entries = [(m.name, m.uid, m.uname, m.mode, m.mtime) for m in t.getmembers()]
    want = [("ostrel/bin/ostrel", 0, "root", 0o755, EPOCH)]
    gzip_time = int.from_bytes(packed[4:8], "little")
    return [f"ostrel.tar.gz: {got!r}, want {expected!r}"
            for got, expected in [(entries, want), (gzip_time, EPOCH)] if got != expected]


def main(script, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = rewritten(script, work)
    for name, data in REFUSED.items():
        failures += refused(script, work, name, data)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
