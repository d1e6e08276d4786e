#!/usr/bin/env python3
"""Fails when the README's map of the tree leaves a folder out.

The README's Layout section is where a newcomer looks for a type: a map
with a hole sends them searching the tree instead. Its first fenced block
lists the top folders (a line that starts with `name/`) and, indented under
each, the folders inside it (`  name/`). Every top folder of the tree that
holds tracked files must be there, and so must every folder that holds
source files inside a library's folder (the libraries' folders are those
whose subfolders hold .cpp or .h files). A folder the map names that is
not in the tree is an error too.

usage: check-readme-layout.py ROOT
Exit status 0 when the map and the tree agree, 1 otherwise.
"""
import os
import re
import subprocess
import sys

TOP = re.compile(r'^([\w.-]+)/')
SUB = re.compile(r'^  ([\w.-]+)/')
SOURCE_SUFFIXES = ('.cpp', '.h')


USAGE = 'usage: check-readme-layout.py ROOT'


def layout_block(readme):
    with open(readme, encoding='utf-8') as text:
        lines = text.read().split('\n')
    start = lines.index('## Layout')
    opened = next(i for i in range(start, len(lines)) if lines[i].startswith('```'))
    closed = next(i for i in range(opened + 1, len(lines)) if lines[i].startswith('```'))
    return lines[opened + 1:closed]


def mapped_folders(block):
    """{top: set of sub-folders}; a line may name more than one (`a/ b/`)."""
    mapped = {}
    top = None
    for line in block:
        match = TOP.match(line)
        if match:
            top = match.group(1)
            mapped.setdefault(top, set())
            continue
        if top and SUB.match(line):
            for word in line.strip().split():
                if not word.endswith('/'):
                    break
                mapped[top].add(word.rstrip('/').split('/')[0])
    return mapped


def tracked_files(root):
    listing = subprocess.run(['git', 'ls-files'], cwd=root, capture_output=True, text=True, check=True)
    return [line for line in listing.stdout.split('\n') if line]


def main():
    argv = sys.argv
    if len(argv) == 2 and argv[1] in ('--help', '-h'):
        print(USAGE)
        print(__doc__.strip())
        return 0
    if len(argv) != 2 or any(arg.startswith('-') for arg in argv[1:]):
        print(USAGE, file=sys.stderr)
        return 2
    root = sys.argv[1]
    mapped = mapped_folders(layout_block(os.path.join(root, 'README.md')))
    tops = {}
    for path in tracked_files(root):
        parts = path.split('/')
        if len(parts) < 2 or parts[0].startswith('.'):
            continue
        subs = tops.setdefault(parts[0], set())
        if len(parts) > 2 and path.endswith(SOURCE_SUFFIXES):
            subs.add(parts[1])
    errors = []
    for top in sorted(tops):
        if top not in mapped:
            errors.append(f'{top}/ is not in the README\'s Layout')
            continue
        library = tops[top] and top not in ('tests', 'fuzz', 'bench', 'tools', 'plugins', 'resources')
        if library:
            for sub in sorted(tops[top] - mapped[top]):
                errors.append(f'{top}/{sub}/ is not in the README\'s Layout')
    for top in sorted(mapped):
        if top not in tops:
            errors.append(f'the README\'s Layout names {top}/, which is not in the tree')
            continue
        for sub in sorted(mapped[top]):
            if not os.path.isdir(os.path.join(root, top, sub)):
                errors.append(f'the README\'s Layout names {top}/{sub}/, which is not in the tree')
    for line in errors:
        print(line)
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
