#!/usr/bin/env python3
"""Checks that the list of run state is whole.

  check-run-state.py SRC DOC FIXTURE

Every store of SRC that outlives the call that sets it is a value the program may keep
from one action to the next, and has its row in DOC (docs/run-state.md): a table row
whose first cell names it in backticks and whose last cell is its kind (KINDS). The
stores are
  - every global a header declares `extern` (named as it is: `gMalsnr`);
  - every variable at namespace scope of a source or header, file static or not
    (`s_held`);
  - every static data member (`frmVMhl::s_instance`);
  - every static variable of a function (`gEydingarstada()::s`, with the class of a
    member function: `UserActionState::the()::s`).
What is `const` or `constexpr` is no store and is not listed. A name that several files
declare (`doors()::d`) is followed in its row by the names of those files in brackets.

A value of kind action or kept of the link's wire, services or windows (the layers every
test program links) is set back in the tests' fresh start, the routine resetRunState()
of FIXTURE (tests/support/linkfixture.cpp), so that every test case starts as the
program does: a global by its name; a store of a source file, which the fixture cannot
name, through a routine of that file that reaches it (one that names it, or calls one
of the file's routines that does).
A name the table gives that the code no longer declares is reported too.

Exits 1 and lists what it found when the rule is broken.
"""
import os
import re
import sys

COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
EXTERN = re.compile(r'^\s*extern\s+(?!"C")[^;()]*?([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*;', re.M)
KEY = re.compile(r'[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*(?:\(\)::[A-Za-z_]\w*)?')
KINDS = ('action', 'kept', 'run', 'window', 'scope', 'cache')
RESET_KINDS = ('action', 'kept')
# The layers the tests' support library links, whose values its fresh start can reach.
RESET_LAYERS = ('link/wire/', 'link/services/', 'link/windows/')
PLACES = {'namespace': "a file's variable", 'member': 'a static member', 'local': "a function's static"}

TOKENS = re.compile(r"""(?P<sep>(?<=[0-9])'(?=[0-9A-Fa-f]))"""
                    r'|(?P<raw>(?<![\w])R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")'
                    r'|(?P<line>//[^\n]*)|(?P<block>/\*.*?\*/)'
                    r'|(?P<str>"(?:\\.|[^"\\\n])*")'
                    r"""|(?P<chr>'(?:\\.|[^'\\\n])*')"""
                    r'|(?P<pre>^[ \t]*#(?:\\\n|[^\n])*)', re.S | re.M)
EMPTIED = {'sep': "'", 'raw': '""', 'line': '', 'block': ' ', 'str': '""', 'chr': "''", 'pre': ''}


def clean(code):
    """The code with comments and preprocessor lines taken out, and the insides of its
    string and character literals."""
    return TOKENS.sub(lambda m: EMPTIED[m.lastgroup if m.lastgroup != 'delim' else 'raw'], code)


IDENT = re.compile(r'[A-Za-z_]\w*')


def top_level(text):
    """The text outside (), [], <> and {}; nested parts become one space."""
    out, depth = [], 0
    for c in text:
        if c in '([<{':
            if depth == 0:
                out.append(c)
            depth += 1
        elif c in ')]>}' and depth:
            depth -= 1
            if depth == 0:
                out.append(c)
        elif depth == 0:
            out.append(c)
    return ''.join(out)


def simplify(header):
    """The header with operator names, arrows and scope colons out of the way of the
    rules below."""
    header = re.sub(r'\boperator\s*(\(\s*\)|[^\s(]+)', 'operator_', header)
    header = header.replace('->', ' trailing ')
    header = header.replace('::', '\x01')
    return header


def brace_kind(header):
    """What a brace opened at namespace or class scope after HEADER opens."""
    h = simplify(header)
    if h.count('(') > h.count(')'):
        return 'init'  # a default argument's braces
    top = top_level(h)
    if re.search(r'\bnamespace\b', top) or re.search(r'\bextern\s*""', top):
        return 'namespace'
    if re.search(r'\benum\b', top):
        return 'enum'
    if '=' in top:
        return 'init'
    if re.search(r'\b(class|struct|union)\b', top) and '(' not in top:
        return 'class'
    if '(' in top:
        after = top[top.index('('):]
        if re.search(r'\)[^:]*:', after) and re.search(r'[\w\]]\s*$', top) and not re.search(
                r'\b(const|override|final|noexcept|mutable|volatile)\s*$', top) and 'trailing' not in top:
            return 'init'  # a member's brace in a constructor's initialiser list
        return 'function'
    return 'init'


def class_name(header):
    """The name of the class a header opens."""
    h = simplify(header)
    top = top_level(h)
    m = re.search(r'\b(?:class|struct|union)\b(.*)', top, re.S)
    if not m:
        return None
    rest = m.group(1).split(':')[0]
    names = [w for w in IDENT.findall(rest) if w not in ('final', 'alignas') and not w.isupper()]
    return names[-1].replace('\x01', '::') if names else None


def function_name(header, cls):
    """The name of the function a header opens, with its class (CLS, or as qualified)."""
    h = simplify(header)
    top = top_level(h)
    if '(' not in top:
        return None
    before = top[:top.index('(')]
    m = re.search(r'((?:[A-Za-z_]\w*\s*\x01\s*)*~?[A-Za-z_]\w*)\s*(?:<\s*>)?\s*$', before)
    if not m:
        return None
    parts = [p.strip() for p in m.group(1).split('\x01')]
    if len(parts) == 1 and cls:
        parts = [cls] + parts
    return '::'.join(parts[-2:])


def declarator(text, local=False):
    """(name, prefix) of a variable declaration, or None for a function or nothing. In a
    function a parenthesis after the name is the variable's initialiser."""
    t = simplify(text)
    top = top_level(t)
    m = re.search(r'[=({\[]', top)
    if m and m.group(0) == '(' and not local:
        return None
    head = top[:m.start()] if m else top
    names = IDENT.findall(head.replace('\x01', '::'))
    # The declarator's name: the last word before the initialiser.
    mm = re.search(r'((?:[A-Za-z_]\w*\x01)*[A-Za-z_]\w*)\s*[*&\s]*$', head)
    if not mm or len(names) < 2:
        return None
    name = mm.group(1).replace('\x01', '::')
    return name, head[:mm.start()].replace('\x01', '::')


def is_const(prefix):
    """Whether a declaration's words before its name make it a constant."""
    return bool(re.search(r'\b(const|constexpr|consteval)\b', top_level(prefix)))


SKIP_START = re.compile(r'^\s*(using|typedef|template|friend|extern|namespace|static_assert|return|enum|'
                        r'Q_[A-Z_]+|public|private|protected)\b')
ACCESS = re.compile(r'\b(public|private|protected|signals|Q_SIGNALS|Q_SLOTS|slots)\b\s*(\bslots\b)?\s*:(?!:)')
FORWARD = re.compile(r'^\s*(class|struct|union)\s+[\w\s\x01:]*$')


def scan(code):
    """The stores of one file's code: ([(name, place, declaration)], function bodies as
    [(start, end, function name)], the cleaned code). A place is 'namespace' (a variable
    at namespace scope, file static or not), 'member' (a static data member) or 'local'
    (a function's static)."""
    code = clean(code)
    found = []
    stack = [('namespace', None, None)]  # (kind, class name, function name)
    saved = []
    bodies = []  # [start, end, function key] of the bodies of functions outside functions
    pre, seg = '', 0  # the text since the last boundary of namespace or class scope
    for m in re.finditer(r'[{};]', code):
        c, i = m.group(0), m.start()
        kind, cls, fn = stack[-1]
        if kind in ('function', 'init', 'enum') and c == ';':
            continue
        if c == '{':
            if kind == 'function':
                stack.append(('function', cls, fn))
                saved.append(None)
                continue
            if kind in ('init', 'enum'):
                stack.append(('init', cls, fn))
                saved.append(None)
                continue
            header = pre + code[seg:i]
            k = brace_kind(header)
            if k == 'class':
                stack.append(('class', class_name(header), None))
                pre, seg = '', i + 1
            elif k == 'namespace':
                stack.append(('namespace', None, None))
                pre, seg = '', i + 1
            elif k == 'function':
                stack.append(('function', cls, function_name(header, cls if kind == 'class' else None)))
                bodies.append([i + 1, None, stack[-1][2]])
            else:
                stack.append((k, cls, fn))
            saved.append(header)
            continue
        if c == '}':
            popped = stack.pop() if len(stack) > 1 else stack[0]
            prev = saved.pop() if saved else None
            if stack[-1][0] in ('namespace', 'class'):
                if popped[0] == 'function':
                    bodies[-1][1] = i
                    pre, seg = '', i + 1
                elif popped[0] in ('init', 'enum', 'class'):
                    pre, seg = (prev or '') + '{}', i + 1
                else:
                    pre, seg = '', i + 1
            continue
        # A semicolon at namespace or class scope ends a statement.
        stmt = ACCESS.sub(' ', pre + code[seg:i])
        pre, seg = '', i + 1
        if not stmt.strip():
            continue
        if kind == 'class':
            mm = re.search(r'(?<![\w\x01])static\b', stmt)
            if not mm:
                continue
            d = declarator(stmt[mm.end():])
            if d and not is_const(stmt[:mm.start()] + ' ' + d[1]):
                found.append((f'{cls}::{d[0]}' if cls else d[0], 'member', stmt.strip()))
            continue
        st = re.sub(r'^(\[\[[^\]]*\]\]\s*)+', '', stmt.strip())
        if SKIP_START.match(st) or FORWARD.match(st):
            continue
        if re.match(r'^\s*(class|struct|union)\b', st):
            tail = st[st.rfind('{}') + 2:] if '{}' in st else ''
            if not IDENT.search(tail):
                continue
            st = 'x ' + tail
        d = declarator(st)
        if not d or is_const(d[1]) or '::' in d[0]:
            continue  # a qualified name defines a static member, found in its class
        found.append((d[0], 'namespace', st))
    for start, end, f in bodies:
        body = code[start:end]
        for m in re.finditer(r'(?<![\w.>:])static\b', body):
            before = body[:m.start()].rstrip()
            if before and before[-1] not in ';{}:':
                continue
            rest = body[m.end():]
            depth, j = 0, 0
            while j < len(rest):
                ch = rest[j]
                if ch in '([{':
                    depth += 1
                elif ch in ')]}':
                    depth -= 1
                elif ch == ';' and depth == 0:
                    break
                j += 1
            d = declarator(rest[:j], local=True)
            if d and not is_const(d[1]):
                found.append((f'{f}()::{d[0]}', 'local', ('static' + rest[:j]).strip()))
    return found, [(s, e, f) for s, e, f in bodies if e is not None], code


def sources(src):
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(('.h', '.cpp')):
                path = os.path.join(root, name)
                yield path, os.path.relpath(path, src).replace(os.sep, '/')


def declared(src):
    found = {}
    for path, rel in sources(src):
        if not rel.endswith('.h'):
            continue
        with open(path, encoding='utf-8') as f:
            code = COMMENT.sub('', f.read())
        for m in EXTERN.finditer(code):
            found.setdefault(m.group(1), rel)
    return found


class Store:
    def __init__(self, key, rel, place, bodies, code):
        self.key, self.rel, self.place = key, rel, place
        self.bodies, self.code = bodies, code

    def routines(self):
        """The simple names of the routines of the store's file that reach it."""
        if self.place == 'local':
            holder = self.key.split('()::')[0].split('::')[-1]
            names = {holder}
            token = holder
        else:
            token = self.key.split('::')[-1]
            names = set()
        calls = {}
        for start, end, fn in self.bodies:
            if not fn:
                continue
            simple = fn.split('::')[-1]
            body = self.code[start:end]
            calls.setdefault(simple, set()).update(re.findall(r'([A-Za-z_]\w*)\s*\(', body))
            if re.search(r'\b' + re.escape(token) + r'\b', body):
                names.add(simple)
        grown = True
        while grown:
            grown = False
            for fn, called in calls.items():
                if fn not in names and called & names:
                    names.add(fn)
                    grown = True
        return names


# A global declared to everyone as a read-only view (extern const T &gX) and defined
# over a store of its file that only its owners write: const T &gX = s_x;
VIEW = re.compile(r'\bconst\s+[\w:<>]+\s*&\s*([A-Za-z_]\w*)\s*=\s*([A-Za-z_]\w*)\s*;')


def stores(src, externs):
    found = []
    for path, rel in sources(src):
        with open(path, encoding='utf-8') as f:
            text = f.read()
        items, bodies, code = scan(text)
        # The store behind a global's read-only view is that global, listed by its name.
        behind = {m.group(2) for m in VIEW.finditer(COMMENT.sub('', text)) if m.group(1) in externs}
        for key, place, _ in items:
            if place == 'namespace' and (key in externs or key in behind):
                continue  # the definition of a global its header declares
            found.append(Store(key, rel, place, bodies, code))
    return found


def listed(doc):
    """name -> (kind, the files named in brackets after it)."""
    rows = {}
    with open(doc, encoding='utf-8') as f:
        for line in f:
            if not line.startswith('|') or set(line.strip()) <= set('|-: '):
                continue
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            kind = cells[-1].strip('*')
            if kind not in KINDS:
                continue
            last = None
            for m in re.finditer(r'`([^`]+)`|\(([^)]*)\)', cells[0]):
                if m.group(1) is not None:
                    last = m.group(1) if KEY.fullmatch(m.group(1)) else None
                    if last:
                        rows.setdefault(last, [kind, set()])[0] = kind
                elif last:
                    rows[last][1].update(w for w in re.split(r'[,\s]+', m.group(2)) if '.' in w)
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
    doc_name = os.path.basename(doc)
    globals_ = declared(src)
    found_stores = stores(src, globals_)
    rows = listed(doc)
    body = reset_body(fixture)
    found = []
    if body is None:
        found.append(f'{fixture}: no resetRunState() found')
        body = ''
    calls = set(re.findall(r'([A-Za-z_]\w*)\s*\(', body))
    for name, header in sorted(globals_.items()):
        row = rows.get(name)
        if row is None:
            found.append(f'{header}: {name} is not listed in {doc_name}')
        elif row[0] in RESET_KINDS and header.startswith(RESET_LAYERS) and not re.search(r'\b' + name + r'\b', body):
            found.append(f'{header}: {name} ({row[0]}) is not set back in resetRunState()')
    files_of = {}
    for s in found_stores:
        files_of.setdefault(s.key, set()).add(os.path.basename(s.rel))
    for s in sorted(found_stores, key=lambda s: (s.rel, s.key)):
        row = rows.get(s.key)
        if row is None:
            found.append(f'{s.rel}: {s.key} ({PLACES[s.place]}) is not listed in {doc_name}')
            continue
        here = os.path.basename(s.rel)
        if len(files_of[s.key]) > 1 and here not in row[1]:
            found.append(f'{s.rel}: {s.key} is declared in several files; its row names them in brackets: '
                         f'({", ".join(sorted(files_of[s.key]))})')
        if row[0] in RESET_KINDS and s.rel.startswith(RESET_LAYERS):
            simple = s.key.split('::')[-1]
            if not (s.place != 'local' and re.search(r'\b' + re.escape(simple) + r'\b', body)) \
                    and not (calls & s.routines()):
                found.append(f'{s.rel}: {s.key} ({row[0]}) is not set back in resetRunState(): '
                             f'no routine of {here} it calls reaches it')
    known = set(globals_) | set(files_of)
    for name in sorted(set(rows) - known):
        found.append(f'{doc_name}: {name} is listed but the code declares no such store')
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
