#!/usr/bin/env bash
# Every operation the view model, its family objects (app/viewmodel/surface/,
# viewModel.tile and the rest) and the screens' presenters offer to QML (each
# Q_INVOKABLE under app/viewmodel/ and app/screens/) must be called from
# the program itself: QML, another presenter, a key binding or the map host,
# that is any file under app/ other than the declaring line. Tests do not
# count. An operation with no such caller fails the check, named by file,
# line and Class::name, unless the allow-list names it with a reason.
#
# A caller is the name followed by "(" on a line that neither declares nor
# defines it, in a file outside the operation's own code: outside
# app/viewmodel/ for the view model and its families (a family's forwarding
# to the view model is no caller), outside the presenter's own header and
# source for a presenter. Names are matched without their class, so a caller of another
# class's operation of the same name also counts: the check finds operations
# nothing calls, it does not prove which object a call reaches.
#
# Usage: check-invokable-callers.sh [source root] [allow-list]
#   defaults: the repository root and <root>/scripts/uncalled-invokables.txt
# Allow-list lines: "Class::name  reason"; blank lines and # comments skipped.
set -euo pipefail

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
allow=${2:-"$root/scripts/uncalled-invokables.txt"}
listed=${allow#"$root"/}
[[ -d $root/app ]] || { echo "check-invokable-callers: no app/ directory under $root" >&2; exit 2; }

cd "$root"
declared=()
while IFS= read -r -d '' file; do declared+=("${file#./}"); done \
  < <(find ./app/viewmodel ./app/screens -type f -name '*.hpp' -print0 2>/dev/null | sort -z)
sources=()
while IFS= read -r -d '' file; do sources+=("${file#./}"); done \
  < <(find ./app -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.qml' -o -name '*.js' \) -print0 | sort -z)
[[ ${#declared[@]} -gt 0 ]] || { echo "check-invokable-callers: no headers under app/viewmodel or app/screens" >&2; exit 2; }
[[ -f $allow ]] || allow=/dev/null

# Pass 1: "file:line Class name" of every invokable.
invokables=$(awk '
  FNR == 1 { klass = "" }
  /^(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*(final[ \t]*)?(:|\{)/ {
    # Top-level types only: a nested struct does not own the operations after it.
    line = $0; sub(/^(class|struct)[ \t]+/, "", line); sub(/[^A-Za-z0-9_].*/, "", line); klass = line
  }
  /Q_INVOKABLE/ {
    line = $0; sub(/.*Q_INVOKABLE/, "", line); sub(/\(.*/, "", line); sub(/[ \t]+$/, "", line)
    n = split(line, words, /[^A-Za-z0-9_]+/); name = words[n]
    if (name != "") print FILENAME ":" FNR " " klass " " name
  }
' "${declared[@]}")

# Pass 2: every name some line calls, declarations and definitions left out.
called=$(awk '
  /Q_INVOKABLE/ { next }
  {
    line = $0
    # Comments say nothing about callers.
    sub(/\/\/.*/, "", line)
    while (match(line, /[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/)) {
      token = substr(line, RSTART, RLENGTH); sub(/[ \t]*\($/, "", token)
      before = substr(line, 1, RSTART - 1)
      line = substr(line, RSTART + RLENGTH)
      # "Type name(" or "Type Class::name(" at the start of a line declares or defines.
      if (before ~ /^[ \t]*((static|virtual|inline|constexpr|explicit|friend)[ \t]+)*[A-Za-z_][A-Za-z0-9_:<>,*& \t]*[ \t*&]([A-Za-z_][A-Za-z0-9_]*::)*$/ &&
          before !~ /(return|Q_EMIT|emit|else|co_return|throw|new|delete)[ \t]+$/ && before !~ /[=(,!?:]/) continue
      if (before ~ /^([A-Za-z_][A-Za-z0-9_]*::)+$/) continue
      print token "\t" FILENAME
    }
  }
' "${sources[@]}" | sort -u)

# Whether a file other than the operation's own code calls it: the view
# model's own families (app/viewmodel/) do not reach the player by calling
# each other, nor does a presenter by calling itself.
calledFromOutside() {
  local name=$1 header=$2 file
  local own=${header%.hpp}
  while IFS=$'\t' read -r _ file; do
    if [[ $header == app/viewmodel/* ]]; then
      [[ $file == app/viewmodel/* ]] && continue
    else
      [[ $file == "$own.hpp" || $file == "$own.cpp" ]] && continue
    fi
    return 0
  done < <(grep -P "^\Q$name\E\t" <<<"$called" || true)
  return 1
}

failures=0
while read -r where klass name; do
  [[ -n $name ]] || continue
  if calledFromOutside "$name" "${where%%:*}"; then continue; fi
  if grep -Eq "^[[:space:]]*${klass}::${name}([[:space:]]|$)" "$allow"; then continue; fi
  echo "$where: $klass::$name has no caller outside tests/ (call it from the program, or list it with a reason in $listed)" >&2
  failures=$((failures + 1))
done <<<"$invokables"

# Entries that no longer name an uncalled operation: worth a look, not a failure.
while read -r entry _; do
  [[ -z $entry || $entry == \#* ]] && continue
  klass=${entry%%::*}
  name=${entry#*::}
  if ! grep -q " $klass $name\$" <<<"$invokables"; then
    echo "check-invokable-callers: note: allow-list entry $entry names no invokable" >&2
  elif calledFromOutside "$name" "$(grep " $klass $name\$" <<<"$invokables" | head -1 | cut -d: -f1)"; then
    echo "check-invokable-callers: note: allow-list entry $entry now has a caller" >&2
  fi
done <"$allow"

if ((failures > 0)); then
  echo "check-invokable-callers: $failures invokable(s) without a caller in the program" >&2
  exit 1
fi
echo "check-invokable-callers: every invokable of the view model and the presenters has a caller or a listed reason"
