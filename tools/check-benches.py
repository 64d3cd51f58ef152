#!/usr/bin/env python3
"""Checks that the list of speed measurements is whole.

  check-benches.py BENCH_DIR DOC

Every program of BENCH_DIR (bench/bench_NAME.cpp) has its row in DOC (docs/benches.md):
a table row whose first cell names it in backticks (`bench_NAME`). Each row gives the
program's goal: one or more ratios written as a number and "×" ("1.5×", "1.3×"), and
they are the goals the program itself prints beside its ratios ("(goal <= 1.5)"); a
program that prints no ratio with its goal is reported too, so that every measure can
be judged against its goal from its own output. A row whose last cell is "yes" is in
the quick list, which is read after a change for any list that became slow: such a
program prints its ratios as "median ratio N".
A row that names no program of BENCH_DIR is reported as well.

Exits 1 and lists what it found when the rule is broken.
"""
import os
import re
import sys

ROW = re.compile(r'^\|\s*`(bench_\w+)`\s*\|(.*)\|\s*$')
DOC_GOAL = re.compile(r'(\d+(?:\.\d+)?)\s*×')
SOURCE_GOAL = re.compile(r'\(goal <= (\d+(?:\.\d+)?)\)')


def programs(bench_dir):
    return sorted(f[:-4] for f in os.listdir(bench_dir) if f.startswith('bench_') and f.endswith('.cpp'))


def rows(doc):
    """The table rows of the list: program, its goals, and whether it is quick."""
    found = {}
    with open(doc, encoding='utf-8') as f:
        for line in f:
            m = ROW.match(line.rstrip('\n'))
            if not m:
                continue
            cells = [c.strip() for c in m.group(2).split('|')]
            goal_cell = cells[-2] if len(cells) >= 2 else ''
            found.setdefault(m.group(1), []).append(
                {'goals': {float(g) for g in DOC_GOAL.findall(goal_cell)},
                 'quick': cells[-1].lower() == 'yes'})
    return found


def check(bench_dir, doc):
    problems = []
    listed = rows(doc)
    for name in programs(bench_dir):
        with open(os.path.join(bench_dir, name + '.cpp'), encoding='utf-8') as f:
            source = f.read()
        printed = {float(g) for g in SOURCE_GOAL.findall(source)}
        if name not in listed:
            problems.append(f'{name}: no row in {os.path.basename(doc)}')
            continue
        goals = set().union(*(r['goals'] for r in listed[name]))
        if any(not r['goals'] for r in listed[name]):
            problems.append(f'{name}: a row with no goal (a ratio such as 1.5×)')
        if not printed:
            problems.append(f'{name}: prints no ratio with its goal ("(goal <= N)")')
        elif goals and goals != printed:
            problems.append(f'{name}: the list gives the goals {sorted(goals)}, the program prints {sorted(printed)}')
        if any(r['quick'] for r in listed[name]) and 'median ratio' not in source:
            problems.append(f'{name}: in the quick list, but prints no "median ratio"')
    for name in sorted(set(listed) - set(programs(bench_dir))):
        problems.append(f'{name}: listed, but no {name}.cpp in the bench folder')
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    problems = check(argv[1], argv[2])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
