"""How the release's manifests are read and written, and what they name for download:
for each manifest, its path in the folder, the file's address and its SHA-256,
lower-case. Scoop's manifest (of the release
table's kind scoop) names each processor's url and hash; each of winget's (kind winget) each
installer's InstallerUrl and InstallerSha256."""

import json
import os

import yaml


def read(path, kind):
    """The manifest at path, of the kind scoop (JSON) or winget (YAML)."""
    with open(path, encoding="utf-8") as f:
        return json.load(f) if kind == "scoop" else yaml.safe_load(f)


def write(path, manifest, kind):
    """Writes the manifest at path as its kind is written: Scoop's JSON indented by four,
    winget's YAML with its keys in their order. Both writers quote what needs it, so
    quotes, '%', colons and backslashes in the texts come out as they went in."""
    if kind == "scoop":
        text = json.dumps(manifest, indent=4, ensure_ascii=False) + "\n"
    else:
        text = yaml.safe_dump(manifest, sort_keys=False, allow_unicode=True, width=1000)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def scoop(path):
    """Each processor's part's url and hash."""
    for part in read(path, "scoop")["architecture"].values():
        yield part["url"], part["hash"]


def winget(path):
    for installer in read(path, "winget").get("Installers", []):
        yield installer["InstallerUrl"], installer["InstallerSha256"]


READERS = {"scoop": scoop, "winget": winget}


def named(directory, files):
    """(manifest, address, sha256) for each file that the manifests among files, [(path
    in directory, kind)], name."""
    for name, kind in files:
        for url, sha256 in READERS.get(kind, lambda _: ())(os.path.join(directory, name)):
            yield name, url, sha256.lower()
