"""Usage: manifests.py --dir=DIR (--architecture=ARCH --zip=ZIP --msi=MSI)... --version=VERSION
                      --download-url=URL --winget-id=ID --publisher=TEXT --name=TEXT
                      --description=TEXT --homepage=URL

Writes the manifests that install the release, for each processor ARCH (x86, x64) the
ZIP and the MSI given after it: Scoop's DIR/ostrel.json, which names each ZIP, and
winget's multi-file manifest in DIR/winget, which names each ZIP and MSI (with the
ProductCode and UpgradeCode that its Property table holds), each at
DOWNLOAD_URL/<its name> with its SHA-256.
The texts go through the formats' own writers (manifest_files.py, beside package_io.py),
so quotes, '%', colons and backslashes in them come out as they went in."""

import argparse
import os

from manifest_files import write
from package_io import msi_table, sha256_of

MANIFEST_VERSION = "1.10.0"
LOCALE = "en-US"


# Scoop's name for each processor's part of its manifest; winget names them as given.
SCOOP_ARCHITECTURES = {"x86": "32bit", "x64": "64bit"}


class Build:
    """One processor's packages: its ZIP, with the folder that holds the program, and
    its MSI, each at DOWNLOAD_URL/<its name>."""

    def __init__(self, architecture, zip_path, msi_path, download_url):
        self.architecture = architecture
        self.zip_path, self.msi_path = zip_path, msi_path
        self.zip_sha256, self.msi_sha256 = sha256_of(zip_path), sha256_of(msi_path)
        self.folder = os.path.basename(zip_path).removesuffix(".zip")
        self.zip_url = f"{download_url}/{os.path.basename(zip_path)}"
        self.msi_url = f"{download_url}/{os.path.basename(msi_path)}"


def scoop(version, builds, description, homepage):
    return {
        "version": version,
        "description": description,
        "homepage": homepage,
        "license": "MIT",
        "architecture": {SCOOP_ARCHITECTURES[build.architecture]: {
            "url": build.zip_url,
            "hash": build.zip_sha256,
            "extract_dir": build.folder,
        } for build in builds},
        "bin": "Ostrel.exe",
    }


def zip_installer(build):
    return {
        "Architecture": build.architecture,
        "InstallerType": "zip",
        "NestedInstallerType": "portable",
        "NestedInstallerFiles": [{"RelativeFilePath": build.folder + "\\Ostrel.exe", "PortableCommandAlias": "Ostrel"}],
        "Scope": "user",
        "InstallerUrl": build.zip_url,
        "InstallerSha256": build.zip_sha256.upper(),
    }


def msi_installer(build):
    """The MSI's installer, with the version that Apps & features shows for it: the
    MSI's ProductVersion, which is not the package's."""
    properties = dict(msi_table(build.msi_path, "Property"))
    return {
        "Architecture": build.architecture,
        "InstallerType": "msi",
        "Scope": "machine",
        "InstallerUrl": build.msi_url,
        "InstallerSha256": build.msi_sha256.upper(),
        "ProductCode": properties["ProductCode"],
        "AppsAndFeaturesEntries": [{"DisplayVersion": properties["ProductVersion"],
                                    "UpgradeCode": properties["UpgradeCode"]}],
    }


def winget(identifier, version, builds, publisher, name, description, homepage):
    """{file name: manifest} of the version, installer and default-locale manifests."""
    common = {"PackageIdentifier": identifier, "PackageVersion": version}
    installers = [make(build) for build in builds for make in (zip_installer, msi_installer)]
    locale = {"PackageLocale": LOCALE, "Publisher": publisher, "PackageName": name, "License": "MIT",
              "ShortDescription": description, "PackageUrl": homepage}
    return {
        f"{identifier}.yaml": {**common, "DefaultLocale": LOCALE, "ManifestType": "version"},
        f"{identifier}.installer.yaml": {**common, "Installers": installers, "ManifestType": "installer"},
        f"{identifier}.locale.{LOCALE}.yaml": {**common, **locale, "ManifestType": "defaultLocale"},
    }


def main(builds, directory, version, identifier, publisher, name, description, homepage):
    os.makedirs(os.path.join(directory, "winget"), exist_ok=True)
    write(os.path.join(directory, "ostrel.json"), scoop(version, builds, description, homepage), "scoop")
    for file_name, manifest in winget(identifier, version, builds, publisher, name, description, homepage).items():
        manifest["ManifestVersion"] = MANIFEST_VERSION
        write(os.path.join(directory, "winget", file_name), manifest, "winget")


def builds_of(parser, args):
    """The processors' builds, each --architecture with the --zip and --msi after it."""
    architectures, zips, msis = args.pop("architecture"), args.pop("zip_path"), args.pop("msi_path")
    if not len(architectures) == len(zips) == len(msis) or len(set(architectures)) != len(architectures):
        parser.error("each processor once, with one --zip and one --msi")
    return [Build(*files, args["download_url"]) for files in zip(architectures, zips, msis)]


def options():
    """The command line's options, as the usage line names them; each is needed."""
    parser = argparse.ArgumentParser(description="Writes the Scoop and winget manifests of the release.",
                                     allow_abbrev=False)
    parser.add_argument("--dir", dest="directory", required=True)
    parser.add_argument("--architecture", action="append", choices=SCOOP_ARCHITECTURES, required=True)
    parser.add_argument("--zip", dest="zip_path", action="append", required=True)
    parser.add_argument("--msi", dest="msi_path", action="append", required=True)
    parser.add_argument("--winget-id", dest="identifier", required=True)
    for option in ("--version", "--download-url", "--publisher", "--name", "--description", "--homepage"):
        parser.add_argument(option, required=True)
    args = vars(parser.parse_args())
    builds = builds_of(parser, args)
    del args["download_url"]
    return {"builds": builds, **args}


if __name__ == "__main__":
    main(**options())
