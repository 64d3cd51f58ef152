#!/usr/bin/env python3
"""The demo-road checker on a small README and test tree of its own."""
import os
import tempfile
import unittest

from checkertree import run_checker, write_files

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-demo-roads.py')

README = '''# Title

## The demo

Searches:

- **Heiti** `Lyngvík`: the list shows "Lyngvík".
- **A road** (scenarios/x.scn): press "Velja"
  and go on.

## Next
- **Not a road** here.
'''


def check(tests, *options):
    # A tree of its own, removed when the check is done.
    with tempfile.TemporaryDirectory() as root:
        write_files(root, {'README.md': README})
        write_files(root, {os.path.join('tests', path): text for path, text in tests.items()})
        os.makedirs(os.path.join(root, 'tests'), exist_ok=True)
        return run_checker(CHECKER, os.path.join(root, 'README.md'), os.path.join(root, 'tests'), *options)


class DemoRoads(unittest.TestCase):
    def test_every_road_named(self):
        code, out = check({'a/test_a.cpp': 'demoRoad("Heiti");\n', 'b/test_b.cpp': 'demoRoad( "A road" )'})
        self.assertEqual((code, out), (0, ''))

    def test_a_road_without_a_test(self):
        code, out = check({'a/test_a.cpp': 'demoRoad("Heiti");\n'})
        self.assertEqual(code, 1)
        self.assertIn('no test names the road "A road"', out)

    def test_a_test_naming_a_road_the_readme_lacks(self):
        code, out = check({'a/test_a.cpp': 'demoRoad("Heiti"); demoRoad("A road"); demoRoad("Not a road");'})
        self.assertEqual(code, 1)
        self.assertIn('"Not a road", which the README does not have', out)


WALK = '#include "walk.h"\n'


class OneRunWalk(unittest.TestCase):
    """With --walk HEADER, every road is also ended in the one-run walk: a file that
    includes HEADER calls roadEnds("Title") or roadEnds("Title: a step")."""

    def test_every_road_walked(self):
        code, out = check({'a/test_a.cpp': 'demoRoad("Heiti"); demoRoad("A road");',
                           'w/walk.cpp': WALK + 'roadEnds("Heiti");\nroadEnds( "A road: the take");\n'
                                         'roadEnds("A road", {QStringLiteral("x")});\nstepEnds("the login");'},
                          '--walk', 'walk.h')
        self.assertEqual((code, out), (0, ''))

    def test_a_road_the_walk_leaves_out(self):
        code, out = check({'a/test_a.cpp': 'demoRoad("Heiti"); demoRoad("A road");',
                           'w/walk.cpp': WALK + 'roadEnds("Heiti: the list");'}, '--walk', 'walk.h')
        self.assertEqual(code, 1)
        self.assertIn('the one-run walk does not end the road "A road"', out)
        self.assertNotIn('"Heiti"', out)

    def test_a_walk_ending_a_road_the_readme_lacks(self):
        code, out = check({'a/test_a.cpp': 'demoRoad("Heiti"); demoRoad("A road");',
                           'w/walk.cpp': WALK + 'roadEnds("Heiti"); roadEnds("A road"); roadEnds("Gone: the end");'},
                          '--walk', 'walk.h')
        self.assertEqual(code, 1)
        self.assertIn('w/walk.cpp ends the road "Gone", which the README does not have', out)

    def test_roads_ended_outside_the_walk_do_not_count(self):
        code, out = check({'a/test_a.cpp': 'demoRoad("Heiti"); demoRoad("A road"); roadEnds("A road");',
                           'w/walk.cpp': WALK + 'roadEnds("Heiti");'}, '--walk', 'walk.h')
        self.assertEqual(code, 1)
        self.assertIn('the one-run walk does not end the road "A road"', out)

    def test_no_walk_at_all(self):
        code, out = check({'a/test_a.cpp': 'demoRoad("Heiti"); demoRoad("A road");'}, '--walk', 'walk.h')
        self.assertEqual(code, 1)
        self.assertIn('no test file includes walk.h', out)


if __name__ == '__main__':
    unittest.main()
