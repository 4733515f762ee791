#!/usr/bin/env python3
"""Loads every damaged file of make_damaged.py every way a game can, with the
Kivo executable given, and fails on a crash, an abort, a sanitizer report, a
hang, an error message that is not a clear one, or a valid fixture that does
not load. Prints a summary by kind and outcome.

    run_damaged.py [--seed N] [--every K] [--jobs J] [--kinds a,b] <kivo> [emulator command...]

--every K tries every K-th file of the list only (the same files each time),
for slow runs such as the emulated build; --kinds only the kinds named. The files are made afresh in a
temporary folder; the environment (sanitizer options included) is passed on.
"""

import collections
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# Files per run of the loading game; a run that fails is done again one file
# at a time to tell which file it was.
BATCH = 12
# Seconds a run may take per file it loads (sound is played for a moment).
SECONDS_PER_FILE = 10
# Seconds a game archive runs before it is told to quit: an archive that
# does not mount shows the default screen until then. Sanitizer builds and
# emulated ones start slower.
GAME_SECONDS = 3
SLOW_GAME_SECONDS = 8
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                     "WARNING: ThreadSanitizer", "AddressSanitizer:DEADLYSIGNAL")


def environment():
    env = dict(os.environ)
    env.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return env


def run(command, seconds, cwd, signal="KILL"):
    """(status, stdout, stderr); status None when the run had to be killed."""
    try:
        done = subprocess.run(["timeout", "--preserve-status", "-k", "10", "-s", signal, str(seconds)] + command,
                              cwd=cwd, env=environment(), stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=seconds + 30)
    except subprocess.TimeoutExpired:
        return None, "", ""
    return done.returncode, done.stdout.decode("latin-1"), done.stderr.decode("latin-1")


def fault(status, stderr, signal_ok=False):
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
        status, out, err = run(self.emulator + [self.kivo, self.game, kind] + paths,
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
        the executable (copy: this worker's file for it)."""
        results = []
        archive = os.path.join(self.game, path)
        with open(self.kivo, "rb") as f:
            executable = f.read()
        with open(archive, "rb") as f:
            data = f.read()
        with open(copy, "wb") as f:
            f.write(executable + data)
        os.chmod(copy, 0o755)
        for way, command in (("zip", [self.kivo, archive]), ("appended", [copy])):
            folder = tempfile.mkdtemp(dir=self.work)
            slow = self.emulator or "ASAN_OPTIONS" in os.environ
            status, out, err = run(self.emulator + command, SLOW_GAME_SECONDS if slow else GAME_SECONDS,
                                   folder, signal="TERM")
            shutil.rmtree(folder, ignore_errors=True)
            problem = fault(status, err)
            # Ended by the quit signal itself: SDL, which turns it into a
            # quit event, had not started by then. Judged by what it
            # printed; having printed nothing in all that time, it hung.
            stopped = status in (-15, 143)
            if stopped and problem == "crash":
                problem = None
            if problem is not None:
                results.append(("game", path, way, problem, "\n".join(err.strip().splitlines()[-12:])))
            elif "game ran true" in out:
                results.append(("game", path, way, "loaded", ""))
            elif "game ran false" in out:
                results.append(("game", path, way, "loaded", "with other data"))
            elif out.startswith("Error: "):
                message = out[len("Error: "):].split("\n")[0].strip()
                outcome = "error" if message else "unclear"
                results.append(("game", path, way, outcome, message))
            elif out == "" and stopped:
                results.append(("game", path, way, "timeout", "ended by the quit signal before it started"))
            elif out == "" and status == 0:
                results.append(("game", path, way, "not mounted", "the default screen"))
            else:
                results.append(("game", path, way, "unclear", "status %d: %r" % (status, out[:200])))
        return results


def main():
    args = sys.argv[1:]
    options = {"--seed": "13", "--every": "1", "--jobs": str(min(6, os.cpu_count() or 1)),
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
        subprocess.run([sys.executable, os.path.join(HERE, "make_damaged.py"), os.path.join(game, "files"),
                        "--seed", options["--seed"]], check=True, stdout=subprocess.DEVNULL)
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
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            tasks = [pool.submit(runner.load, kind, paths[start:start + BATCH])
                     for kind, paths in by_kind.items() if kind != "game"
                     for start in range(0, len(paths), BATCH)]
            for task in tasks:
                results += task.result()
        # Archives that do not mount mostly wait for the quit: three times as
        # many run at once, each worker with its own copy of the executable.
        archives = by_kind.get("game", [])
        players = 3 * jobs
        with concurrent.futures.ThreadPoolExecutor(players) as pool:
            tasks = [pool.submit(lambda worker: [r for path in archives[worker::players]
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
