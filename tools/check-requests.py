#!/usr/bin/env python3
"""Checks that every request is built and sent through the link's wire.

  check-requests.py SRC WIRE

Outside the folder WIRE (the request frame, the payload builder and the long-text
upload) and the platform's link library itself, no source file under SRC may call
the link library's request operation (beidniQz) or include the frame's raw-text
sender (rawframe.h), nor send the long-text upload (request 787) itself: a
request's text is built with korvall::Payload, which refuses a key holding a
separator or a control character and cleans free texts, and 787 goes only through
the wire's upload routines, which count the bytes they send.

Exits 1 and lists what it found when the rule is broken.
"""
import os
import re
import sys

CALL = re.compile(r'\bbeidniQz\s*\(')
UPLOAD = re.compile(r'\bHLADA_UPP_TEXTA\b|\b(?:SendaBeidni|sendDirect)\s*\(\s*787\b')
RAW = re.compile(r'^\s*#\s*include\s+"rawframe\.h"', re.M)
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    src, wire = (os.path.realpath(a) for a in argv[1:])
    platform = os.path.join(src, 'platform')
    found = []
    for root, _, files in os.walk(src):
        real = os.path.realpath(root)
        if real.startswith(wire) or real.startswith(platform):
            continue
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(root, name)
            with open(path, encoding='utf-8') as f:
                text = f.read()
            code = COMMENT.sub('', text)
            for m in CALL.finditer(code):
                line = code.count('\n', 0, m.start()) + 1
                found.append(f'{os.path.relpath(path, src)}:{line}: beidniQz called outside the wire')
            for m in UPLOAD.finditer(code):
                line = code.count('\n', 0, m.start()) + 1
                found.append(f'{os.path.relpath(path, src)}:{line}: the long-text upload sent outside the wire')
            for m in RAW.finditer(text):
                line = text.count('\n', 0, m.start()) + 1
                found.append(f'{os.path.relpath(path, src)}:{line}: the raw-text sender included outside the wire')
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
