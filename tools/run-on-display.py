#!/usr/bin/env python3
"""Runs a test program's content-fit and window-order cases on a virtual X display.

  run-on-display.py PROGRAM TESTFOLDER [gtest arguments ...]

The cases (those that call expectNothingCut, as tools/check-content-fit.py finds
them in TESTFOLDER, and those whose name ends in "OnTheDisplay": what only a
window system decides, such as which window is in front) run on a virtual X server of their own (Xvfb, 1280 x 1024, 96
dots per inch) through Qt's xcb platform, with the fonts a Debian desktop has as
its fallback: DejaVu (and Liberation, the program's stand-in for the fonts its
windows name), found by fontconfig with Debian's own rules and nothing of the
user's. The offscreen platform measures text much as a desktop does but not
wholly; what a user sees cut shows here.

The cases whose name ends in "UnderAWindowManager" (what a window manager does to
the program's windows: iconify and map them again) run afterwards on a display of
their own with a window manager (openbox), KORVALL_WINDOW_MANAGER set to its name,
and xdotool on the path to drive it; KORVALL_WINDOW_MANAGER_PID names its process, which
a case may stop and continue, as a busy display holds a window manager up.

Exits with the program's status; 77 (skipped) when Xvfb is not installed; 0 when
the folder has no such case.
"""
import ctypes
import glob
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
SCREEN = '1280x1024x24'
FONTS = ['/usr/share/fonts/truetype/dejavu', '/usr/share/fonts/truetype/liberation',
         '/usr/share/fonts/truetype/liberation2']
# Kept from the caller's environment; everything else (a desktop's scale factors,
# platform theme, style or font settings) is left out, so that each run measures the
# same.
KEPT = ('PATH', 'LANG', 'LANGUAGE', 'TMPDIR', 'LD_LIBRARY_PATH', 'QTWEBENGINE_DISABLE_SANDBOX')
KEPT_PREFIXES = ('LC_', 'KORVALL_', 'GTEST_')


def load_cases():
    spec = importlib.util.spec_from_file_location('check_content_fit', os.path.join(HERE, 'check-content-fit.py'))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


ON_DISPLAY = re.compile(r'\bTEST(?:_F|_P)?\s*\(\s*(\w+)\s*,\s*(\w+OnTheDisplay)\s*\)')
UNDER_WM = re.compile(r'\bTEST(?:_F|_P)?\s*\(\s*(\w+)\s*,\s*(\w+UnderAWindowManager)\s*\)')
WINDOW_MANAGER = 'openbox'


def display_cases(folder, pattern=ON_DISPLAY):
    """The window-order cases of one test folder: suite.name of each case whose name
    ends in OnTheDisplay (or matches pattern)."""
    cases = []
    for path in sorted(glob.glob(os.path.join(folder, '*.cpp'))):
        with open(path, encoding='utf-8') as f:
            cases += [suite + '.' + name for suite, name in pattern.findall(f.read())]
    return cases


def fontconfig(folder):
    dirs = '\n'.join(f'  <dir>{d}</dir>' for d in FONTS if os.path.isdir(d))
    path = os.path.join(folder, 'fonts.conf')
    with open(path, 'w', encoding='utf-8') as f:
        f.write(f'''<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
{dirs}
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir>{os.path.join(folder, 'fontcache')}</cachedir>
</fontconfig>
''')
    return path


def die_with_parent():
    """In a child: ended when this runner ends, however it ends (CTest's timeout kills
    the runner), so that no server or test program outlives the run."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except (AttributeError, OSError):
        pass


def start_server():
    """The server and its display number."""
    read, write = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', SCREEN, '-dpi', '96',
                               '-nolisten', 'tcp', '-noreset'],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              preexec_fn=die_with_parent)
    os.close(write)
    number = b''
    while not number.endswith(b'\n'):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip().isdigit():
        server.kill()
        server.wait()
        raise RuntimeError('Xvfb did not start')
    return server, number.strip().decode()


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    program, folder, rest = argv[1], argv[2], argv[3:]
    scan = load_cases()
    tests = os.path.dirname(os.path.abspath(folder))
    cases = [c for c, _ in scan.folder_cases(folder, scan.support_helpers(tests))]
    cases += [c for c in display_cases(folder) if c not in cases]
    managed = display_cases(folder, UNDER_WM)
    if not cases and not managed:
        print(f'{folder}: no content-fit or window-order case')
        return 0
    if not shutil.which('Xvfb'):
        print('Xvfb is not installed (tools/install-deps.sh installs it): the display run is skipped')
        return SKIPPED
    if managed and not (shutil.which(WINDOW_MANAGER) and shutil.which('xdotool')):
        print(f'{WINDOW_MANAGER} or xdotool is not installed (tools/install-deps.sh installs them)')
        return 1
    if not os.path.isfile(os.path.join(FONTS[0], 'DejaVuSans.ttf')):
        print(f'DejaVu Sans is not in {FONTS[0]} (fonts-dejavu-core, tools/install-deps.sh)')
        return 1
    with tempfile.TemporaryDirectory(prefix='korvall-display-') as home:
        env = {k: v for k, v in os.environ.items() if k in KEPT or k.startswith(KEPT_PREFIXES)}
        runtime = os.path.join(home, 'runtime')
        os.mkdir(runtime, 0o700)
        env.update({
            'HOME': home,
            'XDG_CONFIG_HOME': os.path.join(home, 'config'),
            'XDG_CACHE_HOME': os.path.join(home, 'cache'),
            'XDG_DATA_HOME': os.path.join(home, 'data'),
            'XDG_RUNTIME_DIR': runtime,
            'FONTCONFIG_FILE': fontconfig(home),
            'QT_QPA_PLATFORM': 'xcb',
        })
        # CTest's shards are for the offscreen run: here every case runs once.
        env.pop('GTEST_TOTAL_SHARDS', None)
        env.pop('GTEST_SHARD_INDEX', None)
        status = 0
        if cases:
            status = run_on_display(program, cases, rest, env, None)
        if managed and status == 0:
            status = run_on_display(program, managed, rest, env, WINDOW_MANAGER)
        return status


def run_on_display(program, cases, rest, env, manager):
    """The cases on a display of their own; with manager, a window manager on it."""
    env = dict(env)
    server, display = start_server()
    env['DISPLAY'] = ':' + display
    wm = None
    try:
        if manager:
            env['KORVALL_WINDOW_MANAGER'] = manager
            wm = subprocess.Popen([manager], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  preexec_fn=die_with_parent)
            # A case may hold the manager up (SIGSTOP and SIGCONT), as a busy display does.
            env['KORVALL_WINDOW_MANAGER_PID'] = str(wm.pid)
            # The manager has taken the display when it names itself on the root window.
            for _ in range(200):
                check = subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=env, capture_output=True)
                if b'window id' in check.stdout:
                    break
                time.sleep(0.05)
            print(f'{len(cases)} cases under {manager} on display :{display}', flush=True)
        else:
            print(f'{len(cases)} content-fit and window-order cases on display :{display}', flush=True)
        return subprocess.call([program, '--gtest_filter=' + ':'.join(cases)] + rest, env=env,
                               preexec_fn=die_with_parent)
    finally:
        for p in (wm, server):
            if p is None:
                continue
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


if __name__ == '__main__':
    sys.exit(main(sys.argv))
