#!/usr/bin/env python3
"""The arithmetic of bench/frame_cost.sh.

  frame_cost.py fit GAME_MAIN COUNTS STATS
      the per-operation costs from bench/frame_cost_game's run, printed as
      the table of src/modules/graphics/sdl/FrameCost.cpp, then each phase's
      counted and fitted instructions per frame
  frame_cost.py check NAME COUNTS STATS FIRST LAST [COSTS]
      one table row: the main thread's instructions per frame over frames
      FIRST to LAST (or to the last one the game presented, for a game that
      ends sooner), the engine's estimate over the same frames, their ratio;
      with COSTS (src/modules/graphics/sdl/FrameCost.cpp), the estimate is
      worked out here from the stats' counts and that file's table, the
      same sum the engine makes, in place of the stats' estimate column

COUNTS is bench/block_count.c's "frames" output ("frame K CPU N" lines,
CPU 0 the main thread); STATS is the engine's --stats file (a "#" line
naming the columns, then one line per frame)."""

import re
import sys

FRAMES_PER_PHASE = 6
# The columns of the stats file each cost multiplies, in FrameCost's order;
# "frame" is the fixed cost of a frame. FrameCost's blit cost stays 0: in
# every phase blits go with draws or glyphs, whose costs take them in.
COSTS = [
    ("frame", None),
    ("luaInstruction", "lua_instructions"),
    ("objectCheck", "object_checks"),
    ("draw", "draws"),
    ("blit", "blits"),
    ("run", "runs"),
    ("blendedPixel", "blended_pixels"),
    ("copiedPixel", "copied_pixels"),
    ("filledPixel", "filled_pixels"),
    ("glyph", "glyphs"),
    ("shape", "shapes"),
    ("shapePixel", "shape_pixels"),
    ("transformedPixel", "transformed_pixels"),
    ("imagePixel", "image_pixels"),
    ("step", "steps"),
    ("bodyStep", "body_steps"),
    ("contactStep", "contact_steps"),
    ("jointStep", "joint_steps"),
]
FITTED = [c for c in COSTS if c[0] != "blit"]


def main_counts(path):
    counts = {}
    for line in open(path):
        f = line.split()
        if len(f) == 4 and f[0] == "frame" and f[2] == "0":
            counts[int(f[1])] = int(f[3])
    return counts


def stats(path):
    rows = {}
    names = None
    for line in open(path):
        if line.startswith("#"):
            names = line[1:].split()
            continue
        values = line.split()
        row = dict(zip(names, (float(v) for v in values)))
        rows[int(row["frame"])] = row
    return rows


def solve(a, b):
    """Least squares of a x = b through the normal equations, each column
    scaled to its largest value first."""
    n = len(a[0])
    scale = [max(abs(row[j]) for row in a) or 1.0 for j in range(n)]
    a = [[row[j] / scale[j] for j in range(n)] for row in a]
    m = [[sum(r[i] * r[j] for r in a) for j in range(n)] + [sum(r[i] * y for r, y in zip(a, b))] for i in range(n)]
    for i in range(n):
        p = max(range(i, n), key=lambda k: abs(m[k][i]))
        m[i], m[p] = m[p], m[i]
        if abs(m[i][i]) < 1e-12:
            raise SystemExit("the phases do not tell the costs apart")
        for k in range(n):
            if k != i:
                f = m[k][i] / m[i][i]
                m[k] = [x - f * y for x, y in zip(m[k], m[i])]
    return [m[i][n] / m[i][i] / scale[i] for i in range(n)]


def fit(game, counts_path, stats_path):
    text = open(game).read()
    block = re.search(r"PHASES BEGIN(.*?)PHASES END", text, re.S).group(1)
    phases = re.findall(r'"(\w+)"', block)
    counts = main_counts(counts_path)
    rows = stats(stats_path)
    a, b = [], []
    for i, _ in enumerate(phases):
        frames = range(i * FRAMES_PER_PHASE + 2, (i + 1) * FRAMES_PER_PHASE + 1)
        b.append(sum(counts[k] for k in frames) / len(frames))
        a.append([1.0 if column is None else sum(rows[k][column] for k in frames) / len(frames)
                  for _, column in FITTED])
    x = solve(a, b)
    fitted = dict(zip((name for name, _ in FITTED), x))
    print("const FrameCost HANDHELD_COST = {")
    for name, _ in COSTS:
        value = fitted.get(name, 0.0)
        print("\t/* %s */ %s," % (name, ("%.4g" % value)))
    print("};")
    print()
    print("phase            counted M   fitted M")
    for phase, row, counted in zip(phases, a, b):
        estimate = sum(c * v for c, v in zip(x, row))
        print("%-16s %9.3f %9.3f" % (phase, counted / 1e6, estimate / 1e6))


def table_costs(path):
    """The costs of FrameCost.cpp's table, by name."""
    return {m.group(1): float(m.group(2)) for m in re.finditer(r"/\* (\w+) \*/ ([-0-9.e+]+),", open(path).read())}


def estimate_of(row, costs):
    return sum(costs[name] * (1.0 if column is None else row[column]) for name, column in COSTS)


def check(name, counts_path, stats_path, first, last, costs_path=None):
    counts = main_counts(counts_path)
    rows = stats(stats_path)
    # A frame is whole when the next one started: the run went on after it.
    frames = [k for k in range(first, last + 1) if k in rows and k + 1 in counts]
    if len(frames) < 5 or frames != list(range(first, frames[-1] + 1)):
        raise SystemExit("%s: fewer than 5 frames from frame %d on" % (name, first))
    counted = sum(counts[k] for k in frames) / len(frames)
    if costs_path:
        costs = table_costs(costs_path)
        estimate = sum(estimate_of(rows[k], costs) for k in frames) / len(frames)
    else:
        estimate = sum(rows[k]["estimate_ms"] for k in frames) / len(frames) * 533e3
    print("| %s | %d to %d | %.2f | %.2f | %.2f |" % (name, frames[0], frames[-1], counted / 1e6, estimate / 1e6,
                                                   estimate / counted))


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "fit":
        fit(sys.argv[2], sys.argv[3], sys.argv[4])
    elif len(sys.argv) in (7, 8) and sys.argv[1] == "check":
        check(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), int(sys.argv[6]), *sys.argv[7:])
    else:
        raise SystemExit(__doc__)
