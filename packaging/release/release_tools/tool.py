"""What make-release and make-repository share: their options, a refusal that stops the
tool with one line after its name, the time that dates what they make, and the OpenPGP
key, which packaging/openpgp/sign.sh signs with and which their checks hold in their
work folder."""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

RELEASE_STEPS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECKOUT = os.path.dirname(os.path.dirname(RELEASE_STEPS))
SIGN = os.path.join(os.path.dirname(RELEASE_STEPS), "openpgp", "sign.sh")


class Refused(Exception):
    """The tool stops, and says why in one line."""


class Failed(Exception):
    """A program that the tool ran failed, and has said why: the tool stops with its status."""

    def __init__(self, status):
        super().__init__(status)
        self.status = status


def run(*command, **options):
    """Runs command, which says what it says; a failure stops the tool with its status."""
    done = subprocess.run(command, **options)
    if done.returncode:
        raise Failed(done.returncode)
    return done


def release_folders():
    """The packages folders of the release presets of CMakePresets.json, those with a
    package step, in the build folder that each one's configure preset names."""
    with open(os.path.join(CHECKOUT, "CMakePresets.json"), encoding="utf-8") as f:
        presets = json.load(f)
    configure = {preset["name"]: preset for preset in presets["configurePresets"]}

    def binary_dir(name):
        preset = configure[name]
        if "binaryDir" in preset:
            return preset["binaryDir"]
        return next(filter(None, (binary_dir(parent) for parent in preset.get("inherits", []))), None)

    folders = []
    for package in presets.get("packagePresets", []):
        name = package["configurePreset"]
        folder = binary_dir(name).replace("${sourceDir}", CHECKOUT).replace("${presetName}", name)
        folders.append(os.path.join(folder, "packages"))
    return folders


def options(prog, usage, arguments):
    """The tool's options, as both take them: OUT and the packages folders after them
    (the release presets', when none are given). Any other usage stops the tool with its
    usage line, status 2."""
    parser = argparse.ArgumentParser(prog=prog, usage=usage, add_help=False)
    for name in ("--key", "--password-file", "--url"):
        parser.add_argument(name, default="")
    parser.add_argument("out", nargs="?", default="")
    parser.add_argument("folders", nargs="*")
    given = parser.parse_args(arguments)
    if not given.key or not given.url or not given.out or "" in given.folders:
        parser.error("a key, an address and OUT are wanted")
    given.url = given.url.rstrip("/")
    given.folders = given.folders or release_folders()
    return given


def epoch():
    """SOURCE_DATE_EPOCH, by default the last commit's time."""
    value = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not value:
        commit = subprocess.run(["git", "-C", CHECKOUT, "log", "-1", "--format=%ct"],
                                capture_output=True, text=True)
        if commit.returncode:
            raise Refused(f"no SOURCE_DATE_EPOCH, and {CHECKOUT} is no git checkout to take the last commit's time from")
        value = commit.stdout.strip()
    if not re.fullmatch(r"[0-9]+", value):
        raise Refused(f"SOURCE_DATE_EPOCH is no time: {value}")
    return int(value)


class Key:
    """The OpenPGP key KEY (a secret-key file or a fingerprint, as sign.sh takes them),
    with its password file, which signs what the tool makes, dated as the epoch or the
    key's time dates it, so that it is the same bytes each time; and its public part in
    the keyrings of the work folder, which check the signatures of what the tool takes."""

    def __init__(self, key, password_file, when, work):
        self.key, self.password_file, self.epoch, self.work = key, password_file, when, work
        self.keyring = os.path.join(work, "keyring.gpg")
        self.rpmdb = os.path.join(work, "rpmdb")

    def sign(self, kind, path):
        run("bash", SIGN, kind, self.key, self.password_file, path,
            env=dict(os.environ, SOURCE_DATE_EPOCH=str(self.epoch)))

    def take_public(self, public):
        """The key's public part in public, armoured, and in the keyrings."""
        run("bash", SIGN, "public", self.key, self.password_file, public)
        home = os.path.join(self.work, "gnupg")
        os.mkdir(home, 0o700)
        with open(public, "rb") as armoured, open(self.keyring, "wb") as binary:
            run("gpg", "--homedir", home, "--batch", "--quiet", "--dearmor", stdin=armoured, stdout=binary)
        run("rpmkeys", "--dbpath", self.rpmdb, "--import", public)

    def signed(self, signature, path):
        """Whether signature is a good one of path by the key, and by no other."""
        return subprocess.run(["gpgv", "--homedir", os.path.join(self.work, "gnupg"), "--quiet", "--keyring",
                               self.keyring, signature, path], stderr=subprocess.DEVNULL).returncode == 0

    def signed_rpm(self, path):
        """Whether the RPM at path carries a good signature by the key."""
        said = subprocess.run(["rpmkeys", "--dbpath", self.rpmdb, "--checksig", path],
                              capture_output=True, text=True).stdout
        return any(line.endswith(": digests signatures OK") for line in said.splitlines())


def main(prog, make, usage, arguments):
    """Runs make(given options, work folder), the tool's work, in a temporary folder of its
    own, and gives its exit status: 1 after a refusal, which it says after prog's name."""
    try:
        given = options(prog, usage, arguments)
        with tempfile.TemporaryDirectory() as work:
            make(given, work)
    except Refused as refusal:
        print(f"{prog}: {refusal}", file=sys.stderr)
        return 1
    except Failed as failure:
        return failure.status
    return 0
