#!/usr/bin/env python3
"""Checks that the list of what is a press is whole.

  check-presses.py APPLICATION_CPP [PRESSBYKEY_CPP] DOC

Every QEvent type that the code (src/link/windows/application.cpp and the key filter's
own file, pressbykey.cpp) judges as input (`case QEvent::X:` in its input routines and
the key filter) has a row in DOC (docs/presses.md) that names it in backticks in its
events cell, and every event a row names is judged there. Exits 1 and lists what it found when the rule is broken.
"""
import re
import sys

CASE = re.compile(r'case\s+QEvent::(\w+)\s*:')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
JUDGES = ('inputOf', 'PressByKey')


def judged(code):
    """The event types the input routines of code name in their cases."""
    code = COMMENT.sub('', code)
    found = set()
    for name in JUDGES:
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


def main():
    sources, docname = sys.argv[1:-1], sys.argv[-1]
    code = '\n'.join(open(f, encoding='utf-8').read() for f in sources)
    doc = open(docname, encoding='utf-8').read()
    inputs, rows = judged(code), listed(doc)
    problems = ['%s: judged as input but no row of %s names it' % (e, docname) for e in sorted(inputs - rows)]
    problems += ['%s: a row names it but %s does not judge it' % (e, ' '.join(sources)) for e in sorted(rows - inputs)]
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
