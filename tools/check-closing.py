#!/usr/bin/env python3
"""Checks that the list of windows that can hold a change the user typed is whole.

  check-closing.py SRC DOC                 check DOC against the code
  check-closing.py SRC DOC --write         rewrite DOC's table from the code, keeping
                                           the words of each row that stays
  check-closing.py SRC DOC --walks TESTS   every row is walked: its window is named
                                           (in a comment or a string) in a
                                           test_*closingroads*.cpp under TESTS, or
                                           its words say why no walk fits ("no road
                                           of its own")

A window is a class of SRC whose bases reach QWidget, QDialog or QMainWindow (the
main window and the platform's controls aside). Its files are the files of its
folder named as its header, alone or followed by "_" (frmbrein.h: frmbrein.cpp,
frmbrein_lines.cpp, frmbrein.ui ...), with those of the windows it derives from.
It can hold a change the user typed when its files make a field the user types
into (a line, text, masked, date, number or input edit, a spin box or a grid) and
a routine of its files reaches a write request (as tools/check-write-actions.py
finds them). Every such window has its row in DOC (docs/closing-roads.md):

  | window | files | closing | what the user can leave typed | walked by |

closing: "asks" when the window gives a closing step (korvall::setClosingStep), else
"the rule" (the closing rule alone: the field in hand stored as the focus leaves it,
then the window's unload). The check fails when a window is missing, a row names no
such window any more, or its closing differs from the code.

Exits 1 and lists what it found when the list is not whole.
"""
import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP_DIRS = ('platform', 'link/wire', 'app')
FIELDS = re.compile(r'\b(QLineEdit|QTextEdit|QPlainTextEdit|QSpinBox|QDoubleSpinBox|QDateEdit|SpreadGrid|'
                    r'MaskedEdit|DateEdit|NumberEdit|InputEdit)\b')
CLASS = re.compile(r'^\s*class\s+([A-Za-z_]\w*)\s*(?:final\s*)?:\s*([^{;]+)\{', re.M)
QT_WINDOWS = {'QWidget', 'QDialog', 'QMainWindow'}
MAIN_WINDOWS = {'Dud'}
NO_WALK = ('no road of its own',)
HEADER = '| window | files | closing | what the user can leave typed | walked by |'


def load_write_actions():
    spec = importlib.util.spec_from_file_location('check_write_actions',
                                                  os.path.join(HERE, 'check-write-actions.py'))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def skipped(rel_root):
    return any(rel_root == d or rel_root.startswith(d + '/') for d in SKIP_DIRS)


def windows(src):
    """name -> (folder, header stem, bases) of every window class of SRC."""
    classes = {}
    for root, dirs, files in os.walk(src):
        dirs.sort()
        rel_root = os.path.relpath(root, src).replace(os.sep, '/')
        if skipped(rel_root):
            continue
        for name in sorted(files):
            if not name.endswith('.h'):
                continue
            with open(os.path.join(root, name), encoding='utf-8') as f:
                text = f.read()
            for m in CLASS.finditer(text):
                bases = [b.strip().split()[-1].split('::')[-1] for b in m.group(2).split(',')]
                classes[m.group(1)] = (rel_root, name[:-2], bases)

    def is_window(c, seen=()):
        if c in QT_WINDOWS:
            return True
        if c not in classes or c in seen:
            return False
        return any(is_window(b, seen + (c,)) for b in classes[c][2])

    return {c: v for c, v in classes.items() if c not in MAIN_WINDOWS and is_window(c)}


def files_of(src, folder, stem):
    out = []
    path = os.path.join(src, folder)
    for name in sorted(os.listdir(path)):
        base = name.rsplit('.', 1)[0]
        if (base == stem or base.startswith(stem + '_')) and name.endswith(('.h', '.cpp', '.ui')):
            out.append(folder + '/' + name)
    return out


def analyse(src):
    wa = load_write_actions()
    routines, reach, _texts, _is_entry, _more, _alias, _runs = wa.analyse(src)
    by_file = {}
    for r in routines:
        by_file.setdefault(r.path, []).append(r)
    found = {}
    wins = windows(src)

    # The files that hold routines of a class, wherever they are named.
    class_files = {}
    for r in routines:
        if r.cls:
            class_files.setdefault(r.cls.split('::')[-1], set()).add(r.path)

    def own_files(c, seen=()):
        if c not in wins or c in seen:
            return []
        folder, stem, bases = wins[c]
        out = files_of(src, folder, stem)
        out += [p for p in sorted(class_files.get(c, ())) if p not in out]
        for b in bases:
            out += [f for f in own_files(b, seen + (c,)) if f not in out]
        return out

    for c in sorted(wins):
        paths = own_files(c)
        text = ''
        for p in paths:
            with open(os.path.join(src, p), encoding='utf-8') as f:
                text += f.read() + '\n'
        if not FIELDS.search(wa.strip(text)) and not any(p.endswith('.ui') and FIELDS.search(
                open(os.path.join(src, p), encoding='utf-8').read().replace('"', ' ')) for p in paths):
            continue
        writes = False
        for p in paths:
            for r in by_file.get(p, []):
                if [c for c, _loop in reach(r) if c not in (501, 502, 503, 803, 804)]:
                    writes = True
                    break
            if writes:
                break
        if not writes:
            continue
        closing = 'asks' if re.search(r'setClosingStep\s*\(\s*this\b', wa.strip(text)) else 'the rule'
        found[c] = ([p for p in paths if not p.endswith('.h')], closing)
    return found


def read_doc(doc):
    rows = {}
    before, after = [], []
    seen_table = False
    ended = False
    with open(doc, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for line in lines:
        # The windows' table ends at the next heading; what follows is kept as it is.
        if seen_table and line.startswith('#'):
            ended = True
        if ended:
            after.append(line)
        elif line.startswith('| ') and not line.startswith(HEADER) and not line.startswith('|---'):
            seen_table = True
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            if len(cells) != 5:
                continue
            name = cells[0].strip('`')
            rows[name] = {'files': cells[1], 'closing': cells[2], 'typed': cells[3], 'walk': cells[4]}
        elif line.startswith(HEADER) or line.startswith('|---'):
            seen_table = True
        elif not seen_table:
            before.append(line)
        else:
            after.append(line)
    return rows, before, after


def write_doc(doc, found, rows, before, after):
    out = list(before)
    out.append(HEADER)
    out.append('|---|---|---|---|---|')
    for c in sorted(found, key=str.lower):
        paths, closing = found[c]
        row = rows.get(c, {})
        folder = paths[0].split('/')[0] if paths else ''
        files = ', '.join(p.split('/')[-1] for p in paths)
        out.append(f'| `{c}` | {folder}: {files} | {closing} | {row.get("typed", "")} | {row.get("walk", "")} |')
    out.extend(after)
    with open(doc, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))


def check_walks(doc, tests):
    rows, _, _ = read_doc(doc)
    named = ''
    for root, _dirs, files in os.walk(tests):
        for name in files:
            if re.match(r'test_\w*closingroads\w*\.cpp$', name):
                with open(os.path.join(root, name), encoding='utf-8') as f:
                    named += f.read()
    problems = []
    # A walk names its window in its words: a comment or a string of the file (code that
    # merely uses the class, to close it say, walks nothing).
    words = '\n'.join(m.group(0) for m in re.finditer(r'//[^\n]*|"(?:\\.|[^"\\\n])*"', named))
    for c, row in sorted(rows.items()):
        if re.search(r'\b' + re.escape(c) + r'\b', words):
            continue
        if any(w in row['walk'] for w in NO_WALK):
            continue
        problems.append(f'{doc}: {c} is walked by no test_*closingroads*.cpp and says not why')
    for p in problems:
        print(p)
    return 1 if problems else 0


# The program's own closes of the working data's windows (no question asked) and the
# routine that asks before the work that leads to each.
UNASKED = re.compile(r'\b(?:closeWorkingDataWindows|closeWorkingDataWindowsButHub|closeParcelWindows)\s*\(')
ASKS = 'closeWorkingDataWindowsBeforeWork'
DEFINITION = re.compile(r'^[A-Za-z][^;(]*?\b(\w+::\w+)\s*\(', re.M)
PROGRAM_ROW = re.compile(r'^\| `([\w:]+)` \| ([\w/.]+) \| (.*?) \|\s*$', re.M)


def program_closes(src):
    """Each routine of src that closes the working data's windows unasked: {name: file}."""
    found = {}
    for root, _dirs, files in os.walk(src):
        for name in files:
            if not name.endswith('.cpp'):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            if rel.replace(os.sep, '/') == 'link/windows/windowhelpers.cpp':
                continue  # where they are defined
            with open(path, encoding='utf-8') as f:
                text = f.read()
            for m in UNASKED.finditer(text):
                heads = [d for d in DEFINITION.finditer(text, 0, m.start())]
                if heads:
                    found[heads[-1].group(1)] = rel.replace(os.sep, '/')
    return found


def body_of(src, routine):
    """The text of routine's definition in src (to its first closing brace at column 0)."""
    pattern = re.compile(r'^[A-Za-z][^;(]*?\b' + re.escape(routine) + r'\s*\(', re.M)
    for root, _dirs, files in os.walk(src):
        for name in files:
            if not name.endswith('.cpp'):
                continue
            with open(os.path.join(root, name), encoding='utf-8') as f:
                text = f.read()
            m = pattern.search(text)
            if m:
                end = text.find('\n}', m.end())
                return text[m.start():end if end >= 0 else len(text)]
    return None


def check_program_closes(src, doc):
    with open(doc, encoding='utf-8') as f:
        text = f.read()
    start = text.find('## The program\'s own closes')
    rows = {m.group(1): (m.group(2), m.group(3)) for m in PROGRAM_ROW.finditer(text[start:])} if start >= 0 else {}
    problems = []
    found = program_closes(src)
    for routine, path in sorted(found.items()):
        row = rows.get(routine)
        if row is None:
            problems.append(f'{path}: {routine} closes the working data\'s windows unasked and is not in {doc}')
            continue
        asked = row[1]
        m = re.match(r'asked by `([\w:]+)`', asked)
        if m:
            body = body_of(src, m.group(1))
            if body is None or ASKS not in body:
                problems.append(f'{doc}: {routine}: {m.group(1)} does not ask ({ASKS}) before the work')
        elif not asked.startswith('nothing asked: ') or len(asked) < 30:
            problems.append(f'{doc}: {routine}: says neither who asks before the work nor why nobody does')
    for routine in rows:
        if routine not in found:
            problems.append(f'{doc}: {routine} closes no working data\'s windows any more')
    return problems


def main(argv):
    if len(argv) not in (3, 4, 5):
        print(__doc__)
        return 2
    src, doc = argv[1], argv[2]
    if len(argv) == 5 and argv[3] == '--walks':
        return check_walks(doc, argv[4])
    found = analyse(src)
    rows, before, after = read_doc(doc)
    if len(argv) == 4 and argv[3] == '--write':
        write_doc(doc, found, rows, before, after)
        return 0
    problems = []
    for c, (paths, closing) in sorted(found.items()):
        row = rows.get(c)
        if row is None:
            problems.append(f'{paths[0] if paths else c}: {c} can hold a change the user typed and is not in {doc}')
            continue
        if row['closing'] != closing:
            problems.append(f'{doc}: {c}: closing "{row["closing"]}", the code: "{closing}"')
        if not row['typed'].strip():
            problems.append(f'{doc}: {c}: what the user can leave typed is not said')
    for c in rows:
        if c not in found:
            problems.append(f'{doc}: {c} is no window that can hold a typed change any more')
    problems += check_program_closes(src, doc)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
