#!/usr/bin/env python3
"""Fails on a comment that names a source file which does not exist.

Comments that point a reader to another file ("the rest is in
page_previous.cpp") go stale when the file is renamed or merged away, and a
newcomer then looks for what is not there. Every name of a C++, Python,
shell or CMake file in a `//` comment of the project's C++ files must be a
file of the tree (a bare name anywhere in it, a path by its tail), a file
the build generates (under GENERATED), or a system header.

usage: check-comment-files.py ROOT GENERATED
Exit status 0 when every named file exists, 1 otherwise.
"""
import os
import re
import sys

NAMED_FILE = re.compile(r'(?<![\w./-])((?:[\w-]+/)*[\w-]+\.(?:cpp|h|py|sh|cmake))\b')
SKIPPED_FOLDERS = {'.git', 'fuzz'}


USAGE = 'usage: check-comment-files.py ROOT GENERATED'


def walk_files(root):
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith('build')]
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), root)


def known_names(root, generated):
    paths = set(walk_files(root))
    outside = set()
    for folder in (generated, '/usr/include'):
        for _, _, found in os.walk(folder):
            outside.update(found)
    return paths, {os.path.basename(p) for p in paths}, outside


def exists(name, paths, names, outside):
    if os.path.basename(name) in outside:
        return True
    if '/' not in name:
        return name in names
    return name in paths or any(p.endswith('/' + name) for p in paths)


def main():
    argv = sys.argv
    if len(argv) == 2 and argv[1] in ('--help', '-h'):
        print(USAGE)
        print(__doc__.strip())
        return 0
    if len(argv) != 3 or any(arg.startswith('-') for arg in argv[1:]):
        print(USAGE, file=sys.stderr)
        return 2
    root, generated = sys.argv[1], sys.argv[2]
    paths, names, outside = known_names(root, generated)
    missing = []
    for path in sorted(paths):
        if not path.endswith(('.cpp', '.h')):
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
            for number, line in enumerate(source, 1):
                start = line.find('//')
                if start < 0:
                    continue
                for match in NAMED_FILE.finditer(line[start:]):
                    if not exists(match.group(1), paths, names, outside):
                        missing.append(f'{path}:{number}: names {match.group(1)}, which does not exist')
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
