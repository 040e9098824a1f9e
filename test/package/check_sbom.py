"""Checks the bill of materials (packaging/sbom/sbom.py):
  contents  it names every part that the linker's map shows the link took from outside
            the build, each under the Debian package that holds it, at its installed
            version; and every SHA-256 in it is right: the program's, as the first
            package ships it, each package's, as SHA256SUMS lists it, each linked file's
  schema    CycloneDX's own library takes it as 1.6, strictly; skipped without it
  again     the same command writes the same bytes again"""

import argparse
import collections
import datetime
import hashlib
import json
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile

from package_io import report, sha256_of

SKIP = 77


def map_parts(map_text, build_dir):
    """Counter((file, member)) and {file} of the map: each line that starts with an
    archive's member, and each object or library loaded whole, outside the build folder."""
    def foreign(path):
        return path.startswith("/") and not path.startswith(build_dir + "/") and not path.endswith(".ltrans.o")
    members = [(os.path.normpath(a), m) for a, m in re.findall(r"^(/[^\s(]+\.a)\(([^)\s]+)\)", map_text, re.M)]
    loaded = {os.path.normpath(p) for p in re.findall(r"^LOAD (\S+)$", map_text, re.M) if not p.endswith(".a")}
    return collections.Counter((a, m) for a, m in members if foreign(a)), {p for p in loaded if foreign(p)}


def shipped_program(archive, name):
    """The bytes of the file NAME in a TGZ or ZIP."""
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            return z.read(next(n for n in z.namelist() if n.endswith("/" + name)))
    with tarfile.open(archive) as t:
        return t.extractfile(next(m for m in t.getmembers() if m.name.endswith("/" + name))).read()


def dpkg(*args):
    return subprocess.run(["dpkg-query", *args], check=True, capture_output=True, text=True).stdout


def package_of(path):
    """The package that holds the file at PATH, by any name: of those whose files dpkg
    lists by its name, the one whose file it is."""
    listed = subprocess.run(["dpkg-query", "-S", "*/" + os.path.basename(path)], capture_output=True, text=True)
    for line in listed.stdout.splitlines():
        package, _, name = line.rpartition(": ")
        if not line.startswith("diversion by ") and os.path.exists(name) and os.path.samefile(name, path):
            return package.split(":")[0]
    return None


def check_library(library, failures):
    """A Debian package's component: its version and URL as dpkg knows it, and each of its
    files in the package, with its SHA-256. Counter((file, member)), {file} that it names."""
    name = library["name"]
    architecture = re.search(r"[?&]arch=([^&]+)", library["purl"])
    version = dpkg("-W", "-f", "${Version}", f"{name}:{architecture[1]}" if architecture else name)
    if library["version"] != version or not architecture or not library["purl"].startswith("pkg:deb/") \
            or f"/{name}@" not in library["purl"]:
        failures.append(f"{name}: version {library['version']}, URL {library['purl']}; dpkg has {version}")
    if not library.get("licenses", [{}])[0].get("expression"):
        failures.append(f"{name}: no licence")
    members, files = collections.Counter(), set()
    for part in library["components"]:
        path = part["name"]
        owner = package_of(path)
        if owner != name:
            failures.append(f"{path}: under {name}, but dpkg -S says {owner}")
        if part["hashes"] != [{"alg": "SHA-256", "content": sha256_of(path)}]:
            failures.append(f"{path}: SHA-256 {part['hashes']}, not its own")
        members.update((path, member["name"]) for member in part.get("components", []))
        files |= {path} if "components" not in part else set()
    return members, files


def components_of(components):
    """Each of COMPONENTS, and each that they hold, at any depth."""
    for component in components:
        yield component
        yield from components_of(component.get("components", []))


def check_references(bom, failures):
    """Every component has a reference of its own, every dependency names components, and
    the program depends on every Debian package."""
    refs = collections.Counter(c["bom-ref"] for c in components_of([bom["metadata"]["component"]] + bom["components"]))
    failures += [f"{n} components are {ref}" for ref, n in sorted(refs.items()) if n > 1]
    for dependency in bom["dependencies"]:
        failures += [f"a dependency names {ref}, which no component is"
                     for ref in [dependency["ref"]] + dependency.get("dependsOn", []) if ref not in refs]
    libraries = sorted(c["bom-ref"] for c in bom["components"] if c["type"] == "library")
    program = [d.get("dependsOn", []) for d in bom["dependencies"] if d["ref"] == bom["metadata"]["component"]["bom-ref"]]
    if [sorted(depends) for depends in program] != [libraries]:
        failures.append(f"the program depends on {program}, not on every Debian package, {libraries}")


def contents(args, failures):
    with open(args.bom) as f:
        bom = json.load(f)
    with open(args.map) as f:
        want_members, want_files = map_parts(f.read(), os.path.realpath(args.build_dir))
    if not want_members and not want_files:
        failures.append(f"{args.map} shows no part from outside the build")
    program = bom["metadata"]["component"]
    shipped = hashlib.sha256(shipped_program(args.shipped, os.path.basename(args.program))).hexdigest()
    if program["hashes"] != [{"alg": "SHA-256", "content": shipped}] or sha256_of(args.program) != shipped:
        failures.append(f"the program's SHA-256 {program['hashes']}, but {args.shipped} ships {shipped}")
    sums = dict(reversed(line.split("  ", 1)) for line in open(os.path.join(args.packages, "SHA256SUMS")).read().split("\n") if line)
    files = [c for c in bom["components"] if c["type"] == "file"]
    if [c["name"] for c in files] != args.package:
        failures.append(f"the packages {[c['name'] for c in files]}, not {args.package}")
    for c in files:
        digest = sha256_of(os.path.join(args.packages, c["name"]))
        if c["hashes"] != [{"alg": "SHA-256", "content": digest}] or sums.get(c["name"]) != digest:
            failures.append(f"{c['name']}: SHA-256 {c['hashes']}; the file's {digest}, SHA256SUMS' {sums.get(c['name'])}")
    got_members, got_files = collections.Counter(), set()
    for library in (c for c in bom["components"] if c["type"] == "library"):
        members, loaded = check_library(library, failures)
        got_members += members
        got_files |= loaded
    for what, got, want in (("member", got_members, want_members), ("file", got_files, want_files)):
        for part in sorted(want - got):
            failures.append(f"the link took the {what} {part}, which the bill does not name")
        for part in sorted(got - want):
            failures.append(f"the bill names the {what} {part}, which the link did not take")
    check_references(bom, failures)
    time = datetime.datetime.fromtimestamp(int(args.epoch), datetime.timezone.utc).isoformat().replace("+00:00", "Z")
    if bom["metadata"]["timestamp"] != time:
        failures.append(f"the time {bom['metadata']['timestamp']}, not SOURCE_DATE_EPOCH's {time}")


def schema(args, failures):
    try:
        from cyclonedx.schema import SchemaVersion
        from cyclonedx.validation.json import JsonStrictValidator
        from cyclonedx.exception import MissingOptionalDependencyException
    except ImportError as error:
        print(f"SKIP: CycloneDX's library is not installed (python3-cyclonedx-lib, Debian 13): {error}")
        return SKIP
    with open(args.bom) as f:
        try:
            error = JsonStrictValidator(SchemaVersion.V1_6).validate_str(f.read())
        except MissingOptionalDependencyException as missing:
            print(f"SKIP: CycloneDX's library cannot validate JSON here: {missing}")
            return SKIP
    if error is not None:
        # The library's error holds jsonschema's, whose text also prints the whole schema.
        failures.append(f"{args.bom}: {getattr(error.data, 'message', error)}")


def again(args, failures):
    with tempfile.TemporaryDirectory() as work:
        output = os.path.join(work, "bom.json")
        subprocess.run(args.command + [f"--output={output}"], check=True)
        with open(output, "rb") as f, open(args.bom, "rb") as published:
            if f.read() != published.read():
                failures.append(f"{args.bom} is not what the same command writes again")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="check", required=True)
    for name in ("contents", "schema", "again"):
        commands.add_parser(name).add_argument("--bom", required=True)
    commands.choices["contents"].add_argument("--map", required=True)
    commands.choices["contents"].add_argument("--build-dir", required=True)
    commands.choices["contents"].add_argument("--program", required=True, help="the program as built")
    commands.choices["contents"].add_argument("--shipped", required=True, help="a TGZ or ZIP that ships it")
    commands.choices["contents"].add_argument("--packages", required=True, help="the packages folder")
    commands.choices["contents"].add_argument("--package", action="append", default=[], help="a package's name")
    commands.choices["contents"].add_argument("--epoch", required=True, help="SOURCE_DATE_EPOCH")
    commands.choices["again"].add_argument("command", nargs="+")
    args = parser.parse_args()
    failures = []
    status = {"contents": contents, "schema": schema, "again": again}[args.check](args, failures)
    return status if status == SKIP else report(failures)


if __name__ == "__main__":
    sys.exit(main())
