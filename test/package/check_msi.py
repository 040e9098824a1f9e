"""Usage: check_msi.py --msi=MSI --platform=x86|x64 --icon=ICON --version=VERSION
                      --release=RELEASE --upgrade-code=CODE --epoch=EPOCH --manufacturer=TEXT
                      --name=TEXT --description=TEXT --url=URL

Reads the MSI's tables back with msiinfo, and its summary with olefile: a per-machine
product for the PLATFORM, in its Program Files folder, with 64-bit components for x64,
of the MSI version of VERSION and RELEASE, that UpgradeCode and maker's texts, as they
were given, with ICON in Apps & features; no Modify or Repair; upgrades of every lower
version and a refused downgrade; the program a file of VERSION; the folder on the system
PATH; and every time of the summary at EPOCH."""

import argparse
import datetime
import subprocess
import sys

import olefile

from package_io import msi_table, msi_version, report

# Each platform's summary Template, Program Files folder and component attributes
# (msidbComponentAttributes64bit).
PLATFORMS = {"x86": ("Intel;1033", "ProgramFilesFolder", "0"), "x64": ("x64;1033", "ProgramFiles64Folder", "256")}


def main(msi, platform, icon, version, release, epoch, upgrade_code, manufacturer, name, description, url):
    template, programs, attributes = PLATFORMS[platform]
    code = "{%s}" % upgrade_code.upper()
    product_version = msi_version(version, release)
    properties = dict(msi_table(msi, "Property"))
    summary = olefile.OleFileIO(msi).get_metadata()
    shown = subprocess.run(["msiinfo", "extract", msi, "Icon.ostrel.ico"], check=True, capture_output=True).stdout
    with open(icon, "rb") as f:
        drawn = f.read()
    at_epoch = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).replace(tzinfo=None)
    want = [
        ("properties", {k: properties.get(k) for k in ("ProductVersion", "Manufacturer", "ProductName", "ALLUSERS",
                                                       "UpgradeCode", "ARPNOMODIFY", "ARPNOREPAIR", "ARPURLINFOABOUT",
                                                       "ARPHELPLINK", "ARPPRODUCTICON")},
         {"ProductVersion": product_version, "Manufacturer": manufacturer, "ProductName": name, "ALLUSERS": "1",
          "UpgradeCode": code, "ARPNOMODIFY": "1", "ARPNOREPAIR": "1", "ARPURLINFOABOUT": url, "ARPHELPLINK": url,
          "ARPPRODUCTICON": "ostrel.ico"}),
        ("upgrades", sorted(msi_table(msi, "Upgrade")),
         sorted([(code, "", product_version, "", "513", "", "WIX_UPGRADE_DETECTED"),
                 (code, product_version, "", "", "2", "", "WIX_DOWNGRADE_DETECTED")])),
        ("downgrade message", msi_table(msi, "LaunchCondition"),
         [("NOT WIX_DOWNGRADE_DETECTED", "A newer version of [ProductName] is already installed.")]),
        ("folder", sorted(row[:2] + (row[2].split("|")[-1],) for row in msi_table(msi, "Directory")),
         [("INSTALLDIR", programs, "Ostrel"), (programs, "TARGETDIR", "."), ("TARGETDIR", "", "SourceDir")]),
        ("components", sorted((row[0], row[3]) for row in msi_table(msi, "Component")),
         [("Licence", attributes), ("Program", attributes)]),
        ("file versions", sorted((row[0], row[4]) for row in msi_table(msi, "File")),
         [("LICENSE.txt", ""), ("Ostrel.exe", version)]),
        ("hashed files", sorted(row[0] for row in msi_table(msi, "MsiFileHash")), ["LICENSE.txt"]),
        ("environment", msi_table(msi, "Environment"), [("PATH", "=-*PATH", "[~];[INSTALLDIR]", "Program")]),
        ("environment actions", sorted(r for r in msi_table(msi, "InstallExecuteSequence") if "Environment" in r[0]),
         [("RemoveEnvironmentStrings", "", "3300"), ("WriteEnvironmentStrings", "", "5200")]),
        ("icon", shown == drawn, True),
        ("summary", (summary.author, summary.subject, summary.template, summary.create_time, summary.last_saved_time),
         (manufacturer.encode(), description.encode(), template.encode(), at_epoch, at_epoch)),
    ]
    return report([f"{what}: {got!r}, want {expected!r}" for what, got, expected in want if got != expected])


def options():
    """The command line's options, as the usage line names them, and as msi.py takes
    them but for the MSI itself; each is needed."""
    parser = argparse.ArgumentParser(description="Checks Ostrel's MSI.", allow_abbrev=False)
    parser.add_argument("--msi", required=True)
    parser.add_argument("--platform", choices=sorted(PLATFORMS), required=True)
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--release", type=int, required=True)
    for option in ("--icon", "--version", "--upgrade-code", "--manufacturer", "--name", "--description", "--url"):
        parser.add_argument(option, required=True)
    return vars(parser.parse_args())


if __name__ == "__main__":
    sys.exit(main(**options()))
