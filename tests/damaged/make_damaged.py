#!/usr/bin/env python3
"""Writes damaged copies of small valid files of every format Kivo reads.

    make_damaged.py <output folder> [--seed N] [--kinds a,b]

Each valid fixture is made here byte by byte (or read from the system: the
default font, an OpenType font of Debian's fonts-freefont-otf, and the Ogg
files of the sound tests; WAV and MIDI files are made by the sound_files
test game's make_fixtures.py) and then damaged in ways a broken exporter, a cut download or
a flipped bit on a card gives: truncation at every region (inside the
header, at each chunk or table boundary, in the middle, before the last
byte), header fields set to 0, 0xFFFF and 0x7FFFFFFF, sizes whose product
overflows 32 bits, runs of bytes overwritten, and seeded bit flips. Where a
format guards its data with a checksum (PNG chunks, Ogg pages) the checksum
is made right again for the field damage, so the decoder gets past it.

The output folder gets one sub-folder per kind of loading (picture,
imagefont, truetype, sound, game) and a manifest, "files.txt", listing
"<kind>\t<relative path>" for every file. The same seed gives the same files.
--kinds writes the files of the kinds named only, the same as in a run for
every kind: the damage of a kind draws on the random numbers after the kinds
made before it, so those are still made, and listed, but not written.
"""

import io
import os
import random
import struct
import sys
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from make_sound_fixtures import SQUARE, mod, mod_note, mod_sample, ogg_pages, reseal  # noqa: E402
sys.path.insert(0, os.path.join(ROOT, "tests", "games", "sound_files"))
from make_fixtures import ima_adpcm, midi, ms_adpcm, ogg_field, pcm, reserial  # noqa: E402

VERA = "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf"
# An OpenType font with CFF outlines, from Debian's fonts-freefont-otf.
OPENTYPE = "/usr/share/fonts/opentype/freefont/FreeMonoBoldOblique.otf"
SOUNDS = os.path.join(ROOT, "tests", "games", "sound_decode", "sounds")

FIELD_VALUES = {
    1: [0, 0xFF, 0x7F],
    2: [0, 0xFFFF, 0x7FFF],
    4: [0, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF],
}


# ---------------------------------------------------------------- pictures

def pixels(width, height):
    """Opaque and half-transparent colours, RGBA rows."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes([(x * 40) & 255, (y * 50) & 255, ((x + y) * 20) & 255, 255 if (x + y) % 3 else 128])
        rows.append(bytes(row))
    return rows


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, colour_type=6, rows=None, palette=None):
    rows = rows if rows is not None else pixels(width, height)
    if colour_type == 6:
        raw = b"".join(b"\0" + r for r in rows)
    elif colour_type == 3:
        raw = b"".join(b"\0" + bytes((x + y) % len(palette) for x in range(width)) for y in range(height))
    else:
        raw = b"".join(b"\0" + r[0::4] for r in rows)
    head = png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    extra = b""
    if colour_type == 3:
        extra = png_chunk(b"PLTE", b"".join(bytes(c) for c in palette))
        extra += png_chunk(b"tRNS", bytes([255, 0] + [255] * (len(palette) - 2)))
    return b"\x89PNG\r\n\x1a\n" + head + extra + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b"")


def png_regions(data):
    """Offsets where each chunk starts, plus the end."""
    at, marks = 8, [8]
    while at + 8 <= len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        at += 12 + length
        marks.append(at)
    return marks


def png_set(data, offset, size, value, big=True):
    """data with the field at offset set, the IHDR checksum made right."""
    out = bytearray(data)
    out[offset:offset + size] = value.to_bytes(size, "big" if big else "little")
    body = bytes(out[12:29])
    out[29:33] = struct.pack(">I", zlib.crc32(body))
    return bytes(out)


def bmp(width, height, bits):
    if bits == 8:
        palette = b"".join(bytes([i, 255 - i, (i * 7) & 255, 0]) for i in range(256))
        row_bytes = (width + 3) // 4 * 4
        body = b"".join(bytes((x * 16 + y) & 255 for x in range(width)).ljust(row_bytes, b"\0") for y in range(height))
    else:
        palette = b""
        step = bits // 8
        row_bytes = (width * step + 3) // 4 * 4
        body = b"".join(b"".join(p[i:i + step] for i in range(0, width * 4, 4)).ljust(row_bytes, b"\0")
                        for p in reversed(pixels(width, height)))
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(body), 2835, 2835,
                       256 if bits == 8 else 0, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset) + info + palette + body


def bmp_rle8(width, height):
    palette = b"".join(bytes([i, i, 255 - i, 0]) for i in range(256))
    body = bytearray()
    for y in range(height):
        body += bytes([width, y * 20 & 255])
        body += b"\0\0"
    body += b"\0\1"
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(body), 0, 0, 256, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset) + info + palette + bytes(body)


def tga(width, height, compressed):
    rows = pixels(width, height)
    bgra = [b"".join(bytes([r[i + 2], r[i + 1], r[i], r[i + 3]]) for i in range(0, len(r), 4)) for r in rows]
    head = struct.pack("<BBBHHBHHHHBB", 0, 0, 10 if compressed else 2, 0, 0, 0, 0, 0, width, height, 32, 8 | 0x20)
    if not compressed:
        return head + b"".join(bgra)
    body = bytearray()
    for row in bgra:
        # A run of the first pixel twice, then the rest raw.
        body += bytes([0x81]) + row[0:4]
        rest = (len(row) // 4) - 2
        body += bytes([rest - 1]) + row[8:]
    return head + bytes(body)


def gif(width, height):
    """An image of 4 colours, its LZW stream a clear code before each pixel
    (codes never outgrow 3 bits)."""
    palette = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
    palette += b"\0" * (12 - len(palette))
    codes = []
    for y in range(height):
        for x in range(width):
            codes += [4, (x + y) % 4]
    codes.append(5)
    bits, count, out = 0, 0, bytearray()
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            out.append(bits & 255)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 255)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255)) + b"\0"
    head = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x81, 0, 0) + palette[:12] + b"\0" * 0
    # 0x81: a global table of 4 entries (2^(1+1)), 12 bytes.
    control = b"\x21\xf9\x04\x01\x00\x00\x03\x00"
    image = b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x02" + blocks
    return head + control + image + b"\x3b"


def pcx(width, height, planes):
    rows = pixels(width, height)
    line = width + (width & 1)
    body = bytearray()
    for y, r in enumerate(rows):
        for p in range(planes):
            values = [r[x * 4 + p] if planes == 3 else (x + y * 3) & 255 for x in range(width)] + [0] * (line - width)
            for v in values:
                if v >= 0xC0:
                    body += bytes([0xC1, v])
                else:
                    body.append(v)
    head = struct.pack("<BBBBHHHHHH", 10, 5, 1, 8, 0, 0, width - 1, height - 1, 72, 72)
    head += b"\0" * 48 + bytes([0, planes]) + struct.pack("<HH", line, 1) + b"\0" * 58
    tail = b""
    if planes == 1:
        tail = b"\x0c" + b"".join(bytes([i, 255 - i, i // 2]) for i in range(256))
    return head + bytes(body) + tail


# A baseline JPEG: one 8x8 block per component per unit, no subsampling,
# with small Huffman tables of our own (DC categories 0..11, four AC symbols).
DC_BITS = [0, 0, 0, 12] + [0] * 12
DC_VALUES = list(range(12))
AC_VALUES = [0x00, 0x01, 0x11, 0xF0]
AC_BITS = [0, 3, 1] + [0] * 13


def huffman_codes(bits, values):
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def jpeg(width, height, components):
    dc = huffman_codes(DC_BITS, DC_VALUES)
    ac = huffman_codes(AC_BITS, AC_VALUES)
    out = bytearray(b"\xff\xd8")
    quant = bytes([1] * 64)
    out += b"\xff\xdb" + struct.pack(">HB", 67, 0) + quant
    out += b"\xff\xc0" + struct.pack(">HBHHB", 8 + 3 * components, 8, height, width, components)
    for c in range(components):
        out += bytes([c + 1, 0x11, 0])
    for table_class, number, bits, values in ((0, 0, DC_BITS, DC_VALUES), (1, 0, AC_BITS, AC_VALUES)):
        out += b"\xff\xc4" + struct.pack(">HB", 3 + 16 + len(values), (table_class << 4) | number)
        out += bytes(bits) + bytes(values)
    out += b"\xff\xda" + struct.pack(">HB", 6 + 2 * components, components)
    for c in range(components):
        out += bytes([c + 1, 0x00])
    out += bytes([0, 63, 0])
    writer = BitWriter()
    previous = [0] * components
    for by in range((height + 7) // 8):
        for bx in range((width + 7) // 8):
            for c in range(components):
                value = ((bx * 37 + by * 53 + c * 71) % 200) - 100
                diff = value - previous[c]
                previous[c] = value
                category = abs(diff).bit_length()
                writer.put(*dc[category])
                if category:
                    writer.put(diff if diff > 0 else diff + (1 << category) - 1, category)
                # Two AC coefficients of +1 and -1, then the end of block.
                writer.put(*ac[0x01])
                writer.put(1, 1)
                writer.put(*ac[0x11])
                writer.put(0, 1)
                writer.put(*ac[0x00])
    out += writer.finish()
    return bytes(out) + b"\xff\xd9"


class BitWriter:
    def __init__(self):
        self.bytes, self.bits, self.count = bytearray(), 0, 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.bits = (self.bits << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.bytes.append(self.bits)
                if self.bits == 0xFF:
                    self.bytes.append(0)
                self.bits, self.count = 0, 0

    def finish(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)
        return bytes(self.bytes)


def jpeg_markers(data):
    marks, at = [2], 2
    while at + 4 <= len(data) and data[at] == 0xFF:
        if data[at + 1] == 0xDA:
            marks.append(at)
            break
        at += 2 + struct.unpack(">H", data[at + 2:at + 4])[0]
        marks.append(at)
    return marks


def jpeg_frame(data):
    return data.index(b"\xff\xc0")


# A strip of glyphs for an image font: each glyph a few columns wide, the
# glyphs separated by columns of the separator colour (the top-left pixel).
def image_font_strip(glyphs, glyph_width=3, height=5):
    separator = bytes([255, 0, 255, 255])
    rows = []
    for y in range(height):
        row = bytearray(separator)
        for g in range(glyphs):
            for x in range(glyph_width):
                row += bytes([255, 255, 255, 255 if (x + y + g) % 2 else 0])
            row += separator
        rows.append(bytes(row))
    return png(len(rows[0]) // 4, height, rows=rows)


# ------------------------------------------------------------- sound files

def s3m():
    """A Scream Tracker 3 module: one sample, one pattern, two orders."""
    sample = bytes((0x80 + (40 if i % 32 < 16 else -40)) & 255 for i in range(256))
    orders = bytes([0, 255])
    header = bytearray(96)
    header[0:8] = b"kivo s3m"
    header[28], header[29] = 0x1A, 16
    struct.pack_into("<HHHHHH", header, 32, len(orders), 1, 1, 0, 0x1320, 2)
    header[44:48] = b"SCRM"
    header[48:54] = bytes([64, 6, 125, 0xB0, 0, 0])
    header[64:96] = bytes([0, 8, 1, 9] + [255] * 28)
    # Layout: header, orders, one instrument pointer, one pattern pointer,
    # padded to 16; the instrument, the pattern, the sample.
    table_end = 96 + len(orders) + 4
    instrument_at = (table_end + 15) // 16 * 16
    pattern_at = instrument_at + 80
    rows = bytearray()
    rows += bytes([0x20 | 0, 0x50, 1]) + b"\0"
    for _ in range(15):
        rows += b"\0"
    rows += bytes([0x80 | 1, 2, 0]) + b"\0"
    rows += b"\0" * (64 - 17)
    pattern = struct.pack("<H", len(rows) + 2) + bytes(rows)
    sample_at = (pattern_at + len(pattern) + 15) // 16 * 16
    instrument = bytearray(80)
    instrument[0] = 1
    instrument[1:13] = b"square.raw\0\0"
    instrument[13] = (sample_at >> 4) >> 16
    struct.pack_into("<HIIIBBBBI", instrument, 14, (sample_at >> 4) & 0xFFFF, len(sample), 0, len(sample),
                     64, 0, 0, 1, 8363)
    instrument[48:54] = b"square"
    instrument[76:80] = b"SCRS"
    out = bytearray(header) + orders + struct.pack("<HH", instrument_at >> 4, pattern_at >> 4)
    out += b"\0" * (instrument_at - len(out)) + instrument + pattern
    out += b"\0" * (sample_at - len(out)) + sample
    return bytes(out)


def xm():
    """A FastTracker 2 module: two channels, one pattern, one instrument of
    one looped 8-bit sample."""
    head = bytearray(b"Extended Module: " + b"kivo xm".ljust(20, b"\0") + b"\x1a" + b"kivo".ljust(20, b"\0"))
    head += struct.pack("<HIHHHHHHHH", 0x0104, 276, 1, 0, 2, 1, 1, 1, 6, 125)
    head += bytes(256)
    rows = bytearray()
    rows += bytes([49, 1, 0, 0, 0]) + bytes([0x80])
    for _ in range(15):
        rows += bytes([0x80, 0x80])
    rows += bytes([0x80]) + bytes([0x88, 0x0D])
    for _ in range(64 - 17):
        rows += bytes([0x80, 0x80])
    pattern = struct.pack("<IBHH", 9, 0, 64, len(rows)) + bytes(rows)
    wave = [40 if i % 32 < 16 else -40 for i in range(256)]
    deltas, previous = bytearray(), 0
    for v in wave:
        deltas.append((v - previous) & 255)
        previous = v
    instrument = bytearray(struct.pack("<I", 263) + b"square".ljust(22, b"\0") + bytes([0]) + struct.pack("<HI", 1, 40))
    instrument += bytes(96) + bytes(48) + bytes(48) + bytes(16) + struct.pack("<H", 0) + bytes(22)
    sample = struct.pack("<IIIBbBBbB", len(deltas), 0, len(deltas), 64, 0, 1, 128, 0, 0) + b"square".ljust(22, b"\0")
    return bytes(head) + pattern + bytes(instrument) + sample + bytes(deltas)


def it():
    """An Impulse Tracker module in sample mode: one sample, one pattern."""
    sample_data = bytes((40 if i % 32 < 16 else -40) & 255 for i in range(256))
    header = bytearray(192)
    header[0:4] = b"IMPM"
    header[4:11] = b"kivo it"
    struct.pack_into("<HHHHHHHH", header, 30, 0x1004, 2, 0, 1, 1, 0x0214, 0x0200, 1)
    header[48:54] = bytes([128, 48, 6, 125, 128, 0])
    header[64:128] = bytes([32] * 4 + [0xA0] * 60)
    header[128:192] = bytes([64] * 64)
    orders = bytes([0, 255])
    sample_at = 192 + len(orders) + 4 + 4
    pattern_at = sample_at + 80
    rows = bytearray()
    rows += bytes([0x81, 0x03, 60, 1])
    rows += b"\0"
    for _ in range(14):
        rows += b"\0"
    rows += bytes([0x82, 0x08, 2, 0]) + b"\0"
    rows += b"\0" * (64 - 16)
    pattern = struct.pack("<HHI", len(rows), 64, 0) + bytes(rows)
    data_at = pattern_at + len(pattern)
    sample = bytearray(80)
    sample[0:4] = b"IMPS"
    sample[4:14] = b"square.raw"
    sample[17:20] = bytes([64, 0x11, 64])
    sample[20:26] = b"square"
    sample[46], sample[47] = 1, 32
    struct.pack_into("<IIIIIII", sample, 48, len(sample_data), 0, len(sample_data), 8363, 0, 0, data_at)
    out = bytes(header) + orders + struct.pack("<II", sample_at, pattern_at) + bytes(sample) + pattern + sample_data
    return out


def wav(channels=1, bits=16, rate=22050, frames=2000):
    if bits == 16:
        body = b"".join(struct.pack("<h", (8000 if (i // 25) % 2 else -8000)) * channels for i in range(frames))
    else:
        body = b"".join(bytes([0xC0 if (i // 25) % 2 else 0x40]) * channels for i in range(frames))
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
    return b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(body)) + b"WAVE" \
        + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(body)) + body


def mod_file():
    pattern = {
        (0, 0): mod_note(214, 1),
        (0, 1): mod_note(effect=0xF, parameter=3),
        (15, 1): mod_note(effect=0xD, parameter=0),
    }
    sample = mod_sample(b"square", len(SQUARE) // 2, loop_start=0, loop_words=len(SQUARE) // 2)
    return mod([sample], [0], [pattern], SQUARE)


def ogg_set(data, page, offset, size, value):
    """data with a field of one Ogg page's body (offset from the page start)
    set, the page's checksum made right."""
    start, length = ogg_pages(data)[page]
    out = bytearray(data)
    out[start + offset:start + offset + size] = value.to_bytes(size, "little")
    return reseal(bytes(out), start, length)


def ogg_flip(data, rng, count):
    """data with count bits flipped inside pages after the first, each page
    resealed, so the damage reaches the Vorbis decoder."""
    pages = ogg_pages(data)
    out = bytes(data)
    for _ in range(count):
        index = rng.randrange(1, len(pages))
        start, length = pages[index]
        header = 27 + out[start + 26]
        at = start + header + rng.randrange(length - header)
        changed = bytearray(out)
        changed[at] ^= 1 << rng.randrange(8)
        out = reseal(bytes(changed), start, length)
    return out


# ------------------------------------------------------------------- games

GAME_MAIN = b"""-- Prints what it finds in its own archive, then ends.
local text = kivo.filesystem.read("data.txt")
print("game ran " .. tostring(text == string.rep("kivo ", 200)))
function kivo.run()
end
"""
GAME_CONF = b"""function kivo.conf(t)
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
end
"""


def zip_game(method=zipfile.ZIP_DEFLATED, extra=()):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as archive:
        for name, data in [("conf.lua", GAME_CONF), ("main.lua", GAME_MAIN), ("data.txt", b"kivo " * 200)] + list(extra):
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            archive.writestr(info, data)
    return buffer.getvalue()


def zip_regions(data):
    """Offsets of the local headers, the central directory entries and the
    end record."""
    marks = []
    for signature in (b"PK\x03\x04", b"PK\x01\x02", b"PK\x05\x06"):
        at = data.find(signature)
        while at >= 0:
            marks.append(at)
            at = data.find(signature, at + 1)
    return sorted(marks)


def zip_fields(data):
    """(offset, size) of the fields worth setting: in each local header the
    method, sizes and name length; in each central entry the same and the
    local header offset; in the end record the counts and offsets."""
    fields = []
    at = data.find(b"PK\x03\x04")
    while at >= 0:
        fields += [(at + 8, 2), (at + 18, 4), (at + 22, 4), (at + 26, 2), (at + 28, 2)]
        at = data.find(b"PK\x03\x04", at + 1)
    at = data.find(b"PK\x01\x02")
    while at >= 0:
        fields += [(at + 10, 2), (at + 20, 4), (at + 24, 4), (at + 28, 2), (at + 30, 2), (at + 42, 4)]
        at = data.find(b"PK\x01\x02", at + 1)
    end = data.rfind(b"PK\x05\x06")
    fields += [(end + 8, 2), (end + 10, 2), (end + 12, 4), (end + 16, 4), (end + 20, 2)]
    return fields


# ------------------------------------------------------------------ damage

def set_field(data, offset, size, value, big=False):
    out = bytearray(data)
    out[offset:offset + size] = (value & ((1 << (8 * size)) - 1)).to_bytes(size, "big" if big else "little")
    return bytes(out)


def truncations(data, regions):
    """Cut inside the first bytes, at and just past each region boundary,
    in the middle and before the last byte."""
    cuts = {1, 4, len(data) // 2, len(data) - 1}
    for mark in regions:
        cuts.update({mark, mark + 1, mark + 5})
    return [("cut%d" % c, data[:c]) for c in sorted(cuts) if 0 < c < len(data)]


def flips(data, rng, count, start=0):
    out = []
    for i in range(count):
        changed = bytearray(data)
        for _ in range(1 + i % 4):
            at = rng.randrange(start, len(data))
            changed[at] ^= 1 << rng.randrange(8)
        out.append(("flip%d" % i, bytes(changed)))
    return out


def runs(data, rng, count, start=0):
    out = []
    for i in range(count):
        changed = bytearray(data)
        at = rng.randrange(start, len(data))
        length = rng.choice([4, 16, 64, 256])
        fill = [b"\0", b"\xff", bytes([rng.randrange(256)])][i % 3]
        if i % 4 == 3:
            chunk = bytes(rng.randrange(256) for _ in range(length))
        else:
            chunk = fill * length
        changed[at:at + length] = chunk[:max(0, len(data) - at)]
        out.append(("run%d" % i, bytes(changed)))
    return out


def fields(data, layout, setter=set_field):
    """layout: (name, offset, size[, big-endian]) of header fields, each set to
    the values of its size."""
    out = []
    for name, offset, size, *big in layout:
        for value in FIELD_VALUES[size]:
            out.append(("%s_%x" % (name, value), setter(data, offset, size, value, *big)))
    return out


# --------------------------------------------------------------- the files

class Output:
    def __init__(self, folder, kinds):
        self.folder = folder
        self.kinds = kinds
        self.entries = []
        self.counts = {}

    def add(self, kind, name, data):
        path = os.path.join(kind, name)
        self.entries.append((kind, path))
        if kind not in self.kinds:
            return
        os.makedirs(os.path.join(self.folder, kind), exist_ok=True)
        with open(os.path.join(self.folder, path), "wb") as f:
            f.write(data)
        extension = name.rsplit(".", 1)[-1]
        self.counts[(kind, extension)] = self.counts.get((kind, extension), 0) + 1

    def add_all(self, kind, stem, extension, variants):
        for label, data in variants:
            self.add(kind, "%s_%s.%s" % (stem, label, extension), data)

    def finish(self):
        os.makedirs(self.folder, exist_ok=True)
        with open(os.path.join(self.folder, "files.txt"), "w") as f:
            for kind, path in self.entries:
                f.write("%s\t%s\n" % (kind, path))


def pictures(out, rng):
    png_rgba = png(8, 6)
    png_palette = png(5, 4, colour_type=3, palette=[(255, 0, 0), (0, 255, 0), (0, 0, 255), (9, 9, 9)])
    out.add("picture", "valid_rgba.png", png_rgba)
    out.add("picture", "valid_palette.png", png_palette)
    for stem, data in (("rgba", png_rgba), ("palette", png_palette)):
        out.add_all("picture", stem, "png", truncations(data, png_regions(data)) + flips(data, rng, 8, 8)
                    + runs(data, rng, 4, 8))
    ihdr = [("width", 16, 4, True), ("height", 20, 4, True), ("depth", 24, 1, True), ("colour", 25, 1, True),
            ("interlace", 28, 1, True)]
    out.add_all("picture", "rgba", "png", fields(png_rgba, ihdr, png_set))
    # Width times height times four past 2^32, the IDAT left as it is.
    for width, height in ((0x10000, 0x10000), (0x7FFFFFFF, 2), (40000, 40000)):
        overflow = png_set(png_set(png_rgba, 16, 4, width), 20, 4, height)
        out.add("picture", "rgba_overflow_%dx%d.png" % (width, height), overflow)
    # The chunk length of IDAT set beyond the file.
    idat = png_rgba.index(b"IDAT") - 4
    out.add_all("picture", "rgba_idat", "png", fields(png_rgba, [("length", idat, 4, True)]))

    for stem, data in (("bmp24", bmp(7, 5, 24)), ("bmp32", bmp(6, 4, 32)), ("bmp8", bmp(5, 3, 8)),
                       ("bmprle", bmp_rle8(6, 4))):
        out.add("picture", "valid_%s.bmp" % stem, data)
        out.add_all("picture", stem, "bmp", truncations(data, [2, 14, 18, 54, 54 + 1024]) + flips(data, rng, 5, 2)
                    + runs(data, rng, 2, 2))
        out.add_all("picture", stem, "bmp", fields(data, [
            ("offset", 10, 4), ("infosize", 14, 4), ("width", 18, 4), ("height", 22, 4), ("planes", 26, 2),
            ("bits", 28, 2), ("compression", 30, 4), ("colours", 46, 4)]))
    overflow = set_field(set_field(bmp(7, 5, 24), 18, 4, 0x10000), 22, 4, 0x10000)
    out.add("picture", "bmp24_overflow.bmp", overflow)
    out.add("picture", "bmp24_negative_width.bmp", set_field(bmp(7, 5, 24), 18, 4, -7))

    for stem, data in (("tga", tga(6, 4, False)), ("tgarle", tga(6, 4, True))):
        out.add("picture", "valid_%s.tga" % stem, data)
        out.add_all("picture", stem, "tga", truncations(data, [3, 8, 12, 18]) + flips(data, rng, 5)
                    + runs(data, rng, 2))
        out.add_all("picture", stem, "tga", fields(data, [
            ("idlength", 0, 1), ("maptype", 1, 1), ("type", 2, 1), ("maplength", 5, 2), ("mapbits", 7, 1),
            ("width", 12, 2), ("height", 14, 2), ("bits", 16, 1), ("descriptor", 17, 1)]))

    data = gif(6, 5)
    out.add("picture", "valid.gif", data)
    out.add_all("picture", "gif", "gif", truncations(data, [6, 13, 25, 33, 43]) + flips(data, rng, 10, 6)
                + runs(data, rng, 3, 6))
    out.add_all("picture", "gif", "gif", fields(data, [
        ("screenwidth", 6, 2), ("screenheight", 8, 2), ("flags", 10, 1), ("imageleft", 34, 2),
        ("imagewidth", 38, 2), ("imageheight", 40, 2), ("imageflags", 42, 1), ("codesize", 43, 1)]))

    for stem, data in (("pcx8", pcx(6, 4, 1)), ("pcx24", pcx(5, 3, 3))):
        out.add("picture", "valid_%s.pcx" % stem, data)
        out.add_all("picture", stem, "pcx", truncations(data, [4, 12, 65, 66, 128]) + flips(data, rng, 5)
                    + runs(data, rng, 2))
        out.add_all("picture", stem, "pcx", fields(data, [
            ("encoding", 2, 1), ("bits", 3, 1), ("xmin", 4, 2), ("ymin", 6, 2), ("xmax", 8, 2), ("ymax", 10, 2),
            ("planes", 65, 1), ("bytesperline", 66, 2)]))

    # A wide window over lines of the original few bytes.
    out.add("picture", "pcx24_wide_short_lines.pcx", set_field(pcx(5, 3, 3), 8, 2, 8196))

    for stem, data in (("jpeg_grey", jpeg(16, 8, 1)), ("jpeg_colour", jpeg(12, 10, 3))):
        out.add("picture", "valid_%s.jpg" % stem, data)
        frame = jpeg_frame(data)
        out.add_all("picture", stem, "jpg", truncations(data, jpeg_markers(data)) + flips(data, rng, 8, 2)
                    + runs(data, rng, 3, 2))
        out.add_all("picture", stem, "jpg", fields(data, [
            ("precision", frame + 4, 1), ("height", frame + 5, 2, True), ("width", frame + 7, 2, True),
            ("components", frame + 9, 1), ("sampling", frame + 11, 1), ("table", frame + 12, 1)]))


def image_fonts(out, rng):
    strip = image_font_strip(4)
    out.add("imagefont", "valid_strip.png", strip)
    out.add_all("imagefont", "strip", "png", truncations(strip, png_regions(strip)) + flips(strip, rng, 8, 8))
    out.add_all("imagefont", "strip", "png", fields(strip, [("width", 16, 4, True), ("height", 20, 4, True)],
                                                      png_set))
    # Sound pictures that are odd as fonts: no separator at all, more glyphs
    # than the string, a one-pixel image, only separator columns, one very
    # wide row.
    odd = {
        "no_separator": png(6, 3, rows=[bytes([255, 255, 255, 255]) * 6] * 3),
        "one_pixel": png(1, 1),
        "only_separator": png(7, 2, rows=[bytes([255, 0, 255, 255]) * 7] * 2),
        "many_glyphs": image_font_strip(300, glyph_width=1, height=2),
        "wide_row": image_font_strip(2000, glyph_width=3, height=1),
        "tall_glyphs": image_font_strip(2, glyph_width=2, height=3000),
    }
    for name, data in odd.items():
        out.add("imagefont", "odd_%s.png" % name, data)


def truetype(out, rng, path, stem, extension, flip_count):
    with open(path, "rb") as f:
        font = f.read()
    out.add("truetype", "valid_%s.%s" % (stem, extension), font)
    tables = struct.unpack(">H", font[4:6])[0]
    directory = []
    for i in range(tables):
        at = 12 + 16 * i
        tag = font[at:at + 4].decode("latin-1").strip().replace("/", "_")
        offset, length = struct.unpack(">II", font[at + 8:at + 16])
        directory.append((tag, at, offset, length))
    regions = [12, 12 + 16 * tables] + [offset for _, _, offset, _ in directory]
    out.add_all("truetype", stem, extension, truncations(font, regions) + flips(font, rng, flip_count, 12)
                + runs(font, rng, flip_count // 2, 12))
    out.add_all("truetype", stem, extension, fields(font, [("tables", 4, 2, True)]))
    # Each table's offset and length in the directory, and the counts inside
    # the tables the rasterizer reads first.
    for tag, at, offset, length in directory:
        for value in (0, 0xFFFF, 0x7FFFFFFF):
            out.add("truetype", "%s_%s_offset_%x.%s" % (stem, tag, value, extension),
                    set_field(font, at + 8, 4, value, True))
        out.add("truetype", "%s_%s_length_%x.%s" % (stem, tag, 0x7FFFFFFF, extension),
                set_field(font, at + 12, 4, 0x7FFFFFFF, True))
        # The table's bytes overwritten at its start.
        span = min(length, 64)
        out.add("truetype", "%s_%s_zeroed.%s" % (stem, tag, extension), font[:offset] + bytes(span) + font[offset + span:])
        out.add("truetype", "%s_%s_ones.%s" % (stem, tag, extension), font[:offset] + b"\xff" * span + font[offset + span:])
    table = {tag: offset for tag, _, offset, _ in directory}
    counts = [("units_per_em", table["head"] + 18, 2), ("index_format", table["head"] + 50, 2),
              ("glyphs", table["maxp"] + 4, 2), ("metrics", table["hhea"] + 34, 2),
              ("cmap_tables", table["cmap"] + 2, 2), ("cmap_offset", table["cmap"] + 8, 4)]
    if "CFF" in table:
        # The CFF header's offset size and the count of the name index.
        counts += [("cff_offsize", table["CFF"] + 3, 1), ("cff_names", table["CFF"] + 4, 2)]
    out.add_all("truetype", stem, extension, fields(font, [(n, o, s, True) for n, o, s in counts]))


def sounds(out, rng):
    with open(os.path.join(SOUNDS, "sine440.ogg"), "rb") as f:
        mono = f.read()
    with open(os.path.join(SOUNDS, "stereo.oga"), "rb") as f:
        stereo = f.read()
    for stem, extension, data in (("mono", "ogg", mono), ("stereo", "oga", stereo)):
        out.add("sound", "valid_%s.%s" % (stem, extension), data)
        pages = [start for start, _ in ogg_pages(data)]
        out.add_all("sound", stem, extension, truncations(data, pages) + flips(data, rng, 6, 0)
                    + runs(data, rng, 3, 0) + [("sealed_flip%d" % i, ogg_flip(data, rng, 1 + i % 3))
                                                for i in range(12)])
        # The identification header: version, channels, rate, bit rates,
        # block sizes; and the last page's granule position.
        ident = 28
        out.add_all("sound", stem, extension, fields(data, [
            ("version", ident + 7, 4), ("channels", ident + 11, 1), ("rate", ident + 12, 4),
            ("bitrate", ident + 20, 4), ("blocksizes", ident + 28, 1)],
            lambda d, o, s, v: ogg_set(d, 0, o, s, v)))
        last = len(pages) - 1
        out.add_all("sound", stem, extension, [
            ("granule_%x" % v, ogg_set(data, last, 6, 8, v)) for v in (0, 0x7FFFFFFF, 0xFFFFFFFFFFFFFFFF)])
        out.add_all("sound", stem, extension, [
            ("setup_%d" % i, ogg_set(data, 0 if len(ogg_pages(data)) < 3 else 1, 27 + data[ogg_pages(data)[1][0] + 26] + 40 * i, 4, 0xFFFFFFFF))
            for i in range(1, 5)])

    module = mod_file()
    out.add("sound", "valid_square.mod", module)
    out.add_all("sound", "mod", "mod", truncations(module, [20, 50, 950, 1080, 1084, 1084 + 1024]) +
                flips(module, rng, 8) + runs(module, rng, 3))
    out.add_all("sound", "mod", "mod", fields(module, [
        ("length", 42, 2, True), ("finetune", 44, 1), ("volume", 45, 1), ("loopstart", 46, 2, True),
        ("looplength", 48, 2, True), ("orders", 950, 1), ("restart", 951, 1), ("order0", 952, 1)]))

    for stem, extension, data, layout, regions in (
        ("s3m", "s3m", s3m(), [("orders", 32, 2), ("instruments", 34, 2), ("patterns", 36, 2), ("flags", 38, 2),
                                ("version", 40, 2), ("speed", 49, 1), ("tempo", 50, 1), ("channels", 64, 1)],
         [28, 44, 64, 96, 98, 112]),
        ("xm", "xm", xm(), [("headersize", 60, 4), ("length", 64, 2), ("channels", 68, 2), ("patterns", 70, 2),
                             ("instruments", 72, 2), ("tempo", 76, 2), ("bpm", 78, 2), ("order0", 80, 1),
                             ("patternheader", 336, 4), ("rows", 341, 2), ("packed", 343, 2)],
         [17, 60, 80, 336, 345]),
        ("it", "it", it(), [("orders", 32, 2), ("instruments", 34, 2), ("samples", 36, 2), ("patterns", 38, 2),
                             ("flags", 44, 2), ("messagelength", 54, 2), ("messageoffset", 56, 4),
                             ("sampleoffset", 194, 4), ("patternoffset", 198, 4)],
         [4, 64, 192, 194, 202, 282])):
        out.add("sound", "valid_%s.%s" % (stem, extension), data)
        out.add_all("sound", stem, extension, truncations(data, regions) + flips(data, rng, 8) + runs(data, rng, 3))
        out.add_all("sound", stem, extension, fields(data, layout))
    # Sizes inside the XM instrument and sample headers and the IT sample.
    xm_data = xm()
    instrument = 336 + 9 + struct.unpack("<H", xm_data[343:345])[0]
    out.add_all("sound", "xm", "xm", fields(xm_data, [
        ("instrumentsize", instrument, 4), ("samplecount", instrument + 27, 2), ("sampleheader", instrument + 29, 4),
        ("samplelength", instrument + 263, 4), ("sampleloop", instrument + 267, 4), ("sampletype", instrument + 277, 1)]))
    it_data = it()
    sample = 192 + 2 + 8
    out.add_all("sound", "it", "it", fields(it_data, [
        ("sampleflags", sample + 18, 1), ("samplelength", sample + 48, 4), ("loopend", sample + 56, 4),
        ("speed", sample + 60, 4), ("pointer", sample + 72, 4)]))

    for stem, data in (("wav16", wav()), ("wav8", wav(channels=2, bits=8))):
        out.add("sound", "valid_%s.wav" % stem, data)
        out.add_all("sound", stem, "wav", truncations(data, [4, 12, 20, 36, 44]) + flips(data, rng, 4)
                    + runs(data, rng, 2))
        out.add_all("sound", stem, "wav", fields(data, [
            ("riffsize", 4, 4), ("fmtsize", 16, 4), ("format", 20, 2), ("channels", 22, 2), ("rate", 24, 4),
            ("align", 32, 2), ("bits", 34, 2), ("datasize", 40, 4)]))
    wav_encodings(out, rng)
    midi_files(out, rng)
    odd_oggs(out, rng, mono, stereo)


# Declared formats around what the mixer converts: rates by the limits of
# 4000 to 192000 Hz and far beyond, channel counts the converter has no
# step for, sample sizes SDL's WAV loader does not read.
ODD_RATES = [1, 43, 3999, 4000, 192000, 192001, 0x7FFFFFFF, 0x80000000]
ODD_CHANNELS = [3, 4, 5, 6, 7, 8, 255]
ODD_BITS = [0, 1, 4, 12, 24, 32, 64]


def wav_encodings(out, rng):
    """WAV files of each encoding SDL's loader reads (8- and 16-bit PCM of
    up to six channels, Microsoft and IMA ADPCM), damaged, and WAV headers
    declaring odd formats and encodings."""
    encoded = [("wav_pcm16_quad", pcm(11025, 4, 16, 0.1)), ("wav_pcm8_six", pcm(8000, 6, 8, 0.1)),
               ("wav_msadpcm_mono", ms_adpcm(8000, 1, 4)[0]), ("wav_msadpcm_stereo", ms_adpcm(22050, 2, 4)[0]),
               ("wav_imaadpcm_mono", ima_adpcm(8000, 1, 4)[0]), ("wav_imaadpcm_stereo", ima_adpcm(11025, 2, 4)[0])]
    for stem, data in encoded:
        out.add("sound", "valid_%s.wav" % stem, data)
        out.add_all("sound", stem, "wav", truncations(data, [12, 20, 36, 38, 44, 46, 50, 60, 80]) +
                    flips(data, rng, 4, 20) + runs(data, rng, 2, 20))
        layout = [("format", 20, 2), ("channels", 22, 2), ("rate", 24, 4), ("align", 32, 2), ("bits", 34, 2)]
        if "adpcm" in stem:
            # The extra size, the samples per block and the coefficient count.
            layout += [("extrasize", 36, 2), ("perblock", 38, 2), ("coefficients", 40, 2)]
        out.add_all("sound", stem, "wav", fields(data, layout))
        for name, offset, size, values in (("rate", 24, 4, ODD_RATES), ("channels", 22, 2, ODD_CHANNELS),
                                           ("bits", 34, 2, ODD_BITS)):
            out.add_all("sound", stem, "wav", [("%s_odd%d" % (name, v), set_field(data, offset, size, v))
                                                for v in values])
    # Encodings SDL's loader does not read: IEEE float, A-law, mu-law,
    # MPEG, the extensible header, and an unknown one.
    for code in (3, 6, 7, 0x50, 0x55, 0xFFFE, 0x1234):
        out.add("sound", "wav_encoding_%x.wav" % code, pcm(8000, 1, 16, 0.05, code=code))


def midi_files(out, rng):
    """MIDI files, whole, cut and changed, under both extensions and under a
    tracker extension (the tracker library finds MIDI by its contents)."""
    data = midi()
    for extension in ("mid", "midi", "MID", "mod", "xm"):
        out.add("sound", "midi_whole.%s" % extension, data)
    out.add_all("sound", "midi", "mid", truncations(data, [4, 8, 14, 18, 22]) + flips(data, rng, 6)
                + runs(data, rng, 2))
    out.add_all("sound", "midi", "mid", fields(data, [("length", 4, 4, True), ("format", 8, 2, True),
                                                      ("tracks", 10, 2, True), ("division", 12, 2, True),
                                                      ("tracklength", 18, 4, True)]))
    out.add_all("sound", "midi", "mod", truncations(data, [14, 22]))
    riff = b"RIFF" + struct.pack("<I", 4 + 8 + len(data)) + b"RMID" + b"data" + struct.pack("<I", len(data)) + data
    out.add("sound", "midi_riff.mid", riff)
    out.add("sound", "midi_riff.mod", riff)


def odd_oggs(out, rng, mono, stereo):
    """Ogg headers claiming odd rates, channel counts and block sizes, and
    chained streams whose links differ, whole, cut at the link boundary and
    with the second link claiming odd formats."""
    ident = 28
    for stem, extension, data in (("mono", "ogg", mono), ("stereo", "oga", stereo)):
        out.add_all("sound", stem, extension, [("rate_odd%d" % v, ogg_field(data, 12, 4, v)) for v in ODD_RATES])
        out.add_all("sound", stem, extension, [("channels_odd%d" % v, ogg_field(data, 11, 1, v)) for v in ODD_CHANNELS])
        out.add_all("sound", stem, extension, [("blocksizes_%02x" % v, ogg_field(data, 28, 1, v))
                                                for v in (0x00, 0x66, 0x88, 0xB8, 0x8B, 0xDD, 0xEE)])
    # Four and six channels, whose frames the mixer folds to stereo.
    for stem in ("quad", "six"):
        with open(os.path.join(ROOT, "tests", "games", "sound_files", "sounds", stem + ".ogg"), "rb") as f:
            data = f.read()
        out.add("sound", "valid_%s.ogg" % stem, data)
        pages = [start for start, _ in ogg_pages(data)]
        out.add_all("sound", stem, "ogg", truncations(data, pages) + [
            ("sealed_flip%d" % i, ogg_flip(data, rng, 1 + i % 3)) for i in range(6)] + [
            ("channels_odd%d" % v, ogg_field(data, 11, 1, v)) for v in ODD_CHANNELS])
    second = reserial(stereo, 0x4B49564F)
    chains = [("channels", mono + second), ("stereo_first", stereo + reserial(mono, 0x4B49564F)),
              ("rates", mono + reserial(ogg_field(stereo, 12, 4, 44100), 0x4B49564F)),
              ("three", mono + reserial(mono, 0x4B49564F) + reserial(stereo, 0x4B494B49))]
    for stem, data in chains:
        out.add("sound", "valid_chained_%s.ogg" % stem, data)
    data = mono + second
    boundary = len(mono)
    out.add_all("sound", "chained", "ogg", truncations(data, [boundary, boundary + 58]) +
                [("sealed_flip%d" % i, ogg_flip(data, rng, 1 + i % 3)) for i in range(6)])
    out.add_all("sound", "chained", "ogg", [
        ("second_rate_odd%d" % v, mono + reserial(ogg_field(stereo, 12, 4, v), 0x4B49564F)) for v in ODD_RATES])
    out.add_all("sound", "chained", "ogg", [
        ("second_channels_odd%d" % v, mono + reserial(ogg_field(stereo, 11, 1, v), 0x4B49564F))
        for v in ODD_CHANNELS])
    # The second link with the first link's serial number: one stream that
    # starts again.
    out.add("sound", "chained_same_serial.ogg", mono + reserial(stereo, struct.unpack("<I", mono[14:18])[0]))


def games(out, rng):
    deflated = zip_game()
    stored = zip_game(zipfile.ZIP_STORED)
    out.add("game", "valid_deflated.zip", deflated)
    out.add("game", "valid_stored.zip", stored)
    for stem, data in (("deflated", deflated), ("stored", stored)):
        out.add_all("game", stem, "zip", truncations(data, zip_regions(data)) + flips(data, rng, 6)
                    + runs(data, rng, 3))
    # The fields of the deflated archive: the stored one has the same.
    out.add_all("game", "deflated", "zip", [("field%d_%x" % (offset, value), set_field(deflated, offset, size, value))
                                            for offset, size in zip_fields(deflated)
                                            for value in (0, 0xFFFF, 0x7FFFFFFF) if value < (1 << (8 * size))])
    # A modest zip bomb: 64 MiB of zeros in 64 KiB, next to the game's files
    # (which do not read it), and as the game's own data.txt.
    zeros = b"\0" * (64 << 20)
    out.add("game", "bomb_beside.zip", zip_game(extra=[("zeros.bin", zeros)]))
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in (("conf.lua", GAME_CONF), ("main.lua", GAME_MAIN), ("data.txt", zeros)):
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data)
    out.add("game", "bomb_data.zip", buffer.getvalue())


def truetypes(out, rng):
    truetype(out, rng, VERA, "vera", "ttf", 20)
    if os.path.exists(OPENTYPE):
        truetype(out, rng, OPENTYPE, "freemono", "otf", 10)
    else:
        print("no OpenType font at %s (Debian's fonts-freefont-otf): none made" % OPENTYPE, file=sys.stderr)


# The kinds in the order they are made, which is the order in which they
# draw on the random numbers.
KINDS = [("picture", pictures), ("imagefont", image_fonts), ("truetype", truetypes), ("sound", sounds),
         ("game", games)]


def main():
    args = sys.argv[1:]
    options = {"--seed": "13", "--kinds": ",".join(kind for kind, _ in KINDS)}
    for option in options:
        if option in args:
            at = args.index(option)
            options[option] = args[at + 1]
            del args[at:at + 2]
    if len(args) != 1:
        sys.exit(__doc__)
    kinds = set(options["--kinds"].split(","))
    unknown = kinds - set(kind for kind, _ in KINDS)
    if unknown:
        sys.exit("no damaged files of the kind %s" % ", ".join(sorted(unknown)))
    out = Output(args[0], kinds)
    rng = random.Random(int(options["--seed"]))
    made = set()
    for kind, make in KINDS:
        if kinds <= made:
            break
        make(out, rng)
        made.add(kind)
    out.finish()
    for (kind, extension), count in sorted(out.counts.items()):
        print("%s\t%s\t%d" % (kind, extension, count))
    print("total\t\t%d" % sum(out.counts.values()))


if __name__ == "__main__":
    main()
