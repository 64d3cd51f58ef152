#!/usr/bin/env python3
"""The checker of what is a press, on small files of its own."""
import os
import tempfile
import unittest

from checkertree import run_cases, run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-presses.py')

CODE = ('Input inputOf(const QEvent *event)\n{\n    switch (event->type()) {\n'
        '    case QEvent::MouseButtonPress:\n    case QEvent::Close:\n        return Input::Press;\n'
        '    case QEvent::Wheel: // a turn\n        return Input::Other;\n'
        '    default:\n        return Input::None;\n    }\n}\n'
        'class PressByKey : public QObject\n{\n    bool eventFilter(QObject *, QEvent *event) override\n    {\n'
        '        switch (event->type()) {\n        case QEvent::Shortcut:\n            return true;\n'
        '        default:\n            return false;\n        }\n    }\n};\n')
HEAD = '| input | events | what the press rule does |\n|---|---|---|\n'
DOC = (HEAD + '| a click | `MouseButtonPress` | a press |\n| the close box | `Close` | waits |\n'
       '| the wheel | `Wheel` | inside its action |\n| an access key | `Shortcut` | leaves the field |\n')


def check(code=CODE, doc=DOC, filter_code=None, rule_code=None, windows=None):
    with tempfile.TemporaryDirectory() as root:
        files = {'application.cpp': code, 'presses.md': doc}
        if filter_code is not None:
            files['pressbykey.cpp'] = filter_code
        if rule_code is not None:
            files['inputstream.cpp'] = rule_code
        for name, text in (windows or {}).items():
            files['src/' + name] = text
        write_files(root, files)
        sources = [os.path.join(root, name) for name in ('application.cpp', 'pressbykey.cpp', 'inputstream.cpp')
                   if name in files]
        extra = ['--enter-moves', os.path.join(root, 'src')] if windows is not None else []
        return run_checker(CHECKER, *sources, os.path.join(root, 'presses.md'), *extra)


# The key filter in a file of its own, as pressbykey.cpp holds it.
APPLICATION = CODE[:CODE.index('class PressByKey')] + 'installEventFilter(new PressByKey(this));\n'
FILTER = ('bool PressByKey::eventFilter(QObject *, QEvent *event)\n{\n    switch (event->type()) {\n'
          '    case QEvent::Shortcut:\n        return true;\n    default:\n        return false;\n    }\n}\n')


# The input rule in a file of its own: its judgement names the events it judges.
RULE = ('InputStream::Judgement InputStream::judge(const QObject *, const QEvent *event) const\n{\n'
        '    switch (event->type()) {\n    case QEvent::Drop:\n        return {};\n    default:\n'
        '        return {};\n    }\n}\n')
# A window that declares its Enter a move, and the table that names it.
WINDOW = 'Form::Form()\n{\n    korvall::enterMovesOn(ui->field); // Enter moves on\n}\n'
ENTER = '\n| where | what Enter does |\n|---|---|\n| `land/form.cpp` (its fields) | Enter moves on |\n'


class PressesCheck(unittest.TestCase):
    def test_cases(self):
        run_cases(self, check, [
            ('whole: each event judged has its row', {}, 0, ''),
            ('an event judged with no row', {'doc': DOC.replace('| the wheel | `Wheel` | inside its action |\n', '')},
             1, 'Wheel: judged as input but no row'),
            ('a row for an event nothing judges', {'doc': DOC + '| a drop | `Drop` | x |\n'}, 1,
             'Drop: a row names it but'),
            ('a case only in a comment is no case',
             {'code': CODE.replace('    case QEvent::Wheel: // a turn\n', '    // case QEvent::Wheel:\n')}, 1,
             'Wheel: a row names it but'),
            ('the key filter in a file of its own', {'code': APPLICATION, 'filter_code': FILTER}, 0, ''),
            ('an event the filter\'s own file judges with no row',
             {'code': APPLICATION, 'filter_code': FILTER.replace('Shortcut:', 'KeyPress:')}, 1,
             'KeyPress: judged as input but no row'),
            ('the key filter nowhere', {'code': APPLICATION}, 1, ''),
            ('an event the input rule judges with no row', {'rule_code': RULE}, 1, 'Drop: judged as input but no row'),
            ('the input rule\'s event with its row', {'rule_code': RULE, 'doc': DOC + '| a drop | `Drop` | x |\n'},
             0, ''),
            ('a window whose Enter moves on, named', {'windows': {'land/form.cpp': WINDOW}, 'doc': DOC + ENTER}, 0, ''),
            ('a window whose Enter moves on, not named', {'windows': {'land/form.cpp': WINDOW}}, 1,
             'land/form.cpp: declares Enter a move but no row'),
            ('a row for a window that declares nothing',
             {'windows': {'land/form.cpp': WINDOW.replace('enterMovesOn', 'setFocus')}, 'doc': DOC + ENTER}, 1,
             'land/form.cpp: a row says Enter moves on there but it declares nothing'),
            ('a declaration only in a comment is none',
             {'windows': {'land/form.cpp': '// korvall::enterMovesOn(ui->field);\n'}, 'doc': DOC}, 0, ''),
        ])


if __name__ == '__main__':
    unittest.main()
