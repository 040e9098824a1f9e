"""Usage: manifest_files.py DIR

Prints, one a line, each file that the manifests in DIR name for download: the manifest's
path in DIR, the file's address and its SHA-256, lower-case. Scoop's ostrel.json names
each processor's url and hash; winget's installer manifests in winget/ each installer's InstallerUrl
and InstallerSha256."""

import glob
import json
import os
import sys

import yaml


def named(directory):
    scoop = os.path.join(directory, "ostrel.json")
    if os.path.exists(scoop):
        with open(scoop, encoding="utf-8") as f:
            manifest = json.load(f)
        for part in manifest["architecture"].values():
            yield "ostrel.json", part["url"], part["hash"]
    for path in sorted(glob.glob(os.path.join(directory, "winget", "*.yaml"))):
        with open(path, encoding="utf-8") as f:
            manifest = yaml.safe_load(f)
        for installer in manifest.get("Installers", []):
            yield os.path.relpath(path, directory), installer["InstallerUrl"], installer["InstallerSha256"]


def main(directory):
    for manifest, url, sha256 in named(directory):
        print(manifest, url, sha256.lower())


if __name__ == "__main__":
    main(*sys.argv[1:])
