"""What the checkers' tests share: a small tree of files written into a folder of their
own, a checker run over it, and a table of cases each with the exit code and the words
the checker must print."""
import os
import subprocess
import sys


def write_files(root, files):
    """Writes each path and text of files below root, making the folders on the way."""
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)


def run_checker(checker, *args):
    """Runs a checker of tools/ and returns its exit code and what it printed."""
    run = subprocess.run([sys.executable, checker, *args], capture_output=True, text=True)
    return run.returncode, run.stdout


def run_cases(test, check, cases):
    """Each case is (name, keyword arguments of check, exit code, words printed)."""
    for name, args, code, text in cases:
        with test.subTest(name):
            got, out = check(**args)
            test.assertEqual(got, code, out)
            test.assertIn(text, out)
