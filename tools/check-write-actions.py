#!/usr/bin/env python3
"""Checks that the list of user actions that write more than once is whole.

  check-write-actions.py SRC DOC            check DOC against the code
  check-write-actions.py SRC DOC --write    rewrite DOC's table from the code, keeping
                                            the words of each row that stays
  check-write-actions.py SRC DOC --recorded FOLDER
                                            every action the test runs recorded
                                            (KORVALL_RECORD_WRITES=FOLDER, the wire's
                                            record of each action that wrote twice or
                                            more) has its own row, the row of the
                                            routine the press ran on the control it went
                                            to; 77 when none was recorded
  check-write-actions.py SRC DOC --walks TESTS
                                            every row is walked: named in a
                                            test_refusalwalks.cpp under TESTS, or its
                                            words say why no walk fits ("each road
                                            writes once", "the same action as"), or its
                                            items stand each on its own

A user action is the routine a press runs: a window's event routine (a name ending in
_Click, _KeyDown, _LostFocus, ..., a Qt event handler), a routine the code hands to
a signal (&Class::name), a lambda handed to a signal, a timer, a window's activation
or its closing step, or a routine nobody in SRC calls. From it the check follows the
calls it can resolve (a routine of the same file or class, the one routine of that
name in SRC, a qualified call to its class or namespace only) and the doors: a door a
routine names (doors().X, called or handed to openDoor and askDoor, also through the
doors held in a variable) runs the lambda or routine its subsystem's registerDoors()
sets it to, and such a lambda is no action of its own. A routine a class declares and
the classes made on it define (a part window's save) is theirs, all of them. Work that
closes the working data's windows first (closeWorkingDataWindowsBeforeWork) runs the
close of every window tagged "vg" but its own and the hub's: the stores of its fields,
its closing step and its close event. It collects the write requests it can reach,
in the order they stand in the code: a request code that the wire's
write list (src/link/wire/useraction.cpp, kWrites) holds, named by its constant or its
number as the first argument of a call, or held in a variable or field the file sets
to one; the long-text upload (787) and the transactions. A write in a loop (the body
of a for or a range-for, the condition and body of a while, a do), or reached through
a call made in one, is sent once a round: it counts as two. An action that can reach
two or more writes other than the transactions' has its row in DOC
(docs/write-actions.md):

  | routine | window | what the user does | requests | on a refusal |

routine: `Class::name` (a lambda: `Class::name [lambda N]`), its file after it;
requests: the codes as the code reaches them, a code sent in a loop marked ×n; on a
refusal: "stops" (the wire's default), "whole" (korvall::WholeAction checks every
field first and rolls back), "independent items" (korvall::IndependentItems), or both,
found in the code the action reaches. The check fails when an action is missing, a
row names no such action any more, its requests or its kind differ from the code, or
its words claim what the code does not do: a road other than the one the code runs
the routine on (a key for a closing step, a close for a key), "the same action as X"
of a routine that does not run X with X's requests and kind, "each road writes once"
of a request sent in a loop (unless the words say why the loop goes round once), or
a door.

Exits 1 and lists what it found when the list is not whole.
"""
import os
import re
import sys

SKIP_DIRS = ('link/wire', 'platform', 'app')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
RAW_STRING = re.compile(r'R"([^(]*)\((.*?)\)\1"', re.S)
CONST = re.compile(r'constexpr\s+(?:int32_t|int)\s+([A-Z][A-Z0-9_]+)\s*=\s*(\d+)\s*;')
EVENT = re.compile(r'_(Click|DblClick|KeyDown|KeyPress|KeyUp|LostFocus|GotFocus|Change|Validate|AfterColUpdate|'
                   r'LeaveCell|Unload|QueryUnload|DragDrop|ButtonClicked|NodeClick|RightClick|Timer|Activate|'
                   r'ItemCheck|Scroll|MouseDown|MouseUp|ColumnClick|Load|Resize|EditChange|Advance)$'
                   r'|^(keyPressEvent|closeEvent|mousePressEvent|mouseReleaseEvent|mouseDoubleClickEvent|'
                   r'contextMenuEvent|dropEvent|eventFilter|event|reject|accept|done)$')
TRANSACTIONS = {'HefjaTransaction': None, 'StadfestaTransaction': None, 'AfturkallaTransaction': 503}
# A lambda handed to a signal, a timer, a window's activation or its closing runs when
# that comes, as a press of its own: never inline where it is made.
HANDED = re.compile(r'\b(connect|singleShot|addFixedSubWindow|addSubWindow|onSubWindowActivation|onFrontSubWindow|'
                    r'setClosingStep)\s*\(')
# A door of a subsystem (docs/doors.md): set to a lambda or a routine in the subsystem's
# registerDoors(), reached wherever another routine names it.
DOOR = r'(?:\b([A-Za-z_]\w*)\s*::\s*)?\bdoors\s*\(\s*\)\s*(?:\.|->)\s*(\w+)'
DOOR_SET = re.compile(DOOR + r'\s*=\s*$')
DOOR_SET_ROUTINE = re.compile(DOOR + r'\s*=\s*&?\s*(?:::)?([A-Za-z_][\w:]*)\s*;')
DOOR_USE = re.compile(DOOR + r'(?!\s*=[^=])')
DOOR_HELD_ONE = re.compile(r'\b([A-Za-z_]\w*)\s*=\s*(?:[A-Za-z_]\w*\s*::\s*)*doors\s*\(\s*\)\s*(?:\.|->)\s*(\w+)\s*;')
DOORS_HELD = re.compile(r'\b([A-Za-z_]\w*)\s*=\s*(?:[A-Za-z_]\w*\s*::\s*)*doors\s*\(\s*\)')
WIRE_OWN = {501, 502, 503, 787, 803, 804}
# The code of a send: the first argument, a name (SendaBeidni(kodi, ...), heild.send(beidni, ...)).
SEND_CODE = re.compile(r'\b(?:SendaBeidni|sendDirect|send|SendaSkipun)\s*\(\s*'
                       r'(?:[A-Za-z_]\w*\s*(?:\.|->)\s*)?([A-Za-z_]\w*)\s*,')
# The roads of a close the closing rule runs on (src/link/windows/closing.cpp), and the
# routines of a field left as it takes the focus away.
CLOSE_EVENT = r'(_Unload|_QueryUnload|^closeEvent)$'
FOCUS_LEAVE = r'(_LeaveCell|_LostFocus|_Validate)$'
FOCUS_LEAVE_SIGNALS = {'leaveCell', 'leaveRow', 'validate', 'editingFinished'}
# A window of the parcel's working data: the tag the windows that show them carry, which
# the work that takes them away closes first (src/link/windows/windowhelpers.cpp).
WORKING_DATA_TAG = re.compile(r'\bsetWindowTag\s*\(\s*this\s*,\s*(?:QStringLiteral\s*\()?\s*"vg"')
# Before that work the windows that show the working data close as the user closes them
# (worklistsdoors.h): every one but the window doing it and the loaded hub.
CLOSE_BEFORE_WORK = re.compile(r'\bcloseWorkingDataWindowsBeforeWork\s*\(')
HUB_INTERFACE = 'HubWindow'
CLASS_BASES = re.compile(r'\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{')
# The mark of a request sent in a loop, once a round.
LOOPED = '×n'
KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'catch', 'static_cast', 'const_cast',
            'reinterpret_cast', 'dynamic_cast', 'decltype', 'alignof', 'noexcept', 'new', 'delete', 'throw'}


def write_codes(src):
    path = os.path.join(src, 'link', 'wire', 'useraction.cpp')
    with open(path, encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'kWrites\s*=\s*\{([^}]*)\}', text)
    return {int(x) for x in re.findall(r'\d+', m.group(1))}


def strip(text):
    text = RAW_STRING.sub('""', text)
    out = []
    i = 0
    # Comments and strings, in one pass so that neither hides the other.
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    for m in pattern.finditer(text):
        out.append(text[i:m.start()])
        tok = m.group(0)
        if tok.startswith('/'):
            out.append('\n' * tok.count('\n'))
        else:
            out.append('""')
        i = m.end()
    out.append(text[i:])
    return ''.join(out)


SIGNATURE = re.compile(r'([A-Za-z_~][\w:~]*)\s*\(([^{};]*)\)\s*(?:const\s*)?(?:override\s*)?(?:noexcept\s*)?'
                       r'(?:->\s*[\w:<>,\s*&]+)?(?::\s*[^{;]*?)?$', re.S)
LAMBDA = re.compile(r'\[[^\[\]]*\]\s*(?:\([^()]*(?:\([^()]*\)[^()]*)*\))?\s*(?:mutable\s*)?(?:->\s*[\w:<>]+\s*)?$')


def closing(text, i):
    """Where the bracket that opens at i closes (just after it)."""
    depth = 0
    for j in range(i, len(text)):
        if text[j] in '([{':
            depth += 1
        elif text[j] in ')]}':
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


def statement_end(text, i):
    """Where the statement that starts at i ends: its block, or its semicolon, with the
    else of an if it is."""
    while i < len(text) and text[i].isspace():
        i += 1
    if i < len(text) and text[i] == '{':
        return closing(text, i)
    j = i
    while j < len(text):
        c = text[j]
        if c in '([{':
            j = closing(text, j)
            if c == '{' and not re.match(r'\s*else\b', text[j:]):
                return j
            continue
        if c == ';':
            j += 1
            if not re.match(r'\s*else\b', text[j:]):
                return j
            continue
        if c == '}':
            return j
        j += 1
    return j


def loop_spans(text):
    """The stretches of a routine's text that run once for each round of a loop: a
    for's body, a while's condition and body, a do's body and condition."""
    spans = []
    for m in re.finditer(r'\b(for|while)\s*\(|\bdo\s*\{', text):
        if m.group(0).startswith('do'):
            end = closing(text, m.end() - 1)
            tail = re.match(r'\s*while\s*\(', text[end:])
            spans.append((m.end() - 1, closing(text, end + tail.end() - 1) if tail else end))
            continue
        header_end = closing(text, m.end() - 1)
        body_end = statement_end(text, header_end)
        spans.append((m.end() if m.group(1) == 'while' else header_end, body_end))
    return spans


class Routine:
    def __init__(self, name, path, line):
        self.name = name
        self.path = path
        self.line = line
        self.body = []          # (offset, text) pieces of its own code, lambdas cut out
        self.lambdas = []
        self.cls = name.rsplit('::', 1)[0] if '::' in name else ''
        self.bare = name.rsplit('::', 1)[-1]
        self.entry = False
        self.offset = 0
        self.text = ''
        self.door = None        # (subsystem folder, door member) a lambda is registered as
        self.via = None         # the signal (or closing step, timer) a lambda is handed to
        self.params = []        # the names of its parameters, in order
        self.param_text = ''    # its parameter list as written
        self.ns = ''            # the namespace it is defined in (korvall::buildingtable)
        self.local = False      # defined in an anonymous namespace
        self.held_as = None     # the variable a lambda is held in (auto skra = [..] {..})
        self.stored = None      # (class, member) a lambda is handed to, to run in its press


def split_arguments(text, angles=False):
    """The arguments of a call (or, with angles, the parameters of a routine, whose
    templates' brackets hold commas too) as written, split at the commas that stand
    outside brackets."""
    out, depth, start = [], 0, 0
    opening, ending = ('([{<', ')]}>') if angles else ('([{', ')]}')
    for i, c in enumerate(text):
        if c in opening:
            depth += 1
        elif c in ending:
            depth -= 1
        elif c == ',' and depth == 0:
            out.append(text[start:i].strip())
            start = i + 1
    if text.strip():
        out.append(text[start:].strip())
    return out


def parameter_names(text):
    """The names of a routine's parameters, in order ('' where it has none)."""
    names = []
    for p in split_arguments(text, angles=True):
        p = p.split('=')[0].strip()
        m = re.search(r'[\s&*]([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?$', p)
        names.append(m.group(1) if m else '')
    return names


def parse(path, rel):
    with open(path, encoding='utf-8') as f:
        text = strip(f.read())
    routines = []
    stack = []   # one entry a brace: None (class, block), a namespace's name, or a Routine
    last = 0     # where the text before the next brace starts
    i = 0
    n = len(text)
    current = []  # the routine bodies open: (routine, start offset)
    pieces = {}
    while i < n:
        c = text[i]
        if c == '{':
            before = text[last:i]
            head = before.strip()
            line = text.count('\n', 0, i) + 1
            routine = None
            if current:
                m = LAMBDA.search(head)
                if m:
                    outer = current[-1][0]
                    k = len(outer.lambdas) + 1
                    routine = Routine(outer.name + ' [lambda %d]' % k, rel, line)
                    routine.cls = outer.cls
                    lp = re.search(r'\]\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)', m.group(0))
                    if lp:
                        routine.param_text = lp.group(1)
                        routine.params = parameter_names(lp.group(1))
                    held_as = re.search(r'\b([A-Za-z_]\w*)\s*=\s*$', head[:m.start()])
                    routine.held_as = held_as.group(1) if held_as else None
                    # A lambda handed to a signal is a press of its own; any other runs
                    # where the routine that made it hands it on, as part of its action.
                    statement = re.split(r'[;{}]', before)[-1]
                    maker = outer.name.split(' ')[0].split('::')
                    sets_up = (len(maker) > 1 and maker[-1] == maker[-2]) or re.match(
                        r'(register|connect|install|setup|build|bygg|make)', maker[-1], re.I)
                    door = DOOR_SET.search(re.split(r'[;{}]', head[:m.start()])[-1])
                    if door:
                        # A door's routine runs where another subsystem calls the door.
                        routine.door = (door.group(1) or rel.split('/')[0], door.group(2))
                    else:
                        routine.entry = bool(sets_up or HANDED.search(statement))
                    handed = re.search(r'\bconnect\s*\([^;]*?&\s*(?:[A-Za-z_]\w*::)+(\w+)', statement) or HANDED.search(
                        statement)
                    if handed:
                        routine.via = handed.group(1)
                    routine.offset = len('\n'.join(pieces.get(id(outer), []))) + (i - current[-1][1])
                    outer.lambdas.append(routine)
            else:
                tail = re.split(r'[;{}]', head)[-1].strip()
                m = SIGNATURE.search(tail)
                if m and not re.match(r'^(namespace|class|struct|enum|union)\b', tail) and '=' not in tail.split('(')[0]:
                    name = m.group(1)
                    if name.split('::')[-1] not in KEYWORDS:
                        routine = Routine(name, rel, line)
                        routine.param_text = m.group(2)
                        routine.params = parameter_names(m.group(2))
                        routine.ns = '::'.join(e for e in stack if isinstance(e, str) and e)
                        # In an anonymous namespace: its file's own, called from no other.
                        routine.local = '' in stack
                ns = re.search(r'(?:^|\n)\s*namespace\s*([\w:]*)\s*$', tail)
                if ns and not routine:
                    stack.append(ns.group(1))
                    last = i + 1
                    i += 1
                    continue
            if routine:
                if current:
                    r0, s0 = current[-1]
                    pieces.setdefault(id(r0), []).append(text[s0:i])
                current.append((routine, i + 1))
                routines.append(routine)
                stack.append(routine)
            else:
                stack.append(None)
            last = i + 1
        elif c == '}':
            top = stack.pop() if stack else None
            if isinstance(top, Routine):
                r0, s0 = current.pop()
                pieces.setdefault(id(r0), []).append(text[s0:i])
                r0.text = '\n'.join(pieces.get(id(r0), []))
                if current:
                    current[-1] = (current[-1][0], i + 1)
            last = i + 1
        elif c == ';':
            last = i + 1
        i += 1
    return routines


def analyse(src):
    """The routines of SRC with what each reaches: (routines, reach, texts, is_entry,
    writes_more_than_once, alias_of, runs)."""
    writes = write_codes(src)

    consts = {}
    routines = []
    door_routines = {}   # (subsystem, door) -> the name of the routine it is set to
    namespaces = set()
    aliases = {}         # file -> {alias: the namespace it names}
    bases = {}           # class -> the classes it derives from
    tags = []            # (file, line) of a working-data window's tag
    for root, dirs, files in os.walk(src):
        dirs.sort()
        rel_root = os.path.relpath(root, src).replace(os.sep, '/')
        # The wire's own codes (the SQL request, the transactions) are named everywhere;
        # its routines are no user's action.
        wire = any(rel_root == d or rel_root.startswith(d + '/') for d in SKIP_DIRS)
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')) or (wire and not name.endswith('.h')):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            with open(path, encoding='utf-8') as f:
                raw = f.read()
            for m in CONST.finditer(COMMENT.sub('', raw)):
                # The transactions and the long-text upload are counted where they are
                # asked for (HefjaTransaction, uploadList), never by the wire's own codes.
                if not (wire and int(m.group(2)) in WIRE_OWN):
                    consts.setdefault(m.group(1), int(m.group(2)))
            if wire:
                continue
            for m in CLASS_BASES.finditer(COMMENT.sub('', raw)):
                bases.setdefault(m.group(1), []).extend(
                    b.split('::')[-1] for b in re.findall(r'(?:public|protected|private)?\s*([\w:]+)(?:<[^>]*>)?\s*(?:,|$)',
                                                          m.group(2).strip()))
            for m in WORKING_DATA_TAG.finditer(raw):
                tags.append((rel, raw.count('\n', 0, m.start()) + 1))
            for m in re.finditer(r'\bnamespace\s+([\w:]+)\s*[={]', raw):
                namespaces.update(m.group(1).split('::'))
            for m in re.finditer(r'\bnamespace\s+(\w+)\s*=\s*(?:::)?([\w:]+)\s*;', raw):
                aliases.setdefault(rel, {})[m.group(1)] = m.group(2)
            if name.endswith('.cpp'):
                routines.extend(parse(path, rel))
                for m in DOOR_SET_ROUTINE.finditer(strip(raw) if 'doors()' in raw else ''):
                    door_routines[(m.group(1) or rel.split('/')[0], m.group(2))] = m.group(3)

    write_names = {k for k, v in consts.items() if v in writes}
    # The write codes a routine returns (the save code a loader picks for the part it
    # found): named in its return statements, not as what a code is compared with.
    returned = {}
    for r in routines:
        for m in re.finditer(r'\breturn\b([^;]*);', r.text):
            expr = m.group(1)
            for c in re.finditer(r'\b([A-Z][A-Z0-9_]+)\b', expr):
                compared = re.search(r'[=!]=\s*(?:[A-Za-z_]\w*::)*$', expr[:c.start()]) or re.match(
                    r'\s*[=!]=', expr[c.end():])
                if c.group(1) in write_names and not compared and consts[c.group(1)] not in returned.setdefault(
                        r.bare, []):
                    returned[r.bare].append(consts[c.group(1)])
    # Variables (and fields) a file sets to a write code: name -> the codes, in order.
    variable_codes = {}
    for root, dirs, files in os.walk(src):
        rel_root = os.path.relpath(root, src).replace(os.sep, '/')
        if any(rel_root == d or rel_root.startswith(d + '/') for d in SKIP_DIRS):
            continue
        for name in files:
            if not name.endswith('.cpp'):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            with open(path, encoding='utf-8') as f:
                code = strip(f.read())
            held = {}
            # In the file's order: a variable copied from one that holds codes holds them
            # too (a window's own copy of the save code its loader set).
            found = [(m.start(), m.group(1), [consts[m.group(2)]]) for m in re.finditer(
                r'\b([A-Za-z_]\w*)\s*=\s*(?:[^;?]*\?\s*)?(?:[A-Za-z_]\w*::)*([A-Z][A-Z0-9_]+)\b', code)
                if m.group(2) in write_names and m.group(1) not in write_names]
            found += [(m.start(), m.group(1), m.group(2)) for m in re.finditer(
                r'\b([A-Za-z_]\w*)\s*=\s*([A-Za-z_]\w*)\s*;', code)]
            # ... or to what a routine returns.
            found += [(m.start(), m.group(1), list(returned[m.group(2)])) for m in re.finditer(
                r'\b([A-Za-z_]\w*)\s*=\s*(?:[A-Za-z_]\w*\s*::\s*)*([A-Za-z_]\w*)\s*\(', code)
                if returned.get(m.group(2)) and m.group(1) not in write_names]
            for _, name, value in sorted(found, key=lambda f: f[0]):
                for c in (value if isinstance(value, list) else list(held.get(value, []))):
                    codes = held.setdefault(name, [])
                    if c not in codes:
                        codes.append(c)
            variable_codes[rel] = held
    by_bare = {}
    for r in routines:
        by_bare.setdefault(r.bare, []).append(r)
    classes = {r.cls.split('::')[-1] for r in routines if r.cls} - namespaces

    def derived(cls):
        """The classes that derive from cls, at any depth."""
        out, todo = set(), [cls]
        while todo:
            base = todo.pop()
            for c, bs in bases.items():
                if base in bs and c not in out:
                    out.add(c)
                    todo.append(c)
        return out

    # The windows of the working data: the class of the routine that tags them, and
    # those made on it (a part window's kinds on their common window).
    working_data = set()
    for rel, line in tags:
        own = [r for r in routines if r.path == rel and '[lambda' not in r.name and r.line <= line and r.cls]
        if own:
            cls = max(own, key=lambda r: r.line).cls.split('::')[-1]
            working_data |= {cls} | derived(cls)
    hubs = derived(HUB_INTERFACE)
    before_work = {}   # the class doing the work -> its closing of the others' windows

    def windows_closed_before_work(cls):
        """What the work of cls runs as it closes the working data's other windows: each
        window's close as the user closes it, filled in once the closes are known."""
        if cls not in before_work:
            before_work[cls] = Routine('the working-data windows closed before the work of ' + cls, '', 0)
        return before_work[cls]
    signal_refs = set()
    for r in routines:
        # A routine set to a door is no signal's: it runs where the door is called.
        text = DOOR_SET_ROUTINE.sub('', r.text) if 'doors' in r.text else r.text
        for m in re.finditer(r'&\s*([A-Za-z_]\w*)::([A-Za-z_]\w*)', text):
            signal_refs.add((m.group(1), m.group(2)))

    doors = {}
    for r in routines:
        if r.door:
            doors[r.door] = r
    for key, target in door_routines.items():
        parts = target.split('::')
        found = [r for r in by_bare.get(parts[-1], [])
                 if '[lambda' not in r.name and (len(parts) == 1 or r.cls == parts[-2])]
        free = [r for r in found if not r.cls]
        if len(found) == 1 or len(free) == 1:
            doors[key] = found[0] if len(found) == 1 else free[0]

    def door(r, qualifier, name):
        """The routine behind a door a routine names: of the subsystem its qualifier names,
        else of its own, else the one door of that name."""
        if qualifier:
            return doors.get((qualifier, name))
        own = doors.get((r.path.split('/')[0], name))
        if own:
            return own
        others = [v for (_, n), v in doors.items() if n == name]
        return others[0] if len(others) == 1 else None

    names = ''.join(n + '|' for n in sorted(write_names, key=len, reverse=True))
    site = re.compile(r'(?:\(|\?|:)\s*(?:[A-Za-z_]\w*::)*(' + names + r'\d{3})\b')
    call = re.compile(r'(?:(?:->|\.)\s*)?\b([A-Za-z_]\w*)\s*\(')

    def steps(r):
        """The writes and calls of a routine's own code, in order."""
        out = []
        for m in site.finditer(r.text):
            tok = m.group(1)
            code = int(tok) if tok.isdigit() else consts.get(tok)
            if code in writes:
                # A number is a write only as the request of a send (a message number
                # handed to the message routines is none).
                if tok.isdigit() and not re.search(r'\b(?:SendaBeidni|sendDirect|send|SendaSkipun)\s*\(\s*$',
                                                   r.text[:m.start(1)]):
                    continue
                # An answer the caller declares names the write; it sends nothing.
                if re.search(r'WriteAnswer\s+\w+\s*[({]\s*(?:[A-Za-z_]\w*::)*$', r.text[:m.start(1)]):
                    continue
                out.append((m.start(), ('w', code)))
        # A code held in a variable or a field that the file sets to a write (the save's
        # request code kept for the window: new or update; a step's code).
        for m in re.finditer(r'\b(?:SendaBeidni|sendDirect|send|SendaSkipun)\s*\(\s*'
                             r'(?:[A-Za-z_]\w*\s*(?:\.|->)\s*)?([A-Za-z_]\w*)\s*,', r.text):
            # A parameter is what its caller hands (below, at the call), not the file's.
            if m.group(1) in r.params:
                continue
            for held in variable_codes.get(r.path, {}).get(m.group(1), []):
                out.append((m.start(), ('w', held)))
        for m in re.finditer(r'\b(uploadList|skrifalangan)\s*\(', r.text):
            out.append((m.start(), ('w', 787)))
        for m in CLOSE_BEFORE_WORK.finditer(r.text):
            out.append((m.start(), ('c', windows_closed_before_work(r.cls.split('::')[-1]))))
        for m in re.finditer(r'\b(HefjaTransaction|StadfestaTransaction|AfturkallaTransaction)\s*\(\s*(\d?)', r.text):
            kind = m.group(2) == '1'
            code = {'HefjaTransaction': 803 if kind else 501, 'StadfestaTransaction': 804 if kind else 502,
                    'AfturkallaTransaction': 503}[m.group(1)]
            out.append((m.start(), ('t', code)))
        for m in re.finditer(r'WholeAction::Transaction::(First|Second)', r.text):
            out.append((m.start(), ('t', 501 if m.group(1) == 'First' else 803)))
        # A door named (called, or handed to openDoor and askDoor): its routine runs here.
        named_doors = set()
        has_doors = 'doors' in r.text
        uses = [(m.start(), m.start(2), m.group(1), m.group(2)) for m in DOOR_USE.finditer(r.text)] if has_doors else []
        for held in DOORS_HELD.finditer(r.text) if has_doors else ():
            qualifier = re.findall(r'(\w+)\s*::\s*doors', held.group(0))
            for m in re.finditer(r'\b' + held.group(1) + r'\s*(?:\.|->)\s*(\w+)(?!\s*=[^=])', r.text):
                uses.append((m.start(), m.start(1), qualifier[-1] if qualifier else None, m.group(1)))
        for at, name_at, qualifier, name in uses:
            target = door(r, qualifier, name)
            named_doors.add(name_at)
            if target:
                out.append((at, ('c', target)))
        for m, targets in calls(r, named_doors):
            for t in targets:
                out.append((m.start(), ('c', t)))
                # A code handed to a routine that sends what it is handed is sent there.
                if send_params.get(id(t)):
                    args = arguments(r, m)
                    for k in sorted(send_params[id(t)]):
                        # A code's constant first in a call is counted as it stands (above).
                        arg = args[k] if k < len(args) else ''
                        if k == 0 and site.match('(' + arg):
                            continue
                        for code in argument_codes(r, arg):
                            out.append((m.start(), ('w', code)))
        many = set()
        for lam in r.lambdas:
            if not lam.entry and not lam.door and not (lam.stored and not called_by_name(r, lam)):
                # A lambda held in a variable runs where it is called (in a loop, once a
                # round); one made in a call runs where it is made.
                sites = [m.start() for m in re.compile(r'\b' + lam.held_as + r'\s*\(').finditer(r.text, lam.offset)] \
                    if called_by_name(r, lam) else []
                for at in sites or [lam.offset]:
                    out.append((at, ('c', lam)))
                if id(lam) in called_in_loop:
                    many.add(id(lam))
        # A routine handed to this window to run in its press (a member that holds it,
        # called here, or copied out and called).
        for member, lams in callbacks.items() if r.cls else ():
            if member[0] != r.cls or member[1] not in r.text:
                continue
            at = re.search(r'\b' + member[1] + r'\s*\(', r.text)
            copy = re.search(r'\b([A-Za-z_]\w*)\s*=\s*(?:std::exchange\s*\(\s*)?' + member[1] + r'\b', r.text)
            if not at and copy:
                at = re.compile(r'\b' + copy.group(1) + r'\s*\(').search(r.text, copy.end())
            for lam in lams if at else ():
                out.append((at.start(), ('c', lam)))
        out.sort(key=lambda x: x[0])
        loops = loop_spans(r.text)
        return [(s[0], s[1], bool(loops) and any(a <= at < b for a, b in loops) or id(s[1]) in many)
                for at, s in out]

    def calls(r, named_doors=()):
        """The calls of a routine's own code it can resolve: (match, the routines)."""
        out = []
        for m in call.finditer(r.text):
            name = m.group(1)
            if name in KEYWORDS or name in ('send', 'SendaBeidni', 'sendDirect', 'uploadList', 'skrifalangan'):
                continue
            if m.start(1) in named_doors:
                continue
            member = m.group(0).startswith(('.', '-'))
            qualifier = None
            if not member and r.text[max(0, m.start(1) - 2):m.start(1)] == '::':
                # X::name( names X's; ::name( a free routine; a template's (T<A>::name) none of ours.
                q = re.search(r'(\b[A-Za-z_]\w*|>)?::$', r.text[max(0, m.start(1) - 80):m.start(1)])
                if q:
                    qualifier = '' if not q.group(1) or q.group(1) in KEYWORDS else q.group(1)
            out.append((m, resolve(r, name, member, qualifier)))
        return out

    def argument_codes(r, arg):
        """The write codes an argument names: a code's constant or number, or a variable
        the file sets to codes."""
        m = re.match(r'^(?:(?:std::move|int|int32_t|int16_t|static_cast<\w+>)\s*\(\s*)?'
                     r'(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*|\d+)\s*\)?$', arg.strip())
        if not m:
            return []
        tok = m.group(1)
        if tok in r.params:
            return []
        if tok.isdigit():
            return [int(tok)] if int(tok) in writes else []
        if tok in write_names:
            return [consts[tok]]
        return list(variable_codes.get(r.path, {}).get(tok, []))

    def free(c):
        return not c.cls or c.cls.split('::')[-1] in namespaces

    def resolve(r, name, member, qualifier=None):
        cands = by_bare.get(name, [])
        if not member:
            # A routine of an anonymous namespace is its file's own.
            cands = [c for c in cands if not c.local or c.path == r.path]
        if not cands:
            return []
        if qualifier is not None:
            # Qualified: a routine of that class, or a free one of that namespace; a
            # type SRC does not define (a template's, the library's) is none of ours.
            cands = [c for c in cands if '[lambda' not in c.name]
            if qualifier in classes:
                return [c for c in cands if c.cls.split('::')[-1] == qualifier][:1]
            if qualifier == '' or qualifier in namespaces:
                # X::name through an alias of the file (namespace bt = korvall::buildingtable)
                # or a namespace's own name: the routine of that namespace.
                full = aliases.get(r.path, {}).get(qualifier, qualifier)
                if full:
                    named = [c for c in cands if free(c) and (c.ns == full or c.ns.endswith('::' + full)
                                                              or full.endswith('::' + c.ns) and c.ns)]
                    if len(named) == 1:
                        return named
                cands = [c for c in cands if free(c)]
                same_file = [c for c in cands if c.path == r.path]
                return same_file[:1] or (cands if len(cands) == 1 else [])
            return []
        same_class = [c for c in cands if r.cls and c.cls == r.cls and '[lambda' not in c.name]
        if same_class and not member:
            return same_class[:1]
        same_file = [c for c in cands if c.path == r.path and '[lambda' not in c.name]
        if same_file and not member:
            return same_file[:1]
        real = [c for c in cands if '[lambda' not in c.name]
        if len(real) == 1:
            return real
        # A routine the class declares and each class made on it defines (a part
        # window's save): any of theirs, the branches listed together.
        overriding = [c for c in real if not member and r.cls and c.cls.split('::')[-1] in derived(
            r.cls.split('::')[-1])]
        if overriding:
            return overriding
        if same_class:
            return same_class[:1]
        return []

    def arguments(r, m):
        """The arguments, as written, of the call whose name and bracket m matched."""
        return split_arguments(r.text[m.end():closing(r.text, m.end() - 1) - 1])

    def handed(arg):
        """The name an argument hands on (kodi, std::move(kodi))."""
        return re.sub(r'^std::move\s*\((.*)\)$', r'\1', arg)

    # The parameters a routine sends as a request's code (heild.send(beidni, ...)), by
    # their place; also those it hands on to such a parameter of another routine.
    send_params = {}
    for r in routines:
        for m in SEND_CODE.finditer(r.text):
            if m.group(1) in r.params:
                send_params.setdefault(id(r), set()).add(r.params.index(m.group(1)))
    routine_calls = {id(r): calls(r) for r in routines if r.params}
    changed = True
    while changed:
        changed = False
        for r in routines:
            for m, targets in routine_calls.get(id(r), []):
                for t in targets:
                    if not send_params.get(id(t)):
                        continue
                    args = arguments(r, m)
                    for k in send_params[id(t)]:
                        a = handed(args[k]) if k < len(args) else ''
                        if a in r.params and r.params.index(a) not in send_params.get(id(r), set()):
                            send_params.setdefault(id(r), set()).add(r.params.index(a))
                            changed = True

    # A routine handed to a window to run in its own press: a parameter the window keeps
    # in a member (m_verk = std::move(verk)), or hands on to one that does, through a
    # call or a door held in a variable. A lambda handed so is the window's press's, not
    # the opener's: the window runs its own presses as actions of their own.
    stored = {}
    for r in routines:
        if not r.params or not r.cls:
            continue
        for m in re.finditer(r'(?:^|[;{}])\s*([A-Za-z_]\w*)\s*=\s*(?:std::move\s*\(\s*)?([A-Za-z_]\w*)\s*\)?\s*;',
                             r.text):
            if m.group(2) in r.params and m.group(1) not in r.params:
                stored.setdefault(id(r), {})[r.params.index(m.group(2))] = (r.cls, m.group(1))
    held_doors = {}

    def door_calls(r):
        """Calls of a door held in a variable (auto &velja = doors().X; velja(...))."""
        if id(r) not in held_doors:
            out = []
            for h in DOOR_HELD_ONE.finditer(r.text):
                q = re.findall(r'(\w+)\s*::\s*doors', h.group(0))
                target = door(r, q[-1] if q else None, h.group(2))
                if target:
                    out += [(m, [target]) for m in re.compile(r'\b' + h.group(1) + r'\s*\(').finditer(r.text, h.end())]
            held_doors[id(r)] = out
        return held_doors[id(r)]

    changed = True
    while changed:
        changed = False
        for r in routines:
            if not r.params:
                continue
            for m, targets in routine_calls.get(id(r), []) + door_calls(r):
                for t in targets:
                    for k, member in stored.get(id(t), {}).items():
                        args = arguments(r, m)
                        a = handed(args[k]) if k < len(args) else ''
                        if a in r.params and r.params.index(a) not in stored.get(id(r), {}):
                            stored.setdefault(id(r), {})[r.params.index(a)] = member
                            changed = True
    callbacks = {}
    for r in routines:
        for lam in r.lambdas:
            if lam.entry or lam.door:
                continue
            for m, targets in calls(r) + door_calls(r):
                end = closing(r.text, m.end() - 1)
                args = arguments(r, m)
                if lam.held_as:
                    names = [handed(a) for a in args]
                    k = names.index(lam.held_as) if lam.held_as in names else None
                elif m.end() <= lam.offset < end:
                    # Made in the call's brackets: its place among the arguments.
                    k = len(split_arguments(r.text[m.end():lam.offset] + 'x')) - 1
                else:
                    k = None
                for t in targets if k is not None else ():
                    if k in stored.get(id(t), {}):
                        lam.stored = stored[id(t)][k]
                        callbacks.setdefault(lam.stored, []).append(lam)

    # A routine handed to another that calls it in a loop (vistaLinur(n, 1, brottfor),
    # a for over the rows calling brottfor) runs once a round: its writes are many. The
    # parameters each routine (or a lambda held in a variable) calls in a loop, by their
    # place, also those it hands on to one that does.
    def callees(r):
        held = {lam.held_as: lam for lam in r.lambdas if lam.held_as}
        out = calls(r) + door_calls(r)
        out += [(m, [held[m.group(1)]]) for m in call.finditer(r.text) if m.group(1) in held]
        return out

    looped_params = {}
    for r in routines:
        spans = loop_spans(r.text) if r.params else []
        for k, p in enumerate(r.params):
            if p and any(a <= m.start() < b for m in re.finditer(r'\b' + p + r'\s*\(', r.text) for a, b in spans):
                looped_params.setdefault(id(r), set()).add(k)
    changed = True
    while changed:
        changed = False
        for r in routines:
            if not r.params:
                continue
            for m, targets in callees(r):
                for t in targets:
                    for k in looped_params.get(id(t), ()):
                        args = arguments(r, m)
                        a = handed(args[k]) if k < len(args) else ''
                        if a in r.params and r.params.index(a) not in looped_params.get(id(r), set()):
                            looped_params.setdefault(id(r), set()).add(r.params.index(a))
                            changed = True
    called_in_loop = set()
    for r in routines:
        for m, targets in callees(r):
            looped = set().union(*(looped_params.get(id(t), set()) for t in targets))
            if not looped:
                continue
            args = arguments(r, m)
            for lam in r.lambdas:
                if lam.held_as and lam.held_as in [handed(a) for i, a in enumerate(args) if i in looped]:
                    called_in_loop.add(id(lam))
                elif m.end() <= lam.offset < closing(r.text, m.end() - 1) and \
                        len(split_arguments(r.text[m.end():lam.offset] + 'x')) - 1 in looped:
                    called_in_loop.add(id(lam))

    def called_by_name(r, lam):
        return bool(lam.held_as and re.search(r'\b' + lam.held_as + r'\s*\(', r.text))

    step_cache = {}
    for r in routines:
        step_cache[id(r)] = steps(r)

    called = set()
    for r in routines:
        for lam in r.lambdas:
            if not lam.entry:
                called.add(id(lam))
        for kind, v, _ in step_cache[id(r)]:
            if kind == 'c':
                called.add(id(v))

    reach_cache = {}

    def reach(r):
        """The writes r can reach, in order: (code, sent in a loop)."""
        return walk(r, {})[0]

    def walk(r, path):
        """reach, and how far up the path of calls a call back into a routine on it went
        (a call back is left out; an answer that left out a routine above r holds for
        this way in only, and is not kept)."""
        if id(r) in reach_cache:
            return reach_cache[id(r)], len(path)
        if id(r) in path:
            return [], path[id(r)]
        depth = len(path)
        path[id(r)] = depth
        out = []
        low = depth
        for kind, v, looped in step_cache[id(r)]:
            if kind in ('w', 't'):
                out.append((v, looped))
            else:
                inner, inner_low = walk(v, path)
                low = min(low, inner_low)
                out.extend((c, many or looped) for c, many in inner)
        del path[id(r)]
        if low >= depth:
            reach_cache[id(r)] = out
        return out, low

    def texts(r, seen):
        if id(r) in seen:
            return ''
        seen.add(id(r))
        parts = [r.text]
        for kind, v, _ in step_cache[id(r)]:
            if kind == 'c':
                parts.append(texts(v, seen))
        return '\n'.join(parts)

    def is_entry(r):
        if r.door:
            return False
        return r.entry or EVENT.search(r.bare) or (r.cls, r.bare) in signal_refs or id(r) not in called

    # A window's parts: the classes made with it (their constructor takes the window).
    parts = {}
    for r in routines:
        if r.cls and r.bare == r.cls.split('::')[-1]:
            for m in re.finditer(r'\b([A-Za-z_]\w*)\s*\*', r.param_text):
                if m.group(1) in classes and m.group(1) != r.cls:
                    parts.setdefault(m.group(1), []).append(r.cls)

    def field_stores(cls):
        """The routines that store a field of the window cls (or of its parts) as the
        focus leaves it."""
        own = [cls] + parts.get(cls, [])
        return [x for x in routines if x.cls.split('::')[-1] in own and is_entry(x)
                and (re.search(FOCUS_LEAVE, x.bare) and '[lambda' not in x.name or x.via in FOCUS_LEAVE_SIGNALS)]

    # The closes before a work: every working-data window but the worker's own and the
    # hub's, each as a close of it runs: the field in hand stored, its closing step,
    # its close event (the windows' own, and those of the window they are made on).
    for cls, closer in before_work.items():
        for w in sorted(working_data - {cls} - hubs):
            family = {w} | {b for b in bases.get(w, []) if b in working_data}
            closes = [x for x in routines if x.cls.split('::')[-1] in family and is_entry(x)
                      and (x.via == 'setClosingStep' or re.search(CLOSE_EVENT, x.bare) and '[lambda' not in x.name)]
            if closes:
                step_cache[id(closer)] = step_cache.get(id(closer), []) + [
                    ('c', x, False) for x in field_stores(w) + closes]
        step_cache.setdefault(id(closer), [])

    def closing_store(r):
        """What the closing rule stores as a window closes, before the close's own
        routine runs: it takes the focus from the field in hand as a click would, so the
        line or field left is stored by its own routine (any of the window's, or its
        parts', listed together)."""
        if not (re.search(CLOSE_EVENT, r.bare) and '[lambda' not in r.name or r.via == 'setClosingStep'):
            return []
        # A close handed on to the window's own unload (closeEvent runs Form_Unload) is
        # stored once, in the routine it is handed to.
        if any(kind == 'c' and v.cls == r.cls and re.search(CLOSE_EVENT, v.bare) for kind, v, _ in step_cache[id(r)]):
            return []
        own = [r.cls] + parts.get(r.cls.split('::')[-1], [])
        out = []
        for x in routines:
            if x.cls in own and is_entry(x) and (re.search(FOCUS_LEAVE, x.bare) and '[lambda' not in x.name
                                                 or x.via in FOCUS_LEAVE_SIGNALS) and reach(x):
                out.append(reach(x))
        return out

    def action_reach(r):
        """The writes a press of r can reach: the closing rule's store first."""
        return [w for store in closing_store(r) for w in store] + reach(r)

    def weight(writes):
        # A write sent in a loop is sent as often as the loop goes round: twice or more.
        return sum(2 if many else 1 for c, many in writes if c not in (501, 502, 503, 803, 804))

    def writes_more_than_once(r):
        # The closing rule leaves one field, the one in hand: the most one of them sends.
        return weight(reach(r)) + max((weight(store) for store in closing_store(r)), default=0) >= 2

    def alias_of(r):
        """The one action r hands its press on to, when all its writes come through it
        and r does little else (a signal's lambda, a close handed to the unload): a
        routine with steps of its own around the call (a window opened first, a branch
        chosen) is an action of its own that runs the other."""
        if r.text.count(';') > 4:
            return None
        through = []
        for kind, v, looped in step_cache[id(r)]:
            if kind in ('w', 't'):
                return None
            if looped and reach(v):
                return None
            if reach(v):
                through.append(v)
        if len(through) == 1 and through[0] is not r and is_entry(through[0]) and writes_more_than_once(through[0]):
            return through[0]
        return None

    def runs(r, target):
        """True when pressing r runs target (r calls it, at any depth)."""
        todo, seen = [r], {id(r)}
        while todo:
            for kind, v, _ in step_cache[id(todo.pop())]:
                if kind == 'c' and id(v) not in seen:
                    if v is target:
                        return True
                    seen.add(id(v))
                    todo.append(v)
        return False

    for r in routines:
        # The line in hand stored, then the close's own write: two writes on one road.
        r.stores_then_writes = bool(closing_store(r)) and weight(reach(r)) >= 1
    return routines, action_reach, texts, is_entry, writes_more_than_once, alias_of, runs


def main(argv):
    if len(argv) not in (3, 4, 5):
        print(__doc__)
        return 2
    if len(argv) == 5 and argv[3] == '--walks':
        return check_walks(argv[2], argv[4])
    if len(argv) == 5 and argv[3] == '--recorded':
        return check_recorded(argv[2], argv[4], argv[1])
    src, doc = argv[1], argv[2]
    write = len(argv) == 4 and argv[3] == '--write'
    routines, reach, texts, is_entry, writes_more_than_once, alias_of, runs = analyse(src)

    actions = {}
    for r in routines:
        if not is_entry(r) or not writes_more_than_once(r) or alias_of(r):
            continue
        ordered = []
        many = set()
        for c, looped in reach(r):
            if c not in ordered:
                ordered.append(c)
            if looped:
                many.add(c)
        body = texts(r, set())
        parts = []
        if 'WholeAction' in body:
            parts.append('whole')
        if 'IndependentItems' in body:
            parts.append('independent items')
        kind = ' + '.join(parts) or 'stops'
        actions[r.name] = (r, ' '.join(str(c) + (LOOPED if c in many else '') for c in ordered), kind)

    rows, prose_before, prose_after = read_doc(doc)
    problems = []
    if write:
        write_doc(doc, actions, rows, prose_before, prose_after)
        return 0
    for name, (r, req, kind) in sorted(actions.items()):
        row = rows.get(name)
        if row is None:
            problems.append(f'{r.path}:{r.line}: {name} writes {req} and is not in {doc}')
            continue
        if row['requests'] != req:
            problems.append(f'{doc}: {name}: requests "{row["requests"]}", the code reaches "{req}"')
        if row['kind'] != kind:
            problems.append(f'{doc}: {name}: "{row["kind"]}" on a refusal, the code: "{kind}"')
        if not row['does'].strip():
            problems.append(f'{doc}: {name}: what the user does is not said')
        problems.extend(f'{doc}: {name}: {p}' for p in words_problems(r, row, actions, runs))
    for name in rows:
        if name not in actions:
            problems.append(f'{doc}: {name} is no action that writes more than once any more')
    for p in problems:
        print(p)
    return 1 if problems else 0


NO_WALK = ('each road writes once', 'the same action as')

# The road a press comes by, as the code connects a routine: by its name (a window's
# event routine, a Qt handler) or by what a lambda is handed to.
ROAD_OF_NAME = ((r'(_KeyDown|_KeyPress|_KeyUp|^keyPressEvent|^keyReleaseEvent)$', 'key'),
                (r'(_Unload|_QueryUnload|^closeEvent|^reject|^done)$', 'close'),
                (r'(_LeaveCell|_LostFocus|_Validate|_Advance|_AfterColUpdate)$', 'leave'),
                (r'(_DragDrop|^dropEvent)$', 'drag'),
                (r'(_Click|_DblClick|_ButtonClicked|_NodeClick|_ItemCheck|_ColumnClick)$', 'click'))
ROAD_OF_SIGNAL = {'key': {'keyPress', 'keyDown', 'returnPressed', 'keyPressed'},
                  'close': {'setClosingStep', 'finished', 'rejected', 'destroyed'},
                  'leave': {'leaveCell', 'leaveRow', 'advance', 'validate', 'editingFinished'},
                  'drag': {'droppedOn'},
                  'click': {'clicked', 'triggered', 'pressed', 'toggled', 'buttonClicked', 'dblClick', 'click',
                            'itemDoubleClicked', 'itemClicked', 'rightClick', 'sectionClicked'}}
# The roads the words of a row can name, in what the user does (up to its first colon
# or semicolon).
ROAD_WORDS = {'key': r'\b(Enter|Tab|F\d{1,2}|(?:Alt|Ctrl|Shift)\+\w)\b|\ba key\b',
              'close': r'\bclos(es|ing)\b|\bclose box\b|\bEsc\b',
              'leave': r'\bleaves\b',
              'drag': r'\bdrags\b',
              'door': r'\(a door\)'}
# The roads a routine's words may name beside its own: a key handler's Esc closes, a
# cell left by Enter or Tab, a default button takes Enter and a button may close.
ALSO_NAMED = {'key': {'close'}, 'leave': {'key'}, 'click': {'key', 'close'}}


def road(r):
    """key, close, leave, drag or click; None when the code does not say (a filter of
    every event, an activation, a routine nobody calls)."""
    if r.via:
        return next((k for k, names in ROAD_OF_SIGNAL.items() if r.via in names), None)
    if '[lambda' in r.name:
        return None
    return next((k for pattern, k in ROAD_OF_NAME if re.search(pattern, r.bare)), None)


def words_problems(r, row, actions, runs):
    """What a row's words claim that its routine does not: another road than the one
    the code connects it to, the same action as a row it does not run, one write a
    road where a loop sends more."""
    out = []
    does = row['does']
    clause = re.split(r'[:;]', does, 1)[0]
    named = {k for k, pattern in ROAD_WORDS.items() if re.search(pattern, clause)}
    own = road(r)
    if own is not None:
        wrong = named - {own} - ALSO_NAMED.get(own, set())
        if wrong:
            out.append(f'its words name {", ".join(sorted(wrong))} ("{clause.strip()}"), '
                       f'the code runs it on {own} ({r.via or r.bare})')
        elif own in ROAD_WORDS and own not in named:
            out.append(f'its words ("{clause.strip()}") do not name its road: {own} ({r.via or r.bare})')
    elif 'door' in named:
        out.append('its words call it a door: a door is followed to where it is called')
    same = re.search(r'the same action as `([^`]+)`', does)
    if same:
        other = actions.get(same.group(1))
        if other is None:
            out.append(f'the same action as {same.group(1)}, which is no action that writes more than once')
        elif (other[1], other[2]) != (actions[r.name][1], actions[r.name][2]) or not runs(r, other[0]):
            out.append(f'says it is the same action as {same.group(1)}, but it does not run it with the '
                       f'same requests and kind')
    if 'each road writes once' in does and getattr(r, 'stores_then_writes', False) \
            and 'never in hand together' not in does:
        out.append('says each road writes once, but the closing rule stores the line in hand before '
                   'the close\'s own write; say why they are never in hand together, or walk it')
    if 'each road writes once' in does and LOOPED in row['requests'] and 'goes round once' not in does:
        out.append(f'says each road writes once, but a request is sent in a loop ({LOOPED}); '
                   f'say why the loop goes round once, or walk it')
    return out


def check_walks(doc, tests):
    """Every row walked, or the reason no walk fits in its words."""
    rows, _, _ = read_doc(doc)
    named = set()
    for root, _, files in os.walk(tests):
        for name in files:
            if name == 'test_refusalwalks.cpp':
                with open(os.path.join(root, name), encoding='utf-8') as f:
                    named.update(re.findall(r'"([^"\n]+)"', f.read()))
    problems = []
    for name, row in sorted(rows.items()):
        if name in named or any(w in row['does'] for w in NO_WALK) or row['kind'] == 'independent items':
            continue
        problems.append(f'{doc}: {name} has no refusal walk')
    for p in problems:
        print(p)
    return 1 if problems else 0


# The exit code of a check that had nothing to read (CTest's SKIP_RETURN_CODE).
NOTHING_RECORDED = 77
TRANSACTION_CODES = {501, 502, 503, 803, 804}


# The routine a press runs on the control it went to: a control's event routine by its
# name (butSam_Click); "Form" is the window's own.
CONTROL_ROUTINE = re.compile(r'^(\w+?)_(Click|DblClick|KeyDown|KeyPress|KeyUp|LostFocus|GotFocus|Change|Validate|'
                             r'AfterColUpdate|LeaveCell|ButtonClicked|NodeClick|RightClick|ItemCheck|ColumnClick|'
                             r'MouseDown|MouseUp|DragDrop|EditChange|Scroll|Advance)$')


def window_parts(src):
    """A window's parts, as the list's check finds them: the classes whose constructor
    takes a pointer to the window, by the window's class; and the code of SRC (comments
    out) in one text, where a routine's other uses are looked for."""
    parts, code = {}, []
    for root, _, files in os.walk(src) if src and os.path.isdir(src) else ():
        for name in files:
            if name.endswith('.cpp'):
                with open(os.path.join(root, name), encoding='utf-8') as f:
                    text = COMMENT.sub('', f.read())
                code.append(text)
                for m in re.finditer(r'\b(\w+)::\1\s*\(([^)]*)\)', text):
                    for w in re.finditer(r'\b([A-Za-z_]\w*)\s*\*', m.group(2)):
                        if w.group(1) != m.group(1) and not w.group(1).startswith('Q'):
                            parts.setdefault(w.group(1), set()).add(m.group(1))
    return parts, '\n'.join(code)


RUNS_FOR_OTHERS = {}


def runs_for_others(bare, control, code):
    """True when a control's event routine also runs for something else: called by
    another routine, or handed to a signal of a sender other than its control (a
    button connected to a menu item's routine)."""
    if (bare, control) not in RUNS_FOR_OTHERS:
        RUNS_FOR_OTHERS[(bare, control)] = other_uses(bare, control, code)
    return RUNS_FOR_OTHERS[(bare, control)]


def other_uses(bare, control, code):
    for m in re.finditer(r'\b' + re.escape(bare) + r'\b', code):
        line = code[code.rfind('\n', 0, m.start()) + 1:code.find('\n', m.end())]
        if re.search(r'::\s*' + re.escape(bare) + r'\s*\([^;{]*\)\s*(?:const\s*)?$', line.strip() + ' ') \
                and '{' not in line and ';' not in line:
            continue  # its definition
        if re.search(r'\bconnect\s*\([^,]*\b' + re.escape(control) + r'\b[^,]*,', line):
            continue  # handed to its own control's signal
        return True
    return False


def pressed_rows(pressed, where, rows, parts, code):
    """The rows a press on the control recorded may be: the routines of the classes
    the control is in (a window's frame is its window's), of the windows the focus was
    in as the action began and wrote (a dialog it opened, answered in code), and of
    their parts; but not one named for another control that runs for that control
    alone. None when the record cannot say (no control, none of the program's classes
    around it, or a menu, whose item the record does not name)."""
    if not pressed:
        return None
    names, classes, menu = set(), set(), False
    for entry in pressed.split(','):
        name, *cls = entry.split(':')
        cls = [c for c in ':'.join(cls).split(':') if c]
        if name:
            # A control of an array (Command1_2) runs its array's routine.
            names |= {name, re.sub(r'_\d+$', '', name), re.sub(r'_(\d+)$', r'\1', name)}
            if cls == ['QMdiSubWindow'] and name.endswith('Frame'):
                classes.add(name[:-len('Frame')])
        menu = menu or 'QMenu' in cls
        classes.update(c for c in cls if not c.startswith('Q'))
    if not classes or menu:
        return None
    classes.update(c.split('::')[-1] for c in where.split(',') if c)
    own = set(classes)
    for c in classes:
        own |= parts.get(c, set())
    out = []
    lowered = {c.lower() for c in own}
    for name, row in rows.items():
        cls, _, bare = name.split(' ')[0].rpartition('::')
        control = CONTROL_ROUTINE.match(bare)
        if control and control.group(1) != 'Form' and control.group(1) not in names \
                and not runs_for_others(bare, control.group(1), code):
            continue
        # A routine of no class (a namespace's, a free one) is its file's window's:
        # frmnyrein_lysing.cpp is frmNyRein's; one named for the control pressed is its.
        stem = re.split(r'[_.]', os.path.basename(row.get('file', '')))[0].lower()
        if cls.split('::')[-1] in own or (not cls and (stem in lowered or control)):
            out.append(name)
    return out


def check_recorded(doc, folder, src=None):
    """Every action the test runs recorded writing twice or more has its own row: the
    row of the routine the press ran (one of the window pressed, not one named for
    another of its controls) that sends each of the recorded writes, and marks ×n
    those sent three times or more. The recordings are read once: the files are
    removed after the check."""
    files = sorted(os.path.join(folder, f) for f in os.listdir(folder)
                   if f.startswith('writes-') and f.endswith('.txt')) if os.path.isdir(folder) else []
    recorded = {}
    for path in files:
        with open(path, encoding='utf-8') as f:
            for line in f:
                where, _, rest = line.rstrip('\n').partition('\t')
                codes, _, pressed = rest.partition('\t')
                key = (where, codes, pressed)
                recorded[key] = recorded.get(key, 0) + 1
    if not recorded:
        print(f'nothing recorded in {folder}: run the tests with KORVALL_RECORD_WRITES={folder}')
        return NOTHING_RECORDED
    rows, _, _ = read_doc(doc)
    listed = {}
    for name, row in rows.items():
        codes = row['requests'].split()
        many = {int(c[:-len(LOOPED)]) for c in codes if c.endswith(LOOPED)}
        sends = {int(c.replace(LOOPED, '')) for c in codes} - TRANSACTION_CODES
        listed[name] = (sends, many)
    parts, code = window_parts(src)
    problems = []
    for (where, codes, pressed), times in sorted(recorded.items()):
        sent = [int(c) for c in codes.split() if int(c) not in TRANSACTION_CODES]
        if len(sent) < 2:
            continue
        # Two sends of a code may be two places of the code; three are a loop.
        again = {c for c in sent if sent.count(c) > 2}
        # The press's own rows; where the record cannot say, any row that sends it all.
        own = pressed_rows(pressed, where, rows, parts, code)
        found = [name for name in (listed if own is None else own)
                 if set(sent) <= listed[name][0] and again <= listed[name][1]]
        if not found and own is not None:
            problems.append(f'recorded {times} time(s): a press on {pressed.split(",")[0]} (the focus in '
                            f'{where or "no window"}) wrote {codes}; no row of its own in {doc} sends that '
                            f'({", ".join(sorted(own)) or "it has none"})')
        elif not found:
            problems.append(f'recorded {times} time(s): an action (the focus in {where or "no window"}) wrote '
                            f'{codes}; no row of {doc} sends that')
    for p in problems:
        print(p)
    for path in files:
        os.remove(path)
    return 1 if problems else 0


ROW = re.compile(r'^\|\s*`([^`]+)`(?:\s*\(([^)]*)\))?\s*\|([^|]*)\|([^|]*)\|([^|]*)\|([^|]*)\|\s*$')


def read_doc(doc):
    rows = {}
    before, after = [], []
    if not os.path.exists(doc):
        return rows, before, after
    with open(doc, encoding='utf-8') as f:
        lines = f.read().split('\n')
    state = 'before'
    for line in lines:
        m = ROW.match(line)
        if m:
            state = 'table'
            rows[m.group(1)] = {'file': (m.group(2) or '').strip(), 'window': m.group(3).strip(),
                                'does': m.group(4).strip(), 'requests': m.group(5).strip(),
                                'kind': m.group(6).strip()}
            continue
        if state == 'before':
            if line.startswith('| routine') or line.startswith('|---'):
                continue
            before.append(line)
        elif state == 'table':
            state = 'after'
            after.append(line)
        else:
            after.append(line)
    return rows, before, after


def write_doc(doc, actions, rows, before, after):
    out = list(before)
    while out and not out[-1].strip():
        out.pop()
    out.append('')
    out.append('| routine | window | what the user does | requests | on a refusal |')
    out.append('|---|---|---|---|---|')
    for name, (r, req, kind) in sorted(actions.items(), key=lambda a: (a[1][0].path, a[0])):
        old = rows.get(name, {})
        window = old.get('window') or r.cls or '-'
        does = old.get('does', '')
        out.append(f'| `{name}` ({r.path}) | {window} | {does} | {req} | {kind} |')
    out.extend(after if after else [''])
    with open(doc, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out).rstrip('\n') + '\n')


if __name__ == '__main__':
    sys.exit(main(sys.argv))
