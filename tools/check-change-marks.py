#!/usr/bin/env python3
"""Holds docs/change-marks.md's table of the change mark's places to the code.

  check-change-marks.py SRC DOC

The windows layer's change mark (src/link/windows/changemark.h) is one rule for every
window: no window lists its fields for it. What a window does with it is named in the
code by four calls, each a place the table must name, by its routine and file:
korvall::userChanged (a question that asks on it), korvall::setUnchanged (a load or a
save that takes it back), korvall::markPicked (a choice written for the user) and
korvall::setSearchOnly (a control that searches or filters only). Fails on a call whose
place has no row, and on a row that names no such call any more.
"""
import os
import re
import sys

CALLS = {
    'userChanged': 'asks on it',
    'setUnchanged': 'takes it back',
    'markPicked': 'a pick',
    'setSearchOnly': 'searches only',
}
CALL = re.compile(r'\bkorvall::(' + '|'.join(CALLS) + r')\s*\(')
# A routine's definition: a line at the file's left edge naming Class::Name( or Name(.
DEFINITION = re.compile(r'^(?:[\w:<>,*&\s]+?\s+)?\**&?([A-Za-z_][\w]*(?:::~?[A-Za-z_]\w*)*)\s*\(')
ROW = re.compile(r'^\|\s*`([^`]+)`\s*\|\s*([^|]+?)\s*\|\s*([^|]+?)\s*\|')
OWN = ('link/windows/changemark.cpp', 'link/windows/changemark.h')


def places(src):
    """Every (routine, file, kind) of a call in src's code."""
    found = set()
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith('.cpp'):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            if rel in OWN:
                continue
            routine = None
            with open(path, encoding='utf-8') as f:
                for line in f:
                    if line[:1] not in (' ', '\t', '/', '#', '}', '{', '\n', '') and not line.rstrip().endswith(';'):
                        m = DEFINITION.match(line)
                        if m and m.group(1) not in ('if', 'for', 'while', 'switch', 'return'):
                            routine = m.group(1)
                    for call in CALL.finditer(line):
                        found.add((routine or '(file scope)', rel, CALLS[call.group(1)]))
    return found


def rows(doc):
    """The table's rows: (routine, file, kind)."""
    listed = set()
    with open(doc, encoding='utf-8') as f:
        inside = False
        for line in f:
            if line.startswith('| routine | file | what it does with the mark |'):
                inside = True
                continue
            if inside and not line.startswith('|'):
                inside = False
            m = ROW.match(line) if inside else None
            if m:
                listed.add((m.group(1), m.group(2), m.group(3)))
    return listed


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    src, doc = argv[1], argv[2]
    found = places(src)
    listed = rows(doc)
    problems = []
    for routine, rel, kind in sorted(found - listed):
        problems.append(f'{rel}: {routine} {kind} (korvall::{[k for k, v in CALLS.items() if v == kind][0]}) '
                        f'and has no row in {os.path.basename(doc)}')
    for routine, rel, kind in sorted(listed - found):
        problems.append(f'{os.path.basename(doc)}: the row of {routine} ({rel}, {kind}) names no such call')
    for p in problems:
        print(p)
    if not found:
        print('no place of the change mark found under ' + src)
        return 1
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
