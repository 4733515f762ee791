#!/usr/bin/env python3
"""Writes PNG files with transparency (tRNS chunks, grey with alpha) into
pictures/, and expected.txt: the RGBA every pixel must decode to, worked out
here from the samples by the PNG rules (grey in red, green and blue; alpha
from the alpha samples or 0 for the tRNS value; 16-bit samples cut to their
high byte; 1, 2 and 4-bit grey scaled to 0..255).
Run it again after changing it: python3 make_pictures.py
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def pack_row(samples, depth):
    """One row of samples (already flattened over channels) as bytes."""
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    bits = "".join(format(s, "0%db" % depth) for s in samples)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def png(width, rows, depth, colour_type, extra=b""):
    raw = b"".join(b"\x00" + pack_row(r, depth) for r in rows)
    header = struct.pack(">IIBBBBB", width, len(rows), depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def to8(s, depth):
    if depth == 16:
        return s >> 8
    return s * 255 // ((1 << depth) - 1)


CASES = []


def grey_trns(name, depth, values, transparent):
    body = png(len(values), [values], depth, 0, chunk(b"tRNS", struct.pack(">H", transparent)))
    want = [(to8(v, depth),) * 3 + (0 if v == transparent else 255,) for v in values]
    CASES.append((name, body, want))


def grey_alpha(name, depth, pairs):
    body = png(len(pairs), [[s for p in pairs for s in p]], depth, 4)
    want = [(to8(g, depth),) * 3 + (to8(a, depth),) for g, a in pairs]
    CASES.append((name, body, want))


def palette_trns(name, palette, alphas, indices):
    extra = chunk(b"PLTE", bytes(c for p in palette for c in p)) + chunk(b"tRNS", bytes(alphas))
    body = png(len(indices), [indices], 8, 3, extra)
    want = [palette[i] + ((alphas[i] if i < len(alphas) else 255),) for i in indices]
    CASES.append((name, body, want))


def rgb_trns(name, depth, colours, transparent):
    body = png(len(colours), [[s for c in colours for s in c]], depth, 2,
               chunk(b"tRNS", struct.pack(">HHH", *transparent)))
    want = [tuple(to8(s, depth) for s in c) + ((0 if c == transparent else 255),) for c in colours]
    CASES.append((name, body, want))


grey_trns("grey8_trns.png", 8, [0, 77, 200, 255, 77], 77)
grey_trns("grey16_trns.png", 16, [0x0000, 0x4D12, 0xC8FF, 0xFFFF], 0x4D12)
grey_trns("grey4_trns.png", 4, [0, 5, 9, 15, 5], 5)
grey_trns("grey2_trns.png", 2, [0, 1, 2, 3], 2)
grey_trns("grey1_trns.png", 1, [0, 1, 1, 0, 1], 0)
grey_alpha("grey_alpha8.png", 8, [(0, 255), (77, 128), (200, 0), (255, 1)])
grey_alpha("grey_alpha16.png", 16, [(0x0000, 0xFFFF), (0x4D00, 0x80FF), (0xC812, 0x0000)])
# One fully transparent entry (index 1), the last entry beyond the chunk.
palette_trns("palette_one_clear.png", [(255, 255, 0), (0, 128, 255), (9, 9, 9)], [255, 0], [0, 1, 2, 1])
# Translucent entries.
palette_trns("palette_translucent.png", [(255, 0, 0), (0, 255, 0), (1, 2, 3)], [0, 64, 255], [2, 1, 0, 1])
rgb_trns("rgb8_trns.png", 8, [(10, 20, 30), (10, 20, 31), (255, 0, 0), (10, 20, 30)], (10, 20, 30))
rgb_trns("rgb16_trns.png", 16, [(0x0A00, 0x1400, 0x1E00), (0x0B00, 0x1400, 0x1E00), (0xFFFF, 0, 0x1234)],
         (0x0A00, 0x1400, 0x1E00))

os.makedirs(os.path.join(HERE, "pictures"), exist_ok=True)
lines = []
for name, body, want in CASES:
    with open(os.path.join(HERE, "pictures", name), "wb") as f:
        f.write(body)
    lines.append(name + "\t" + " ".join(",".join(str(c) for c in p) for p in want))
with open(os.path.join(HERE, "expected.txt"), "w") as f:
    f.write("\n".join(lines) + "\n")
with open(os.path.join(HERE, "names.txt"), "w") as f:
    f.write("\n".join(name for name, _, _ in CASES) + "\n")
