#!/usr/bin/env python3
"""Checks that the list of run state is whole.

  check-run-state.py SRC DOC FIXTURE

Every global that a header under SRC declares `extern` is a value the program keeps
from one action to the next, and has its row in DOC (docs/run-state.md): a table row
whose first cell names it in backticks and whose last cell is its kind: "action",
"kept" or "run". A value of kind action or kept that the link's wire, services or
windows declare (the layers every test program links) is set back in the tests'
fresh start, the routine resetRunState() of FIXTURE (tests/support/linkfixture.cpp),
so that every test case starts as the program does.
A name the table gives that no header declares any more is reported too.

Exits 1 and lists what it found when the rule is broken.
"""
import os
import re
import sys

COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
EXTERN = re.compile(r'^\s*extern\s+(?!"C")[^;()]*?([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*;', re.M)
NAME = re.compile(r'`([A-Za-z_]\w*)`')
KINDS = ('action', 'kept', 'run')
# The layers the tests' support library links, whose values its fresh start can reach.
RESET_LAYERS = ('link/wire/', 'link/services/', 'link/windows/')


def declared(src):
    found = {}
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith('.h'):
                continue
            path = os.path.join(root, name)
            with open(path, encoding='utf-8') as f:
                code = COMMENT.sub('', f.read())
            for m in EXTERN.finditer(code):
                found.setdefault(m.group(1), os.path.relpath(path, src).replace(os.sep, '/'))
    return found


def listed(doc):
    rows = {}
    with open(doc, encoding='utf-8') as f:
        for line in f:
            if not line.startswith('|') or set(line.strip()) <= set('|-: '):
                continue
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            kind = cells[-1].strip('*')
            if kind not in KINDS:
                continue
            first = re.sub(r'\([^)]*\)', '', cells[0])
            for name in NAME.findall(first):
                rows[name] = kind
    return rows


def reset_body(fixture):
    with open(fixture, encoding='utf-8') as f:
        code = COMMENT.sub('', f.read())
    m = re.search(r'\bvoid\s+resetRunState\s*\(\s*\)\s*\{', code)
    if not m:
        return None
    depth, i = 1, m.end()
    while depth and i < len(code):
        depth += {'{': 1, '}': -1}.get(code[i], 0)
        i += 1
    return code[m.end():i]


def main(argv):
    if len(argv) != 4:
        print(__doc__)
        return 2
    src, doc, fixture = argv[1:]
    globals_ = declared(src)
    rows = listed(doc)
    body = reset_body(fixture)
    found = []
    if body is None:
        found.append(f'{fixture}: no resetRunState() found')
        body = ''
    for name, header in sorted(globals_.items()):
        kind = rows.get(name)
        if kind is None:
            found.append(f'{header}: {name} is not listed in {os.path.basename(doc)}')
        elif kind != 'run' and header.startswith(RESET_LAYERS) and not re.search(r'\b' + name + r'\b', body):
            found.append(f'{header}: {name} ({kind}) is not set back in resetRunState()')
    for name in sorted(set(rows) - set(globals_)):
        found.append(f'{os.path.basename(doc)}: {name} is listed but no header declares it')
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
