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


def check(code=CODE, doc=DOC, filter_code=None):
    with tempfile.TemporaryDirectory() as root:
        files = {'application.cpp': code, 'presses.md': doc}
        if filter_code is not None:
            files['pressbykey.cpp'] = filter_code
        write_files(root, files)
        sources = [os.path.join(root, name) for name in ('application.cpp', 'pressbykey.cpp') if name in files]
        return run_checker(CHECKER, *sources, os.path.join(root, 'presses.md'))


# The key filter in a file of its own, as pressbykey.cpp holds it.
APPLICATION = CODE[:CODE.index('class PressByKey')] + 'installEventFilter(new PressByKey(this));\n'
FILTER = ('bool PressByKey::eventFilter(QObject *, QEvent *event)\n{\n    switch (event->type()) {\n'
          '    case QEvent::Shortcut:\n        return true;\n    default:\n        return false;\n    }\n}\n')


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
        ])


if __name__ == '__main__':
    unittest.main()
