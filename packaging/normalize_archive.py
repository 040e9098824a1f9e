"""Usage: normalize_archive.py ARCHIVE EPOCH

Rewrites a .tar.gz or .zip so that nothing in it comes from the machine that packed it:
entries in name order, owned by root, folders and programs 0755 and other files 0644,
every time stamp EPOCH."""

import gzip
import io
import sys
import tarfile
import time
import zipfile


def mode(folder, executable):
    return 0o755 if folder or executable else 0o644


def tar_gz(path, epoch):
    with tarfile.open(path) as src:
        entries = [(m, src.extractfile(m).read() if m.isfile() else None)
                   for m in sorted(src.getmembers(), key=lambda m: m.name)]
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=epoch) as packed:
        with tarfile.open(fileobj=packed, mode="w", format=tarfile.USTAR_FORMAT) as dst:
            for member, data in entries:
                member.uid = member.gid = 0
                member.uname = member.gname = "root"
                member.mtime = epoch
                member.mode = mode(member.isdir(), member.mode & 0o100)
                dst.addfile(member, None if data is None else io.BytesIO(data))
    return out.getvalue()


def zip_file(path, epoch):
    with zipfile.ZipFile(path) as src:
        entries = [(i, src.read(i)) for i in sorted(src.infolist(), key=lambda i: i.filename)]
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # a ZIP time starts in 1980
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as dst:
        for info, data in entries:
            folder = info.is_dir()
            entry = zipfile.ZipInfo(info.filename, stamp)
            entry.create_system = 3  # Unix, so that the modes below count
            kind = 0o040000 if folder else 0o100000
            entry.external_attr = (kind | mode(folder, (info.external_attr >> 16) & 0o100)) << 16 | (0x10 if folder else 0)
            entry.compress_type = zipfile.ZIP_STORED if folder else zipfile.ZIP_DEFLATED
            dst.writestr(entry, data, compresslevel=9)
    return out.getvalue()


def main(path, epoch):
    data = zip_file(path, int(epoch)) if path.endswith(".zip") else tar_gz(path, int(epoch))
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(*sys.argv[1:])
