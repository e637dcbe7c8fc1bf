#!/usr/bin/env python3
"""Writes a 24-bit uncompressed Windows bitmap of one flat colour, so that any pixel of that colour
on screen shows that the image has been drawn.

usage: make_bitmap.py OUT.bmp WIDTH HEIGHT R,G,B
"""
import struct
import sys

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
ROWS_PER_WRITE = 256


def write_bitmap(path, width, height, rgb):
    red, green, blue = rgb
    row = bytes((blue, green, red)) * width
    row += bytes(-len(row) % 4)  # rows are padded to whole 32-bit words
    pixel_offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE
    file_size = pixel_offset + len(row) * height
    with open(path, "wb") as out:
        out.write(struct.pack("<2sIHHI", b"BM", file_size, 0, 0, pixel_offset))
        out.write(struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, 24, 0,
                              len(row) * height, 2835, 2835, 0, 0))
        for first in range(0, height, ROWS_PER_WRITE):
            out.write(row * min(ROWS_PER_WRITE, height - first))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    path, width, height, colour = sys.argv[1:]
    write_bitmap(path, int(width), int(height), [int(c) for c in colour.split(",")])


if __name__ == "__main__":
    main()
