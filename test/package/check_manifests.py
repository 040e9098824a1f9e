"""Usage: check_manifests.py contents --dir=DIR --zip=ZIP --msi=MSI --version=VERSION --download-url=URL
                          --winget-id=ID --publisher=TEXT --name=TEXT --description=TEXT --homepage=URL
       check_manifests.py schemas --dir=DIR --winget-id=ID --schema-dir=SCHEMA_DIR

contents, with manifests.py's options: the manifests in DIR name ZIP by its address and
hash and the program that it holds, winget's name MSI by its address, hash, ProductCode
and UpgradeCode too, and all hold VERSION and the maker's texts as they were given.
schemas: they are valid by the published schemas in SCHEMA_DIR, or the test is skipped
(77) where there are none or no jsonschema to read them."""

import argparse
import importlib.util
import json
import os
import sys
import zipfile

import yaml

from package_io import msi_table, report, sha256_of

LOCALE = "en-US"


def load(directory, identifier):
    with open(os.path.join(directory, "ostrel.json"), encoding="utf-8") as f:
        scoop = json.load(f)
    winget = {}
    for kind, suffix in [("version", ""), ("installer", ".installer"), ("defaultLocale", f".locale.{LOCALE}")]:
        with open(os.path.join(directory, "winget", f"{identifier}{suffix}.yaml"), encoding="utf-8") as f:
            winget[kind] = yaml.safe_load(f)
    return scoop, winget


def contents(directory, zip_path, msi_path, version, download_url, identifier, publisher, name, description, homepage):
    scoop, winget = load(directory, identifier)
    sha256 = sha256_of(zip_path)
    with zipfile.ZipFile(zip_path) as z:
        entries = set(z.namelist())
    url = f"{download_url}/{os.path.basename(zip_path)}"
    installers = winget["installer"]["Installers"] + [{}, {}]
    nested = installers[0].get("NestedInstallerFiles", [])
    properties = dict(msi_table(msi_path, "Property"))
    product_code, upgrade_code = properties.get("ProductCode"), properties.get("UpgradeCode")
    want = [
        ("scoop", {k: scoop.get(k) for k in ("version", "description", "homepage", "license", "url", "hash")},
         {"version": version, "description": description, "homepage": homepage, "license": "MIT", "url": url,
          "hash": sha256}),
        ("scoop program", f"{scoop.get('extract_dir')}/{scoop.get('bin')}" in entries, True),
        ("winget installer", {k: installers[0].get(k) for k in ("Architecture", "InstallerType", "NestedInstallerType",
                                                               "Scope", "InstallerUrl", "InstallerSha256")}
         if installers else None,
         {"Architecture": "x86", "InstallerType": "zip", "NestedInstallerType": "portable", "Scope": "user",
          "InstallerUrl": url, "InstallerSha256": sha256.upper()}),
        ("winget MSI", installers[1],
         {"Architecture": "x86", "InstallerType": "msi", "Scope": "machine",
          "InstallerUrl": f"{download_url}/{os.path.basename(msi_path)}", "InstallerSha256": sha256_of(msi_path).upper(),
          "ProductCode": product_code, "AppsAndFeaturesEntries": [{"UpgradeCode": upgrade_code}]}),
        ("winget installers", len(installers), 4),
        ("winget program", [(n.get("RelativeFilePath", "").replace("\\", "/") in entries, n.get("PortableCommandAlias"))
                            for n in nested], [(True, "Ostrel")]),
        ("winget locale", {k: winget["defaultLocale"].get(k) for k in ("Publisher", "PackageName", "License",
                                                                      "ShortDescription", "PackageUrl")},
         {"Publisher": publisher, "PackageName": name, "License": "MIT", "ShortDescription": description,
          "PackageUrl": homepage}),
        ("winget package", [(m.get("PackageIdentifier"), m.get("PackageVersion")) for m in winget.values()],
         [(identifier, version)] * 3),
        ("winget default locale", winget["version"].get("DefaultLocale"), LOCALE),
    ]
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
    contents_options.add_argument("--zip", dest="zip_path", required=True)
    contents_options.add_argument("--msi", dest="msi_path", required=True)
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
