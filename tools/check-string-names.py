#!/usr/bin/env python3
"""Holds the system's code to the names of the program's texts.

Every text a user sees has a name in resources/strings.txt (kStringBack),
and that list yields both the string table, English and French, and the
names. Code that writes a text's identifier as a number (5005) instead
shows whatever text happens to sit there, and no review notices a wrong
label; code that names a text the list lacks does not compile. This check
fails on the first kind: a decimal number, outside comments and quoted
texts, that is the identifier of a listed text in English (or French, the
English identifier plus 1000). The window title's identifier (20000) is left
out: the same round number serves other ends (reading-list commands,
bounds).

It also checks the list itself as the code relies on it: every name has
an English and a French text, and no French identifier is another text's
English one.

Usage: check-string-names.py ROOT
Exit status 0 when nothing is written by number, 1 otherwise.
"""
import argparse
import os
import re
import sys

FOLDERS = ('foundation', 'storage', 'layout', 'script', 'index', 'browser', 'audio', 'elements', 'app',
           'library', 'setup')
FRENCH_OFFSET = 1000
LITERAL = r'"(?:[^"\\]|\\.)*"'
ROW = re.compile(r'^(kString\w+)\s+(\d+)\s+(%s)\s+(%s)\s*$' % (LITERAL, LITERAL))
# Quoted texts and characters, then comments, are blanked before numbers are read.
QUOTED = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
NUMBER = re.compile(r'(?<![\w.])(\d+)(?![\w.])')
# Identifiers at or above this are fixed ones such as the window title.
FIRST_FIXED_ID = 10000


def read_list(path):
    """(rows, problems): the (name, id) of each listed text."""
    rows, problems = [], []
    with open(path, encoding='utf-8') as source:
        for number, line in enumerate(source, 1):
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            match = ROW.match(line)
            if match is None:
                problems.append('%s:%d: not `kStringName ID "English" "French"`' % (path, number))
                continue
            name, ident, english, french = match.groups()
            if english == '""' or french == '""':
                problems.append('%s:%d: %s lacks a text' % (path, number, name))
            rows.append((name, int(ident)))
    english = {ident for _, ident in rows}
    for name, ident in rows:
        if ident + FRENCH_OFFSET in english:
            problems.append('%s: the French text of %s falls on %d, an English identifier'
                            % (path, name, ident + FRENCH_OFFSET))
    return rows, problems


def blank(match):
    """Keeps the line count of what is blanked."""
    return '\n' * match.group(0).count('\n') or ' '


def numbered_texts(path, by_id):
    with open(path, encoding='utf-8', errors='replace') as source:
        text = source.read()
    text = QUOTED.sub(blank, text)
    text = COMMENT.sub(blank, text)
    for number, line in enumerate(text.split('\n'), 1):
        for found in NUMBER.findall(line):
            if int(found) in by_id:
                yield number, int(found), by_id[int(found)]


def main():
    parser = argparse.ArgumentParser(description='Fails on a text of the string table that the code '
                                                 'writes as a number instead of its name.')
    parser.add_argument('root', help='the project folder')
    root = parser.parse_args().root
    rows, problems = read_list(os.path.join(root, 'resources', 'strings.txt'))
    by_id = {}
    for name, ident in rows:
        if ident < FIRST_FIXED_ID:
            by_id[ident] = name
            by_id[ident + FRENCH_OFFSET] = name + ' (French)'
    for folder in FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for filename in sorted(filenames):
                if not filename.endswith(('.h', '.cpp', '.inc')):
                    continue
                path = os.path.join(dirpath, filename)
                for line, ident, name in numbered_texts(path, by_id):
                    problems.append('%s:%d: the text %d written as a number; name it %s'
                                    % (os.path.relpath(path, root), line, ident, name))
    for problem in problems:
        print(problem)
    if problems:
        print('%d problem(s)' % len(problems))
        return 1
    print('%d texts named; none written as a number' % len(rows))
    return 0


if __name__ == '__main__':
    sys.exit(main())
