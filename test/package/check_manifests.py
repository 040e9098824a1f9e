"""Usage: check_manifests.py contents --dir=DIR (--architecture=ARCH --zip=ZIP --msi=MSI)... --version=VERSION
                          --download-url=URL --winget-id=ID --publisher=TEXT --name=TEXT
                          --description=TEXT --homepage=URL
       check_manifests.py schemas --dir=DIR --winget-id=ID --schema-dir=SCHEMA_DIR

contents, with manifests.py's options: the manifests in DIR have a part for each
processor ARCH and no other, which names its ZIP by its address and hash and the program
that it holds; winget's name its MSI by its address, hash, ProductCode, UpgradeCode and
ProductVersion too; and all hold VERSION and the maker's texts as they were given. What
make-release checks against the release's files (manifest_files.py) is each of them: each
ZIP, named by Scoop and by winget, and each MSI, by winget.
schemas: they are valid by the published schemas in SCHEMA_DIR, or the test is skipped
(77) where there are none or no jsonschema to read them."""

import argparse
import importlib.util
import json
import os
import sys
import zipfile

import yaml

import manifest_files
from package_io import msi_table, report, sha256_of

LOCALE = "en-US"
SCOOP_ARCHITECTURES = {"x86": "32bit", "x64": "64bit"}


def load(directory, identifier):
    with open(os.path.join(directory, "ostrel.json"), encoding="utf-8") as f:
        scoop = json.load(f)
    winget = {}
    for kind, suffix in [("version", ""), ("installer", ".installer"), ("defaultLocale", f".locale.{LOCALE}")]:
        with open(os.path.join(directory, "winget", f"{identifier}{suffix}.yaml"), encoding="utf-8") as f:
            winget[kind] = yaml.safe_load(f)
    return scoop, winget


def zip_wants(arch, zip_path, download_url, scoop, installer):
    """What Scoop's part for the processor ARCH and winget's ZIP installer give for the
    ZIP: its address and hash, and the program in it."""
    sha256 = sha256_of(zip_path)
    with zipfile.ZipFile(zip_path) as z:
        entries = set(z.namelist())
    url = f"{download_url}/{os.path.basename(zip_path)}"
    part = scoop.get("architecture", {}).get(SCOOP_ARCHITECTURES[arch], {})
    nested = installer.get("NestedInstallerFiles", [])
    return [
        (f"scoop {arch}", {k: part.get(k) for k in ("url", "hash")}, {"url": url, "hash": sha256}),
        (f"scoop {arch} program", f"{part.get('extract_dir')}/{scoop.get('bin')}" in entries, True),
        (f"winget {arch} ZIP", {k: installer.get(k) for k in ("Architecture", "InstallerType", "NestedInstallerType",
                                                             "Scope", "InstallerUrl", "InstallerSha256")},
         {"Architecture": arch, "InstallerType": "zip", "NestedInstallerType": "portable", "Scope": "user",
          "InstallerUrl": url, "InstallerSha256": sha256.upper()}),
        (f"winget {arch} program", [(n.get("RelativeFilePath", "").replace("\\", "/") in entries,
                                     n.get("PortableCommandAlias")) for n in nested], [(True, "Ostrel")]),
    ]


def msi_wants(arch, msi_path, download_url, installer):
    """What winget's MSI installer for ARCH gives: the MSI's address, hash, codes, and
    the version that Apps & features shows, its ProductVersion."""
    properties = dict(msi_table(msi_path, "Property"))
    return [(f"winget {arch} MSI", installer,
             {"Architecture": arch, "InstallerType": "msi", "Scope": "machine",
              "InstallerUrl": f"{download_url}/{os.path.basename(msi_path)}",
              "InstallerSha256": sha256_of(msi_path).upper(), "ProductCode": properties.get("ProductCode"),
              "AppsAndFeaturesEntries": [{"DisplayVersion": properties.get("ProductVersion"),
                                          "UpgradeCode": properties.get("UpgradeCode")}]})]


def contents(directory, architecture, zip_path, msi_path, version, download_url, identifier, publisher, name,
             description, homepage):
    scoop, winget = load(directory, identifier)
    installers = winget["installer"]["Installers"]
    # Each processor's ZIP, then its MSI, in the order given.
    kinds = [(arch, kind) for arch in architecture for kind in ("zip", "msi")]
    want = [
        ("scoop", {k: scoop.get(k) for k in ("version", "description", "homepage", "license")},
         {"version": version, "description": description, "homepage": homepage, "license": "MIT"}),
        ("scoop architectures", sorted(scoop.get("architecture", {})),
         sorted(SCOOP_ARCHITECTURES[arch] for arch in architecture)),
        ("winget installers", [(i.get("Architecture"), i.get("InstallerType")) for i in installers], kinds),
        ("winget locale", {k: winget["defaultLocale"].get(k) for k in ("Publisher", "PackageName", "License",
                                                                      "ShortDescription", "PackageUrl")},
         {"Publisher": publisher, "PackageName": name, "License": "MIT", "ShortDescription": description,
          "PackageUrl": homepage}),
        ("winget package", [(m.get("PackageIdentifier"), m.get("PackageVersion")) for m in winget.values()],
         [(identifier, version)] * 3),
        ("winget default locale", winget["version"].get("DefaultLocale"), LOCALE),
    ]
    winget_installers = f"winget/{identifier}.installer.yaml"
    named = [(f"{download_url}/{os.path.basename(path)}", sha256_of(path), manifest)
             for path, manifests in [(z, ["ostrel.json", winget_installers]) for z in zip_path]
             + [(m, [winget_installers]) for m in msi_path] for manifest in manifests]
    manifests = [("ostrel.json", "scoop")] + [(f"winget/{identifier}{suffix}.yaml", "winget")
                                              for suffix in ("", ".installer", f".locale.{LOCALE}")]
    want.append(("the files named", sorted((u, h.lower(), m) for m, u, h in manifest_files.named(directory, manifests)),
                 sorted(named)))
    by_kind = {(i.get("Architecture"), i.get("InstallerType")): i for i in installers}
    for arch, zip_file, msi_file in zip(architecture, zip_path, msi_path):
        want += zip_wants(arch, zip_file, download_url, scoop, by_kind.get((arch, "zip"), {}))
        want += msi_wants(arch, msi_file, download_url, by_kind.get((arch, "msi"), {}))
    return [f"{what}: {got!r}, want {expected!r}" for what, got, expected in want if got != expected]


def schemas(directory, identifier, schema_dir):
    import jsonschema  # only here: the contents need none
    scoop, winget = load(directory, identifier)
    failures = []

    def validate(what, manifest, schema_file):
        with open(os.path.join(schema_dir, schema_file), encoding="utf-8") as f:
            schema = json.load(f)
        failures.extend(f"{what}: {e.message}" for e in jsonschema.Draft7Validator(schema).iter_errors(manifest))

    validate("ostrel.json", scoop, "scoop/schema.json")
    for kind, manifest in winget.items():
        validate(f"winget {kind}", manifest, f"winget-1.10.0/manifest.{kind}.1.10.0.json")
    return failures


def options():
    """The mode and its options, as the usage lines name them; each is needed."""
    parser = argparse.ArgumentParser(description="Checks the Scoop and winget manifests of the release.",
                                     allow_abbrev=False)
    modes = parser.add_subparsers(dest="mode", required=True)
    contents_options = modes.add_parser("contents", allow_abbrev=False)
    schemas_options = modes.add_parser("schemas", allow_abbrev=False)
    for mode in (contents_options, schemas_options):
        mode.add_argument("--dir", dest="directory", required=True)
        mode.add_argument("--winget-id", dest="identifier", required=True)
    for option, dest in (("--architecture", "architecture"), ("--zip", "zip_path"), ("--msi", "msi_path")):
        contents_options.add_argument(option, dest=dest, action="append", required=True)
    for option in ("--version", "--download-url", "--publisher", "--name", "--description", "--homepage"):
        contents_options.add_argument(option, required=True)
    schemas_options.add_argument("--schema-dir", required=True)
    return vars(parser.parse_args())


def main(mode, **args):
    if mode == "schemas" and not os.path.isdir(args["schema_dir"]):
        print("skipped: no schemas at", args["schema_dir"])
        return 77
    if mode == "schemas" and importlib.util.find_spec("jsonschema") is None:
        print("skipped: no jsonschema for Python (python3-jsonschema)")
        return 77
    return report({"contents": contents, "schemas": schemas}[mode](**args))


if __name__ == "__main__":
    sys.exit(main(**options()))
