#!/usr/bin/env python3
"""Lints every QML file of the application with qmllint, against the build's
QML module (so our C++ types are known through their qmltypes). Every
category that Qt 6.4's qmllint offers is on, as a failure, except those
named in OFF with the reason each is left off. A missing qmllint fails the
lint; it never passes unseen.

qmllint 6.4 reports any id of the document used inside one of its components
(a delegate, a Component, a Loader's item) as unqualified, though the engine
resolves it in the document's context, and Qt 6.4 has no pragma to bind
components. Those uses of an id declared in the same file are let through;
everything else the categories find fails the check.

Usage: qml-lint.py QMLLINT BUILD_QML_DIR APP_SOURCE_DIR [QRC...]
"""
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

ON = ["alias", "deprecated", "import", "inheritance-cycle", "multiline-strings", "multiple-attached-objects",
      "plugin", "required", "signal", "unqualified", "unused-imports", "with"]
OFF = [
    # Notes of the ahead-of-time compiler on bindings it leaves to the
    # interpreter: speed, not faults, and most of them follow from the next two.
    "compiler",
    # Qt 6.4's type registrar drops the base of a class whose base is named
    # without its namespace (`: public HudCardPresenter`), so the tools see
    # every presenter as no QObject and report each binding on one; 6.4 also
    # knows no JavaScript methods of list properties (`map`, `concat`) and
    # takes Qt.callLater for a property.
    "property", "type",
    # An id on a control's contentItem or background builds it at once
    # instead of deferred: a start-up cost the screens accept to reach
    # those items by id.
    "deferred-property-id",
    # Rules for writing Qt Quick Controls' own styles, not for using them.
    "controls-sanity",
]
ID = re.compile(r"(?<![\w.])id\s*:\s*([A-Za-z_]\w*)")
NAME = re.compile(r"[A-Za-z_]\w*")


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    qmllint = argv[1]
    if not (os.path.isfile(qmllint) and os.access(qmllint, os.X_OK)):
        print(f"qml lint: no qmllint at {qmllint} (Qt's qmllint comes with qt6-declarative-dev-tools; "
              "scripts/install-deps.sh installs it)", file=sys.stderr)
        return 1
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
    assert not set(ON) & set(OFF)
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
