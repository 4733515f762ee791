"""sample.png, decoded by Pillow: 5x3 RGBA pixels as the game made them."""
import sys

from PIL import Image

png = Image.open(sys.argv[1])
want = [((37 * x + 11 * y) % 256, (255 - 13 * x) % 256, (7 * y + x) % 256, (x * 67 + y * 29) % 256)
        for y in range(3) for x in range(5)]
got = list(png.convert("RGBA").getdata())
if png.format != "PNG" or png.size != (5, 3) or got != want:
    sys.exit("sample.png: %s %s %s" % (png.format, png.size, got))
