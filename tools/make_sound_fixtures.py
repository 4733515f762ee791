#!/usr/bin/env python3
"""Writes the sound files the sound test games decode.

Ogg Vorbis files are encoded by sox (Debian's sox package, with its Vorbis
support), which only this script needs: the files are committed, so builds
and tests never run it. Tracker modules are written here byte by byte, and
the damaged Ogg files are patched copies whose page checksums are made right
again, so that the Ogg reader gets past them to the damage.

Run it again after changing it: python3 tools/make_sound_fixtures.py
"""

import os
import struct
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAMES = os.path.join(ROOT, "tests", "games")
DECODE = os.path.join(GAMES, "sound_decode", "sounds")
BAD = os.path.join(GAMES, "sound_bad_files", "sounds")


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def sox_ogg(*effects, rate, channels):
    """An Ogg Vorbis file of what sox synthesises with the given effects."""
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "out.ogg")
        subprocess.run(["sox", "-n", "-r", str(rate), "-c", str(channels), "-C", "0", out]
                       + list(effects), check=True)
        with open(out, "rb") as f:
            return f.read()


# Ogg pages: the checksum is CRC-32 with polynomial 0x04c11db7, not
# reflected, over the page with its checksum field zeroed.
def ogg_crc(page):
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def ogg_pages(data):
    """(offset, length) of each page."""
    pages, at = [], 0
    while at < len(data):
        assert data[at:at + 4] == b"OggS"
        segments = data[at + 26]
        body = sum(data[at + 27:at + 27 + segments])
        length = 27 + segments + body
        pages.append((at, length))
        at += length
    return pages


def reseal(data, offset, length):
    """data with the checksum of the page at offset made right again."""
    page = bytearray(data[offset:offset + length])
    page[22:26] = b"\0\0\0\0"
    page[22:26] = struct.pack("<I", ogg_crc(page))
    return data[:offset] + bytes(page) + data[offset + length:]


def patch_page(data, page_index, patch):
    """data with patch(bytearray of the page) applied to one page, resealed."""
    offset, length = ogg_pages(data)[page_index]
    page = bytearray(data[offset:offset + length])
    patch(page)
    data = data[:offset] + bytes(page) + data[offset + length:]
    return reseal(data, offset, len(page))


# Tracker modules: the 31-sample Protracker layout ("M.K.", four channels).
def mod_sample(name, length_words, volume=64, loop_start=0, loop_words=1):
    return (name.ljust(22, b"\0") + struct.pack(">HBBHH", length_words, 0, volume, loop_start, loop_words))


def mod_note(period=0, sample=0, effect=0, parameter=0):
    return bytes([(sample & 0xF0) | (period >> 8), period & 0xFF,
                  ((sample & 0x0F) << 4) | effect, parameter])


def mod(samples, orders, patterns, sample_data, pattern_count=None):
    """samples: up to 31 headers; orders: pattern numbers; patterns: each a
    dict {(row, channel): note bytes}; sample_data: the samples' bytes."""
    head = b"kivo test".ljust(20, b"\0")
    headers = b"".join(samples) + mod_sample(b"", 0) * (31 - len(samples))
    table = bytes(orders).ljust(128, b"\0")
    body = b""
    for pattern in patterns:
        for row in range(64):
            for channel in range(4):
                body += pattern.get((row, channel), mod_note())
    return head + headers + bytes([len(orders), 127]) + table + b"M.K." + body + sample_data


SQUARE_HALF = 16
# One cycle of a square wave: 16 values high, 16 low (signed 8-bit).
SQUARE = bytes([0x40] * SQUARE_HALF + [0xC0] * SQUARE_HALF)
# Period 214 plays the sample at 7093789.2 / (2 x 214) = 16574 values a
# second, so the 32-value cycle sounds at about 518 Hz.
PERIOD = 214


def square_mod():
    """About a second of a looped square wave on the first channel: speed 3
    (60 ms a row) and a pattern break after row 15, one pattern played once."""
    pattern = {
        (0, 0): mod_note(PERIOD, 1),
        (0, 1): mod_note(effect=0xF, parameter=3),
        (15, 1): mod_note(effect=0xD, parameter=0),
    }
    sample = mod_sample(b"square", len(SQUARE) // 2, loop_start=0, loop_words=len(SQUARE) // 2)
    return mod([sample], [0], [pattern], SQUARE)


def endless_mod():
    """The same wave for about five and a half hours: 128 orders of one
    pattern, 31 ticks a row at tempo 32 (2.4 seconds a row)."""
    pattern = {
        (0, 0): mod_note(PERIOD, 1),
        (0, 1): mod_note(effect=0xF, parameter=31),
        (0, 2): mod_note(effect=0xF, parameter=32),
    }
    sample = mod_sample(b"square", len(SQUARE) // 2, loop_start=0, loop_words=len(SQUARE) // 2)
    return mod([sample], [0] * 128, [pattern], SQUARE)


def main():
    # The 440 Hz sine at half scale, 22050 Hz mono: half a second.
    sine = sox_ogg("synth", "0.5", "sine", "440", "vol", "0.5", rate=22050, channels=1)
    write(DECODE, "sine440.ogg", sine)
    # Stereo at 22050 Hz: 440 Hz on the left, 660 Hz on the right.
    write(DECODE, "stereo.oga", sox_ogg("synth", "0.25", "sine", "440", "sine", "660", "vol", "0.5",
                                         rate=22050, channels=2))
    # Three channels at 8000 Hz, whose 6-byte frames do not divide 2048.
    write(DECODE, "three.ogg", sox_ogg("synth", "0.3", "sine", "300", "vol", "0.5", rate=8000, channels=3))
    write(DECODE, "square.mod", square_mod())
    # The same bytes under other extensions the tracker decoder takes (it
    # recognises a format by its contents).
    write(DECODE, "square.xm", square_mod())
    write(DECODE, "square.wav", square_mod())
    write(DECODE, "endless.mod", endless_mod())

    write(BAD, "sine440.ogg", sine)
    write(BAD, "square.mod", square_mod())
    # The identification header (page 0) claims 0 channels.
    write(BAD, "no_channels.ogg", patch_page(sine, 0, lambda p: p.__setitem__(28 + 11, 0)))
    # The identification header claims a rate of 4294967295 Hz.
    write(BAD, "huge_rate.ogg", patch_page(sine, 0, lambda p: p.__setitem__(slice(28 + 12, 28 + 16), b"\xff" * 4)))
    # The last page claims the stream is 2^62 samples long.
    write(BAD, "huge_length.ogg", patch_page(sine, -1, lambda p: p.__setitem__(slice(6, 14), struct.pack("<q", 1 << 62))))
    # A module whose sample claims 128 KiB that the file does not hold.
    pattern = {(0, 0): mod_note(PERIOD, 1), (3, 1): mod_note(effect=0xD, parameter=0)}
    write(BAD, "huge_sample.mod", mod([mod_sample(b"big", 0xFFFF, loop_start=0, loop_words=0xFFFF)],
                                      [0], [pattern], SQUARE))
    # A module whose order table names pattern 127, so 128 patterns (128
    # KiB) are declared, and only one is there.
    write(BAD, "huge_patterns.mod", mod([mod_sample(b"square", 16, loop_words=16)], [0, 127],
                                        [pattern], SQUARE))


if __name__ == "__main__":
    main()
