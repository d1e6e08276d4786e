#!/usr/bin/env python3
"""Runs every program of the differential corpus under scriptrun and under
node (after the one-line prelude that defines Response.Write) and compares
what they print, byte for byte, with their exit status. node runs every
program in one process, each in a context of its own (run_in_node.cjs; its
extension keeps it out of the corpus, which is every .js file here).
scriptrun runs a share of the programs per process (--each: each in a fresh
context, the clock set again), so that the sanitizer build's start and
leak check are paid a few times, not once a program. When such a process
does not end cleanly (a crash, a sanitizer's report, a leak), each of its
programs runs again in a process of its own, so that the failing one is
named; the check fails even when none fails alone.
Prints each difference and the closing line "N passed, N failed"; exits 1
when a program differs, a scriptrun process fails or node cannot be run.

Usage: compare_with_node.py --scriptrun PATH --prelude FILE [--node NODE] DIR
"""

import argparse
import base64
import concurrent.futures
import json
import os
import subprocess
import sys


def run(command, stdin=None, timeout=120):
    result = subprocess.run(command, input=stdin, capture_output=True, timeout=timeout,
                            env=dict(os.environ, TZ="UTC"))
    return result.returncode, result.stdout, result.stderr


def run_in_node(args, programs):
    """Each program's (exit status, output, error text) under node, by path."""
    driver = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_in_node.cjs")
    result = subprocess.run([args.node, driver, args.prelude] + programs, capture_output=True,
                            env=dict(os.environ, TZ="UTC"))
    if result.returncode != 0:
        raise OSError("node ended with %d: %s" % (result.returncode,
                                                  result.stderr.decode("utf-8", "replace")))
    runs = {}
    for line in result.stdout.decode("utf-8").splitlines():
        r = json.loads(line)
        runs[r["path"]] = (r["status"], base64.b64decode(r["stdout"]), r["stderr"].encode("utf-8"))
    return runs


def run_each(args, programs):
    """(each program's (exit status, output, error text) by path, the
    failure of the process or None): one scriptrun process runs them all;
    when it fails, each runs again alone."""
    status, out, err = run([args.scriptrun, "--each"] + programs, timeout=600)
    runs = {}
    at = 0
    while status == 0 and at < len(out):
        end = out.find(b"\n", at)
        fields = out[at:end].split(b" ", 3) if end >= 0 else []
        if len(fields) != 4 or fields[0] != b"==":
            break
        size = int(fields[2])
        runs[fields[3].decode("utf-8")] = (int(fields[1]), out[end + 1:end + 1 + size], b"")
        at = end + 1 + size
    if status == 0 and at == len(out) and len(runs) == len(programs):
        return runs, None
    failure = "scriptrun --each over %d programs ended with %d:\n%s" % (
        len(programs), status, err.decode("utf-8", "replace"))
    return {p: run([args.scriptrun, p]) for p in programs}, failure


def compare(node, engine, path):
    if node[:2] == engine[:2]:
        return None
    return ("%s differs\n--- node (exit %d)\n%s%s\n--- scriptrun (exit %d)\n%s%s\n"
            % (os.path.basename(path), node[0], node[1].decode("utf-8", "replace"),
               node[2].decode("utf-8", "replace"), engine[0],
               engine[1].decode("utf-8", "replace"), engine[2].decode("utf-8", "replace")))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--scriptrun", required=True)
    ap.add_argument("--prelude", required=True)
    ap.add_argument("--node", default="node")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("dir")
    args = ap.parse_args()
    not_programs = (os.path.basename(args.prelude),)
    programs = sorted(os.path.join(args.dir, name) for name in os.listdir(args.dir)
                      if name.endswith(".js") and name not in not_programs)
    shares = [programs[i::args.jobs] for i in range(args.jobs) if programs[i::args.jobs]]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs + 1) as pool:
        node_runs = pool.submit(run_in_node, args, programs)
        share_runs = [pool.submit(run_each, args, share) for share in shares]
        try:
            node = node_runs.result()
        except OSError as e:
            print("node cannot be run: %s" % e)
            print("0 passed, %d failed" % len(programs))
            return 1
        engine = {}
        process_failures = []
        for share_run in share_runs:
            runs, failure = share_run.result()
            engine.update(runs)
            if failure is not None:
                process_failures.append(failure)
    differences = [compare(node.get(p, (-1, b"", b"(node gave no result)")), engine[p], p) for p in programs]
    failed = 0
    for difference in differences:
        if difference is not None:
            failed += 1
            sys.stdout.write(difference)
    for failure in process_failures:
        sys.stdout.write(failure)
    print("%d passed, %d failed" % (len(programs) - failed, failed))
    return 1 if failed or process_failures or not programs else 0


if __name__ == "__main__":
    sys.exit(main())
