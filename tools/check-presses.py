#!/usr/bin/env python3
"""Checks that the list of what is a press is whole.

  check-presses.py APPLICATION_CPP [PRESSBYKEY_CPP] [INPUTSTREAM_CPP] DOC [--enter-moves SRC]

Every QEvent type that the code (src/link/windows/application.cpp, the key filter's own
file pressbykey.cpp and the input rule's inputstream.cpp) judges as input (`case
QEvent::X:` in its input routines, the key filter and the input rule's judgement) has a
row in DOC (docs/presses.md) that names it in backticks in its events cell, and every
event a row names is judged there.

With --enter-moves SRC: every source file below SRC that declares a window's Enter a
move (`enterMovesOn(`) is named in backticks in the first cell of a row of DOC's table
of those windows (the rows whose last cell is "Enter moves on"), and every file such a
row names declares it. Exits 1 and lists what it found when the rule is broken.
"""
import os
import re
import sys

CASE = re.compile(r'case\s+QEvent::(\w+)\s*:')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
JUDGES = ('inputOf', 'PressByKey')
# The input rule's own routines, where the input rule stands in a file of its own.
RULE = ('InputStream::judge', 'InputStream::judgeInStream', 'InputStream::madeAt', 'InputStream::handedOver')
ENTER_MOVES = re.compile(r'\benterMovesOn\s*\(')
ENTER_ROW = 'Enter moves on'


def judged(code):
    """The event types the input routines of code name in their cases."""
    code = COMMENT.sub('', code)
    found = set()
    rule = [name for name in RULE if re.search(r'\b' + name + r'\b[^;{]*\{', code)]
    for name in JUDGES + tuple(rule):
        start = re.search(r'\b' + name + r'\b[^;{]*\{', code)
        if not start:
            raise SystemExit('%s: no %s' % (' '.join(sys.argv[1:-1]), name))
        depth, at = 0, start.end() - 1
        for at in range(start.end() - 1, len(code)):
            if code[at] == '{':
                depth += 1
            elif code[at] == '}':
                depth -= 1
                if depth == 0:
                    break
        found.update(CASE.findall(code[start.end():at]))
    # Show and Hide are the windows' own note, not input.
    return found - {'Show', 'Hide'}


def listed(doc):
    events = set()
    for line in doc.splitlines():
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if len(cells) < 3 or cells[0] in ('input', '') or set(cells[0]) <= set('-'):
            continue
        events.update(re.findall(r'`(\w+)`', cells[1]))
    return events


def enter_rows(doc):
    """The files the table of windows whose Enter is a move names."""
    files = set()
    for line in doc.splitlines():
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if len(cells) >= 2 and cells[-1] == ENTER_ROW:
            files.update(re.findall(r'`([\w./-]+\.(?:cpp|h))`', cells[0]))
    return files


def enter_declarers(src):
    """The source files below src that declare Enter a move, by their path below src."""
    found = set()
    for root, _dirs, names in os.walk(src):
        for name in names:
            if not name.endswith(('.cpp', '.h')) or name.startswith('inputstream.'):
                continue
            path = os.path.join(root, name)
            code = COMMENT.sub('', open(path, encoding='utf-8').read())
            if ENTER_MOVES.search(code):
                found.add(os.path.relpath(path, src).replace(os.sep, '/'))
    return found


def main():
    args = sys.argv[1:]
    src = None
    if '--enter-moves' in args:
        at = args.index('--enter-moves')
        src = args[at + 1]
        del args[at:at + 2]
    sources, docname = args[:-1], args[-1]
    code = '\n'.join(open(f, encoding='utf-8').read() for f in sources)
    doc = open(docname, encoding='utf-8').read()
    inputs, rows = judged(code), listed(doc)
    problems = ['%s: judged as input but no row of %s names it' % (e, docname) for e in sorted(inputs - rows)]
    problems += ['%s: a row names it but %s does not judge it' % (e, ' '.join(sources)) for e in sorted(rows - inputs)]
    if src is not None:
        declared, named = enter_declarers(src), enter_rows(doc)
        problems += ['%s: declares Enter a move but no row of %s names it' % (f, docname)
                     for f in sorted(declared - named)]
        problems += ['%s: a row says Enter moves on there but it declares nothing' % f for f in sorted(named - declared)]
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
