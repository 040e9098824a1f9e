"""Writes the CycloneDX 1.6 bill of materials of the program and its packages: the
program and each package with its SHA-256, and the Debian packages of what the link put
in the program, as the linker's map names it (the archives' members, and the objects and
libraries it loaded), each with its package URL, version and licences, and each linked
file with its own SHA-256. The same inputs give the same bytes: no serial number, and
the time is SOURCE_DATE_EPOCH."""

import argparse
import json
import os
import re
import subprocess
import sys
import time
from urllib.parse import quote

from licences import spdx_expression
from package_io import sha256_of

MEMBER = re.compile(r"^(\S+)\((\S+)\)(\s|$)")  # archive(member), at the start of its line
LOAD = re.compile(r"^LOAD (\S+)$")


def linked_parts(map_text, build_dir):
    """{file: [member...]} of what the link took from outside the build: each archive's
    members, from the head of the map, a name as many times as members of that name were
    taken (musl's libc.a has two free.lo), and each object or library it loaded whole,
    with no members. The build's own files are relative or in BUILD_DIR, and GCC's link-time
    optimiser writes its parts (*.ltrans.o) from the build's objects."""
    head, _, rest = map_text.partition("\nLinker script and memory map")
    taken = [(found[1], found[2]) for found in map(MEMBER.match, head.splitlines()) if found]
    taken += [(found[1], None) for found in map(LOAD.match, rest.splitlines())
              if found and not found[1].endswith(".a")]
    parts = {}
    for path, member in taken:
        path = os.path.normpath(path)
        if (os.path.isabs(path) and not path.endswith(".ltrans.o")
                and os.path.commonpath([path, build_dir]) != build_dir):
            parts.setdefault(path, []).extend([member] if member else [])
    return {path: sorted(members) for path, members in parts.items()}


def names_of(path):
    """The names of the file PATH that dpkg may know it by: its own, the one that its
    links resolve to, and where /usr is merged, the other side of it (/lib and /usr/lib)."""
    names = [path, os.path.realpath(path)]
    for name in list(names):
        twin = name[len("/usr"):] if name.startswith("/usr/") else "/usr" + name
        if os.path.realpath(twin) == names[1]:
            names.append(twin)
    return dict.fromkeys(names)


def owners(paths):
    """{path: Debian package (with its architecture where dpkg gives one)} of each path,
    as dpkg -S finds it under one of its names."""
    found = {}
    for path in paths:
        for name in names_of(path):
            result = subprocess.run(["dpkg-query", "-S", name], capture_output=True, text=True)
            # dpkg names a diverted file's diversions on lines of their own.
            lines = [line for line in result.stdout.splitlines()
                     if line.endswith(": " + name) and not line.startswith("diversion by ")]
            if lines:
                found[path] = lines[0].rsplit(": ", 1)[0].split(", ")[0]
                break
        else:
            raise SystemExit(f"sbom.py: {path}, which the link took, is in no Debian package")
    return found


def os_release():
    """The distribution's ID and version, from os-release, for the package URLs."""
    fields = {}
    with open("/etc/os-release") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            fields[key] = value.strip('"')
    return fields.get("ID", "debian"), fields.get("VERSION_ID", "")


def debian_component(package, files, parts, distribution):
    """The component of one Debian package: its URL, version and licences, and each of
    its files that the link took, with its SHA-256 and members."""
    query = ["dpkg-query", "-W", "-f", "${Package}\t${Version}\t${Architecture}", package]
    name, version, architecture = subprocess.run(query, check=True, capture_output=True,
                                                 text=True).stdout.split("\t")
    copyright_file = f"/usr/share/doc/{name}/copyright"
    with open(copyright_file, encoding="utf-8", errors="replace") as f:
        try:
            licence = spdx_expression(f.read())
        except ValueError as error:
            raise SystemExit(f"sbom.py: {copyright_file}: {error}")
    vendor, release = distribution
    purl = (f"pkg:deb/{vendor}/{name}@{quote(version, safe='.+~-')}?arch={architecture}"
            + (f"&distro={vendor}-{release}" if release else ""))
    return {
        "type": "library", "bom-ref": purl, "name": name, "version": version, "purl": purl,
        "licenses": [{"expression": licence}],
        "components": [file_component(path, member_components(path, parts[path])) for path in sorted(files)],
    }


def member_components(path, members):
    """The components of an archive's MEMBERS, each referred to as ARCHIVE(MEMBER), and
    the second and later of one name with #N after it."""
    components, seen = [], {}
    for member in members:
        seen[member] = seen.get(member, 0) + 1
        ref = f"{path}({member})" + (f"#{seen[member]}" if seen[member] > 1 else "")
        components.append({"type": "file", "bom-ref": ref, "name": member})
    return components


def file_component(path, components=(), name=None):
    """A file's component, named by its path or NAME, with its SHA-256."""
    component = {"type": "file", "bom-ref": path if name is None else name, "name": path if name is None else name,
                 "hashes": [{"alg": "SHA-256", "content": sha256_of(path)}]}
    if components:
        component["components"] = list(components)
    return component


def bill(args):
    """The bill of materials, as a dict in CycloneDX's order."""
    with open(args.map, encoding="utf-8", errors="replace") as f:
        parts = linked_parts(f.read(), os.path.realpath(args.build_dir))
    by_package = {}
    for path, package in owners(parts).items():
        by_package.setdefault(package, []).append(path)
    distribution = os_release()
    libraries = [debian_component(package, by_package[package], parts, distribution) for package in sorted(by_package)]
    program = file_component(args.program, name=args.program_name)
    program.update(type="application", version=args.version, licenses=[{"license": {"id": args.licence}}])
    return {
        "$schema": "http://cyclonedx.org/schema/bom-1.6.schema.json",
        "bomFormat": "CycloneDX", "specVersion": "1.6", "version": 1,
        "metadata": {
            "timestamp": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(int(args.epoch))),
            "component": program,
        },
        "components": [file_component(package, name=os.path.basename(package)) for package in args.package]
        + libraries,
        "dependencies": [{"ref": program["bom-ref"], "dependsOn": [library["bom-ref"] for library in libraries]}]
        + [{"ref": library["bom-ref"]} for library in libraries],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--map", required=True, help="the linker's map of the program")
    parser.add_argument("--build-dir", required=True, help="the build folder, whose files are the program's own")
    parser.add_argument("--program", required=True, help="the program, as the packages hold it")
    parser.add_argument("--program-name", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--licence", required=True, help="the program's SPDX licence identifier")
    parser.add_argument("--epoch", required=True, help="SOURCE_DATE_EPOCH, the bill's time")
    parser.add_argument("--package", action="append", default=[], help="a package that ships the program")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(bill(args), indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    sys.exit(main())
