#!/usr/bin/env bash
# Keeps the program's services in the hands of the composition root
# (app/composition/), which builds each once and hands it down: to the view
# model (its ProgramServices and ports), to the screens through the view
# model, and to QML as each engine's singletons. Three things fail the check,
# each with its file and line:
#   - a use of a service's one instance, `Service::shared()`, outside the
#     root and the program's entry (app/main.cpp);
#   - a class that builds its own program-wide instance (`static T& shared()`
#     or `static T* instance()`), unless it is one of the pure caches below;
#   - a QML singleton factory (`create(QQmlEngine*, QJSEngine*)`) outside the
#     root: such a factory makes or fetches an instance past the root.
#
# Usage: check-service-access.sh [source root]   (default: the repository root)
set -euo pipefail

# The services whose instance the root owns. The one place they are listed.
SERVICES=(AccountLinkService Appearance AudioService GameCenterService GeographyLoader LocalNotificationService
          MacControlsManager OnboardingUIState SystemSleepMonitor TactileFeedbackService)
# Process-wide tables that hold no service and reach nothing outside the
# process: images and meshes keyed by what they show (the same key always
# gives the same value), the bundled models read once, and the instance
# tables QML's region models point at by name.
CACHES=(BadgeSpriteCache MidZoomBadgeCache TacticalOverlayPillCache RangedPreviewPillCache
        RegionMeshCache RegionMaterialCache MyRegionAssetRegistry RegionInstanceRegistry)

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if [[ ! -d $root/app ]]; then
  echo "check-service-access: no app/ directory under $root" >&2
  exit 2
fi

cd "$root"
names=$(IFS='|'; echo "${SERVICES[*]}")
caches=$(IFS='|'; echo "${CACHES[*]}")
sources() {
  find ./app -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.h' \) "$@" -print0 | sort -z
}
outside_root=(-not -path './app/composition/*' -not -path ./app/main.cpp)

use="\\b($names)::shared[[:space:]]*\\("
definition=":[0-9]+:[^:]*\\b($names)::shared[[:space:]]*\\([[:space:]]*\\)[[:space:]]*\\{"
uses=$(sources "${outside_root[@]}" | xargs -0 -r grep -nHE "$use" | grep -vE "$definition" || true)

# `static Name& shared()`, `static const Name* instance()`, ...
accessor="\\bstatic[[:space:]]+(const[[:space:]]+)?([A-Za-z_][A-Za-z0-9_:]*)[[:space:]]*[&*][[:space:]]*(shared|instance)[[:space:]]*\\([[:space:]]*\\)"
cache_accessor="\\bstatic[[:space:]]+(const[[:space:]]+)?($caches)[[:space:]]*[&*][[:space:]]*(shared|instance)[[:space:]]*\\("
selfmade=$(sources | xargs -0 -r grep -nHE "$accessor" | grep -vE "$cache_accessor" || true)

factory="\\bcreate[[:space:]]*\\([[:space:]]*QQmlEngine[[:space:]]*\\*"
factories=$(sources "${outside_root[@]}" | xargs -0 -r grep -nHE "$factory" || true)

report() {
  local found=$1 why=$2
  [[ -n $found ]] || return 0
  while IFS= read -r line; do
    file=${line%%:*}; rest=${line#*:}; number=${rest%%:*}
    echo "${file#./}:$number: $why" >&2
  done <<< "$found"
}
report "$uses" "reaches a service's instance past the composition root (app/composition/)"
report "$selfmade" "builds its own program-wide instance; let the composition root (app/composition/) build it"
report "$factories" "a QML singleton made past the composition root; expose the root's instance (app/composition/qml_services.hpp)"

count() { [[ -n $1 ]] && wc -l <<< "$1" || echo 0; }
failures=$(( $(count "$uses") + $(count "$selfmade") + $(count "$factories") ))
if (( failures > 0 )); then
  echo "check-service-access: $(count "$uses") use(s) of ${SERVICES[*]} ::shared() outside the composition root," \
       "$(count "$selfmade") self-built instance(s), $(count "$factories") QML singleton factory(ies) past the root" >&2
  exit 1
fi
echo "check-service-access: only the composition root builds the program's services and hands them to QML"
