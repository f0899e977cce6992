#!/usr/bin/env python3
"""The server's row keys and table names are spelt once, in
core/backend/supabase_row_keys.hpp (row_keys::shard_id, row_tables::hex_tiles,
each named as its text). This fails, naming file and line, on a string
literal in core/backend/ or app/viewmodel/sync/ that spells one of them (a
comment may say it), and on a key written twice or under another name in the
header itself.

Usage: check-row-keys.py [source root]   (default: the repository root)
"""
import pathlib
import re
import sys

HEADER = "core/backend/supabase_row_keys.hpp"
TREES = ("core/backend", "app/viewmodel/sync")
CONSTANT = re.compile(r"^\s*inline\s+constexpr\s+char\s+(\w+)\[\]\s*=\s*\"([^\"\\]*)\"\s*;", re.M)
NAMESPACE = re.compile(r"^namespace\s+(\w+)\s*\{", re.M)
# What can hold a quote that is no string literal, then the literals.
TOKEN = re.compile(r"//[^\n]*|/\*.*?\*/|R\"(?P<d>[^(\s]*)\(.*?\)(?P=d)\"|'(?:\\.|[^'\\\n])*'|\"(?:\\.|[^\"\\\n])*\"",
                   re.S)


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    header = root / HEADER
    if not header.is_file():
        print(f"check-row-keys: no {HEADER} under {root}", file=sys.stderr)
        return 2
    text = header.read_text()
    problems = []
    spelt = {}
    for m in CONSTANT.finditer(text):
        name, value = m.groups()
        space = [n.group(1) for n in NAMESPACE.finditer(text, 0, m.start())][-1:] or ["?"]
        line = text.count("\n", 0, m.start()) + 1
        if name != value:
            problems.append(f"{HEADER}:{line}: {name} spells \"{value}\": a key's constant is named as its key")
        if value in spelt:
            problems.append(f"{HEADER}:{line}: \"{value}\" is spelt a second time (first as {spelt[value]})")
        else:
            spelt[value] = f"{space[0]}::{name}"
    if not spelt:
        print(f"check-row-keys: {HEADER} names no keys", file=sys.stderr)
        return 2

    files = sorted(p for tree in TREES for p in (root / tree).rglob("*") if p.suffix in (".hpp", ".cpp", ".h"))
    for path in files:
        relative = path.relative_to(root).as_posix()
        if relative == HEADER:
            continue
        source = path.read_text(errors="replace")
        for m in TOKEN.finditer(source):
            token = m.group(0)
            if token.startswith('"') and token[1:-1] in spelt:
                line = source.count("\n", 0, m.start()) + 1
                problems.append(f"{relative}:{line}: {token} is spelt here; name it {spelt[token[1:-1]]} ({HEADER})")

    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check-row-keys: {len(problems)} key(s) spelt twice or misnamed", file=sys.stderr)
        return 1
    print(f"check-row-keys: the {len(spelt)} keys and tables of {HEADER} are spelt there only")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
