#!/usr/bin/env bash
# Keeps the directories of the core and of the application each in one order:
# a file may include headers of its own directory and of the directories
# before it, never of one after it. Every `#include "core/..."` and
# `#include "app/..."` line under core/ and app/ is checked; an include of a
# later directory, or of a directory not in the order, fails the check with
# the file, the line and the rule it breaks. The core never includes the
# application; the application's entry (app/main.cpp) may include anything.
# The view model's own header is included only by the layers that adapt it
# (the map's host and input, the region scene) and build it (the root); the
# screens reach it through its read interface, game_view_state.hpp.
#
# Usage: check-layers.sh [source root]   (default: the repository root)
set -euo pipefail

# The orders, lowest first. The one place they are written down.
CORE_LAYERS=(base model location commands engine dispatch factions modes clientmodels backend)
# The application: the design system, the program's shell and the platform
# services at the bottom; the view model over them; the board's animation
# engine and the map's camera, which the painters read; the board painters;
# the map's host and input, which carry the painters and drive the view
# model; the region scene; the screens; on top the composition root, which
# builds the services and the view model that the program's entry hands to
# QML. Each layer is one folder of app/ (app/CMakeLists.txt reads this line
# to collect the program's sources); qml/ and resources/ hold no C++.
APP_LAYERS=(ui shell services viewmodel animation camera board map region screens composition)
VIEW_MODEL_HEADER=app/viewmodel/game_view_model.hpp
VIEW_MODEL_HOLDERS=(viewmodel map region composition)

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if [[ ! -d $root/core && ! -d $root/app ]]; then
  echo "check-layers: no core/ or app/ directory under $root" >&2
  exit 2
fi

cd "$root"
files=()
while IFS= read -r -d '' file; do files+=("${file#./}"); done \
  < <(find ./core ./app -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.h' \) \
        -not -path ./app/main.cpp -print0 2>/dev/null | sort -z)
[[ ${#files[@]} -gt 0 ]] || { echo "check-layers: no sources under $root/core or $root/app" >&2; exit 2; }

failures=$(awk -v coreOrder="${CORE_LAYERS[*]}" -v appOrder="${APP_LAYERS[*]}" \
    -v vmHeader="$VIEW_MODEL_HEADER" -v vmHolders="${VIEW_MODEL_HOLDERS[*]}" '
  BEGIN {
    n = split(vmHolders, names, " "); for (i = 1; i <= n; i++) holds[names[i]] = 1
    order["core"] = coreOrder; order["app"] = appOrder
    n = split(coreOrder, names, " "); for (i = 1; i <= n; i++) rank["core", names[i]] = i
    n = split(appOrder, names, " "); for (i = 1; i <= n; i++) rank["app", names[i]] = i
    bad = 0
    # A file outside the named directories (an empty one included).
    for (i = 1; i < ARGC; i++) {
      t = substr(ARGV[i], 1, index(ARGV[i], "/") - 1)
      if (layerOf(t, substr(ARGV[i], length(t) + 2)) == "") {
        split(substr(ARGV[i], length(t) + 2), parts, "/")
        fail(ARGV[i] ": directory " t "/" parts[1] "/ is not in the layer order (" order[t] ")")
      }
    }
  }
  function fail(message) { print message > "/dev/stderr"; bad++ }
  # The layer of `tree` that `path` (below the tree) lies in: its first
  # folder, "" when that is not in the order. Layers do not nest.
  function layerOf(tree, path,    dir) {
    if (index(path, "/") == 0) return ""
    dir = substr(path, 1, index(path, "/") - 1)
    return ((tree, dir) in rank) ? dir : ""
  }
  FNR == 1 {
    tree = substr(FILENAME, 1, index(FILENAME, "/") - 1)
    area = layerOf(tree, substr(FILENAME, length(tree) + 2))
  }
  /^[ \t]*#[ \t]*include[ \t]*"(core|app)\// {
    if (area == "") next
    target = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", target); sub(/".*/, "", target)
    to = substr(target, 1, index(target, "/") - 1)
    if (to != tree) {
      if (tree == "core") fail(FILENAME ":" FNR ": the core may not include " target " (the application is above the core)")
      next
    }
    layer = layerOf(tree, substr(target, length(tree) + 2))
    if (layer == "") fail(FILENAME ":" FNR ": include of " target ": its directory is not in the layer order (" order[tree] ")")
    else if (rank[tree, layer] > rank[tree, area])
      fail(FILENAME ":" FNR ": " tree "/" area "/ may not include " target " (" tree "/" layer "/ is above " tree "/" area "/ in the order " order[tree] ")")
    else if (target == vmHeader && !(area in holds))
      fail(FILENAME ":" FNR ": " tree "/" area "/ may not include " target " (it reads the view model through app/viewmodel/game_view_state.hpp)")
  }
  END { print bad }
' "${files[@]}")

if ((failures > 0)); then
  echo "check-layers: $failures include(s) or file(s) break the orders (core: ${CORE_LAYERS[*]}; app: ${APP_LAYERS[*]})" >&2
  exit 1
fi
echo "check-layers: every include follows the orders (core: ${CORE_LAYERS[*]}; app: ${APP_LAYERS[*]})"
