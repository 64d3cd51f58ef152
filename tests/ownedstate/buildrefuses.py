#!/usr/bin/env python3
"""Builds each case of the stray-write file and holds the compiler's answer.

  buildrefuses.py CMAKE BUILD_DIR SOURCE CASE...

The case Reads must build. Every other case must fail with a compiler error on the
lines of its own block in SOURCE (#elif KORVALL_CASE_<name> up to the next #elif or
#endif): an error anywhere else (a header, another case, a missing file) is no refusal
of the write. Exits 1 and says which case did not hold.
"""
import re
import subprocess
import sys


def blocks(source):
    """case name -> (first line, last line) of its block, 1-based."""
    found = {}
    name, start = None, 0
    with open(source, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for number, line in enumerate(lines, 1):
        m = re.match(r'#(?:el)?if KORVALL_CASE_(\w+)', line)
        if m or line.startswith('#endif'):
            if name:
                found[name] = (start, number - 1)
            name, start = (m.group(1), number + 1) if m else (None, 0)
    return found


def main(argv):
    cmake, build, source, cases = argv[1], argv[2], argv[3], argv[4:]
    spans = blocks(source)
    problems = []
    for case in cases:
        run = subprocess.run([cmake, '--build', build, '--target', 'ownedstate_' + case],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        out = run.stdout
        if case == 'Reads':
            if run.returncode != 0:
                problems.append('%s: does not build:\n%s' % (case, out[-3000:]))
            continue
        first, last = spans.get(case, (0, -1))
        # The error itself, or where the case's line led to it: a template's "required
        # from here", a macro's "in expansion of".
        errors = [int(n) for n in re.findall(r'strayownedwrite\.cpp:(\d+):\d+:\s+(?:error|required from here|'
                                             r'note: in expansion of)', out)] if ': error:' in out else []
        if run.returncode == 0:
            problems.append('%s: builds, though it writes an owned value' % case)
        elif not any(first <= n <= last for n in errors):
            problems.append('%s: refused, but not at its own lines %d-%d:\n%s' % (case, first, last, out[-3000:]))
        else:
            print('%s: refused at line %d' % (case, next(n for n in errors if first <= n <= last)))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
