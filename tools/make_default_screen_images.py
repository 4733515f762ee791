#!/usr/bin/env python3
"""Draws the three pictures of the default screen (the screen Kivo shows when
it is started without a game) as the PNG files the build embeds in the boot
script:

    star1.png   32 x 32    a small twinkling star
    planet.png  256 x 256  a ringed planet, lit from the upper left
    kivo.png    256 x 64   the logo, KIVO in outlined letters

    tools/make_default_screen_images.py [DIR]

The files go into DIR, by default src/scripts/default_screen of this source
tree, where the default screen's files live. The drawing is deterministic,
so the files are the same on every run. Python 3 standard library only.
"""

import argparse
import math
import os
import struct
import zlib


# Pictures are lists of rows of (r, g, b, a) tuples, components 0.0 to 1.0,
# with straight (not premultiplied) alpha.

def blank(width, height):
    return [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]


def clamp(v, low=0.0, high=1.0):
    return low if v < low else high if v > high else v


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def over(top, bottom):
    """Porter-Duff "over" of two straight-alpha pixels."""
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1.0 - ta)
    if a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = tuple((t * ta + b * ba * (1.0 - ta)) / a for t, b in zip(top[:3], bottom[:3]))
    return rgb + (a,)


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


# PNG writing: 8-bit RGBA, each row filtered with whichever filter leaves the
# smallest sum of bytes (the usual heuristic), deflated at the best level.

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, prior, bpp=4):
    out = bytearray(len(row))
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prior[i]
        c = prior[i - bpp] if i >= bpp else 0
        if kind == 0:
            p = 0
        elif kind == 1:
            p = a
        elif kind == 2:
            p = b
        elif kind == 3:
            p = (a + b) // 2
        else:
            p = paeth(a, b, c)
        out[i] = (x - p) & 0xFF
    return out


def encode_png(picture):
    height, width = len(picture), len(picture[0])
    raw = bytearray()
    prior = bytes(width * 4)
    for pixels in picture:
        row = bytes(int(round(clamp(v) * 255)) for p in pixels for v in p)
        # A fully transparent pixel carries no colour; zeroing it helps the
        # compression.
        row = bytearray(row)
        for i in range(0, len(row), 4):
            if row[i + 3] == 0:
                row[i:i + 3] = b"\0\0\0"
        row = bytes(row)
        filtered = [filter_row(k, row, prior) for k in range(5)]
        kind = min(range(5), key=lambda k: sum(min(v, 256 - v) for v in filtered[k]))
        raw.append(kind)
        raw += filtered[kind]
        prior = row

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def supersample(width, height, sample, samples=3):
    """A picture whose every pixel averages samples x samples points of
    sample(x, y), taken in pixel coordinates, for smooth edges."""
    picture = blank(width, height)
    n = samples * samples
    for y in range(height):
        for x in range(width):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    pixel = sample(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
                    # Averaged premultiplied, so transparent samples add no
                    # colour.
                    a = pixel[3]
                    total[0] += pixel[0] * a
                    total[1] += pixel[1] * a
                    total[2] += pixel[2] * a
                    total[3] += a
            if total[3] > 0.0:
                picture[y][x] = (total[0] / total[3], total[1] / total[3], total[2] / total[3], total[3] / n)
    return picture


# The star: a white core in a pale blue glow with four long rays and four
# short ones, fading to nothing well inside the edges so that rotated copies
# never show a border.

def draw_star():
    size = 32
    picture = blank(size, size)
    centre = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            dx, dy = x - centre, y - centre
            r = math.hypot(dx, dy)
            core = math.exp(-(r / 1.5) ** 2)
            glow = 0.45 * math.exp(-(r / 4.0) ** 2)
            rays = 0.0
            for ax, ay, length, strength in ((1, 0, 15.0, 0.9), (0, 1, 15.0, 0.9)):
                along = abs(dx * ax + dy * ay)
                across = abs(dx * ay - dy * ax)
                rays += strength * math.exp(-(across / 0.75) ** 2) * clamp(1.0 - along / length) ** 2
            d = math.sqrt(0.5)
            for ax, ay in ((d, d), (d, -d)):
                along = abs(dx * ax + dy * ay)
                across = abs(dx * ay - dy * ax)
                rays += 0.4 * math.exp(-(across / 0.7) ** 2) * clamp(1.0 - along / 7.0) ** 2
            alpha = clamp(core + glow + rays)
            whiteness = clamp(core * 1.5 + rays * 0.6)
            colour = mix((0.70, 0.82, 1.0), (1.0, 1.0, 1.0), whiteness)
            picture[y][x] = colour + (alpha,)
    return picture


# The planet: a banded gas giant with a tilted ring, lit from the upper left,
# its limb glowing faintly on the lit side and its night side deep blue.

PLANET_BANDS = [
    # (latitude from -1 to 1, colour)
    (-1.00, (0.16, 0.22, 0.48)),
    (-0.72, (0.22, 0.36, 0.70)),
    (-0.50, (0.36, 0.62, 0.86)),
    (-0.34, (0.55, 0.80, 0.92)),
    (-0.18, (0.30, 0.52, 0.84)),
    (0.00, (0.45, 0.74, 0.93)),
    (0.14, (0.70, 0.88, 0.96)),
    (0.30, (0.34, 0.58, 0.86)),
    (0.52, (0.25, 0.42, 0.76)),
    (0.74, (0.40, 0.64, 0.88)),
    (1.00, (0.18, 0.26, 0.55)),
]


def band_colour(latitude):
    for (l0, c0), (l1, c1) in zip(PLANET_BANDS, PLANET_BANDS[1:]):
        if latitude <= l1:
            return mix(c0, c1, smoothstep(l0, l1, latitude))
    return PLANET_BANDS[-1][1]


def ring_colour(radius):
    """The ring's colour and opacity at radius (in planet radii), or None off
    the ring: pale bands, a narrow gap, and soft edges."""
    t = (radius - 1.18) / (1.40 - 1.18)
    if t < 0.0 or t > 1.0:
        return None
    opacity = 0.62 + 0.30 * math.sin(t * math.pi * 5.0) ** 2
    if 0.58 < t < 0.66:
        opacity *= 0.15  # a narrow gap
    edge = min(t, 1.0 - t) * 40.0
    opacity *= clamp(edge)
    colour = mix((0.95, 0.86, 0.66), (0.80, 0.68, 0.52), t)
    return colour, opacity


def draw_planet():
    size = 256
    centre = (size - 1) / 2.0
    radius = 92.0
    tilt = math.radians(-18.0)
    cos_t, sin_t = math.cos(tilt), math.sin(tilt)
    flatten = 0.28
    light = (-0.55, -0.55, 0.63)
    length = math.sqrt(sum(v * v for v in light))
    light = tuple(v / length for v in light)

    def sample(px, py):
        return planet_sample((px - 0.5 - centre) / radius, (py - 0.5 - centre) / radius,
                             cos_t, sin_t, flatten, light)

    return supersample(size, size, sample)


def planet_sample(nx, ny, cos_t, sin_t, flatten, light):
    # Coordinates turned into the planet's own frame, whose equator (and
    # ring) is tilted on the screen.
    ux = nx * cos_t + ny * sin_t
    uy = -nx * sin_t + ny * cos_t
    ring_radius = math.hypot(ux, uy / flatten)
    ring = ring_colour(ring_radius)
    ring_pixel = None
    if ring is not None:
        colour, opacity = ring
        ring_pixel = colour + (opacity,)

    d2 = nx * nx + ny * ny
    if d2 >= 1.0:
        if ring_pixel is not None:
            return ring_pixel
        # A faint atmosphere just outside the limb on the lit side.
        d = math.sqrt(d2)
        haze = clamp(1.0 - (d - 1.0) / 0.06) * clamp(-(nx * light[0] + ny * light[1]) / d + 0.2)
        return (0.55, 0.80, 1.0, 0.35 * haze * haze)

    nz = math.sqrt(1.0 - d2)
    latitude = uy
    longitude = math.atan2(ux, nz)
    wobble = 0.035 * math.sin(longitude * 3.0 + latitude * 9.0) + 0.02 * math.sin(longitude * 7.0 - latitude * 4.0)
    base = band_colour(clamp(latitude + wobble, -1.0, 1.0))

    diffuse = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
    shade = 0.10 + 0.95 * diffuse ** 0.85
    night = (0.04, 0.06, 0.16)
    lit = tuple(c * shade for c in base)
    colour = tuple(max(n, l) for n, l in zip(night, lit))

    # The limb brightens towards the light, as an atmosphere would.
    rim = (1.0 - nz) ** 3 * clamp(diffuse * 1.6)
    colour = mix(colour, (0.75, 0.92, 1.0), clamp(rim * 0.8))

    # A soft highlight.
    highlight = clamp(diffuse - 0.82) / 0.18
    colour = mix(colour, (1.0, 1.0, 1.0), 0.25 * highlight ** 2)

    # The ring's shadow falls across the planet just below the ring's front.
    shadow_band = abs(math.hypot(ux, (uy - 0.10) / flatten) - 1.29)
    if shadow_band < 0.10 and uy > 0.0:
        colour = tuple(c * 0.72 for c in colour)

    pixel = colour + (1.0,)
    # The front half of the ring (below the equator on the screen) passes in
    # front of the planet; the back half is hidden behind it.
    if ring_pixel is not None and uy > 0.0:
        pixel = over(ring_pixel, pixel)
    return pixel


# The logo: KIVO in rounded strokes, white fading to a pale sky blue, with a
# dark outline and a soft shadow, so that it reads over the planet.

def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy))
    return math.hypot(px - ax - vx * t, py - ay - vy * t)


def logo_strokes():
    top, bottom = 12.0, 50.0
    middle = (top + bottom) / 2.0
    segments = [
        # K
        (34.0, top, 34.0, bottom),
        (62.0, top, 38.0, middle),
        (42.0, middle - 2.0, 63.0, bottom),
        # I
        (94.0, top, 94.0, bottom),
        # V
        (122.0, top, 142.0, bottom),
        (162.0, top, 142.0, bottom),
    ]
    # O: an ellipse around (205, middle).
    ellipse = (205.0, middle, 21.0, (bottom - top) / 2.0)
    return segments, ellipse


def logo_distance(px, py, segments, ellipse, half_width):
    d = min(segment_distance(px, py, *s) for s in segments)
    cx, cy, rx, ry = ellipse
    # Distance to an ellipse, near enough for strokes this thin.
    ex, ey = (px - cx) / rx, (py - cy) / ry
    e = math.hypot(ex, ey)
    if e > 0.0:
        gradient = math.hypot(ex / rx, ey / ry)
        d = min(d, abs(e - 1.0) / gradient)
    return d - half_width


def draw_logo():
    width, height = 256, 64
    segments, ellipse = logo_strokes()
    half_width = 5.5
    outline = 3.5
    shadow_offset = (2.5, 3.0)

    def sample(px, py):
        d = logo_distance(px, py, segments, ellipse, half_width)
        ds = logo_distance(px - shadow_offset[0], py - shadow_offset[1], segments, ellipse, half_width)
        pixel = (0.0, 0.0, 0.0, 0.0)
        if ds < outline + 1.5:
            pixel = (0.0, 0.02, 0.08, 0.45 * smoothstep(outline + 1.5, outline - 0.5, ds))
        if d < outline:
            pixel = over((0.05, 0.09, 0.22, 1.0), pixel)
        if d < 0.0:
            shine = clamp((py - 12.0) / 38.0)
            fill = mix((1.0, 1.0, 1.0), (0.62, 0.84, 1.0), shine)
            pixel = over(fill + (1.0,), pixel)
        return pixel

    return supersample(width, height, sample)


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "scripts", "default_screen")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir", nargs="?", default=os.path.normpath(default),
                        help="the folder the files go into (default: %(default)s)")
    options = parser.parse_args()

    os.makedirs(options.dir, exist_ok=True)
    for filename, draw in (("star1.png", draw_star), ("planet.png", draw_planet), ("kivo.png", draw_logo)):
        with open(os.path.join(options.dir, filename), "wb") as f:
            f.write(encode_png(draw()))


if __name__ == "__main__":
    main()
