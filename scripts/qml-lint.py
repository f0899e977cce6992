#!/usr/bin/env python3
"""Lints every QML file of the application with qmllint, against the build's
QML module (so our C++ types are known through their qmltypes). Fails on
unqualified access, unknown types or imports, and missing required
properties; every other category is left off.

qmllint 6.4 reports any id of the document used inside one of its components
(a delegate, a Component, a Loader's item) as unqualified, though the engine
resolves it in the document's context, and Qt 6.4 has no pragma to bind
components. Those uses of an id declared in the same file are let through;
everything else the three categories find fails the check.

Usage: qml-lint.py QMLLINT BUILD_QML_DIR APP_SOURCE_DIR [QRC...]
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

OFF = ["alias", "compiler", "controls-sanity", "deferred-property-id", "deprecated", "inheritance-cycle",
       "multiline-strings", "multiple-attached-objects", "plugin", "property", "signal", "type",
       "unused-imports", "with"]
ON = ["unqualified", "import", "required"]
ID = re.compile(r"(?<![\w.])id\s*:\s*([A-Za-z_]\w*)")
NAME = re.compile(r"[A-Za-z_]\w*")


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    qmllint = argv[1]
    build_qml, app = (str(pathlib.Path(a).resolve()) for a in argv[2:4])
    files = sorted(str(p) for p in pathlib.Path(app).rglob("*.qml"))
    if not files:
        print(f"no QML files under {app}", file=sys.stderr)
        return 2
    # Qt's own modules come from qmllint's default import path.
    args = [qmllint, "-I", build_qml]
    for qrc in argv[4:]:
        args += ["--resource", str(pathlib.Path(qrc).resolve())]
    for category in OFF:
        args += [f"--{category}", "disable"]
    for category in ON:
        args += [f"--{category}", "warning"]
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        run = subprocess.run(args + ["--json", out.name] + files, cwd=app, capture_output=True, text=True)
        try:
            report = json.load(open(out.name))
        except ValueError:
            print(run.stdout, run.stderr, sep="\n")
            print("qml lint: qmllint wrote no report", file=sys.stderr)
            return 1

    problems = []
    for entry in report["files"]:
        path = entry["filename"]
        lines = pathlib.Path(path).read_text().split("\n")
        ids = set(ID.findall("\n".join(lines)))
        for w in entry["warnings"]:
            if w["type"] == "info":
                continue
            line = w.get("line", 0)
            text = lines[line - 1] if 0 < line <= len(lines) else ""
            if w["message"] == "Unqualified access":
                name = NAME.match(text, w["column"] - 1)
                if name and name.group(0) in ids:
                    continue
            hints = "".join(f"\n    hint: {s['message']}" for s in w.get("suggestions", []))
            where = f"{path}:{line}:{w.get('column', 0)}" if line else path
            problems.append(f"{where}: {w['message']}\n    {text.strip()}{hints}")
    if not report["files"] and run.returncode != 0:
        problems.append(run.stdout + run.stderr)

    for p in problems:
        print(p)
    if problems:
        print(f"qml lint: {len(problems)} problem(s) in {len(files)} files", file=sys.stderr)
        return 1
    print(f"qml lint: {len(files)} files clean")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
