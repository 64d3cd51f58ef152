#!/usr/bin/env python3
"""Checks the include structure of the source tree.

  check-includes.py --circles DIR...        no circle of includes among the files of
                                            each folder (a .h and its .cpp are one node)
  check-includes.py --layers DIR1 DIR2...   folders from the bottom up: no file
                                            includes a header of a folder above its own
  check-includes.py --doors SRC             the subsystems under SRC meet only at their
                                            doors: a file of src/<subsystem>/ includes
                                            headers of its own folder, of the layers
                                            below (platform, link with its shared layer)
                                            and the door
                                            headers (src/<other>/doors/) of the others;
                                            the layers below include no subsystem header

Exits 1 and lists what it found when a rule is broken.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(folder):
    return [f for f in sorted(os.listdir(folder)) if f.endswith(('.h', '.cpp'))]


def includes(path):
    with open(path, encoding='utf-8') as f:
        return [os.path.basename(i) for i in INCLUDE.findall(f.read())]


def circles(folder):
    files = sources(folder)
    node = lambda f: os.path.splitext(f)[0]
    headers = {f for f in files if f.endswith('.h')}
    edges = {node(f): set() for f in files}
    for f in files:
        for inc in includes(os.path.join(folder, f)):
            if inc in headers and node(inc) != node(f):
                edges[node(f)].add(node(inc))
    state, found = {}, []

    def visit(u, path):
        state[u] = 1
        path.append(u)
        for v in sorted(edges[u]):
            if state.get(v) == 1:
                found.append(path[path.index(v):] + [v])
            elif v not in state:
                visit(v, path)
        path.pop()
        state[u] = 2

    for n in sorted(edges):
        if n not in state:
            visit(n, [])
    return found


def layer_breaks(folders):
    owner = {}
    for level, folder in enumerate(folders):
        for f in sources(folder):
            if f.endswith('.h'):
                owner.setdefault(f, level)
    found = []
    for level, folder in enumerate(folders):
        for f in sources(folder):
            for inc in includes(os.path.join(folder, f)):
                if owner.get(inc, -1) > level:
                    found.append(f'{folder}/{f} includes {inc} of {folders[owner[inc]]}')
    return found


# The folders beneath every subsystem, and the program's entry that sits above them all.
LOWER = ('platform', 'link')
TOP = ('app',)


def walk(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(('.h', '.cpp')):
                yield os.path.join(root, f)


def door_breaks(src):
    """Lists every include that passes by a subsystem's door."""
    tops = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    subsystems = [d for d in tops if d not in LOWER + TOP]
    owner = {}  # header name -> (subsystem, is a door header)
    for sub in subsystems:
        for path in walk(os.path.join(src, sub)):
            if path.endswith('.h'):
                door = os.sep + 'doors' + os.sep in path
                owner.setdefault(os.path.basename(path), (sub, door))
    own = lambda sub, name: any(os.path.basename(p) == name for p in walk(os.path.join(src, sub)))
    found = []
    for top in tops:
        if top in TOP:
            continue
        for path in walk(os.path.join(src, top)):
            rel = os.path.relpath(path, src)
            for inc in includes(path):
                if inc not in owner:
                    continue
                sub, door = owner[inc]
                if top in LOWER:
                    found.append(f'{rel} includes {inc} of the subsystem {sub}: a lower layer reaches '
                                 'a subsystem only through an interface it registers')
                elif sub != top and not door and not own(top, inc):
                    found.append(f'{rel} includes {inc}, a header of {sub} that is not its door')
    return found


def main(argv):
    if len(argv) < 3 or argv[1] not in ('--circles', '--layers', '--doors'):
        print(__doc__)
        return 2
    if argv[1] == '--circles':
        bad = [f'{d}: ' + ' -> '.join(c) for d in argv[2:] for c in circles(d)]
    elif argv[1] == '--doors':
        bad = door_breaks(argv[2])
    else:
        bad = layer_breaks(argv[2:])
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
