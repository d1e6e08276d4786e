#!/usr/bin/env python3
"""The files-alone check's own test: in a small tree whose test batch holds a
test file that uses a helper without including its header (an earlier file
of the batch includes it, so the batch compiles), and whose library batch
holds a library source that does the same, the check must name those files,
and a test header that does the same, and no other; with the includes
mended it must pass. Each misses what the file checked just before it in
the same compiler process included, so a check that let one file's headers
reach the next would pass it.

usage: files_alone_check_test.py CHECK_SCRIPT CXX_COMPILER
"""
import json
import os
import subprocess
import sys
import tempfile

HELPER = '#pragma once\ninline int Helper() { return 1; }\n'
INCLUDES = '#include "tests/demo/helper.h"\n'

# (file, text with the fault, text mended); the batch's order is this one.
FILES = [
    ('first_test.cpp', INCLUDES + 'int first = Helper();\n', None),
    ('a_includes_test.cpp', INCLUDES + 'int a = Helper();\n', None),
    ('forgets_test.cpp', 'int forgets = Helper();\n', INCLUDES + 'int forgets = Helper();\n'),
    ('includes_test.cpp', INCLUDES + 'int includes = Helper();\n', None),
]
# A library's batch (the libraries batch in the sanitizer and release builds).
LIBRARY_FILES = [
    ('first.cpp', INCLUDES + 'int first_library = Helper();\n', None),
    ('forgets.cpp', 'int forgets_library = Helper();\n', INCLUDES + 'int forgets_library = Helper();\n'),
]
HEADERS = [
    ('helper.h', HELPER, None),
    ('uses_helper.h', '#pragma once\ninline int Twice() { return 2 * Helper(); }\n',
     '#pragma once\n' + INCLUDES + 'inline int Twice() { return 2 * Helper(); }\n'),
]
FAULTY = {'forgets_test.cpp', 'uses_helper.h', 'forgets.cpp'}


def write_tree(root, compiler, mended):
    source = os.path.join(root, 'src')
    build = os.path.join(root, 'build')
    entries = []
    for target, folder, files in (('tests/CMakeFiles/demo.dir', os.path.join(source, 'tests', 'demo'), FILES + HEADERS),
                                  ('lib/CMakeFiles/demo_lib.dir', os.path.join(source, 'lib'), LIBRARY_FILES)):
        os.makedirs(folder, exist_ok=True)
        for name, faulty, fixed in files:
            with open(os.path.join(folder, name), 'w', encoding='utf-8') as out:
                out.write(fixed if mended and fixed else faulty)
        unity_dir = os.path.join(build, target, 'Unity')
        os.makedirs(unity_dir, exist_ok=True)
        unity = os.path.join(unity_dir, 'unity_0_cxx.cxx')
        with open(unity, 'w', encoding='utf-8') as out:
            for name, _, _ in files:
                if name.endswith('.cpp'):
                    out.write('/* generated */\n#include "%s"\n\n' % os.path.join(folder, name))
        command = '%s -std=c++20 -Wall -I%s -o %s/Unity/unity_0_cxx.cxx.o -c %s' % (
            compiler, source, target, unity)
        entries.append({'directory': build, 'command': command, 'file': unity})
    with open(os.path.join(build, 'compile_commands.json'), 'w', encoding='utf-8') as out:
        json.dump(entries, out)
    return build


def run_check(check, build):
    return subprocess.run([sys.executable, check, build, '0', '1'], capture_output=True, text=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    check, compiler = sys.argv[1], sys.argv[2]
    problems = []
    with tempfile.TemporaryDirectory() as root:
        build = write_tree(root, compiler, mended=False)
        # The batches themselves compile: only a file by itself shows the fault.
        for batch in json.load(open(os.path.join(build, 'compile_commands.json'), encoding='utf-8')):
            compiled = subprocess.run(batch['command'].split(), cwd=build, capture_output=True, text=True)
            if compiled.returncode != 0:
                problems.append('the planted batch does not compile:\n' + compiled.stderr)
        result = run_check(check, build)
        named = {line.rsplit('/', 1)[-1] for line in result.stdout.splitlines()
                 if line.startswith('does not compile by itself:')}
        if result.returncode != 1 or named != FAULTY:
            problems.append('planted faults: exit %d, named %s, expected exit 1 naming %s\n%s%s' % (
                result.returncode, sorted(named), sorted(FAULTY), result.stdout, result.stderr))
        write_tree(root, compiler, mended=True)
        result = run_check(check, build)
        if result.returncode != 0:
            problems.append('mended tree: exit %d\n%s%s' % (result.returncode, result.stdout, result.stderr))
    for problem in problems:
        print(problem)
    print('files-alone check: %s' % ('FAILED' if problems else 'catches the planted files'))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
