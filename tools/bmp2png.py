#!/usr/bin/env python3
"""Converts an uncompressed BMP picture to PNG with the standard library.

    tools/bmp2png.py in.bmp out.png

Reads 16-, 24- and 32-bit pictures, stored bottom-up or top-down, with the
default channel layout or channel masks (BI_BITFIELDS), which covers what
SDL_SaveBMP and ImageData:encode("bmp") write. The PNG is 8-bit RGB: a
screen has no transparency to keep.
"""

import struct
import sys
import zlib

BI_RGB = 0
BI_BITFIELDS = 3


def channel(value, mask):
    """The masked part of value, widened to 8 bits by bit replication."""
    if mask == 0:
        return 0
    shift = (mask & -mask).bit_length() - 1
    bits = bin(mask).count("1")
    v = (value & mask) >> shift
    out, filled = 0, 0
    while filled < 8:
        out = (out << bits) | v
        filled += bits
    return out >> (filled - 8)


def read_bmp(data):
    if data[:2] != b"BM":
        raise ValueError("not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    header_size, width, height, planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 14)
    if compression not in (BI_RGB, BI_BITFIELDS) or bpp not in (16, 24, 32):
        raise ValueError("unsupported BMP: %d bits, compression %d" % (bpp, compression))
    if compression == BI_BITFIELDS:
        # The masks follow a 40-byte header; larger headers hold them inside.
        masks = struct.unpack_from("<III", data, 14 + 40)
    elif bpp == 16:
        masks = (0x7C00, 0x03E0, 0x001F)
    else:
        masks = (0xFF0000, 0x00FF00, 0x0000FF)
    bottom_up = height > 0
    height = abs(height)
    stride = (width * bpp // 8 + 3) & ~3
    rows = []
    for y in range(height):
        src = offset + stride * ((height - 1 - y) if bottom_up else y)
        row = bytearray()
        for x in range(width):
            p = src + x * bpp // 8
            if bpp == 24:
                b, g, r = data[p], data[p + 1], data[p + 2]
                row += bytes((r, g, b))
                continue
            value = struct.unpack_from("<H" if bpp == 16 else "<I", data, p)[0]
            row += bytes(channel(value, m) for m in masks)
        rows.append(bytes(row))
    return width, height, rows


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def write_png(width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: bmp2png.py in.bmp out.png")
    with open(sys.argv[1], "rb") as f:
        width, height, rows = read_bmp(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(write_png(width, height, rows))


if __name__ == "__main__":
    main()
