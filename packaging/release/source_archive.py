"""Usage: source_archive.py CHECKOUT OUT

Writes OUT, the source archive of the last commit of the git checkout CHECKOUT: every
file of the commit's tree under ostrel-VERSION/, VERSION being the project's in its
CMakeLists.txt, with the file SOURCE_DATE_EPOCH beside them, which holds the time that a
build of the checkout takes for every time stamp (the variable SOURCE_DATE_EPOCH, by
default the last commit's time), for a build without git history. The archive is the
same bytes for the same commit and time: its members come in name order, each dated
that time, owned by root, with mode 0755 for a folder or an executable and 0644 for any
other file; the gzip stream holds no name and no time."""

import gzip
import io
import os
import re
import subprocess
import sys
import tarfile

# The file, at the top of the tree, that cmake/source_date_epoch.cmake reads.
EPOCH_FILE = "SOURCE_DATE_EPOCH"


def commit_files(checkout):
    """[(path, mode, bytes)] of every file of the last commit's tree, as git archive
    gives them: a mode of 0755 for an executable, 0644 for any other file."""
    tree = subprocess.run(["git", "-C", checkout, "archive", "--format=tar", "HEAD"], check=True,
                          capture_output=True).stdout
    files = []
    with tarfile.open(fileobj=io.BytesIO(tree)) as tar:
        for info in tar:
            if info.isdir() or info.type == tarfile.XGLTYPE:
                continue
            if not info.isfile():
                raise SystemExit(f"source_archive.py: {info.name} is no plain file")
            files.append((info.name, 0o755 if info.mode & 0o100 else 0o644, tar.extractfile(info).read()))
    return files


def member(name, epoch, mode, size=0, kind=tarfile.REGTYPE):
    info = tarfile.TarInfo(name)
    info.type, info.mode, info.size, info.mtime = kind, mode, size, epoch
    info.uid = info.gid = 0
    info.uname = info.gname = "root"
    return info


def archive(checkout, version, epoch):
    top = f"ostrel-{version}"
    files = commit_files(checkout) + [(EPOCH_FILE, 0o644, f"{epoch}\n".encode())]
    files.sort(key=lambda f: f[0].encode())
    folders = sorted({"/".join(path.split("/")[:n]) for path, _, _ in files
                      for n in range(1, path.count("/") + 1)}, key=str.encode)
    data = io.BytesIO()
    with tarfile.open(fileobj=data, mode="w", format=tarfile.PAX_FORMAT) as tar:
        tar.addfile(member(top, epoch, 0o755, kind=tarfile.DIRTYPE))
        entries = [(f, None, None) for f in folders] + files
        for path, mode, content in sorted(entries, key=lambda e: e[0].encode()):
            if content is None:
                tar.addfile(member(f"{top}/{path}", epoch, 0o755, kind=tarfile.DIRTYPE))
            else:
                tar.addfile(member(f"{top}/{path}", epoch, mode, len(content)), io.BytesIO(content))
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as z:
        z.write(data.getvalue())
    return out.getvalue()


def git(checkout, *args):
    return subprocess.run(["git", "-C", checkout, *args], check=True, capture_output=True, text=True).stdout


def version_of(checkout):
    """The project's version, as the commit's CMakeLists.txt declares it."""
    declared = re.search(r"^project\(Ostrel VERSION ([0-9.]+) ", git(checkout, "show", "HEAD:CMakeLists.txt"), re.M)
    if not declared:
        raise SystemExit("source_archive.py: CMakeLists.txt declares no version of Ostrel")
    return declared[1]


def epoch_of(checkout):
    """The time that a build of the checkout takes: SOURCE_DATE_EPOCH, by default the last
    commit's time."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH") or git(checkout, "log", "-1", "--format=%ct").strip()
    if not epoch.isdigit():
        raise SystemExit(f"source_archive.py: SOURCE_DATE_EPOCH is no time: {epoch}")
    return int(epoch)


def main(checkout, out):
    with open(out, "wb") as f:
        f.write(archive(checkout, version_of(checkout), epoch_of(checkout)))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__.splitlines()[0])
    main(*sys.argv[1:])
