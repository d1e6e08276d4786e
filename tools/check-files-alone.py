#!/usr/bin/env python3
"""Compiles each test file and test header by itself (syntax only).

The sanitizer build compiles the tests in batches (a unity build): a file
that forgets an include still compiles there when an earlier file of its
batch included the header, and then fails in a build configured by hand,
which compiles file by file. This check finds such a file without building
the tests twice: for every batch in the build's compile_commands.json it
takes the batch's own compiler command, and runs it with -fsyntax-only on
each file the batch includes after its first; each test header is checked the same way
with the flags of the first batch. Generated files and files already
compiled alone are left out.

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
        if '/tests/CMakeFiles/' not in unity or '/Unity/' not in unity:
            continue
        flags = batch_flags(entry['command'])
        sources = files_of_batch(unity)
        if first_flags is None and sources:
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
    failed = []
    for source, flags in mine:
        result = subprocess.run(flags + ['-fsyntax-only', source], cwd=build, capture_output=True, text=True)
        if result.returncode != 0:
            failed.append(source)
            sys.stderr.write(result.stderr)
    print(f'{len(mine) - len(failed)} of {len(mine)} files compile by themselves')
    for source in failed:
        print('does not compile by itself:', source)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
