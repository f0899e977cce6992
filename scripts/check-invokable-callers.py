#!/usr/bin/env python3
"""Every operation the view model, its family objects (app/viewmodel/surface/,
viewModel.tile and the rest) and the screens' presenters offer to QML (each
Q_INVOKABLE under app/viewmodel/ and app/screens/) must be called from the
program itself: QML, another presenter, a key binding or the map host, that
is any file under app/ other than the operation's own code. Tests do not
count. An operation with no such caller fails the check, named by file, line
and Class::name, unless the allow-list names it with a reason.

A call counts for a class only when the object it is made on is of that
class, or of one related to it by inheritance (a call through a port reaches
the class implementing it):
- in QML, the object is resolved from what the file says of the name before
  the call: an id (`TileInspectorPresenter { id: inspector }`), a typed
  property (`property GameViewModel viewModel`), a C++ property of a resolved
  object (`viewModel.tile` is the view model's TileSurface), or a property
  declared by a QML component (`card.presenter`);
- in C++, from the declaration of the variable (`GameViewModel& vm`,
  `QPointer<X> x_`, a lambda's parameter, `auto* x = <resolved call>`), the
  return type of an accessor (`vm->commands().diplomacy()`), or the class
  whose operations the file defines (an unqualified call, `this->`).
A call whose object cannot be resolved counts for no class. The view model's
own code (app/viewmodel/) is no caller of the view model or its families
(a family's forwarding to the view model is none), nor a presenter's own
header and source of that presenter.

Usage: check-invokable-callers.py [source root] [allow-list]
  defaults: the repository root and <root>/scripts/uncalled-invokables.txt
Allow-list lines: "Class::name  reason"; blank lines and # comments skipped.
"""
import os
import pathlib
import re
import sys
from collections import defaultdict

IDENT = r"[A-Za-z_]\w*"
# A top-level class or struct and its bases (no forward declaration).
CLASS_LINE = re.compile(r"^(?:class|struct)\s+(" + IDENT + r")\s*(?:final\s*)?(:[^{;]*)?(?:\{|\s*$)")
QML_NAME = re.compile(r"QML_NAMED_ELEMENT\((" + IDENT + r")\)")
Q_PROPERTY = re.compile(r"Q_PROPERTY\(\s*(?:const\s+)?([\w:]+)\s*\*\s*(" + IDENT + r")\b")
WRAPPERS = {"QPointer", "std::unique_ptr", "std::shared_ptr", "std::optional", "std::reference_wrapper",
            "unique_ptr", "shared_ptr", "optional", "reference_wrapper", "QScopedPointer"}
# Keywords that look like a call or a type before a name.
NOT_TYPES = {"return", "else", "new", "delete", "throw", "co_return", "case", "Q_EMIT", "emit", "sizeof",
             "const", "static", "auto", "typename", "using", "if", "while", "for", "switch"}


def short(type_name):
    return type_name.split("::")[-1]


def strip_cpp(text):
    """Comments and string literals out, line breaks kept."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def strip_qml(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"(?<![:\"'])//[^\n]*", "", text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", text)
    return re.sub(r"`(?:\\.|[^`\\])*`", "``", text, flags=re.S)


class Classes:
    """What the C++ headers under app/ say of each class: bases, pointer
    properties, members and the classes accessors return."""

    def __init__(self):
        self.bases = defaultdict(set)
        self.props = defaultdict(dict)    # class -> Q_PROPERTY name -> class
        self.members = defaultdict(dict)  # class -> member or accessor name -> class
        self.qml_names = {}               # QML type name -> class
        self.known = set()

    def read(self, text):
        klass = None
        for line in text.split("\n"):
            m = CLASS_LINE.match(line)
            if m:
                klass = m.group(1)
                self.known.add(klass)
                self.qml_names.setdefault(klass, klass)
                for base in re.findall(r"(?:public|protected|private)\s+([\w:]+)", m.group(2) or ""):
                    self.bases[klass].add(short(base))
                continue
            if klass is None:
                continue
            m = QML_NAME.search(line)
            if m:
                self.qml_names[m.group(1)] = klass
            m = Q_PROPERTY.search(line)
            if m:
                self.props[klass][m.group(2)] = short(m.group(1))
                continue
            # "Type* name(" / "Type& name(" / "Type* name_;" / "QPointer<Type> name_;"
            for t, name in re.findall(r"([\w:]+(?:<[\w:\s]+>)?)\s*(?:const\s*)?[*&]?\s*(" + IDENT + r")\s*(?:\(|;|\{|=)", line):
                t = self.unwrap(t)
                if t and t not in NOT_TYPES and name not in NOT_TYPES:
                    self.members[klass].setdefault(name, t)

    @staticmethod
    def unwrap(t):
        m = re.match(r"([\w:]+)\s*<\s*([\w:]+)\s*>", t)
        if m:
            return short(m.group(2)) if m.group(1) in WRAPPERS else None
        return short(t)

    def lineage(self, klass):
        """The class and every class it derives from."""
        seen, todo = set(), [klass]
        while todo:
            k = todo.pop()
            if k not in seen:
                seen.add(k)
                todo.extend(self.bases.get(k, ()))
        return seen

    def member(self, klass, name, qml=False):
        for k in self.lineage(klass):
            table = self.props if qml else self.members
            if name in table.get(k, {}):
                return table[k][name]
            if not qml and name in self.props.get(k, {}):
                return self.props[k][name]
        return None

    def related(self, a, b):
        return a in self.lineage(b) or b in self.lineage(a)


# ---------------------------------------------------------------- QML

OBJECT_OPEN = re.compile(r"(?:^|[\s;:{}])([A-Z]\w*(?:\.[A-Z]\w*)*)\s*$")
PROPERTY = re.compile(r"(?:(?:readonly|required|default)\s+)*property\s+([\w.<>]+)\s+(" + IDENT + r")(?:\s*:\s*([^\n;]*))?")
ID_LINE = re.compile(r"(?<![\w.])id\s*:\s*(" + IDENT + r")")
CHAIN_CALL = re.compile(r"(?<![\w.])((?:" + IDENT + r"\.)*" + IDENT + r")\s*\(")


class QmlFrame:
    def __init__(self, type_name, parent, owner):
        self.owner = owner         # the QmlFile the object is written in
        self.type = type_name      # QML type name of the object, or None for a script block
        self.parent = parent
        self.props = {}            # name -> (declared type, initializer)


class QmlFile:
    def __init__(self, path, text):
        self.path = path
        self.root = None
        self.ids = {}
        self.calls = []            # (chain, frame)
        self.parse(strip_qml(text))

    def parse(self, text):
        frame = None
        pos = 0
        # Walk the text brace by brace; what sits between two braces is scanned
        # for declarations and calls in the frame it belongs to.
        for m in re.finditer(r"[{}]", text):
            chunk = text[pos:m.start()]
            self.scan(chunk, frame)
            pos = m.end()
            if m.group(0) == "{":
                opener = OBJECT_OPEN.search(chunk)
                kind = opener.group(1).split(".")[-1] if opener else None
                frame = QmlFrame(kind, frame, self)
                if kind and self.root is None:
                    self.root = frame
            elif frame is not None:
                frame = frame.parent
        self.scan(text[pos:], frame)

    def scan(self, chunk, frame):
        holder = frame
        while holder is not None and holder.type is None:
            holder = holder.parent
        for m in PROPERTY.finditer(chunk):
            if holder is not None:
                holder.props[m.group(2)] = (m.group(1).split(".")[-1], (m.group(3) or "").strip())
        for m in ID_LINE.finditer(chunk):
            if holder is not None:
                self.ids[m.group(1)] = holder
        for m in CHAIN_CALL.finditer(chunk):
            if "." in m.group(1):
                self.calls.append((m.group(1), frame))


class Qml:
    def __init__(self, classes):
        self.classes = classes
        self.files = {}            # component name -> QmlFile

    def add(self, path, text):
        f = QmlFile(path, text)
        self.files[pathlib.Path(path).stem] = f
        return f

    # A resolved type is ("cpp", class) or ("qml", frame).
    def of_type_name(self, name):
        if name in self.classes.qml_names:
            return ("cpp", self.classes.qml_names[name])
        if name in self.files and self.files[name].root is not None:
            return ("qml", self.files[name].root)
        return None

    def class_of(self, resolved):
        """The C++ class an object of a resolved type is, through the
        components it is built from."""
        seen = 0
        while resolved is not None and resolved[0] == "qml" and seen < 8:
            frame = resolved[1]
            resolved = self.of_type_name(frame.type) if frame.type else None
            if resolved is not None and resolved[0] == "qml" and resolved[1] is frame:
                return None
            seen += 1
        return resolved[1] if resolved is not None and resolved[0] == "cpp" else None

    def property_of(self, resolved, name, depth):
        kind, value = resolved
        if kind == "cpp":
            k = self.classes.member(value, name, qml=True)
            return ("cpp", k) if k else None
        frame = value
        seen = 0
        while frame is not None and seen < 8:
            if name in frame.props:
                return self.of_property(frame.props[name], frame.owner, frame, depth)
            # An object of a component type has that component's properties.
            base = self.of_type_name(frame.type) if frame.type else None
            if base is None:
                return None
            if base[0] == "cpp":
                return self.property_of(base, name, depth)
            frame = base[1]
            seen += 1
        return None

    def of_property(self, declared, qml_file, frame, depth):
        type_name, init = declared
        if type_name not in ("var", "QtObject", "alias", "variant"):
            return self.of_type_name(type_name)
        m = re.fullmatch(r"((?:" + IDENT + r"\.)*" + IDENT + r")", init)
        if m and depth < 6:
            return self.resolve(m.group(1), qml_file, frame, depth + 1)
        return None

    def resolve(self, chain, qml_file, frame, depth=0):
        head, *rest = chain.split(".")
        resolved = None
        # As the engine looks a name up: the document's ids, then the
        # properties of the enclosing objects, innermost first.
        if head in qml_file.ids:
            resolved = ("qml", qml_file.ids[head])
        f = frame
        while f is not None and resolved is None:
            if f.type is not None and head in f.props:
                resolved = self.of_property(f.props[head], f.owner, f, depth)
                if resolved is None:
                    return None
            f = f.parent
        if resolved is None and head[:1].isupper():
            resolved = self.of_type_name(head)
        for name in rest:
            if resolved is None:
                return None
            resolved = self.property_of(resolved, name, depth)
        return resolved


# ---------------------------------------------------------------- C++

CPP_CALL = re.compile(r"(" + IDENT + r")\s*\(")
# The type a declaration ends with, right before the declared name.
DECLARED = re.compile(r"([\w:]+(?:\s*<\s*[\w:]+\s*>)?)\s*(?:const\s*)?[*&]*\s*(?:const\s+)?$")


def receiver_chain(line, start):
    """The object expression before the name at `start`: ["vm_", "commands()", "diplomacy()"],
    [] for an unqualified call, None for one the check does not follow."""
    before = line[:start].rstrip()
    chain = []
    while True:
        if before.endswith("->"):
            before = before[:-2].rstrip()
        elif before.endswith(".") and not before.endswith(".."):
            before = before[:-1].rstrip()
        else:
            return chain if chain or not before.endswith("::") else None
        # One link: a name, or a call with balanced parentheses.
        if before.endswith(")"):
            depth, i = 0, len(before) - 1
            while i >= 0:
                depth += {")": 1, "(": -1}.get(before[i], 0)
                if depth == 0:
                    break
                i -= 1
            m = re.search(r"(" + IDENT + r")\s*$", before[:i])
            if not m:
                return None
            chain.insert(0, m.group(1) + "()")
            before = before[:m.start()].rstrip()
        else:
            m = re.search(r"(" + IDENT + r")\s*$", before)
            if not m:
                return None
            chain.insert(0, m.group(1))
            before = before[:m.start()].rstrip()


class CppFile:
    def __init__(self, path, text, classes, pair_text):
        self.path = path
        self.text = strip_cpp(text)
        self.context = self.text + "\n" + strip_cpp(pair_text)
        self.classes = classes
        self.cache = {}
        self.defines = set(re.findall(r"\b(" + IDENT + r")::~?" + IDENT + r"\s*\(", self.text))
        self.defines |= set(re.findall(r"^(?:class|struct)\s+(" + IDENT + r")", self.text, flags=re.M))
        self.defines &= classes.known

    def variable_type(self, name, depth):
        key = (name, depth > 0)
        if key not in self.cache:
            self.cache[key] = self.declared_type(name, depth)
        return self.cache[key]

    def declared_type(self, name, depth):
        # A declaration: "Type& name", "Type* const name", "QPointer<Type> name", "(Type& name)".
        for m in re.finditer(r"\b" + re.escape(name) + r"\s*([;,)={\[]|$)", self.context, flags=re.M):
            line_start = self.context.rfind("\n", 0, m.start()) + 1
            d = DECLARED.search(self.context[line_start:m.start()])
            if not d:
                continue
            if d.group(1) == "auto":
                if m.group(1) == "=" and depth < 4:
                    init = re.match(r"\s*([^;]*)", self.context[m.end():])
                    r = self.resolve_expression(init.group(1).strip(), depth + 1)
                    if r:
                        return r
                continue
            t = Classes.unwrap(d.group(1))
            if t in self.classes.known:
                return t
        for k in self.defines:
            t = self.classes.member(k, name)
            if t in self.classes.known:
                return t
        return None

    def resolve_expression(self, expr, depth):
        m = re.fullmatch(r"(.*?)(" + IDENT + r")\s*\(.*\)\s*", expr)
        if m:
            chain = receiver_chain(expr, m.start(2))
            if chain is None:
                return None
            owner = self.resolve_chain(chain, depth) if chain else None
            if chain and owner is None:
                return None
            return self.member_of(owner, m.group(2))
        chain = receiver_chain(expr + ".x", len(expr) + 1)
        return self.resolve_chain(chain, depth) if chain else None

    def member_of(self, owner, name):
        if owner is None:
            for k in self.defines:
                t = self.classes.member(k, name)
                if t in self.classes.known:
                    return t
            return None
        t = self.classes.member(owner, name)
        return t if t in self.classes.known else None

    def resolve_chain(self, chain, depth=0):
        head, *rest = chain
        if head == "this":
            resolved = next(iter(self.defines)) if len(self.defines) == 1 else None
        elif head.endswith("()"):
            resolved = self.member_of(None, head[:-2])
        else:
            resolved = self.variable_type(head, depth)
        for link in rest:
            if resolved is None:
                return None
            resolved = self.member_of(resolved, link.rstrip("()"))
        return resolved

    def calls(self, wanted):
        """(class or None, name) of every call of a wanted name that is no declaration."""
        out = []
        for line in self.text.split("\n"):
            if "Q_INVOKABLE" in line:
                continue
            for m in CPP_CALL.finditer(line):
                name = m.group(1)
                if name not in wanted:
                    continue
                chain = receiver_chain(line, m.start(1))
                if chain is None:
                    continue
                if not chain:
                    before = line[:m.start(1)]
                    # "Type name(" or "Type Class::name(" at the start of a line declares or defines.
                    if (re.match(r"^\s*((static|virtual|inline|constexpr|explicit|friend)\s+)*[\w:<>,*&\s]*[\s*&]$", before)
                            and not re.search(r"(return|Q_EMIT|emit|else|co_return|throw|new|delete)\s+$", before)
                            and not re.search(r"[=(,!?:]", before)):
                        continue
                    for k in self.defines:
                        out.append((k, name))
                    continue
                out.append((self.resolve_chain(chain), name))
        return out


# ---------------------------------------------------------------- the check

def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    allow = pathlib.Path(argv[2]) if len(argv) > 2 else root / "scripts" / "uncalled-invokables.txt"
    try:
        listed = allow.resolve().relative_to(root.resolve())
    except ValueError:
        listed = allow
    if not (root / "app").is_dir():
        print(f"check-invokable-callers: no app/ directory under {root}", file=sys.stderr)
        return 2
    os.chdir(root)
    sources = sorted(str(p) for p in pathlib.Path("app").rglob("*") if p.suffix in (".hpp", ".cpp", ".qml", ".js"))
    declared = [s for s in sources if s.endswith(".hpp") and s.startswith(("app/viewmodel/", "app/screens/"))]
    if not declared:
        print("check-invokable-callers: no headers under app/viewmodel or app/screens", file=sys.stderr)
        return 2
    texts = {s: pathlib.Path(s).read_text(errors="replace") for s in sources}

    classes = Classes()
    for s in sources:
        if s.endswith(".hpp"):
            classes.read(strip_cpp(texts[s]))

    # Every invokable: file, line, class, name.
    invokables = []
    for s in declared:
        klass = ""
        for number, line in enumerate(texts[s].split("\n"), 1):
            m = CLASS_LINE.match(line)
            if m:
                klass = m.group(1)
            if "Q_INVOKABLE" in line:
                head = line.split("Q_INVOKABLE", 1)[1].split("(")[0].strip()
                name = re.split(r"[^A-Za-z0-9_]+", head)[-1]
                if name:
                    invokables.append((s, number, klass, name))
    wanted = {name for *_, name in invokables}

    # Every call of an invokable's name: (class or None, name, file).
    calls = []
    qml = Qml(classes)
    parsed = [(s, qml.add(s, texts[s])) for s in sources if s.endswith(".qml")]
    for s, f in parsed:
        for chain, frame in f.calls:
            *receiver, name = chain.split(".")
            if name in wanted:
                calls.append((qml.class_of(qml.resolve(".".join(receiver), f, frame)), name, s))
    for s in sources:
        if s.endswith(".js"):
            calls += [(None, m.group(2), s) for m in CHAIN_CALL.finditer(texts[s])
                      for m in [re.match(r"(.*)\.(\w+)$", m.group(1))] if m and m.group(2) in wanted]
        elif s.endswith((".hpp", ".cpp")):
            pair = s[:-4] + (".hpp" if s.endswith(".cpp") else ".cpp")
            f = CppFile(s, texts[s], classes, texts.get(pair, ""))
            calls += [(k, name, s) for k, name in f.calls(wanted)]
    by_name = defaultdict(list)
    for k, name, s in calls:
        by_name[name].append((k, s))

    def called_from_outside(klass, name, header):
        own = header[:-4]
        for k, s in by_name.get(name, ()):
            if k is None or not classes.related(k, klass):
                continue
            if header.startswith("app/viewmodel/"):
                if s.startswith("app/viewmodel/"):
                    continue
            elif s in (own + ".hpp", own + ".cpp"):
                continue
            return True
        return False

    entries = []
    if allow.is_file():
        for line in allow.read_text().split("\n"):
            line = line.strip()
            if line and not line.startswith("#"):
                entries.append(line.split()[0])

    failures = 0
    for s, number, klass, name in invokables:
        if called_from_outside(klass, name, s) or f"{klass}::{name}" in entries:
            continue
        print(f"{s}:{number}: {klass}::{name} has no caller outside tests/ (call it from the program, "
              f"or list it with a reason in {listed})", file=sys.stderr)
        failures += 1

    # Entries that no longer name an uncalled operation: worth a look, not a failure.
    for entry in entries:
        klass, _, name = entry.partition("::")
        found = [(s, k, n) for s, _, k, n in invokables if k == klass and n == name]
        if not found:
            print(f"check-invokable-callers: note: allow-list entry {entry} names no invokable", file=sys.stderr)
        elif called_from_outside(klass, name, found[0][0]):
            print(f"check-invokable-callers: note: allow-list entry {entry} now has a caller", file=sys.stderr)

    if failures:
        print(f"check-invokable-callers: {failures} invokable(s) without a caller in the program", file=sys.stderr)
        return 1
    print("check-invokable-callers: every invokable of the view model and the presenters has a caller or a listed reason")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
