"""Usage: manifests.py --dir=DIR --zip=ZIP --msi=MSI --version=VERSION --download-url=URL
                      --winget-id=ID --publisher=TEXT --name=TEXT --description=TEXT --homepage=URL

Writes the manifests that install the release: Scoop's DIR/ostrel.json, which names the
ZIP, and winget's multi-file manifest in DIR/winget, which names the ZIP and the MSI
(with the ProductCode and UpgradeCode that its Property table holds), each at
DOWNLOAD_URL/<its name> with its SHA-256.
The texts go through the formats' own writers, so quotes, '%', colons and backslashes in
them come out as they went in."""

import argparse
import json
import os

import yaml

from package_io import msi_table, sha256_of

MANIFEST_VERSION = "1.10.0"
LOCALE = "en-US"


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def scoop(version, url, sha256, folder, description, homepage):
    return json.dumps({
        "version": version,
        "description": description,
        "homepage": homepage,
        "license": "MIT",
        "url": url,
        "hash": sha256,
        "extract_dir": folder,
        "bin": "Ostrel.exe",
    }, indent=4, ensure_ascii=False) + "\n"


def msi_installer(url, msi_path):
    properties = dict(msi_table(msi_path, "Property"))
    return {
        "Architecture": "x86",
        "InstallerType": "msi",
        "Scope": "machine",
        "InstallerUrl": url,
        "InstallerSha256": sha256_of(msi_path).upper(),
        "ProductCode": properties["ProductCode"],
        "AppsAndFeaturesEntries": [{"UpgradeCode": properties["UpgradeCode"]}],
    }


def winget(identifier, version, url, sha256, folder, msi, publisher, name, description, homepage):
    """{file name: manifest} of the version, installer and default-locale manifests."""
    common = {"PackageIdentifier": identifier, "PackageVersion": version}
    zip_installer = {
        "Architecture": "x86",
        "InstallerType": "zip",
        "NestedInstallerType": "portable",
        "NestedInstallerFiles": [{"RelativeFilePath": folder + "\\Ostrel.exe", "PortableCommandAlias": "Ostrel"}],
        "Scope": "user",
        "InstallerUrl": url,
        "InstallerSha256": sha256.upper(),
    }
    locale = {"PackageLocale": LOCALE, "Publisher": publisher, "PackageName": name, "License": "MIT",
              "ShortDescription": description, "PackageUrl": homepage}
    return {
        f"{identifier}.yaml": {**common, "DefaultLocale": LOCALE, "ManifestType": "version"},
        f"{identifier}.installer.yaml": {**common, "Installers": [zip_installer, msi], "ManifestType": "installer"},
        f"{identifier}.locale.{LOCALE}.yaml": {**common, **locale, "ManifestType": "defaultLocale"},
    }


def main(zip_path, msi_path, directory, version, download_url, identifier, publisher, name, description, homepage):
    sha256 = sha256_of(zip_path)
    zip_name = os.path.basename(zip_path)
    folder = zip_name.removesuffix(".zip")
    url = f"{download_url}/{zip_name}"
    msi = msi_installer(f"{download_url}/{os.path.basename(msi_path)}", msi_path)
    os.makedirs(os.path.join(directory, "winget"), exist_ok=True)
    write(os.path.join(directory, "ostrel.json"), scoop(version, url, sha256, folder, description, homepage))
    for file_name, manifest in winget(identifier, version, url, sha256, folder, msi, publisher, name, description,
                                      homepage).items():
        manifest["ManifestVersion"] = MANIFEST_VERSION
        write(os.path.join(directory, "winget", file_name),
              yaml.safe_dump(manifest, sort_keys=False, allow_unicode=True, width=1000))


def options():
    """The command line's options, as the usage line names them; each is needed."""
    parser = argparse.ArgumentParser(description="Writes the Scoop and winget manifests of the release.",
                                     allow_abbrev=False)
    parser.add_argument("--dir", dest="directory", required=True)
    parser.add_argument("--zip", dest="zip_path", required=True)
    parser.add_argument("--msi", dest="msi_path", required=True)
    parser.add_argument("--winget-id", dest="identifier", required=True)
    for option in ("--version", "--download-url", "--publisher", "--name", "--description", "--homepage"):
        parser.add_argument(option, required=True)
    return vars(parser.parse_args())


if __name__ == "__main__":
    main(**options())
