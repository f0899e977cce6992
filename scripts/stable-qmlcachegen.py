#!/usr/bin/env python3
"""Runs qmlcachegen, then makes its C++ output the same on every run.

Qt 6.4's qmlcachegen declares each compiled function's registers
("QObject *r2_1;", "QVariant r7_0;") in the order of a hash that is seeded
anew in every process, so the same QML file gives a different C++ file each
time and the compiler cache never hits. A run of such declarations has no
initialisers, so its order means nothing: it is sorted.

Usage: stable-qmlcachegen.py <qmlcachegen> <its arguments...>
"""
import os
import re
import subprocess
import sys

REGISTER = re.compile(rb"^[ \t]*[A-Za-z_][A-Za-z0-9_:<>, ]*[ \t*&]+r[0-9]+_[0-9]+;[ \t]*$")


def stable(text: bytes) -> bytes:
    lines = text.split(b"\n")
    out, run = [], []
    for line in lines:
        if REGISTER.match(line):
            run.append(line)
            continue
        out.extend(sorted(run))
        run = []
        out.append(line)
    out.extend(sorted(run))
    return b"\n".join(out)


def main(argv):
    if len(argv) < 2:
        print("usage: stable-qmlcachegen.py <qmlcachegen> <arguments...>", file=sys.stderr)
        return 2
    result = subprocess.run(argv[1:])
    if result.returncode != 0:
        return result.returncode
    args = argv[2:]
    if "-o" in args:
        index = args.index("-o")
        if index + 1 < len(args):
            path = args[index + 1]
            with open(path, "rb") as f:
                text = f.read()
            fixed = stable(text)
            if fixed != text:
                tmp = path + ".stable"
                with open(tmp, "wb") as f:
                    f.write(fixed)
                os.replace(tmp, path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
