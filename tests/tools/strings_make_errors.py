#!/usr/bin/env python3
"""Feeds the string list's generator one faulty list per case and checks
that it fails with status 1, names the file and line of the fault, and
writes nothing; then that a good list yields the names and both languages'
entries, and that the menus' compiler takes a soft key's text by name from
the list and refuses a name the list lacks.

    strings_make_errors.py STRINGS_MAKE GEN_DIALOG_RESOURCES WORK
"""
import os
import shutil
import subprocess
import sys

CASES = [
    ('a French text missing', 'kStringBack 5005 "Back"\n', 1),
    ('an empty text', '# a comment\nkStringBack 5005 "Back" ""\n', 2),
    ('a name without the prefix', 'Back 5005 "Back" "Retour"\n', 1),
    ('a name given twice', 'kStringBack 5005 "Back" "Retour"\nkStringBack 5006 "Beam" "Transmettre"\n', 2),
    ('an identifier given twice', 'kStringBack 5005 "Back" "Retour"\nkStringBeam 5005 "Beam" "Transmettre"\n', 2),
    ('identifiers out of order', 'kStringBeam 5006 "Beam" "Transmettre"\nkStringBack 5005 "Back" "Retour"\n', 2),
    ('a French text on an English identifier',
     'kStringBack 5005 "Back" "Retour"\nkStringOther 6005 "Other" "Autre"\n', 1),
    ('an unterminated text', 'kStringBack 5005 "Back "Retour"\n', 1),
    ('an identifier out of range', 'kStringBack 65000 "Back" "Retour"\n', 1),
]
GOOD = ('# The list.\n'
        'kStringBack 5005 "Back" "Retour"\n'
        'kStringQuoted 5006 "Say \\"hi\\"" "Dis \\"salut\\""\n'
        'kStringWindowTitle 20000 "Reader" "Lecteur"\n')
MENUS = 'MENU 3\n ITEM 1 "a"\nEND\nSOFTKEYS 3 MENU 3\n KEY NONE 1 4 0x18 %s 0\nEND\n'


def make(generator, work, name, text):
    source = os.path.join(work, name + '.txt')
    out = os.path.join(work, name)
    with open(source, 'w', encoding='utf-8') as f:
        f.write(text)
    done = subprocess.run([sys.executable, generator, source, '--out', out], capture_output=True, text=True)
    return done, source, out


def compile_menus(generator, work, name, text, strings):
    source = os.path.join(work, name + '.txt')
    output = os.path.join(work, name + '.cpp')
    with open(source, 'w', encoding='utf-8') as f:
        f.write(text)
    done = subprocess.run([sys.executable, generator, source, output, '--function', 'Table', '--strings', strings],
                          capture_output=True, text=True)
    return done, source, output


def main():
    if len(sys.argv) != 4:
        print('usage: strings_make_errors.py STRINGS_MAKE GEN_DIALOG_RESOURCES WORK', file=sys.stderr)
        return 2
    generator, menus, work = sys.argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []
    for index, (what, text, line) in enumerate(CASES):
        done, source, out = make(generator, work, 'case%d' % index, text)
        expected = '%s:%d:' % (source, line)
        if done.returncode != 1 or not done.stderr.startswith(expected) or os.path.exists(out):
            failures.append('%s: exit %d, stderr %r (expected %r)' % (what, done.returncode, done.stderr, expected))
    done, good, out = make(generator, work, 'good', GOOD)
    try:
        with open(os.path.join(out, 'foundation', 'language', 'string_ids.h'), encoding='utf-8') as f:
            names = f.read()
        with open(os.path.join(out, 'resources', 'string_table_entries.inc'), encoding='utf-8') as f:
            entries = [line for line in f.read().split('\n') if line.startswith('{')]
    except OSError as error:
        names, entries = '', []
        failures.append('the good list: exit %d, %s %s' % (done.returncode, done.stderr, error))
    for name in ('kStringBack = 5005;', 'kStringQuoted = 5006;', 'kStringWindowTitle = 20000;'):
        if 'inline constexpr uint32_t ' + name not in names:
            failures.append('the good list: no %r among the names' % name)
    expected = ['{5005, u"Back"},', '{5006, u"Say \\"hi\\""},', '{6005, u"Retour"},', '{6006, u"Dis \\"salut\\""},',
                '{20000, u"Reader"},', '{21000, u"Lecteur"},']
    if entries != expected:
        failures.append('the good list: entries %r, expected %r' % (entries, expected))
    done, _, output = compile_menus(menus, work, 'named', MENUS % 'kStringBack', good)
    if done.returncode != 0 or not os.path.exists(output):
        failures.append('a soft key named kStringBack: exit %d, %s' % (done.returncode, done.stderr))
    done, source, output = compile_menus(menus, work, 'unknown', MENUS % 'kStringNoSuchText', good)
    if done.returncode != 1 or not done.stderr.startswith(source + ':5:') or os.path.exists(output):
        failures.append('a soft key naming no text: exit %d, stderr %r' % (done.returncode, done.stderr))
    for failure in failures:
        print('FAILED: ' + failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
