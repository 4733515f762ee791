#!/usr/bin/env python3
"""Writes sound_game/music.mod, the tracker module kivo_sound_bench decodes:
ten seconds of four busy channels (bass, chords, an arpeggio on every row,
noise), with the module writer of tools/make_sound_fixtures.py.

Run it again after changing it: python3 bench/make_sound_module.py
"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))
from make_sound_fixtures import SQUARE, mod, mod_note, mod_sample, write  # noqa: E402

# Protracker periods of C to B in octaves 1, 2 and 3.
PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]


def signed(values):
    return bytes(v & 0xFF for v in values)


# One cycle each of a sawtooth and a triangle (64 signed 8-bit values), and
# 4096 values of noise played once.
SAW = signed(range(-64, 64, 2))
TRIANGLE = signed([-64 + 4 * i for i in range(32)] + [64 - 4 * i for i in range(32)])
NOISE = signed(random.Random(9).randrange(-48, 48) for _ in range(4096))


def music_mod():
    """One pattern of 64 rows played once at speed 6 and tempo 96 (156.25 ms
    a row): ten seconds. A chord progression of C, A minor, F and G."""
    roots = [0, 9, 5, 7]
    pattern = {}
    for row in range(64):
        root = roots[row // 16]
        chord = [root, root + (3 if root == 9 else 4), root + 7]
        if row % 4 == 0:
            pattern[(row, 0)] = mod_note(PERIODS[root], 1)
        if row % 2 == 0:
            pattern[(row, 1)] = mod_note(PERIODS[12 + chord[row // 2 % 3]], 2)
        pattern[(row, 2)] = mod_note(PERIODS[19 + chord[row % 3]], 3)
        if row % 8 == 4:
            pattern[(row, 3)] = mod_note(PERIODS[20], 4)
    # Tempo 96 (effect F with a parameter of 32 or more), set on the first row.
    pattern[(0, 3)] = mod_note(effect=0xF, parameter=96)
    samples = [
        mod_sample(b"square", len(SQUARE) // 2, volume=40, loop_words=len(SQUARE) // 2),
        mod_sample(b"saw", len(SAW) // 2, volume=32, loop_words=len(SAW) // 2),
        mod_sample(b"triangle", len(TRIANGLE) // 2, volume=36, loop_words=len(TRIANGLE) // 2),
        mod_sample(b"noise", len(NOISE) // 2, volume=24),
    ]
    return mod(samples, [0], [pattern], SQUARE + SAW + TRIANGLE + NOISE)


if __name__ == "__main__":
    write(os.path.join(HERE, "sound_game"), "music.mod", music_mod())
