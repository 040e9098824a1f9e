#!/usr/bin/env python3
"""Draws ostrel.ico: a drive with a green light, at 32x32 and 16x16 in 16 colours."""

import struct
import sys

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_GREEN, SILVER, GREY, LIME, WHITE = 0, 2, 7, 8, 10, 15
CLEAR = None

# Layers for each size, later ones on top: (left, top, right, bottom, colour), ends exclusive.
LAYERS = {
    32: [
        (2, 9, 30, 25, BLACK),      # outline
        (3, 10, 29, 24, SILVER),    # body
        (3, 10, 29, 11, WHITE),     # lit top edge
        (3, 22, 29, 24, GREY),      # shaded bottom
        (6, 16, 20, 18, GREY),      # slot
        (22, 16, 26, 20, DARK_GREEN),
        (23, 16, 26, 19, LIME),     # the light: the drive is there
    ],
    16: [
        (1, 4, 15, 13, BLACK),
        (2, 5, 14, 12, SILVER),
        (2, 5, 14, 6, WHITE),
        (2, 11, 14, 12, GREY),
        (3, 8, 9, 9, GREY),
        (11, 7, 13, 9, LIME),
    ],
}


def pixels(size):
    """Rows of colour indexes, top row first, with CLEAR where the icon is transparent."""
    rows = [[CLEAR] * size for _ in range(size)]
    for left, top, right, bottom, colour in LAYERS[size]:
        for y in range(top, bottom):
            rows[y][left:right] = [colour] * (right - left)
    return rows


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def image(size):
    """One icon image: BITMAPINFOHEADER, palette, 4-bit colours, 1-bit mask, rows bottom up."""
    rows = pixels(size)[::-1]
    colours = b"".join(
        padded(bytes((row[x] or 0) << 4 | (row[x + 1] or 0) for x in range(0, size, 2)))
        for row in rows)
    mask = b"".join(
        padded(bytes(sum((row[x + bit] is CLEAR) << (7 - bit) for bit in range(8))
                     for x in range(0, size, 8)))
        for row in rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0,
                         len(colours) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + colours + mask


def icon(sizes):
    images = [image(size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(images)


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "ostrel.ico", "wb") as out:
        out.write(icon([32, 16]))
