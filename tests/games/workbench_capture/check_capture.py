"""Compares captures with the game's own screenshots of its frames.

  check_capture.py png PNG BMP
      the PNG's pixels are exactly the BMP's
  check_capture.py gif GIF FOLDER FRAMES [TOLERANCE MEAN]
      the GIF has FRAMES frames (a number, or LOW-HIGH); each, as a reader composes it, has the
      pixels of the game frame whose number its top left pixel carries
      (FOLDER/frame-N.bmp), and the frames' numbers rise; with a TOLERANCE,
      frame i is game frame i + 1, each channel is within TOLERANCE
      levels of it and the mean difference within MEAN (the reduced palette
      may not keep the number's level)

Prints what differs and exits 1."""

import sys

from PIL import Image


def differences(a, b):
    """The largest difference of any channel, and the mean over every
    channel of every pixel."""
    pa, pb = list(a.getdata()), list(b.getdata())
    worst, total = 0, 0
    for x, y in zip(pa, pb):
        for u, v in zip(x, y):
            d = abs(u - v)
            worst = max(worst, d)
            total += d
    return worst, total / (3 * len(pa))


def main():
    if sys.argv[1] == "png":
        png = Image.open(sys.argv[2])
        if png.format != "PNG":
            sys.exit("%s is %s, not PNG" % (sys.argv[2], png.format))
        worst, _ = differences(png.convert("RGB"), Image.open(sys.argv[3]).convert("RGB"))
        if worst != 0:
            sys.exit("the PNG differs from the screen by up to %d levels" % worst)
        return
    gif = Image.open(sys.argv[2])
    folder = sys.argv[3]
    low, _, high = sys.argv[4].partition("-")
    low, high = int(low), int(high or low)
    tolerance = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    mean_tolerance = float(sys.argv[6]) if len(sys.argv) > 6 else 0
    if gif.format != "GIF" or not low <= gif.n_frames <= high:
        sys.exit("%s: %s with %d frames, not GIF with %s" % (sys.argv[2], gif.format, gif.n_frames, sys.argv[4]))
    last = 0
    for i in range(gif.n_frames):
        gif.seek(i)
        picture = gif.convert("RGB")
        number = picture.getpixel((0, 0))[0] // 8 if tolerance == 0 else i + 1
        if number <= last:
            sys.exit("GIF frame %d shows game frame %d, after frame %d" % (i, number, last))
        last = number
        worst, mean = differences(picture, Image.open("%s/frame-%d.bmp" % (folder, number)).convert("RGB"))
        print("frame %d: game frame %d, up to %d levels off, %.2f on average" % (i, number, worst, mean))
        if worst > tolerance or mean > mean_tolerance:
            sys.exit("GIF frame %d differs from game frame %d by up to %d levels, %.2f on average" % (i, number, worst, mean))


main()
