"""Usage: check_msi.py --msi=MSI --icon=ICON --version=VERSION --upgrade-code=CODE
                      --epoch=EPOCH --manufacturer=TEXT --name=TEXT --description=TEXT --url=URL

Reads the MSI's tables back with msiinfo, and its summary with olefile: a per-machine
product of that version, UpgradeCode and maker's texts, as they were given, with ICON
in Apps & features; no Modify or Repair; upgrades of every lower version and a refused
downgrade; the folder on the system PATH; and every time of the summary at EPOCH."""

import argparse
import datetime
import subprocess
import sys

import olefile

from package_io import msi_table, report


def main(msi, icon, version, epoch, upgrade_code, manufacturer, name, description, url):
    code = "{%s}" % upgrade_code.upper()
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
         {"ProductVersion": version, "Manufacturer": manufacturer, "ProductName": name, "ALLUSERS": "1",
          "UpgradeCode": code, "ARPNOMODIFY": "1", "ARPNOREPAIR": "1", "ARPURLINFOABOUT": url, "ARPHELPLINK": url,
          "ARPPRODUCTICON": "ostrel.ico"}),
        ("upgrades", sorted(msi_table(msi, "Upgrade")),
         sorted([(code, "", version, "", "513", "", "WIX_UPGRADE_DETECTED"),
                 (code, version, "", "", "2", "", "WIX_DOWNGRADE_DETECTED")])),
        ("downgrade message", msi_table(msi, "LaunchCondition"),
         [("NOT WIX_DOWNGRADE_DETECTED", "A newer version of [ProductName] is already installed.")]),
        ("folder", sorted(row[:2] + (row[2].split("|")[-1],) for row in msi_table(msi, "Directory")),
         [("INSTALLDIR", "ProgramFilesFolder", "Ostrel"), ("ProgramFilesFolder", "TARGETDIR", "."),
          ("TARGETDIR", "", "SourceDir")]),
        ("environment", msi_table(msi, "Environment"), [("PATH", "=-*PATH", "[~];[INSTALLDIR]", "Program")]),
        ("environment actions", sorted(r for r in msi_table(msi, "InstallExecuteSequence") if "Environment" in r[0]),
         [("RemoveEnvironmentStrings", "", "3300"), ("WriteEnvironmentStrings", "", "5200")]),
        ("icon", shown == drawn, True),
        ("summary", (summary.author, summary.subject, summary.create_time, summary.last_saved_time),
         (manufacturer.encode(), description.encode(), at_epoch, at_epoch)),
    ]
    return report([f"{what}: {got!r}, want {expected!r}" for what, got, expected in want if got != expected])


def options():
    """The command line's options, as the usage line names them, and as msi.py takes
    them but for the MSI itself; each is needed."""
    parser = argparse.ArgumentParser(description="Checks Ostrel's MSI.", allow_abbrev=False)
    parser.add_argument("--msi", required=True)
    parser.add_argument("--epoch", type=int, required=True)
    for option in ("--icon", "--version", "--upgrade-code", "--manufacturer", "--name", "--description", "--url"):
        parser.add_argument(option, required=True)
    return vars(parser.parse_args())


if __name__ == "__main__":
    sys.exit(main(**options()))
