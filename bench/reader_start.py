#!/usr/bin/env python3
"""Start-up of the real reader (release build): `tessalyn` from the moment
it is started to its first painted page of a 2 MB book, headless, started
as `make run` starts it (a device root made by deviceprep with the book in
"\\eBooks", the book's device path as the argument, FreeType fonts, the
headless backend driven by an input file, the dummy SDL audio driver).

Two kinds of start, alternated so that a busy machine slows both alike:
  - the second start, the goal's figure: `make run` makes the root once and
    reuses it, so every start but a user's very first finds the root as the
    reader left it. The root here was used by one start before, not timed.
  - the first start: each start in a fresh copy of the root deviceprep made,
    so the reader makes its databases and settings there first.

The input file asks for a screenshot at the program's first idle turn and
then quits. The first idle turn comes only when the message loop has
nothing left to do, so the page has been painted by then: the script checks
once that this screenshot equals one taken half a second later. The time is
from just before the process is started to the creation of the screenshot's
file (seen through inotify), which the program creates once it has read the
screen and before it encodes the PNG; its standard output is a terminal (a
pseudo-terminal), so its "screenshot:" line confirms the shot as it is
written. Goal: a median of at most 25 ms for the second start. Beside each
figure the CPU time the program's threads had used by then, which a loaded
machine inflates less than the wall time.

With --beside FILE a second build of the reader (say, the main line's) is
timed in the same run: every round starts both, in alternating order, each
in a used root of its own and in fresh copies, and the medians of the
per-round ratios of their times close the report.

    reader_start.py [--bin DIR] [--runs N] [--keep DIR] [--program FILE] [--beside FILE]
"""
import argparse
import ctypes
import os
import pty
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_prose  # noqa: E402

GOAL_MS = 25.0
# About 2.1 MB of markup twice: bookmake makes a corv file of about 2 MB.
UNIT_BYTES = 2_100_000
BOOK = "prose2.corv"
PROGRAM = None  # --program: another build of the reader, to compare


def make_book(folder, bindir):
    html = make_prose.prose_html(UNIT_BYTES)
    head, _, rest = html.partition(b"<body>\n")
    body, _, tail = rest.rpartition(b"</body>")
    source = os.path.join(folder, "prose2.html")
    with open(source, "wb") as f:
        f.write(head + b"<body>\n" + body * 2 + b"</body>" + tail)
    book = os.path.join(folder, BOOK)
    subprocess.run([os.path.join(bindir, "bookmake"), source, book], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return book


def make_template(folder, bindir, book):
    root = os.path.join(folder, "root")
    subprocess.run([os.path.join(bindir, "deviceprep"), root], check=True, stdout=subprocess.DEVNULL)
    shutil.copy(book, os.path.join(root, "eBooks"))
    return root


def fresh_root(template, folder):
    root = os.path.join(folder, "run-root")
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(template, root, symlinks=True)
    return root


def used_root(template, folder):
    """A copy of the prepared root that the timed second starts share."""
    root = os.path.join(folder, "used-root")
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(template, root, symlinks=True)
    return root


def used_root_named(template, folder, index):
    """The used root of the program compared beside (--beside)."""
    root = os.path.join(folder, "used-root-%d" % index)
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(template, root, symlinks=True)
    return root


def environment(root, script):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.update({"TESSALYN_DEVICE_ROOT": root, "TESSALYN_BACKEND": "headless", "TESSALYN_FONTS": "freetype",
                "TESSALYN_INPUT": script, "SDL_AUDIODRIVER": "dummy"})
    return env


def cpu_ns(pid):
    """CPU time of every thread of the process so far (its threads' run
    times from /proc), 0 when it has gone."""
    total = 0
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return 0
    return total


class CreationWatch:
    """inotify on a folder: the moment a file of a given name is created in
    it. The screenshot's file is created once the screen has been read and
    before its PNG is encoded, so the encoding is not timed."""
    IN_CREATE = 0x100

    def __init__(self, folder, name):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, folder.encode(), self.IN_CREATE) < 0:
            raise SystemExit("inotify is not available")
        self.name = name.encode()

    def created(self):
        """True when the file's creation is among the events read now."""
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            return False
        offset = 0
        while offset + 16 <= len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, offset)
            name = data[offset + 16:offset + 16 + length].rstrip(b"\0")
            offset += 16 + length
            if mask & self.IN_CREATE and name == self.name:
                return True
        return False

    def close(self):
        os.close(self.fd)


def start_once(bindir, root, folder, commands, shot, program=None):
    """Runs the reader (`program`, else the one of --program or --bin) once in
    the root; answers the nanoseconds from its start to the creation of its
    screenshot, and the CPU time its threads had used then."""
    script = os.path.join(folder, "input.txt")
    with open(script, "w") as f:
        f.write(commands)
    if os.path.exists(shot):
        os.remove(shot)
    watch = CreationWatch(os.path.dirname(shot), os.path.basename(shot))
    leader, follower = pty.openpty()
    started = time.monotonic_ns()
    process = subprocess.Popen([program or PROGRAM or os.path.join(bindir, "tessalyn"), "\\eBooks\\" + BOOK],
                               env=environment(root, script),
                               stdout=follower, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    os.close(follower)
    seen = b""
    shown = None
    used = 0
    created = None
    while True:
        ready, _, _ = select.select([leader, watch.fd], [], [], 60)
        if not ready:
            process.kill()
            raise SystemExit("tessalyn showed nothing within 60 s")
        if watch.fd in ready:
            if created is None and watch.created():
                created = time.monotonic_ns()
                used = cpu_ns(process.pid)
            continue
        try:
            chunk = os.read(leader, 4096)
        except OSError:  # the program ended and closed the terminal
            chunk = b""
        if shown is None and b"screenshot:" in seen + chunk:
            shown = time.monotonic_ns()
        if not chunk:
            break
        seen += chunk
    os.close(leader)
    watch.close()
    if process.wait(timeout=60) != 0:
        raise SystemExit("tessalyn failed (%d): %s" % (process.returncode, seen.decode(errors="replace")[-2000:]))
    if shown is None or created is None or not os.path.exists(shot):
        raise SystemExit("tessalyn wrote no screenshot: " + seen.decode(errors="replace")[-2000:])
    return created - started, used


def report(kinds, name):
    labels = {"second": "second start (root used before, as `make run` reuses it; the goal's figure)",
              "first": "first start (a fresh copy of the root deviceprep made)"}
    for kind in ("second", "first"):
        runs = [wall / 1e6 for wall, _ in kinds[kind]]
        cpu = [used / 1e6 for _, used in kinds[kind]]
        median = statistics.median(runs)
        print("%s start to first painted page, %s:" % (name, labels[kind]))
        print("  median %.1f ms (best %.1f, worst %.1f) beside the goal %.0f ms: %.2fx: %s" % (
            median, min(runs), max(runs), GOAL_MS, median / GOAL_MS, "met" if median <= GOAL_MS else "NOT MET"))
        print("  CPU time of its threads by then: median %.1f ms (on a loaded machine the wall time waits "
              "for the others)" % statistics.median(cpu))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(os.path.dirname(HERE), "build-release", "bin"))
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--keep")
    parser.add_argument("--program", help="the reader to time (default: tessalyn in --bin)")
    parser.add_argument("--beside", help="another build of the reader, timed alternately in the same run")
    args = parser.parse_args()
    global PROGRAM
    PROGRAM = os.path.abspath(args.program) if args.program else None
    bindir = os.path.abspath(args.bin)
    programs = [PROGRAM or os.path.join(bindir, "tessalyn")]
    if args.beside:
        programs.append(os.path.abspath(args.beside))
    with tempfile.TemporaryDirectory(prefix="tessalyn-start-bench-") as temp:
        folder = args.keep or temp
        os.makedirs(folder, exist_ok=True)
        book = make_book(folder, bindir)
        template = make_template(folder, bindir, book)
        first = os.path.join(folder, "first.png")
        later = os.path.join(folder, "later.png")
        for program in programs:
            # The first idle turn's screen is the page the reader settles on.
            start_once(bindir, fresh_root(template, folder), folder, "shot %s\nquit\n" % first, first, program)
            start_once(bindir, fresh_root(template, folder), folder, "wait 500\nshot %s\nquit\n" % later, later,
                       program)
            with open(first, "rb") as a, open(later, "rb") as b:
                if a.read() != b.read():
                    raise SystemExit("the first idle turn's screen is not the painted page: compare %s and %s" % (
                        first, later))
        # The user's first start in the root the second starts share (one
        # root for each program).
        reused = []
        for index, program in enumerate(programs):
            root = used_root(template, folder) if index == 0 else used_root_named(template, folder, index)
            start_once(bindir, root, folder, "shot %s\nquit\n" % first, first, program)
            reused.append(root)
        kinds = [{"second": [], "first": []} for _ in programs]
        for run in range(args.runs):
            order = ("second", "first") if run % 2 == 0 else ("first", "second")
            turns = range(len(programs)) if run % 2 == 0 else reversed(range(len(programs)))
            for index in turns:
                for kind in order:
                    root = reused[index] if kind == "second" else fresh_root(template, folder)
                    kinds[index][kind].append(
                        start_once(bindir, root, folder, "shot %s\nquit\n" % first, first, programs[index]))
        print("book %s %.1f MB; %d starts of each kind, alternated; load average %s" % (
            BOOK, os.path.getsize(book) / 1e6, args.runs, " ".join("%.1f" % x for x in os.getloadavg())))
        report(kinds[0], "tessalyn")
        if len(programs) > 1:
            report(kinds[1], "beside (%s)" % programs[1])
            for kind in ("second", "first"):
                wall = statistics.median([a[0] / b[0] for a, b in zip(kinds[0][kind], kinds[1][kind])])
                cpu = statistics.median([a[1] / b[1] for a, b in zip(kinds[0][kind], kinds[1][kind]) if b[1]])
                print("%s start, tessalyn beside the other: median of per-round ratios %.3f (wall), %.3f (CPU)" % (
                    kind, wall, cpu))
    return 0


if __name__ == "__main__":
    sys.exit(main())
