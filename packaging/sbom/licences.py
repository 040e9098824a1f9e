"""The SPDX expression of a Debian package's licences, from its copyright file. A
machine-readable file (DEP-5) names its licences by short names that are not SPDX
identifiers (GPL-2+, expat, public-domain), so each is mapped by SPDX_NAMES, and one
that SPDX has no identifier for becomes a LicenseRef- of its own name; a file of free
text is mapped by the phrases of FREE_TEXT, and one that none matches stops the bill."""

import re

# DEP-5's short names, lower-cased, and the SPDX identifiers that they stand for.
SPDX_NAMES = {
    "apache-2.0": "Apache-2.0",
    "artistic": "Artistic-1.0-Perl",
    "bsd-2-clause": "BSD-2-Clause",
    "bsd-2-clause-netbsd": "BSD-2-Clause",
    "bsd-3-clause": "BSD-3-Clause",
    "bsd-4-clause": "BSD-4-Clause",
    "expat": "MIT",
    "mit": "MIT",
    "isc": "ISC",
    "zlib": "Zlib",
    "zpl-2.1": "ZPL-2.1",
    "gpl-2": "GPL-2.0-only",
    "gpl-2+": "GPL-2.0-or-later",
    "gpl-3": "GPL-3.0-only",
    "gpl-3+": "GPL-3.0-or-later",
    "lgpl-2": "LGPL-2.0-only",
    "lgpl-2+": "LGPL-2.0-or-later",
    "lgpl-2.1": "LGPL-2.1-only",
    "lgpl-2.1+": "LGPL-2.1-or-later",
    "lgpl-3": "LGPL-3.0-only",
    "lgpl-3+": "LGPL-3.0-or-later",
}

# Copyright files of free text, GCC's and the GNU C Library's, by a phrase that states
# the licence of the libraries that a program links, and its SPDX expression.
FREE_TEXT = [
    ("GCC Runtime Library Exception", "GPL-3.0-or-later WITH GCC-exception-3.1"),
    ("The GNU C Library is free software; you can redistribute it and/or modify it under the terms of the GNU "
     "Lesser General Public License as published by the Free Software Foundation; either version 2.1 of the "
     "License, or (at your option) any later version.", "LGPL-2.1-or-later"),
]

DEP5_FORMAT = re.compile(r"Format:\s*https?://(www\.)?debian\.org/doc/packaging-manuals/copyright-format/")


def spdx_name(name):
    """The SPDX identifier of one DEP-5 short name."""
    known = SPDX_NAMES.get(name.lower())
    return known or "LicenseRef-" + re.sub(r"[^A-Za-z0-9.-]", "-", name)


def spdx_of_field(value):
    """The SPDX expression of one License field's first line, whose names DEP-5 joins
    with "and" and "or"."""
    words = re.split(r"\s+(and|or)\s+", value.strip())
    return " ".join(word.upper() if i % 2 else spdx_name(word) for i, word in enumerate(words))


def dep5_fields(text):
    """The first line of each License field of the paragraphs that say which files it
    covers, and of the header."""
    fields = []
    for number, paragraph in enumerate(re.split(r"\n\s*\n", text)):
        names = re.findall(r"^(Files|License):[ \t]*(.*)$", paragraph, re.MULTILINE)
        keys = {key for key, _ in names}
        if "License" in keys and (number == 0 or "Files" in keys):
            fields += [value for key, value in names if key == "License"]
    return fields


def spdx_expression(text):
    """The SPDX expression of a copyright file's TEXT: every licence that it names,
    joined by AND, each part in brackets where it is a choice."""
    if DEP5_FORMAT.match(text):
        parts = sorted({spdx_of_field(field) for field in dep5_fields(text)})
        if not parts:
            raise ValueError("a machine-readable copyright file that names no licence")
        return " AND ".join(f"({part})" if " OR " in part and len(parts) > 1 else part for part in parts)
    words = " ".join(text.split())
    for phrase, expression in FREE_TEXT:
        if phrase in words:
            return expression
    raise ValueError("a copyright file of free text that FREE_TEXT in licences.py does not map")
