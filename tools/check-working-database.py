#!/usr/bin/env python3
"""Checks that the list of the link's database switches and of the windows that keep
the link on the working database is whole, and that each switch does what its row
says.

  check-working-database.py SRC DOC          check DOC against the code
  check-working-database.py SRC DOC --list   print the rows the code calls for

A switch is a call of korvall::selectDatabase(N), SkiptaUmGrunn(N) or
SkiptaIMatsgrunn() (to the register), or of korvall::workingDatabase::hold/adopt (to
the working database) or release (back to the register when the last holder lets go),
outside the owner of the switch itself (databaseowner.cpp, transactions.cpp,
matsgrunnur.cpp). Its row in DOC's first table:

  | routine | file | to | how |

routine: the routine the call stands in (`Class::name`, or `name`); to: "register"
or "working"; how, for a switch to the register, one of:
  - "asks first": the routine calls korvall::workingDatabase::mayLeave before the
    switch, so that no window still working on the working database is left under it;
  - "unless kept": the switch is release(), or the routine asks keptBy or keptByOthers
    before it (heldByOthers alone does not do: it misses the windows kept open there);
  - "windows closed first": the routine, or a routine of the same file that calls it,
    closes the working data's windows (closeWorkingDataWindows...) before the switch;
  - "back by `X`": for a look at the register only; X, a routine of DOC's first
    table, switches to the working database again.
A switch to the working database says how in words of its own.

A window that keeps the link on the working database is a window tagged "vg"
(setWindowTag(this, "vg"), setTag("vg")) or one that holds it (hold, adopt). Its row in
DOC's second table:

  | window | file | how |

how: "vg", "hold" or "adopt" (or two of them, joined by ", ").

A window that declares its own database calls korvall::setWindowDatabase(window, N)
(N a number, or what the window reads its database from; -1 forgets it and is no
declaration), or is a list or search window (setWindowTag(..., "g...")), which reads the
register. Its row in DOC's third table:

  | window | file | database | why |

database: "register" or "working" for each number the code declares (a list or search
window says "register"); what else it says is free. A step of one database
(korvall::DatabaseStep, named in its first argument) has its row in DOC's fourth table:

  | step | file | database |

database: "working", "register" or "the link's own" (kLinksOwn).

A window's own work that runs inside another window's event (korvall::WindowStep, or
korvall::EventSender outside the application's input place: a picker's write into its
opener's field, a reload one window asks of another, a window's activation step) has its
row in DOC's fifth table:

  | routine | file | window | why |

routine: the routine the step stands in; window: whose step it is, in words of its own.

A window filled again while it is open (an opener puts another record into it, or the
same one anew, or the window reads what it shows anew for a computation, an export or
an import) calls korvall::windowFilledAgain (it starts on the database of this
filling's opener) or korvall::mayFillAgain (what the user typed in it goes as at a
close, before the filling) in the routine that fills it. Its row in DOC's sixth table:

  | window | file | entries | openers |

file: the file of the call; entries: the names through which an opener fills it (a
door, `doors().Name`, or a routine, `Name`), each in backticks; openers: every routine
that names an entry (a call, or a member routine handed over as `&Class::Name`, as a
button's connection does), each as `Routine` (file), outside the entries' own
definitions and the doors' registration (a file under a doors/ folder). Both ways: every file with
a call has a row, every row's file a call, and the openers listed are the openers the
code has.

The link's database has one writer: gGagnagrunnur, the program's mirror of it, is a
read-only view to everyone but its owner, so the compiler refuses any other write of it
(tests/ownedstate, CTest OwnedRunState.*); this check does not look for writes.

The check fails when a switch or a window has no row, a row names none the code has,
or a row's words do not hold in the code. Exits 1 and lists what it found.
"""
import os
import re
import sys

OWNERS = ('link/windows/databaseowner.cpp', 'link/wire/transactions.cpp', 'link/shared/matsgrunnur.cpp')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')
DEF = re.compile(r'^(?:[\w:<>,*&~]+[ \t*&]+)*((?:\w+::)*~?\w+)\s*\(', re.M)
SWITCH = re.compile(r'\b(?:korvall::)?(selectDatabase|SkiptaUmGrunn)\s*\(\s*(\d)'
                    r'|\b(SkiptaIMatsgrunn)\s*\('
                    r'|\bworkingDatabase::(hold|adopt|release)\s*\(')
TAG = re.compile(r'\b(?:setWindowTag\s*\(\s*this\s*,|setTag\s*\()\s*QStringLiteral\("vg"\)')
CLOSES = re.compile(r'\bcloseWorkingDataWindows\w*\s*\(')
DECLARE = re.compile(r'\bsetWindowDatabase\s*\(\s*[^,()]+(?:\([^()]*\))?\s*,\s*([^;]*?)\)\s*;')
LIST_TAG = re.compile(r'\bsetWindowTag\s*\(\s*\w+\s*,\s*QStringLiteral\("g[^"]*"\)')
CLASS = re.compile(r'\b(?:class|struct)\s+(\w+)[^;{]*\{')
WINDOW_STEP = re.compile(r'\b(?:korvall::)?(?:WindowStep|EventSender)\s+\w+\s*[({]')
REFILL = re.compile(r'\b(?:windowFilledAgain|mayFillAgain)\s*\(')
OPENER = re.compile(r'`([^`]+)`\s*\(([^)]+)\)')
# The application's input place makes the sender of every event; it is no step.
SENDER_OWNERS = OWNERS + ('link/windows/application.cpp',)
STEP = re.compile(r'\bDatabaseStep\b\s*(?:\w+\s*)?(?:\(|\{)\s*"([^"]+)"\s*,\s*([\w:]+)'
                  r'|\.emplace\s*\(\s*"([^"]+)"\s*,\s*([\w:]+)\s*\)')


def blank(m):
    return re.sub(r'[^\n]', ' ', m.group(0))


def strip(text):
    # Comments go; a string keeps its quotes and its text, but no brace in it counts.
    text = COMMENT.sub(blank, text)
    return STRING.sub(lambda m: m.group(0).replace('{', ' ').replace('}', ' '), text)


def routines(text):
    """(name, start, end) of each routine body defined at the file's top level."""
    found = []
    depth = 0
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == '{':
            if depth == 0:
                head = text[max(0, text.rfind('\n\n', 0, i)):i]
                names = [m.group(1) for m in DEF.finditer(head)]
                name = names[-1] if names else None
                if name and name.split('::')[-1] not in ('if', 'for', 'while', 'switch', 'namespace'):
                    end = close(text, i)
                    found.append((name, i, end))
                    i = end
                    continue
                if re.search(r'\bnamespace\b[^;{]*$', head):
                    i += 1
                    continue
            depth += 1
        elif c == '}':
            depth = max(0, depth - 1)
        i += 1
    return found


def close(text, i):
    depth = 0
    for j in range(i, len(text)):
        if text[j] == '{':
            depth += 1
        elif text[j] == '}':
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


def sources(src, endings):
    """(path relative to src, text without comments) of each file of src with one of
    the endings, in a fixed order."""
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if f.endswith(endings):
                path = os.path.join(root, f)
                with open(path, encoding='utf-8') as fh:
                    yield os.path.relpath(path, src).replace(os.sep, '/'), strip(fh.read())


def analyse(src):
    switches = []  # (routine, file, to, facts)
    windows = {}   # class -> (file, set of hows)
    declared = {}  # class -> (file, set of databases: 'register', 'working', 'other')
    steps = {}     # name -> (file, database)
    window_steps = set()  # (routine, file)
    refills = {}          # file -> the routines that fill a window again
    for rel, text in sources(src, ('.cpp',)):
        spans = routines(text)
        if rel not in OWNERS:
            for name, s, e in spans:
                if REFILL.search(text, s, e):
                    refills.setdefault(rel, set()).add(name)
        if rel not in SENDER_OWNERS:
            for m in WINDOW_STEP.finditer(text):
                # The routine it stands in; in a class's own body, the class.
                inside = [n for n, s, e in spans if s <= m.start() < e]
                classes = [c.group(1) for c in CLASS.finditer(text, 0, m.start())
                           if close(text, c.end() - 1) > m.start()]
                window_steps.add((inside[0] if inside else classes[-1] if classes else '?', rel))
        calls = {}
        for name, s, e in spans:
            calls[name] = text[s:e]
        for name, s, e in spans:
            body = text[s:e]
            for m in TAG.finditer(body):
                cls = name.split('::')[0]
                windows.setdefault(cls, (rel, set()))[1].add('vg')
            if rel not in OWNERS:
                for m in DECLARE.finditer(body):
                    value = m.group(1).strip()
                    if value in ('-1',):
                        continue
                    db = {'0': 'register', '1': 'working'}.get(value, 'other')
                    declared.setdefault(name.split('::')[0], (rel, set()))[1].add(db)
                for m in LIST_TAG.finditer(body):
                    declared.setdefault(name.split('::')[0], (rel, set()))[1].add('register')
                for m in STEP.finditer(body):
                    step, value = (m.group(1), m.group(2)) if m.group(1) else (m.group(3), m.group(4))
                    db = {'0': 'register', '1': 'working'}.get(value, "the link's own"
                                                                 if value.endswith('kLinksOwn') else value)
                    steps[step] = (rel, db)
            if rel in OWNERS:
                continue
            for m in SWITCH.finditer(body):
                before = body[:m.start()]
                if m.group(1):
                    to = 'working' if m.group(2) == '1' else 'register'
                    kind = m.group(1)
                elif m.group(3):
                    to, kind = 'register', 'SkiptaIMatsgrunn'
                else:
                    kind = m.group(4)
                    to = 'register' if kind == 'release' else 'working'
                    cls = name.split('::')[0]
                    if kind in ('hold', 'adopt') and 'this' in body[m.end():m.end() + 8]:
                        windows.setdefault(cls, (rel, set()))[1].add(kind)
                short = name.split('::')[-1]
                callers_close = any(
                    re.search(r'\b' + re.escape(short) + r'\s*\(', b) and CLOSES.search(b)
                    for other, b in calls.items() if other != name)
                facts = {
                    'asks': 'mayLeave(' in before,
                    'kept': kind == 'release' or 'keptBy(' in before or 'keptByOthers(' in before,
                    'closed': bool(CLOSES.search(before)) or callers_close,
                }
                switches.append((name, rel, to, facts))
    return switches, windows, declared, steps, window_steps, refills


def openers_of(src, entries):
    """(routine, file) of every routine that names one of the entries: a door as
    `doors().Name` (not its registration, `= ...`), a routine by a call `Name(`; the
    entries' own definitions and the files under a doors/ folder are none."""
    patterns = []
    for e in entries:
        if e.startswith('doors().'):
            # A door is named as a member of the subsystem's doors, however the set is
            # spelt (doors().Name, mat.Name).
            patterns.append(re.compile(r'\.' + re.escape(e[len('doors().'):]) + r'\b(?!\s*=[^=])'))
        else:
            patterns.append(re.compile(r'(?<![\w])' + re.escape(e) + r'\s*\('))
            # A member routine handed over to be called later (a button's clicked), of
            # the class the entry names when it names one.
            member = re.escape(e) if '::' in e else r'(?:\w+::)+' + re.escape(e)
            patterns.append(re.compile(r'&\s*' + member + r'\b'))
    own = {e.split('.')[-1].split('::')[-1] for e in entries}
    found = set()
    for rel, text in sources(src, ('.cpp',)):
        if rel.startswith('doors/') or '/doors/' in rel:
            continue
        for name, s, e in routines(text):
            if name.split('::')[-1] in own:
                continue
            body = text[s:e]
            if any(p.search(body) for p in patterns):
                found.add((name, rel))
    return found


def read_doc(doc):
    tables = []
    rows = None
    with open(doc, encoding='utf-8') as f:
        lines = f.read().splitlines()
    for line in lines:
        line = line.rstrip('\n')
        if line.startswith('|'):
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            if rows is None:
                rows = []
                tables.append(rows)
                continue  # the header
            if set(''.join(cells)) <= set('-: '):
                continue
            rows.append(cells)
        else:
            rows = None
    while len(tables) < 6:
        tables.append([])
    return tables[0], tables[1], tables[2], tables[3], tables[4], tables[5]


def unquote(cell):
    return cell.strip().strip('`')


def rows_of(table, cells_needed, what, key, value, problems):
    """A table's rows as key(cells) -> value(cells); a row with too few cells is a problem."""
    out = {}
    for cells in table:
        if len(cells) < cells_needed:
            problems.append('a row of the %s has no %d cells: | %s |' % (what, cells_needed, ' | '.join(cells)))
            continue
        out[key(cells)] = value(cells)
    return out


def check(src, doc):
    switches, windows, declared, steps, window_steps, refills = analyse(src)
    doc_switches, doc_windows, doc_declared, doc_steps, doc_window_steps, doc_refills = read_doc(doc)
    problems = []
    rows = {}
    for cells in doc_switches:
        if len(cells) < 4:
            problems.append('a row of the switches has no four cells: | %s |' % ' | '.join(cells))
            continue
        rows.setdefault((unquote(cells[0]), unquote(cells[1]), cells[2]), []).append(cells[3])
    working = {r for (r, f, to) in rows if to == 'working'}
    seen = set()
    for name, rel, to, facts in switches:
        key = (name, rel, to)
        seen.add(key)
        if key not in rows:
            problems.append('%s (%s): a switch to the %s database has no row' % (name, rel, to))
            continue
        if to != 'register':
            continue
        for how in rows[key]:
            back = re.fullmatch(r'back by `?([\w:~]+)`?', how)
            if how == 'asks first':
                ok = facts['asks']
            elif how == 'unless kept':
                ok = facts['kept']
            elif how == 'windows closed first':
                ok = facts['closed']
            elif back:
                ok = back.group(1) in working
            else:
                problems.append('%s (%s): "%s" is no way of switching to the register' % (name, rel, how))
                continue
            if not ok:
                problems.append('%s (%s): the row says "%s", the code does not' % (name, rel, how))
    for key in rows:
        if key not in seen:
            problems.append('%s (%s): the row names no switch to the %s database in the code' % key)
    doc_win = rows_of(doc_windows, 3, 'windows', lambda c: unquote(c[0]),
                      lambda c: (unquote(c[1]), {h.strip() for h in c[2].split(',')}), problems)
    for cls, (rel, hows) in sorted(windows.items()):
        if cls not in doc_win:
            problems.append('%s (%s): a window that keeps the working database has no row' % (cls, rel))
        elif doc_win[cls] != (rel, hows):
            problems.append('%s: the row says %s %s, the code %s %s' % (
                cls, doc_win[cls][0], ', '.join(sorted(doc_win[cls][1])), rel, ', '.join(sorted(hows))))
    for cls in doc_win:
        if cls not in windows:
            problems.append('%s: the row names no window that keeps the working database' % cls)
    doc_decl = rows_of(doc_declared, 4, 'declared databases', lambda c: unquote(c[0]),
                       lambda c: (unquote(c[1]), c[2]), problems)
    for cls, (rel, dbs) in sorted(declared.items()):
        if cls not in doc_decl:
            problems.append('%s (%s): a window that declares its database has no row' % (cls, rel))
            continue
        if doc_decl[cls][0] != rel:
            problems.append('%s: the row says %s, the code %s' % (cls, doc_decl[cls][0], rel))
        for db in dbs - {'other'}:
            if db not in doc_decl[cls][1]:
                problems.append('%s: the code declares the %s, the row says "%s"' % (cls, db, doc_decl[cls][1]))
    for cls in doc_decl:
        if cls not in declared:
            problems.append('%s: the row names no window that declares its database' % cls)
    doc_step = rows_of(doc_steps, 3, 'database steps', lambda c: c[0].strip().strip('"“”'),
                       lambda c: (unquote(c[1]), c[2].strip()), problems)
    for step, (rel, db) in sorted(steps.items()):
        if step not in doc_step:
            problems.append('"%s" (%s): a database step has no row' % (step, rel))
        elif doc_step[step] != (rel, db):
            problems.append('"%s": the row says %s %s, the code %s %s' % (step, doc_step[step][0], doc_step[step][1],
                                                                         rel, db))
    for step in doc_step:
        if step not in steps:
            problems.append('"%s": the row names no database step' % step)
    doc_ws = rows_of(doc_window_steps, 4, "steps of a window's own", lambda c: (unquote(c[0]), unquote(c[1])),
                     lambda c: c[2], problems)
    for name, rel in sorted(window_steps):
        if (name, rel) not in doc_ws:
            problems.append("%s (%s): a window's step run in another window's event has no row" % (name, rel))
    for name, rel in doc_ws:
        if (name, rel) not in window_steps:
            problems.append("%s (%s): the row names no window's step in the code" % (name, rel))
    listed = set()
    for cells in doc_refills:
        if len(cells) < 4:
            problems.append('a row of the windows filled again has no four cells: | %s |' % ' | '.join(cells))
            continue
        window, rel = unquote(cells[0]), unquote(cells[1])
        listed.add(rel)
        if rel not in refills:
            problems.append('%s (%s): the row names no window filled again in the code' % (window, rel))
            continue
        entries = re.findall(r'`([^`]+)`', cells[2])
        if not entries:
            problems.append('%s (%s): the row names no entry its openers fill it by' % (window, rel))
            continue
        doc_openers = set((n, f.strip()) for n, f in OPENER.findall(cells[3]))
        code_openers = openers_of(src, entries)
        for name, f in sorted(code_openers - doc_openers):
            problems.append('%s: `%s` (%s) fills it again and is not listed as its opener' % (window, name, f))
        for name, f in sorted(doc_openers - code_openers):
            problems.append('%s: `%s` (%s) is listed as its opener and fills it by none of its entries'
                            % (window, name, f))
    for rel, names in sorted(refills.items()):
        if rel not in listed:
            problems.append('%s (%s): a window filled again while open has no row' % (', '.join(sorted(names)), rel))
    return problems, switches, windows


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    src, doc = argv[1], argv[2]
    if '--list' in argv:
        switches, windows, declared, steps, window_steps, refills = analyse(src)
        for name, rel, to, facts in switches:
            print('| `%s` | %s | %s | %s |' % (name, rel, to, ', '.join(k for k, v in facts.items() if v)))
        print()
        for cls, (rel, hows) in sorted(windows.items()):
            print('| `%s` | %s | %s |' % (cls, rel, ', '.join(sorted(hows))))
        print()
        for cls, (rel, dbs) in sorted(declared.items()):
            print('| `%s` | %s | %s | |' % (cls, rel, ', '.join(sorted(dbs))))
        print()
        for step, (rel, db) in sorted(steps.items()):
            print('| "%s" | %s | %s |' % (step, rel, db))
        print()
        for name, rel in sorted(window_steps):
            print('| `%s` | %s | | |' % (name, rel))
        print()
        for rel, names in sorted(refills.items()):
            print('| %s | %s | | |' % (', '.join('`%s`' % n for n in sorted(names)), rel))
        return 0
    problems, _, _ = check(src, doc)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
