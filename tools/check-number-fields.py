#!/usr/bin/env python3
"""Checks that every number field the windows build is listed, and built in its form.

  check-number-fields.py SRC DOC

A number field is a field the windows build (a form's widget in a .ui file, or a field
the code makes by name) that is a korvall::NumberEdit or a spin box, or whose name is
one the system gives its number fields: "txtI" (a whole number), "txtF" (a decimal
number), "int" or "cur" followed by a capital. Each has its row in DOC
(docs/number-fields.md):

  | field | built in | form | built as |

The form is what its window's description makes it: "whole number", "whole number with
a sign", "number", "number with a sign", "digits" (a mask of digits and literals), or
"text" where the description makes a field so named a text (a type code with its own
list key). "built as" is the field's class: NumberEdit, QSpinBox, or MaskedEdit with
its mask in quotes; a field the user cannot type into says "shown only" after it.

The check fails when a field is missing, a row names no such field any more, a row's
class or mask is not the code's, a field whose form is a number is built as anything
but NumberEdit, a spin box or a mask of digits, or a field said to be shown only takes
typing in its form (.ui: readOnly; code: setReadOnly(true) or DisplayOnly on it).

Exits 1 and lists what it found when the list is not whole.
"""
import os
import re
import sys

NUMBER_NAME = re.compile(r'^(?:txtI|txtF|int|cur)[A-Z]\w*$')
EDITS = {'QLineEdit', 'InputEdit', 'MaskedEdit', 'NumberEdit', 'DateEdit', 'QSpinBox', 'QDoubleSpinBox',
         'QComboBox', 'QPlainTextEdit', 'QTextEdit'}
NUMBER_KINDS = {'NumberEdit', 'QSpinBox', 'QDoubleSpinBox'}
FORMS = {'whole number', 'whole number with a sign', 'number', 'number with a sign', 'digits', 'text'}
UI_WIDGET = re.compile(r'<widget\s+class="(?:\w+::)*(\w+)"\s+name="(\w+)"\s*(/>|>(.*?)(?=<widget\s|</widget>))', re.S)
LITERAL = re.compile(r'"((?:txtI|txtF|int|cur)[A-Z][A-Za-z0-9]*)"')
NEW_NAMED = re.compile(r'(\w+)\s*=\s*new\s+(?:\w+::)*(' + '|'.join(sorted(EDITS)) + r')\s*\(')
MAKES_FIELDS = re.compile(r'\bnytt<|\bnew\s+(?:korvall::)?(?:' + '|'.join(sorted(EDITS)) + r')\b|'
                          r'\b\w*[Ff]ield\s*\(\s*this\s*,')
HEADER = '| field | built in | form | built as |'


def strip_comments(text):
    text = re.sub(r'//[^\n]*', '', text)
    return re.sub(r'/\*.*?\*/', '', text, flags=re.S)


def sources(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(('.cpp', '.ui')):
                path = os.path.join(root, name)
                with open(path, encoding='utf-8') as f:
                    yield os.path.relpath(path, src).replace(os.sep, '/'), f.read()


def window_code(src, ui_path):
    """The code of the window a form belongs to: the .cpp files beside it named after it."""
    folder, base = os.path.split(ui_path)
    stem = base[:-3]
    text = ''
    for name in sorted(os.listdir(os.path.join(src, folder))):
        if name.endswith('.cpp') and (name == stem + '.cpp' or name.startswith(stem + '_')):
            with open(os.path.join(src, folder, name), encoding='utf-8') as f:
                text += strip_comments(f.read())
    return text


def mask_of(code, name):
    m = re.search(r'\b' + re.escape(name) + r'\s*->\s*setMask\s*\(\s*QStringLiteral\s*\(\s*"([^"]*)"', code)
    return m.group(1) if m else None


def shown_only_in_code(code, name):
    """A field the code makes read-only (by its name, its member m_name, or a maker's
    last argument true) or display-only."""
    n = r'\b(?:m_)?' + re.escape(name)
    return bool(re.search(n + r'\s*->\s*setReadOnly\s*\(\s*true\s*\)', code)
                or re.search(n + r'\s*->\s*setControlType\s*\([^;]*DisplayOnly', code)
                or re.search(r'"' + re.escape(name) + r'"\s*,[^;]*,\s*true\s*\)\s*;', code))


def a_label(code, name):
    """A name the code gives only to labels and captions, not to a field."""
    lines = [line for line in code.split('\n') if '"' + name + '"' in line]
    return bool(lines) and all(re.search(r'\b(?:merki|label)\s*\(', line) for line in lines)


def analyse(src):
    """(file, field) -> {'kind', 'mask', 'shown'} for every number field the windows build."""
    found = {}
    for path, text in sources(src):
        if path.startswith('platform/'):
            continue
        if path.endswith('.ui'):
            code = None
            for m in UI_WIDGET.finditer(text):
                kind, name, body = m.group(1), m.group(2), m.group(4) or ''
                if kind not in EDITS or not (kind in NUMBER_KINDS or NUMBER_NAME.match(name)):
                    continue
                if code is None:
                    code = window_code(src, path)
                read_only = re.search(r'name="readOnly">\s*<bool>true', body) is not None
                found[(path, name)] = {'kind': kind, 'mask': mask_of(code, name) if kind == 'MaskedEdit' else None,
                                       'shown': read_only or shown_only_in_code(code, name)}
            continue
        code = strip_comments(text)
        if not MAKES_FIELDS.search(code):
            continue
        made = {}
        for m in NEW_NAMED.finditer(code):
            var, kind = m.group(1), m.group(2)
            named = re.search(r'\b' + re.escape(var) + r'\s*->\s*setObjectName\s*\(\s*(?:QStringLiteral|QLatin1String)'
                              r'\s*\(\s*"(\w+)"', code)
            if not named:
                continue  # a maker's field, named by the literal its caller hands it
            name = named.group(1)
            if kind in NUMBER_KINDS or NUMBER_NAME.match(name):
                made[name] = {'kind': kind, 'mask': mask_of(code, var) if kind == 'MaskedEdit' else None,
                              'shown': shown_only_in_code(code, var)}
        for name in sorted(set(LITERAL.findall(code))):
            if name not in made and a_label(code, name):
                continue
            found[(path, name)] = made.pop(name, None) or {'kind': None, 'mask': mask_of(code, name),
                                                          'shown': shown_only_in_code(code, name)}
        for name, f in made.items():
            found[(path, name)] = f
    return found


def read_doc(doc):
    """The rows of the windows' controls: the table under HEADER (the records' fields
    above it are held by their own test)."""
    rows = {}
    with open(doc, encoding='utf-8') as f:
        text = f.read()
    at = text.find(HEADER)
    for line in (text[at:] if at >= 0 else '').split('\n'):
        if not line.startswith('| ') or line.startswith(HEADER):
            continue
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if len(cells) != 4 or set(cells[0]) <= set('-: '):
            continue
        name, built_in, form, built_as = cells
        for path in re.findall(r'`([^`]+)`', built_in) or [built_in]:
            rows[(path, name.strip('`'))] = {'form': form, 'built_as': built_as}
    return rows


def parse_built_as(text):
    """(kind, mask, shown only) of a row's "built as"."""
    shown = text.endswith('shown only')
    text = re.sub(r',?\s*shown only$', '', text).strip()
    m = re.match(r'`?(\w+)`?(?:\s+"([^"]*)")?$', text)
    if not m:
        return None, None, shown
    return m.group(1), m.group(2), shown


def digits_mask(mask):
    return bool(mask) and '9' in mask and not re.search(r'[XUA]', mask)


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    src, doc = argv[1], argv[2]
    found = analyse(src)
    rows = read_doc(doc)
    problems = []
    for key in sorted(found):
        path, name = key
        f = found[key]
        row = rows.get(key)
        if not row:
            built = f['kind'] or 'a field'
            problems.append(f'{name} ({built}, {path}) is a number field and has no row in {doc}')
            continue
        form = row['form']
        kind, mask, shown = parse_built_as(row['built_as'])
        if form not in FORMS:
            problems.append(f'{name} ({path}): "{form}" is no form (one of {", ".join(sorted(FORMS))})')
        if kind is None:
            problems.append(f'{name} ({path}): "{row["built_as"]}" says no class')
            continue
        if f['kind'] and kind != f['kind']:
            problems.append(f'{name} ({path}) is built as {f["kind"]}, its row says {kind}')
        if f['kind'] is None:
            with open(os.path.join(src, path), encoding='utf-8') as fh:
                if not re.search(r'\b' + kind + r'\b', strip_comments(fh.read())):
                    problems.append(f'{name} ({path}): its row says {kind}, which {path} does not build')
        if kind == 'MaskedEdit' and (mask or '') != (f['mask'] or ''):
            problems.append(f'{name} ({path}) has the mask "{f["mask"] or ""}", its row says "{mask or ""}"')
        if shown != f['shown']:
            problems.append(f'{name} ({path}) ' + ('takes typing' if shown else 'is shown only')
                            + f', its row says {"shown only" if shown else "it takes typing"}')
        if form != 'text' and not shown and kind not in NUMBER_KINDS and not (kind == 'MaskedEdit'
                                                                               and digits_mask(mask)):
            problems.append(f'{name} ({path}) is a {form} built as {kind}: it takes what is no number')
    for key in sorted(rows):
        if key not in found:
            problems.append(f'{key[1]} ({key[0]}) is no number field of the windows any more: its row goes')
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
