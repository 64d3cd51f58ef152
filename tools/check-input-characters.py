#!/usr/bin/env python3
"""Checks that the list of field kinds the character rule covers is whole.

  check-input-characters.py SRC DOC                 check DOC against the code
  check-input-characters.py SRC DOC --tests FILE    every row is tested: FILE (the
                                                    character table test) names its kind
                                                    in its table of kinds

A kind of editable field is a class SRC makes (a .ui form's widget class, or "new X"
in the code) that is, or derives from, a widget the user types into (a line edit, a
combo box, a multi-line text, a spin box or a date-time edit), or an item view whose
cells SRC lets the user edit in place (a file that sets its edit triggers to other than
NoEditTriggers: the view class whose routines the file defines, else the item views it
names). Every such kind has its row in DOC (docs/input-characters.md):

  | kind | rule | the roads in | tested as |

The check fails when a kind is missing, a row names no such kind any more, or a row
does not say its rule.

Exits 1 and lists what it found when the list is not whole.
"""
import os
import re
import sys

TYPED_INTO = {'QLineEdit', 'QComboBox', 'QFontComboBox', 'QPlainTextEdit', 'QTextEdit', 'QTextBrowser',
              'QAbstractSpinBox', 'QSpinBox', 'QDoubleSpinBox', 'QDateTimeEdit', 'QDateEdit', 'QTimeEdit',
              'QKeySequenceEdit'}
ITEM_VIEWS = {'QAbstractItemView', 'QTableView', 'QTreeView', 'QListView', 'QColumnView', 'QTableWidget',
              'QTreeWidget', 'QListWidget'}
CLASS = re.compile(r'^\s*class\s+(?:\w+\s+)?([A-Za-z_]\w*)\s*(?:final\s*)?:\s*([^{;]+)\{', re.M)
UI_CLASS = re.compile(r'<widget\s+class="(?:\w+::)*(\w+)"')
NEW = re.compile(r'\bnew\s+(?:\w+::)*([A-Z]\w*)\s*[({;]')
TRIGGERS = re.compile(r'setEditTriggers\s*\(([^;]*)\)\s*;')
DEFINES = re.compile(r'\b([A-Za-z_]\w*)::~?\w+\s*\(')
HEADER = '| kind | rule | the roads in | tested as |'


def strip(text):
    """text without comments and string literals (so a word in them names nothing)."""
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def sources(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(('.h', '.cpp', '.ui')):
                path = os.path.join(root, name)
                with open(path, encoding='utf-8') as f:
                    yield os.path.relpath(path, src).replace(os.sep, '/'), f.read()


def analyse(src):
    """kind -> the files that make it or make its cells editable."""
    files = list(sources(src))
    bases = {'QTreeWidget': ['QTreeView'], 'QTableWidget': ['QTableView'], 'QListWidget': ['QListView'],
             'QTreeView': ['QAbstractItemView'], 'QTableView': ['QAbstractItemView'],
             'QListView': ['QAbstractItemView'], 'QColumnView': ['QAbstractItemView']}
    for path, text in files:
        if path.endswith('.h'):
            for m in CLASS.finditer(strip(text)):
                bases[m.group(1)] = [b.strip().split()[-1].split('::')[-1].split('<')[0]
                                     for b in m.group(2).split(',')]

    def reaches(c, targets, seen=()):
        if c in targets:
            return True
        return c not in seen and any(reaches(b, targets, seen + (c,)) for b in bases.get(c, ()))

    found = {}
    for path, text in files:
        made = set(UI_CLASS.findall(text)) if path.endswith('.ui') else set(NEW.findall(strip(text)))
        for c in made:
            if reaches(c, TYPED_INTO):
                found.setdefault(c, set()).add(path)
        if path.endswith('.ui'):
            continue
        code = strip(text)
        editable = [m.group(1) for m in TRIGGERS.finditer(code)
                    if re.sub(r'\W|QAbstractItemView|NoEditTriggers', '', m.group(1))]
        if not editable:
            continue
        own = [c for c in set(DEFINES.findall(code)) if reaches(c, ITEM_VIEWS)]
        named = own or [c for c in ITEM_VIEWS | set(bases) if reaches(c, ITEM_VIEWS)
                        and re.search(r'\b' + re.escape(c) + r'\b', code)]
        # The most derived views the file names: a base it calls through is no kind.
        for c in named:
            if not any(o != c and reaches(o, {c}) for o in named):
                found.setdefault(c, set()).add(path)
    return found


def read_doc(doc):
    rows = {}
    with open(doc, encoding='utf-8') as f:
        for line in f.read().split('\n'):
            if not line.startswith('| ') or line.startswith(HEADER):
                continue
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            if len(cells) != 4:
                continue
            rows[cells[0].strip('`')] = {'rule': cells[1], 'roads': cells[2], 'tested': cells[3]}
    return rows


def kinds_tested(test_file):
    """The kinds the character table test names in its table of kinds."""
    with open(test_file, encoding='utf-8') as f:
        text = f.read()
    table = re.search(r'const Kind kinds\[\]\s*=\s*\{(.*?)\n\};', text, re.S)
    if not table:
        return set()
    return set(re.findall(r'\{\s*"([A-Za-z_]\w*)[" ]', table.group(1)))


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    src, doc = argv[1], argv[2]
    found = analyse(src)
    rows = read_doc(doc)
    problems = []
    for kind in sorted(found):
        if kind not in rows:
            problems.append(f'{kind} is a field kind the windows make ({", ".join(sorted(found[kind]))}) '
                            f'and is not in {doc}')
    for kind, row in sorted(rows.items()):
        if kind not in found:
            problems.append(f'{kind} is no field kind of the windows any more: its row in {doc} goes')
        elif not row['rule']:
            problems.append(f'{kind}: its rule is not said')
    if '--tests' in argv:
        test_file = argv[argv.index('--tests') + 1]
        tested = kinds_tested(test_file)
        for kind in sorted(rows):
            if kind not in tested:
                problems.append(f'{kind} is in no row of the table of kinds of {test_file}')
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
