"""Usage: check_pe.py --exe=EXE --processor=PROCESSOR --icon=ICO --epoch=EPOCH --company=TEXT
                   --rights=TEXT --product=TEXT --version=VERSION --signed|--unsigned

Checks the built Ostrel.exe: a console program for PROCESSOR (the build's, i686 or
x86_64) that imports only what every Windows has, hardened and stamped with EPOCH, with its version record, whose fixed file
and product version is VERSION, and icon group 101, every resource in Japanese; signed,
with an Authenticode certificate table at its end and a header checksum that holds, or
with no certificate table."""

import argparse
import struct
import sys

from package_io import report

try:
    import pefile
except ImportError:
    print("pefile is not installed for", sys.executable)
    sys.exit(77)

RT_ICON, RT_VERSION, RT_GROUP_ICON = 3, 16, 14
JAPANESE = 0x0411  # LANG_JAPANESE, SUBLANG_DEFAULT
# Each processor's PE machine, optional header, and whether the program takes the
# 64-bit address space's high-entropy ASLR.
PROCESSORS = {
    "i686": ("IMAGE_FILE_MACHINE_I386", pefile.OPTIONAL_HEADER_MAGIC_PE, False),
    "x86_64": ("IMAGE_FILE_MACHINE_AMD64", pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS, True),
}
failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r}, want {want!r}")


def resources(pe, kind):
    """The resources of one kind, as {id: bytes}."""
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == kind:
            return {named.id: pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
                    for named in entry.directory.entries for lang in named.directory.entries}
    return {}


def languages(pe):
    """{(type, id): [language, ...]} for every resource."""
    return {(entry.id, named.id): [lang.id for lang in named.directory.entries]
            for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries for named in entry.directory.entries}


def hardening(pe, high_entropy):
    flags = pe.OPTIONAL_HEADER.DllCharacteristics
    names = {"IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE": True, "IMAGE_DLLCHARACTERISTICS_NX_COMPAT": True,
             "IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE": True,
             "IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA": high_entropy}
    for name, want in names.items():
        expect(name, bool(flags & pefile.DLL_CHARACTERISTICS[name]), want)
    relocations = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
    expect("base relocations", relocations.Size > 0, True)
    expect(".reloc section", any(s.Name.rstrip(b"\0") == b".reloc" and s.SizeOfRawData > 0 for s in pe.sections), True)


def signature(pe, size, signed):
    table = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]]
    expect("certificate table", table.Size > 0, signed)
    if signed and table.Size > 0:
        # The table is a file range, not mapped: WIN_CERTIFICATE, revision 2, PKCS#7 signed data.
        _, revision, kind = struct.unpack_from("<IHH", pe.__data__, table.VirtualAddress)
        expect("certificate table at the end", table.VirtualAddress + table.Size, size)
        expect("certificate kind", (revision, kind), (0x0200, 0x0002))
        expect("header checksum", pe.OPTIONAL_HEADER.CheckSum, pe.generate_checksum())


def icon_images(ico):
    """The images of an .ico file, as [(width, height, colours, bits, bytes)]."""
    _, _, count = struct.unpack_from("<HHH", ico)
    images = []
    for n in range(count):
        width, height, colours, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * n)
        images.append((width, height, colours, bits, ico[offset:offset + size]))
    return images


def group_images(pe, group):
    """The images of an icon group resource, in the same form as icon_images."""
    _, _, count = struct.unpack_from("<HHH", group)
    icons = resources(pe, RT_ICON)
    images = []
    for n in range(count):
        width, height, colours, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * n)
        images.append((width, height, colours, bits, icons.get(icon_id)))
    return images


def version_strings(pe):
    tables, translations = {}, []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                tables[table.LangID.decode()] = {k.decode(): v.decode() for k, v in table.entries.items()}
        elif info.Key == b"VarFileInfo":
            translations += [var.entry for var in info.Var]
    return tables, translations


def main(exe, processor, ico, epoch, company, rights, product, version, signed):
    machine, magic, high_entropy = PROCESSORS[processor]
    pe = pefile.PE(exe)
    expect("time stamp", pe.FILE_HEADER.TimeDateStamp, epoch)
    hardening(pe, high_entropy)
    with open(exe, "rb") as f:
        signature(pe, len(f.read()), signed)
    expect("machine", pe.FILE_HEADER.Machine, pefile.MACHINE_TYPE[machine])
    expect("optional header", pe.OPTIONAL_HEADER.Magic, magic)
    expect("subsystem", pe.OPTIONAL_HEADER.Subsystem, pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"])
    expect("imports", sorted(e.dll.decode().lower() for e in pe.DIRECTORY_ENTRY_IMPORT),
           ["kernel32.dll", "msvcrt.dll"])

    fixed = pe.VS_FIXEDFILEINFO[0]
    major, minor, build, revision = (int(field) for field in version.split("."))
    words = (major << 16 | minor, build << 16 | revision)
    expect("file version", (fixed.FileVersionMS, fixed.FileVersionLS), words)
    expect("product version", (fixed.ProductVersionMS, fixed.ProductVersionLS), words)
    expect("file OS", fixed.FileOS, 0x00000004)  # VOS__WINDOWS32
    expect("file type", fixed.FileType, 0x00000001)  # VFT_APP
    tables, translations = version_strings(pe)
    expect("string tables", tables, {"041104B0": {
        "Comments": "",
        "CompanyName": company,
        "FileDescription": "Ostrel",
        "FileVersion": "2000.05.04.01",
        "InternalName": "Ostrel",
        "LegalCopyright": rights,
        "LegalTrademarks": "",
        "OriginalFilename": "Ostrel.exe",
        "PrivateBuild": "",
        "ProductName": product,
        "ProductVersion": "2000.05.04.01",
        "SpecialBuild": "",
    }})
    expect("translations", translations, [{b"Translation": "0x0411 0x04b0"}])

    expect("resources", languages(pe),
           {(RT_ICON, 1): [JAPANESE], (RT_ICON, 2): [JAPANESE], (RT_GROUP_ICON, 101): [JAPANESE],
            (RT_VERSION, 1): [JAPANESE]})

    groups = resources(pe, RT_GROUP_ICON)
    expect("icon groups", sorted(groups), [101])
    with open(ico, "rb") as f:
        want = icon_images(f.read())
    expect("icon sizes", [image[:4] for image in want], [(32, 32, 16, 4), (16, 16, 16, 4)])
    if 101 in groups:
        expect("icon group 101", group_images(pe, groups[101]), want)

    return report(failures)


def options():
    """The command line's options, as the usage line names them; each is needed, and
    one of --signed and --unsigned."""
    parser = argparse.ArgumentParser(description="Checks the built Ostrel.exe.", allow_abbrev=False)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--processor", choices=sorted(PROCESSORS), required=True)
    parser.add_argument("--icon", dest="ico", required=True)
    parser.add_argument("--epoch", type=int, required=True)
    for option in ("--company", "--rights", "--product", "--version"):
        parser.add_argument(option, required=True)
    signed = parser.add_mutually_exclusive_group(required=True)
    signed.add_argument("--signed", action="store_true")
    signed.add_argument("--unsigned", dest="signed", action="store_false")
    return vars(parser.parse_args())


if __name__ == "__main__":
    sys.exit(main(**options()))
