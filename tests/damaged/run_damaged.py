#!/usr/bin/env python3
"""Loads every damaged file of make_damaged.py every way a game can, with the
Kivo executable given, and fails on a crash, an abort, a sanitizer report, a
hang, an error message that is not a clear one, or a valid fixture that does
not load. Prints a summary by kind and outcome.

    run_damaged.py [--seed N] [--every K] [--jobs J] [--kinds a,b] <kivo> [emulator command...]

--every K tries every K-th file of the list only (the same files each time),
for slow runs such as the emulated build; --kinds only the kinds named (those
of make_damaged.py: picture, imagefont, truetype, sound, game); --jobs J runs
J at a time (up to 12 by default), twice as many for sound. The files are
made afresh in a temporary folder of this run's own, so runs for different
kinds can go at the same time; the environment (sanitizer options included)
is passed on. Every run of the executable is unattended (--headless, and
--frames for the archives), so it ends by itself, with status 1 after an
error; the time limits only bound a run that hangs.
"""

import collections
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
# Files per run of the loading game; a run that fails is done again one file
# at a time to tell which file it was.
BATCH = 12
# Seconds a run may take per file it loads (sound is played for a moment),
# and a game archive's run of one frame, before it counts as hung: bounds
# far above what the sanitizer and emulated builds need.
SECONDS_PER_FILE = 10
GAME_SECONDS = 60
# Options of an unattended run: an error ends it with status 1 instead of
# waiting on the error screen for a key.
UNATTENDED = ["--headless"]
# An archive that runs ends after one frame: one that does not mount (the
# default screen of an appended copy) or has no code to run would otherwise
# go on until it is told to quit.
ONE_FRAME = UNATTENDED + ["--frames", "1"]
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                     "WARNING: ThreadSanitizer", "AddressSanitizer:DEADLYSIGNAL")


def environment():
    env = dict(os.environ)
    env.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return env


# Held while a run is started and while a copy of the executable is
# written: a process forked while a copy is open for writing would hold it
# open until it execs, and the copy could not be run then ("text file busy").
spawning = threading.Lock()


def run(command, seconds, cwd):
    """(status, stdout, stderr); status None when the run had to be killed."""
    with spawning:
        process = subprocess.Popen(["timeout", "--preserve-status", "-s", "KILL", str(seconds)] + command,
                                   cwd=cwd, env=environment(), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        out, err = process.communicate(timeout=seconds + 30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        return None, "", ""
    return process.returncode, out.decode("latin-1"), err.decode("latin-1")


def fault(status, stderr):
    """What went wrong with a finished run, or None."""
    if status is None or status == -9 or status == 137:
        return "timeout"
    for report in SANITIZER_REPORTS:
        if report in stderr:
            return "sanitizer"
    if status < 0 or status > 128:
        return "crash"
    return None


class Runner:
    def __init__(self, kivo, emulator, work):
        self.kivo = kivo
        self.emulator = emulator
        self.work = work
        self.game = os.path.join(work, "game")
        self.results = []  # (kind, path, way, outcome, detail)
        self.problems = []

    def load(self, kind, paths):
        """Results of the loading game over the paths; runs that fail are
        split up until each fault has its file."""
        status, out, err = run(self.emulator + [self.kivo] + UNATTENDED + [self.game, kind] + paths,
                               SECONDS_PER_FILE * len(paths) + 20, self.game)
        problem = fault(status, err)
        if problem is None and status != 0:
            problem = "exit status %d" % status
        lines = [line.split("\t") for line in out.splitlines() if line.startswith("files/")]
        if problem is None:
            return [(kind, f[0], f[1], f[2], "\t".join(f[3:])) for f in lines]
        if len(paths) > 1:
            results = []
            for path in paths:
                results += self.load(kind, [path])
            return results
        # One file: what it loaded before the fault, then the fault.
        done = [(kind, f[0], f[1], f[2], "\t".join(f[3:])) for f in lines]
        tail = "\n".join(err.strip().splitlines()[-12:])
        return done + [(kind, paths[0], "run", problem, tail)]

    def play_archive(self, path, copy):
        """Outcomes of a game archive run as a zip and appended to a copy of
        the executable (copy: this worker's file for it, which holds the
        executable from its first archive on)."""
        results = []
        archive = os.path.join(self.game, path)
        with open(archive, "rb") as f:
            data = f.read()
        with spawning:
            if not os.path.exists(copy):
                shutil.copyfile(self.kivo, copy)
                os.chmod(copy, 0o755)
            with open(copy, "r+b") as f:
                f.seek(os.path.getsize(self.kivo))
                f.write(data)
                f.truncate()
        for way, command in (("zip", [self.kivo] + ONE_FRAME + [archive]), ("appended", [copy] + ONE_FRAME)):
            folder = tempfile.mkdtemp(dir=self.work)
            status, out, err = run(self.emulator + command, GAME_SECONDS, folder)
            shutil.rmtree(folder, ignore_errors=True)
            problem = fault(status, err)
            message = out[len("Error: "):].split("\n")[0].strip() if out.startswith("Error: ") else None
            if problem is not None:
                results.append(("game", path, way, problem, "\n".join(err.strip().splitlines()[-12:])))
            elif "game ran true" in out:
                results.append(("game", path, way, "loaded", ""))
            elif "game ran false" in out:
                results.append(("game", path, way, "loaded", "with other data"))
            elif message is not None and message.startswith("No game at "):
                results.append(("game", path, way, "not mounted", message))
            elif message is not None:
                results.append(("game", path, way, "error" if message else "unclear", message))
            elif out == "" and status == 0:
                # An appended copy whose archive does not mount shows the
                # default screen; an archive that mounts with no main.lua
                # to be found there runs no code.
                results.append(("game", path, way, "not mounted", "ran a frame of nothing"))
            else:
                results.append(("game", path, way, "unclear", "status %d: %r" % (status, out[:200])))
        return results


def main():
    args = sys.argv[1:]
    options = {"--seed": "13", "--every": "1", "--jobs": str(min(12, os.cpu_count() or 1)),
               "--kinds": "picture,imagefont,truetype,sound,game"}
    while args and args[0] in options:
        options[args[0]] = args[1]
        del args[:2]
    if not args:
        sys.exit(__doc__)
    kivo = os.path.realpath(args[0])
    emulator = args[1:]
    every, jobs = int(options["--every"]), int(options["--jobs"])

    work = tempfile.mkdtemp()
    try:
        game = os.path.join(work, "game")
        shutil.copytree(os.path.join(HERE, "game"), game)
        # The list holds the files of the kinds made before those asked for
        # too (not written): every K-th file is counted along all of it.
        made = subprocess.run([sys.executable, os.path.join(HERE, "make_damaged.py"), os.path.join(game, "files"),
                               "--seed", options["--seed"], "--kinds", options["--kinds"]], stdout=subprocess.DEVNULL)
        if made.returncode != 0:
            sys.exit(made.returncode)
        with open(os.path.join(game, "files", "files.txt")) as f:
            entries = [line.rstrip("\n").split("\t") for line in f]
        # Valid fixtures are always tried: they show that the ways load at all.
        kinds = options["--kinds"].split(",")
        entries = [e for i, e in enumerate(entries) if (i % every == 0 or "/valid" in e[1]) and e[0] in kinds]
        runner = Runner(kivo, emulator, work)

        by_kind = collections.defaultdict(list)
        for kind, path in entries:
            by_kind[kind].append("files/" + path)
        results = []
        # Sound runs spend most of their time waiting while the sounds play:
        # twice as many of them go at once.
        with concurrent.futures.ThreadPoolExecutor(jobs) as working, \
                concurrent.futures.ThreadPoolExecutor(2 * jobs) as waiting:
            tasks = [(waiting if kind == "sound" else working).submit(runner.load, kind, paths[start:start + BATCH])
                     for kind, paths in by_kind.items() if kind != "game"
                     for start in range(0, len(paths), BATCH)]
            # Each worker appends its archives to its own copy of the
            # executable.
            archives = by_kind.get("game", [])
            players = min(jobs, len(archives))
            tasks += [working.submit(lambda worker: [r for path in archives[worker::players]
                                                     for r in runner.play_archive(path, os.path.join(work, "packaged%d" % worker))],
                                     worker) for worker in range(players)]
            for task in tasks:
                results += task.result()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    failed = report(entries, results)
    sys.exit(1 if failed else 0)


def extension(path):
    return path.rsplit(".", 1)[-1]


def report(entries, results):
    failed = False
    counts = collections.Counter()
    files = collections.Counter((kind, extension(path)) for kind, path in entries)
    for kind, path, way, outcome, detail in results:
        counts[(kind, extension(path), way, outcome)] += 1
    print("files tried: %d" % len(entries))
    print("%-10s %-4s %5s  %-10s %s" % ("kind", "ext", "files", "way", "outcomes"))
    ways = collections.defaultdict(collections.Counter)
    for (kind, ext, way, outcome), n in counts.items():
        ways[(kind, ext, way)][outcome] = n
    for (kind, ext, way) in sorted(ways):
        outcomes = ", ".join("%s %d" % (o, n) for o, n in sorted(ways[(kind, ext, way)].items()))
        print("%-10s %-4s %5d  %-10s %s" % (kind, ext, files[(kind, ext)], way, outcomes))
    seen = set()
    for kind, path, way, outcome, detail in results:
        seen.add(path)
        bad = outcome not in ("loaded", "error", "not mounted")
        if "/valid" in path and outcome != "loaded":
            bad = True
        if bad:
            failed = True
            print("FAILED %s %s: %s" % (path, way, outcome))
            if detail:
                print("    " + detail.replace("\n", "\n    "))
    for kind, path in entries:
        name = "files/" + path
        if name not in seen:
            failed = True
            print("FAILED %s: no outcome printed" % name)
    print("damaged files:", "FAILED" if failed else "passed")
    return failed


if __name__ == "__main__":
    main()
