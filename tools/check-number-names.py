#!/usr/bin/env python3
"""Fails on a bare number where a command, key code, private message or menu
item is meant, in the floors a key press crosses (app/, library/, browser/,
layout/reading/).

Each of those number spaces has one typed declaration: `CommandId` and
`ElementKeyCode` (layout/drawing/command_identifiers.h), `PrivateMessage`
(app/window/private_messages.h) and `MenuItemId`
(app/commands/menu_item_ids.h). A bare 23 is "back" as a command and
"activate" as a key code; a search for the name finds the road, a search
for the number finds everything. The check looks for:

- a number handed to a call that takes a command: ExecuteCommand,
  ElementCommand, DisplayCommand, PostCommand, ExecuteControllerCommand,
  and the main window's Execute(frame, ...);
- a `case` with a number in a switch over a command, a code or a message
  (the switched expression names `command`, `code` or `message`);
- a private message (0x8001-0x8009, 0x8101) posted, sent, compared,
  switched on or declared again as a number, and a menu item (40001-40999)
  compared or switched on as a number (the bars' tables that pair an item
  with its command, icon and text are where they are defined);
- a field or item key code (1035-1039) compared or switched on as a number.

Tables that define the spaces (the files in DEFINING) are left out.

usage: check-number-names.py ROOT
Exit status 0 when nothing is found, 1 otherwise.
"""
import argparse
import os
import re
import sys

FOLDERS = ('app', 'library', 'browser', os.path.join('layout', 'reading'))
DEFINING = {
    os.path.join('layout', 'drawing', 'command_identifiers.h'),
    os.path.join('app', 'window', 'private_messages.h'),
    os.path.join('app', 'commands', 'menu_item_ids.h'),
}

COMMAND_CALL = re.compile(
    r'\b(?:ExecuteCommand|ElementCommand|DisplayCommand|PostCommand|ExecuteControllerCommand)\(\s*-?\d+\s*[,)]'
    r'|\bExecute\(\s*\w+\s*,\s*\d+\s*\)')
SWITCH = re.compile(r'\bswitch\s*\((.*)\)\s*\{')
SPACE_NAME = re.compile(r'command|code|message|msg', re.IGNORECASE)
NUMERIC_CASE = re.compile(r'\bcase\s+(?:0x[0-9A-Fa-f]+|\d+)\s*:')
PRIVATE_MESSAGE = re.compile(
    r'(?:\bcase\s+|[!=]=\s*|Message\w*\([^,]*,\s*|\bk\w*Message\w*\s*=\s*)0x8(?:00[1-9]|101)\b')
MENU_ITEM_USE = re.compile(r'(?:\bcase\s+|[!=]=\s*)4\d{4}\b')
FIELD_CODE_USE = re.compile(r'(?:\bcase\s+|[!=]=\s*)10(?:3[5-9])\b')


def strip_comment(line):
    # Line comments only: the tree's block comments hold no code.
    quote = False
    for i, c in enumerate(line):
        if c == '"':
            quote = not quote
        elif not quote and line.startswith('//', i):
            return line[:i]
    return line


def check_file(path, shown):
    findings = []
    depth = 0
    # The brace depths at which a switch over a command space is open.
    open_switches = []
    with open(path, encoding='utf-8', errors='replace') as f:
        for number, raw in enumerate(f, 1):
            line = strip_comment(raw)
            where = '%s:%d: ' % (shown, number)
            match = SWITCH.search(line)
            if match and SPACE_NAME.search(match.group(1)):
                open_switches.append(depth + line[:match.end()].count('{') - line[:match.end()].count('}'))
            if open_switches and NUMERIC_CASE.search(line):
                findings.append(where + 'a numbered case in a switch over a command, code or message: ' + raw.strip())
            for pattern, what in ((COMMAND_CALL, 'a command given as a number'),
                                  (PRIVATE_MESSAGE, 'a private message written as a number'),
                                  (MENU_ITEM_USE, 'a menu item written as a number'),
                                  (FIELD_CODE_USE, 'a key code written as a number')):
                if pattern.search(line):
                    findings.append(where + what + ': ' + raw.strip())
            depth += line.count('{') - line.count('}')
            while open_switches and depth < open_switches[-1]:
                open_switches.pop()
    return findings


def main(argv):
    parser = argparse.ArgumentParser(
        prog='check-number-names.py',
        description='Fails on a bare number where a command, key code, private message or menu item is '
                    'meant, in app/, library/, browser/ and layout/reading/.')
    parser.add_argument('root', help='the project folder')
    root = parser.parse_args(argv[1:]).root
    findings = []
    for top in FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                shown = os.path.relpath(path, root)
                if shown in DEFINING:
                    continue
                findings.extend(check_file(path, shown))
    for finding in findings:
        print(finding)
    if findings:
        print('%d bare numbers where a named command, key code, private message or menu item is meant'
              % len(findings))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
