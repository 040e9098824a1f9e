"""The release's manifests, out of those of each processor's packages folder, which
manifests.py wrote for its ZIP and MSI alone: Scoop's with every processor's part,
winget's installer manifest with every processor's installers, in the folders' order.
All else must be the same in each, and no processor come twice."""

import os

from manifest_files import read, write
from release_tools.tool import Refused

# The release table's kinds of manifest, and for each where its processors' parts are.
KINDS = {"scoop": "architecture", "winget": "Installers"}


def processor(kind, part):
    """What names a part's processor: Scoop's key, winget's architecture and type."""
    return part[0] if kind == "scoop" else f"{part['Architecture']} {part['InstallerType']}"


def joined(name, kind, manifests):
    """The first of manifests with the processors' parts of all, where those are all
    that differs between them."""
    key = KINDS[kind]
    first = manifests[0]
    if key not in first:  # winget's version and locale manifests: one for all
        if any(m != first for m in manifests):
            raise Refused(f"the folders' manifests {name} differ")
        return first
    rest = {k: v for k, v in first.items() if k != key}
    if any({k: v for k, v in m.items() if k != key} != rest for m in manifests):
        raise Refused(f"the folders' manifests {name} differ in more than their processors")
    parts = [part for m in manifests for part in (m[key].items() if kind == "scoop" else m[key])]
    names = [processor(kind, part) for part in parts]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        raise Refused(f"more than one folder's {name} has {', '.join(twice)}")
    return {**first, key: dict(parts) if kind == "scoop" else parts}


def merge(release, folders):
    """Writes into release the manifests of the folders, [(taken folder, [(name, kind)]
    of its manifests)], which must name the same manifests; returns those [(name, kind)]."""
    names = sorted({tuple(manifests) for _, manifests in folders})
    if len(names) > 1:
        raise Refused("the folders hold different manifests: " + "; ".join(" ".join(n for n, _ in m) for m in names))
    for name, kind in names[0] if names else ():
        manifest = joined(name, kind, [read(os.path.join(taken, name), kind) for taken, _ in folders])
        os.makedirs(os.path.dirname(os.path.join(release, name)), exist_ok=True)
        write(os.path.join(release, name), manifest, kind)
    return list(names[0]) if names else []
