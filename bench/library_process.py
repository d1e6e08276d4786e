#!/usr/bin/env python3
"""The library of 20,000 books as a user meets it: the real `tessalyn`
(release build, headless, FreeType fonts) started on a device root whose
"\\eBooks" holds 20,000 small Palm Doc books (one in ten with a side file,
made by deviceprep and libraryroot), from the start of the process to its
first painted library screen. The input file shoots the screen at the
program's first idle turn and quits.

Counted by callgrind (instructions, which no load on the machine moves),
from the start of the process to the screenshot (a dump is taken as the
shot begins); the whole process, its exit and the writing of the
catalogue's cache included, is printed beside it.

  - cold: the root as libraryroot left it, no catalogue cache: every book's
    header is read;
  - warm: the same root after one run wrote the cache.

valgrind (3.19 here) does not know openat2: under it the file layer opens
each book by its own walk of the folders, so the cold count is that of the
walk, dearer than the one call a real run makes.

Goals: warm within 400 M instructions, cold within 1,000 M. Where strace
is installed, the system calls of a cold and a warm start are counted too
(strace -c -f) and printed a book, and apart for a book without and a
book with a side file (the same root run again without its side files):
the goal of a cold start is at most 3 stats and 1 open a book; a side file
adds its one open, read without a mapping.

The in-process figures of the catalogue alone are bench_library_catalogue's.

    library_process.py [--bin DIR] [--books N] [--keep DIR]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The reader run headless on a root with an input file, as the start benchmark runs it.
from reader_start import environment  # noqa: E402

WARM_GOAL = 400e6
COLD_GOAL = 1000e6


def goal(what, figure, words, met):
    print("goal | %s | %s | %s | %s" % (what, figure, words, "met" if met else "NOT met"), flush=True)


def make_root(bindir, folder, books):
    root = os.path.join(folder, "pristine")
    subprocess.run([os.path.join(bindir, "deviceprep"), root], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([os.path.join(bindir, "libraryroot"), "--books", str(books), root], check=True,
                   stdout=subprocess.DEVNULL)
    return root


def copy_root(pristine, folder, name):
    root = os.path.join(folder, name)
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(pristine, root, symlinks=True)
    return root


def callgrind_start(bindir, root, folder):
    """Instructions from the start to the first screenshot, and of the whole
    process."""
    shot = os.path.join(folder, "shot.png")
    script = os.path.join(folder, "input.txt")
    with open(script, "w") as f:
        f.write("shot %s\nquit\n" % shot)
    out = os.path.join(folder, "callgrind.out")
    for name in os.listdir(folder):
        if name.startswith("callgrind.out"):
            os.remove(os.path.join(folder, name))
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                           "--dump-before=devbackend::*WriteScreen*", os.path.join(bindir, "tessalyn")],
                          env=environment(root, script), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0 or not os.path.exists(shot):
        raise SystemExit("tessalyn failed under callgrind: " + done.stderr.decode(errors="replace")[-2000:])
    whole = None
    for line in done.stderr.decode(errors="replace").splitlines():
        if "Collected :" in line:
            whole = int(line.split(":")[-1].strip())
    first = None
    with open(out + ".1") as f:
        for line in f:
            if line.startswith("summary:"):
                first = int(line.split(":")[1])
    if whole is None or first is None:
        raise SystemExit("callgrind gave no count")
    os.remove(shot)
    return first, whole


def strace_counts(bindir, root, folder):
    """{system call: count} of one start, every thread."""
    shot = os.path.join(folder, "shot.png")
    script = os.path.join(folder, "input.txt")
    with open(script, "w") as f:
        f.write("shot %s\nquit\n" % shot)
    report = os.path.join(folder, "strace.txt")
    subprocess.run(["strace", "-c", "-f", "-o", report, os.path.join(bindir, "tessalyn")],
                   env=environment(root, script), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    counts = {}
    with open(report) as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 5 and re.match(r"^[0-9.]+$", fields[0]) and fields[-1].isidentifier():
                counts[fields[-1]] = int(fields[3])
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(os.path.dirname(HERE), "build-release", "bin"))
    parser.add_argument("--books", type=int, default=20000)
    parser.add_argument("--keep")
    args = parser.parse_args()
    bindir = os.path.abspath(args.bin)
    books = args.books
    label = "{:,}".format(books)
    with tempfile.TemporaryDirectory(prefix="tessalyn-library-bench-") as temp:
        folder = os.path.abspath(args.keep or temp)
        os.makedirs(folder, exist_ok=True)
        pristine = make_root(bindir, folder, books)
        listed = books + 1  # deviceprep's sample book is listed too
        if shutil.which("valgrind") is None:
            goal("library warm start, %s books, whole process (instructions to the first screen)" % label, "-",
                 "within 400 M", False)
            goal("library cold start, %s books, whole process (instructions to the first screen)" % label, "-",
                 "within 1,000 M", False)
            print("valgrind is not installed: no instruction counts")
        else:
            root = copy_root(pristine, folder, "run")
            cold, cold_whole = callgrind_start(bindir, root, folder)
            warm, warm_whole = callgrind_start(bindir, root, folder)
            print("library of %s books, start to the first painted library screen (callgrind instructions):" % label)
            print("  cold %.1f M (whole process %.1f M), warm %.1f M (whole process %.1f M); %.0f / %.0f a book"
                  % (cold / 1e6, cold_whole / 1e6, warm / 1e6, warm_whole / 1e6, cold / listed, warm / listed))
            goal("library warm start, %s books, whole process (instructions to the first screen)" % label,
                 "%.1f M" % (warm / 1e6), "within 400 M", warm <= WARM_GOAL)
            goal("library cold start, %s books, whole process (instructions to the first screen)" % label,
                 "%.1f M" % (cold / 1e6), "within 1,000 M", cold <= COLD_GOAL)
        if shutil.which("strace") is not None:
            # The same root with the side files taken out tells what a book
            # without one costs, and so what a side file adds.
            traced = copy_root(pristine, folder, "traced")
            bare = copy_root(pristine, folder, "bare")
            books_folder = os.path.join(bare, "eBooks")
            sides = [name for name in os.listdir(books_folder) if name.lower().endswith(".qvr")]
            for name in sides:
                os.remove(os.path.join(books_folder, name))
            names = ("newfstatat", "opens", "openat2", "mmap", "munmap", "read")
            for kind in ("cold", "warm"):
                counts = strace_counts(bindir, traced, folder)
                plain = strace_counts(bindir, bare, folder)
                for c in (counts, plain):
                    # A file opened beneath the root in one call is an openat2.
                    c["opens"] = c.get("openat", 0) + c.get("openat2", 0)
                print("  %s start, system calls a book (strace -c -f, %d books, one in ten with a side file): %s" % (
                    kind, listed, ", ".join("%s %.2f" % (name, counts.get(name, 0) / listed) for name in names)))
                print("    a book without a side file: %s" % ", ".join(
                    "%s %.2f" % (name, plain.get(name, 0) / listed) for name in names))
                if sides:
                    print("    a book with a side file: %s" % ", ".join(
                        "%s %.2f" % (name, plain.get(name, 0) / listed +
                                     (counts.get(name, 0) - plain.get(name, 0)) / len(sides)) for name in names))
        else:
            print("strace is not installed: no system call counts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
