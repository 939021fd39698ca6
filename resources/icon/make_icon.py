#!/usr/bin/env python3
"""Writes the padlock icon files from the pixel maps beside this script.

padlock-32.txt and padlock-16.txt are the drawings: one character a pixel, "." transparent, the
other letters colours of the standard 16-colour palette (see PALETTE). The script writes
padlock.ico (both sizes, 4 bits per pixel with a transparency mask) and padlock-32.png /
padlock-16.png. Run it after changing a drawing and commit the results:

    python3 resources/icon/make_icon.py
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


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def ico_image(pixels):
    size = len(pixels)
    xor_rows, and_rows = [], []
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        nibbles = [0 if p is None else p for p in row]
        xor_rows.append(padded(bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))))
        bits = 0
        for p in row:
            bits = (bits << 1) | (1 if p is None else 0)
        and_rows.append(padded(bits.to_bytes(size // 8, "big")))
    xor_data, and_data = b"".join(xor_rows), b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor_data) + len(and_data),
                         0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + xor_data + and_data


def write_ico(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset + len(data))
        data += image
    with open(os.path.join(HERE, "padlock.ico"), "wb") as out:
        out.write(directory + entries + data)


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
    drawings = {size: read_drawing(size) for size in (32, 16)}
    write_ico([(size, ico_image(pixels)) for size, pixels in drawings.items()])
    for pixels in drawings.values():
        write_png(pixels)


if __name__ == "__main__":
    main()
