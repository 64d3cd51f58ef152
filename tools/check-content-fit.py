#!/usr/bin/env python3
"""Checks that the list of windows with a content-fit test is whole.

  check-content-fit.py SRC TESTS DOC       check DOC against the windows of SRC and
                                           the content-fit cases of TESTS
  check-content-fit.py --cases FOLDER      print the content-fit cases of one test
                                           folder as a gtest filter (empty: none)

A content-fit case is a test case (TEST, TEST_F, TEST_P) whose body calls
korvall::test::expectNothingCut (tests/support/nothingcut.h), directly or through a
helper of its folder or of tests/support that calls it. These are the cases
tools/run-on-display.py runs again on a virtual X display.

A window is a class of SRC whose bases reach QWidget, QDialog or QMainWindow, as
tools/check-closing.py finds them, and the main window Dud. Every window has its row
in DOC (docs/content-fit.md):

  | window | checked by | picture |

"checked by" names one or more cases as "folder: Suite.Name", each a content-fit
case of TESTS/folder whose file (or a test header it includes) names the window,
separated by ";"; or it starts with "none:" and says why no case checks the window.
"picture" names the window's pictures in DOC's folder (comma-separated, or empty).
The check fails when a window is missing, a row names no window, a named case is
none of the folder's content-fit cases or does not name the window, a "none:" row
gives no reason, a named picture is missing or a picture of the folder is named by
no row.

Exits 1 and lists what it found when the list is not whole.
"""
import glob
import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK_CALL = 'expectNothingCut'
TEST_HEAD = re.compile(r'\b(?:TEST|TEST_F|TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)')
HEADER = '| window | checked by | picture |'
# What may stand between a function's ")" and its body.
# Blocks of statements, not functions.
STATEMENTS = {'if', 'for', 'while', 'switch', 'catch', 'do', 'else', 'return'}
TRAILER = re.compile(r'(\b(const|override|final|noexcept|mutable)\b|->\s*[\w:<>*& ]+)\s*$')


# Comments and string or character literals.
LITERALS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|(?<![\w\'])\'(?:\\.|[^\'\\\n])*\'', re.S)


def strip(text):
    """The text with comments and string literals blanked, its length and lines kept."""
    return LITERALS.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text)


def bodies(code):
    """(head, body) of every brace block of code whose head ends in ")" (a function,
    a test case or a lambda), the head being the text since the previous block or ";"."""
    stack = []
    found = []
    for i, c in enumerate(code):
        if c == '{':
            stack.append(i)
        elif c == '}' and stack:
            start = stack.pop()
            # A head is never longer than this: no need to look further back.
            before = code[max(0, start - 4000):start].rstrip()
            while True:
                tail = TRAILER.search(before[-200:])
                if not tail or not tail.group(0).strip():
                    break
                before = before[:len(before) - len(tail.group(0))].rstrip()
            if before.endswith(')'):
                # The head: back to the "(" that matches the last ")".
                depth = 0
                j = len(before) - 1
                while j >= 0:
                    if before[j] == ')':
                        depth += 1
                    elif before[j] == '(':
                        depth -= 1
                        if depth == 0:
                            break
                    j -= 1
                name = re.search(r'([\w\]]+)\s*$', before[max(j - 200, 0):max(j, 0)])
                name = name.group(1) if name else ''
                if name not in STATEMENTS:
                    found.append((name, before[max(j, 0):], start, i))
    return found


def helper_names(code):
    """Names of the functions of code (not test cases, not lambdas) whose bodies call
    the check."""
    names = set()
    for name, args, start, end in bodies(code):
        if name in ('TEST', 'TEST_F', 'TEST_P') or name.endswith(']') or not name:
            continue
        if re.search(r'\b' + CHECK_CALL + r'\b', code[start:end]):
            names.add(name)
    return names


def support_helpers(tests_root):
    names = set()
    for path in sorted(glob.glob(os.path.join(tests_root, 'support', '*.h'))
                       + glob.glob(os.path.join(tests_root, 'support', '*.cpp'))):
        if os.path.basename(path).startswith('nothingcut.'):
            continue
        with open(path, encoding='utf-8') as f:
            names |= helper_names(strip(f.read()))
    return names


def folder_cases(folder, extra_helpers=frozenset()):
    """[(suite.name, file)] of the content-fit cases of one test folder."""
    codes = {}
    for path in sorted(glob.glob(os.path.join(folder, '*.cpp')) + glob.glob(os.path.join(folder, '*.h'))):
        with open(path, encoding='utf-8') as f:
            codes[path] = strip(f.read())
    helpers = set(extra_helpers)
    for code in codes.values():
        helpers |= helper_names(code)
    # A helper that calls a helper.
    while True:
        more = set()
        for code in codes.values():
            for name, _args, start, end in bodies(code):
                if name and name not in helpers and not name.endswith(']') and name not in ('TEST', 'TEST_F', 'TEST_P'):
                    if any(re.search(r'\b' + re.escape(h) + r'\s*\(', code[start:end]) for h in helpers):
                        more.add(name)
        if not more:
            break
        helpers |= more
    calls = re.compile(r'\b(' + '|'.join([CHECK_CALL] + sorted(re.escape(h) for h in helpers)) + r')\s*\(')
    cases = []
    for path, code in codes.items():
        if not path.endswith('.cpp'):
            continue
        for name, args, start, end in bodies(code):
            if name not in ('TEST', 'TEST_F', 'TEST_P'):
                continue
            m = TEST_HEAD.match(name + args)
            if m and calls.search(code[start:end]):
                cases.append((m.group(1) + '.' + m.group(2), path))
    return cases


def case_text(path):
    """The text of a case's file with the test headers it includes (its fixture): where
    a case names the window it checks, in its code, a string or a comment."""
    with open(path, encoding='utf-8') as f:
        text = f.read()
    folder = os.path.dirname(path)
    for name in re.findall(r'^#include "([^"]+\.h)"', text, re.M):
        for where in (folder, os.path.join(os.path.dirname(folder), 'support')):
            header = os.path.join(where, name)
            if os.path.isfile(header):
                with open(header, encoding='utf-8') as f:
                    text += '\n' + f.read()
                break
    return text


def load_closing():
    spec = importlib.util.spec_from_file_location('check_closing', os.path.join(HERE, 'check-closing.py'))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def read_doc(doc):
    rows = {}
    with open(doc, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line.startswith('| ') or line.startswith(HEADER):
                continue
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            if len(cells) != 3 or cells[0].startswith('---'):
                continue
            pictures = [p.strip() for p in cells[2].split(',') if p.strip()]
            rows[cells[0].strip('`')] = (cells[1], pictures)
    return rows


def check(src, tests, doc):
    windows = load_closing().windows(src)
    # Dud, the main window, is a window too; check-closing leaves it out.
    windows.setdefault('Dud', ('main', 'dud', ['QMainWindow']))
    rows = read_doc(doc)
    extra = support_helpers(tests)
    cases = {}
    problems = []
    for c in sorted(windows):
        if c not in rows:
            folder, stem, _ = windows[c]
            problems.append(f'src/{folder}/{stem}.h: {c} is a window and is not in {doc}')
    pictures = set()
    for c, (checked, shown) in sorted(rows.items()):
        for picture in shown:
            pictures.add(picture)
            if not os.path.isfile(os.path.join(os.path.dirname(doc), picture)):
                problems.append(f'{doc}: {c}: the picture {picture} is not in {os.path.dirname(doc)}')
        if c not in windows:
            problems.append(f'{doc}: {c} is no window of {src} any more')
            continue
        if checked.startswith('none:'):
            if not checked[len('none:'):].strip():
                problems.append(f'{doc}: {c}: no case checks it and the row says not why')
            continue
        named = [n.strip() for n in checked.split(';') if n.strip()]
        if not named:
            problems.append(f'{doc}: {c}: no case named and no reason given')
        for n in named:
            m = re.match(r'(\w+):\s*(\w+\.\w+)$', n)
            if not m:
                problems.append(f'{doc}: {c}: "{n}" is not "folder: Suite.Name"')
                continue
            folder, case = m.groups()
            if folder not in cases:
                path = os.path.join(tests, folder)
                cases[folder] = dict(folder_cases(path, extra)) if os.path.isdir(path) else {}
            if case not in cases[folder]:
                problems.append(f'{doc}: {c}: {folder}: {case} is no content-fit case of {tests}/{folder}')
                continue
            if not re.search(r'\b' + re.escape(c) + r'\b', case_text(cases[folder][case])):
                problems.append(f'{doc}: {c}: {cases[folder][case]} ({case}) does not name the window')
    for picture in sorted(os.listdir(os.path.dirname(doc) or '.')):
        if picture.endswith('.png') and picture not in pictures:
            problems.append(f'{doc}: the picture {picture} is the picture of no window')
    for p in problems:
        print(p)
    return 1 if problems else 0


def main(argv):
    if len(argv) == 3 and argv[1] == '--cases':
        folder = argv[2]
        tests = os.path.dirname(os.path.abspath(folder))
        print(':'.join(c for c, _ in folder_cases(folder, support_helpers(tests))))
        return 0
    if len(argv) != 4:
        print(__doc__)
        return 2
    return check(argv[1], argv[2], argv[3])


if __name__ == '__main__':
    sys.exit(main(sys.argv))
