#!/usr/bin/env python3
# close-with-message-run: the bench run of closing the reader while the
# message of a damaged file is up. Each case prepares a device root with
# deviceprep, damages one file (the sample book, its side file, or an HTML
# page) with a seeded mix of byte flips, overwritten numbers and
# truncation, runs the reader headless on it (open, turn a page, close),
# and counts the runs that did not end with status 0 and a clean
# sanitizer report. The close is one of: the input file's quit (WM_CLOSE
# to every window of the process), Escape first and then quit, or a second
# start with /quit while the message is up.
#
#   close-with-message-run.py --program build/bin/tessalyn \
#       --deviceprep build/bin/deviceprep [--kind book|side|html]
#       [--close quit|escape|second] [--count N] [--jobs J] [--seed S]
#       [--keep FOLDER]
#
# A failing case keeps its root and output under --keep (default
# /tmp/close-with-message) and is named with its seed, so it can be run
# again alone (--count 1 --seed S).
import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SUPPRESSIONS = os.path.join(os.path.dirname(HERE), "tests", "lsan_suppressions.txt")
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehavior")


def damage(data, rng):
    data = bytearray(data)
    if not data:
        return bytes(data)
    how = rng.randrange(4)
    if how == 0:  # a few flipped bytes, mostly in the heads
        for _ in range(rng.randint(1, 12)):
            limit = min(len(data), 400) if rng.random() < 0.7 else len(data)
            data[rng.randrange(limit)] ^= 1 << rng.randrange(8)
    elif how == 1:  # a 16- or 32-bit number overwritten with an extreme
        for _ in range(rng.randint(1, 4)):
            at = rng.randrange(min(len(data), 256))
            value = rng.choice([b"\xff\xff\xff\xff", b"\x7f\xff\xff\xff", b"\x00\x00\x00\x00", b"\x80\x00", b"\xff\xfe"])
            data[at:at + len(value)] = value
    elif how == 2:  # cut short
        del data[rng.randrange(len(data)):]
    else:  # a run of random bytes anywhere
        at = rng.randrange(len(data))
        length = rng.randint(1, 64)
        data[at:at + length] = bytes(rng.randrange(256) for _ in range(length))
    return bytes(data)


# Pages whose opening shows a message: a frame that is missing, a frame
# that is a damaged book.
BAD_HTML = [
    '<html><frameset rows="50%,50%"><frame src="nothere.html"><frame src="bad.corv"></frameset></html>',
    '<html><frameset cols="30%,*"><frame src="bad.corv"><frame src="missing.txt"></frameset></html>',
]


def environment(root, input_file):
    env = {k: v for k, v in os.environ.items() if not k.startswith("TESSALYN_")}
    env.update({
        "TESSALYN_DEVICE_ROOT": root,
        "TESSALYN_BACKEND": "headless",
        "TESSALYN_FONTS": "builtin",
        "TESSALYN_INPUT": input_file,
        "LSAN_OPTIONS": "suppressions=" + SUPPRESSIONS,
        "ASAN_OPTIONS": "detect_leaks=1",
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
    })
    return env


def run(program, root, input_text, arguments, name, timeout=60):
    input_file = os.path.join(root, "..", name + ".input")
    with open(input_file, "w") as f:
        f.write(input_text)
    return subprocess.Popen([program] + arguments, env=environment(root, input_file), stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT)


def finished(process, timeout):
    try:
        out, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        out, _ = process.communicate()
        return -9, out.decode(errors="replace") + "\n[timed out]"
    return process.returncode, out.decode(errors="replace")


def prepare(args, rng, folder):
    root = os.path.join(folder, "root")
    subprocess.run([args.deviceprep, root], check=True, stdout=subprocess.DEVNULL)
    book = "\\eBooks\\sample.corv"
    if args.kind == "book":
        path = os.path.join(root, "eBooks", "sample.corv")
        with open(path, "rb") as f:
            good = f.read()
        with open(path, "wb") as f:
            f.write(damage(good, rng))
    elif args.kind == "side":
        # A first run leaves the good side file with a later page.
        first = run(args.program, root, "wait 100\nkey next\nkey next\nwait 100\nquit\n", [book], "first")
        code, out = finished(first, 60)
        if code != 0:
            return None, None, "the good run failed: %d\n%s" % (code, out)
        path = os.path.join(root, "eBooks", "sample.qvr")
        with open(path, "rb") as f:
            good = f.read()
        with open(path, "wb") as f:
            f.write(damage(good, rng))
    else:
        book = "\\My Documents\\page.html"
        html = rng.choice(BAD_HTML)
        with open(os.path.join(root, "My Documents", "page.html"), "wb") as f:
            f.write(damage(html.encode(), rng) if rng.random() < 0.3 else html.encode())
        with open(os.path.join(root, "eBooks", "sample.corv"), "rb") as f:
            good = f.read()
        with open(os.path.join(root, "My Documents", "bad.corv"), "wb") as f:
            f.write(damage(good, rng))
    return root, book, None


def one_case(args, seed):
    rng = random.Random(seed)
    folder = tempfile.mkdtemp(prefix="close-%s-%s-%d-" % (args.kind, args.close, seed))
    try:
        root, book, problem = prepare(args, rng, folder)
        if problem is not None:
            return seed, False, problem, folder
        if args.close == "quit":
            text = "wait 200\nkey next\nwait 100\nquit\n"
        elif args.close == "escape":
            text = "wait 200\nkey escape\nwait 50\nkey next\nwait 100\nquit\n"
        else:
            text = "wait 200\nkey next\nwait 20000\nquit\n"
        reader = run(args.program, root, text, [book], "reader")
        outputs = []
        codes = []
        if args.close == "second":
            time.sleep(1.0 + rng.random())
            second = run(args.program, root, "wait 100\nquit\n", ["/quit"], "second")
            code, out = finished(second, 60)
            codes.append(code)
            outputs.append(out)
        code, out = finished(reader, 60)
        codes.insert(0, code)
        outputs.insert(0, out)
        text = "\n----\n".join(outputs)
        ok = all(c == 0 for c in codes) and not any(mark in text for mark in SANITIZER_MARKS)
        return seed, ok, "exit %s\n%s" % (codes, text), folder
    except subprocess.CalledProcessError as error:
        return seed, False, str(error), folder


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--deviceprep", required=True)
    parser.add_argument("--kind", choices=["book", "side", "html"], default="book")
    parser.add_argument("--close", choices=["quit", "escape", "second"], default="quit")
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", default="/tmp/close-with-message")
    args = parser.parse_args()
    os.makedirs(args.keep, exist_ok=True)
    failed = []
    started = time.time()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        cases = [pool.submit(one_case, args, args.seed + i) for i in range(args.count)]
        for future in concurrent.futures.as_completed(cases):
            seed, ok, report, folder = future.result()
            if ok:
                shutil.rmtree(folder, ignore_errors=True)
                continue
            failed.append(seed)
            kept = os.path.join(args.keep, "%s-%s-%d" % (args.kind, args.close, seed))
            shutil.rmtree(kept, ignore_errors=True)
            shutil.move(folder, kept)
            with open(os.path.join(kept, "report.txt"), "w") as f:
                f.write(report)
            print("seed %d failed: %s" % (seed, kept), file=sys.stderr)
    print("%s, close by %s: %d cases, %d failed (%.0f s)%s" %
          (args.kind, args.close, args.count, len(failed), time.time() - started,
           (", seeds " + " ".join(map(str, sorted(failed)))) if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
