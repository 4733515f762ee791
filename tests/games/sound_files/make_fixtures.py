#!/usr/bin/env python3
"""Writes the sound files of this test game into sounds/ (they are
committed; the tests never run this): WAV files of every encoding SDL's
loader reads and of some it does not, MIDI files, and Ogg Vorbis files made
from the Vorbis fixtures of sound_decode: header fields changed (each page
checksum made right again) and streams chained one after another.

Run it again after changing it: python3 tests/games/sound_files/make_fixtures.py
"""

import math
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from make_sound_fixtures import ogg_pages, patch_page, reseal  # noqa: E402

SOUNDS = os.path.join(HERE, "sounds")
VORBIS = os.path.join(ROOT, "tests", "games", "sound_decode", "sounds")


def riff(fmt, body, data_size=None):
    """A RIFF WAVE file of the fmt chunk's bytes and the sample bytes."""
    size = len(body) if data_size is None else data_size
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", size) + body
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def tone(frames, rate, channels, bits, frequency=440.0):
    """A tone at half scale, the same on every channel, as PCM bytes."""
    out = bytearray()
    for i in range(frames):
        value = 0.5 * math.sin(2 * math.pi * frequency * i / rate)
        if bits == 8:
            sample = bytes([int(128 + value * 127)])
        else:
            sample = struct.pack("<h", int(value * 32767))
        out += sample * channels
    return bytes(out)


def pcm(rate, channels, bits, seconds, code=1):
    frames = int(rate * seconds)
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", code, channels, rate, rate * align, align, bits)
    return riff(fmt, tone(frames, rate, channels, bits))


# Microsoft ADPCM: blocks of a 7-byte header per channel, then 4-bit codes.
MS_COEFFICIENTS = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]


def ms_adpcm(rate, channels, blocks, align=256):
    per_block = (align - 7 * channels) * 2 // channels + 2
    extra = struct.pack("<HH", per_block, len(MS_COEFFICIENTS))
    extra += b"".join(struct.pack("<hh", a, b) for a, b in MS_COEFFICIENTS)
    fmt = struct.pack("<HHIIHHH", 2, channels, rate, rate * align // per_block, align, 4, len(extra)) + extra
    body = bytearray()
    for _ in range(blocks):
        block = bytearray()
        block += bytes([0] * channels)  # predictor
        block += struct.pack("<h", 16) * channels  # delta
        block += struct.pack("<h", 1000) * channels  # first sample
        block += struct.pack("<h", 0) * channels  # second sample
        block += bytes([0x71] * (align - len(block)))
        body += block
    return riff(fmt, bytes(body)), per_block * blocks


# IMA ADPCM: blocks of a 4-byte header per channel, then 4-bit codes.
def ima_adpcm(rate, channels, blocks, align=256):
    per_block = (align - 4 * channels) * 8 // (4 * channels) + 1
    extra = struct.pack("<H", per_block)
    fmt = struct.pack("<HHIIHHH", 0x11, channels, rate, rate * align // per_block, align, 4, len(extra)) + extra
    body = bytearray()
    for _ in range(blocks):
        block = bytearray()
        for _ in range(channels):
            block += struct.pack("<hBB", 0, 20, 0)
        block += bytes([0x37] * (align - len(block)))
        body += block
    return riff(fmt, bytes(body)), per_block * blocks


def midi():
    """One track: a note on, a note off, the end of the track."""
    events = bytes([0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00])
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96) + b"MTrk" + struct.pack(">I", len(events)) + events


def ogg_field(data, offset, size, value):
    """data with a field of the identification header (page 0) set."""
    def patch(page):
        page[28 + offset:28 + offset + size] = value.to_bytes(size, "little")
    return patch_page(data, 0, patch)


def reserial(data, serial):
    """The stream with another serial number on every page, so that it can
    follow a stream of the same origin in a chain."""
    out = data
    for start, length in ogg_pages(data):
        changed = bytearray(out)
        changed[start + 14:start + 18] = struct.pack("<I", serial)
        out = reseal(bytes(changed), start, length)
    return out


# A small encoder over Debian's libvorbisenc (libvorbis-dev), for channel
# counts the committed Vorbis fixtures lack: a 440 Hz tone at half scale on
# every channel, written to standard output.
ENCODER = r"""
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <vorbis/vorbisenc.h>
static void put(ogg_page *p)
{
	fwrite(p->header, 1, p->header_len, stdout);
	fwrite(p->body, 1, p->body_len, stdout);
}
int main(int argc, char **argv)
{
	int channels = atoi(argv[1]), rate = atoi(argv[2]), frames = atoi(argv[3]), serial = atoi(argv[4]);
	vorbis_info vi; vorbis_comment vc; vorbis_dsp_state vd; vorbis_block vb;
	ogg_stream_state os; ogg_page og; ogg_packet op, oc, ob;
	vorbis_info_init(&vi);
	if (vorbis_encode_init_vbr(&vi, channels, rate, 0.1f) != 0) return 1;
	vorbis_comment_init(&vc);
	vorbis_analysis_init(&vd, &vi);
	vorbis_block_init(&vd, &vb);
	ogg_stream_init(&os, serial);
	vorbis_analysis_headerout(&vd, &vc, &op, &oc, &ob);
	ogg_stream_packetin(&os, &op); ogg_stream_packetin(&os, &oc); ogg_stream_packetin(&os, &ob);
	while (ogg_stream_flush(&os, &og)) put(&og);
	for (int done = 0; ; )
	{
		int n = frames - done > 1024 ? 1024 : frames - done;
		if (n > 0)
		{
			float **in = vorbis_analysis_buffer(&vd, n);
			for (int i = 0; i < n; i++)
				for (int c = 0; c < channels; c++)
					in[c][i] = 0.5f * sinf(2 * 3.14159265f * 440 * (done + i) / rate);
		}
		vorbis_analysis_wrote(&vd, n);
		done += n;
		while (vorbis_analysis_blockout(&vd, &vb) == 1)
		{
			vorbis_analysis(&vb, NULL);
			vorbis_bitrate_addblock(&vb);
			while (vorbis_bitrate_flushpacket(&vd, &op))
			{
				ogg_stream_packetin(&os, &op);
				while (ogg_stream_pageout(&os, &og)) put(&og);
			}
		}
		if (n == 0) break;
	}
	while (ogg_stream_flush(&os, &og)) put(&og);
	return 0;
}
"""


def encoded(channels, rate, frames, serial):
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "encode.c")
        with open(source, "w") as f:
            f.write(ENCODER)
        program = os.path.join(work, "encode")
        subprocess.run(["cc", "-O1", "-o", program, source, "-lvorbisenc", "-lvorbis", "-logg", "-lm"], check=True)
        return subprocess.run([program, str(channels), str(rate), str(frames), str(serial)], check=True,
                              stdout=subprocess.PIPE).stdout


def write(name, data):
    with open(os.path.join(SOUNDS, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(SOUNDS, exist_ok=True)
    with open(os.path.join(VORBIS, "sine440.ogg"), "rb") as f:
        mono = f.read()
    with open(os.path.join(VORBIS, "stereo.oga"), "rb") as f:
        stereo = f.read()

    # Half a second each, in the encodings SDL's loader reads.
    write("pcm16_mono_22050.wav", pcm(22050, 1, 16, 0.5))
    write("pcm8_stereo_11025.wav", pcm(11025, 2, 8, 0.5))
    data, frames = ms_adpcm(8000, 1, 8)
    assert frames == 4000
    write("msadpcm_mono_8000.wav", data)
    data, frames = ms_adpcm(8000, 2, 16)
    write("msadpcm_stereo_8000.wav", data)
    data, frames = ima_adpcm(8000, 1, 8)
    write("imaadpcm_mono_8000.wav", data)
    # Encodings and formats SDL's loader or the mixer cannot take.
    write("float32.wav", pcm(22050, 1, 32, 0.1, code=3))
    write("pcm24.wav", pcm(22050, 1, 24, 0.1))
    write("mulaw.wav", pcm(8000, 1, 8, 0.1, code=7))
    write("rate43.wav", pcm(43, 1, 16, 1))
    write("rate_huge.wav", riff(struct.pack("<HHIIHH", 1, 1, 0x7FFFFFFF, 0x7FFFFFFF, 1, 8), tone(100, 8000, 1, 8)))
    write("three_channels.wav", pcm(8000, 3, 16, 0.1))
    write("no_channels.wav", pcm(8000, 0, 16, 0.1))
    # ADPCM blocks of 0 bytes, and too small for the headers of two channels.
    data = bytearray(ms_adpcm(8000, 1, 2)[0])
    data[32:34] = struct.pack("<H", 0)
    write("msadpcm_no_blocks.wav", bytes(data))
    data = bytearray(ima_adpcm(8000, 2, 2)[0])
    data[32:34] = struct.pack("<H", 7)
    write("imaadpcm_small_blocks.wav", bytes(data))
    # A Microsoft ADPCM block naming predictor 7 of 0 to 6, samples per
    # block that do not match the block size, IMA ADPCM of three channels:
    # SDL's decoder stops at each and loses what it decoded.
    data = bytearray(ms_adpcm(8000, 1, 4)[0])
    data[data.index(b"data") + 8 + 256 * 2] = 7
    write("msadpcm_bad_predictor.wav", bytes(data))
    data = bytearray(ms_adpcm(8000, 1, 4)[0])
    data[38:40] = struct.pack("<H", 1000)
    write("msadpcm_wrong_samples.wav", bytes(data))
    write("imaadpcm_three_channels.wav", ima_adpcm(8000, 3, 2, align=384)[0])

    write("tune.mid", midi())
    write("cut.mid", midi()[:30])
    write("header.midi", midi()[:14])
    write("midi_inside.mod", midi())

    # The rate field of the identification header: 43 Hz and 2^31 - 1 Hz.
    write("rate43.ogg", ogg_field(mono, 12, 4, 43))
    write("rate_huge.ogg", ogg_field(mono, 12, 4, 0x7FFFFFFF))
    # Chains: mono 22050 Hz (0.5 s) then stereo 22050 Hz (0.25 s); mono then
    # the stereo stream claiming 44100 Hz (0.125 s); stereo then mono.
    write("chained_channels.ogg", mono + reserial(stereo, 0x4B49564F))
    write("chained_rates.ogg", mono + reserial(ogg_field(stereo, 12, 4, 44100), 0x4B49564F))
    write("chained_stereo_first.ogg", stereo + reserial(mono, 0x4B49564F))
    write("chained_rate43.ogg", mono + reserial(ogg_field(stereo, 12, 4, 43), 0x4B49564F))
    # The second stream cut after its first page, and with a setup header
    # that does not parse (it claims three channels).
    write("chained_cut.ogg", mono + reserial(stereo, 0x4B49564F)[:58])
    write("chained_bad_headers.ogg", mono + reserial(ogg_field(stereo, 11, 1, 3), 0x4B49564F))

    # Four and six channels, a tenth of a second at 22050 Hz; chained the
    # one after the other, refused (the converter has no step between the
    # two that keeps every frame); four channels after stereo, folded to it.
    quad = encoded(4, 22050, 2205, 4)
    six = encoded(6, 22050, 2205, 6)
    write("quad.ogg", quad)
    write("six.ogg", six)
    write("chained_quad_six.ogg", quad + six)
    write("chained_six_quad.ogg", six + quad)
    write("chained_stereo_quad.ogg", stereo + reserial(quad, 0x4B49564F))

    write("PAUSE.OGG", mono)
    write("Stereo.Oga", stereo)
    with open(os.path.join(VORBIS, "square.mod"), "rb") as f:
        write("CREWCOMM.MOD", f.read())
    write("SHORT.WAV", pcm(22050, 1, 16, 0.5))


if __name__ == "__main__":
    main()
