#!/usr/bin/env python3
"""Writes the padlock icon files from the pixel maps beside this script.

padlock-32.txt and padlock-16.txt are the drawings: one character a pixel, "." transparent, the
other letters colours of the standard 16-colour palette (see PALETTE). The script writes
padlock-32.png and padlock-16.png, the sharpest pictures at those sizes. Larger sizes are
rendered from padlock.svg (at build time for Linux); make-windows-icon then writes padlock.ico
from both. Run them after changing a drawing and commit the results:

    python3 resources/icon/make_icon.py && resources/icon/make-windows-icon
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The standard 16-colour palette, in index order (R, G, B).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# Drawing letters: blacK, Olive, Silver, Gray, Yellow, White.
LETTERS = {"K": 0, "O": 3, "S": 7, "G": 8, "Y": 11, "W": 15}


def read_drawing(size):
    with open(os.path.join(HERE, f"padlock-{size}.txt"), encoding="ascii") as source:
        rows = [line.rstrip("\n") for line in source if line.strip()]
    if len(rows) != size or any(len(row) != size for row in rows):
        raise SystemExit(f"padlock-{size}.txt must be {size} rows of {size} characters")
    return [[None if c == "." else LETTERS[c] for c in row] for row in rows]


def write_png(pixels):
    size = len(pixels)
    raw = b""
    for row in pixels:
        raw += b"\0" + b"".join(bytes((0, 0, 0, 0)) if p is None else bytes(PALETTE[p] + (255,))
                                 for p in row)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(os.path.join(HERE, f"padlock-{size}.png"), "wb") as out:
        out.write(png)


def main():
    for size in (32, 16):
        write_png(read_drawing(size))


if __name__ == "__main__":
    main()
