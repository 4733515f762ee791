#!/usr/bin/env python3
"""Writes sprite.png, the 3x2 picture this test game draws, byte by byte.

Run it again after changing it: python3 make_pictures.py
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# (r, g, b, a) rows, top to bottom: opaque colours, one half-transparent
# pixel and one fully transparent one.
PIXELS = [
    [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255)],
    [(255, 255, 255, 128), (0, 0, 0, 0), (200, 100, 50, 255)],
]


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


with open(os.path.join(HERE, "sprite.png"), "wb") as f:
    f.write(png(PIXELS))
