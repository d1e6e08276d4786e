#!/usr/bin/env python3
"""Turns the list of the program's strings (resources/strings.txt) into the
string table and the names the code uses for its texts, so that the two can
never disagree.

    strings_make.py LIST --out FOLDER

writes, under FOLDER:
  foundation/language/string_ids.h        one `inline constexpr uint32_t
      kStringName = ID;` per line of the list (beside the loader of
      foundation/language, so that every floor can name a text);
  resources/string_table_entries.inc      the table's initializers,
      `{ID, u"English"},` and `{ID + 1000, u"French"},`, sorted by identifier.

A line of the list is `kStringName ID "English" "French"`; `#` starts a
comment line. The texts are C string literals copied as they are.

Errors (a malformed line, a name or an identifier given twice, a French
identifier that is another text's English one, identifiers out of order)
fail with "FILE:LINE: message" and exit status 1, writing nothing.
"""

import argparse
import os
import re
import sys

FRENCH_OFFSET = 1000
LITERAL = r'"(?:[^"\\]|\\["\\nrt])*"'
LINE = re.compile(r'^(kString[A-Z][A-Za-z0-9]*)\s+([0-9]+)\s+(%s)\s+(%s)\s*$' % (LITERAL, LITERAL))
LARGEST_ID = 0xFFFF - FRENCH_OFFSET


class ListError(Exception):
    pass


def read_list(lines):
    """The (name, id, english, french) rows, checked."""
    rows = []
    names = set()
    ids = set()
    lines_of = {}
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.lstrip().startswith('#'):
            continue
        match = LINE.match(line)
        if match is None:
            raise ListError('%d: expected kStringName ID "English" "French"' % number)
        name, ident, english, french = match.groups()
        ident = int(ident)
        if ident < 1 or ident > LARGEST_ID:
            raise ListError('%d: identifier %d out of range 1..%d' % (number, ident, LARGEST_ID))
        if name in names:
            raise ListError('%d: %s is named twice' % (number, name))
        if ident in ids:
            raise ListError('%d: identifier %d is given twice' % (number, ident))
        if rows and ident < rows[-1][1]:
            raise ListError('%d: identifier %d comes after %d' % (number, ident, rows[-1][1]))
        if english == '""' or french == '""':
            raise ListError('%d: %s has an empty text' % (number, name))
        names.add(name)
        ids.add(ident)
        rows.append((name, ident, english, french))
        lines_of[name] = number
    for name, ident, _, _ in rows:
        if ident + FRENCH_OFFSET in ids:
            raise ListError('%d: the French text of %s falls on identifier %d, which is English'
                            % (lines_of[name], name, ident + FRENCH_OFFSET))
    return rows


def shown(text, width=60):
    """A literal shortened for a comment; never ends in a backslash, which
    would join the next line to the comment."""
    if len(text) > width:
        text = text[:width - 4].rstrip('\\') + '..."'
    return text


def names_header(rows, source_name):
    out = ['// Written by resources/strings_make.py from %s; do not edit.' % source_name,
           "// The names of the program's texts: the identifier each one has in the",
           '// string table (English; French under the same identifier plus %d).' % FRENCH_OFFSET,
           '#pragma once', '', '#include <cstdint>', '']
    for name, ident, english, _ in rows:
        out.append('inline constexpr uint32_t %s = %d;  // %s' % (name, ident, shown(english)))
    out.append('')
    return '\n'.join(out)


def table_entries(rows, source_name):
    entries = []
    for _, ident, english, french in rows:
        entries.append((ident, english))
        entries.append((ident + FRENCH_OFFSET, french))
    entries.sort()
    out = ['// Written by resources/strings_make.py from %s; do not edit.' % source_name,
           '// Initializers of the string table, sorted by identifier.']
    out += ['{%d, u%s},' % entry for entry in entries]
    out.append('')
    return '\n'.join(out)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as output:
        output.write(text)


def main():
    parser = argparse.ArgumentParser(description="Writes the string table and its names from the list "
                                                 "of the program's strings.")
    parser.add_argument('list', help='the list of strings')
    parser.add_argument('--out', required=True, help='the folder to write into')
    options = parser.parse_args()
    try:
        with open(options.list, encoding='utf-8') as source:
            lines = source.read().split('\n')
    except OSError as error:
        print('%s: %s' % (options.list, error.strerror), file=sys.stderr)
        return 1
    try:
        rows = read_list(lines)
    except ListError as error:
        print('%s:%s' % (options.list, error), file=sys.stderr)
        return 1
    source_name = 'resources/' + os.path.basename(options.list)
    write(os.path.join(options.out, 'foundation', 'language', 'string_ids.h'), names_header(rows, source_name))
    write(os.path.join(options.out, 'resources', 'string_table_entries.inc'), table_entries(rows, source_name))
    return 0


if __name__ == '__main__':
    sys.exit(main())
