"""make-release: the release to publish at the project's address, out of the presets'
packages folders, with the repository beside it. Its usage is the entry point's,
packaging/release/make-release."""

import filecmp
import os
import shutil
import subprocess

import provenance
import source_archive
from manifest_files import named
from package_io import sha256_of
from release_tools import manifests, tool
from release_tools.repository import PACKAGE_KINDS
from release_tools.folder import SUMS, SUMS_SIGNATURE, TABLE, files_of, take, write_table

USAGE = "packaging/release/make-release --key KEY [--password-file FILE] --url URL OUT [PACKAGES_FOLDER...]"
MAKE_REPOSITORY = os.path.join(tool.CHECKOUT, "packaging", "repository", "make-repository")
# The release's own files, which it declares in its table after the folders' files, in
# place of their own, in the order that make() writes them: the merged table; the source
# archive of the checkout's last commit, with its armoured signature, as distributions'
# watch files look for it; the provenance, whose statement names every file before it
# (provenance.py); and SHA256SUMS over every other file, with its signature. The
# manifests, each the folders' joined (release_tools/manifests.py), come before them.
# A name may hold the release's {version}.
ARCHIVE = "ostrel-{version}.tar.gz"
OWN_FILES = [
    {"name": TABLE, "kind": "table", "format": "release", "generator": "*", "after": "-", "signature": "none",
     "summed": "yes"},
    {"name": ARCHIVE, "kind": "source", "format": "release", "generator": "*", "after": "-",
     "signature": "armored", "summed": "yes"},
    {"name": ARCHIVE + ".asc", "kind": "signature", "format": "release", "generator": "*", "after": ARCHIVE,
     "signature": "none", "summed": "yes"},
    {"name": provenance.envelope_name("{version}"), "kind": "provenance", "format": "release", "generator": "*",
     "after": "-", "signature": "none", "summed": "yes"},
    {"name": SUMS, "kind": "sums", "format": "release", "generator": "*", "after": "-", "signature": "armored",
     "summed": "no"},
    {"name": SUMS_SIGNATURE, "kind": "signature", "format": "release", "generator": "*", "after": SUMS,
     "signature": "none", "summed": "no"},
]


def own_files(version, package_release):
    """OWN_FILES' rows, of the release's version and package release."""
    return [dict(row, name=row["name"].format(version=version), after=row["after"].format(version=version),
                 version=version, release=package_release) for row in OWN_FILES]


def own_manifest(name, kind):
    """The release table's row of a manifest that the release joins out of the folders'."""
    return {"name": name, "kind": kind, "format": "release", "generator": "*", "after": "-", "signature": "none",
            "summed": "yes"}


def one_of(what, folders_by_value):
    """The one value that the folders show, by {value: [folder]}; a refusal when they
    show more."""
    if len(folders_by_value) > 1:
        shown = "; ".join(f"{value} in {', '.join(folders)}" for value, folders in sorted(folders_by_value.items()))
        raise tool.Refused(f"the folders are of different {what}: {shown}")
    return next(iter(folders_by_value), "")


def theirs(rows, own):
    """The rows of a folder's files that the release takes as they are: all but those of
    the release's own files' names, own, and the manifests."""
    return [row for row in rows if row["name"] not in own and row["kind"] not in manifests.KINDS]


def gather(taken, rows, folder, release, came_from, own):
    """The files taken from folder into taken, but those named as the release's own and
    the manifests, in the release's folder."""
    for name in (row["name"] for row in theirs(rows, own)):
        target = os.path.join(release, name)
        if os.path.exists(target):
            if not filecmp.cmp(os.path.join(taken, name), target, shallow=False):
                raise tool.Refused(f"two different files named {name}: in {came_from[name]} and {folder}")
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy(os.path.join(taken, name), target)
        came_from[name] = folder


def published_as(version, package_release):
    """The release's folder under releases/: the version for its first package release,
    VERSION-RELEASE for each later one, beside the first, whose files it never touches."""
    return version if package_release == "1" else f"{version}-{package_release}"


def check_manifests(taken, rows, folder, release, url, published):
    """Each file that the manifests taken from folder into taken name is in the release,
    with their hash, at its address under the release's, releases/PUBLISHED."""
    try:
        manifests = list(named(taken, [(row["name"], row["kind"]) for row in rows]))
    except (OSError, ValueError, KeyError, TypeError, AttributeError) as error:
        raise tool.Refused(f"{folder}: its manifests cannot be read") from error
    for manifest, address, sha256 in manifests:
        name = address.rsplit("/", 1)[-1]
        if address != f"{url}/releases/{published}/{name}":
            raise tool.Refused(f"{folder}/{manifest} names {address}, not a file under {url}/releases/{published}/")
        if not os.path.isfile(os.path.join(release, name)):
            raise tool.Refused(f"{folder}/{manifest} names {name}, which the release has not")
        if sha256_of(os.path.join(release, name)) != sha256.lower():
            raise tool.Refused(f"{folder}/{manifest}: the hash of {name} is not the file's")


def same_tree(a, b):
    """Whether the folders a and b hold the same files, of the same bytes."""
    names = files_of(a)
    return names == files_of(b) and all(filecmp.cmp(os.path.join(a, n), os.path.join(b, n), shallow=False)
                                        for n in names)


def write_sums(folder):
    """SHA256SUMS of every file of folder, as sha256sum writes it, in C order."""
    names = sorted((n for n in files_of(folder) if n not in (SUMS, SUMS_SIGNATURE)), key=lambda n: n.encode("utf-8", "surrogateescape"))
    with open(os.path.join(folder, SUMS), "w", encoding="utf-8") as f:
        f.writelines(f"{sha256_of(os.path.join(folder, n))}  {n}\n" for n in names)


def replace_folder(made, target):
    """target becomes a copy of made, by a rename of a whole copy."""
    new = os.path.join(os.path.dirname(target), f".{os.path.basename(target)}.new")
    old = os.path.join(os.path.dirname(target), f".{os.path.basename(target)}.old")
    for left in (new, old):
        shutil.rmtree(left, ignore_errors=True)
    shutil.copytree(made, new, copy_function=shutil.copy)
    if os.path.exists(target):
        os.rename(target, old)
    os.rename(new, target)
    shutil.rmtree(old, ignore_errors=True)


def make(given, work):
    key = tool.Key(given.key, given.password_file, tool.epoch(), work)
    release = os.path.join(work, "release")
    os.mkdir(release)
    key.take_public(os.path.join(work, "ostrel.asc"))
    versions, releases, tables = {}, {}, []
    for n, folder in enumerate(given.folders, 1):
        rows = take(folder, os.path.join(work, str(n)), key)
        tables.append(rows)
        for row in rows:
            for value, by_value in ((row["version"], versions), (row["release"], releases)):
                if folder not in by_value.setdefault(value, []):
                    by_value[value].append(folder)
    version = one_of("versions", versions)
    package_release = one_of("package releases", releases)
    committed = source_archive.version_of(tool.CHECKOUT)
    if committed != version:  # the archive, of the commit, would be named for another version
        raise tool.Refused(f"the folders are of version {version}, {tool.CHECKOUT}'s last commit of {committed}")
    published = published_as(version, package_release)
    own = own_files(version, package_release)
    own_names = [row["name"] for row in own]
    came_from, linux, merged, manifest_folders = {}, [], [], []
    for n, (folder, rows) in enumerate(zip(given.folders, tables), 1):
        taken = os.path.join(work, str(n))
        gather(taken, rows, folder, release, came_from, own_names)
        check_manifests(taken, rows, folder, release, given.url, published)
        merged += [row for row in theirs(rows, own_names) if row not in merged]
        if any(row["kind"] in PACKAGE_KINDS for row in rows):
            linux.append(folder)
        kept = [(row["name"], row["kind"]) for row in rows if row["kind"] in manifests.KINDS]
        if kept:
            manifest_folders.append((taken, kept))
    if not linux:
        raise tool.Refused("the folders hold no Linux packages for the repository")
    joined = [dict(own_manifest(name, kind), version=version, release=package_release)
              for name, kind in manifests.merge(release, manifest_folders)]

    write_table(os.path.join(release, TABLE), merged + joined + own)
    archive = os.path.join(release, ARCHIVE.format(version=version))
    with open(archive, "wb") as f:
        f.write(source_archive.archive(tool.CHECKOUT, version, key.epoch))
    key.sign("armored", archive)
    try:
        provenance.write(tool.CHECKOUT, release, given.key, given.password_file, version, key.epoch)
    except provenance.Refused as refusal:
        raise tool.Refused(f"no provenance: {refusal}") from None
    write_sums(release)
    key.sign("armored", os.path.join(release, SUMS))
    repository = [MAKE_REPOSITORY, "--key", given.key, "--url", f"{given.url}/repository"]
    if given.password_file:
        repository += ["--password-file", given.password_file]
    tool.run(*repository, os.path.join(work, "repository"), *linux,
             env=dict(os.environ, SOURCE_DATE_EPOCH=str(key.epoch)), stdin=subprocess.DEVNULL)

    target = os.path.join(given.out, "releases", published)
    if os.path.exists(target) and not same_tree(release, target):
        raise tool.Refused(f"{target} holds another release of {published}: a published release is never rewritten")
    # The tree is whole: OUT changes now, each folder by a rename of a whole copy.
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if not os.path.exists(target):
        replace_folder(release, target)
    replace_folder(os.path.join(work, "repository"), os.path.join(given.out, "repository"))


def main(arguments):
    return tool.main("make-release", make, USAGE, arguments)
