#!/usr/bin/env python3
"""Compiles each batched source file and each test header by itself (syntax only).

The sanitizer build compiles the tests and most libraries in batches (a
unity build), and CI's release build compiles the libraries so too: a file
that forgets an include still compiles there when an earlier file of its
batch included the header, and then fails in a build configured by hand,
which compiles file by file. This check finds such a file without compiling
everything twice: for every batch in the build's compile_commands.json (a
test executable's or a library's) it takes the batch's own compiler command,
and runs it with -fsyntax-only on each file the batch includes after its
first; each test header is checked the same way with the flags of the first
test batch. Generated files and files the build compiles alone are left
out: the build itself shows their missing includes.

Each file is still a translation unit of its own, but clang's front end
(clang -cc1, its command taken from the driver's -### for the batch's
flags) checks a group of them in one process: it reads each input afresh,
with a new preprocessor and a new AST, so a header read for one file is not
there for the next. The driver would start a front end per file, and
starting clang costs about as much as checking a test file with the
precompiled header. When a group fails, each of its files is checked again
alone through the driver, so that the files that fail are named.

usage: check-files-alone.py BUILD_DIR SHARD SHARDS
Checks the SHARD-th of SHARDS equal shares of the files (0-based), so that
ctest runs the shares side by side. Exit status 0 when every file compiles.
"""
import json
import os
import re
import shlex
import subprocess
import sys

UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"')


USAGE = 'usage: check-files-alone.py BUILD_DIR SHARD SHARDS'


def batch_flags(command):
    """The batch's compiler command without its output and input."""
    words = shlex.split(command)
    flags = []
    skip = False
    for word in words:
        if skip:
            skip = False
            continue
        if word in ('-o', '-c'):
            skip = True
            continue
        if word.startswith('-o') and len(word) > 2:
            continue
        flags.append(word)
    return flags


# Files per front-end process: a failing group is checked again file by
# file, so a group stays small.
GROUP_SIZE = 24


def front_end_command(flags, source, build):
    """The front end's (clang -cc1) command for a syntax check with these
    driver flags, without its input file, or None when the driver gives no
    single front-end command (then every file goes through the driver)."""
    result = subprocess.run(flags + ['-fsyntax-only', '-###', source], cwd=build, capture_output=True,
                            text=True)
    lines = [line for line in result.stderr.splitlines() if line.startswith(' "')]
    if result.returncode != 0 or len(lines) != 1:
        return None
    words = shlex.split(lines[0])
    if '-cc1' not in words or words[-1] != source:
        return None
    return words[:-1]


def files_of_batch(path):
    with open(path, encoding='utf-8') as batch:
        return [m.group(1) for m in map(UNITY_INCLUDE.match, batch) if m]


def main():
    argv = sys.argv
    if len(argv) == 2 and argv[1] in ('--help', '-h'):
        print(USAGE)
        print(__doc__.strip())
        return 0
    if len(argv) != 4 or any(arg.startswith('-') for arg in argv[1:]):
        print(USAGE, file=sys.stderr)
        return 2
    build, shard, shards = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as db:
        entries = json.load(db)
    source_dir = None
    jobs = []  # (file, flags)
    first_flags = None
    for entry in entries:
        unity = entry['file']
        if '/Unity/' not in unity:
            continue
        flags = batch_flags(entry['command'])
        sources = files_of_batch(unity)
        if first_flags is None and sources and '/tests/CMakeFiles/' in unity:
            first_flags = flags
            source_dir = sources[0].split('/tests/', 1)[0]
        # The first file of a batch is compiled with nothing before it.
        for source in sources[1:]:
            jobs.append((source, flags))
    if first_flags is None:
        print('no batched test files in', build, '(configure with TESSALYN_UNITY=ON)', file=sys.stderr)
        return 2
    header_flags = first_flags + ['-x', 'c++', '-Wno-pragma-once-outside-header']
    for folder, _, names in os.walk(os.path.join(source_dir, 'tests')):
        for name in sorted(names):
            if name.endswith('.h'):
                jobs.append((os.path.join(folder, name), header_flags))
    jobs.sort(key=lambda job: job[0])
    mine = jobs[shard::shards]
    groups = {}  # the files of each set of flags, in order
    for source, flags in mine:
        groups.setdefault(tuple(flags), []).append(source)
    failed = []
    for flags, sources in groups.items():
        front_end = front_end_command(list(flags), sources[0], build)
        for start in range(0, len(sources), GROUP_SIZE):
            group = sources[start:start + GROUP_SIZE]
            if front_end is not None:
                result = subprocess.run(front_end + group, cwd=build, capture_output=True, text=True)
                if result.returncode == 0:
                    continue
            for source in group:
                result = subprocess.run(list(flags) + ['-fsyntax-only', source], cwd=build,
                                        capture_output=True, text=True)
                if result.returncode != 0:
                    failed.append(source)
                    sys.stderr.write(result.stderr)
    print(f'{len(mine) - len(failed)} of {len(mine)} files compile by themselves')
    for source in failed:
        print('does not compile by itself:', source)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
