#!/usr/bin/env python3
"""Checks that README.md's demo roads and the tests that walk them name each other.

  check-demo-roads.py README TESTS

A road is a bullet of the README's "## The demo" section that starts with a bold
title ("- **Title** ..."); a test names a road with demoRoad("Title") (the reader in
tests/support/demoroads.h, which reads the section the same way). Every road must be
named by at least one test, and every road a test names must be in the README.

Exits 1 and lists what it found when a rule is broken.
"""
import os
import re
import sys

TITLE = re.compile(r'^\*\*([^*]+)\*\*')
NAMED = re.compile(r'demoRoad\(\s*"([^"\\]*)"\s*\)')
ENDED = re.compile(r'\broadEnds\(\s*"([^"\\]*)"')
READER = ('demoroads.h', 'demoroads.cpp')


def section(readme, title='The demo'):
    with open(readme, encoding='utf-8') as f:
        text = f.read()
    head = '## ' + title + '\n'
    start = text.find(head)
    if start < 0:
        return ''
    end = text.find('\n## ', start + len(head))
    return text[start:] if end < 0 else text[start:end]


def roads(readme):
    titles, bullet = [], None

    def flush():
        if bullet is not None:
            m = TITLE.match(' '.join(bullet.split()))
            if m:
                titles.append(m.group(1).strip())

    for line in section(readme).split('\n'):
        if line.startswith('- '):
            flush()
            bullet = line[2:]
        elif bullet is not None and line.startswith('  '):
            bullet += ' ' + line
        else:
            flush()
            bullet = None
    flush()
    return titles


def named(tests):
    found = {}
    for folder, _, files in os.walk(tests):
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')) or name in READER:
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8') as f:
                for title in NAMED.findall(f.read()):
                    found.setdefault(title, []).append(os.path.relpath(path, tests))
    return found


def walked(tests, header):
    """The roads the files including header end, each with the files; None when no
    file includes it."""
    include = re.compile(r'#include\s+"' + re.escape(header) + '"')
    found, walks = {}, 0
    for folder, _, files in os.walk(tests):
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')) or name == header:
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8') as f:
                text = f.read()
            if not include.search(text):
                continue
            walks += 1
            for ended in ENDED.findall(text):
                road = ended.split(': ', 1)[0]
                where = found.setdefault(road, [])
                if os.path.relpath(path, tests) not in where:
                    where.append(os.path.relpath(path, tests))
    return found if walks else None


def main(argv):
    args = argv[1:]
    header = None
    if len(args) == 4 and args[2] == '--walk':
        header = args[3]
        args = args[:2]
    if len(args) != 2:
        print(__doc__.strip().split('\n\n')[1], file=sys.stderr)
        return 2
    titles = roads(args[0])
    tests = named(args[1])
    problems = []
    if not titles:
        problems.append('the README has no demo roads')
    for title in sorted({t for t in titles if titles.count(t) > 1}):
        problems.append('two roads have the title "%s"' % title)
    for title in titles:
        if title not in tests:
            problems.append('no test names the road "%s"' % title)
    for title, where in sorted(tests.items()):
        if title not in titles:
            problems.append('%s name(s) the road "%s", which the README does not have' % (', '.join(where), title))
    if header is not None:
        walk = walked(args[1], header)
        if walk is None:
            problems.append('no test file includes %s: the roads have no one-run walk' % header)
        else:
            for title in titles:
                if title not in walk:
                    problems.append('the one-run walk does not end the road "%s"' % title)
            for title, where in sorted(walk.items()):
                if title not in titles:
                    problems.append('%s ends the road "%s", which the README does not have' % (', '.join(where), title))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
