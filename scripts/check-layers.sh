#!/usr/bin/env bash
# Keeps the core's directories in one order: a file may include headers of its
# own directory and of the directories before it, never of one after it. Every
# `#include "core/<dir>/..."` line under core/ is checked; an include of a
# later directory, or of a directory not in the order, fails the check with
# the file and line.
#
# Usage: check-layers.sh [source root]   (default: the repository root)
set -euo pipefail

# The order, lowest first. The one place it is written down.
LAYERS=(base model location commands engine dispatch factions modes clientmodels backend)

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if [[ ! -d $root/core ]]; then
  echo "check-layers: no core/ directory under $root" >&2
  exit 2
fi

cd "$root"
files=()
while IFS= read -r -d '' file; do files+=("${file#./}"); done \
  < <(find ./core -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[[ ${#files[@]} -gt 0 ]] || { echo "check-layers: no sources under $root/core" >&2; exit 2; }

# A file outside the named directories (an empty one included).
misplaced=0
for file in "${files[@]}"; do
  area=${file#core/}
  area=${area%%/*}
  if [[ " ${LAYERS[*]} " != *" $area "* ]]; then
    echo "$file: directory core/$area/ is not in the layer order (${LAYERS[*]})" >&2
    misplaced=$((misplaced + 1))
  fi
done

failures=$(awk -v order="${LAYERS[*]}" '
  BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i; bad = 0 }
  function fail(message) { print message > "/dev/stderr"; bad++ }
  FNR == 1 { split(FILENAME, parts, "/"); area = parts[2] }
  /^[ \t]*#[ \t]*include[ \t]*"core\// {
    if (!(area in rank)) next
    target = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*"core\//, "", target); sub(/".*/, "", target)
    if (index(target, "/") == 0) { fail(FILENAME ":" FNR ": include of core/" target " names no layer directory"); next }
    to = substr(target, 1, index(target, "/") - 1)
    if (!(to in rank)) fail(FILENAME ":" FNR ": include of core/" target ": core/" to "/ is not in the layer order (" order ")")
    else if (rank[to] > rank[area]) fail(FILENAME ":" FNR ": core/" area "/ may not include core/" target " (core/" to "/ is above core/" area "/)")
  }
  END { print bad }
' "${files[@]}")

failures=$((failures + misplaced))
if ((failures > 0)); then
  echo "check-layers: $failures include(s) or file(s) break the order ${LAYERS[*]}" >&2
  exit 1
fi
echo "check-layers: every core include follows the order ${LAYERS[*]}"
