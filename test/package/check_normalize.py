"""Usage: check_normalize.py NORMALIZE_SCRIPT WORK_DIR

The normaliser rewrites each kind it knows, made from one tree that a user packed out of
name order, owned by them and dated after the epoch: a .tar.gz and a ZIP with every entry
in name order, root's, folders and programs 0755 and other files 0644, the same bytes,
and dated the epoch, in the gzip header too, and a ZIP's time the epoch in UTC whatever
the zone (1980, the first time a ZIP holds, for an epoch before it); a .deb, made by
dpkg-deb, whose ar headers are root's, 0644 and of the epoch, whose data is as it was,
and whose Installed-Size is the data's KiB, each file rounded up and one for anything
else, whatever it said; each by the kind that it is given, as the release table says.
It refuses any other kind, the tar archives of other kinds among them, which Python's
tarfile would read and write back gzipped under their old names, with a message that
names the file and the kind and an error status, leaving the file as it was."""

import gzip
import io
import os
import shutil
import subprocess
import sys
import tarfile
import zipfile

from package_io import ar_members, report

EPOCH = 1700000000  # 2023-11-14 22:13:20 UTC, an even second as a ZIP's times are
EPOCH_BEFORE_ZIPS = 86400
# A zone nine hours east of UTC, which a ZIP's local time must not take.
ZONE = "JST-9"

# The tree: each entry's name, mode and contents (None for a folder), in the order that
# the user's packer wrote them, which is not the names' order.
TREE = [
    ("ostrel/share/empty", 0o664, b""),
    ("ostrel/share/copyright", 0o664, b"c" * 1025),
    ("ostrel/share", 0o775, None),
    ("ostrel/bin/ostrel", 0o775, b"ELF\0\0"),
    ("ostrel/bin", 0o775, None),
    ("ostrel", 0o775, None),
]
# Each entry as the rewritten archive must hold it: name, mode and contents.
WANT = sorted((name, 0o755 if data is None or name.endswith("/ostrel") else 0o644, data)
              for name, _, data in TREE)
# The .deb's data as dpkg-deb packs the tree under ./usr/: five folders, ./ and ./usr/
# among them, count one KiB each, the 5-byte program one, the 1025-byte file two and the
# empty file none.
DEB_INSTALLED_SIZE = 5 + 1 + 2 + 0


def tar(mode):
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode=mode) as t:
        for name, perm, data in TREE:
            entry = tarfile.TarInfo(name)
            entry.type = tarfile.DIRTYPE if data is None else tarfile.REGTYPE
            entry.mode, entry.uid, entry.gid, entry.uname, entry.gname = perm, 1000, 1000, "user", "user"
            entry.mtime, entry.size = EPOCH + 3600, len(data or b"")
            t.addfile(entry, None if data is None else io.BytesIO(data))
    return out.getvalue()


def zip_archive():
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, perm, data in TREE:
            entry = zipfile.ZipInfo(name + ("/" if data is None else ""), (2024, 6, 1, 12, 0, 0))
            entry.create_system = 3
            entry.external_attr = ((0o040000 if data is None else 0o100000) | perm) << 16
            z.writestr(entry, data or b"")
    return out.getvalue()


def deb_archive(work):
    """A .deb that dpkg-deb packs from the tree under usr/, as the user, whose control
    file gives an Installed-Size of another length than the data's, and whose data
    member has an odd length, which ar pads: dated a second later each time until it has."""
    root = os.path.join(work, "deb-root")
    os.makedirs(os.path.join(root, "DEBIAN"))
    with open(os.path.join(root, "DEBIAN", "control"), "w", encoding="utf-8") as f:
        f.write("Package: ostrel\nVersion: 1.0\nArchitecture: all\nMaintainer: A <a@example.org>\n"
                "Installed-Size: 99999\nDescription: a test\n")
    for name, perm, data in reversed(TREE):
        path = os.path.join(root, "usr", name)
        if data is None:
            os.makedirs(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
        os.chmod(path, perm)
    path = os.path.join(work, "ostrel.deb")
    for time in range(EPOCH + 3600, EPOCH + 3700):
        subprocess.run(["dpkg-deb", "--build", "-Zgzip", root, path], check=True, capture_output=True,
                       env=dict(os.environ, SOURCE_DATE_EPOCH=str(time)))
        with open(path, "rb") as f:
            deb = f.read()
        if any(len(m) % 2 for n, m in ar_members(deb).items() if n.startswith(b"data.tar")):
            return deb
    raise RuntimeError("dpkg-deb made no data member of an odd length")


def normalize(script, path, kind, epoch):
    return subprocess.run([sys.executable, "-B", script, path, kind, str(epoch)], capture_output=True, text=True,
                          env=dict(os.environ, TZ=ZONE))


def tar_entries(data):
    with tarfile.open(fileobj=io.BytesIO(data)) as t:
        return [(m.name, m.mode, t.extractfile(m).read() if m.isfile() else None) for m in t.getmembers()], \
            {(m.uid, m.gid, m.uname, m.gname, m.mtime) for m in t.getmembers()}


def check_tar_gz(packed, epoch):
    entries, owners_and_times = tar_entries(gzip.decompress(packed))
    return [(entries, WANT), (owners_and_times, {(0, 0, "root", "root", epoch)}),
            (int.from_bytes(packed[4:8], "little"), epoch)]


def check_zip(packed, epoch):
    with zipfile.ZipFile(io.BytesIO(packed)) as z:
        infos = z.infolist()
        entries = [(i.filename.rstrip("/"), (i.external_attr >> 16) & 0o7777, None if i.is_dir() else z.read(i))
                   for i in infos]
        times = {i.date_time for i in infos}
    want_time = (1980, 1, 1, 0, 0, 0) if epoch < 315532800 else (2023, 11, 14, 22, 13, 20)
    return [(entries, WANT), (times, {want_time})]


def check_deb(packed, epoch, original):
    members = ar_members(packed)
    # Each ar header: the name, then time, owner, group, mode and size, as text fields.
    headers, at = [], 8
    while at < len(packed):
        fields = packed[at + 16:at + 58].split()
        headers.append((int(fields[0]), int(fields[1]), int(fields[2]), fields[3], int(fields[4])))
        at += 60 + int(fields[4]) + int(fields[4]) % 2
    data = [m for n, m in members.items() if n.startswith(b"data.tar")]
    size = subprocess.run(["dpkg-deb", "--field", "/dev/stdin", "Installed-Size"], input=packed,
                          capture_output=True).stdout
    # Each member of an odd length is padded to an even one, the last too.
    return [([h[:4] for h in headers], [(epoch, 0, 0, b"100644")] * 3),
            ([h[4] for h in headers], [len(m) for m in members.values()]), (at, len(packed)),
            (data, [m for n, m in ar_members(original).items() if n.startswith(b"data.tar")]),
            (size, b"%d\n" % DEB_INSTALLED_SIZE)]


def rewritten(script, work):
    failures = []
    deb = deb_archive(work)
    cases = [
        ("ostrel.tar.gz", "tgz", tar("w:gz"), EPOCH, check_tar_gz),
        ("ostrel.zip", "zip", zip_archive(), EPOCH, check_zip),
        ("ostrel-1970.zip", "zip", zip_archive(), EPOCH_BEFORE_ZIPS, check_zip),
        ("ostrel.deb", "deb", deb, EPOCH, lambda packed, epoch: check_deb(packed, epoch, deb)),
    ]
    for name, kind, data, epoch, check in cases:
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(data)
        run = normalize(script, path, kind, epoch)
        if run.returncode != 0 or run.stdout or run.stderr:
            failures.append(f"{name}: status {run.returncode}, stdout {run.stdout!r}, stderr {run.stderr!r}")
            continue
        with open(path, "rb") as f:
            packed = f.read()
        failures += [f"{name}, epoch {epoch}: {got!r}, want {want!r}" for got, want in check(packed, epoch)
                     if got != want]
    return failures


# Kinds that the release table has, or might, which are no kind that it rewrites: the
# tar archives among them Python's tarfile would read and write back gzipped.
REFUSED = {
    "ostrel.tar.xz": ("txz", tar("w:xz")),
    "ostrel.tar": ("tar", tar("w")),
    "ostrel.rpm": ("rpm", b"an RPM"),
}


def refused(script, work, name, kind, data):
    path = os.path.join(work, name)
    with open(path, "wb") as f:
        f.write(data)
    run = normalize(script, path, kind, EPOCH)
    with open(path, "rb") as f:
        left = f.read()
    failures = []
    if run.returncode == 0 or name not in run.stderr or kind not in run.stderr or run.stdout:
        failures.append(f"{name}: status {run.returncode}, stdout {run.stdout!r}, stderr {run.stderr!r}")
    if left != data:
        failures.append(f"{name}: rewritten")
    return failures


def main(script, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = rewritten(script, work)
    for name, (kind, data) in REFUSED.items():
        failures += refused(script, work, name, kind, data)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
