"""Usage: msi.py --out=OUT --zip=ZIP --platform=x86|x64 --icon=ICON --version=VERSION
                --release=RELEASE --upgrade-code=CODE --epoch=EPOCH --manufacturer=TEXT
                --name=TEXT --description=TEXT --url=URL

Builds OUT, an MSI that installs the ZIP's Ostrel.exe, the program of VERSION for the
PLATFORM, and LICENSE (as LICENSE.txt) per machine into the platform's Program Files
folder, [ProgramFilesFolder]Ostrel or [ProgramFiles64Folder]Ostrel, and puts that folder
on the system PATH while it is installed; ICON is its icon in Apps & features.
Windows Installer compares only the first three fields of a version, so the product's
version is made of VERSION and the package's RELEASE so that those three rise with
either (package_io.msi_version). A package replaces any other of the same UpgradeCode whose
version is not above its own, of either platform, and refuses to replace a higher one.

The same options give the same bytes: the ProductCode is derived from the UpgradeCode
and the version, the PackageCode from those and the package's contents, and every time
in the file is EPOCH. The maker's texts reach wixl as variables on its command line,
which it neither parses as XML nor expands again, and sit in no formatted column."""

import argparse
import os
import shutil
import struct
import subprocess
import tempfile
import uuid
import zipfile

import olefile

from package_io import msi_version, sha256_of

WXS = """<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="$(var.ProductCode)" Name="$(var.Name)" Language="1033" Version="$(var.Version)"
           Manufacturer="$(var.Manufacturer)" UpgradeCode="$(var.UpgradeCode)">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
             Description="$(var.Description)" Manufacturer="$(var.Manufacturer)"/>
    <MajorUpgrade DowngradeErrorMessage="A newer version of [ProductName] is already installed."/>
    <Media Id="1" Cabinet="ostrel.cab" EmbedCab="yes"/>
    <Icon Id="ostrel.ico" SourceFile="ostrel.ico"/>
    <Property Id="ARPPRODUCTICON" Value="ostrel.ico"/>
    <Property Id="ARPURLINFOABOUT" Value="$(var.Url)"/>
    <Property Id="ARPHELPLINK" Value="$(var.Url)"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Property Id="ARPNOREPAIR" Value="1"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="$(var.ProgramFiles)">
        <Directory Id="INSTALLDIR" Name="Ostrel">
          <Component Id="Program" Guid="$(var.ProgramComponent)" Win64="$(var.Win64)">
            <File Id="Ostrel.exe" Name="Ostrel.exe" Source="Ostrel.exe" KeyPath="yes"/>
          </Component>
          <Component Id="Licence" Guid="$(var.LicenceComponent)" Win64="$(var.Win64)">
            <File Id="LICENSE.txt" Name="LICENSE.txt" Source="LICENSE.txt" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Complete" Level="1" AllowAdvertise="no">
      <ComponentRef Id="Program"/>
      <ComponentRef Id="Licence"/>
    </Feature>
  </Product>
</Wix>
"""

# Tables that wixl cannot write, imported over its own. The folder goes on the system
# PATH ("*"), appended ("[~];"), set on install ("=") and taken off on removal ("-"),
# with the program. wixl's MajorUpgrade leaves out the versions that equal this one in
# the first three fields, which would then be installed side by side; here they are
# replaced too (0x200, msidbUpgradeAttributesVersionMaxInclusive).
TABLES = {
    "Environment": "Environment\tName\tValue\tComponent_\ns72\tl255\tL255\ts72\nEnvironment\tEnvironment\n"
                   "PATH\t=-*PATH\t[~];[INSTALLDIR]\tProgram\n",
    "Upgrade": "UpgradeCode\tVersionMin\tVersionMax\tLanguage\tAttributes\tRemove\tActionProperty\n"
               "s38\tS20\tS20\tS255\ti4\tS255\ts72\nUpgrade\tUpgradeCode\tVersionMin\tVersionMax\tLanguage\tAttributes\n"
               "{{{UpgradeCode}}}\t\t{Version}\t\t513\t\tWIX_UPGRADE_DETECTED\n"
               "{{{UpgradeCode}}}\t{Version}\t\t\t2\t\tWIX_DOWNGRADE_DETECTED\n",
}
# The program is a versioned file, of its version record's fixed part, which wixl
# leaves out; Windows Installer hashes unversioned files only.
QUERIES = [
    "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)",
    "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)",
    "UPDATE `File` SET `Version` = '{FileVersion}' WHERE `File` = 'Ostrel.exe'",
    "DELETE FROM `MsiFileHash` WHERE `File_` = 'Ostrel.exe'",
]
# What differs by platform: the Program Files folder, and whether the components are
# 64-bit, for the 64-bit view of the registry. The 32-bit components keep the GUIDs that
# every release before the 64-bit one gave them.
PLATFORMS = {
    "x86": {"ProgramFiles": "ProgramFilesFolder", "Win64": "no", "component": "Component"},
    "x64": {"ProgramFiles": "ProgramFiles64Folder", "Win64": "yes", "component": "Component x64"},
}


SUMMARY = "\x05SummaryInformation"
REVISION, CREATED, SAVED = 9, 12, 13  # the PackageCode, and two times
VT_LPSTR, VT_FILETIME = 30, 64


def name_uuid(upgrade_code, name):
    return str(uuid.uuid5(uuid.UUID(upgrade_code), name)).upper()


def properties(stream):
    """{property id: offset of its value} of the property set's first section."""
    section = struct.unpack_from("<I", stream, 44)[0]
    count = struct.unpack_from("<I", stream, section + 4)[0]
    found = {}
    for n in range(count):
        pid, offset = struct.unpack_from("<II", stream, section + 8 + 8 * n)
        found[pid] = section + offset
    return found


def set_summary(path, package_code, epoch):
    """Writes the PackageCode and the times in place: the stream keeps its size."""
    with olefile.OleFileIO(path, write_mode=True) as ole:
        stream = bytearray(ole.openstream(SUMMARY).read())
        found = properties(stream)
        filetime = (epoch + 11644473600) * 10_000_000
        for pid in (CREATED, SAVED):
            assert struct.unpack_from("<I", stream, found[pid])[0] == VT_FILETIME
            struct.pack_into("<Q", stream, found[pid] + 4, filetime)
        kind, size = struct.unpack_from("<II", stream, found[REVISION])
        code = b"{%s}\0" % package_code.encode()
        assert kind == VT_LPSTR and size == len(code)
        stream[found[REVISION] + 8:found[REVISION] + 8 + size] = code
        ole.write_stream(SUMMARY, bytes(stream))


def build(out, zip_path, platform, icon, version, release, upgrade_code, epoch, manufacturer, name, description,
          url):
    try:
        shown = msi_version(version, release)
    except ValueError as error:
        raise SystemExit(f"msi.py: {error}") from None
    settings = PLATFORMS[platform]
    variables = {
        "ProductCode": name_uuid(upgrade_code, f"ProductCode {platform} {shown}"),
        "ProgramComponent": name_uuid(upgrade_code, settings["component"] + " Ostrel.exe"),
        "LicenceComponent": name_uuid(upgrade_code, settings["component"] + " LICENSE.txt"),
        "ProgramFiles": settings["ProgramFiles"], "Win64": settings["Win64"],
        "UpgradeCode": upgrade_code.upper(), "Version": shown, "FileVersion": version, "Manufacturer": manufacturer,
        "Name": name, "Description": description, "Url": url,
    }
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.basename(zip_path).removesuffix(".zip")
        with zipfile.ZipFile(zip_path) as z:
            for entry, staged in (("Ostrel.exe", "Ostrel.exe"), ("LICENSE", "LICENSE.txt")):
                with open(os.path.join(work, staged), "wb") as f:
                    f.write(z.read(f"{folder}/{entry}"))
        shutil.copyfile(icon, os.path.join(work, "ostrel.ico"))
        # The cabinet takes the files' times.
        for staged in ("Ostrel.exe", "LICENSE.txt", "ostrel.ico"):
            os.utime(os.path.join(work, staged), (epoch, epoch))
        with open(os.path.join(work, "ostrel.wxs"), "w", encoding="utf-8") as f:
            f.write(WXS)
        msi = os.path.join(work, "ostrel.msi")
        defines = [a for key, value in variables.items() for a in ("-D", f"{key}={value}")]
        subprocess.run(["wixl", "-a", platform, *defines, "-o", msi, "ostrel.wxs"], cwd=work, check=True)
        # msibuild takes one change at a time.
        for table, text in TABLES.items():
            with open(os.path.join(work, table + ".idt"), "w", encoding="utf-8", newline="\r\n") as f:
                f.write(text.format(**variables))
            subprocess.run(["msibuild", msi, "-i", table + ".idt"], cwd=work, check=True)
        for query in QUERIES:
            subprocess.run(["msibuild", msi, "-q", query.format(**variables)], cwd=work, check=True)
        set_summary(msi, "00000000-0000-0000-0000-000000000000", epoch)
        set_summary(msi, name_uuid(upgrade_code, f"PackageCode {platform} {shown} {sha256_of(msi)}"), epoch)
        shutil.copyfile(msi, out)


def options():
    """The command line's options, as the usage line names them; each is needed."""
    parser = argparse.ArgumentParser(description="Builds Ostrel's MSI from its ZIP.", allow_abbrev=False)
    parser.add_argument("--out", required=True)
    parser.add_argument("--zip", dest="zip_path", required=True)
    parser.add_argument("--platform", choices=sorted(PLATFORMS), required=True)
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--release", type=int, required=True)
    for option in ("--icon", "--version", "--upgrade-code", "--manufacturer", "--name", "--description", "--url"):
        parser.add_argument(option, required=True)
    return vars(parser.parse_args())


if __name__ == "__main__":
    build(**options())
