#!/usr/bin/env python3
"""Draws the four 16 x 16 diagonal resize cursors of item views into resources/ as RGBA TIFF files:
a black double-headed arrow with a white outline. 1 and 5 run from top left to bottom right,
3 and 7 from top right to bottom left."""
import struct
import sys
from pathlib import Path

N = 16


def arrow(flip):
    ink = set()
    for i in range(3, 13):  # the shaft
        ink.add((i, i))
        ink.add((i + 1, i))
    for k in range(5):  # the two heads: filled right triangles in the corners
        for j in range(5 - k):
            ink.add((2 + k, 2 + j))
            ink.add((13 - k, 13 - j))
    if flip:
        ink = {(N - 1 - x, y) for x, y in ink}
    outline = set()
    for x, y in ink:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if 0 <= p[0] < N and 0 <= p[1] < N and p not in ink:
                    outline.add(p)
    pixels = bytearray(N * N * 4)
    for (x, y), rgba in [(p, (255, 255, 255, 255)) for p in outline] + [
            (p, (0, 0, 0, 255)) for p in ink]:
        pixels[(y * N + x) * 4:(y * N + x) * 4 + 4] = bytes(rgba)
    return bytes(pixels)


def tiff(pixels):
    entries = [  # tag, type, count, value
        (256, 3, 1, N), (257, 3, 1, N), (258, 3, 4, None), (259, 3, 1, 1), (262, 3, 1, 2),
        (273, 4, 1, None), (277, 3, 1, 4), (278, 3, 1, N), (279, 4, 1, len(pixels)),
        (284, 3, 1, 1), (338, 3, 1, 2)]
    ifd_offset = 8
    ifd_size = 2 + 12 * len(entries) + 4
    bits_offset = ifd_offset + ifd_size
    data_offset = bits_offset + 8
    out = bytearray(b"II*\x00" + struct.pack("<I", ifd_offset))
    out += struct.pack("<H", len(entries))
    for tag, typ, count, value in entries:
        if tag == 258:
            out += struct.pack("<HHII", tag, typ, count, bits_offset)
        elif tag == 273:
            out += struct.pack("<HHII", tag, typ, count, data_offset)
        elif typ == 3:
            out += struct.pack("<HHIHH", tag, typ, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, typ, count, value)
    out += struct.pack("<I", 0)
    out += struct.pack("<HHHH", 8, 8, 8, 8)
    out += pixels
    return bytes(out)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent / "resources")
    for number, flip in ((1, False), (3, True), (5, False), (7, True)):
        (folder / f"resizecursor{number}.tiff").write_bytes(tiff(arrow(flip)))


if __name__ == "__main__":
    main()
