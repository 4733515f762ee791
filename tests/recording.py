"""Reads what an audio test game recorded with SDL's disk audio driver (raw
signed 16-bit little-endian stereo at 44100 Hz) and describes it as sounds:
stretches louder than a threshold, with their length, frequency and level.
The games decide when things happen by the length of the recording, so the
checks look at stretches and windows, never at exact sample positions."""

import array
import math
import sys

RATE = 44100
WINDOW = 441  # 10 ms


def load(path):
    """The left and right channels as lists of ints."""
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return list(samples[0::2]), list(samples[1::2])


def frequency(channel):
    """The frequency of a tone, from the interpolated positions of its
    upward zero crossings."""
    crossings = []
    for i in range(1, len(channel)):
        a, b = channel[i - 1], channel[i]
        if a < 0 <= b:
            crossings.append(i - 1 + (-a) / (b - a))
    if len(crossings) < 2:
        return 0.0
    return (len(crossings) - 1) * RATE / (crossings[-1] - crossings[0])


def rms(channel):
    if not channel:
        return 0.0
    return math.sqrt(sum(v * v for v in channel) / len(channel))


def peak(channel):
    return max((abs(v) for v in channel), default=0)


class Sound:
    """A stretch of the recording louder than the threshold."""

    def __init__(self, left, right, start, end):
        self.start = start
        self.end = end
        self.left = left[start:end]
        self.right = right[start:end]
        # The level and pitch away from the edges, where the stretch may
        # begin or end inside a window.
        inner = slice(WINDOW, max(WINDOW + 1, len(self.left) - WINDOW))
        self.frequency = frequency(self.left[inner])
        self.rms = rms(self.left[inner])
        self.peak = peak(self.left[inner])

    @property
    def seconds(self):
        return (self.end - self.start) / RATE

    def __repr__(self):
        return "Sound(at %.3f s, %.3f s, %.1f Hz, rms %.0f, peak %d)" % (
            self.start / RATE, self.seconds, self.frequency, self.rms, self.peak)


def sounds(left, right, threshold=300, gap=0.03):
    """The stretches whose 10 ms windows are louder (in root mean square)
    than threshold, in either channel; silences shorter than gap seconds
    do not split a stretch."""
    loud = []
    for start in range(0, len(left) - WINDOW + 1, WINDOW):
        end = start + WINDOW
        loud.append(max(rms(left[start:end]), rms(right[start:end])) > threshold)
    found = []
    i = 0
    max_gap = int(gap * RATE / WINDOW)
    while i < len(loud):
        if not loud[i]:
            i += 1
            continue
        j = i
        quiet = 0
        k = i
        while k < len(loud) and quiet <= max_gap:
            if loud[k]:
                j = k
                quiet = 0
            else:
                quiet += 1
            k += 1
        found.append(Sound(left, right, i * WINDOW, (j + 1) * WINDOW))
        i = j + 1
    return found


class Run:
    """A stretch of a recorded ramp (recording.lua's ramp) playing on
    without a jump: where it starts in the recording, and the frames of the
    sound it starts and ends with (each within four below the true one)."""

    def __init__(self, start, first, last, length):
        self.start = start
        self.first = first
        self.last = last
        self.length = length

    @property
    def end(self):
        return self.start + self.length

    def __repr__(self):
        return "Run(at %.4f s, frames %d to %d, %.4f s)" % (
            self.start / RATE, self.first, self.last, self.length / RATE)


def ramp_runs(channel):
    """The runs of a recorded ramp: silence or a jump in the frames it
    holds ends one."""
    runs = []
    run = None
    for i, value in enumerate(channel):
        frame = (value - 1) * 4
        if run is not None and value > 0 and 0 <= frame - run.last <= 4:
            run.last = frame
            run.length += 1
            continue
        if run is not None:
            runs.append(run)
            run = None
        if value > 0:
            run = Run(i, frame, frame, 1)
    if run is not None:
        runs.append(run)
    return runs


def tells(path):
    """The "name seconds" lines a game wrote to its standard error, as a
    dictionary."""
    found = {}
    with open(path) as f:
        for line in f:
            name, _, value = line.strip().rpartition(" ")
            try:
                found[name] = float(value)
            except ValueError:
                pass
    return found


def near(value, expected, tolerance):
    return abs(value - expected) <= tolerance


def check(condition, message, *shown):
    """Fails the test with the message (and what it was about) unless the
    condition holds."""
    if not condition:
        print("FAILED:", message)
        for thing in shown:
            print("  ", thing)
        sys.exit(1)
