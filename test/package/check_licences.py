"""The SPDX expressions that packaging/sbom/licences.py gives copyright files: DEP-5's
short names, its "and" and "or", the paragraphs it takes its names from, free text, and
the files it cannot map."""

import sys

from licences import spdx_expression

DEP5 = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\nUpstream-Name: x\n"

# (what the case shows, the copyright file, its expression, or None where it is an error)
CASES = [
    ("DEP-5's names, as SPDX identifiers, and a LicenseRef- for those SPDX lacks, sorted, once each",
     DEP5 + "\nFiles: *\nCopyright: a\nLicense: GPL-2+\n\nFiles: b/*\nCopyright: b\nLicense: Expat\n"
     "\nFiles: c/*\nCopyright: c\nLicense: public-domain\n\nFiles: d/*\nCopyright: d\nLicense: GPL-2+\n",
     "GPL-2.0-or-later AND LicenseRef-public-domain AND MIT"),
    ("the or-later forms and the versions of the LGPL",
     DEP5 + "\nFiles: *\nCopyright: a\nLicense: LGPL-2.1+\n\nFiles: b\nCopyright: b\nLicense: LGPL-2\n",
     "LGPL-2.0-only AND LGPL-2.1-or-later"),
    ("a field's and and or, a choice in brackets among others",
     DEP5 + "\nFiles: *\nCopyright: a\nLicense: BSD-2-clause-NetBSD and ISC\n"
     "\nFiles: b\nCopyright: b\nLicense: GPL-2+ or Artistic\n",
     "BSD-2-Clause AND ISC AND (GPL-2.0-or-later OR Artistic-1.0-Perl)"),
    ("the header's licence, and a name with characters that a LicenseRef- cannot hold",
     DEP5 + "License: David Gay's+\n\nFiles: *\nCopyright: a\nLicense: BSD-3-clause\n",
     "BSD-3-Clause AND LicenseRef-David-Gay-s-"),
    ("a paragraph that only gives a licence's text names no file's licence",
     DEP5 + "\nFiles: *\nCopyright: a\nLicense: ISC\n\nLicense: GPL-3+\n On Debian systems...\n",
     "ISC"),
    ("GCC's free text, by the exception of its runtime libraries, across a line break",
     "This is the Debian GNU/Linux prepackaged version of the GNU compiler\n...\n"
     "GNU General Public License (v3 or later) with version 3.1 of the GCC\nRuntime Library Exception\n"
     "GCC RUNTIME LIBRARY EXCEPTION\n",
     "GPL-3.0-or-later WITH GCC-exception-3.1"),
    ("the GNU C Library's free text, as its lines break it",
     "* Most of the GNU C library is under the following copyright:\n\n    The GNU C Library is free software; "
     "you can redistribute it and/or\n    modify it under the terms of the GNU Lesser General Public\n    License "
     "as published by the Free Software Foundation; either\n    version 2.1 of the License, or (at your option) "
     "any later version.\n", "LGPL-2.1-or-later"),
    ("free text that names no licence it knows", "Copyright 2020 someone. Do what you like.\n", None),
    ("a DEP-5 file that names no licence", DEP5 + "\nFiles: *\nCopyright: a\n", None),
]


def main():
    failures = 0
    for what, text, expected in CASES:
        try:
            got = spdx_expression(text)
        except ValueError as error:
            got = None
            reason = error
        if got != expected:
            failures += 1
            print(f"FAIL {what}: {got!r}, not {expected!r}")
        elif got is None and not str(reason):
            failures += 1
            print(f"FAIL {what}: no reason given")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
