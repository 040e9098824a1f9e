"""Usage: check_doc.py version --version=VERSION --release=RELEASE --man=MAN --deb=CHANGELOG --rpm=CHANGELOG
       check_doc.py usage --usage=USAGE --readme=README --readme-usage=USAGE --man=MAN

version: the version is typed once, in CMakeLists.txt, and the files that record it as
data follow it. The latest entries of the Debian and RPM changelogs name VERSION and the
package release RELEASE, as the .deb (a revision from 2 on) and the RPM name them, on one
day; the man page's header names VERSION and the day of the changelogs' first entry of it.
usage: the README's `ostrel --help` block, under Use, is the usage text README_USAGE (the
template configured with the maker's texts' defaults, as the README shows them), and the
man page's EXIT STATUS gives every status that the usage text USAGE explains, as it does."""

import argparse
import datetime
import re
import sys

from package_io import report


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def deb_entries(text):
    """[(version, day)] of a Debian changelog, newest first."""
    versions = re.findall(r"(?m)^ostrel \(([^)]+)\) ", text)
    days = [datetime.datetime.strptime(d, "%a, %d %b %Y").date()
            for d in re.findall(r"(?m)^ -- .+>  (\w{3}, \d\d \w{3} \d{4}) \d\d:\d\d:\d\d [+-]\d{4}$", text)]
    return list(zip(versions, days)) if len(versions) == len(days) else []


def rpm_entries(text):
    """[(version-release, day)] of an RPM changelog, newest first."""
    return [(version, datetime.datetime.strptime(day, "%a %b %d %Y").date())
            for day, version in re.findall(r"(?m)^\* (\w{3} \w{3} \d\d \d{4}) .+ - (\S+)$", text)]


def version(version, release, man, deb, rpm):
    failures = []
    debs, rpms = deb_entries(read(deb)), rpm_entries(read(rpm))
    deb_version = version if release == "1" else f"{version}-{release}"
    for what, entries, want in [("Debian changelog", debs, deb_version), ("RPM changelog", rpms, f"{version}-{release}")]:
        latest = entries[0][0] if entries else None
        if latest != want:
            failures.append(f"{what}: the latest entry names {latest}, want {want}")
    if debs and rpms and debs[0][1] != rpms[0][1]:
        failures.append(f"the changelogs' latest entries are of {debs[0][1]} and {rpms[0][1]}")
    first = [day for named, day in debs if named.split("-")[0] == version][-1:]
    header = re.match(r'\.TH OSTREL 1 (\S+) "Ostrel (\S+)" "User Commands"\n', read(man))
    got = header.groups() if header else None
    want = (first[0].isoformat() if first else "the day of its first changelog entry", version)
    if got != want:
        failures.append(f"{man}: the header gives {got}, want {want}")
    return failures


def readme_usage(readme):
    """The lines that the README's `ostrel --help` block under Use shows."""
    use = read(readme).split("\n## Use\n", 1)[-1].split("\n## ", 1)[0]
    block = re.search(r"(?m)^```\n\$ ostrel --help\n(.*?)^```$", use, re.S)
    return block.group(1) if block else None


def exit_statuses(man):
    """{status: the first line of its paragraph} of the man page's EXIT STATUS, as its
    reader sees them (\\- is a minus)."""
    section = read(man).split("\n.SH EXIT STATUS\n", 1)[-1].split("\n.SH ", 1)[0]
    return {status: text.replace("\\-", "-")
            for status, text in re.findall(r"(?m)^\.TP\n\.B (\S+)\n(.*)$", section)}


def usage(usage, readme, readme_usage_file, man):
    failures = []
    shown, want = readme_usage(readme), read(readme_usage_file)
    if shown != want:
        failures.append(f"{readme}: the `ostrel --help` block under Use shows {shown!r}, want {want!r}")
    explained = re.findall(r"(?m)^(?:Return| *) (-?\d+):(.+)$", read(usage))
    if not explained:
        failures.append(f"{usage}: explains no status")
    statuses = exit_statuses(man)
    for status, meaning in explained:
        # Linux reports a negative status modulo 256, and the page gives the Windows one beside it.
        number = int(status) % 256
        text = statuses.get(str(number))
        want = f"The {meaning.lower()}" + (f" (-{-int(status)} on Windows)" if int(status) < 0 else ".")
        if text is None or not text.startswith(want):
            failures.append(f"{man}: EXIT STATUS gives {number} as {text!r}, want it to start {want!r}")
    return failures


def options():
    """The mode and its options, as the usage lines name them; each is needed."""
    parser = argparse.ArgumentParser(description="Checks the docs against the version and the usage text.",
                                     allow_abbrev=False)
    modes = parser.add_subparsers(dest="mode", required=True)
    version_options = modes.add_parser("version", allow_abbrev=False)
    for option in ("--version", "--release", "--man", "--deb", "--rpm"):
        version_options.add_argument(option, required=True)
    usage_options = modes.add_parser("usage", allow_abbrev=False)
    for option in ("--usage", "--readme", "--readme-usage", "--man"):
        usage_options.add_argument(option, required=True)
    return vars(parser.parse_args())


def main(mode, **args):
    if mode == "usage":
        args["readme_usage_file"] = args.pop("readme_usage")
    return report({"version": version, "usage": usage}[mode](**args))


if __name__ == "__main__":
    sys.exit(main(**options()))
