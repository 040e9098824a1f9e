"""Usage: normalize.py ARCHIVE KIND EPOCH

Rewrites ARCHIVE, of the release table's KIND, a .tar.gz (tgz), a ZIP (zip) or a .deb
(deb), so that nothing in it comes from the machine that
packed it: entries in name order, owned by root, folders and programs 0755 and other
files 0644, every time stamp EPOCH. In a .deb the outer ar headers need it, as dpkg-deb
writes them, and the control file's Installed-Size, which cpack sums from the sizes of
the staged folders too, and so from the file system it staged them on; cpack already
writes the inner archives so. Any other kind is refused, and the file left as it was."""

import gzip
import io
import math
import re
import sys
import tarfile
import time
import zipfile

from package_io import ar_members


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


def installed_size(data_tar):
    """KiB as dpkg-gencontrol counts them: each file rounded up, one for anything else."""
    with tarfile.open(fileobj=io.BytesIO(data_tar)) as data:
        return sum(math.ceil(m.size / 1024) if m.isfile() else 1 for m in data.getmembers())


def with_installed_size(control_tar, size):
    with tarfile.open(fileobj=io.BytesIO(control_tar)) as src:
        entries = [(m, src.extractfile(m).read() if m.isfile() else None) for m in src.getmembers()]
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as packed:
        with tarfile.open(fileobj=packed, mode="w", format=tarfile.GNU_FORMAT) as dst:
            for member, data in entries:
                if member.name == "./control":
                    data = re.sub(rb"(?m)^Installed-Size: \d+$", b"Installed-Size: %d" % size, data)
                    member.size = len(data)
                dst.addfile(member, None if data is None else io.BytesIO(data))
    return out.getvalue()


def deb(path, epoch):
    with open(path, "rb") as f:
        members = ar_members(f.read())
    data_tar = next(m for n, m in members.items() if n.startswith(b"data.tar"))
    control = next(n for n in members if n.startswith(b"control.tar"))
    members[control] = with_installed_size(members[control], installed_size(data_tar))
    out = [b"!<arch>\n"]
    for name, member in members.items():
        fields = b"%-12d%-6d%-6d%-8s%-10d`\n" % (epoch, 0, 0, b"100644", len(member))
        out += [name, fields, member, b"\n" * (len(member) % 2)]
    return b"".join(out)


KINDS = {"tgz": tar_gz, "zip": zip_file, "deb": deb}


def main(path, kind, epoch):
    pack = KINDS.get(kind)
    if pack is None:
        sys.exit(f"{path}: {kind} is not a kind of package that this rewrites ({', '.join(KINDS)})")
    data = pack(path, int(epoch))
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(*sys.argv[1:])
