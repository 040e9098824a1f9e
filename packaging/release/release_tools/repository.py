"""make-repository: the signed repositories that apt, dnf and zypper, and pacman install
Ostrel from, out of the release's packages folders. Its usage is the entry point's,
packaging/repository/make-repository."""

import os
import shutil
import subprocess
import time

from release_tools import tool
from release_tools.folder import take

# The kinds of package, as the release tables name them, that the repository serves.
PACKAGE_KINDS = ("deb", "rpm", "arch")
USAGE = "packaging/repository/make-repository --key KEY [--password-file FILE] --url URL OUT [PACKAGES_FOLDER...]"
NORMALIZE = os.path.join(tool.RELEASE_STEPS, "normalize.py")


def deb_repository(tree, debs, key):
    """deb/: suite stable, component main, for each .deb's architecture."""
    deb = os.path.join(tree, "deb")
    suite = os.path.join(deb, "dists", "stable")
    pool = os.path.join(deb, "pool", "main", "o", "ostrel")
    os.makedirs(pool)
    for package in debs:
        shutil.copy(package, pool)
    architectures = sorted({tool.run("dpkg-deb", "--field", package, "Architecture", capture_output=True,
                                     text=True).stdout.strip() for package in debs})
    for architecture in architectures:
        binary = os.path.join(suite, "main", f"binary-{architecture}")
        os.makedirs(binary)
        with open(os.path.join(binary, "Packages"), "wb") as packages:
            tool.run("apt-ftparchive", "--arch", architecture, "packages", "pool", cwd=deb, stdout=packages)
        with open(os.path.join(binary, "Packages"), "rb") as packages, \
                open(os.path.join(binary, "Packages.gz"), "wb") as packed:
            tool.run("gzip", "-9n", "-c", stdin=packages, stdout=packed)
    release = {"Date": time.strftime("%a, %d %b %Y %H:%M:%S +0000", time.gmtime(key.epoch)),
               "Origin": "Ostrel", "Label": "Ostrel", "Suite": "stable", "Codename": "stable",
               "Components": "main", "Architectures": " ".join(architectures)}
    settings = [word for field, value in release.items() for word in ("-o", f"APT::FTPArchive::Release::{field}={value}")]
    written = os.path.join(key.work, "Release")
    with open(written, "wb") as f:
        tool.run("apt-ftparchive", *settings, "release", ".", cwd=suite, stdout=f)
    shutil.move(written, os.path.join(suite, "Release"))
    key.sign("apt", os.path.join(suite, "Release"))


def rpm_repository(tree, rpms, key, url):
    """rpm/: the RPMs, repodata/ and ostrel.repo."""
    rpm = os.path.join(tree, "rpm")
    os.mkdir(rpm)
    for package in rpms:
        shutil.copy(package, rpm)
        # createrepo_c lists each package's file time.
        copied = os.path.join(rpm, os.path.basename(package))
        os.utime(copied, (key.epoch, key.epoch))
    # Its metadata is gzip, which every dnf and zypper reads, whatever the createrepo_c
    # (Debian 13's would write zstd).
    tool.run("createrepo_c", "--quiet", "--no-database", "--general-compress-type", "gz", "--revision",
             str(key.epoch), "--set-timestamp-to-revision", rpm)
    repomd = os.path.join(rpm, "repodata", "repomd.xml")
    key.sign("armored", repomd)
    shutil.copy(os.path.join(tree, "ostrel.asc"), repomd + ".key")
    with open(os.path.join(rpm, "ostrel.repo"), "w", encoding="utf-8") as f:
        f.write("\n".join(["[ostrel]", "name=Ostrel", f"baseurl={url}/rpm", "enabled=1", "gpgcheck=1",
                           "repo_gpgcheck=1", f"gpgkey={url}/ostrel.asc"]) + "\n")


def arch_repository(tree, architecture, packages, key):
    """arch/ARCH/: the packages with their signatures, and the databases as plain files,
    their tars rewritten without repo-add's times, each signed."""
    folder = os.path.join(tree, "arch", architecture)
    os.makedirs(folder)
    for package in packages:
        shutil.copy(package, folder)
        shutil.copy(package + ".sig", folder)
    tool.run("repo-add", "--quiet", "--nocolor", "ostrel.db.tar.gz", *[os.path.basename(p) for p in packages],
             cwd=folder, stdout=subprocess.DEVNULL)
    for database in ("ostrel.db", "ostrel.files"):
        path = os.path.join(folder, database)
        tool.run("/usr/bin/python3", "-B", NORMALIZE, path + ".tar.gz", "tgz", str(key.epoch))
        os.remove(path)
        os.rename(path + ".tar.gz", path)
        key.sign("detached", path)


def arch_of(package):
    """The architecture of an Arch package, as its .PKGINFO gives it."""
    info = tool.run("bsdtar", "-xOf", package, ".PKGINFO", capture_output=True, text=True).stdout
    return next(line.split(" = ", 1)[1] for line in info.splitlines() if line.startswith("arch = "))


def make(given, work):
    if os.path.exists(given.out) and os.listdir(given.out):
        raise tool.Refused(f"{given.out} is not empty")
    key = tool.Key(given.key, given.password_file, tool.epoch(), work)
    tree = os.path.join(work, "tree")
    os.mkdir(tree)
    key.take_public(os.path.join(tree, "ostrel.asc"))
    shutil.copy(key.keyring, os.path.join(tree, "ostrel.gpg"))
    taken = {kind: [] for kind in PACKAGE_KINDS}
    for n, folder in enumerate(given.folders, 1):
        for row in take(folder, os.path.join(work, str(n)), key):
            if row["kind"] in taken:
                taken[row["kind"]].append(os.path.join(work, str(n), row["name"]))
    debs, rpms, archs = taken["deb"], taken["rpm"], taken["arch"]
    if not debs or not rpms or not archs:
        raise tool.Refused("the folders lack a .deb, an RPM or an Arch package")
    deb_repository(tree, debs, key)
    rpm_repository(tree, rpms, key, given.url)
    for architecture in sorted({arch_of(p) for p in archs}):
        arch_repository(tree, architecture, [p for p in archs if arch_of(p) == architecture], key)
    shutil.copytree(tree, given.out, dirs_exist_ok=True, copy_function=shutil.copy)


def main(arguments):
    return tool.main("make-repository", make, USAGE, arguments)
