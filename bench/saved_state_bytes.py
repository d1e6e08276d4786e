#!/usr/bin/env python3
"""Whole-program check of what a save late in a big book writes: two builds
of the reader (say, the main line's and a changed one) open the same book
of about 20 MB made by bookmake from make_prose.py's prose, page forwards
PAGES times with the page-down key, add a bookmark from the reading menu
and quit (the close saves the reading position). The book's side file of
each run is then compared byte for byte; the script says whether they are
the same and, when they differ, where. Each run's wall time is printed
beside it.

Runs headless with the built-in fonts (their metrics do not depend on the
machine), each build in a fresh copy of a root made by deviceprep.

    saved_state_bytes.py --before DIR --after DIR [--pages N] [--megabytes N] [--keep DIR]

DIR is a build's bin folder (tessalyn, deviceprep and bookmake).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_prose  # noqa: E402

BOOK = "big.corv"
SIDE_FILE = "big.qvr"
# The reading menu's soft key, then "Add bookmark" in its menu.
READING_MENU = "tap 75 307\n"
ADD_BOOKMARK = "tap 50 187\n"


def make_book(folder, bindir, megabytes):
    source = os.path.join(folder, "big.html")
    with open(source, "wb") as f:
        f.write(make_prose.prose_html(megabytes * 1024 * 1024))
    book = os.path.join(folder, BOOK)
    subprocess.run([os.path.join(bindir, "bookmake"), source, book], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return book


def run(bindir, book, folder, name, pages):
    root = os.path.join(folder, name)
    shutil.rmtree(root, ignore_errors=True)
    subprocess.run([os.path.join(bindir, "deviceprep"), root], check=True, stdout=subprocess.DEVNULL)
    shutil.copy(book, os.path.join(root, "eBooks"))
    script = os.path.join(folder, name + ".input")
    with open(script, "w") as f:
        f.write("wait 300\n" + "key next\n" * pages + "wait 300\n" + READING_MENU + "wait 300\n" + ADD_BOOKMARK +
                "wait 300\nquit\n")
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.update({"TESSALYN_DEVICE_ROOT": root, "TESSALYN_BACKEND": "headless", "TESSALYN_FONTS": "builtin",
                "TESSALYN_INPUT": script, "SDL_AUDIODRIVER": "dummy"})
    begin = time.monotonic()
    done = subprocess.run([os.path.join(bindir, "tessalyn"), "\\eBooks\\" + BOOK], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=3600)
    seconds = time.monotonic() - begin
    if done.returncode != 0:
        sys.exit("%s: the reader ended with %d:\n%s" % (name, done.returncode, done.stdout.decode(errors="replace")))
    with open(os.path.join(root, "eBooks", SIDE_FILE), "rb") as f:
        return f.read(), seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--before", required=True)
    parser.add_argument("--after", required=True)
    parser.add_argument("--pages", type=int, default=5000)
    parser.add_argument("--megabytes", type=int, default=20)
    parser.add_argument("--keep")
    args = parser.parse_args()
    folder = args.keep or tempfile.mkdtemp(prefix="saved_state_bytes_")
    os.makedirs(folder, exist_ok=True)
    book = make_book(folder, args.before, args.megabytes)
    before, before_seconds = run(args.before, book, folder, "before", args.pages)
    after, after_seconds = run(args.after, book, folder, "after", args.pages)
    print("side file after %d pages and a bookmark: before %d bytes (run %.1f s), after %d bytes (run %.1f s)"
          % (args.pages, len(before), before_seconds, len(after), after_seconds))
    if before == after:
        print("the same bytes")
        return 0
    first = next((i for i in range(min(len(before), len(after))) if before[i] != after[i]),
                 min(len(before), len(after)))
    print("DIFFERENT: first differing byte at offset %d" % first)
    return 1


if __name__ == "__main__":
    sys.exit(main())
