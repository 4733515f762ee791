#!/usr/bin/env python3
"""Writes the tiny pictures of this test game into pictures/ (and the one
that image_encode decodes and saves again into ../image_encode/pictures/).

Every file is built here byte by byte (zlib for PNG, a small baseline JPEG
writer for flat 8x8 blocks), so the expected pixels are known exactly.
Run it again after changing it: python3 make_pictures.py
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")

# The 3x2 picture most files hold, as (r, g, b, a) rows top to bottom.
PIXELS = [
    [(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 0)],
    [(1, 2, 3, 4), (10, 20, 30, 255), (250, 251, 252, 253)],
]


def write(name, data, folder=OUT):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, colour_type, rows, extra_chunks=b""):
    """rows: one bytes object per row, already in the colour type's layout."""
    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + extra_chunks
            + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


def rgba_png():
    rows = [bytes(c for p in row for c in p) for row in PIXELS]
    return png(3, 2, 6, rows)


def palette_png():
    # 2x2, palette of three colours; index 2 is fully transparent, index 1
    # half transparent.
    palette = bytes([255, 255, 0, 0, 128, 255, 9, 9, 9])
    trns = bytes([255, 64, 0])
    rows = [bytes([0, 1]), bytes([2, 0])]
    extra = png_chunk(b"PLTE", palette) + png_chunk(b"tRNS", trns)
    return png(2, 2, 3, rows, extra)


def bmp24():
    # Classic 40-byte header, rows bottom to top, each padded to 4 bytes.
    width, height = 3, 2
    stride = (width * 3 + 3) & ~3
    pixels = b""
    for row in reversed(PIXELS):
        line = b"".join(bytes([b, g, r]) for (r, g, b, a) in row)
        pixels += line + b"\x00" * (stride - len(line))
    offset = 14 + 40
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def tga_header(image_type, bits, descriptor, width=3, height=2):
    return struct.pack("<BBBHHBHHHHBB", 0, 0, image_type, 0, 0, 0, 0, 0, width, height, bits, descriptor)


def tga24_bottom_up():
    body = b"".join(bytes([b, g, r]) for row in reversed(PIXELS) for (r, g, b, a) in row)
    return tga_header(2, 24, 0x00) + body


def tga32_rle_top_down():
    # Run-length packets: row 0 as one raw packet of three pixels, row 1 as
    # a raw packet of one pixel and a run of two, so its last two pixels are
    # both (10, 20, 30, 255).
    def bgra(p):
        r, g, b, a = p
        return bytes([b, g, r, a])
    body = bytes([0x02]) + b"".join(bgra(p) for p in PIXELS[0])
    body += bytes([0x00]) + bgra(PIXELS[1][0])
    body += bytes([0x81]) + bgra(PIXELS[1][1])
    return tga_header(10, 32, 0x28) + body


def gif(codes, transparent=None):
    """A 2x2 GIF with a four-colour global table, one image whose LZW data
    is the given 3-bit codes (2-bit literals, clear 4, end 5), packed least
    significant bit first, and, when transparent is given, a graphic
    control extension naming that colour index as transparent."""
    colours = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
    out = b"GIF89a" + struct.pack("<HHBBB", 2, 2, 0x81, 0, 0) + colours
    if transparent is not None:
        out += bytes([0x21, 0xF9, 4, 1, 0, 0, transparent, 0])
    out += bytes([0x2C]) + struct.pack("<HHHHB", 0, 0, 2, 2, 0)
    value = 0
    for i, code in enumerate(codes):
        value |= code << (3 * i)
    data = value.to_bytes((3 * len(codes) + 7) // 8, "little")
    return out + bytes([2, len(data)]) + data + bytes([0, 0x3B])


# Each literal follows a clear code, so the code table never grows and every
# code stays 3 bits wide.
GIF_CODES = [4, 0, 4, 1, 4, 2, 4, 3, 5]


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def bits(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc = 0
                self.count = 0

    def flush(self):
        while self.count != 0:
            self.bits(1, 1)
        return bytes(self.out)


# The standard luminance DC table: code lengths per size category 0..11.
DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_VALUES = list(range(12))


def huffman_codes(bits, values):
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def jpeg_flat_blocks(blocks):
    """A baseline 4:4:4 JPEG one block high, one flat 8x8 block per (y, cb, cr).

    Quantisation is 1 everywhere and every block has only its DC term, so
    the decoder's samples are exactly the given y, cb, cr values.
    """
    width, height = 8 * len(blocks), 8

    def marker(code, body):
        return bytes([0xFF, code]) + struct.pack(">H", len(body) + 2) + body

    dqt = marker(0xDB, bytes([0]) + bytes([1] * 64))
    sof = marker(0xC0, struct.pack(">BHHB", 8, height, width, 3)
                 + b"".join(bytes([c, 0x11, 0]) for c in (1, 2, 3)))
    # One AC table whose only code, "0", is end-of-block.
    ac_bits = [1] + [0] * 15
    dht = marker(0xC4, bytes([0x00]) + bytes(DC_BITS) + bytes(DC_VALUES)
                 + bytes([0x10]) + bytes(ac_bits) + bytes([0x00]))
    sos = marker(0xDA, bytes([3]) + b"".join(bytes([c, 0x00]) for c in (1, 2, 3)) + bytes([0, 63, 0]))

    dc = huffman_codes(DC_BITS, DC_VALUES)
    writer = BitWriter()
    previous = [0, 0, 0]
    for block in blocks:
        for component, sample in enumerate(block):
            value = 8 * (sample - 128)
            diff = value - previous[component]
            previous[component] = value
            size = abs(diff).bit_length()
            code, length = dc[size]
            writer.bits(code, length)
            if size:
                writer.bits(diff if diff > 0 else diff + (1 << size) - 1, size)
            writer.bits(0, 1)  # end of block
    scan = writer.flush()
    return b"\xFF\xD8" + dqt + sof + dht + sos + scan + b"\xFF\xD9"


def main():
    os.makedirs(OUT, exist_ok=True)
    write("rgba.png", rgba_png())
    encode_folder = os.path.join(HERE, "..", "image_encode", "pictures")
    os.makedirs(encode_folder, exist_ok=True)
    write("rgba.png", rgba_png(), encode_folder)
    write("palette.png", palette_png())
    write("rgb24.bmp", bmp24())
    write("rgb24.tga", tga24_bottom_up())
    write("rle32.tga", tga32_rle_top_down())
    # Grey (y only), then a red and a blue block given in YCbCr.
    write("blocks.jpg", jpeg_flat_blocks([(100, 128, 128), (82, 90, 240), (41, 240, 110)]))

    write("indexed.gif", gif(GIF_CODES, transparent=3))
    # After the literal 0 the next free code is 6; code 7 names no entry.
    write("bad_codes.gif", gif([4, 0, 7, 1, 5]))
    write("icon.xpm", b'/* XPM */\nstatic char *icon[] = {\n"2 1 1 1",\n"a c #FF0000",\n"aa"\n};\n')

    good = rgba_png()
    write("empty.png", b"")
    write("truncated.png", good[:len(good) // 2])
    damaged = bytearray(good)
    damaged[45] ^= 0xFF  # inside the IDAT chunk: its CRC no longer matches
    write("damaged.png", bytes(damaged))
    write("notes.png", b"These are notes, not a picture.\n")


if __name__ == "__main__":
    main()
