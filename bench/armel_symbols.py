#!/usr/bin/env python3
"""Where a profiled armel run's instructions went, by library and function.

    bench/armel_symbols.py MAPS COUNTS FRAMES [TOP]

MAPS is the guest's /proc/self/maps copied at the end of the run
(frame_limit.c does it), COUNTS what `block_count frames FIRST LAST` printed
for the run, FRAMES the number of frames from FIRST+1 to LAST. Prints, per
frame of those, the instructions of each thread (0 the main one), then of
each library the blocks ran in, then the TOP functions (default 25). A
block's library is the mapping that holds its address; its function is the
nearest symbol at or below it in that file (arm-linux-gnueabi-nm: the
dynamic symbols of Debian's stripped libraries, all of them where a file
has more). A block beyond the end of that symbol is code with no symbol of
its own, shown as "? after" the symbol."""

import bisect
import collections
import os
import subprocess
import sys


def read_maps(path):
    """The executable mappings: (start, end, offset, file)."""
    maps = []
    with open(path) as lines:
        for line in lines:
            fields = line.split(maxsplit=5)
            if len(fields) < 5 or "x" not in fields[1]:
                continue
            start, end = (int(part, 16) for part in fields[0].split("-"))
            name = fields[5].strip() if len(fields) == 6 else "[anonymous]"
            maps.append((start, end, int(fields[2], 16), name))
    maps.sort()
    return maps


def is_position_independent(path):
    """True for a shared object or a PIE executable, whose symbols are
    offsets from where the file is loaded."""
    try:
        with open(path, "rb") as elf:
            header = elf.read(18)
    except OSError:
        return True
    return header[:4] == b"\x7fELF" and header[16] == 3


def unversioned(name):
    """The name without its symbol version ("__addsf3@@GCC_3.0")."""
    return name.split("@", 1)[0]


class Symbols:
    """A file's function symbols, sorted by address."""

    def __init__(self, path):
        found = {}
        for dynamic in ([], ["-D"]):
            try:
                listed = subprocess.run(
                    ["arm-linux-gnueabi-nm", "-C", "-S", "--defined-only"] + dynamic + [path],
                    capture_output=True, text=True, check=False).stdout
            except OSError:
                listed = ""
            for line in listed.splitlines():
                fields = line.split(maxsplit=3)
                if len(fields) == 4 and fields[2] in "TtWwi":
                    address, size = int(fields[0], 16), int(fields[1], 16)
                    if size > found.get(address, ("", -1))[1]:
                        found[address] = (unversioned(fields[3]), size)
                elif len(fields) == 3 and fields[1] in "TtWwi":
                    found.setdefault(int(fields[0], 16), (unversioned(fields[2]), 0))
        # The stubs that call other libraries' functions have no symbols.
        try:
            sections = subprocess.run(["readelf", "-SW", path], capture_output=True,
                                      text=True, check=False).stdout
        except OSError:
            sections = ""
        for line in sections.splitlines():
            fields = line.replace("[ ", "[").split()
            if len(fields) > 5 and fields[1] in (".plt", ".plt.got"):
                found[int(fields[3], 16)] = ("(PLT: calls to other files)", int(fields[5], 16))
        self.addresses = sorted(found)
        self.entries = [found[address] for address in self.addresses]

    def name(self, address):
        at = bisect.bisect_right(self.addresses, address) - 1
        if at < 0:
            return "? before every symbol"
        name, size = self.entries[at]
        if size and address >= self.addresses[at] + size:
            return "? after " + name
        return name


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__.split("\n\n")[1])
    maps = read_maps(sys.argv[1])
    starts = [entry[0] for entry in maps]
    frames = int(sys.argv[3])
    top = int(sys.argv[4]) if len(sys.argv) == 5 else 25

    threads = collections.Counter()
    libraries = collections.Counter()
    functions = collections.Counter()
    symbols = {}
    with open(sys.argv[2]) as lines:
        for line in lines:
            fields = line.split()
            if fields[0] != "block":
                continue
            cpu, address, count = int(fields[1]), int(fields[2], 16), int(fields[3])
            threads[cpu] += count
            at = bisect.bisect_right(starts, address) - 1
            if at < 0 or address >= maps[at][1]:
                libraries["[unmapped]"] += count
                functions[("[unmapped]", "?")] += count
                continue
            start, _, offset, path = maps[at]
            library = os.path.basename(path)
            libraries[library] += count
            if not path.startswith("/"):
                functions[(library, "?")] += count
                continue
            if path not in symbols:
                symbols[path] = Symbols(path)
            local = address - start + offset if is_position_independent(path) else address
            functions[(library, symbols[path].name(local))] += count

    total = sum(threads.values())
    print("M instructions per frame, over %d frames" % frames)
    for cpu in sorted(threads):
        print("  thread %-3d %10.3f" % (cpu, threads[cpu] / frames / 1e6))
    print("  %-10s %10.3f" % ("all", total / frames / 1e6))
    print("by library (all threads)")
    for library, count in libraries.most_common():
        print("  %10.3f %5.1f%%  %s" % (count / frames / 1e6, 100 * count / total, library))
    print("top %d functions (all threads)" % top)
    for (library, name), count in functions.most_common(top):
        print("  %10.3f %5.1f%%  %-24s %s" % (count / frames / 1e6, 100 * count / total, library, name))


main()
