#!/usr/bin/env python3
"""The include checker's door rule, on small trees of its own."""
import os
import tempfile
import unittest

from checkertree import run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-includes.py')


def tree(root, files):
    write_files(root, {os.path.join('src', path): text for path, text in files.items()})
    return os.path.join(root, 'src')


def check(files):
    # A tree of its own, removed when the check is done.
    with tempfile.TemporaryDirectory() as root:
        return run_checker(CHECKER, '--doors', tree(root, files))


BASE = {
    'link/wire/frame.h': '#pragma once\n',
    'link/shared/grouplog.h': '#pragma once\n#include "frame.h"\n',
    'land/frmland.h': '#pragma once\n',
    'land/doors/landdoors.h': '#pragma once\n',
    'groups/frmhopur.h': '#pragma once\n',
    'app/main.cpp': '#include "frmland.h"\n#include "frmhopur.h"\n',
}


class DoorRule(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('own folder, lower layers, shared and another door',
             {'groups/x.cpp': '#include "frmhopur.h"\n#include "grouplog.h"\n#include "landdoors.h"\n'}, 0, ''),
            ('another subsystem\'s own header',
             {'groups/x.cpp': '#include "frmland.h"\n'}, 1, 'groups/x.cpp includes frmland.h, a header of land'),
            ('a door header reaching past a door',
             {'groups/doors/groupsdoors.h': '#include "frmland.h"\n'}, 1, 'frmland.h, a header of land'),
            ('the shared layer reaching up to a subsystem',
             {'link/shared/y.cpp': '#include "frmhopur.h"\n'}, 1, 'link/shared/y.cpp includes frmhopur.h of the subsystem groups'),
            ('the shared layer including a door',
             {'link/shared/y.cpp': '#include "landdoors.h"\n'}, 1, 'of the subsystem land'),
        ]
        for name, extra, code, text in cases:
            with self.subTest(name):
                got, out = check({**BASE, **extra})
                self.assertEqual(got, code, out)
                self.assertIn(text, out)


if __name__ == '__main__':
    unittest.main()
