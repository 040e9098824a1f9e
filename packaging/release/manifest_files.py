"""What the manifests of a release name for download: for each manifest, its path in the
folder, the file's address and its SHA-256, lower-case. Scoop's manifest (of the release
table's kind scoop) names its url and hash; each of winget's (kind winget) each
installer's InstallerUrl and InstallerSha256."""

import json
import os

import yaml


def scoop(path):
    with open(path, encoding="utf-8") as f:
        manifest = json.load(f)
    yield manifest["url"], manifest["hash"]


def winget(path):
    with open(path, encoding="utf-8") as f:
        manifest = yaml.safe_load(f)
    for installer in manifest.get("Installers", []):
        yield installer["InstallerUrl"], installer["InstallerSha256"]


READERS = {"scoop": scoop, "winget": winget}


def named(directory, files):
    """(manifest, address, sha256) for each file that the manifests among files, [(path
    in directory, kind)], name."""
    for name, kind in files:
        for url, sha256 in READERS.get(kind, lambda _: ())(os.path.join(directory, name)):
            yield name, url, sha256.lower()
